/*
 * Puts the engine's global state into a known condition before each revise test, then gives the
 * tests short helpers to drive the device and read it. A test shows a page, places text in the
 * scratchpad, acts on a key code and looks at the globals, the newest note or the key map. As all
 * of this is global, SetUp runs the resets first and assigns the flight, airports and aircraft
 * afterwards.
 */
#pragma once
// A device with a flight from KSEA to KPDX accepted and the revision,
// block-time and diversion state cleared.
#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/planning.h"
#include "engine/state/reports.h"
#include "engine/state/revisions.h"
#include "engine/state/rules.h"

class ReviseEnv : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetLogbookState();
        ResetCareerState();
        ResetPlanningState();
        ResetDispatchState();
        ResetDeparturePages();
        ResetReportState();
        ResetFlightRules();
        ResetAircraftState();
        std::memset(&Monitor, 0, sizeof Monitor);
        Pages.DeviceOn = 1;
        AirportTable.Count = 0;
        // The order fixes the table indexes: KSEA 0, KPDX 1, KBFI 2. The departure and destination
        // indexes below and the diversion tests rely on it.
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
        Add("KBFI", 47.5300, -122.3019);
        FlightInputs& f = CurrentFlight;
        std::strcpy(f.Departure, "KSEA");
        std::strcpy(f.Destination, "KPDX");
        f.DepartureIndex = 0;
        f.DestinationIndex = 1;
        f.DepartureTime = 1400;
        f.ArrivalTime = 1500;
        OpenFlight.Logno = 512;
        OpenFlight.ETE = 60;
        // A jet that covers the 112 nm in well under an hour.
        Aircraft.ClimbSpeed = 250;
        Aircraft.CruiseSpeed = 300;
        Aircraft.DescentSpeed = 250;
        Aircraft.ClimbRate = 2000;
        Aircraft.CruiseAltitude = 20000;
        Aircraft.WindAllowance = 20;
        Profile.Weight = 1;
        Profile.Liquid = 3;
        LinkInputs.Stage = LinkInputs.ActualStage = 1;
    }
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
        AirportTable.Rwy[i] = 9000;
    }
    static void Show(int page) {
        SetPage(page);
        RenderPage();
    }
    static void Type(const char* text) {
        // Dropping the current note here means that a note read afterwards was raised after the
        // typing.
        Scratchpad.ScratchpadMessageIndex = 0;
        std::strcpy(Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    static std::string Note() {
        // The index counts from one: 1 reads Messages[0], and 0 means there is no note.
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
    static int Lsk(int index) { return Pages.LskActionMap.lsk[index]; }
};
