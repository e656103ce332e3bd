// The dispatch pages: the main dispatch page, the offers, the next
// scheduled flight, the review and revisions of the chosen flight, the time
// constraint, the airport removal, the commitments, the aircraft's
// characteristics, the start or resume summary, the airport entry and the
// offline menu. They only show; the key handler acts on their keys.
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/screen/pagetext.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

// Carries LastShownAirport from one draw to the next. PageResume writes it once it has shown a
// schedule, and compares it on the next draw to choose which schedule search to run.
FlightPageState FlightPages;

// Assigning a fresh object puts every member back to its initial value, so a member added later is
// reset without a change here.
void ResetFlightPages() { FlightPages = FlightPageState{}; }

using namespace pagetext;

namespace {

// Turns a null airport into "", so callers can hand the result to strcmp or a %s without testing
// it first.
const char* Here() {
    const char* airport = CurrentAirport();
    return airport ? airport : "";
}

// The name the airport list gives an ICAO code, cut to 24 characters; ""
// when it is not listed. A plain look-up: a render reads no file.
struct Name {
    // Room for 24 characters and the terminator, zeroed so that an unfilled Name reads as "".
    // Names are returned by value, so each holds its own text and no buffer is shared between
    // look-ups.
    char s[25] = {};
    operator const char*() const { return s; }
};
Name ListedName(const char* icao) {
    Name n;
    if (!icao || !icao[0]) return n;
    // Count is held to the size of the table, so the loop stays inside the arrays even if Count is
    // larger. A zero or negative count skips the loop.
    const int count = Airports.Count < AirportMax ? Airports.Count : AirportMax;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) {
            // The precision of 24 matches the 25-byte buffer; change the two together. The first
            // match ends the search, so a code listed twice shows its first name.
            std::snprintf(n.s, sizeof n.s, "%.24s", Airports.Name[i]);
            break;
        }
    return n;
}

// " X%d": the fuel stops a shortfall needs, when there is one.
struct Suffix {
    char s[16] = {};
    operator const char*() const { return s; }
};
// Returns "" when there is no shortfall, so callers can append the result without a test. A
// shortfall of 500 with a capacity of 400 gives 500 / 400 + 1 = 2, shown as " X2".
Suffix FuelStops(int shortfall) {
    Suffix x;
    if (shortfall > 0) {
        // An aircraft without a fuel capacity still shows one stop.
        const int capacity = Aircraft.FuelCapacity > 0 ? Aircraft.FuelCapacity : shortfall + 1;
        // With no fuel capacity the divisor is shortfall + 1, which makes the quotient 0 and the
        // result " X1", and also keeps the division away from zero.
        std::snprintf(x.s, sizeof x.s, " X%d", shortfall / capacity + 1);
    }
    return x;
}

// The handling words of the flight's special bits and its passengers.
struct Flags {
    char s[64] = {};
    operator const char*() const { return s; }
};
// Joins the words of the set bits, then the passenger count, with ", " between them. Priority and
// Live with 12 passengers give "Priority, Live, 12 PAX"; no bits and no passengers give "".
Flags FlagsText(int special, int pax) {
    Flags f;
    static const struct {
        int bit;
        const char* word;
    } words[] = {{SpecialPriority, "Priority"}, {SpecialFragile, "Fragile"}, {SpecialLive, "Live"}, {SpecialFerry, "Ferry"}};
    // The length written so far. It decides both where the next word goes and whether a separator
    // is needed, so it has to stay below the buffer size between calls.
    size_t used = 0;
    auto add = [&](const char* word) {
        // snprintf returns the length it wanted to write, not what fitted, so used may pass the
        // end of the buffer here. The test that follows catches that before any copy.
        if (used) used += static_cast<size_t>(std::snprintf(f.s + used, sizeof f.s - used, ", "));
        if (used < sizeof f.s) {
            // One byte is held back for the terminator, so a word that is too long is cut and
            // still ends properly.
            const size_t n = strnlen(word, sizeof f.s - used - 1);
            std::memcpy(f.s + used, word, n);
            f.s[used + n] = '\0';
            // A cut word pushes used past the end on purpose. The clamp below then sets it to 63,
            // where later calls find room for nothing but the terminator and leave the text as it
            // is.
            used += n == std::strlen(word) ? n : sizeof f.s;
        }
        if (used >= sizeof f.s) used = sizeof f.s - 1;
    };
    // The words come out in the order of the table, not of the bit values. Reordering the table
    // changes the text on each page that shows flags.
    for (const auto& w : words)
        if (special & w.bit) add(w.word);
    // Any count but zero is shown. Even with all four words and the longest int the text is 47
    // characters, well inside the 64 bytes.
    if (pax != 0) add(Line("%d PAX", pax));
    return f;
}

