// The loading and ground pages: the ready-to-load check, the loading table,
// the ready-to-fly check with the departure clearance, the commit
// confirmation, the suspended and aborted loads, the manifest, the pushback
// settings, a refuelling stop and the parking page.
#include <algorithm>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/screen/pagetext.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"
#include "platform/win/saturate.h"

namespace legacy {

using namespace pagetext;

namespace {

// Callers hand the result to strcmp and to %s formats, neither of which accepts null, so a null
// airport becomes an empty string here.
const char* Here() {
    const char* airport = CurrentAirport();
    return airport ? airport : "";
}

// The checks leave no word on whether their open items may be overridden
// unless they set the flag; then it is allowed when every open item is a
// starred one (the kind the override skips).
void SettleOverride() {
    // A flag the check has already set stands, so the list is not examined.
    if (FlightPages.OverrideAllowed) return;
    const int count = std::min<int>(CurrentChecklist.Count, ChecklistMax);
    // Without this return an empty list would pass the loop untested and be granted an override.
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
        const char* t = CurrentChecklist.Lines[i].Text;
        size_t n = std::strlen(t);
        while (n > 0 && t[n - 1] == ' ') --n;
        // Trailing spaces are stripped first, so "Fuel *  " counts as starred. One blank or
        // unstarred line is enough to leave the override off.
        if (n == 0 || t[n - 1] != '*') return;
    }
    FlightPages.OverrideAllowed = 1;
}

// The ready-to-fly list as the screen's check list.
void TakeReadyItems() {
    // Two limits apply: ReadyLineMax bounds the list being read and ChecklistMax, in the loop, the
    // list being written. A negative count copies nothing.
    const int count = std::clamp<int>(ReadyItems.Count, 0, ReadyLineMax);
    CurrentChecklist.Count = 0;
    for (int i = 0; i < count && i < ChecklistMax; ++i) {
        ChecklistLine& l = CurrentChecklist.Lines[CurrentChecklist.Count++];
        // snprintf cuts a long line to the size of the target and keeps it terminated.
        std::snprintf(l.Text, sizeof l.Text, "%s", ReadyItems.Lines[i]);
        l.Severity = ReadyItems.Severity[i];
    }
}

bool ParkingBrakeSet() { return CalcNumber("(A:BRAKE PARKING POSITION,bool)") > 0; }

// What a needed cell of the loading table says.
enum Need { Ready, Short, Over };

} // namespace

// ReadyToLoad returns zero when nothing is open, and that alone offers F1. Otherwise the open
// items are drawn and F2 appears if they may be overridden. F9 is on in either case.
void PageReadyToLoad() {
    DrawHeader(0, "Ready to Load", 20);
    // Cleared before the check runs, because SettleOverride trusts a flag that is already set and
    // would carry over permission from an earlier list.
    FlightPages.OverrideAllowed = 0;
    int start = 0, override = 0;
    if (ReadyToLoad() == 0) {
        Centre(5, "CLEARED FOR LOAD");
        Centre(9, "Press the F1 key to start loading", ClassWhite);
        At(11, 6, "F1=Start Load", ClassBlue);
        start = 1;
    } else {
        Centre(2, "Not Cleared for Load Start:");
        SettleOverride();
        DrawChecklist(4, 6, 6);
        // Once Load.OverrideReady is set the F2 legend and its key are withheld, even if items are
        // still open.
        if (FlightPages.OverrideAllowed && !Load.OverrideReady) {
            At(11, 6, "F2=Override *", ClassBlue);
            override = 1;
        }
    }
    if (start || override) At(11, 25, "F9=Cancel", ClassBlue);
    else Centre(11, "F9=Cancel", ClassBlue);
    Screen.Live = 1;
    // The first nine arguments switch F1 to F9 in order, so each legend drawn above needs its
    // matching argument here.
    SetKeys(start, override, 0, 0, 0, 0, 0, 0, 1, 1);
}

