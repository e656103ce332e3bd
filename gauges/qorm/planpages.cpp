// The pages on which the pilot chooses and plans the next flight: the
// dispatch menu, the flights available and unavailable, the review, the
// block time and time constraint, the commitments, the aircraft's
// characteristics, the revision before loading, the airport entry and the
// choice among nearby airports.
#include <cstdlib>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/actions.h"
#include "engine/device/pages.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/commpages.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/revisions.h"
#include "engine/state/simlink.h"
#include "engine/state/weatherpages.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "gauges/qorm/planning.h"
#include "gauges/qorm/screen.h"

namespace qorm {

// The place in this list is the function key less one: F1 steps through the first group and F7
// through the last. The entry page's labels and its key handler both read the list, so a changed
// group shows up in both.
const char* const CharacterGroups[CharacterGroupCount] = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX",
                                                           "YZ +-*", "012345", "6789/="};

// Adds climb, ground, descent and cruise minutes, plus one. With a rate of 2000, an altitude of
// 30000, climb and descent speeds of 300, a cruise speed of 450, no wind, 600 nm and 10 ground
// minutes, climb and descent each cover 75 nm in 15 minutes, the other 450 nm take 60, and the
// result is 15 + 10 + 15 + 60 + 1 = 101.
int CalcAdjustedTime(int distance, int ground, int altitude, int wind) {
    const int rate = Aircraft.ClimbRate;
    const int climb = wind + Aircraft.ClimbSpeed;
    const int descent = wind + Aircraft.DescentSpeed;
    const int cruise = wind + Aircraft.CruiseSpeed;
    // An aircraft without climb or speed figures has no profile to time.
    if (rate <= 0 || climb <= 0 || descent <= 0 || cruise <= 0) return -1;
    // Both divisions drop their remainder before the product: a speed of 290 counts as 4 miles a
    // minute. Reordering the terms would change the result.
    const int c = (altitude / rate) * (climb / 60);
    // The descent distance uses the climb rate too, with the descent speed.
    const int e = (altitude / rate) * (descent / 60);
    // Each term first gets hundredths of an hour and then whole minutes, so its fraction is lost
    // separately. The speeds are divisors here, which is why the check above has to come first.
    return c * 100 / climb * 60 / 100 + ground + e * 100 / descent * 60 / 100 +
           (distance - e - c) * 100 / cruise * 60 / 100 + 1;
}

// One pass keeps two candidates, the earliest departure after now and the earliest before it. With
// departures at 0900, 1130 and 1500, a search at 10:00 gives 1130, and one at 16:00 finds nothing
// later and falls back to 0900.
int NextFlightSearch(const char* icao, int sizeClass, int nowMinutes, int* fromHere, int* forClass) {
    int later = -1, earlier = -1, laterAt = 0, earlierAt = 0;
    *fromHere = *forClass = 0;
    // Keeps the loop inside the table whatever count is stored.
    const int count = Schedule.Count < 0 ? 0 : (Schedule.Count > ScheduleMax ? ScheduleMax : Schedule.Count);
    for (int i = 0; i < count; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        // Compares at most the whole field, so a code that fills it needs no terminator.
        if (std::strncmp(e.From, icao, sizeof e.From) != 0) continue;
        // Counted before the size and time tests, so the caller can tell "nothing from here" from
        // "nothing for this aircraft".
        ++*fromHere;
        // An entry that needs a larger class than the aircraft's is passed over.
        if (e.MinSizeClass > sizeClass) continue;
        ++*forClass;
        // An entry without a clock time has been counted for the class but cannot be chosen, so
        // forClass may be above 0 while the result is -1.
        if (e.DepartureTime < 0) continue;
        // Turns hours and minutes written as one number into minutes: 1345 becomes 13 * 60 + 45 =
        // 825.
        const int m = e.DepartureTime / 100 * 60 + e.DepartureTime % 100;
        // The strict comparison keeps the first entry when two share the same time.
        if (m > nowMinutes && (later < 0 || m < laterAt)) {
            later = i;
            laterAt = m;
        } else if (m < nowMinutes && (earlier < 0 || m < earlierAt)) {
            earlier = i;
            earlierAt = m;
        }
    }
    return later >= 0 ? later : earlier;
}

namespace {

// The letter printed after a time, so the pilot sees whether it is Zulu or local.
const char* ZoneMark() { return Options.UseZuluTime ? "Z" : "L"; }

// Counts the logbook records whose status is 0, the same test the Commitments page uses for its
// rows.
int OpenCommitments() {
    int n = 0;
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count; ++i)
        if (Logbook.Records[i].Status == 0) ++n;
    return n;
}

// The airport's name from the table, cut to 24 characters when longer
// than 25; "" for an unknown airport.
void AirportName(const char* icao, char* out, int size) {
    // Emptied first, so the caller can print the name even when the airport is not found.
    out[0] = '\0';
    const int a = FindIcaoLoad(icao, 0);
    if (a < 0 || a >= AirportTable.Count) return;
    scpy(out, static_cast<size_t>(size), AirportTable.Name[a]);
    if (std::strlen(out) > 25) out[24] = '\0';
}

// Writes a suffix such as " X2" for fuel above the limits: 12000 needed with a capacity of 10000
// gives 12000 / 10000 + 1 = 2. Nothing needed, or no capacity figure, leaves the text empty, and
// the capacity test also prevents a division by zero.
void FuelStops(int need, char* out, int size) {
    out[0] = '\0';
    if (need >= 1 && Plane.PlaneFuelCapacity > 0) FormatCut(out, size, " X%d", need / Plane.PlaneFuelCapacity + 1);
}

