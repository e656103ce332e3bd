// The arrival, logbook and career pages: the arrival with its unloading
// prompt, the completed flight with its score, the landing statistics,
// the pilot's history and level, the logbook records, the score audit,
// the level reached and the check-ride pages. The block-in work runs once
// at the stage change (the stage handler's SIT); these pages only show it.
#include <cstdlib>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/pagekit.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/stages.h"

namespace legacy {

// Draws the pages from arrival through scoring, logbook and career to the check ride. A page
// function sets Screen.Live, builds its text from shared state and tells KeysOn which function
// keys to accept, so legend and keys must be changed together. Several helpers answer through
// globals: PilotTotals fills Totals, CareerLevel fills Career, GetTimeText fills DateText and
// TimeText, and ScoreFlight leaves its details in ScoreSheet. They have to run before those
// globals are read, and a second call replaces the first one's answer.
NextLegDraw NextLegLoad;

namespace {

using namespace pagekit;

constexpr int AuditRows = 7;

bool HasNextLeg() { return Generated.Legs[0][0] != '\0'; }

// A ferry flies without a new load: the flight ends where it stands.
bool OnBoardLoad() { return (CurrentFlight.Special & 8) != 0; }

// The count is capped so the index stays inside Records. An empty logbook gives -1, which the
// flight-complete and record pages test for before they use a record.
int LastRecord() {
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    return count - 1;
}

// The record the flight-complete page scores: the resumed flight's own
// record unless a following leg was set up, else the last one.
int CompletedRecord() {
    const int last = LastRecord();
    if (!Keys.Resumed || Keys.NextLegPending) return last;
    // Runs from newest to oldest, so a flight number logged more than once finds its latest
    // record. If none matches, the last record is used.
    for (int i = last; i >= 0; --i)
        if (Logbook.Records[i].Logno == Mon.Flight.Number) return i;
    return last;
}

// Compares just the first two characters, so the code needs no terminator here.
bool RecordHasNoArrival(const char* code) {
    static const char* const codes[] = {"CW", "CM", "CR", "XX", "CP"};
    for (const char* c : codes)
        if (code[0] == c[0] && code[1] == c[1]) return true;
    return false;
}

// An unknown code gives an empty text, which the record page takes to mean there is no reason to
// comment on.
const char* StatusText(const char* code) {
    static const struct {
        const char* code;
        const char* text;
    } texts[] = {{"CW", "(Cancelled/Weather)"}, {"CM", "(/Mech.)"},           {"CP", "(Cancelled/Pilot)"},
                 {"CR", "(Cancelled/Reassigned)"}, {"DP", "(Delayed/Pilot)"}, {"DW", "(Delayed/Weather)"},
                 {"DM", "(Delayed/Mech.)"},      {"AW", "(Diverted/Weather)"}, {"AM", "(Diverted/Mech.)"},
                 {"XX", "(CRASH)"}};
    for (const auto& t : texts)
        if (code[0] == t.code[0] && code[1] == t.code[1]) return t.text;
    return "";
}

const char* TurbulenceClass(int level) {
    static const char* const names[] = {"None", "Light", "Moderate", "Heavy", "Severe"};
    return level >= 0 && level <= 4 ? names[level] : "N/A";
}

// The arrival difference: "ON-TIME" within its tolerance, else early or late.
const char* ArrivalWord(int difference, int tol5, int tol15) {
    // A positive difference is early and a negative one late, each with its own tolerance. With 5
    // for late and 15 for early, 15 is ON-TIME, 16 is EARLY, -5 is ON-TIME and -6 is LATE.
    if (difference >= 0) return difference <= tol15 ? "ON-TIME" : "EARLY";
    return -difference <= tol5 ? "ON-TIME" : "LATE";
}

} // namespace

void DrawNextLegPassengers() {
    if (!HasNextLeg()) return;
    const int half = Mon.Flight.Passengers / 2;
    // Random(half) gives 0 to half - 1, so the load is 1 to half: 101 passengers make half 50 and
    // a load of 1 to 50. With 0 or 1 passengers half is 0 and so is the load. Each call draws a
    // new number, and the flight and leg stored beside it tell which flight it was drawn for.
    NextLegLoad.Passengers = half - (half > 0 ? Random(half) : 0);
    NextLegLoad.Flight = Mon.Flight.Number;
    NextLegLoad.Leg = Mon.Flight.Leg;
}

void PageArrived() {
    DrawHeader(0, PageTitle(29), 29);
    Screen.Live = 1;
    // The block-in follows the aircraft until it is at its gate.
    SIT(Mon.Flight.Number, 1);
    // A reference, not a copy, and read after SIT, so whatever SIT changes in Mon.Flight shows in
    // this same draw.
    const FlightNow& f = Mon.Flight;
    Centre(2, Line("Flight %d has arrived at %s", f.Number, f.Destination));
    Centre(3, " Arrival Time was   :        ");
    // The sign is dropped because the word after the time gives the direction: a margin of 75
    // prints as 1:15 with its word.
    const int a = AbsMinutes(f.ArrivalMargin);
    AddPlainText(3, 24, Line("%d:%02d %s", a / 60, a % 60,
                             ArrivalWord(f.ArrivalMargin, f.LateTolerance, f.EarlyTolerance)));
    if (OnBoardLoad()) Centre(4, "Ferry Flight Complete");
    else Centre(4, Line("Flight %d Complete", f.Number));

    // Loaded only when the airport held is not the destination, so redraws reuse the data already
    // in Parking.
    if (std::strcmp(Parking.Icao, f.Destination) != 0) LoadParking(f.Destination);
    // An assigned spot inside the table is measured; otherwise the nearest one is looked up. This
    // has to come before Parking.Current and CurrentDistance are read below.
    if (Keys.AssignedSpot >= 0 && Keys.AssignedSpot < SpotMax) {
        const LegacySpot& s = Parking.Spots[Keys.AssignedSpot];
        GetSpotDistance(s.Number, s.NameType);
    } else {
        GetNearestSpot();
    }
    // Cargo at an airline that leaves the ramp optional needs no spot.
    const bool rampOptional = CurrentFlight.Type == 1 && Airline.RampOptional == 1;
    const int spot = Parking.Current;
    // The index is checked against both the loaded spots and the table size before Radius is read.
    // With a radius of 20 the taxi prompt shows from 41 and not at 40. Without a valid spot the
    // prompt is skipped and the page goes on to unloading.
    if (!rampOptional && spot >= 0 && spot <= Parking.Last && spot < SpotMax &&
        Parking.CurrentDistance > 2 * Parking.Spots[spot].Radius) {
        char name[ParkingNameSize];
        ParkingName(spot, name, 1);
        Centre(7, "Taxi to Nearest Gate:");
        Centre(8, Line("%s (%d/%dM)", name, Parking.CurrentBearing, Parking.CurrentDistance));
        // The first argument is F1 and the ninth F9, so F1 stays off until the aircraft is close
        // enough to the spot.
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    // Tested after the spot check, so a ferry is still sent to a gate first, but it ends without
    // the unloading checks below.
    if (OnBoardLoad()) {
        Centre(7, "Press F1 to End Flight", ClassWhite);
        Centre(11, "F1=Proceed");
        return KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    // Any value but 0 means something is still outstanding: the checklist replaces the prompt and
    // F1 stays off.
    if (ReadyToUnload() != 0) {
        DrawChecklist(7, 3, 6);
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    Centre(7, "Press F1 to Start Unload", ClassWhite);
    Centre(11, "F1=Proceed");
    KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
}

void PageFlightComplete() {
    DrawHeader(0, PageTitle(30), 30);
    Screen.Live = 1;
    const FlightNow& f = Mon.Flight;
    Centre(3, Line("Flight %d has been logged.", f.Number));
    const int record = CompletedRecord();
    // The score is worked out again on each draw; -1 from an empty logbook shows 0 instead of
    // reaching ScoreFlight.
    Centre(4, Line("Flight Score: %d", record >= 0 ? ScoreFlight(record) : 0), ClassWhite);
    const bool music = Mon.MusicPlaying != 0;
    // The music line takes row 11, so the key legend moves up to row 10 while music plays.
    const int legend = music ? 10 : 11;
    if (music) Centre(11, "F4=Stop Music");
    const bool deboarding = BoardingRun.UnloadArmed && !BoardingRun.UnloadDone;
    // F1 is withheld while passengers are still leaving: 120 aboard with 45 deboarded shows 75. A
    // flight without passengers is not held up by its unloading.
    const bool onboard = deboarding && f.Passengers > 0;
    if (onboard) {
        Centre(6, Line("Passengers Onboard: %d", f.Passengers - BoardingRun.Deboarded));
        Centre(legend, "F2=Details  F3=Statistics");
    } else {
        Centre(legend, "F1=Proceed  F2=Details  F3=Statistics");
    }
    if (HasNextLeg()) {
        DrawNextLegPassengers();
        Centre(8, Line("[Next leg will be to %s]", Generated.Legs[0]), ClassWhite);
    }
    if (Generated.Arrival > 0) {
        // The schedule is a clock number, hours times 100 plus minutes, and must become minutes
        // before subtracting: 1435 is 14 * 60 + 35 = 875.
        const int scheduled = Generated.Arrival / 100 * 60 + Generated.Arrival % 100;
        const int hour = Airline.ScoreLocal > 0 ? f.In.LocalHour : f.In.Hour;
        const int minute = Airline.ScoreLocal > 0 ? f.In.LocalMinute : f.In.Minute;
        int actual = hour * 60 + minute;
        // An arrival past midnight belongs to the next day. Scheduled 2350 is 1430 and actual 0010
        // is 10; the gap of 1420 is over half a day, so actual becomes 1450 and DIFF shows -20.
        if (scheduled - actual > 720) actual += 1440;
        Centre(9, Line("SCHED %04d ARRV %04d DIFF %d", Generated.Arrival, hour * 100 + minute, scheduled - actual));
    }
    KeysOn(!onboard, 1, 1, music, 0, 0, 0, 0, 0, 0);
}

void PageStatistics() {
    DrawHeader(0, PageTitle(5), 5);
    Screen.Live = 0;
    const FlightNow& f = Mon.Flight;
    char text[32];
    DisplaySpeed(f.TouchdownAirspeed, Profile.Speed, 0, text, sizeof text);
    AddPlainText(2, 5, Line("Ground Speed : %5s", text));
    AddPlainText(3, 5, Line("Landing Speed: %d FPM", std::abs(f.TouchdownRate)));
    // The G values are stored as whole numbers scaled by 10000, so 12500 shows as 1.25.
    AddPlainText(4, 5, Line("Minimum Gs   : %1.2f", f.MinG / 10000.0));
    AddPlainText(5, 5, Line("Maximum Gs   : %1.2f", f.MaxG / 10000.0));
    AddPlainText(6, 5, Line("Maximum Turb : %s", TurbulenceClass(Cabin.MaxTurbulence)));
    const int density = FuelDensityTenths();
    // Density is in tenths, hence the division by 10: 1000 gallons at 67 gives 6700. The tanks are
    // read at this moment, so fuel added after landing lowers the burn shown.
    const int left = static_cast<int>(CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * density / 10.0);
    const int burn = Plan.PlannedFuel - left;
    DisplayFuel(burn, Profile.Liquid, 0, density, text, sizeof text);
    AddPlainText(7, 5, Line("Fuel Burn    : %s", text));
    // A flight under a minute has no rate to give.
    if (f.BlockMinutes > 0) {
        // Whole units per minute come first and are then scaled to the hour: 5000 over 90 minutes
        // is 55 a minute, shown as 3300.
        DisplayFuel(burn / f.BlockMinutes * 60, Profile.Liquid, 0, density, text, sizeof text);
        AddPlainText(8, 5, Line("Fuel Burn PPH: %s", text));
    } else {
        AddPlainText(8, 5, "Fuel Burn PPH: N/A");
    }
    AddPlainText(9, 5, Line("Fault Code   : %d", f.FaultCode));
    Centre(11, "F9=Return");
    KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageHistory() {
    DrawHeader(0, PageTitle(18), 18);
    Screen.Live = 0;
    // Both calls must come before the lines below, which read Totals and Career.
    PilotTotals();
    CareerLevel(LastRecord());
    const int level = Career.Level;
    const int row = CareerRowOf(level);
    AddPlainText(2, 1, Line("Total Flights : %d", Totals.Flights));
    AddPlainText(3, 1, Line("Total Time    : %d:%02d", Totals.Minutes / 60, Totals.Minutes % 60));
    AddPlainText(4, 1, Line("Current Level : $%d/hr %s", CareerPay(level), CareerLevelName(level)));
    AddPlainText(5, 1, Line("Current Score : %d (%d %s)", Career.Average, Career.Flights,
                            Career.Flights >= 2 ? "flights" : "flight"));
    AddPlainText(6, 1, Line("Cash Earned   : $%d.00", Career.Earnings));
    const int toNext = CareerTable[row].Hours * 60 - Totals.Minutes;
    // Minutes still to fly: 100 hours less 5430 minutes is 570, shown as 9:30. Past the
    // requirement the value is negative, and AbsMinutes keeps a second minus sign out, so -90
    // shows as -1:30.
    AddPlainText(7, 1, Line("Time to Next  : %d:%02d", toNext / 60, AbsMinutes(toNext % 60)));
    AddPlainText(8, 1, Line("Score To Next : %d", CareerTable[row].Score));
    // At the top there is no level + 1 to look up, so the name and pay calls are skipped.
    if (level >= CareerLevels - 1) AddPlainText(9, 1, "Next Level    : You're on Top!");
    else AddPlainText(9, 1, Line("Next Level    : $%d/hr %s", CareerPay(level + 1), CareerLevelName(level + 1)));
    AddPlainText(11, 3, "F1=Review Details         F9=Exit");
    KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 1);
}

void PageFlightRecord() {
    Screen.Live = 0;
    PilotTotals();
    const int last = LastRecord();
    if (Totals.Flights <= 0 || last < 0) {
        DrawHeader(0, "Flight Record", 19);
        Centre(6, "You have not made any flights.");
        Centre(11, "F9=Return");
        return KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    }
    int index = Keys.RecordIndex;
    // Limits a local copy to the logbook, leaving Keys.RecordIndex as it was. The title counts
    // from 1, so index 0 is Flight Record 1.
    if (index < 0) index = 0;
    if (index > last) index = last;
    DrawHeader(0, Line("Flight Record %d", index + 1), 19);
    const FlightRecord& r = Logbook.Records[index];
    // The record's fields are copied by their full size and may have no terminator; the extra
    // zeroed byte ends a text that fills its field.
    char src[RecordAirportSize + 1] = {}, dst[RecordAirportSize + 1] = {}, type[sizeof r.ACType + 1] = {};
    std::memcpy(src, r.SRC, RecordAirportSize);
    std::memcpy(dst, r.DST, RecordAirportSize);
    std::memcpy(type, r.ACType, sizeof r.ACType);
    AddPlainText(2, 1, Line("Flight %d %s %s to %s", r.Logno, type, src, dst));
    // The Started line has to be written before the next GetTimeText call, which puts the arrival
    // in the same DateText and TimeText.
    GetTimeText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
    AddPlainText(3, 1, Line("Started  : %s %s", DateText, TimeText));
    if (r.Status <= 0) {
        AddPlainText(5, 7, "FLIGHT INCOMPLETE");
    } else {
        GetTimeText(r.InYear, r.InDay, r.InHour, r.Min);
        AddPlainText(4, 1, Line("Ended    : %s %s", DateText, TimeText));
        // The same airport at both ends is shown as a flight check, in place of the flags.
        if (std::strcmp(src, dst) == 0) {
            AddPlainText(5, 1, Line("%s Flight Check", type));
        } else {
            GetFlagsText(r.Special, r.PAX, 0);
            AddPlainText(5, 1, Line("Flags    : %s", FlagsText));
        }
        // The terminator is added because the crash test below uses strcmp.
        const char code[3] = {r.Code[0], r.Code[1], '\0'};
        int tol5 = 0, tol15 = 0;
        // Also fills both tolerances, so it must run before the comparisons. Only the part beyond
        // the tolerance is shown: 22 against 15 is 7 EARLY, and -12 against 5 is 7 LATE.
        const int d = GetBlockMargins(r.ETE, r.Minutes, &tol5, &tol15);
        if (RecordHasNoArrival(code)) AddPlainText(6, 1, "Arrival  : N/A");
        else if (d > tol15) AddPlainText(6, 1, Line("Arrival  : %d EARLY", d - tol15));
        else if (-d > tol5) AddPlainText(6, 1, Line("Arrival  : %d LATE", -d - tol5));
        else AddPlainText(6, 1, "Arrival  : ON-TIME");
        AddPlainText(7, 1, Line("Condition: %d/10", ConditionGrade(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed,
                                                                      r.AltMins, code)));
        const int score = ScoreFlight(index);
        const char* status = StatusText(code);
        AddPlainText(8, 1, Line("Score    : %d %s ", score, status));
        // ReasonAccepted belongs to the ScoreFlight call just above, so that call must stay first.
        // A crash never gets the remark.
        if (status[0] && !ScoreSheet.ReasonAccepted && std::strcmp(code, "XX") != 0)
            AddPlainText(9, 13, "(Reason Not Accepted)");
    }
    const bool later = index < last, earlier = index > 0;
    if (later) AddPlainText(10, 2, "F1=Next");
    if (earlier) AddPlainText(11, 2, "F2=Previous");
    AddPlainText(10, 15, "F3=First     F5=Justify");
    AddPlainText(11, 15, "F4=Last      F9=Done");
    KeysOn(later, earlier, 1, 1, 1, 0, 0, 0, 1, 1);
}

void PageScoreAudit() {
    DrawHeader(0, PageTitle(40), 40);
    Screen.Live = 0;
    const int count = ScoreSheet.Count < ScoreLineMax ? ScoreSheet.Count : ScoreLineMax;
    // The scroll keys stop at the last page of the sheet shown here.
    Keys.AuditLines = count;
    // Only the low end is limited here; a scroll past the end draws no rows, since the loop also
    // stops at count.
    const int first = Keys.AuditScroll < 0 ? 0 : Keys.AuditScroll;
    for (int i = 0; i < AuditRows && first + i < count; ++i) {
        const ScoreLine& l = ScoreSheet.Lines[first + i];
        AddPlainText(2 + i, 1, l.Text);
        // The sign has its own column, so the number is printed without one. Only lines with an
        // adjustment get a sign, and 0 points then shows a minus.
        if (l.Adjustment != 0) AddPlainText(2 + i, 32, l.Points < 1 ? "-" : "+");
        AddPlainText(2 + i, 34, Line("%2d", std::abs(l.Points)));
    }
    // With 20 lines F1 works while first is below 13, since a page starting at 13 already shows
    // the last seven. F3 and F4 appear from nine lines up.
    const bool next = first < count - AuditRows, previous = first > 0, ends = count >= 9;
    if (next) AddPlainText(10, 2, "F1=Next");
    if (previous) AddPlainText(11, 2, "F2=Previous");
    if (ends) {
        AddPlainText(10, 15, "F3=First");
        AddPlainText(11, 15, "F4=Last");
    }
    AddPlainText(11, 29, "F9=Done");
    KeysOn(next, previous, ends, ends, 0, 0, 0, 0, 1, 1);
}

void PageLevelReached() {
    ClearScreen(49);
    Screen.Live = 0;
    // Career and Totals are shown as they stand, so the level and the pilot's totals must have
    // been worked out before this page opens.
    const int level = Career.Level;
    const int row = CareerRowOf(level);
    Centre(1, "Congratulations!", ClassWhite);
    Centre(3, Line("You Have Achieved Level %d!", level));
    Centre(4, Line("<<< %s >>>", CareerLevelName(level)));
    Centre(5, Line("Pay rate will be $%d.00/hour", CareerPay(level)));
    Centre(7, Line("Advancement to level %d will require", level + 1));
    Centre(8, Line("%d flights, %d more hours, and an", CareerTable[row].Flights,
                   CareerTable[row].Hours - Totals.Minutes / 60));
    Centre(9, Line("average score of %d for this level.", CareerTable[row].Score));
    Centre(11, "F1=Proceed");
    KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void PageCheckRequired() {
    DrawHeader(0, PageTitle(50), 50);
    Screen.Live = 0;
    // After an accident the check flight cannot be waived: F2 is neither shown nor accepted.
    if (CheckRide.Accident) {
        AddPlainText(2, 1, "Because of the accident on your");
        AddPlainText(3, 1, Line("last flight in the %s aircraft,", Aircraft.Model));
        AddPlainText(4, 1, "you must complete a Check Flight.");
        Centre(11, "F1=Start Checkride   F9=Return");
        KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    } else {
        AddPlainText(2, 1, Line("Before you can conduct %s flights", Airline.Code));
        AddPlainText(3, 1, Line("in %s aircraft you must complete", Aircraft.Model));
        AddPlainText(4, 1, Line("a standard %s Check Flight.", Airline.Code));
        // A setting of 2 or more takes the waiver away; the same flag drives both legend and key.
        const bool waive = Airline.Checkride < 2;
        Centre(11, waive ? "F1=Checkride  F2=Waive  F9=Return" : "F1=Checkride  F9=Return");
        KeysOn(1, waive, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    AddPlainText(6, 1, "Requires: 7 total landings. ");
    AddPlainText(7, 1, "          1 emergency landing.");
    AddPlainText(8, 1, "          1 stall recovery.");
    AddPlainText(9, 1, "          1 360 steep turn.");
}

void PageCheckStatus() {
    DrawHeader(0, PageTitle(51), 51);
    Screen.Live = 1;
    const CheckrideExerciseState& c = CheckrideRun;
    static const char* const states[] = {"N/A", "Taxi", "Flight", "Landed"};
    // States outside 1 to 3 read N/A, which also keeps the index inside the table.
    const char* status = c.LandingState >= 1 && c.LandingState <= 3 ? states[c.LandingState] : "N/A";
    // An armed exercise replaces the landing status, and the emergency landing comes first if more
    // than one is armed.
    if (c.EngineArmed) Centre(2, "Status: Emergency Landing");
    else if (c.SteepArmed) Centre(2, Line("Status: Steep Turn (%d)", c.SteepState));
    else if (c.StallArmed) Centre(2, Line("Status: Stall Recovery (%d)", c.StallState));
    else Centre(2, Line("Status: %s", status));
    AddPlainText(4, 5, "Landings............");
    AddPlainText(5, 5, "Emergency Landing...");
    AddPlainText(6, 5, "Steep Turns.........");
    AddPlainText(7, 5, "Stall Recovery......");
    Text(4, 27, Line("%d", c.GoodLandings), ClassWhite);
    Text(5, 27, c.EngineOutPassed ? "Complete" : "Pending", ClassWhite);
    Text(6, 27, c.SteepPassed ? "Complete" : "Pending", ClassWhite);
    Text(7, 27, c.StallPassed ? "Complete" : "Pending", ClassWhite);
    // A result takes row 9, so the climb hint and the congratulations, which use the same row, are
    // held back while it shows.
    const bool message = c.Result[0] != '\0';
    if (message) Centre(9, c.Result, ClassRed);
    const int height = Mon.AboveGround;
    int k1 = 0, k2 = 0, k3 = 0;
    // Exercises are offered only in the Flight state and from 3000 up. The flags k1 to k3 are set
    // along with the legends, so a passed exercise has neither its text nor its key.
    if (c.LandingState == 2 && height > 2999) {
        if (!c.EngineOutPassed) {
            k1 = 1;
            // F1 and F3 share row 10; whichever is left alone there is centred.
            if (c.StallPassed) Centre(10, "F1=Emergency Ldg", ClassBlue);
            else Text(10, 1, "F1=Emergency Ldg", ClassBlue);
        }
        if (!c.SteepPassed) {
            k2 = 1;
            Text(11, 1, "F2=Steep Turns", ClassBlue);
        }
        if (!c.StallPassed) {
            k3 = 1;
            if (c.EngineOutPassed) Centre(10, "F3=Stall Recovery", ClassBlue);
            else Text(10, 19, "F3=Stall Recovery", ClassBlue);
        }
    } else if (height > 10 && !message) {
        // Also reached above 3000 when the landing state is not Flight. While an exercise is open
        // the climb hint shows; the congratulations need all three passed and the full number of
        // landings.
        const bool open = !c.EngineOutPassed || !c.SteepPassed || !c.StallPassed;
        if (open) {
            char altitude[32];
            DisplayAltitude(3000, Profile.Altitude, 0, altitude, sizeof altitude);
            Centre(9, Line("(Climb to > %s AGL for tests)", altitude), ClassWhite);
        } else if (c.GoodLandings >= CheckrideLandingMax) {
            Centre(9, "Congratulations! Check Ride Passed!", ClassWhite);
        }
    }
    // Only the wording of F9 depends on this; the key itself is accepted either way.
    const bool record = (CheckRide.Progress & 7) != 0 && OnGround();
    const char* end = record ? "F9=End and Record" : "F9=End Checkride";
    // F2 holds the left of row 11, so the F9 text moves right to leave it room.
    if (k2) Text(11, 19, end, ClassBlue);
    else Centre(11, end, ClassBlue);
    KeysOn(k1, k2, k3, 0, 0, 0, 0, 0, 1, 0);
}

void PageInstructions() {
    DrawHeader(0, PageTitle(52), 52);
    Screen.Live = 1;
    const CheckrideExerciseState& c = CheckrideRun;
    struct Test {
        const char* title;
        const char* lines[5];
    };
    static const Test tests[] = {
        {"Simulated Emergency Landing",
         {"This test will temporarily fail one", "engine.  You must then land the air-",
          "craft safely to pass this test.  You", "may press F9 at any time to end the ",
          "test and re-enable the disabled engine."}},
        {"Steep Turn Check",
         {"This test requires that you enter a ", "steep turn of at least 40 degree bank,",
          "hold that angle of bank thru a 360 de-", "gree turn, then level out without loss",
          "or gain of more than 150 feet altitude."}},
        {"Stall Recovery Check",
         {"This test requires that you enter a ", "full stall of the aircraft lasting at,",
          "least 3 seconds, then recover to a nor-", "mal flight attitude without loss of ",
          "more than 400 feet of altitude."}},
    };
    // The first selected test wins. With none selected the index is -1, the tables are not touched
    // and only F9 is accepted.
    const int test = Keys.TestSelected[0] ? 0 : Keys.TestSelected[1] ? 1 : Keys.TestSelected[2] ? 2 : -1;
    if (test >= 0) {
        Centre(2, tests[test].title, ClassWhite);
        for (int i = 0; i < 5; ++i) AddPlainText(4 + i, 1, tests[test].lines[i]);
        // Both arrays follow the order of tests, so one index serves all the tables. The emergency
        // landing has no phase of its own, hence the fixed 0 and its two equal texts.
        const int armed[] = {c.EngineArmed, c.SteepArmed, c.StallArmed};
        const int phase[] = {0, c.SteepState, c.StallState};
        if (armed[test]) {
            static const char* const running[][2] = {{"Land Aircraft Safely", "Land Aircraft Safely"},
                                                     {"Start Turn When Ready", "Hold Turn Until Complete"},
                                                     {"Execute Stall When Ready", "Execute Stall Recovery"}};
            // Phase 0 is waiting for the pilot to begin; any other value counts as under way.
            Centre(9, running[test][phase[test] == 0 ? 0 : 1], ClassWhite);
            Centre(11, test == 0 ? "F9=Cancel test, re-enable engine" : "F9=Cancel test", ClassBlue);
            // F1 is off while the test is armed, so it cannot be started a second time.
            KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        } else {
            Centre(11, test == 0 ? "F1=Start Emergency  F9=End Test" : "F1=Start Test  F9=End Test", ClassBlue);
            KeysOn(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        }
    } else {
        KeysOn(0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    }
    // Drawn outside the branches, so a result shows whether or not a test is selected; row 10 is
    // left free by the texts above.
    if (c.Result[0]) Centre(10, c.Result, ClassRed);
}

} // namespace legacy
