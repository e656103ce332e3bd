// The Flight Dispatch page's Planning area: the leg store and its display,
// the checks of the typed fields, block time and fuel, the flight plan,
// weather and winds, destination parking and moving between legs.
#include "engine/admin/dispatchplan.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/airportrebuild.h"
#include "engine/admin/contracts.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/flightdetails.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/routewinds.h"
#include "engine/admin/shell.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/persistence/logentries.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

// Plans a multi-leg flight on one page by working on the shared state of a single current leg:
// CurrentFlight, FlightPlan, RouteWeather, Weather and Preflight. StoreLegPlan copies that state
// into the leg's slot of LegPlans and LoadLegPlan copies it back, so a handler that changes
// something stores the leg before another one is loaded. PlanningCommand sends each button to its
// handler; the handlers check the typed fields, compute and redisplay. ShowLegPlan prepares a leg
// for display: airports, route or plan file, block and fuel, alternate, parking. On the first leg
// it also sets up the further legs, which need leg 0 stored beforehand.
LegPlanStore LegPlans;

namespace {

// Control ids of the dialog page. They must agree with the dialog resource, because each lookup
// and PlanningCommand's switch go by these numbers.
enum : int {
    IdCommit = 1,
    IdReject = 2,
    IdAltitude = 1011,
    IdPlanText = 1012,
    IdParkingCode = 1013,
    IdBlock = 1014,
    IdAlternate = 1015,
    IdFuel = 1016,
    IdGroundSpeed = 1017,
    IdRecalculate = 1087,
    IdSelectPlan = 1318,
    IdAlternateName = 1319,
    IdGetWeather = 1326,
    IdViewRelease = 1327,
    IdParking = 1329,
    IdAssignVa = 1332,
    IdBack = 1335,
    IdForward = 1336,
    IdLegNumber = 1337,
    IdEnrouteWinds = 1338,
    IdFlightLine = 1392,
};

// Nonzero while the winds dialog is open; OpenEnrouteWinds tests it so that a second one is not
// started.
int enrouteWindsOpen = 0;

void Show(win::HWND page, int id, const char* text) { win::SetDlgItemText(page, id, text); }

// A field's text, trimmed, upper-cased and cut to max characters.
void Field(win::HWND page, int id, char* out, int max, bool upper) {
    // The terminator goes to out[max] at the furthest, so out needs max + 1 characters. Leading
    // blanks go before the cut and trailing ones after it: " kord " with max 5 is copied as "KORD
    // " and ends as "KORD".
    char raw[256] = "";
    win::GetDlgItemText(page, id, raw, sizeof raw);
    const char* p = raw;
    while (*p == ' ' || *p == '\t') ++p;
    int n = 0;
    // The cast through unsigned char matters: toupper is undefined for the negative values a plain
    // char can hold.
    for (; p[n] && n < max; ++n) out[n] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(p[n]))) : p[n];
    out[n] = '\0';
    while (n > 0 && (out[n - 1] == ' ' || out[n - 1] == '\t')) out[--n] = '\0';
}

int Box(const char* text, const char* caption, unsigned type) {
    return win::MessageBox(AdminShell.MainWindow, text, caption, type);
}
void Say(const char* text, const char* caption = "Flights") { Box(text, caption, win::MB_OK); }
void SayLogged(const char* text, const char* caption = "Flights") { LoggedBox(AdminShell.MainWindow, text, caption); }

bool ShiftHeld() { return win::GetKeyState(win::VK_SHIFT) < 0; }

// Falls back to 67 when the aircraft configuration gives no positive value. ShowFuel and the limit
// messages share it, so a fuel figure reads the same in the field and in a message.
int Density() { return AcConfig.FuelType > 0 ? AcConfig.FuelType : 67; }

int ReserveMinutes() {
    // A reserve set for this dispatch wins over the options; the options keep separate figures for
    // helicopters and other aircraft.
    if (Dispatch.ReserveMinutes > 0) return Dispatch.ReserveMinutes;
    return Aircraft.Helicopter ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
}
// Integer steps from left to right, each division dropping its remainder: 45 minutes at speed 450
// give 45 * 85 / 60 = 63, then 63 * 450 / 100 = 283. Reordering the factors changes the result.
int ReserveDistance() { return ReserveMinutes() * 85 / 60 * Aircraft.CruiseSpeed / 100; }

// Overwrites all four inputs without a test, unlike step 4 of PlanBlockAndFuel, which keeps climb
// and descent values already set.
void SetProfileInputs() {
    FlightPlan.ClimbRate = Aircraft.ClimbRate;
    FlightPlan.ClimbSpeed = Aircraft.ClimbSpeed;
    FlightPlan.CruiseSpeed = Aircraft.CruiseSpeed;
    FlightPlan.DescentSpeed = Aircraft.DescentSpeed;
}

// A leg number out of range reads as leg 0, so the result can index LegPlans.Legs without a
// further check.
int CurrentLeg() { return Dispatch.CurrentLeg < 0 || Dispatch.CurrentLeg >= LegPlanMax ? 0 : Dispatch.CurrentLeg; }

// The airport-table rebuild exchange: 1 rebuilt, else the pilot refused or it failed.
int RebuildExchange() { return AirportRebuildOffer(AdminShell.MainWindow, "Flights") == 1 ? 1 : 0; }

// Takes the alternate field when it names another airport: 2 taken, 1
// unchanged, 0 refused (the message shown). notFound is the message of an
// airport the table does not hold. An unreadable table offers its rebuild.
int TakeAlternateField(win::HWND page, const char* notFound) {
    char alt[8];
    Field(page, IdAlternate, alt, 5, true);
    // A blank field counts as unchanged: the flight keeps its alternate, and the caller goes on as
    // if nothing had been typed.
    if (!alt[0] || std::strcmp(alt, CurrentFlight.Alternate) == 0) return 1;
    char text[160];
    int r = CopyAirport(alt);
    if (r == 0) {
        LogMessage("APDB-GDIFP()");
        // A refused or failed rebuild ends the attempt without a further message here; after a
        // rebuild the airport is looked up once more.
        if (RebuildExchange() != 1) return 0;
        r = CopyAirport(alt);
        if (r == -1) {
            std::snprintf(text, sizeof text,
                          notFound ? notFound : "The Alternate ICAO ( %s ) was not found in the Airline's database. Gpi0", alt);
            SayLogged(text);
            return 0;
        }
    }
    // A caller that passes its own message also demands a row in the airport table, adding one if
    // need be. With a null notFound a missing row is tolerated and AlternateIndex becomes -1
    // below.
    if (r == -1 || (notFound && FindIcao(alt) < 0 && AddAirport(alt) < 0)) {
        std::snprintf(text, sizeof text, notFound ? notFound : "The Alternate ICAO ( %s ) was not found in the Airline's database. Gpi-1", alt);
        SayLogged(text);
        return 0;
    }
    scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, alt);
    CurrentFlight.AlternateIndex = FindIcao(alt);
    if (CurrentFlight.AlternateIndex >= 0) Show(page, IdAlternateName, AirportTable.Name[CurrentFlight.AlternateIndex]);
    return 2;
}

// The altitude goes to the flight and to the active plan together, so the two do not drift apart.
// atoi takes the leading digits and gives 0 for text without them; ParseAltitude turns that number
// into feet.
int ReadAltitudeField(win::HWND page) {
    char text[16];
    Field(page, IdAltitude, text, 7, false);
    const int feet = ParseAltitude(std::atoi(text));
    CurrentFlight.CruiseAltitude = feet;
    FlightPlan.Active.CruisingAltitude = feet;
    return feet;
}

// Fuel is held in pounds throughout; the profile's liquid unit enters at display, and
// ParseFuelText turns typed text back.
void ShowFuel(win::HWND page, int pounds) {
    char text[UnitTextMax];
    DisplayFuelPadded(pounds, Profile.Liquid, 0, Density(), 12, text, sizeof text);
    Show(page, IdFuel, text);
}
void ShowBlock(win::HWND page, int minutes) {
    char text[16];
    // Minutes are padded to two digits: 125 shows as 2:05, which the colon parsing of
    // CheckPlanningFields reads back as the same 125.
    std::snprintf(text, sizeof text, "%d:%02d", minutes / 60, minutes % 60);
    Show(page, IdBlock, text);
}
void ShowGroundSpeed(win::HWND page, int knots) {
    char text[UnitTextMax];
    DisplaySpeed(knots, Profile.Speed, 0, text, sizeof text);
    Show(page, IdGroundSpeed, text);
}