// Without a fuel type the value 67 is used, which the characteristics page names "Jet".
int FuelDensity() { return Plane.PlaneFuelType > 0 ? Plane.PlaneFuelType : 67; }

// This and the next three helpers convert to the units chosen in the profile. They pass a fixed
// limit of 8, so the caller's buffer must hold at least that many characters.
void Fuel(int pounds, char* out) { DisplayFuel(pounds, Profile.Liquid, 0, FuelDensity(), out, 8); }
void Weight(int pounds, char* out) { DisplayWeight(pounds, Profile.Weight, 0, out, 8); }
void Distance(int nm, char* out) { DisplayDistance(nm, Profile.Distance, 0, out, 8); }
void Speed(int knots, char* out) { DisplaySpeed(knots, Profile.Speed, 0, out, 8); }

// Tells whether the flight may switch between passengers and cargo. Revise Flight uses the answer
// for both the F5 label and the F5 key.
bool Convertible() {
    return Airline.Specialization == 0 && (Plane.PlaneConfigType == 0 || Plane.PlaneConfigType == 3);
}

// ------------------------------------------------------------ page 10

void DrawDispatchOnline() {
    // Shows the aircraft's limits in two columns above the menu. The buffers a and b are refilled
    // for each row, so a row has to be drawn before the next pair is converted.
    DrawPageHeader("Dispatch Online", 10);
    // Corrects a negative count in the logbook itself, not just for this page.
    if (Logbook.Count < 0) Logbook.Count = 0;
    if (Profile.DebugMode) Centre(1, ColourGreen, "Mode = %d", Pages.AirlineMode);
    Centre(2, ColourGreen, "%s %s Aircraft @ %s", AcConfig.Type, Plane.PlaneRegistration, CurrentAirport.Icao);
    char a[UnitTextMax], b[UnitTextMax];
    Speed(Plane.PlaneCruiseSpeed, a);
    Weight(Plane.PlaneEmptyWeight, b);
    Text(3, 0, ColourGreen, "Cruise Spd %s", a);
    Text(3, 19, ColourGreen, "A/C Empty wt %s", b);
    // The burn is held per minute and shown per hour: 90 becomes 5400.
    Fuel(Plane.PlaneCruiseBurn * 60, a);
    // The capacity is shown in the pilot's weight unit, not the fuel unit used for the burn on its
    // left.
    Weight(Plane.PlaneFuelCapacity, b);
    Text(4, 0, ColourGreen, "Fuel Burn  %sH", a);
    Text(4, 19, ColourGreen, "Max Fuel wt  %s", b);
    DisplayAltitude(Plane.PlaneMinRunway, Profile.Altitude, 0, a, 8);
    Weight(Plane.PlaneMaxLandingWeight, b);
    Text(5, 0, ColourGreen, "Min Runway %s", a);
    Text(5, 19, ColourGreen, "Landing wt   %s", b);
    Distance(Plane.PlaneMaxRange, a);
    Weight(Plane.PlaneMaxGrossWeight, b);
    Text(6, 0, ColourGreen, "Max Range  %s", a);
    Text(6, 19, ColourGreen, "Max Gross wt %s", b);
    // The same count decides the notice, its plural and whether F7 is active.
    const int open = OpenCommitments();
    if (open > 0) {
        Centre(7, ColourWhite, "(You have %d flight commitment%s)", open, open >= 2 ? "s" : "");
        Centre(8, ColourBlue, "F7=Review Commitments");
    }
    AddDisplayText(9, 1, "F1=Select Flight    F4=Destination", ColourBlue);
    AddDisplayText(10, 1, "F2=Review History   F5=Characteristics", ColourBlue);
    AddDisplayText(11, 1, "F3=Time Constraint  F6=Ferry Mode", ColourBlue);
    KeyMask(F(1) | F(2) | F(3) | F(4) | F(5) | F(6) | (open > 0 ? F(7) : 0) | F(10));
    Live(1);
}

// ------------------------------------------------------------ page 11