// Returns null when neither setting is exactly 1. PageDispatch and PageResume rely on that null to
// draw no reminder line.
const char* PayloadReminder() {
    const bool load = Aircraft.NoLoad == 1, fuel = Aircraft.NoLoadFuel == 1;
    if (load && fuel) return "Insure Payload / Fuel Correct";
    if (load) return "Insure Payload Correct";
    if (fuel) return "Insure Fuel Correct";
    return nullptr;
}

// Counts records with Status 0, the same test PageCommitments uses to list them, so the number on
// the dispatch page and the list come from one rule. Keep the two tests alike.
int OpenCommitments() {
    int n = 0;
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count; ++i)
        if (Logbook.Records[i].Status == 0) ++n;
    return n;
}

// Turns a clock reading written as hhmm into minutes after midnight: 1435 becomes 14 * 60 + 35 =
// 875. Schedule times need this before they can be compared with Offers.WindowTime, which is in
// minutes.
int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// A schedule entry the aircraft may fly: no type named, or this one.
bool TypeFits(const ScheduledFlight& e) {
    // The comparison with the model is exact, including case. An entry that is not expanded, or
    // whose description is empty, fits any aircraft.
    return !e.Expanded || !e.Description[0] || std::strcmp(e.Description, Aircraft.Model) == 0;
}

} // namespace