void EnablePlanning(win::HWND page) {
    // Commit, parking and the leg buttons are left out on purpose: ShowLegPlan, ShowParking and
    // ChangeLeg set those by their own conditions after or apart from this call.
    for (int id : {IdSelectPlan, IdEnrouteWinds, IdAlternate, IdAlternateName, IdAssignVa, IdRecalculate, IdAltitude,
                   IdGetWeather, IdViewRelease, IdReject})
        Enable(page, id, true);
}

// Makes sure an airport is in the table, adding it with its window of
// airports up to range miles when it is not: its index, -1 unknown.
int EnsureAirport(char* icao, int range) {
    // An airport already in the table returns at once, so its surroundings are not loaded by this
    // call whatever range says.
    int i = FindIcao(icao);
    if (i >= 0) return i;
    if (AddAirport(icao) < 0) return -1;
    i = FindIcao(icao);
    if (range > 0) {
        // The index is looked up again after the window is loaded instead of being kept, so the
        // caller gets the row as the table then stands.
        LSA(icao, 0, range, 0);
        i = FindIcao(icao);
    }
    return i;
}

// The parking combo of the destination (step 9 of the leg display).
void ShowParking(win::HWND page, LegPlan& l) {
    win::HWND combo = win::GetDlgItem(page, IdParking);
    win::SendMessage(combo, win::CB_RESETCONTENT, 0, 0);
    // Fills the combo with one explanatory row and selects it; each early return below uses it and
    // disables the control.
    auto only = [&](const char* text) {
        win::SendMessage(combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
        win::SendMessage(combo, win::CB_SETCURSEL, 0, 0);
    };
    // Cleared before any early return, so a leg without parking does not inherit the previous
    // leg's stand. StoreLegPlan later copies these values, and -1 there means no spot.
    LegPlans.ParkingName[0] = '\0';
    Preflight.GateNumber = -1;
    Preflight.GateArea = -1;
    // Parking is assigned when both the pilot's profile and the airline ask for it; either one
    // alone is not enough.
    if (Profile.RequireGate < 1 || !Airline.AssignGates) {
        only("  <no assigned parking>");
        Enable(page, IdParking, false);
        return;
    }
    Field(page, IdParkingCode, Dispatch.ParkingCode, 4, true);
    char* dst = CurrentFlight.Destination;
    if (Aircraft.Helicopter) LoadHelipads(dst);
    // The parking table holds one airport at a time and is reloaded when it holds another one. A
    // load that gives less than 1 leaves nothing to choose from.
    if (std::strcmp(ParkingTable.Icao, dst) != 0 && LoadG5(dst) < 1) {
        only("       <no parking>");
        Enable(page, IdParking, false);
        return;
    }
    // A leg shown before with a spot keeps it: the stored number and kind are turned back into a
    // table index. Otherwise PAG supplies an index, which the next test checks against the table's
    // range.
    const int spot = l.Shown && l.ParkingSpot >= 0 ? GetSpotIndex(l.ParkingSpot, l.ParkingKind) : PAG();
    if (spot < 0 || spot > ParkingTable.HighestIndex) {
        only("              <n/a>");
        Enable(page, IdParking, false);
        return;
    }
    Enable(page, IdParking, true);
    const int dstIndex = FindIcao(dst);
    const int surface = dstIndex >= 0 ? AirportTable.Surface[dstIndex] : 0;
    int chosenRow = -1, row = 0;
    char text[96];
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        const int type = ParkingTable.Spots[i].Type;
        // Spots of type 12 or 13 are never listed, and type 11 is listed only where the
        // destination's surface is 1 or 2.
        if (type == 12 || type == 13) continue;
        if (type == 11 && surface != 1 && surface != 2) continue;
        ParkingSpotText(i, Dispatch.ParkingCode, text, sizeof text);
        win::SendMessage(combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
        // Combo rows and table indexes differ as soon as a spot is skipped: if index 1 is left
        // out, index 2 is row 1. Hence the separate row count for the selection.
        if (i == spot) chosenRow = row;
        ++row;
    }
    if (chosenRow >= 0) win::SendMessage(combo, win::CB_SETCURSEL, static_cast<win::WPARAM>(chosenRow), 0);
    char name[32];
    ParkingName(spot, name, 0);
    for (char* p = name; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    scpy(LegPlans.ParkingName, sizeof LegPlans.ParkingName, name);
    // The spot is remembered by number and kind, not by table index, since the table is reloaded
    // for other airports; GetSpotIndex finds the index again.
    Preflight.GateNumber = ParkingTable.Spots[spot].Number;
    Preflight.GateArea = ParkingTable.Spots[spot].Kind;
}

// The further legs of a flight with route ICAOs, set up once from leg 0.
// Each leg's times come from the schedule's expanded entry of the flight:
// the entry's leg to the same stop, else the entry's leg of that number;
// without an entry (or times for the leg) the flight's own.
void SetUpRouteLegs() {
    // Runs after leg 0 has been stored, because each leg departs from the destination of the leg
    // before it. A flight from A to B with route stops C and D gives leg 1 from B to C, leg 2 from
    // C to D, and a LegCount of 3.
    const FlightInputs& f = CurrentFlight;
    const int expanded = FindExpandEntry(f.FlightNumber);
    const ScheduleEntry* e = expanded >= 0 ? &Schedule.Entries[expanded] : nullptr;
    int n = 1;
    // The first blank stop ends the route, so a stop after a gap is not reached; LegPlanMax bounds
    // the slots as well.
    for (int i = 0; i < 5 && f.RouteIcaos[i][0] && n < LegPlanMax; ++i, ++n) {
        LegPlan& l = LegPlans.Legs[n];
        const LegPlan& prev = LegPlans.Legs[n - 1];
        scpy(l.Departure, sizeof l.Departure, prev.Destination);
        scpy(l.Destination, sizeof l.Destination, f.RouteIcaos[i]);
        l.DepartureTime = f.DepartureTime;
        l.ArrivalTime = f.ArrivalTime;
        l.ServiceCode = f.ServiceCode;
        if (e) {
            // The entry's own count is capped at six before it is used to index its legs.
            const int legs = e->LegCount < 6 ? e->LegCount : 6;
            int k = -1;
            for (int j = 0; j < legs && k < 0; ++j)
                if (std::strncmp(e->Legs[j], l.Destination, 4) == 0) k = j;
            // With no stop of that name, the stop at the same position is used: route stop 0 takes
            // the entry's leg 0, provided the entry has that many.
            if (k < 0 && i < legs) k = i;
            // A value the entry leaves out (0): the flight's departure, and
            // no arrival (the block time gives it) rather than another leg's.
            if (k >= 0 && (e->LegTimes[k][0] > 0 || e->LegTimes[k][1] > 0)) {
                if (e->LegTimes[k][0] > 0) l.DepartureTime = e->LegTimes[k][0];
                l.ArrivalTime = e->LegTimes[k][1] > 0 ? e->LegTimes[k][1] : -1;
            }
            // The third value of the entry's leg is its service code and is taken even when both
            // times are left out.
            if (k >= 0 && e->LegTimes[k][2] > 0) l.ServiceCode = e->LegTimes[k][2];
        }
        l.Passengers = f.Passengers;
        l.CruiseAltitude = f.CruiseAltitude;
        l.ParkingSpot = l.ParkingKind = -1;
        // -1 marks a leg without a route. Together with its empty plan path it makes LoadLegPlan
        // report no loaded plan, and ShowLegPlan then builds a direct route.
        l.PointCount = -1;
        char dep[8], dst[8];
        // EnsureAirport takes a writable pointer, so it is given local copies and the leg's own
        // ICAOs stay as set.
        scpy(dep, sizeof dep, l.Departure);
        scpy(dst, sizeof dst, l.Destination);
        const int di = EnsureAirport(dep, 0);
        // A destination new to the table brings in its neighbours within the reserve distance, and
        // this has to happen before FindAlternates picks from the table.
        const int si = EnsureAirport(dst, ReserveDistance());
        l.Alternate[0] = '\0';
        const int alt = di >= 0 && si >= 0 ? FindAlternates(di, si) : NoAlternate;
        // The airport the whole flight started from is not accepted as an alternate; the leg is
        // then left without one.
        if (alt >= 0 && alt < AirportTable.Count && std::strcmp(AirportTable.Icao[alt], LegPlans.Legs[0].Departure) != 0)
            scpy(l.Alternate, sizeof l.Alternate, AirportTable.Icao[alt]);
    }
    // Leg 0 is included in the count. The flag below keeps ShowLegPlan from running this again,
    // which would overwrite legs already planned.
    Dispatch.LegCount = n;
    LegPlans.LegsSetUp = 1;
}

} // namespace

// ---------------------------------------------------------------- store

void ClearLegPlans() {
    // Zeroing comes first and the -1 marks after it, as 0 would pass for a real time, spot number
    // or count. StoreLegPlan relies on -1 to know that a time is still open.
    std::memset(&LegPlans, 0, sizeof LegPlans);
    for (LegPlan& l : LegPlans.Legs) {
        l.DepartureTime = l.ArrivalTime = -1;
        l.ParkingSpot = l.ParkingKind = -1;
        l.PointCount = -1;
    }
    for (int leg = 0; leg < LegPlanMax; ++leg) ResetPlannedGroupWeights(leg);
    Dispatch.LegCount = 0;
    // The shared weather texts go too, because StoreLegPlan would otherwise copy an earlier
    // flight's reports into the new legs.
    Weather.DepartureMetarText[0] = Weather.DestinationMetarText[0] = Weather.AlternateMetarText[0] = '\0';
    Weather.CurrentTaf[0] = '\0';
}

// -1 in the first group is what ManifestMatchesPlan takes as nothing planned; a zero would be a
// valid weight.
void ResetPlannedGroupWeights(int leg) {
    if (leg < 0 || leg >= LegPlanMax) return;
    for (int& g : LegPlans.PlannedGroups[leg]) g = -1;
}

// Gives 1 when people, baggage and goods all equal the planned figures. A leg out of range or
// without planned groups gives 0, and ViewLegRelease then calls BMa for it on a first dispatch.
int ManifestMatchesPlan(int leg) {
    if (leg < 0 || leg >= LegPlanMax || LegPlans.PlannedGroups[leg][0] < 0) return 0;
    GetGroupWeights(leg);
    const ManifestWeightState& w = ManifestWeights;
    const int* g = LegPlans.PlannedGroups[leg];
    return w.LegPeople[leg] == g[0] && w.LegBaggage[leg] == g[1] && w.LegGoods[leg] == g[2] ? 1 : 0;
}

// Copies the shared state into the leg's slot; LoadLegPlan is its mirror, so a field added to one
// must be added to the other or it leaks from leg to leg.
void StoreLegPlan(int leg) {
    if (leg < 0 || leg >= LegPlanMax) return;
    LegPlan& l = LegPlans.Legs[leg];
    const FlightInputs& f = CurrentFlight;
    l.Sequence = f.Sequence;
    scpy(l.PlanPath, sizeof l.PlanPath, FlightPlan.Path);
    l.Fuel = f.Fuel;
    l.TaxiFuel = f.TaxiFuel;
    l.TripFuel = f.TripFuel;
    l.AltFuel = f.AltFuel;
    l.ReserveFuel = f.ReserveFuel;
    l.HoldFuel = f.HoldFuel;
    l.AdjustedFuel = f.AdjustedFuel;
    l.BlockMinutes = f.BlockTime;
    l.Passengers = f.Passengers;
    l.ServiceCode = f.ServiceCode;
    l.Payload = f.Payload;
    // Times are taken only while the slot has none. A leg set up from the schedule with its own
    // departure keeps it, whatever CurrentFlight holds at that moment.
    if (l.DepartureTime == -1) l.DepartureTime = f.DepartureTime;
    if (l.ArrivalTime == -1) l.ArrivalTime = f.ArrivalTime;
    l.ParkingSpot = Preflight.GateNumber;
    // Without a spot the kind is forced to -1 as well, so a stale area cannot be paired with a
    // missing number.
    l.ParkingKind = Preflight.GateNumber >= 0 ? Preflight.GateArea : -1;
    l.ContractStage = ContractOffer.ContractLeg;
    scpy(l.Departure, sizeof l.Departure, f.Departure);
    scpy(l.Destination, sizeof l.Destination, f.Destination);
    scpy(l.Alternate, sizeof l.Alternate, f.Alternate);
    scpy(l.DepartureMetar, LegTextSize, Weather.DepartureMetarText);
    scpy(l.DestinationMetar, LegTextSize, Weather.DestinationMetarText);
    scpy(l.AlternateMetar, LegTextSize, Weather.AlternateMetarText);
    scpy(l.Taf, LegTextSize, Weather.CurrentTaf);
    l.CruiseAltitude = f.CruiseAltitude;
    // The count is held between 0 and LegWindsMax, but the whole array is copied: entries past the
    // count are leftovers and must not be read.
    l.WindCount = RouteWeather.Count < 0 ? 0 : RouteWeather.Count > LegWindsMax ? LegWindsMax : RouteWeather.Count;
    std::memcpy(l.Winds, RouteWeather.Points, sizeof l.Winds);
    l.PointCount = FlightPlan.Count;
    l.Route = FlightPlan.Active;
    l.Points = FlightPlan.Wp;
    l.Profile = FlightPlan.Prof;
}

// Overwrites the shared state entirely, so unsaved changes of the current leg are lost unless
// StoreLegPlan ran first, as ChangeLeg does.
void LoadLegPlan(int leg) {
    if (leg < 0 || leg >= LegPlanMax) return;
    const LegPlan& l = LegPlans.Legs[leg];
    FlightInputs& f = CurrentFlight;
    f.Sequence = l.Sequence;
    scpy(FlightPlan.Path, sizeof FlightPlan.Path, l.PlanPath);
    f.Fuel = l.Fuel;
    f.TaxiFuel = l.TaxiFuel;
    f.TripFuel = l.TripFuel;
    f.AltFuel = l.AltFuel;
    f.ReserveFuel = l.ReserveFuel;
    f.HoldFuel = l.HoldFuel;
    f.AdjustedFuel = l.AdjustedFuel;
    f.BlockTime = l.BlockMinutes;
    f.Passengers = l.Passengers;
    f.ServiceCode = l.ServiceCode;
    f.Payload = l.Payload;
    f.DepartureTime = l.DepartureTime;
    f.ArrivalTime = l.ArrivalTime;
    Preflight.GateNumber = l.ParkingSpot;
    Preflight.GateArea = l.ParkingKind;
    ContractOffer.ContractLeg = l.ContractStage;
    scpy(f.Departure, sizeof f.Departure, l.Departure);
    scpy(f.Destination, sizeof f.Destination, l.Destination);
    scpy(f.Alternate, sizeof f.Alternate, l.Alternate);
    // Table indexes are not stored with the leg but looked up afresh, since the airport table can
    // gain rows between visits.
    f.DepartureIndex = FindIcao(f.Departure);
    f.DestinationIndex = FindIcao(f.Destination);
    f.AlternateIndex = f.Alternate[0] ? FindIcao(f.Alternate) : -1;
    scpy(Weather.DepartureMetarText, sizeof Weather.DepartureMetarText, l.DepartureMetar);
    scpy(Weather.DestinationMetarText, sizeof Weather.DestinationMetarText, l.DestinationMetar);
    scpy(Weather.AlternateMetarText, sizeof Weather.AlternateMetarText, l.AlternateMetar);
    scpy(Weather.CurrentTaf, sizeof Weather.CurrentTaf, l.Taf);
    f.CruiseAltitude = l.CruiseAltitude;
    RouteWeather.Count = l.WindCount;
    std::memcpy(RouteWeather.Points, l.Winds, sizeof l.Winds);
    FlightPlan.Count = l.PointCount;
    FlightPlan.Active = l.Route;
    FlightPlan.Wp = l.Points;
    FlightPlan.Prof = l.Profile;
    // A plan counts as loaded only with both a file path and points. A stored direct route has
    // points but no path and gives 0, so PlanBlockAndFuel builds the direct route again.
    FlightPlan.Loaded = l.PlanPath[0] && l.PointCount > 0 ? 1 : 0;
}

// Clears the active and the changed plan alike. The counts end at -1, the mark for no route,
// rather than 0, and the empty path sends ShowLegPlan to a direct route.
void ClearRouteTables() {
    FlightPlan.Active = PlanHeader{};
    FlightPlan.Path[0] = '\0';
    FlightPlan.Name[0] = '\0';
    FlightPlan.Loaded = 0;
    std::memset(&FlightPlan.Wp, 0, sizeof FlightPlan.Wp);
    std::memset(&FlightPlan.Prof, 0, sizeof FlightPlan.Prof);
    FlightPlan.Changed = PlanHeader{};
    FlightPlan.ChangedFileName[0] = '\0';
    std::memset(&FlightPlan.ChangedWp, 0, sizeof FlightPlan.ChangedWp);
    FlightPlan.ChangedCount = -1;
    FlightPlan.Count = -1;
}

// ---------------------------------------------------------------- leg display

void ShowLegPlan(win::HWND page, int leg) {
    // Expects CurrentFlight and FlightPlan to hold this leg already; the slot itself is consulted
    // for its Shown mark and its parking.
    if (leg < 0 || leg >= LegPlanMax) return;
    LegPlan& l = LegPlans.Legs[leg];
    FlightInputs& f = CurrentFlight;
    // 1. Both airports in the table; the great-circle leg between them.
    CopyAirport(f.Departure);
    f.DepartureIndex = FindIcao(f.Departure);
    f.DestinationIndex = EnsureAirport(f.Destination, 100);
    int distance = 0, course = 0;
    // If either airport is unknown, distance and course stay 0 and the display carries on with
    // those values.
    if (f.DepartureIndex >= 0 && f.DestinationIndex >= 0) {
        double trueCourse = 0;
        const int d = f.DepartureIndex, a = f.DestinationIndex;
        distance = static_cast<int>(Haversine(&trueCourse, AirportTable.Lat[a], AirportTable.Lon[a], AirportTable.Lat[d],
                                              AirportTable.Lon[d]));
        // The remainder keeps its sign in C++, so a course of -30 stays -30 here and the next line
        // lifts it to 330.
        course = static_cast<int>(trueCourse) % 360;
        if (course < 0) course += 360;
    }
    // 2. The leg's plan, or a direct route.
    if (FlightPlan.Path[0]) {
        LoadFlightPlan(FlightPlan.Path, leg);
    } else {
        char shown[UnitTextMax], title[160];
        DisplayDistance(distance, Profile.Distance, 0, shown, sizeof shown);
        std::snprintf(title, sizeof title, "%.7s->%.7s Direct %d true %s", f.Departure, f.Destination, course, shown);
        // A missing altitude takes the aircraft's own before the distance test below. That test
        // allows 100 feet per unit of distance: at 200 the limit is 20000, so 35000 is replaced by
        // DirectionalAltitude's choice, while at 400 it is kept.
        if (f.CruiseAltitude < 1) f.CruiseAltitude = Aircraft.CruiseAltitude;
        if (distance * 100 < f.CruiseAltitude)
            f.CruiseAltitude = DirectionalAltitude(distance, 0, f.DepartureIndex, f.DestinationIndex);
        DirectRoute(title, f.Departure, f.Destination, f.CruiseAltitude);
    }
    // 3.-4.
    SetProfileInputs();
    Show(page, IdPlanText, FlightPlan.Active.Title);
    Enable(page, IdPlanText, false);
    // Block and fuel are computed on the first showing only; returning to a leg keeps the stored
    // figures, including any the pilot forced.
    if (!l.Shown) PlanBlockAndFuel();
    // 5.
    EnablePlanning(page);
    // Commit stays disabled while DeviceHoldsFlight reports that the flight is held.
    Enable(page, IdCommit, !DeviceHoldsFlight());
    // 6. The alternate and its restrictions.
    bool stop = false;
    if (std::strlen(f.Alternate) > 1) {
        Show(page, IdAlternate, f.Alternate);
        int ai = FindIcao(f.Alternate);
        if (ai < 0 && AddAirport(f.Alternate) >= 0) ai = FindIcao(f.Alternate);
        f.AlternateIndex = ai;
        char issues[ReasonTextMax] = "";
        int customs = 0;
        if (ai >= 0) IAA(f.DepartureIndex, f.DestinationIndex, ai, issues, &customs, f.DepartureTime >= 0);
        // Issues are reported here only if their text names the alternate; others are passed over.
        if (issues[0] && std::strstr(issues, f.Alternate)) {
            char text[ReasonTextMax + 64];
            std::snprintf(text, sizeof text, "Your flight has these issues:\n\n%s", issues);
            SayLogged(text);
            // The display is cut short for a plan loaded from a file; with a direct route the
            // pilot sees the message and the page is filled as usual.
            stop = FlightPlan.Loaded == 1 && FlightPlan.Path[0];
        } else if (ai >= 0) {
            Show(page, IdAlternateName, AirportTable.Name[ai]);
        }
    } else {
        Show(page, IdAlternate, "");
        Show(page, IdAlternateName, "");
    }
    // Leaving here skips the figures and the parking and leaves the slot unstored. A leg not shown
    // before stays unmarked, so its next showing computes block and fuel again.
    if (stop) return;
    // 7.-8.
    ShowBlock(page, f.BlockTime);
    ShowFuel(page, f.Fuel);
    ShowGroundSpeed(page, Aircraft.CruiseSpeed);
    char text[UnitTextMax];
    DisplayAltitude(f.CruiseAltitude, Profile.Altitude, 0, text, sizeof text);
    Show(page, IdAltitude, text);
    char line[256];
    const char* depName = f.DepartureIndex >= 0 ? AirportTable.Name[f.DepartureIndex] : "";
    const char* dstName = f.DestinationIndex >= 0 ? AirportTable.Name[f.DestinationIndex] : "";
    // Sequence 0 means none and is left out of the line: "Flight 120" against "Flight 120-2". The
    // precision limits keep long names from crowding out the rest.
    if (f.Sequence != 0)
        std::snprintf(line, sizeof line, "Flight %d-%d %.7s %.63s to %.7s %.63s", f.FlightNumber, f.Sequence,
                      f.Departure, depName, f.Destination, dstName);
    else
        std::snprintf(line, sizeof line, "Flight %d %.7s %.63s to %.7s %.63s", f.FlightNumber, f.Departure, depName,
                      f.Destination, dstName);
    Show(page, IdFlightLine, line);
    // 9.-10.
    ShowParking(page, l);
    StoreLegPlan(leg);
    l.Shown = 1;
    // 11.
    if (leg == 0 && !LegPlans.LegsSetUp && f.RouteIcaos[0][0]) SetUpRouteLegs();
    if (Dispatch.LegCount < 1) Dispatch.LegCount = 1;
    Dispatch.CurrentLeg = leg;
}

// ---------------------------------------------------------------- checks

int CheckPlanningFields(win::HWND page) {
    // 1. Alternate.
    const int alternate = TakeAlternateField(page, nullptr);
    if (!alternate) return 1;
    // A changed alternate reads the plan file again, provided the leg has one with at least two
    // points.
    if (alternate == 2 && FlightPlan.Count > 1 && FlightPlan.Path[0]) LoadFlightPlan(FlightPlan.Path, CurrentLeg());
    // 2. Cruise altitude.
    ReadAltitudeField(page);
    // 3.-4. Block time, only when SHIFT forces the typed values.
    char block[8];
    Field(page, IdBlock, block, 5, false);
    // Without SHIFT the typed block and fuel are ignored and the computed ones stand; the
    // alternate and the altitude have been taken by then in either case.
    if (!ShiftHeld()) return 0;
    const char* colon = std::strchr(block, ':');
    const int hours = std::atoi(block);
    const int minutes = colon ? std::atoi(colon + 1) : 0;
    // Zero hours may carry any minutes (0:75 is 75 minutes), as Recalculate takes them.
    if (hours < 0 || minutes < 0 || (minutes > 59 && hours != 0)) {
        char text[64];
        std::snprintf(text, sizeof text, "Invalid ETE figure: %s", block);
        SayLogged(text);
        return 1;
    }
    CurrentFlight.BlockTime = hours * 60 + minutes;
    // 5. Fuel.
    char fuelText[16];
    Field(page, IdFuel, fuelText, 9, true);
    const int pounds = ParseFuelText(fuelText);
    char shown[UnitTextMax], text[128];
    // A capacity of 0 or less means it is not known and switches this limit off. When the limit is
    // passed, the field is reset to the capacity while the flight's fuel is left alone.
    if (pounds > Aircraft.FuelCapacity && Aircraft.FuelCapacity > 0) {
        DisplayFuelPadded(Aircraft.FuelCapacity, Profile.Liquid, 0, Density(), 8, shown, sizeof shown);
        std::snprintf(text, sizeof text, "Fuel is over aircraft capacity of %s.", shown);
        SayLogged(text);
        ShowFuel(page, Aircraft.FuelCapacity);
        return 1;
    }
    const FlightInputs& f = CurrentFlight;
    // Two minimums, chosen by the option. With taxi 500, trip 8000, aircraft minimum 1000 and
    // reserve 2000, option 2 asks for 9500 and option 1 for 11500; any other value sets no
    // minimum.
    const int direct = f.TaxiFuel + f.TripFuel + Aircraft.MinimumFuel;
    const int noAlternate = direct + f.ReserveFuel;
    const int need = Options.DispatchRequiresMinFuel == 2 ? direct : Options.DispatchRequiresMinFuel == 1 ? noAlternate : 0;
    // An empty or zero fuel passes this test on purpose: RecalculateBlockAndFuel takes 0 as a
    // request to compute the fuel.
    if (pounds > 0 && need > 0 && pounds < need) {
        DisplayFuelPadded(need, Profile.Liquid, 0, Density(), 8, shown, sizeof shown);
        std::snprintf(text, sizeof text,
                      Options.DispatchRequiresMinFuel == 2 ? "Fuel is below minimum direct flight recommendation of %s."
                                                           : "Fuel is below minimum no-Alternate flight recommendation of %s.",
                      shown);
        SayLogged(text);
        ShowFuel(page, need);
        return 1;
    }
    CurrentFlight.Fuel = pounds;
    return 0;
}

int ConfirmAlternateField(win::HWND page) {
    FlightInputs& f = CurrentFlight;
    char alt[8] = "";
    {
        char raw[32] = "";
        win::GetDlgItemText(page, IdAlternate, raw, sizeof raw);
        const char* p = raw;
        while (*p == ' ') ++p;
        int n = 0;
        // Reading stops at the first space, so text after the code is dropped, and five characters
        // plus the terminator fit the buffer.
        for (; p[n] && p[n] != ' ' && n < 5; ++n) alt[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[n])));
        alt[n] = '\0';
    }
    if (!alt[0] || std::strcmp(alt, f.Alternate) != 0) return 1;
    const int index = FindIcaoSigned(alt);
    if (index < 0) {
        char text[64];
        std::snprintf(text, sizeof text, "Alternate airport not found: %s", alt);
        LogMessage(text);
        Say(text);
        return 0;
    }
    // The index is refreshed from the table even though the code is unchanged, as rows may have
    // been added since it was set.
    f.AlternateIndex = index;
    if (index < AirportTable.Count) win::SetDlgItemText(page, IdAlternateName, AirportTable.Name[index]);
    return 1;
}