void DrawFlightAvailable() {
    DrawPageHeader("Flight Available", 11);
    const LegTableState& t = LegTable;
    // An index outside the slots falls back to the first one, so the arrays below are read within
    // their bounds.
    const int i = DeparturePages.LegIndex >= 0 && DeparturePages.LegIndex < LegSlotMax ? DeparturePages.LegIndex : 0;
    char when[24];
    // A negative departure time marks a charter, which has no clock time. Otherwise 1345 prints as
    // "Departs 13:45".
    const int dep = t.DepartureTime[i];
    if (dep < 0) scpy(when, sizeof when, "Charter");
    else FormatCut(when, static_cast<int>(sizeof when), "Departs %d:%02d", dep / 100, dep % 100);
    Text(2, 1, ColourGreen, "Flight: %d (%d of %d) %s", t.FlightNumber[i], i + 1, t.Count, when);
    char name[64];
    AirportName(t.Departure[i], name, sizeof name);
    Text(3, 1, ColourGreen, "From  : %s %s", t.Departure[i], name);
    // The one name buffer serves all three airports in turn, so each is printed before the next is
    // looked up.
    AirportName(t.Destination[i], name, sizeof name);
    Text(4, 1, ColourGreen, "To    : %s %s", t.Destination[i], name);
    if (t.Alternate[i][0]) {
        AirportName(t.Alternate[i], name, sizeof name);
        Text(5, 1, ColourGreen, "Alt   : %s %s", t.Alternate[i], name);
    } else {
        AddDisplayText(5, 1, "Alt   : (none)", ColourGreen);
    }
    char a[UnitTextMax], b[UnitTextMax], x[16];
    Distance(t.Distance[i], a);
    Text(6, 1, ColourGreen, "Dist  : %s", a);
    // The block is in minutes: 135 prints as " 2:15".
    Text(7, 1, ColourGreen, "Est   : %2d:%02d", t.BlockTime[i] / 60, t.BlockTime[i] % 60);
    Weight(t.Payload[i], a);
    Fuel(t.TotalFuel[i], b);
    FuelStops(t.FuelAboveLimits[i], x, sizeof x);
    Text(8, 1, ColourGreen, "Payld : %s (Fuel %s%s)", a, b, x);
    // GetFlagsText leaves its result in the shared ManifestWeights, so it has to be called for
    // this leg just before the row is printed.
    GetFlagsText(t.Special[i], t.Passengers[i]);
    Text(9, 1, ColourGreen, "Flags : %s", ManifestWeights.FlagsText);
    Text(10, 30, ColourBlue, "F4=%s Wx", t.Destination[i]);
    Centre(11, ColourBlue, "F1=Next  F2=Prev  F3=Accept  F9=Return");
    Keys({1, 2, 3, 4, 9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 12

void DrawFlightUnavailable() {
    DrawPageHeader("Flight Unavailable", 12);
    // Minutes after midnight, so 605 prints as 1005. The search below gets the same value, which
    // keeps the time shown and the flight found in step.
    const int now = DeparturePages.SearchClock;
    Centre(2, ColourGreen, "No flights available from %s", CurrentAirport.Icao);
    Centre(3, ColourGreen, "at current time of %02d%02d%s", now / 60, now % 60, ZoneMark());
    int fromHere = 0, forClass = 0;
    // The two counters choose the explanation below, and the index gives the flight to name.
    const int next = NextFlightSearch(CurrentAirport.Icao, Plane.PlaneVolumeClass, now, &fromHere, &forClass);
    // The tests run from the widest reason to the narrowest: no schedule at all, none from this
    // airport, some for this class, and finally only flights for larger aircraft. A later test
    // relies on the earlier ones having failed.
    if (Schedule.Count <= 0) {
        Centre(5, ColourGreen, "No Scheduled flights available.");
    } else if (fromHere == 0) {
        Centre(5, ColourGreen, "No scheduled flights from %s.", CurrentAirport.Icao);
    } else if (forClass > 0) {
        // May still be negative with fitting flights present, for example when they have no
        // departure time, so it is checked before it is used as an index.
        if (next >= 0) {
            const ScheduleEntry& e = Schedule.Entries[next];
            Centre(5, ColourGreen, "Next flight: %d to %s at %d:%02d%s", e.FlightNumber, e.To, e.DepartureTime / 100,
                   e.DepartureTime % 100, ZoneMark());
        } else {
            Centre(5, ColourGreen, "No next flight found.");
        }
    } else {
        Centre(5, ColourGreen, "No scheduled flights are available");
        Centre(6, ColourGreen, "for a %s type aircraft", AcConfig.Type);
    }
    Centre(7, ColourGreen, "You may change your time constraint");
    // With the charter percentage or maximum below 1, trying again cannot be expected to bring a
    // charter, so the advice is to change the time or the aircraft instead.
    if (Airline.CharterPct < 1 || Airline.CharterMax < 1) {
        Centre(8, ColourGreen, "or try a time nearer departure time");
        Centre(9, ColourGreen, "or try with another aircraft type.");
    } else {
        Centre(8, ColourGreen, "or you may reset and try again to");
        Centre(9, ColourGreen, "see if any charter flights appear.");
    }
    Centre(11, ColourBlue, "F9=Return");
    Keys({9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 13

void DrawFlightReview() {
    // Sums up the prepared flight and offers the ways to load it. Drawing also works out the
    // wind-adjusted time and stores it, so the page does more than display.
    DrawPageHeader("Flight Review", 13);
    const FlightInputs& f = CurrentFlight;
    Text(2, 1, ColourGreen, "Flight : %d", f.FlightNumber);
    Text(3, 1, ColourGreen, "From   : %s", f.Departure);
    Text(3, 20, ColourGreen, "Heading: %d", f.Course);
    Text(4, 1, ColourGreen, "To     : %s", f.Destination);
    Text(4, 20, ColourGreen, "Dist   : %d", f.Distance);
    AddDisplayText(5, 1, "ALT    :", ColourGreen);
    AddDisplayText(5, 10, f.Alternate[0] ? f.Alternate : "(none)", ColourGreen);
    char a[UnitTextMax], x[16];
    // A plan without a cruise speed falls back to the aircraft's own figure; the wind is added
    // afterwards in both cases.
    const int cruise = FlightPlan.CruiseSpeed > 0 ? FlightPlan.CruiseSpeed : Plane.PlaneCruiseSpeed;
    Speed(cruise + WeatherPages.WindAdjust, a);
    Text(5, 20, ColourGreen, "Speed  : %s", a);
    Weight(f.Payload, a);
    Text(6, 1, ColourGreen, "Payld  : %s", a);
    Text(6, 20, ColourGreen, "Est IN : %2d:%02d", f.BlockTime / 60, f.BlockTime % 60);
    Fuel(f.Fuel, a);
    FuelStops(f.FuelAboveLimits, x, sizeof x);
    Text(7, 1, ColourGreen, "Fuel   : %s%s", a, x);
    // Starts as the block time and stays so when WindCalc is set or when no time can be
    // calculated. The -1 from CalcAdjustedTime is therefore never shown or stored.
    int adjusted = f.BlockTime;
    if (!f.WindCalc) {
        // A cruise altitude of 0 means that none was chosen, so the aircraft's usual one is taken.
        const int altitude = f.CruiseAltitude != 0 ? f.CruiseAltitude : Aircraft.CruiseAltitude;
        const int m = CalcAdjustedTime(f.Distance, f.TaxiMinutes, altitude, WeatherPages.WindAdjust);
        if (m >= 0) adjusted = m;
    }
    CommPages.AdjustedEte = adjusted;
    Text(7, 20, ColourGreen, "Adjstd : %2d:%02d", adjusted / 60, adjusted % 60);
    GetFlagsText(f.Special, f.Passengers);
    Text(8, 1, ColourGreen, "Flags  : %s", ManifestWeights.FlagsText);
    // A ferry flight has just one way on. Otherwise "Normal Load" is named only with the simulator
    // connected and LoadWhat at least 1, while the manual way is always named.
    if (Monitor.FerryFlight) {
        AddDisplayText(10, 1, "F1=Proceed", ColourBlue);
    } else {
        if (SimLink.Connected && Airline.LoadWhat >= 1) AddDisplayText(10, 1, "F1=Normal Load", ColourBlue);
        AddDisplayText(11, 1, "F2=Manual Load", ColourBlue);
    }
    // The name follows the flag that FlightReviewAction flips, so the label tells which airport's
    // weather the next F5 fetches.
    Text(10, 29, ColourBlue, "F5=%s Wx", CommPages.ReviewDepartureWeather ? f.Departure : f.Destination);
    AddDisplayText(10, 17, "F3=Revise", ColourBlue);
    AddDisplayText(11, 17, "F4=Manifest F9=Return", ColourBlue);
    Keys({1, 2, 3, 4, 5, 9, 10});
    Live(0);
}

// F5 fetches the weather its menu entry names, and the next F5 names the
// other airport; F9 asks before leaving the flight being prepared (page
// 68, which returns here or leaves). The rest is the engine's flight page
// action.
void FlightReviewAction(int code) {
    if (code == 5) {
        // Read before it is flipped, so the action fetches the weather of the airport that was on
        // the label when the key was pressed.
        const int departure = CommPages.ReviewDepartureWeather;
        CommPages.ReviewDepartureWeather = departure ? 0 : 1;
        ::PageAction(13, departure ? 7 : 8);
        return;
    }
    if (code == 9) {
        // Records this page as the one to come back to before the switch to the question.
        DeviceShell.PreviousPage = 13;
        SetPage(68);
        RenderPage();
        return;
    }
    ::PageAction(13, code);
}

// ------------------------------------------------------------ page 14

void DrawReviseBlockTime() {
    // Drawing refreshes the airports, distance, ground minutes and block limits in the current
    // flight. The key handler relies on MinEte and MaxEte from here, so the page has to be drawn
    // before its keys are handled.
    FlightInputs& f = CurrentFlight;
    f.DepartureIndex = FindIcao(f.Departure);
    f.DestinationIndex = FindIcao(f.Destination);
    // The default is written into the plan itself, so it is still there after the page is left.
    if (FlightPlan.CruiseSpeed <= 0) FlightPlan.CruiseSpeed = Plane.PlaneCruiseSpeed;
    const int dep = f.DepartureIndex, dst = f.DestinationIndex;
    // Both indices are checked before the table is read. With an unknown airport the flight keeps
    // the distance and ground minutes it already had.
    const bool known = dep >= 0 && dep < AirportTable.Count && dst >= 0 && dst < AirportTable.Count;
    if (known) {
        f.Distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst],
                                 AirportTable.Lon[dst], GetMagVar());
        // Longer runways add ground time: 9000 and 7500 make 16500 / 1000 = 16, plus 3 gives 19
        // minutes.
        f.TaxiMinutes = (AirportTable.Rwy[dep] + AirportTable.Rwy[dst]) / 1000 + 3;
    }
    // The limits are worked out from the current block, so they are computed again on the redraw
    // after each step.
    f.MinEte = GetMinEte(f.BlockTime, f.Distance, f.TaxiMinutes);
    if (f.MinEte < 0) f.MinEte = 0;
    f.MaxEte = GetMaxEteBase(f.BlockTime, f.Distance, f.TaxiMinutes);

    DrawPageHeader("Revise Block Time", 14);
    Centre(2, ColourGreen, "Flt %d %s to %s Block: %dH %02dM", f.FlightNumber, f.Departure, f.Destination,
           f.BlockTime / 60, f.BlockTime % 60);
    char a[UnitTextMax], b[UnitTextMax];
    Distance(f.Distance, a);
    Speed(FlightPlan.CruiseSpeed, b);
    Centre(3, ColourGreen, "(Dist %s Speed %s Ground %dM)", a, b, f.TaxiMinutes);
    Centre(6, ColourGreen, "You may revise Block Time in increments");
    Centre(7, ColourGreen, "of :05 within these limits:");
    Centre(8, ColourGreen, "Minimum Block: %d:%02d, Maximum: %d:%02d.", f.MinEte / 60, f.MinEte % 60, f.MaxEte / 60,
           f.MaxEte % 60);
    // At a limit the matching step loses both its label and its key, because the same two flags
    // serve both.
    const bool down = f.BlockTime > f.MinEte, up = f.BlockTime < f.MaxEte;
    if (down) AddDisplayText(10, 1, "F1=Decrease", ColourBlue);
    if (up) AddDisplayText(11, 1, "F2=Increase", ColourBlue);
    AddDisplayText(10, 15, "F3=Reset", ColourBlue);
    AddDisplayText(11, 15, "F4=Accept", ColourBlue);
    AddDisplayText(11, 27, "F9=Cancel", ColourBlue);
    KeyMask((down ? F(1) : 0) | (up ? F(2) : 0) | F(3) | F(4) | F(9) | F(10));
    Live(0);
}

// F1 and F2 step the block by five minutes within the limits the page
// shows, F3 puts back the block the revision started from, F4 takes the
// block with its fuel back to Revise Flight, F9 goes back leaving it as it
// was.
void CommReviseBlockTimeAction(int code) {
    // Codes 1 to 4, 9 and 10 share the redraw at the end; any other code returns without one.
    FlightInputs& f = CurrentFlight;
    switch (code) {
    case 1:
        // A step that would pass the limit lands on it: with a minimum of 62, a block of 65
        // becomes 62, not 60. Case 2 does the same at the maximum.
        if (f.BlockTime > f.MinEte) f.BlockTime = f.BlockTime - 5 > f.MinEte ? f.BlockTime - 5 : f.MinEte;
        break;
    case 2:
        if (f.BlockTime < f.MaxEte) f.BlockTime = f.BlockTime + 5 < f.MaxEte ? f.BlockTime + 5 : f.MaxEte;
        break;
    // SavedETE was set by Revise Flight's F3 before this page opened.
    case 3: f.BlockTime = Revisions.Pending.SavedETE; break;
    case 4:
        // The block and its fuel are settled before the switch, so Revise Flight is drawn with
        // figures that belong together.
        OpenFlight.ETE = f.BlockTime;
        FuelForBlockTime(f.BlockTime);
        SetPage(53);
        break;
    case 9:
        // Undoes the steps, which had been made directly in the current flight.
        f.BlockTime = Revisions.Pending.SavedETE;
        SetPage(53);
        break;
    case 10: SetPage(-1); break;
    default: return;
    }
    RenderPage();
}

// ------------------------------------------------------------ page 15

void DrawTimeConstraint() {
    DrawPageHeader("Time Constraint", 15);
    Text(2, 1, ColourGreen, "The %s flights presented on your", Airline.Name);
    AddDisplayText(3, 1, "selection list are limited by the time", ColourGreen);
    AddDisplayText(4, 1, "constraint below, which you can change.", ColourGreen);
    AddDisplayText(6, 1, "Maximum duration of selected flights:", ColourGreen);
    // The limit is in minutes: 150 shows as "2H 30M".
    const int limit = DeparturePages.FlightTimeLimit;
    Text(8, 17, ColourGreen, "%dH %02dM", limit / 60, limit % 60);
    AddDisplayText(10, 1, "F1=Decrease", ColourBlue);
    AddDisplayText(11, 1, "F2=Increase", ColourBlue);
    AddDisplayText(10, 22, "F3=Accept", ColourBlue);
    AddDisplayText(11, 22, "F9=Cancel", ColourBlue);
    Keys({1, 2, 3, 9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 6

void DrawCommitments() {
    // Lists the open flights with the hours left before each one lapses. There is room for four,
    // on rows 3 to 6, so the count on Dispatch Online can be higher than the rows seen here.
    DrawPageHeader("Commitments", 6);
    AddDisplayText(2, 1, "Flt  From  To  Expr Aircraft", ColourGreen);
    int year = 0, day = 0, hour = 0, minute = 0;
    // Read once, so all rows are measured from the same moment.
    GetZuluTime(&year, &day, &hour, &minute);
    int row = 3;
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count && row <= 6; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 0) continue;
        char aircraft[2 * NameWidth + 4];
        // The precision bounds both names to their field width, so neither needs a terminator. The
        // buffer has room for both, the dash and the end.
        FormatCut(aircraft, static_cast<int>(sizeof aircraft), "%.*s-%.*s", NameWidth, r.ACType, NameWidth, r.ACID);
        // A text of more than 20 characters is cut to 19 to stay on the row.
        if (std::strlen(aircraft) > 20) aircraft[19] = '\0';
        // The sign of the stored year is dropped before the minutes since departure are worked
        // out.
        const int since = SubtractStamps(year, day, hour, minute, std::abs(static_cast<int>(r.OutYear)), r.OutDay,
                                         r.OutHour, r.LogOutMin);
        // Elapsed time counts in full hours: with 24 hours allowed and 130 minutes gone, 24 - 2 =
        // 22 are left. The figure goes negative once the time has run out.
        const int left = Airline.DropHours - since / 60;
        Text(row, 1, ColourGreen, "%4d %4.4s %4.4s %4d %s", r.Logno, r.SRC, r.DST, left, aircraft);
        // Column 16 is where the hours stand in the row above: 1 for the margin and 15 for the
        // three fields before them. The white figure covers the green one, so a change to the
        // row's format has to move this column too.
        if (left < 8) Text(row, 16, ColourWhite, "%4d", left);
        ++row;
    }
    Centre(11, ColourBlue, "F9=Return");
    Keys({9, 10});
    Live(0);
}

// ------------------------------------------------------------ page 39

const char* YesNo(int v) { return v ? "Yes" : "No"; }

// A class outside 0 to 4 reads "Medium", so the table is not read past its ends.
const char* VolumeClassName(int c) {
    static const char* const names[] = {"Tiny", "Small", "Medium", "Large", "Heavy"};
    return c >= 0 && c <= 4 ? names[c] : "Medium";
}

// Draws the labels as two fixed columns and then puts each value beside its label by row number.
// The order of the label lists and the rows of the values have to change together.
void DrawCharacteristics() {
    ClearScreen(39);
    const PlaneRecord& p = Plane;
    Centre(0, ColourWhite, "%s Aircraft Characteristics", AcConfig.Type);
    static const char* const labels[] = {"Volume Class..", "Seats.........", "Attendants....",
                                         "Min Runway....", "Cruise Spd....", "Pressurized?..",
                                         "Taxi on Grass?", "Reliability...", "Belt Switch?.."};
    for (int i = 0; i < 9; ++i) AddDisplayText(2 + i, 1, labels[i], ColourGreen);
    char a[UnitTextMax];
    AddDisplayText(2, 16, VolumeClassName(p.PlaneVolumeClass), ColourWhite);
    Text(3, 16, ColourWhite, "%d", p.PlanePaxSeats);
    Text(4, 16, ColourWhite, "%d", p.PlaneAttendants);
    Text(5, 16, ColourWhite, "%d", p.PlaneMinRunway);
    Speed(p.PlaneCruiseSpeed, a);
    AddDisplayText(6, 16, a, ColourWhite);
    AddDisplayText(7, 16, YesNo(p.PlanePressurized), ColourWhite);
    AddDisplayText(8, 16, YesNo(p.PlaneGrassTaxi), ColourWhite);
    // Reliability is held in tenths: 985 prints as 98.5.
    Text(9, 16, ColourWhite, "%3.1f", p.PlaneReliability / 10.0);
    AddDisplayText(10, 16, YesNo(p.PlaneSeatBeltSwitch), ColourWhite);
    AddDisplayText(3, 29, "Fuel", ColourGreen);
    AddDisplayText(4, 23, "-----------------", ColourGreen);
    static const char* const fuelLabels[] = {"Type......", "Reserve...", "Capacity..", "Flow PPH.."};
    for (int i = 0; i < 4; ++i) AddDisplayText(5 + i, 23, fuelLabels[i], ColourGreen);
    // Any type other than 67 is named "Avgas".
    AddDisplayText(5, 33, p.PlaneFuelType == 67 ? "Jet" : "Avgas", ColourWhite);
    Fuel(p.PlaneFuelReserve, a);
    AddDisplayText(6, 33, a, ColourWhite);
    Fuel(p.PlaneFuelCapacity, a);
    AddDisplayText(7, 33, a, ColourWhite);
    // The same per-minute burn as on Dispatch Online, but printed in pounds whatever unit the
    // profile has.
    Text(8, 33, ColourWhite, "%dPPH", p.PlaneCruiseBurn * 60);
    AddDisplayText(11, 26, "F9=Return", ColourBlue);
    Keys({9});
}

// ------------------------------------------------------------ page 53

void DrawReviseFlight() {
    // Shows the flight as it stands after each revision, with colour as the warning for range and
    // weight. The warnings do not block any key.
    DrawPageHeader("Revise Flight", 53);
    const FlightInputs& f = CurrentFlight;
    Text(2, 1, ColourGreen, "Flight: %d", f.FlightNumber);
    Text(3, 1, ColourGreen, "From  : %s", f.Departure);
    if (f.Alternate[0]) Text(4, 1, ColourGreen, "To    : %s (ALT: %s)", f.Destination, f.Alternate);
    else Text(4, 1, ColourGreen, "To    : %s", f.Destination);
    char a[UnitTextMax], b[UnitTextMax], x[16];
    Distance(f.Distance, a);
    // A distance beyond the aircraft's range turns white.
    Text(5, 1, f.Distance > Plane.PlaneMaxRange ? ColourWhite : ColourGreen, "Dist  : %s", a);
    Text(6, 1, ColourGreen, "Block : %2d:%02d", f.BlockTime / 60, f.BlockTime % 60);
    Weight(f.Payload, a);
    Fuel(f.Fuel, b);
    FuelStops(f.FuelAboveLimits, x, sizeof x);
    // Too heavy means fuel above the tanks' capacity, or fuel, payload and empty weight together
    // above the gross limit: 20000 + 30000 + 90000 = 140000 is over a limit of 138000. The cast
    // makes the sum 64 bits wide, so large figures cannot overflow it.
    const bool heavy = f.Fuel > Plane.PlaneFuelCapacity ||
                       static_cast<long long>(f.Fuel) + f.Payload + Plane.PlaneEmptyWeight > Plane.PlaneMaxGrossWeight;
    Text(7, 1, heavy ? ColourRed : ColourGreen, "Payld : %s (Fuel %s%s)", a, b, x);
    GetFlagsText(f.Special, f.Passengers);
    Text(8, 1, ColourGreen, "Flags : %s", ManifestWeights.FlagsText);
    AddDisplayText(10, 1, "F1=Proceed    F3=Block Time", ColourBlue);
    AddDisplayText(11, 1, "F2=Alternate  F4=Request  F9=Return", ColourBlue);
    const bool typeSwitch = Convertible();
    // The label names the kind of flight F5 would change to, not the present one.
    if (typeSwitch) AddDisplayText(10, 27, OpenFlight.Type == 1 ? "F5=Passenger Flt" : "F5=Cargo Flight", ColourBlue);
    KeyMask(F(1) | F(2) | F(3) | F(4) | (typeSwitch ? F(5) : 0) | F(9) | F(10));
    Live(0);
}

// The communicator changes the flight in place, so F1 only goes back; F2
// enters a new alternate, F3 revises the block time. F4 (the request), F9
// and F10 are the engine's.
void CommReviseFlightAction(int code) {
    // The cases handled here end at the shared redraw. The default hands the key to the engine and
    // returns without it.
    switch (code) {
    case 1:
        // The page can be reached from page 32 as well as from the review, so it goes back to the
        // one it came from; any other origin leads to the review.
        SetPage(DeviceShell.PreviousPage == 32 ? 32 : 13);
        Pages.SubPageIndex = 0;
        break;
    case 2: {
        EntryFieldState& e = EntryField;
        // Clears the cursor, the choice and the message of an earlier entry before the present
        // alternate is put in for editing.
        std::memset(&e, 0, sizeof e);
        scpy(e.Text, 5, CurrentFlight.Alternate);
        // Mode 2 together with return page 53 is what TakeRevisedAlternate recognises. If either
        // were left out, the airport would go to the engine's processing instead.
        DeparturePages.SelectAirportMode = 2;
        DeparturePages.SelectAirportCancelPage = 53;
        DeviceShell.SecondReturnPage = 53;
        SetPage(54);
        break;
    }
    case 3:
        // Saved before page 14 opens, since both its reset and its cancel go back to this value.
        Revisions.Pending.SavedETE = CurrentFlight.BlockTime;
        SetPage(14);
        break;
    default: ::PageAction(53, code); return;
    }
    RenderPage();
}

// An alternate typed for Revise Flight becomes the flight's alternate; it
// is no destination, so no gate is chosen for it.
bool TakeRevisedAlternate(const char* icao) {
    // False means that the entry belongs to some other request and the engine should take it. True
    // means that it was dealt with here, found or not.
    if (DeparturePages.SelectAirportMode != 2 || DeviceShell.SecondReturnPage != 53) return false;
    char entry[5];
    scpy(entry, sizeof entry, icao);
    // The entry arrives padded to four places, so trailing blanks go before the lookup: "ABC "
    // becomes "ABC".
    for (size_t n = std::strlen(entry); n > 0 && entry[n - 1] == ' '; --n) entry[n - 1] = '\0';
    // An entry of blanks alone counts as not found without a lookup.
    const int index = entry[0] ? FindIcao(entry) : -1;
    if (index >= 0) {
        // The code and its table index are set together, since they must name the same airport. A
        // failed lookup changes neither and leaves page 54 in place, which the caller reads as
        // "not found".
        scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, entry);
        CurrentFlight.AlternateIndex = index;
        SetPage(53);
    }
    return true;
}

// ------------------------------------------------------------ page 54

void DrawAirportEntry() {
    // The title follows what is being asked for. The same page serves destinations, alternates and
    // plain selection.
    const int mode = DeparturePages.SelectAirportMode;
    const char* title = "Select Airport";
    if (mode == 1) title = Monitor.FerryFlight ? "Set Destination" : "New Destination";
    else if (mode == 2) title = "New Alternate";
    DrawPageHeader(title, 54);
    EntryFieldState& e = EntryField;
    // A cursor outside the four places is put back to the first before it is used as an index.
    if (e.Cursor < 0 || e.Cursor > 3) e.Cursor = 0;
    // Both strings are four characters long and are drawn with the same column value, so the caret
    // stands under its letter.
    char field[5], cursor[5] = "    ";
    for (int i = 0; i < 4; ++i) {
        const char c = e.Text[i];
        // Unset places and typed blanks both show as an underscore, so the field keeps its width.
        field[i] = c == '\0' || c == ' ' ? '_' : c;
    }
    field[4] = '\0';
    cursor[e.Cursor] = '^';
    AddDisplayText(2, -1, field, ColourWhite);
    AddDisplayText(3, -1, cursor, ColourRed);
    Centre(5, ColourWhite, "Enter Airport ICAO");
    Centre(6, ColourWhite, "Using the Function Keys Below");
    if (e.Message[0]) AddDisplayText(7, -1, e.Message, ColourRed);
    for (int g = 0; g < 3; ++g) Text(9 + g, 2, ColourBlue, "F%d=%s", g + 1, CharacterGroups[g]);
    // With g from 3 to 5 the rows are again 9 to 11, beside the first three groups.
    for (int g = 3; g < 6; ++g) Text(6 + g, 14, ColourBlue, "F%d=%s", g + 1, CharacterGroups[g]);
    Text(9, 26, ColourBlue, "F7=%s", CharacterGroups[6]);
    // F8 and F9 change meaning at the first and last place, as AirportEntryAction treats them.
    AddDisplayText(10, 26, e.Cursor > 0 ? "F8=Backspace" : "F8=Cancel", ColourBlue);
    AddDisplayText(11, 26, e.Cursor == 3 ? "F9=Done!" : "F9=Next", ColourBlue);
    Keys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    Live(0);
}

// F1..F7 step through the group's characters at the cursor, F8 steps
// back (or cancels at the first position), F9 moves on; at the fourth
// position F9 hands the airport to the entry's own processing.
void AirportEntryAction(int code) {
    EntryFieldState& e = EntryField;
    // Repeats the page's check, so the handler does not depend on a draw having come first.
    if (e.Cursor < 0 || e.Cursor > 3) e.Cursor = 0;
    e.Text[EntryFieldSize - 1] = '\0';
    if (code >= 1 && code <= CharacterGroupCount) {
        const char* group = CharacterGroups[code - 1];
        const int n = static_cast<int>(std::strlen(group));
        // The empty place is tested first because strchr would otherwise match the group's
        // terminator. A letter from another group gives null, and the group then starts at its
        // first character.
        const char* at = e.Text[e.Cursor] ? std::strchr(group, e.Text[e.Cursor]) : nullptr;
        // Moves to the next character and wraps round: with F1, C becomes D, F becomes A, and M,
        // which is not in the group, also becomes A.
        e.Choice = at ? static_cast<int>(at - group + 1) % n : 0;
        e.Text[e.Cursor] = group[e.Choice];
        // A new character removes the "not found" message of the last try.
        e.Message[0] = '\0';
        RenderPage();
        return;
    }
    if (code == 8) {
        if (e.Cursor == 0) {
            // The entry is emptied before the engine cancels, so nothing typed is left for the
            // next use.
            std::memset(&e, 0, sizeof e);
            ::PageAction(54, 19);
        } else {
            // Erases the current place and moves back; the character there stays until it is
            // changed.
            e.Text[e.Cursor] = '\0';
            --e.Cursor;
            e.Choice = 0;
        }
        RenderPage();
        return;
    }
    if (code == 9) {
        // Moving on does not require a character, so a place may be left empty.
        if (e.Cursor < 3) {
            ++e.Cursor;
            e.Choice = 0;
            RenderPage();
            return;
        }
        char icao[5];
        // Empty places become blanks; a terminator in the middle would cut off the characters
        // after it.
        for (int i = 0; i < 4; ++i) icao[i] = e.Text[i] ? e.Text[i] : ' ';
        icao[4] = '\0';
        // Stored before either way of processing runs, so the engine's action finds the new text
        // in place.
        scpy(DeparturePages.SelectedAirportText, sizeof DeparturePages.SelectedAirportText, icao);
        // The revised alternate is tried first, and the engine gets only the entries it declines.
        if (!TakeRevisedAlternate(icao)) ::PageAction(54, 18);
        // Success is judged by the page: if it is still 54, the airport was not accepted, and the
        // text stays so that the pilot can correct it. Any other page means that the entry is
        // finished and is cleared.
        if (Pages.PageId == 54) scpy(e.Message, sizeof e.Message, "Airport Not Found");
        else std::memset(&e, 0, sizeof e);
        RenderPage();
        return;
    }
    ::PageAction(54, code);
}

// ------------------------------------------------------------ page 67

void DrawSelectLocation() {
    DrawPageHeader("Select Location", 67);
    CurrentAirportState& c = CurrentAirport;
    const int count = c.NearbyCount < 0 ? 0 : (c.NearbyCount > NearbyMax ? NearbyMax : c.NearbyCount);
    // Clears the key numbers of the last drawing, so an airport that is no longer listed keeps
    // none.
    for (int i = 0; i < count; ++i) c.Nearby[i].ListCode = 0;
    int shown = 0;
    // Goes outward one mile at a time, which sorts the list without moving the table: distances of
    // 3, 0 and 3 put the second airport on F1, the first on F2 and the third on F3. Airports
    // beyond 5 miles, or after the seventh, are not listed.
    for (int nm = 0; nm <= 5 && shown < 7; ++nm) {
        for (int i = 0; i < count && shown < 7; ++i) {
            NearbyAirport& n = c.Nearby[i];
            if (n.Distance != nm) continue;
            ++shown;
            Text(shown + 1, 2, ColourGreen, "F%d: %4s %2d %s", shown, n.Icao, n.Distance, n.Name);
            // Ties the airport to its function key, since its place in the table differs from its
            // place on the page.
            n.ListCode = shown;
        }
    }
    Centre(11, ColourBlue, "F1-F%d=Select Airport   F9=Return", shown);
    // F9 is always active, and the number keys go only as far as the airports listed.
    unsigned mask = F(9);
    for (int j = 1; j <= shown; ++j) mask |= F(j);
    KeyMask(mask);
    Live(0);
}

// Each row joins a page number to its drawing function and, where the page has keys of its own, to
// their handler. The numbers must match those the pages pass to DrawPageHeader or ClearScreen.
const PageRow Rows[] = {
    {6, DrawCommitments, nullptr},
    {10, DrawDispatchOnline, nullptr},
    {11, DrawFlightAvailable, nullptr},
    {12, DrawFlightUnavailable, nullptr},
    {13, DrawFlightReview, FlightReviewAction},
    {14, DrawReviseBlockTime, CommReviseBlockTimeAction},
    {15, DrawTimeConstraint, nullptr},
    {39, DrawCharacteristics, nullptr},
    {53, DrawReviseFlight, CommReviseFlightAction},
    {54, DrawAirportEntry, AirportEntryAction},
    {67, DrawSelectLocation, nullptr},
};
// Built during static initialisation, after the table above it.
const PageRegistration Registered(Rows);

} // namespace

} // namespace qorm
