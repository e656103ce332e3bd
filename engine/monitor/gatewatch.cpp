// The arrival gate watch: from 30 nm out the assigned spot is checked at
// the intervals the gate check sets, and a spot found unusable is replaced
// (or given up) with a word to the captain.
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/geodesy.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"

using namespace mon;

namespace {

constexpr int GateCheckRadius = 30;     // nm

// Returns nullptr for any other result, and ParkingReassignStep takes that as the spot still being
// usable, so a new refusal code needs its text here before it can trigger a reassignment.
const char* RefusalText(int result) {
    switch (result) {
    case -1: return "too small";
    case -2: return "too close to fuel";
    case -3: return "occupied by AI";
    default: return nullptr;
    }
}

// Gives -1 when the destination is not in the airport table, which the caller's distance < 0 test
// turns into no watch. A GroundMagVar of -999.0 counts as not set and goes in as 0.
int DistanceToDestination() {
    const int index = FindIcao(CurrentFlight.Destination);
    if (index < 0 || index >= AirportTable.Count) return -1;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[index],
                       AirportTable.Lon[index], Geo.GroundMagVar == -999.0 ? 0.0 : Geo.GroundMagVar);
}

}  // namespace

void ParkingReassignStep() {
    OpenFlightValues& f = OpenFlight;
    const int distance = DistanceToDestination();
    // The radius is exclusive: 29 nm is watched, 30 is not. GateNumber <= 0 also covers the -1
    // left when a gate was given up, so the watch ends there.
    if (distance < 0 || distance >= GateCheckRadius || f.GateNumber <= 0 || OfflineMode || !Airline.AssignGates ||
        !Profile.RequireGate)
        return;
    LoadDestinationParking();
    GetSpotDistance(f.GateNumber, f.GateName);
    const int old = CurrentSpot.GateIndex;
    if (old == -1) return;
    // A countdown of 3 skips two runs and checks on the third. At 0 it stays there, and each run
    // checks until it is set again.
    int& countdown = ParkingIn.GateCheckCountdown;
    if (countdown > 0) --countdown;
    if (countdown >= 1) return;
    const int result = CheckToZap();
    const char* reason = RefusalText(result);
    if (!reason) return;
    char oldName[40], newName[40];
    ParkingName(old, oldName, 0);
    const int spot = AssignGate(1);
    const bool found = spot >= 0 && spot <= ParkingTable.HighestIndex && spot < ParkingSpotMax;
    newName[0] = 0;
    if (found) ParkingName(spot, newName, 0);
    LogF("Reassigned parking %s to %s because %s is %s", oldName, newName, oldName, reason);
    // Getting the same number and kind back counts as no replacement, because that spot has just
    // been refused; the gate is then given up like an empty search.
    if (found && (ParkingTable.Spots[spot].Number != f.GateNumber || ParkingTable.Spots[spot].Kind != f.GateName)) {
        f.GateNumber = ParkingTable.Spots[spot].Number;
        f.GateName = ParkingTable.Spots[spot].Kind;
        scpy(Monitor.GateText, sizeof Monitor.GateText, newName);
        ReplyDelayed(2, 0, "GATE CHANGE - PROCEED TO", newName, 4, 1);
    } else {
        f.GateNumber = f.GateName = -1;
        Monitor.GateText[0] = 0;
        ReplyDelayed(2, 0, "NO GATE/RAMP AVAILABLE", "PARK AT PILOT DESCRETION", 4, 1);
    }
}