// Passengers, payload and fuel are each compared with the plan, and the results drive both the
// Needed column and LoadingComplete. Row 9 is then settled, and F1 is offered only if no note took
// that row, loading is complete and the door is closed.
void PageLoading() {
    DrawHeader(0, "Load in Progress", 21);
    GetSimPayload();
    const int payload = Load.SimPayload;
    // A route flight takes the payload on board as its plan, so the comparison below finds no
    // shortage. This overwrites Plan.Payload for later readers too.
    if (Keys.RouteFlight) Plan.Payload = payload;

    // Payload: any pound short counts; an excess only beyond the tolerance.
    const int planned = Plan.Payload;
    // A tenth of the plan plus the empty payload, with a negative one counted as zero. For 20000
    // planned and 500 empty the tolerance is 2500, so 23000 on board shows as 500 over: only the
    // part beyond the tolerance is reported.
    const int tolerance = planned / 10 + std::max(Aircraft.EmptyPayload, 0);
    const int payShort = planned - payload;
    Need payNeed = Ready;
    int payOver = 0;
    if (payShort >= 1) payNeed = Short;
    else if (payload - planned > tolerance) {
        payNeed = Over;
        payOver = payload - planned - tolerance;
    }

    // Fuel: short from 2 percent and a pound, over beyond 30 percent.
    const int density = Aircraft.FuelType > 0 ? Aircraft.FuelType : 67;
    const int fuel = SaturateInt(density * CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") / 10);
    const int plannedFuel = Plan.PlannedFuel;
    const int fuelShort = plannedFuel - fuel;
    // Division comes first, so the limits round down: 12345 planned gives low 247 and high 3702.
    // The added pound matters for plans under 100, where low would otherwise be 0 and an exact
    // match would count as short.
    const int low = plannedFuel / 100 * 2 + 1, high = plannedFuel / 10 * 3;
    Need fuelNeed = Ready;
    int fuelOver = 0;
    if (fuelShort >= low) fuelNeed = Short;
    else if (fuel - plannedFuel > high) {
        fuelNeed = Over;
        fuelOver = fuel - plannedFuel - high;
    }

    const int paxPlanned = Plan.Passengers, paxLoaded = Loading.LoadedPassengers;
    // Extra passengers still count as ready; there is no Over state for them.
    const bool paxReady = paxLoaded >= paxPlanned;

    // An excess beyond the tolerance keeps this clear just as a shortage does.
    FlightPages.LoadingComplete = paxReady && payNeed == Ready && fuelNeed == Ready;
    ReadyToLoad();
    // A boarding run its own check stopped gets to check again.
    if (BoardingRun.Stopped == 1) BoardingRun.Stopped = 0;

    Centre(2, Line("%s Flight %d %s to %s", Airline.Code, Generated.Flight, Generated.SRC, Generated.DST));
    At(4, 10, "Required   Current   Needed", ClassBlue);
    AddPlainText(5, 1, "PAX    :");
    AddPlainText(6, 1, "Payload:");
    AddPlainText(7, 1, "Fuel   :");
    At(5, 9, Line("  %7d   %7d", paxPlanned, paxLoaded), ClassWhite);
    At(6, 9, Line("  %7s   %7s", Weight(planned).s, Weight(payload).s), ClassWhite);
    At(7, 9, Line("  %7s   %7s", Fuel(plannedFuel).s, Fuel(fuel).s), ClassWhite);
    if (paxReady) AddPlainText(5, 31, "READY");
    else At(5, 31, Line("%7d", paxPlanned - paxLoaded), ClassRed);
    if (payNeed == Short) At(6, 31, Line("%7s", Weight(payShort).s), ClassRed);
    else if (payNeed == Over) At(6, 31, Line("+%s", Weight(payOver).s), ClassWhite);
    else AddPlainText(6, 31, "READY");
    if (fuelNeed == Short) At(7, 31, Line("%7s", Fuel(fuelShort).s), ClassRed);
    else if (fuelNeed == Over) At(7, 31, Line("+%s", Fuel(fuelOver).s), ClassWhite);
    else AddPlainText(7, 31, "READY");

    // Row 9: the first note that applies.
    bool noted = false;
    const bool anyShort = payNeed == Short || fuelNeed == Short;
    // While autoload is on, a shortage posts no note, which leaves row 9 free for the progress
    // messages further down.
    if (anyShort && !Loading.Autoload) {
        Centre(9, "(Use ALT-A F to Adjust Payload/Fuel)", ClassWhite);
        noted = true;
    } else if (!anyShort) {
        char notes[64] = {};
        if (payNeed == Over) std::snprintf(notes, sizeof notes, "Cargo %s OVER", Weight(payOver).s);
        if (fuelNeed == Over) {
            const size_t n = std::strlen(notes);
            // Appends at the end of the cargo note, with a comma only if there is one, giving for
            // example "Cargo 500 OVER, Fuel 200 OVER".
            std::snprintf(notes + n, sizeof notes - n, "%sFuel %s OVER", n ? ", " : "", Fuel(fuelOver).s);
        }
        // The gross weight is compared only when neither cargo nor fuel is short or over, so those
        // notes take precedence over an overload.
        if (!notes[0]) {
            const int total = GetTotalWeight();
            const int most = SaturateInt(CalcNumber("(A:MAX GROSS WEIGHT,pounds)"));
            if (total > most) std::snprintf(notes, sizeof notes, "Overloaded by %s", Weight(total - most).s);
        }
        if (notes[0]) {
            Centre(9, Line("(%s)", notes), ClassWhite);
            noted = true;
        }
    }

    // F2 goes first: a proceed legend takes its place on screen.
    int proceed = 0, autoload = 0;
    if (Airline.LoadWhat > 0 && PayloadWritable() && !Keys.RouteFlight && !Loading.Autoload) {
        At(11, 4, "F2=AutoLoad", ClassBlue);
        autoload = 1;
    }
    // Any note, an overload included, skips this block and so withholds F1 even when
    // LoadingComplete is set.
    if (!noted) {
        const bool doorOpen = CalcNumber("(A:Canopy Open,position)") > 0;
        if (!FlightPages.LoadingComplete || doorOpen) {
            // The order sets priority: loading in progress hides an autoload failure, which in
            // turn hides the door messages. The prompt to close the door appears only without
            // attendants.
            if (Load.Loading) Centre(9, "Do Not Move Aircraft or Close Door", ClassWhite);
            else if (FlightPages.AutoloadFailed) Centre(9, "AutoLoad Failed Use Manual Load", ClassRed);
            else if (doorOpen && Aircraft.Attendants <= 0) Centre(9, "Close Door to Proceed", ClassWhite);
            else Centre(9, "Do Not Move Aircraft - Door Closing", ClassWhite);
        } else {
            Centre(9, "Ready To Proceed", ClassWhite);
            // The trailing space brings this to the eleven characters of "F2=AutoLoad", so that no
            // letter of the older legend remains.
            At(11, 4, "F1=Proceed ", ClassBlue);
            proceed = 1;
        }
    }
    const char* back = Load.Loading ? "F9=Suspend" : "F9=Cancel";
    if (proceed || autoload) At(11, 24, back, ClassBlue);
    else Centre(11, back, ClassBlue);
    Screen.Live = 1;
    SetKeys(proceed, autoload, 0, 0, 0, 0, 0, 0, 1, 1);
}

// The page ends in one of three states: open items with a possible F2 override, clearance with F1
// and perhaps F4, or a weather hold with F3. Open items are tested first, so a departure notice
// shows only once the list is clear.
void PageLoadComplete() {
    DrawHeader(0, "Load Complete", 22);
    FlightPages.OverrideAllowed = 0;
    const int open = ReadyToFly();
    // Must follow ReadyToFly and precede SettleOverride and DrawChecklist, since this copy
    // replaces whatever list CurrentChecklist held.
    TakeReadyItems();
    const bool moving = CalcNumber("(A:GROUND VELOCITY,knots)") > 1;
    int k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    bool legend = false;
    if (open != 0) {
        Centre(2, "Not Cleared for Departure:");
        SettleOverride();
        DrawChecklist(4, 6, 6);
        if (FlightPages.OverrideAllowed && !Keys.LoadConfirmed) {
            At(11, 5, "F2=Override *", ClassBlue);
            k2 = 1;
            legend = true;
        }
    } else if (Msg.DepartureNotice == 0) {
        Centre(5, "CLEARED FOR DEPARTURE");
        MarkClearedForDeparture();
        // Strict mode changes only the wording here; F1 is switched on either way.
        if (Airline.StrictMode == 1) {
            Centre(9, Line("Press F1 to COMMIT Flight %d to %s", Generated.Flight, Generated.DST), ClassWhite);
            At(11, 1, "F1=COMMIT", ClassBlue);
        } else {
            Centre(9, Line("Press F1 to Start Flight %d to %s", Generated.Flight, Generated.DST), ClassWhite);
            At(11, 1, "F1=Start", ClassBlue);
        }
        k1 = 1;
        // Pushback needs the parking brake set. Without it the legend stays visible in grey and
        // the key is off.
        k4 = ParkingBrakeSet();
        At(11, 11, "F4=Pushback", k4 ? ClassBlue : ClassGrey);
        legend = true;
    } else {
        Centre(5, "WEATHER HOLD");
        // Any notice value other than 0 and 1 is shown as a destination hold.
        Centre(6, Msg.DepartureNotice == 1 ? "(Departure below minimums)" : "(Destination below minimums)");
        At(11, 2, "F3=Request Release", ClassBlue);
        k3 = 1;
        legend = true;
    }
    const char* back = Keys.FlightUpdateSent ? "F9=Cancel Flight" : "F9=Return";
    if (legend) At(11, 24, back, ClassBlue);
    else Centre(11, back, ClassBlue);
    Screen.Live = 1;
    SetKeys(k1, k2, k3, k4, 0, 0, 0, 0, 1, 0);
    // A flight with its load on board leaves as soon as it rolls.
    if (moving && Keys.RouteFlight) {
        Transit();
        Pages.CurrentPage = PageFlightStatus;
    }
}

// Asks for the commitment without running a check itself, and clears Screen.Live, unlike the pages
// that call ReadyToLoad or ReadyToFly.
void PageLoadConfirm() {
    DrawHeader(0, "Load Confirm", 42);
    Centre(5, "READY TO LOAD");
    Centre(9, Line("Press F1 to COMMIT Flight %d to %s", Generated.Flight, Generated.DST), ClassWhite);
    At(11, 5, "F1=COMMIT", ClassBlue);
    At(11, 22, "F9=Return", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

void PageLoadSuspended() {
    DrawHeader(0, "Load Suspended", 34);
    Centre(2, "Aircraft not properly configured:");
    // The check runs on every drawing of the page, so the resume legend appears once it returns
    // zero.
    const int clear = ReadyToLoad() == 0;
    DrawChecklist(4, 8, 6);
    if (clear) Centre(11, "F1=Resume Load   F9=Cancel Flight", ClassBlue);
    Screen.Live = 1;
    // Both keys stay on while the check is open: key 1 only goes back to
    // the ready-to-load check, and the flight can still be cancelled.
    SetKeys(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

void PageLoadAborted() {
    // The screen is cleared rather than given a header, and F1 is the only function key switched
    // on, so there is no F9 way out of this page.
    ClearScreen(45);
    Centre(5, "Aircraft Load Aborted!");
    // The reason on its own row, above the cancellation.
    Centre(6, "Aircraft moved during load", ClassWhite);
    Centre(7, "Flight Cancelled due to Pilot Error");
    Centre(11, "F1=Acknowledge", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void PageManifest() {
    DrawHeader(0, "Review Manifest", 41);
    // The stored count is capped at the array size, as it bounds every index below.
    const int count = std::min<int>(Manifest.Count, ManifestMax);
    int k1 = 0, k2 = 0, k3 = 0;
    if (Manifest.Built >= 0 && count > 0) {
        // The scroll position may lie outside the list, so it is pulled to a valid line. The count
        // was tested above zero first because clamp needs its upper limit not to be below the
        // lower.
        const int first = std::clamp<int>(Keys.ManifestScroll, 0, count - 1);
        // Six fit; the seventh row shows one more.
        for (int i = first; i < count && i < first + 7; ++i) {
            const ManifestLine& l = Manifest.Lines[i];
            AddPlainText(2 + i - first, 1, Line("%3d %-6.6s %-20.20s %-7s", l.Units, l.Code, l.Description, Weight(l.Weight).s));
        }
        k1 = first < count - 6;
        k2 = first > 0;
        k3 = count > 6;
        if (k1) At(10, 2, "F1=Next", ClassBlue);
        if (k2) At(11, 2, "F2=Previous", ClassBlue);
        if (k3) {
            At(10, 15, "F3=First", ClassBlue);
            At(11, 15, "F4=Last", ClassBlue);
        }
        if (k1 || k2 || k3) At(11, 29, "F9=Done", ClassBlue);
        else Centre(11, "F9=Done", ClassBlue);
    } else {
        Centre(6, "Manifest not available");
        Centre(11, "F9=Done", ClassBlue);
    }
    Screen.Live = 0;
    SetKeys(k1, k2, k3, k3, 0, 0, 0, 0, 1, 0);
}

// Shows the current push settings, while the F5 and F6 legends name the value each key would
// change to. F8 reads Start or Stop according to the pushback state.
void PagePushback() {
    DrawHeader(0, "Pushback", 56);
    const int right = Push.TurnDirection != 0;
    Centre(4, "Push 1 aircraft length plus");
    Centre(5, Line("%d additional meters then", Push.DistanceMetres));
    Centre(6, Line("turn %d degrees to the %s.", Push.TurnAngle, right ? "right" : "left"));
    const bool running = Mon.PushbackState > 0;
    // Grey changes the look only; SetKeys below leaves F1 to F6 on in both states.
    const int settings = running ? ClassGrey : ClassBlue;
    // The angle steps 90, 45, 0 and back to 90, and any other value leads to 90. This legend has
    // to agree with what the F5 key does.
    const int nextAngle = Push.TurnAngle == 90 ? 45 : Push.TurnAngle == 45 ? 0 : 90;
    At(8, 4, Line("F1=Increase x10      F5=Angle %d", nextAngle), settings);
    At(9, 4, Line("F2=Increase x1       F6=%s", right ? "Left" : "Right"), settings);
    At(10, 4, "F3=Decrease x10", settings);
    At(11, 4, "F4=Decrease x1", settings);
    At(10, 25, running ? "F8=Stop" : "F8=Start", ClassBlue);
    At(11, 25, "F9=Cancel", ClassBlue);
    Screen.Live = 1;
    SetKeys(1, 1, 1, 1, 1, 1, 0, 1, 1, 1);
}

void PageRefueling() {
    DrawHeader(0, "Refueling", 31);
    GetCurrentAirport(0);
    const char* here = Here();
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    // A cruise altitude filled in here stays in the plan; it is not among the values put back
    // below.
    if (Plan.CruiseAlt == 0) Plan.CruiseAlt = Performance.CruiseAlt;
    // The estimate works on the flight's plan; its distance, heading,
    // ground minutes and planned fuel are put back after.
    const int keptDistance = Plan.Distance, keptCourse = Plan.Course, keptTaxi = Plan.TotalTaxi;
    const int keptFuel = Plan.PlannedFuel;
    EstimateTrip(Plan.Payload, Plan.CruiseAlt, here);
    // Copied out before the planned fuel is restored. PageLoading measures fuel on board against
    // Plan.PlannedFuel, so leaving the estimate there would shift its short and over limits.
    const int fuel = Plan.PlannedFuel;
    Plan.Distance = keptDistance;
    Plan.Course = keptCourse;
    Plan.TotalTaxi = keptTaxi;
    Plan.PlannedFuel = keptFuel;
    // Stays 0, and is shown as such, when the destination is not in the airport list.
    int distance = 0;
    const int count = std::min<int>(Airports.Count, AirportMax);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(Airports.Icao[i], Generated.DST) == 0) {
            distance = SaturateInt(Haversine(nullptr, lat, lon, Airports.Lat[i], Airports.Lon[i]));
            break;
        }
    Centre(2, Line("Refueling at %s", here));
    Centre(3, Line("Destination: %s Distance: %s", Generated.DST, Distance(distance).s));
    Centre(4, Line("Estimated Fuel Required: %s", Fuel(fuel).s));
    Centre(6, "Refuel now, press F1 when complete", ClassWhite);
    Centre(11, "F1=Proceed    F9=Cancel Flight", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

// An assigned spot is looked up at the destination; without one the nearest spot at the current
// airport is used. Both branches leave the airport name for the shared display below, which reads
// the spot from Parking.Current.
void PageParking() {
    DrawHeader(0, "Parking", 61);
    const char* airport;
    // The key handler keeps the assigned spot's place in the parking list.
    const int spot = Keys.AssignedSpot >= 0 && Keys.AssignedSpot < SpotMax ? Keys.AssignedSpot : -1;
    if (spot >= 0) {
        // The spot number is an index into the destination's list, so that list must be in place
        // before Parking.Spots is read. It is loaded only if another airport's list is held.
        if (std::strcmp(Parking.Icao, Generated.DST) != 0) LoadG5(Generated.DST);
        GetSpotDistance(Parking.Spots[spot].Number, Parking.Spots[spot].NameType);
        airport = Generated.DST;
        Centre(3, "You have been assigned to a parking");
        Centre(4, "location and must unload there:");
    } else {
        const char* here = Here();
        // The first test keeps an empty list name from matching an empty airport name and passing
        // as listed.
        bool listed = Parking.Icao[0] && std::strcmp(Parking.Icao, here) == 0;
        if (!listed) listed = LoadG5(here) >= 0;
        GetNearestSpot();
        airport = here;
        // Gate parking is asked for only when the profile requires it and the airport's list was
        // found; a failed load falls back to parking anywhere.
        Centre(3, Profile.RequireGate != 1 || !listed ? "You may park anywhere on the airport -"
                                                      : "You may park at any gate, ramp or dock,");
        Centre(4, "the nearest parking location is:");
    }
    // Current is used as an index into Spots, so a value out of range shows "[None in range]"
    // instead.
    if (Parking.Current >= 0 && Parking.Current < SpotMax) {
        char name[ParkingNameSize];
        ParkingName(Parking.Current, name, 0);
        const int metres = Parking.CurrentDistance;
        const int radius = Parking.Spots[Parking.Current].Radius;
        char way[32] = {};
        // Bearing and distance are shown only between twice the spot's radius and 2000 metres. For
        // a radius of 20, 150 metres on bearing 270 gives "(270/150M)", while at 40 metres or less
        // the name stands alone.
        if (metres < 2000 && metres > 2 * radius)
            std::snprintf(way, sizeof way, "(%d/%dM)", Parking.CurrentBearing, metres);
        AddPlainText(6, 10, Line("%s %s %s", airport, name, way));
    } else {
        AddPlainText(6, 10, "[None in range]");
    }
    Centre(11, "F1=Reassign   F2=Clear   F9=Return", ClassBlue);
    Screen.Live = 1;
    SetKeys(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
}

} // namespace legacy
