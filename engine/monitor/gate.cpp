// The arrival gate the departure sets up.
#include <cstring>

#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/parking.h"

void LoadDestinationParking() {
    if (std::strcmp(ParkingTable.Icao, CurrentFlight.Destination) != 0) LoadG5(CurrentFlight.Destination);
}

// The arrival gate at departure: a spot chosen now when none is preset,
// else the preset one; its name into GateText, empty when there is none.
void ChooseArrivalGate() {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    m.GateText[0] = 0;
    if (!Profile.RequireGate) return;
    LoadDestinationParking();
    if (!Airline.AssignGates) return;
    if (f.GateNumber == -1) {
        const int spot = AssignGate(1);
        if (spot < 0 || spot > ParkingTable.HighestIndex) return;
        f.GateNumber = ParkingTable.Spots[spot].Number;
        f.GateName = ParkingTable.Spots[spot].Kind;
        ParkingName(spot, m.GateText, 0);
    } else {
        GetSpotDistance(f.GateNumber, f.GateName);
        ParkingName(CurrentSpot.GateIndex, m.GateText, 0);
    }
}

