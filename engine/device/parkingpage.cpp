// Parking (61): where to park at the destination when gates are required,
// the spot's availability, and the captain's reassign, clear, zap and
// waiver keys.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/infopages.h"
#include "engine/device/pages.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/parking.h"

namespace {

// Compile-time switch for the waiver: at 0 the CMP key gets neither label nor code, and
// ParkingAction ignores code 8.
constexpr int CmpAllowed = 1;
constexpr int DirectionsWithin = 2000;  // metres
constexpr int HelipadRadius = 50;

// ParkingWaived counts as a waiver only at exactly 1. Once it is set, the page drops to its short
// "Park anywhere" face.
bool Required() { return Profile.RequireGate != 0 && Requests.ParkingWaived != 1; }
// Spot numbers count from 1 here; ParkingAction stores -1 to mean that nothing is assigned.
bool Assigned() { return OpenFlight.GateNumber >= 1; }

void LoadTableOf(const char* icao) {
    // The table holds one airport at a time, so it is reloaded only when empty or when the ICAO
    // code differs. The comparison is case-sensitive.
    if (!ParkingTable.Icao[0] || std::strcmp(ParkingTable.Icao, icao) != 0) LoadG5(icao);
}

// Finds the spot the page shows and names its airport.
const char* FindShownSpot() {
    // An assigned spot is looked up in the destination's table, otherwise the nearest spot at the
    // current airport is taken. The table has to be in place first, because the
    // CurrentSpot.GateIndex that callers read afterwards is an index into it.
    if (Assigned()) {
        LoadTableOf(CurrentFlight.Destination);
        GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
        return CurrentFlight.Destination;
    }
    LoadTableOf(CurrentAirport.Icao);
    GetNearestSpot(Pages.OfflineMode ? 0 : 1);
    return CurrentAirport.Icao;
}

// The helipad index is accepted although it is no row of the table, so callers must test for it
// before they index Spots.
bool SpotShown(int spot) {
    return spot == HelipadGateIndex || (spot >= 0 && spot <= ParkingTable.HighestIndex && spot < ParkingSpotMax);
}

bool TableHasGates() {
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        const int kind = ParkingTable.Spots[i].Kind;
        // Kinds 10 and 12 to 37 count as gates, 11 does not. An empty table, with HighestIndex -1,
        // gives false.
        if (kind == 10 || (kind >= 12 && kind <= 37)) return true;
    }
    return false;
}

const char* AvailabilityText(int result) {
    if (result >= 1) return "That space is available";
    switch (result) {
    case -1: return "That space is too small";
    case -2: return "That space is too close to fuel";
    case -3: return "That space is occupied";
    case -4: return "Information not available.";
    default: return "That space does not seem available";
    }
}

void Centre(int row, const char* text) { CentreText(row, text, ColourGreen, 1); }

} // namespace

bool ParkingSpotText(char* out, int size) {
    const char* airport = FindShownSpot();
    const int spot = CurrentSpot.GateIndex;
    // On failure the caller's buffer is left unwritten, so the text may be used only after a true
    // result.
    if (!SpotShown(spot)) return false;
    char name[40] = "";
    ParkingName(spot, name, 0);
    const int radius = spot == HelipadGateIndex ? HelipadRadius : ParkingTable.Spots[spot].Radius;
    char where[32] = "";
    const int distance = CurrentSpot.Distance;
    // Course and distance appear only outside twice the radius and under 2000 metres. With a
    // radius of 30 that means 61 to 1999; at 60 the brackets are left out.
    if (distance > 2 * radius && distance < DirectionsWithin)
        std::snprintf(where, sizeof where, "(%d/%dM)", CurrentSpot.Course, distance);
    FormatCut(out, size, "%s %s %s", airport, name, where);
    return true;
}

void DrawParking() {
    HeaderLine(1, 1, "Parking", 61);
    if (!Required()) {
        Centre(3, "Park anywhere on the airport.");
        AddLskText(6, 0, "<RETURN", ColourGreen);
        SetOnlyLsk(5, 9);
        SetOnlyFunctionKeys(1);
        Pages.RefreshCountdown = 1;
        return;
    }
    if (Assigned()) {
        Centre(3, "Parking location is assigned");
        Centre(4, "You must unload there -");
    }
    char text[DisplayTextSize];
    // This must run before the gate test below, since it loads the ParkingTable that the test
    // reads.
    const bool found = ParkingSpotText(text, sizeof text);
    if (!Assigned()) {
        const bool gates = Profile.RequireGate == 1 && ParkingTable.HighestIndex >= 0 && TableHasGates();
        Centre(3, gates ? "Park at any gate, ramp or dock," : "Park anywhere on the airport -");
        Centre(4, "the nearest location is:");
    }
    Centre(6, found ? text : "[None in range]");
    const int available = GateOK(CurrentSpot.GateIndex, 0);
    Centre(8, AvailabilityText(available));

    const bool cmp = CmpAllowed && Requests.ParkingWaived != 1;
    if (cmp) AddLskText(7, 0, "CMP>", ColourGreen);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    AddLskText(12, 0, "REASSIGN>", ColourGreen);
    AddLskText(11, 0, "CLEAR>", ColourGreen);
    // Result -3 is the occupied spot, the one case that gets the ZAP label and code 3.
    const bool occupied = available == -3;
    if (occupied) AddLskText(5, 0, "<ZAP", ColourGreen);
    SetLskActions(8, 0, 0, 0, occupied ? 3 : 0, 9, cmp ? 8 : 0, 0, 0, 0, 2, 1);
    SetOnlyFunctionKeys(1);
    Pages.RefreshCountdown = 1;
}

void ParkingAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    FlushLogBuf();
    OpenFlightValues& f = OpenFlight;
    switch (code) {
    case 1: {
        FlightInputs& c = CurrentFlight;
        if (Pages.OfflineMode && !c.Destination[0] && ParkingTable.Icao[0]) {
            scpy(c.Destination, sizeof c.Destination, ParkingTable.Icao);
            LoadG5(c.Destination);
        }
        LoadTableOf(c.Destination);
        const int spot = AssignGate(Pages.OfflineMode ? 0 : 1);
        // The index is checked before the table is read; a result outside it is stored as no
        // assignment.
        if (spot < 0 || spot > ParkingTable.HighestIndex || spot >= ParkingSpotMax) {
            f.GateNumber = f.GateName = -1;
        } else {
            f.GateNumber = ParkingTable.Spots[spot].Number;
            f.GateName = ParkingTable.Spots[spot].Kind;
        }
        GoToPage(61);
        break;
    }
    case 2:
        f.GateNumber = f.GateName = -1;
        GoToPage(61);
        break;
    // Acts on the spot that the last lookup left in CurrentSpot.
    case 3: GateZap(CurrentSpot.GateIndex); break;
    case 8:
        if (CmpAllowed == 1) {
            Requests.ParkingWaived = 1;
            LogMessage("CMP Called.");
        }
        break;
    case 9: GoToPage(Pages.OfflineMode ? 63 : 23); break;
    default: break;
    }
}
