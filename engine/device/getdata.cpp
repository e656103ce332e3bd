/*
 * Copies the device's and the flight's current state into buffers the caller supplies, reading the
 * shared state structures at the moment of the call. Two texts have fallbacks, the aircraft type
 * and the current airport, and these are worked out only when the caller asks for them.
 */
#include "engine/device/getdata.h"

#include "engine/device/capture.h"

#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"

namespace {

// Counts the terminator, so at most 31 characters of the simulator's model name are passed on,
// although the receiver's buffer is larger.
constexpr int AtcModelSize = 32;

void Put(int32_t* out, int32_t value) {
    if (out) *out = value;
}

void PutText(char* out, int capacity, const char* text) {
    if (out) scpy(out, capacity, text ? text : "");
}

}  // namespace

int DeviceKeyboardCaptured = 0;

extern "C" void GetData(int32_t* keyboardCaptured, int32_t* stage, int32_t* deviceOn, int32_t* flightNumber,
                        int32_t* flightSequence, char* airline, char* aircraftType, char* currentAirport,
                        char* destination) {
    Put(keyboardCaptured, DeviceKeyboardCaptured);
    Put(stage, Monitor.ReportedStage);
    Put(deviceOn, Pages.DeviceOn);
    Put(flightNumber, OpenFlight.Logno);
    Put(flightSequence, OpenFlight.Seq);
    PutText(airline, GetDataAirlineSize, Airline.ShortName);
    if (aircraftType) {
        // The simulator variable is queried only when the loaded definition has no model of its
        // own.
        if (Plane.PlaneModel[0]) {
            PutText(aircraftType, GetDataAircraftTypeSize, Plane.PlaneModel);
        } else {
            char text[256] = "";
            GetAVar("(A:ATC MODEL, string)", nullptr, nullptr, text);
            char model[AtcModelSize];
            scpy(model, sizeof model, text);
            PutText(aircraftType, GetDataAircraftTypeSize, model);
        }
    }
    if (currentAirport) {
        if (CurrentAirport.Icao[0]) {
            PutText(currentAirport, GetDataAirportSize, CurrentAirport.Icao);
        } else {
            const int i = FindNearestAirport(-1, 0, 0);
            // The index is checked at both ends, so a failed search gives an empty text instead of
            // a read outside the table.
            PutText(currentAirport, GetDataAirportSize, i >= 0 && i < AirportTable.Count ? AirportTable.Icao[i] : "");
        }
    }
    PutText(destination, GetDataDestinationSize, CurrentFlight.Destination);
}