// Lists the open flights in logbook order with the hours left to fly each. It has four rows, 3 to
// 6, so further open flights are counted on the dispatch page but not listed here.
void PageCommitments() {
    DrawHeader(0, "Commitments", 6);
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    AddPlainText(2, 1, "Flt  From  To  Expr Aircraft");
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    int row = 3;
    for (int i = 0; i < count && row <= 6; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Closed records are skipped before row moves on, so they leave no gaps in the list.
        if (r.Status != 0) continue;
        const int since = SubtractStamps(year, day, hour, minute, r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
        // Whole hours since the flight was taken come off the airline's allowance: with DropHours
        // at 24 and 130 minutes gone, 24 - 130 / 60 = 22. The figure turns negative once the
        // allowance has run out.
        const int hours = Airline.DropHours - since / 60;
        char aircraft[64];
        std::snprintf(aircraft, sizeof aircraft, "%.16s-%.16s", r.ACType, r.ACID);
        // A text of up to 20 characters stays whole; a longer one is cut to 19 to keep the row
        // within the screen.
        if (std::strlen(aircraft) > 20) aircraft[19] = '\0';
        AddPlainText(row, 1, Line("%4d %4.5s %4.5s %4d %s", r.Logno, r.SRC, r.DST, hours, aircraft));
        // Under eight hours the figure is written again in white over itself. Two fields of four,
        // each with its space, and the four-wide number put it 15 characters after column 1, hence
        // column 16. A change to the row's format must move this column too.
        if (hours < 8) At(row, 16, Line("%4d", hours), ClassWhite);
        ++row;
    }
    Centre(11, "F9=Return", ClassBlue);
    Screen.Live = 0;
    // The first nine arguments stand for F1 to F9 in order, so here F9 is the one function key
    // lit. Keep them in step with the key texts drawn above.
    SetKeys(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

// Shows the aircraft's figures and the main menu. Rows 1, 7 and 8 change with the open commitments
// and the payload reminder; the rest is fixed.
void PageDispatch() {
    DrawHeader(0, "Dispatch Online", 10);
    // A negative count is put right in the logbook itself, not just for this page, before the
    // commitments are counted.
    if (Logbook.Count < 0) Logbook.Count = 0;
    if (Profile.DebugMode > 0) Centre(1, Line("Mode = %d", Faults.Tire));
    Centre(2, Line("%s %s Aircraft @ %s", Aircraft.Model, Aircraft.AtcId, Here()));
    AddPlainText(3, 0, Line("Cruise Spd %s", Speed(Aircraft.CruiseSpeed).s));
    // CruiseFlow is per minute and the page shows an hourly figure, so a flow of 40 is shown as
    // 2400.
    AddPlainText(4, 0, Line("Fuel Burn  %sH", Fuel(Aircraft.CruiseFlow * 60).s));
    AddPlainText(5, 0, Line("Min Runway %s", Altitude(Aircraft.MinRunway).s));
    AddPlainText(6, 0, Line("Max Range  %s", Distance(Aircraft.Range).s));
    AddPlainText(3, 19, Line("A/C Empty wt %s", Weight(Aircraft.EmptyWeight).s));
    AddPlainText(4, 19, Line("Max Fuel wt  %s", Weight(Aircraft.FuelCapacity).s));
    AddPlainText(5, 19, Line("Landing wt   %s", Weight(Aircraft.MaxLandingWeight).s));
    AddPlainText(6, 19, Line("Max Gross wt %s", Weight(Aircraft.MaxGrossWeight).s));
    const int commitments = OpenCommitments();
    if (commitments > 0) {
        Centre(7, Line("(You have %d flight commitment%s)", commitments, commitments >= 2 ? "s" : ""), ClassWhite);
        Centre(8, "F7=Review Commitments", ClassBlue);
    }
    // The reminder normally stands on row 7. When the commitments notice already holds that row it
    // moves up to row 1.
    if (const char* reminder = PayloadReminder()) Centre(commitments > 0 ? 1 : 7, reminder, ClassWhite);
    At(9, 1, "F1=Select Mission   F4=Destination", ClassBlue);
    At(10, 1, "F2=Review History   F5=Characteristics", ClassBlue);
    At(11, 1, "F3=Time Constraint  F6=Ferry Mode", ClassBlue);
    Screen.Live = 1;
    // F7 is lit under the same condition that draws its text, so the key works just when there is
    // a commitment to review.
    SetKeys(1, 1, 1, 1, 1, 1, commitments > 0, 0, 0, 1);
}

// Shows the row of FlightTable that FlightTable.Current points at. Distances, weights and fuel go
// through the unit helpers, so the table keeps its own units whatever the pilot chose.
void PageOffer() {
    DrawHeader(0, "Flight Available", 11);
    const int index = FlightTable.Current;
    // The index must lie inside both the filled rows and the array. When it does not, as with an
    // empty table, the page shows just its title and key line.
    if (index >= 0 && index < FlightTable.Count && index < FlightTableMax) {
        const FlightRow& r = FlightTable.Rows[index];
        char departs[24] = "Charter";
        // A departure of 0 marks a charter and keeps the word set above. Otherwise the hhmm value
        // is split: 1435 gives 14 and 35, shown as "Departs 14:35".
        if (r.Departure != 0) std::snprintf(departs, sizeof departs, "Departs %d:%02d", r.Departure / 100, r.Departure % 100);
        AddPlainText(2, 1, Line("Flight: %d (%d of %d) %s", r.Flight, index + 1, FlightTable.Count, departs));
        AddPlainText(3, 1, Line("From  : %s %s", r.SRC, ListedName(r.SRC).s));
        AddPlainText(4, 1, Line("To    : %s %s", r.DST, ListedName(r.DST).s));
        if (r.ALT[0]) AddPlainText(5, 1, Line("Alt   : %s %s", r.ALT, ListedName(r.ALT).s));
        else AddPlainText(5, 1, "Alt   : (none)");
        AddPlainText(6, 1, Line("Dist  : %s", Distance(r.Distance).s));
        // Ete is in minutes: 95 is shown as 1:35.
        AddPlainText(7, 1, Line("ETE   : %2d:%02d", r.Ete / 60, r.Ete % 60));
        AddPlainText(8, 1, Line("Payld : %s (Fuel %s%s)", Weight(r.Payload).s, Fuel(r.PlannedFuel).s, FuelStops(r.Shortfall).s));
        AddPlainText(9, 1, Line("Flags : %s", FlagsText(r.Special, r.Pax).s));
        At(10, 30, Line("F4=%s Wx", r.DST), ClassBlue);
    }
    At(11, 1, "F1=Next  F2=Prev  F3=Accept  F9=Exit", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 1, 0, 0, 0, 0, 1, 1);
}

// Explains why the offer list is empty. One pass over the schedule finds the next suitable
// departure and also how far the search got, which selects the message.
void PageNoOffer() {
    DrawHeader(0, "Flight Unavailable", 12);
    const char* here = Here();
    const int now = Offers.WindowTime;
    Centre(2, Line("No flights available from %s", here));
    Centre(3, Line("at current local time of %d:%02d", now / 60, now % 60));

    // The next flight: the earliest after now, else tomorrow's first; the
    // entry leaving in this very minute is taken by neither.
    bool fromHere = false, withType = false;
    // Indexes into the schedule, with -1 for none found yet. The later < 0 and earlier < 0 tests
    // must come first below, because they keep -1 from being used as an index.
    int later = -1, earlier = -1;
    const int count = Schedule.Count < ScheduleMax ? Schedule.Count : ScheduleMax;
    for (int k = 0; k < count; ++k) {
        const ScheduledFlight& e = Schedule.Flights[k];
        if (std::strcmp(e.Departure, here) != 0) continue;
        fromHere = true;
        if (!TypeFits(e)) continue;
        withType = true;
        const int t = Minutes(e.DepartureTime);
        // At 10:00, now is 600. With departures at 0930, 1115 and 1300 the later one is 1115 and
        // the earlier one 0930. Two flights at the same minute keep the first in the list.
        if (t > now && (later < 0 || t < Minutes(Schedule.Flights[later].DepartureTime))) later = k;
        if (t < now && (earlier < 0 || t < Minutes(Schedule.Flights[earlier].DepartureTime))) earlier = k;
    }
    const int next = later >= 0 ? later : earlier;
    // The order of these tests matters: each message takes for granted that the ones before it did
    // not apply. The last branch may index the schedule because next is known not to be negative
    // there.
    if (count <= 0) {
        Centre(5, "No Scheduled flights available.");
    } else if (!fromHere) {
        Centre(5, Line("No scheduled flights from %s.", here));
    } else if (!withType) {
        Centre(5, "No scheduled flights are available");
        Centre(6, Line("for a %s type aircraft", Aircraft.Model));
    } else if (next < 0) {
        // Reached when every fitting flight from here leaves in this very minute.
        Centre(5, "No next flight found.");
    } else {
        const ScheduledFlight& e = Schedule.Flights[next];
        Centre(5, Line("Next flight: %d to %s at %d:%02d", e.Number, e.Destination, e.DepartureTime / 100,
                       e.DepartureTime % 100));
    }
    // Charters are suggested only when both the share and the maximum are above zero; otherwise
    // trying again could not bring one up.
    if (Airline.CharterPct > 0 && Airline.CharterMax > 0) {
        Centre(7, "You may change your time constraint");
        Centre(8, "or you may reset and try again to");
        Centre(9, "see if any charter flights appear.");
    } else {
        Centre(7, "You may change your time constraint");
        Centre(8, "or try a time nearer departure time");
        Centre(9, "or try with another aircraft type.");
    }
    Centre(11, "F9=Return", ClassBlue);
    Screen.Live = 0;
    SetKeys(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageReview() {
    DrawHeader(0, "Flight Review", 13);
    AddPlainText(2, 1, Line("Flight : %d", Generated.Flight));
    AddPlainText(3, 1, Line("From   : %s", Generated.SRC));
    AddPlainText(4, 1, Line("To     : %s", Generated.DST));
    AddPlainText(5, 1, "ALT    :");
    AddPlainText(5, 10, Generated.ALT[0] ? Generated.ALT : "(none)");
    AddPlainText(6, 1, Line("Payld  : %s", Weight(Plan.Payload).s));
    AddPlainText(7, 1, Line("Fuel   : %s%s", Fuel(Plan.PlannedFuel).s, FuelStops(Plan.Shortfall).s));
    AddPlainText(8, 1, Line("Flags  : %s", FlagsText(Generated.Special, Generated.Pax).s));

    AddPlainText(3, 20, Line("Heading: %d", Plan.Course));
    AddPlainText(4, 20, Line("Dist   : %d", Plan.Distance));
    // The planning wind is added to the cruise speed, so a cruise of 250 with a wind of -20 shows
    // 230.
    AddPlainText(5, 20, Line("Speed  : %s", Speed(Aircraft.CruiseSpeed + Keys.PlanningWind).s));
    AddPlainText(6, 20, Line("ETE    : %2d:%02d", Plan.Ete / 60, Plan.Ete % 60));
    // A preflight plan with its own ETE fixes the time.
    int adjusted = Plan.Ete;
    if (!(Preflight.Read && Preflight.Ete > 0)) {
        // Zero means no cruise altitude has been chosen. The default is stored in Plan, so it
        // stays for later pages, and it must be there before the call below uses it.
        if (Plan.CruiseAlt == 0) Plan.CruiseAlt = Performance.CruiseAlt;
        CalcAdjustedTime(Plan.Distance, Plan.TotalTaxi, Plan.CruiseAlt, Keys.PlanningWind);
        // The call above returns nothing used here; its answer is picked up from
        // Plan.AdjustedTime, so this line must follow it.
        adjusted = Plan.AdjustedTime;
    }
    AddPlainText(7, 20, Line("Adjstd : %2d:%02d", adjusted / 60, adjusted % 60));

    if (Keys.RouteFlight) {
        At(10, 1, "F1=Proceed", ClassBlue);
    } else {
        // The normal load is offered only if the payload can be written and the airline's LoadWhat
        // is above zero.
        if (PayloadWritable() && Airline.LoadWhat > 0) At(10, 1, "F1=Normal Load", ClassBlue);
        At(11, 1, "F2=Manual Load", ClassBlue);
    }
    // The label names the airport whose weather F5 shows: the origin while WeatherToggle is set,
    // else the destination.
    At(10, 29, Line("F5=%s Wx", Keys.WeatherToggle ? Generated.SRC : Generated.DST), ClassBlue);
    At(10, 17, "F3=Revise", ClassBlue);
    At(11, 17, "F4=Manifest F9=Return", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 1, 1, 0, 0, 0, 1, 1);
}

void PageReviseEte() {
    DrawHeader(0, "Revise ETE", 14);
    const int from = FindIcao(Generated.SRC);
    const int to = FindIcao(Generated.DST);
    // Distance and taxi time are worked out again only when both airports are listed. Otherwise
    // the values already in Plan stand, since a negative index must not reach the arrays.
    if (from >= 0 && to >= 0) {
        Plan.Distance = GetDistance(Airports.Lat[from], Airports.Lon[from], Airports.Lat[to], Airports.Lon[to], 0);
        // Taxi minutes grow with the runway lengths at both ends: runways of 8000 and 5500 give
        // 13500 / 1000 + 3 = 16.
        Plan.TotalTaxi = (Airports.Runway[from] + Airports.Runway[to]) / 1000 + 3;
    }
    const int ete = Plan.Ete;
    Centre(2, Line("Flt %d %s to %s ETE: %dH %02dM", Generated.Flight, Generated.SRC, Generated.DST, ete / 60, ete % 60));
    Centre(3, Line("(Dist %s Speed %s Ground %dM)", Distance(Plan.Distance).s, Speed(Aircraft.CruiseSpeed).s, Plan.TotalTaxi));
    Centre(6, "You may revise ETE in increments");
    Centre(7, "of :05 within these limits:");
    // The limits the key handler holds the steps to (set with the block time
    // and by Reset): worked out again from the ETE being revised, a priority
    // flight's limits would move with every step and offer steps the keys
    // refuse.
    int least = Plan.MinEte;
    if (least < 0) least = 0;
    const int most = Plan.MaxEte;
    Centre(8, Line("Minimum ETE: %d:%02d, Maximum: %d:%02d.", least / 60, least % 60, most / 60, most % 60));
    // Strict comparisons make a step key vanish as soon as its limit is reached. With a minimum of
    // 60 and an ETE of 60, F1 is neither drawn nor lit.
    const int down = ete > least, up = ete < most;
    if (down) At(10, 1, "F1=Decrease", ClassBlue);
    if (up) At(11, 1, "F2=Increase", ClassBlue);
    At(10, 15, "F3=Reset", ClassBlue);
    At(11, 15, "F4=Accept", ClassBlue);
    At(11, 27, "F9=Cancel", ClassBlue);
    Screen.Live = 0;
    SetKeys(down, up, 1, 1, 0, 0, 0, 0, 1, 1);
}

void PageTimeConstraint() {
    DrawHeader(0, "Time Constraint", 15);
    AddPlainText(2, 1, Line("The %s flights presented on your", Airline.Code));
    AddPlainText(3, 1, "selection list are limited by the time");
    AddPlainText(4, 1, "constraint below, which you can change.");
    AddPlainText(6, 1, "Maximum duration of selected flights:");
    const int limit = Keys.TimeLimit;
    AddPlainText(8, 17, Line("%dH %02dM", limit / 60, limit % 60));
    At(10, 1, "F1=Decrease", ClassBlue);
    At(11, 1, "F2=Increase", ClassBlue);
    At(10, 22, "F3=Accept", ClassBlue);
    At(11, 22, "F9=Cancel", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 0, 0, 0, 0, 0, 1, 1);
}

// Only asks for confirmation; drawing this page removes nothing. F5 is the one key besides F9 that
// is lit.
void PageDeregister() {
    DrawHeader(0, "Deregister Airport", 16);
    AddPlainText(4, 6, Line("Confirm that %s is to be", Here()));
    AddPlainText(5, 2, "removed from the Airport List.");
    At(11, 2, "F5=Confirm Removal      F9=Cancel", ClassBlue);
    Screen.Live = 0;
    SetKeys(0, 0, 0, 0, 1, 0, 0, 0, 1, 1);
}

void PageRemoved() {
    DrawHeader(0, "Airport Removed", 17);
    AddPlainText(4, 3, Line("Airport %s has been successfully", Here()));
    At(5, 3, "removed from the Airport List.", ClassBlue);
    At(11, 13, "F1=Continue", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// Prepares the flight as well as showing it: the plan and the schedule are brought up to date
// before the summary lines are drawn, so the order of the steps below matters.
void PageResume() {
    DrawHeader(0, "Resume Flight", 32);
    const char* here = Here();
    Centre(5, Line("%s Flight %d to %s", Keys.Resumed ? "Resuming" : "Starting", Generated.Flight, Generated.DST));
    if (const char* reminder = PayloadReminder()) Centre(6, reminder, ClassWhite);

    // The plan as the flight will be loaded.
    if (Aircraft.NoLoad == 1) {
        // The call refreshes Load.SimPayload, which the next line copies into the plan. With
        // NoLoad set the simulator's own payload counts, not the one planned.
        GetSimPayload();
        Plan.Payload = Load.SimPayload;
    }
    if (Plan.CruiseAlt == 0) Plan.CruiseAlt = Performance.CruiseAlt;
    // Needs the payload and cruise altitude settled above. The preflight figures are applied
    // afterwards, so that they have the last word over the estimate.
    EstimateTrip(Plan.Payload, Plan.CruiseAlt, Generated.SRC);
    if (Preflight.Read) {
        // A preflight plan may give fuel without a time or the reverse; a figure that is zero or
        // less leaves the estimate in place.
        if (Preflight.Fuel > 0) Plan.PlannedFuel = Preflight.Fuel;
        if (Preflight.Ete > 0) Plan.Ete = Preflight.Ete;
    }

    // A first visit to an airport normally searches for the flight. Once its schedule has been
    // shown, redraws there take the leg search instead. An arrival without a departure also goes
    // to the leg search.
    if ((Generated.Arrival <= 0 || Generated.Departure > 0) && std::strcmp(FlightPages.LastShownAirport, here) != 0)
        FindScheduleFlight(Generated.Flight, here);
    else FindScheduleLeg(Generated.Flight, here);
    // An arrival of 0 is accepted, as midnight, while a departure of 0 means that there is no
    // schedule to show.
    if (Generated.Departure > 0 && Generated.Arrival >= 0) {
        Centre(7, Line("SCHED DEPT %02d:%02d ARRV %02d:%02d", Generated.Departure / 100, Generated.Departure % 100,
                       Generated.Arrival / 100, Generated.Arrival % 100));
        // The text for any service code other than 0, 1 and 2.
        const char* service = "NO CABIN SERVICE";
        if (Generated.Service == 0) service = "CABIN SERVICE OPTIONAL";
        else if (Generated.Service == 1) service = "SNACK SERVICE REQ";
        else if (Generated.Service == 2) service = "MEAL SERVICE REQD";
        Centre(8, service);
        // Recorded only after a schedule was shown. Without one, the next draw can still take the
        // search for a newly reached airport.
        std::snprintf(FlightPages.LastShownAirport, sizeof FlightPages.LastShownAirport, "%s", here);
    }
    At(11, 1, "F1=Review    F2=Manifest    F9=Cancel", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageCharacteristics() {
    ClearScreen(39);
    Centre(0, Line("%s Aircraft Characteristics", Aircraft.Model), ClassWhite);
    static const char* const labels[] = {"Volume Class..", "Seats.........", "Attendants....",
                                         "Min Runway....", "Cruise Spd....", "Pressurized?..",
                                         "Taxi on Grass?", "Reliability...", "Belt Switch?.."};
    // The labels fill rows 2 to 10, and the values below are placed by row number. A label added
    // or moved here needs its value moved as well.
    for (int i = 0; i < 9; ++i) AddPlainText(2 + i, 1, labels[i]);
    static const char* const sizes[] = {"Tiny", "Small", "Medium", "Large", "Heavy"};
    const int size = Aircraft.SizeClass;
    // A size class outside 0 to 4 leaves the value blank instead of reading past the table.
    At(2, 16, size >= 0 && size <= 4 ? sizes[size] : "", ClassWhite);
    At(3, 16, Line("%d", Aircraft.PaxSeats), ClassWhite);
    At(4, 16, Line("%d", Aircraft.Attendants), ClassWhite);
    At(5, 16, Line("%d", Aircraft.MinRunway), ClassWhite);
    At(6, 16, Speed(Aircraft.CruiseSpeed), ClassWhite);
    At(7, 16, Aircraft.Pressurized ? "Yes" : "No", ClassWhite);
    At(8, 16, Aircraft.GrassTaxi ? "Yes" : "No", ClassWhite);
    // The threshold is stored in tenths: 85 is shown as 8.5.
    At(9, 16, Line("%3.1f", Aircraft.FailureThreshold / 10.0), ClassWhite);
    At(10, 16, Aircraft.SeatBeltSwitch ? "Yes" : "No", ClassWhite);

    AddPlainText(3, 29, "Fuel");
    AddPlainText(4, 23, "-----------------");
    AddPlainText(5, 23, "Type......");
    AddPlainText(6, 23, "Reserve...");
    AddPlainText(7, 23, "Capacity..");
    AddPlainText(8, 23, "Flow PPH..");
    At(5, 33, Aircraft.FuelType == 67 ? "Jet" : "Avgas", ClassWhite);
    At(6, 33, Fuel(Aircraft.FuelReserve), ClassWhite);
    At(7, 33, Fuel(Aircraft.FuelCapacity), ClassWhite);
    At(8, 33, Line("%dPPH", Aircraft.CruiseFlow * 60), ClassWhite);
    At(11, 26, "F9=Return", ClassBlue);
    SetKeys(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

// Shows the flight being revised, with colours that warn of a plan the aircraft cannot meet: white
// for a distance beyond its range, red for too much fuel or weight.
void PageReviseFlight() {
    DrawHeader(0, "Revise Flight", 53);
    AddPlainText(2, 1, Line("Flight: %d", Generated.Flight));
    AddPlainText(3, 1, Line("From  : %s", Generated.SRC));
    if (Generated.ALT[0]) AddPlainText(4, 1, Line("To    : %s (ALT: %s)", Generated.DST, Generated.ALT));
    else AddPlainText(4, 1, Line("To    : %s", Generated.DST));
    At(5, 1, Line("Dist  : %s", Distance(Plan.Distance).s), Plan.Distance > Aircraft.Range ? ClassWhite : ClassGreen);
    AddPlainText(6, 1, Line("ETE   : %2d:%02d", Plan.Ete / 60, Plan.Ete % 60));
    // Added in 64 bits, so that three large int values cannot overflow before the comparison.
    const long long gross = static_cast<long long>(Aircraft.EmptyWeight) + Plan.Payload + Plan.PlannedFuel;
    // Either limit is enough. An empty weight of 90000 with 40000 payload and 45000 fuel makes
    // 175000, which is heavy against a maximum of 170000 even if the fuel fits the tanks.
    const bool heavy = Plan.PlannedFuel > Aircraft.FuelCapacity || gross > Aircraft.MaxGrossWeight;
    At(7, 1, Line("Payld : %s (Fuel %s%s)", Weight(Plan.Payload).s, Fuel(Plan.PlannedFuel).s, FuelStops(Plan.Shortfall).s),
       heavy ? ClassRed : ClassGreen);
    AddPlainText(8, 1, Line("Flags : %s", FlagsText(Generated.Special, Generated.Pax).s));
    At(10, 1, "F1=Proceed          F3=Revise ETE", ClassBlue);
    At(11, 1, "F2=Chg Alternate", ClassBlue);
    At(11, 21, "F9=Return", ClassBlue);
    // The kind of flight can be switched only for a typed destination and an airline with no
    // specialization. The same value draws the text and lights F4, so the two agree.
    const int kind = Keys.TypedDestination && Airline.Specialization == 0;
    // The label names the kind that F4 would change to, not the present one: type 1 is offered a
    // passenger flight.
    if (kind) At(9, 21, CurrentFlight.Type == 1 ? "F4=Passenger Flt" : "F4=Cargo Flight", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, kind, 0, 0, 0, 0, 1, 1);
}

void PageIcaoEntry() {
    const int mode = Keys.EntryMode;
    const char* title = "Select Airport";
    if (mode == 1) title = Keys.RouteFlight ? "Set Destination" : "New Destination";
    else if (mode == 2) title = "New Alternate";
    DrawHeader(0, title, 54);
    // Starts as four underscores, one for each place of the code. The loop puts typed characters
    // over them and leaves blanks as underscores, so "K B" is shown as "K_B_".
    char shown[EntrySize] = "____";
    for (int i = 0; i < EntrySize - 1 && Keys.Entry[i]; ++i)
        if (Keys.Entry[i] != ' ') shown[i] = Keys.Entry[i];
    Centre(2, shown, ClassWhite);
    // Five cells centred one column left of the four: the caret sits under
    // the place being edited.
    int cursor = Keys.EntryCursor;
    // The caret position is held to 0 to 3, which keeps the write below inside the five cells. The
    // F8 and F9 labels use the cursor as it stands.
    if (cursor < 0) cursor = 0;
    if (cursor > 3) cursor = 3;
    char caret[6] = "     ";
    // Cell 0 stays blank, which makes up for the odd width: cursor 2 puts the mark in cell 3.
    caret[cursor + 1] = '^';
    Centre(3, caret, ClassRed);
    Centre(5, "Enter Airport ICAO", ClassWhite);
    Centre(6, "Using the Function Keys Below", ClassWhite);
    Centre(7, Keys.EntryMessage, ClassRed);
    At(9, 2, "F1=ABCDEF", ClassBlue);
    At(10, 2, "F2=GHIJKL", ClassBlue);
    At(11, 2, "F3=MNOPQR", ClassBlue);
    At(9, 14, "F4=STUVWX", ClassBlue);
    At(10, 14, "F5=YZ +-*", ClassBlue);
    At(11, 14, "F6=012345", ClassBlue);
    At(9, 26, "F7=6789/=", ClassBlue);
    // At the first place there is nothing to delete, so F8 leaves the page instead.
    At(10, 26, Keys.EntryCursor > 0 ? "F8=Backspace" : "F8=Cancel", ClassBlue);
    At(11, 26, Keys.EntryCursor >= 3 ? "F9=Done!" : "F9=Next", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 1, 1, 1, 1, 1, 1, 0);
}

void PageSpecifyPax() {
    DrawHeader(0, "Specify PAX", 57);
    // Called first so that the total shown comes from the simulator's present payload. A passenger
    // entry of zero asks for a generated number.
    GetSimPayload();
    Centre(4, Line("Total Payload: %s", Weight(Load.SimPayload).s));
    Centre(6, Line("PAX for this flight: %d", Keys.PassengerEntry));
    Centre(7, "(leave zero to generate)");
    At(9, 1, "F1=Inc x10 F3=Dec x10 F5=Inc x100", ClassBlue);
    At(10, 1, "F2=Inc x1  F4=Dec x1  F6=Dec x100", ClassBlue);
    At(11, 1, "F7=Accept             F9=Cancel", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 1, 1, 1, 1, 0, 1, 0);
}

void PageOffline() {
    DrawHeader(0, "Offline Mode", 58);
    static const char* const menu[] = {"F1=Characteristics", "F2=Weather Display", "F3=Weather Ahead", "F4=Information",
                                       "F5=Gate Assignment"};
    for (int i = 0; i < 5; ++i) AddPlainText(2 + i, 12, menu[i]);
    // Any place outside the parking list is treated as no assignment, so the array below is read
    // with a valid index only.
    const int spot = Keys.AssignedSpot >= 0 && Keys.AssignedSpot < SpotMax ? Keys.AssignedSpot : -1;
    if (spot < 0) {
        Centre(8, "No Gate Assignment");
        // Looks for one real character in the entry. Underscores and blanks count as empty, and
        // the hint to use F2 is shown only while nothing has been typed.
        bool entered = false;
        for (int i = 0; i < EntrySize - 1 && Keys.Entry[i]; ++i)
            if (Keys.Entry[i] != '_' && Keys.Entry[i] != ' ') entered = true;
        if (!entered) Centre(9, "Use F2 To Select Airport");
    } else {
        // The key handler keeps the spot's place in the parking list.
        GetSpotDistance(Parking.Spots[spot].Number, Parking.Spots[spot].NameType);
        // The spot drawn is the one the call above left in Parking.Current. A negative value means
        // it found none, and the row stays empty.
        if (Parking.Current >= 0) {
            char name[ParkingNameSize];
            ParkingName(Parking.Current, name, 1);
            Centre(8, Line("%s %s", Parking.Icao, name));
        }
    }
    // Drawn last because it shares row 9 with the F2 hint.
    if (Keys.WeatherMissing) Centre(9, "No Reports Available", ClassWhite);
    Centre(11, "Press F1-F5", ClassBlue);
    Screen.Live = 0;
    SetKeys(1, 1, 1, 1, 1, 0, 0, 0, 0, 1);
}

} // namespace legacy