// Gives 1 on success and -1 if the destination is not in the table or NewDes refuses the flight.
// The order is fixed: route, winds, profile inputs, block time, then fuel, each step using the
// ones before it.
int PlanBlockAndFuel() {
    FlightInputs& f = CurrentFlight;
    // 1.-2.
    if (FindIcao(f.Destination) < 0) return -1;
    const int cruise = f.CruiseAltitude > 0 ? f.CruiseAltitude : Aircraft.CruiseAltitude;
    if (!FlightPlan.Loaded) DirectRoute("TEMP", f.Departure, f.Destination, cruise);
    // 3. Winds.
    if (RouteWeather.Count <= 3) {
        BuildEnrouteWeather();
        f.WindCalc = RouteWeather.Count >= 1 ? 1 : 0;
    }
    // 4. Profile inputs.
    if (FlightPlan.ClimbRate < 1) FlightPlan.ClimbRate = Aircraft.ClimbRate;
    if (FlightPlan.ClimbSpeed < 1) FlightPlan.ClimbSpeed = Aircraft.ClimbSpeed;
    if (FlightPlan.DescentSpeed < 1) FlightPlan.DescentSpeed = Aircraft.DescentSpeed;
    FlightPlan.CruiseSpeed = Aircraft.CruiseSpeed > 0 ? Aircraft.CruiseSpeed : 0;
    // 5. Block and the fuel estimate.
    int mode = 0;
    f.BlockTime = CP(mode);
    // Takes the block time just computed, so it cannot run before CP. RecalculateBlockAndFuel
    // reports a negative result to the pilot as an altitude too high for the distance.
    if (NewDes(-3, f.Payload, f.BlockTime, cruise, f.Departure, f.Destination) < 0) return -1;
    // 6.
    f.Fuel = f.TaxiFuel + f.TripFuel + f.AltFuel + f.ReserveFuel + f.HoldFuel + f.AdjustedFuel + Aircraft.MinimumFuel;
    if (RouteWeather.Count > 0) {
        // The first profile point takes the winds of the first route entry before the final
        // profile run in step 8 reads them.
        FlightPlan.Prof.WindDirection[0] = RouteWeather.Points[0].PointWindDirection;
        FlightPlan.Prof.WindSpeed[0] = RouteWeather.Points[0].PointWindSpeed;
        FlightPlan.Prof.Temperature[0] = RouteWeather.Points[0].PointTemperature;
    }
    // 7. Route distance and average ground speed.
    const int points = FlightPlan.Count < 0 ? 0 : FlightPlan.Count > WaypointMax ? WaypointMax : FlightPlan.Count;
    int distance = 0, speedSum = 0;
    for (int i = 0; i < points; ++i) {
        if (i > 0) {
            double course = 0;
            // Each stretch is cut to a whole number before it is added, so the total can fall
            // short of the true length by up to one unit a stretch.
            distance += static_cast<int>(Haversine(&course, FlightPlan.Wp.Lat[i], FlightPlan.Wp.Lon[i],
                                                   FlightPlan.Wp.Lat[i - 1], FlightPlan.Wp.Lon[i - 1]));
            FlightPlan.Prof.LegCourse[i] = static_cast<int>(course) % 360;
        }
        // Every point counts toward the average, the first included. Points of 300 + 10, 450 + 20
        // and 280 - 5 sum to 1055, and 1055 / 3 gives 351.
        speedSum += FlightPlan.Prof.PlannedSpeed[i] + FlightPlan.Prof.WindComponent[i];
    }
    FlightPlan.RouteDistance = distance;
    FlightPlan.AverageGroundSpeed = points > 0 ? speedSum / points : 0;
    if (FlightPlan.AverageGroundSpeed < 1) FlightPlan.AverageGroundSpeed = Aircraft.CruiseSpeed;
    // 8.
    if (points < 3) {
        // Fewer than three points leave nothing between departure and destination, so the fuel is
        // worked out from block time alone; longer routes get a second profile run with the
        // aircraft's own figures.
        FuelForBlockTime(f.BlockTime);
    } else {
        SetProfileInputs();
        mode = 0;
        f.BlockTime = CP(mode);
    }
    return 1;
}

// ---------------------------------------------------------------- buttons

void RecalculateBlockAndFuel(win::HWND page) {
    FlightInputs& f = CurrentFlight;
    // The release text describes the old figures and is dropped before anything changes.
    ReleaseView.Text[0] = '\0';
    if (CheckPlanningFields(page) == 1) return;
    // Cleared ahead of both paths: the computed sum must not contain an old correction, and a
    // forced fuel sets a new one below.
    f.AdjustedFuel = 0;
    char text[256];
    bool compute = true;
    if (ShiftHeld()) {
        char block[8];
        Field(page, IdBlock, block, 5, false);
        const char* colon = std::strchr(block, ':');
        // Text without a colon is all minutes: "75" becomes 0 hours and 75 minutes, is stored as
        // 75 and is shown again as 1:15.
        const int hours = colon ? std::atoi(block) : 0;
        const int minutes = colon ? std::atoi(colon + 1) : std::atoi(block);
        if (hours > 23 || (minutes > 59 && hours != 0) || minutes < 0) {
            std::snprintf(text, sizeof text, "Invalid Block Time value: %d hours and %d minutes.", hours, minutes);
            SayLogged(text);
            return;
        }
        f.BlockTime = hours * 60 + minutes;
        if (!colon) ShowBlock(page, f.BlockTime);
        char fuelText[16];
        Field(page, IdFuel, fuelText, 9, true);
        const int typed = ParseFuelText(fuelText);
        // The sum leaves out the correction, so that the difference to the typed fuel is the whole
        // correction.
        const int computed = f.TaxiFuel + f.TripFuel + f.AltFuel + f.ReserveFuel + f.HoldFuel + Aircraft.MinimumFuel;
        std::snprintf(text, sizeof text,
                      "Forced Recalculate: %d hours and %d minutes - %d pounds fuel against %d: %d, %d, %d, %d, %d, %d, %d, %d",
                      hours, minutes, typed, computed, f.ReserveFuel, f.HoldFuel, f.AltFuel, f.TaxiFuel, f.TripFuel,
                      Aircraft.MinimumFuel, f.AdjustedFuel, typed != 0 ? 1 : 0);
        LogMessage(text);
        // A typed fuel ends the work here, with block and fuel as forced. With 0 the computation
        // below runs and replaces the typed block time too.
        if (typed != 0) {
            compute = false;
            // Typed 12000 against a computed 11500 gives a correction of 500, and typed 11000
            // gives -500; the parts plus the correction then add up to the forced fuel.
            if (typed != computed) f.AdjustedFuel = typed - computed;
            f.Fuel = typed;
            ShowFuel(page, f.Fuel);
            StoreLegPlan(CurrentLeg());
        }
    }
    if (!compute) return;
    const int result = PlanBlockAndFuel();
    // Fuel and block are displayed even after a failed computation, but the leg is stored only
    // after a successful one, so its slot keeps the earlier figures.
    ShowFuel(page, f.Fuel);
    ShowBlock(page, f.BlockTime);
    std::snprintf(text, sizeof text, "Recalculate: %d hours and %d minutes - %d pounds fuel noted into %d pounds.",
                  f.BlockTime / 60, f.BlockTime % 60, result, f.Fuel);
    LogMessage(text);
    if (result < 0) {
        Say("Your chosen altitude is too high for that distance");
        return;
    }
    ShowGroundSpeed(page, FlightPlan.AverageGroundSpeed);
    Enable(page, IdGetWeather, true);
    StoreLegPlan(CurrentLeg());
}

namespace {

// The simulator's plan folder under the documents folder, the documents
// path written as a network path when the option asks for one.
void SimulatorPlanFolder(char* out, size_t size) {
    // Emptied first, so a failed lookup of the documents folder leaves an empty path.
    out[0] = '\0';
    char docs[260];
    if (!win::GetDocumentsFolder(docs, sizeof docs)) return;
    char path[400];
    scpy(path, sizeof path, docs);
    // Everything from the first backslash on is kept and the drive in front of it is replaced by
    // the computer's name: C:\Users\Docs becomes \\HOST\Users\Docs. Without a backslash the path
    // stays local.
    const char* rest = std::strchr(docs, '\\');
    char host[128];
    unsigned hostSize = sizeof host;
    if (Options.UseNetworkDocumentsPath && rest && win::GetComputerName(host, &hostSize))
        std::snprintf(path, sizeof path, "\\\\%s%s", host, rest);
    const char* sub = "\\Flight Simulator X Files\\";
    // A nonzero P3dVersion decides before SimVersion and Steam are looked at, and values other
    // than 3, 4 and 5 share the v2 folder.
    if (Sim.P3dVersion == 3) sub = "\\Prepar3D v3 Files\\";
    else if (Sim.P3dVersion == 4) sub = "\\Prepar3D v4 Files\\";
    else if (Sim.P3dVersion == 5) sub = "\\Prepar3D v5 Files\\";
    else if (Sim.P3dVersion != 0) sub = "\\Prepar3D v2 Files\\";
    else if (Sim.SimVersion == 9) sub = "\\Flight Simulator Files\\";
    else if (Sim.Steam) sub = "\\Flight Simulator X - Steam Edition Files\\";
    scpy(out, static_cast<int>(size), path);
    BoundedCat(out, static_cast<int>(size), sub);
}

} // namespace

// A cancelled chooser leaves the route as it was. A file that fails to load, or that belongs to
// other airports, clears the route tables, since loading has already written into them.
void SelectPlanFile(win::HWND page) {
    FlightInputs& f = CurrentFlight;
    // 1. Where the chooser starts.
    if (Profile.FlightPlanPath[0]) scpy(AdminShell.LastFolder, sizeof AdminShell.LastFolder, Profile.FlightPlanPath);
    else SimulatorPlanFolder(AdminShell.LastFolder, sizeof AdminShell.LastFolder);
    // 2. The alternate field, with the airport table's rebuild offer.
    if (!TakeAlternateField(page, "Alternate airport not found: %s")) return;
    // 3. Filters.
    char filter[768];
    int n = 0;
    // The filter is a run of pairs, a label and its pattern, each ended by a zero. The copy
    // includes that zero, and the length test leaves room for the one that closes the list.
    auto add = [&](const char* text) {
        const int len = static_cast<int>(std::strlen(text));
        if (n + len + 2 >= static_cast<int>(sizeof filter)) return;
        std::memcpy(filter + n, text, static_cast<size_t>(len) + 1);
        n += len + 1;
    };
    char a[128], b[64];
    std::snprintf(a, sizeof a, "Departure -> Destination PLN Files (*%.7s*%.7s*.PLN)", f.Departure, f.Destination);
    std::snprintf(b, sizeof b, "*%.7s*%.7s*.pln", f.Departure, f.Destination);
    add(a), add(b);
    std::snprintf(a, sizeof a, "Departure PLN Files (*%.7s*.PLN)", f.Departure);
    std::snprintf(b, sizeof b, "*%.7s*.pln", f.Departure);
    add(a), add(b);
    std::snprintf(a, sizeof a, "Destination PLN Files (*%.7s*.PLN)", f.Destination);
    std::snprintf(b, sizeof b, "*%.7s*.pln", f.Destination);
    add(a), add(b);
    add("All Flight Plans (*.PLN)"), add("*.PLN"), add("All Files (*.*)"), add("*.*");
    // A second zero in a row marks the end of the list; without it the dialog would read on past
    // the last pattern.
    filter[n] = '\0';
    char name[260] = "";
    if (ChooseOpenFile("Select a Flight Plan", name, sizeof name, "", filter) != 1) return;
    // 4. The plan path, and the folder remembered.
    const int leg = CurrentLeg();
    char path[256];
    scpy(path, sizeof path, AdminShell.LastChosenFile);
    const char* folder = AdminShell.SharedPath;
    // The profile is saved only when the chosen folder does not contain the remembered path, so
    // choosing from the same folder or one below it writes nothing.
    if (!Profile.FlightPlanPath[0] || !std::strstr(folder, Profile.FlightPlanPath)) {
        scpy(Profile.FlightPlanPath, sizeof Profile.FlightPlanPath, folder);
        SaveProfileFile(&profileChanged);
    }
    // 5.-6. Read it; it must join the flight's airports.
    if (LoadFlightPlan(path, leg) < 0) {
        Say("Flight Plan could not be loaded", "Flight Plans");
        ClearRouteTables();
        return;
    }
    // The plan may carry a leading K that the flight lacks: a planned KORD joins a flight's ORD.
    // The reverse, a planned ORD for a flight's KORD, does not.
    auto joins = [](const char* planned, const char* flight) {
        char k[8];
        std::snprintf(k, sizeof k, "K%.6s", flight);
        return std::strcmp(planned, flight) == 0 || std::strcmp(planned, k) == 0 ||
               (planned[0] == 'K' && std::strcmp(planned + 1, flight) == 0);
    };
    const PlanHeader& h = FlightPlan.Active;
    if (!joins(h.DepartureId, f.Departure) || !joins(h.DestinationId, f.Destination)) {
        char text[96];
        std::snprintf(text, sizeof text, "That plan is from %s to %s!", h.DepartureId, h.DestinationId);
        Say(text, "Flight Plans");
        // A plan of other airports is never flown.
        ClearRouteTables();
        return;
    }
    // The path is set after the airports have been matched, because ShowLegPlan loads whatever
    // path it finds here.
    scpy(FlightPlan.Path, sizeof FlightPlan.Path, path);
    // The flight takes over the plan's spelling, so ORD may become KORD here, and the table
    // indexes have to be looked up again.
    scpy(f.Departure, sizeof f.Departure, h.DepartureId);
    scpy(f.Destination, sizeof f.Destination, h.DestinationId);
    f.DepartureIndex = FindIcao(f.Departure);
    f.DestinationIndex = FindIcao(f.Destination);
    // 7.
    int distance = 0;
    for (int i = 1; i < FlightPlan.Count && i < WaypointMax; ++i)
        distance += static_cast<int>(Haversine(nullptr, FlightPlan.Wp.Lat[i], FlightPlan.Wp.Lon[i],
                                               FlightPlan.Wp.Lat[i - 1], FlightPlan.Wp.Lon[i - 1]));
    FlightPlan.RouteDistance = distance;
    char shown[UnitTextMax], text[320];
    DisplayDistance(distance, Profile.Distance, 0, shown, sizeof shown);
    std::snprintf(text, sizeof text, "%s - %s", h.Title, shown);
    Show(page, IdPlanText, text);
    // An altitude in the plan replaces the typed one; a plan without one leaves the flight's
    // altitude in place.
    if (h.CruisingAltitude > 0) f.CruiseAltitude = h.CruisingAltitude;
    DisplayAltitude(f.CruiseAltitude, Profile.Altitude, 0, shown, sizeof shown);
    Show(page, IdAltitude, shown);
    ShowGroundSpeed(page, FlightPlan.AverageGroundSpeed > 0 ? FlightPlan.AverageGroundSpeed : Aircraft.CruiseSpeed);
    StoreLegPlan(leg);
}

namespace {

// One station's report of a kind into out (WeatherTextSize): the current
// one while it is fresh, else fetched, with the nearest station's when its
// own is too short.
void StationReport(int code, const char* kind, const char* station, char* out) {
    char text[StationWeatherSize] = "";
    // MetarAge sets the limit it is compared with.
    if (MetarAge(kind, station) <= Weather.AgeLimit) scpy(text, sizeof text, Weather.CurrentMetar);
    else FetchStationWeather(code, kind, station, text);
    // Fewer than five characters cannot be a report; the text is emptied so that nothing of it
    // mixes with the nearest station's.
    if (std::strlen(text) < 5) {
        text[0] = '\0';
        GetNearestWx(kind, station, text);
    }
    scpy(out, WeatherTextSize, text);
}

void StationTaf(int code, const char* station) {
    // A forecast of six or more characters is kept and nothing is fetched, so the caller must
    // blank CurrentTaf when it wants another station's.
    if (std::strlen(Weather.CurrentTaf) >= 6) return;
    char text[StationWeatherSize] = "";
    FetchStationWeather(code, "taf", station, text);
    if (std::strlen(text) < 5) {
        text[0] = '\0';
        GetNearestWx("taf", station, text);
    }
    scpy(Weather.CurrentTaf, sizeof Weather.CurrentTaf, text);
}

// A winds entry at an airport without a route: named by its ICAO, at the
// cruise altitude, with the station's winds at the level nearest to it.
void AddAirportWinds(const char* icao) {
    const int i = FindIcao(icao);
    // No row in the airport table or no free point means no entry; a failed fetch below also
    // leaves the count as it was.
    if (i < 0 || RouteWeather.Count >= RoutePointMax) return;
    char line[2048] = "";
    const int station = FetchWindsAloft(icao, AirportTable.Lat[i], AirportTable.Lon[i], line);
    if (station < 0) return;
    RoutePoint& p = RouteWeather.Points[RouteWeather.Count++];
    // Points are reused after the count was set to 0, so the old contents are wiped before the new
    // values go in.
    p = RoutePoint{};
    scpy(p.PointName, sizeof p.PointName, icao);
    p.PointAltitude = CurrentFlight.CruiseAltitude;
    // A station number past the table has no row to read winds from. The entry then keeps zero
    // winds, the airport's own name as station, and the fetched line.
    if (station < WindsStationMax) {
        const WindsStationRow& r = WindsStationTable.Stations[station];
        scpy(p.PointStation, sizeof p.PointStation, r.Icao);
        bool first = false;
        const int level = RouteWindLevelFor(CurrentFlight.CruiseAltitude, &first);
        p.PointWindDirection = r.Direction[level];
        p.PointWindSpeed = r.Speed[level];
        p.PointTemperature = r.Temperature[level];
    } else {
        scpy(p.PointStation, sizeof p.PointStation, icao);
    }
    scpy(p.PointWindsLine, sizeof p.PointWindsLine, line);
}

} // namespace

void GetLegWeather(win::HWND page) {
    FlightInputs& f = CurrentFlight;
    ReadAltitudeField(page);
    // Repeats while no winds are found and the pilot chooses to try again; the station reports are
    // asked for again on each pass.
    for (;;) {
        Weather.CurrentTaf[0] = '\0';
        StationReport(2001, "metar", f.Departure, Weather.DepartureMetarText);
        StationTaf(2003, f.Departure);
        // Blanked again, or StationTaf would keep the departure's forecast and skip the
        // destination.
        Weather.CurrentTaf[0] = '\0';
        StationReport(2002, "metar", f.Destination, Weather.DestinationMetarText);
        StationTaf(2003, f.Destination);
        if (f.Alternate[0]) {
            StationReport(2004, "metar", f.Alternate, Weather.AlternateMetarText);
            // CurrentTaf is not blanked before this call, so the alternate's forecast is fetched
            // only if the destination gave fewer than six characters.
            StationTaf(2005, f.Alternate);
        }
        // Emptied so the test below sees this pass's winds alone; AddAirportWinds also appends at
        // the count.
        RouteWeather.Count = 0;
        int mode = 0;
        CP(mode);
        // A direct route is a route too: only a leg without any points
        // asks at its airports.
        if (FlightPlan.Count > 0) {
            BuildEnrouteWeather();
        } else {
            AddAirportWinds(f.Departure);
            AddAirportWinds(f.Destination);
            if (f.Alternate[0]) AddAirportWinds(f.Alternate);
        }
        // Entry by hand stays closed unless the pilot picks Continue at the message. Cancel leaves
        // the loop with it closed, and the reports fetched so far are still stored.
        Enable(page, IdEnrouteWinds, false);
        if (RouteWeather.Count >= 1) break;
        const int answer =
            Box("Winds aloft data was not available; you can retry or continue and enter it, or leave blank for no wind adjustments.",
                "NOAA Weather", win::MB_CANCELTRYCONTINUE);
        if (answer == win::IDTRYAGAIN) continue;
        if (answer == win::IDCONTINUE) Enable(page, IdEnrouteWinds, true);
        break;
    }
    f.WindCalc = RouteWeather.Count >= 1 ? 1 : 0;
    StoreLegPlan(CurrentLeg());
}

void OpenEnrouteWinds(win::HWND page) {
    if (enrouteWindsOpen) return;
    Enable(page, IdEnrouteWinds, false);
    enrouteWindsOpen = 1;
    // DialogBox returns once the dialog is closed, so the flag covers its whole life and the store
    // below sees what it left in RouteWeather.
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(167), page, EnrouteWindsProc);
    enrouteWindsOpen = 0;
    StoreLegPlan(CurrentLeg());
}

void ParkingSpotChosen(win::HWND page) {
    ReleaseView.Text[0] = '\0';
    win::HWND combo = win::GetDlgItem(page, IdParking);
    const win::LRESULT row = win::SendMessage(combo, win::CB_GETCURSEL, 0, 0);
    char text[128] = "";
    if (row >= 0) win::SendMessage(combo, win::CB_GETLBTEXT, static_cast<win::WPARAM>(row), reinterpret_cast<win::LPARAM>(text));
    // The spot is found by the row's text, not its position, because ShowParking skips some spots.
    // The parking code must be the one the rows were built with.
    const int spot = FindParkingSpotByText(text, Dispatch.ParkingCode);
    if (spot < 0) {
        Preflight.GateNumber = Preflight.GateArea = -1;
        LegPlans.ParkingName[0] = '\0';
    } else {
        Preflight.GateNumber = ParkingTable.Spots[spot].Number;
        Preflight.GateArea = ParkingTable.Spots[spot].Kind;
        char name[32];
        ParkingName(spot, name, 0);
        for (char* p = name; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        scpy(LegPlans.ParkingName, sizeof LegPlans.ParkingName, name);
    }
    StoreLegPlan(CurrentLeg());
}

void OpenAssignVaFlight(win::HWND page) {
    if (VaDialogOpen) return;
    // The dialog starts with the number already assigned, or the flight's own if there is none.
    // Its result is taken over only if it was changed and is at least 1.
    VaNumberInput = OpenFlight.AssignedNo >= 1 ? OpenFlight.AssignedNo : CurrentFlight.FlightNumber;
    VaNumberChanged = 0;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(164), page, AssignVaFlightProc);
    if (VaNumberChanged && VaNumberInput >= 1) VaNumberChosen = VaNumberInput;
}

void ChangeLeg(win::HWND page, int forward) {
    FlightInputs& f = CurrentFlight;
    // A refused field keeps the pilot on the current leg, with nothing stored or loaded.
    if (CheckPlanningFields(page) == 1) return;
    const bool fresh = Dispatch.RedispatchRecord < 0;
    if (forward && fresh) f.Sequence = NFS(f.FlightNumber, f.Destination);
    const int from = CurrentLeg();
    const int to = forward ? from + 1 : from - 1;
    if (to < 0 || to >= Dispatch.LegCount || to >= LegPlanMax) return;
    // The current leg must be saved before LoadLegPlan replaces the shared state.
    StoreLegPlan(from);
    // Kept aside before the load, as fallbacks for a next leg that has no passengers, payload or
    // service code of its own.
    const int pax = f.Passengers, payload = f.Payload, service = f.ServiceCode;
    Dispatch.CurrentLeg = to;
    LoadLegPlan(to);
    // The leg's own code first (set up from the schedule's entry), else the page's.
    if (fresh && !f.ServiceCode) f.ServiceCode = Dispatch.LegScheduleCode[to] ? Dispatch.LegScheduleCode[to] : service;
    // Runs on the first forward visit to a leg only; later visits keep what was planned there.
    if (forward && to < DispatchPlannedFlags && !Dispatch.Planned[to]) {
        Dispatch.Planned[to] = 1;
        if (!fresh) {
            // A redispatched flight takes its load from the saved preflight and manifest; fuel,
            // block and route are emptied so that ShowLegPlan plans the leg anew.
            ReadPreflight(f.Destination);
            LoadManifest(f.Destination, to);
            f.TaxiFuel = f.TripFuel = f.AltFuel = f.ReserveFuel = f.HoldFuel = f.AdjustedFuel = 0;
            f.BlockTime = 0;
            ClearRouteTables();
        } else {
            if (f.Passengers < 1) f.Passengers = pax;
            if (f.Payload < 1) f.Payload = payload;
            // A negative result leaves the payload as it was.
            const int planned = MakePayload(f.Payload, f.Passengers);
            if (planned >= 0) f.Payload = planned;
        }
        StoreLegPlan(to);
    }
    ShowLegPlan(page, to);
    // These follow ShowLegPlan because EnablePlanning in it enables the assignment button for
    // every leg, while here it is limited to the first.
    Enable(page, IdBack, to > 0);
    Enable(page, IdForward, to < Dispatch.LegCount - 1);
    Enable(page, IdAssignVa, to == 0);
    char number[8];
    std::snprintf(number, sizeof number, "%d", to + 1);
    Show(page, IdLegNumber, number);
    scpy(Dispatch.Departure, sizeof Dispatch.Departure, f.Departure);
}

void ViewLegRelease(win::HWND page) {
    // One viewer at a time; the release text and record are shared, so a second preview would
    // replace the text being read.
    if (ReleaseView.ViewerOpen) return;
    if (!ConfirmAlternateField(page)) return;
    const int leg = CurrentLeg();
    scpy(OpenFlight.ACType, sizeof OpenFlight.ACType, AcConfig.Type[0] ? AcConfig.Type : Aircraft.Type);
    scpy(OpenFlight.ACID, sizeof OpenFlight.ACID, Aircraft.Registration[0] ? Aircraft.Registration : "(TBA)");
    // The load is built only for a first dispatch whose manifest no longer matches the plan; a
    // redispatched flight keeps the one it has.
    if (Dispatch.RedispatchRecord < 0 && !ManifestMatchesPlan(leg)) BMa(leg);
    StoreLegPlan(leg);
    char airline[64];
    scpy(airline, sizeof airline, Profile.CurrentAirline);
    // The stand chosen on the page, none when the leg has no spot.
    scpy(Monitor.GateText, sizeof Monitor.GateText, Preflight.GateNumber >= 0 ? LegPlans.ParkingName : "");
    // Emptied before writing, so a failed release does not show the previous one; a text under 34
    // characters is then replaced by a notice.
    ReleaseView.Text[0] = '\0';
    if (WriteRelease(airline, RELEASE_ORDINARY, "Manifests\\Temp.txt", leg, 1) >= 0)
        ReadRelease(Release.ReleasePath, ReleaseView.Text, sizeof ReleaseView.Text);
    if (std::strlen(ReleaseView.Text) < 34)
        scpy(ReleaseView.Text, sizeof ReleaseView.Text, "[Dispatch Release not available]");
    // A preview is of a flight not committed yet: nothing to approve.
    ReleaseView.FlightNumber = -1;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(160), page, DocumentViewerProc);
}

// Returns 1 for an id it owns, even if the handler refused to act, and 0 for others, so the caller
// can deal with those itself.
int PlanningCommand(win::HWND page, int id, int notifyCode) {
    switch (id) {
    case IdCommit: CommitFlight(page); return 1;
    case IdRecalculate: RecalculateBlockAndFuel(page); return 1;
    case IdSelectPlan: SelectPlanFile(page); return 1;
    case IdGetWeather: GetLegWeather(page); return 1;
    case IdViewRelease: ViewLegRelease(page); return 1;
    case IdParking:
        // The combo also reports focus and opening of its list; those count as handled but do not
        // touch the chosen spot.
        if (notifyCode == static_cast<int>(win::CBN_SELCHANGE) || notifyCode == 9 /* selection confirmed */)
            ParkingSpotChosen(page);
        return 1;
    case IdAssignVa: OpenAssignVaFlight(page); return 1;
    case IdBack: ChangeLeg(page, 0); return 1;
    case IdForward: ChangeLeg(page, 1); return 1;
    case IdEnrouteWinds: OpenEnrouteWinds(page); return 1;
    default: return 0;
    }
}
