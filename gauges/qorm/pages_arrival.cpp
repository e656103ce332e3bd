// The end of a flight and the career: Arrival, Flight Complete, the
// flight's statistics, the history summary, the logbook record by record
// and a new level.
#include <cstdlib>
#include <cstring>

#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/departure.h"
#include "engine/device/display.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/dispatch.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "engine/world/currentflight.h"
#include "engine/world/parking.h"
#include "engine/groundops/loading.h"
#include "engine/state/airports.h"
#include "engine/state/loadmap.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "gauges/qorm/pages_own.h"

using namespace qorm;

namespace {

// The flight the arrival page ran block-in for: its number and block-out
// stamp. Re-rendering the live page must not close the flight again.
struct ArrivalBlockIn {
    // Starts false, so a zeroed record matches no flight, not even one whose number and stamp are
    // still zero.
    bool done;
    int logno;
    ZuluStamp out;
};
// Outlives the single drawing: RunBlockInOnce fills it, SameFlight compares it on each redraw and
// ResetArrivalBlockIn clears it.
ArrivalBlockIn BlockIn{};

// The flight number alone is not enough, because the same number can be flown again. The block-out
// year, day, hour and minute must agree as well before the block-in counts as already done.
bool SameFlight(const ArrivalBlockIn& b) {
    const ZuluStamp& o = Monitor.BlockOutStamp;
    return b.done && b.logno == OpenFlight.Logno && b.out.Year == o.Year && b.out.Day == o.Day &&
           b.out.Hour == o.Hour && b.out.Minute == o.Minute;
}

// The flight is noted in BlockIn before the closing calls are made. If one of them led back to a
// redraw of this page, SameFlight would already hold and the flight would not be closed twice.
void RunBlockInOnce() {
    if (SameFlight(BlockIn)) return;
    BlockIn.done = true;
    BlockIn.logno = OpenFlight.Logno;
    BlockIn.out = Monitor.BlockOutStamp;
    // An OnText that is already filled is kept; SOnT runs just when the text is empty. SIT and the
    // log request follow in the same order as in GearUpLanding on the Flight Status page.
    if (!Monitor.OnText[0]) SOnT(1);
    SIT(OpenFlight.Logno);
    TAGI("Writelog(0) Location 29", 1);
}

// The difference is signed: zero or more means minutes to spare, below zero means minutes over.
// Both tolerances are inclusive. With early 5 and late 10, a difference of 5 is ON-TIME and 6 is
// EARLY, while -10 is ON-TIME and -11 is LATE.
const char* ArrivalWord(int difference, int early, int late) {
    if (difference >= 0) return difference <= early ? "ON-TIME" : "EARLY";
    return -difference <= late ? "ON-TIME" : "LATE";
}

// Rows 7 and 8 while the aircraft is not yet at its spot; true when drawn.
bool SpotGuidance() {
    const char* destination = CurrentFlight.Destination;
    // The parking table holds one airport at a time. Comparing its code first keeps the load from
    // being repeated on each redraw while the aircraft is taxiing at the destination.
    if (std::strcmp(ParkingTable.Icao, destination) != 0) LoadG5(destination);
    if (OpenFlight.GateNumber >= 1)
        GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
    else
        GetNearestSpot(1);
    // With the ramp optional, a flight of this type has no spot to reach. The index is set to -1
    // as well as returning false, so that later readers of CurrentSpot see no spot either.
    if (OpenFlight.Type == 1 && Airline.RampOptional == 1) {
        CurrentSpot.GateIndex = -1;
        return false;
    }
    const int spot = CurrentSpot.GateIndex;
    // No spot found, or the parking requirement waived: the caller then goes on to offer the
    // unloading instead of showing directions.
    if (spot < 0 || Requests.ParkingWaived) return false;
    // HelipadGateIndex is a marker and not a position in Spots, so it is let past the range check
    // here and given a fixed radius of 50 below. Without that exception the lookup in Spots would
    // use the marker as an index.
    if (spot != HelipadGateIndex && spot > ParkingTable.HighestIndex) return false;
    const int radius = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
    // The aircraft counts as parked within twice the spot's radius. For a radius of 20, a distance
    // of 40 ends the guidance and 41 still shows it.
    if (CurrentSpot.Distance <= 2 * radius) return false;
    char name[40] = "";
    ParkingName(spot, name, 0);
    Centre(7, ColourWhite, "Taxi to Nearest Gate:");
    Centre(8, ColourWhite, "%s (%d/%dM)", name, CurrentSpot.Course, CurrentSpot.Distance);
    return true;
}

bool HasNextLeg() {
    return OpenFlight.NextLegs[0][0] != '\0';
}

// Limits the stored count to 0..LogbookMax, so that a count minus one can be used as an index into
// the records. An empty logbook gives 0, which CommFlightRecord must test before it indexes.
int Records() {
    return Logbook.Count > 0 ? (Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax) : 0;
}

// Clamps to the first or last pay level, which lets callers ask for level + 1 without a check of
// their own: past the top they get the last entry again.
const PayLevel& LevelEntry(int level) {
    if (level < 0) level = 0;
    return PayLevelTable[level > PayLevelCount - 1 ? PayLevelCount - 1 : level];
}
// The same clamp for the EmployeeLevels arrays, whose length is EmployeeLevelCount and not
// PayLevelCount. Use this one for Hours, LevelScore and Requirement, and LevelEntry for pay and
// name.
int TableIndex(int level) {
    return level < 0 ? 0 : level > EmployeeLevelCount - 1 ? EmployeeLevelCount - 1 : level;
}

const char* TurbulenceName(int level) {
    static const char* const names[] = {"None", "Light", "Moderate", "Heavy", "Severe"};
    return level >= 0 && level <= 4 ? names[level] : "N/A";
}

struct ReasonText {
    const char* code;
    const char* text;
};
// The first letter groups the codes: C for canceled, D for delayed and A for diverted, with XX
// standing apart. The reason pages store codes of the same form, so a code added there needs a row
// here to be shown in the flight record.
constexpr ReasonText Reasons[] = {
    {"CW", "(Canceled/Weather)"},    {"CM", "(Canceled/Mech.)"},   {"CP", "(Canceled/Pilot)"},
    {"CR", "(Canceled/Reassigned)"}, {"DP", "(Delayed/Pilot)"},    {"DW", "(Delayed/Weather)"},
    {"DM", "(Delayed/Mech.)"},       {"AW", "(Diverted/Weather)"}, {"AM", "(Diverted/Mech.)"},
    {"AC", "(Diverted/Emergency)"},  {"AO", "(Diverted/Other)"},   {"XX", "(CRASH)"},
};

// Compares two characters at most, so text after the code is ignored. An empty or one-letter code
// matches no two-letter code, since the comparison stops at its terminator.
bool CodeIs(const char* code, const char* two) {
    return std::strncmp(code, two, 2) == 0;
}

// An unknown or empty code gives an empty string and not null; the caller prints the result
// directly and tests its first character to see whether there was a reason.
const char* ReasonFor(const char* code) {
    for (const ReasonText& r : Reasons)
        if (CodeIs(code, r.code)) return r.text;
    return "";
}

// "date time" of a stamp: the local one marked "L", a zulu-times record's
// (negative year) zulu one marked "Z".
void StampText(int year, int day, int hour, int minute, int localYear, int localDay, int localHour,
               int localMinute, char* out, int size) {
    char zone = 'Z';
    // The sign of the year carries the choice of clock. A year of -2024 is passed on as 2024 with
    // the zulu day and time, and the mark stays Z; a year of zero or more uses the local values
    // and the mark L.
    if (year < 0) {
        GetTimeText(-year, day, hour, minute);
    } else {
        GetTimeText(localYear, localDay, localHour, localMinute);
        zone = 'L';
    }
    char time[sizeof Times.TimeText];
    // GetTimeText leaves its result in the shared Times buffers. The time is copied out so that
    // its last character can be changed without altering the shared text.
    scpy(time, sizeof time, Times.TimeText);
    const size_t n = std::strlen(time);
    // The zone letter replaces the last character of the time text instead of being appended. The
    // length test matters because n is unsigned: for an empty text n - 1 would wrap to a huge
    // index.
    if (n > 0) time[n - 1] = zone;
    FormatCut(out, size, "%s %s", Times.DateText, time);
}

} // namespace

// After this the next drawing of the Arrival page runs the block-in again, even for the same
// flight number and block-out stamp.
void ResetArrivalBlockIn() {
    BlockIn = ArrivalBlockIn{};
}

// ------------------------------------------------------------ 29 Arrival

void CommArrival() {
    MonitorState& m = Monitor;
    DrawPageHeader("Arrival", 29);
    // Comes before the margin and tolerances are read below. They are read through a reference to
    // Monitor, so the page shows the values as they stand after the block-in.
    RunBlockInOnce();
    Centre(2, ColourGreen, "Flight %d has arrived at %s", OpenFlight.Logno, CurrentFlight.Destination);
    // The blanks after the colon hold the time: written after the whole
    // line it would run off the screen.
    static const char lead[] = " Arrival Time was   :        ";
    Centre(3, ColourGreen, "%s", lead);
    const int a = std::abs(m.BlockMargin);
    // Places the time inside the blanks of the centred lead. Taking the lead's length from the
    // column after it gives its first column; the colon is at offset 20, and the 2 more leaves one
    // blank, so the time starts 22 columns into the lead.
    const int at = AfterCentred(lead) - static_cast<int>(std::strlen(lead)) +
                   static_cast<int>(std::strchr(lead, ':') - lead) + 2;
    // Shows the whole margin without its sign, and the word tells the direction. A margin of -75
    // gives "1:15 LATE" when the late tolerance is below 75, and "1:15 ON-TIME" otherwise.
    Text(3, at, ColourGreen, "%d:%02d %s", a / 60, a % 60,
         ArrivalWord(m.BlockMargin, m.EarlyTolerance, m.LateTolerance));
    if (m.FerryFlight)
        Centre(4, ColourGreen, "Ferry Flight Complete");
    else
        Centre(4, ColourGreen, "Flight %d Complete", OpenFlight.Logno);
    int f1 = 0;
    if (SpotGuidance()) {
        // The gate lines stand in for the key until the aircraft is there.
    } else if (m.FerryFlight) {
        Centre(7, ColourWhite, "Press F1 to End Flight");
        Centre(11, ColourBlue, "F1=Proceed");
        f1 = 1;
    } else if (ReadyToUnload() > 0) {
        // What is still missing for the unloading takes the place of the F1 prompt. At most three
        // lines are drawn, on rows 7 to 9, which keeps them clear of the menu row.
        int n = LoadingChecklist.count;
        if (n > 3) n = 3;
        for (int i = 0; i < n; ++i)
            Text(7 + i, 6, ColourWhite, "%s", LoadingChecklist.lines[i]);
    } else {
        Centre(7, ColourWhite, "Press F1 to Start Unload");
        Centre(11, ColourBlue, "F1=Proceed");
        f1 = 1;
    }
    // The first nine arguments stand for F1 to F9. F1 is live just in the two branches that drew
    // "F1=Proceed", so the key cannot start the unload while directions or checklist lines are
    // showing.
    KeysOf(f1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(1);
}

// ------------------------------------------------------------ 30 Flight Complete

void CommFlightComplete() {
    MonitorState& m = Monitor;
    DrawPageHeader("Flight Complete", 30);
    // Only a record the logbook took is "logged".
    if (Logbook.LastWriteFailed)
        Centre(3, ColourRed, "Flight %d was NOT logged.", OpenFlight.Logno);
    else
        Centre(3, ColourGreen, "Flight %d has been logged.", OpenFlight.Logno);
    // A resumed flight whose release is already in the logbook is scored by that record's index. A
    // continuing leg, or a flight without such a record, is scored by the last log entry instead.
    const bool resumed = Resume.ReleaseWritten && Resume.RecordIndex >= 0 && !m.ContinuingLeg;
    Centre(4, ColourWhite, "Flight Score: %d", ScoreFlight(resumed ? Resume.RecordIndex : LastLogIndex()));
    const bool music = m.MusicPlaying != 0;
    // F4 needs row 11 while music plays, so the main menu moves up to row 10.
    const int menuRow = music ? 10 : 11;
    if (music) Centre(11, ColourBlue, "F4=Stop Music");
    // Counts the passengers still aboard once deboarding has started, and is 0 before that. With
    // 120 passengers and 45 unloaded it gives 75, and F1 is neither offered nor enabled until it
    // falls to 0.
    const int aboard = Requests.DeboardingStarted ? OpenFlight.PAX - Boarding.Unloaded : 0;
    if (aboard > 0) {
        Centre(6, ColourGreen, "Passengers Onboard: %d", aboard);
        Centre(menuRow, ColourBlue, "F2=Details  F3=Statistics");
    } else {
        Centre(menuRow, ColourBlue, "F1=Proceed  F2=Details  F3=Statistics");
    }
    if (HasNextLeg()) Centre(8, ColourWhite, "[Next leg will be to %s]", OpenFlight.NextLegs[0]);
    // A negative Arrival means there is no scheduled time, and the comparison line is left out.
    if (OpenFlight.Arrival >= 0) {
        const bool zulu = m.ZuluTimes != 0;
        const int hour = zulu ? m.InStamp.Hour : m.InLocalStamp.Hour;
        const int minute = zulu ? m.InStamp.Minute : m.InLocalStamp.Minute;
        // Arrival is a clock time written as hhmm, so it is split into hours and minutes before
        // subtracting: 1435 becomes 14 * 60 + 35 = 875.
        const int scheduled = OpenFlight.Arrival / 100 * 60 + OpenFlight.Arrival % 100;
        const int actual = hour * 60 + minute;
        int difference = scheduled - actual;
        // Handles an arrival just after midnight for a time scheduled before it. Scheduled 2350 is
        // 1430 and an arrival at 0010 is 10, a raw difference of 1420; since 10 is below 710, a
        // day is taken off and the line shows -20, twenty minutes late.
        if (actual < scheduled - 720) difference -= 1440;
        Centre(9, ColourGreen, "SCHED %04d ARRV %04d DIFF %d", OpenFlight.Arrival, hour * 100 + minute,
               difference);
    }
    KeysOf(aboard > 0 ? 0 : 1, 1, 1, music, 0, 0, 0, 0, 0, 0);
    Live(1);
}

// ------------------------------------------------------------ 5 Statistics

void CommStatistics() {
    DrawPageHeader("Statistics", 6);
    char value[32];
    DisplaySpeed(static_cast<int>(LinkInputs.GroundSpeed), Profile.Speed, 0, value, 8);
    Text(2, 5, ColourGreen, "Ground Speed : %s", value);
    Text(3, 5, ColourGreen, "Landing Speed: %d FPM", std::abs(OpenFlight.LandSpeed));
    // G values are kept as integers scaled by 10000, so 12500 is shown as 1.25.
    Text(4, 5, ColourGreen, "Minimum Gs   : %1.2f", OpenFlight.MinG / 10000.0);
    Text(5, 5, ColourGreen, "Maximum Gs   : %1.2f", OpenFlight.MaxG / 10000.0);
    Text(6, 5, ColourGreen, "Maximum Turb : %s", TurbulenceName(Monitor.MaxTurb));
    const int burn = Monitor.DepartureFuel - FuelAboardPounds();
    DisplayFuel(burn, Profile.Liquid, 0, FuelWeight(), value, 8);
    Text(7, 5, ColourGreen, "Fuel Burn    : %s", value);
    // Before a first whole minute there is no rate to give.
    const int minutes = OpenFlight.Minutes > 0 ? OpenFlight.Minutes : Monitor.FlightMinutes;
    // The flight's own minutes are used when they are set, otherwise the monitor's running count.
    // The division comes first and is in whole pounds: 1000 pounds in 45 minutes is 22 a minute,
    // shown as 1320 an hour.
    if (minutes > 0)
        DisplayFuel(burn / minutes * 60, Profile.Liquid, 0, FuelWeight(), value, 8);
    else
        scpy(value, sizeof value, "N/A");
    Text(8, 5, ColourGreen, "Fuel Burn PPH: %s", value);
    Text(9, 5, ColourGreen, "Fault Code   : %d", OpenFlight.Fault);
    Centre(11, ColourBlue, "F9=Return");
    KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(0);
}

// ------------------------------------------------------------ 18 History Summary

void CommHistorySummary() {
    DrawPageHeader("History Summary", 18);
    EvalHistory();
    // The argument is the index of the last record, so an empty logbook passes -1. The totals are
    // read from PilotTotals afterwards, so this call must stay ahead of the lines below.
    GetPilotTotals(Records() - 1);
    const PilotTotalsState& t = PilotTotals;
    Text(2, 1, ColourGreen, "Total Flights : %d", t.Flights);
    Text(3, 1, ColourGreen, "Total Time    : %d:%02d", t.TotalMinutes / 60, t.TotalMinutes % 60);
    const int level = t.Level < 0 ? 0 : t.Level;
    Text(4, 1, ColourGreen, "Current Level : $%d/hr %s", LevelEntry(level).Pay, LevelEntry(level).Name);
    const int average = t.LevelAverage < 0 ? 0 : t.LevelAverage;
    Text(5, 1, ColourGreen, "Current Score : %d (%d %s)", average, t.LevelCount,
         t.LevelCount == 1 ? "flight" : "flights");
    Text(6, 1, ColourGreen, "Cash Earned   : $%d.00", t.PayTotal);
    // From level 9 on there is no next level to count towards, so the time is fixed at 0:00. The
    // score lookup still goes through TableIndex, which keeps level + 1 inside the array.
    if (level >= 9) {
        Text(7, 1, ColourGreen, "Time to Next  : 0:00");
        Text(8, 1, ColourGreen, "Score To Next : %d", EmployeeLevels.LevelScore[TableIndex(level + 1)]);
        Text(9, 1, ColourGreen, "Next Level    : You're on Top!");
    } else {
        const int next = TableIndex(level + 1);
        // Required hours are turned into minutes in 64 bits before the flown time is taken off.
        // With 100 hours required and 5400 minutes flown, 600 remain and the line shows 10:00; a
        // pilot already past the hours gets 0:00 and no negative time.
        long long remaining = static_cast<long long>(EmployeeLevels.Hours[next]) * 60 - t.TotalMinutes;
        if (remaining < 0) remaining = 0;
        Text(7, 1, ColourGreen, "Time to Next  : %lld:%02lld", remaining / 60, remaining % 60);
        Text(8, 1, ColourGreen, "Score To Next : %d", EmployeeLevels.LevelScore[next]);
        Text(9, 1, ColourGreen, "Next Level    : $%d/hr %s", LevelEntry(level + 1).Pay,
             LevelEntry(level + 1).Name);
    }
    Text(11, 3, ColourBlue, "F1=Review Details       F9=Return");
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(0);
}

// ------------------------------------------------------------ 19 Flight Record

void CommFlightRecord() {
    EvalHistory();
    const int count = Records();
    // Has to return here: with no records the clamps below would leave the index at 0 and the page
    // would read a record that does not exist.
    if (count == 0) {
        DrawPageHeader("Flight Record", 19);
        Centre(6, ColourGreen, "You have not made any flights.");
        Centre(11, ColourBlue, "F9=Return");
        KeysOf(0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
        Live(0);
        return;
    }
    // A reference, so the clamped index is stored back in Requests. A request past either end of
    // the logbook settles on the nearest record and stays there for the next step.
    int& index = Requests.RecordToShow;
    if (index < 0) index = 0;
    if (index > count - 1) index = count - 1;
    char title[40];
    FormatCut(title, sizeof title, "Flight Record %d", index + 1);
    DrawPageHeader(title, 19);
    const FlightRecord& r = Logbook.Records[index];
    char stamp[40];
    Text(2, 1, ColourGreen, "Flight %d %s %s to %s", r.Logno, r.ACType, r.SRC, r.DST);
    StampText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin, r.OutYearLocal, r.OutDayLocal, r.OutHourLocal,
              r.OutMinLocal, stamp, sizeof stamp);
    Text(3, 1, ColourGreen, "Started  : %s", stamp);
    // An open record has a start but no end yet, so its end, flags, arrival and score are left
    // out.
    if (r.Status < 1) {
        Text(5, 7, ColourGreen, "FLIGHT INCOMPLETE");
    } else {
        const bool zulu = r.OutYear < 0 || r.InYear < 0;
        // One negative year marks the whole record as zulu. The end year is forced negative so
        // that StampText picks the same clock for both lines: with OutYear -2024 and InYear 2024,
        // it receives -2024.
        StampText(zulu ? -std::abs(static_cast<int>(r.InYear)) : r.InYear, r.InDay, r.InHour, r.Min,
                  r.InYearLocal, r.InDayLocal, r.InHourLocal, r.InMinLocal, stamp, sizeof stamp);
        Text(4, 1, ColourGreen, "Ended    : %s", stamp);
        // A flight that ends where it began is shown as a check flight, without the payload flags.
        if (std::strcmp(r.SRC, r.DST) == 0) {
            Text(5, 1, ColourGreen, "Flags    : %s Flight Check", r.ACType);
        } else {
            GetFlagsText(r.Special, r.PAX);
            Text(5, 1, ColourGreen, "Flags    : %s", ManifestWeights.FlagsText);
        }
        // Canceled and crashed flights have no arrival to compare with the schedule. Delayed and
        // diverted ones go on to the margin below.
        if (CodeIs(r.Code, "CW") || CodeIs(r.Code, "CM") || CodeIs(r.Code, "CR") || CodeIs(r.Code, "XX") ||
            CodeIs(r.Code, "CP")) {
            Text(6, 1, ColourGreen, "Arrival  : N/A");
        } else {
            int late = 0, early = 0;
            // The margin is positive for early and negative for late, and the line gives just the
            // part beyond the tolerance. With an early tolerance of 5, a margin of 12 reads "7
            // EARLY" and a margin of 5 reads "ON-TIME".
            const int d = GetBlockMargins(r.ETE, r.Minutes, &late, &early);
            if (d >= 0 && d > early)
                Text(6, 1, ColourGreen, "Arrival  : %d EARLY", d - early);
            else if (d < 0 && -d > late)
                Text(6, 1, ColourGreen, "Arrival  : %d LATE", -d - late);
            else
                Text(6, 1, ColourGreen, "Arrival  : ON-TIME");
        }
        char letters[16] = "";
        const int condition =
            EvalCondition(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.Code, letters);
        Text(7, 1, ColourGreen, "Condition: %d/10", condition);
        // Run before ScoreSheet.Justified is read below; with the order reversed the flag could
        // belong to a record scored earlier.
        const int score = ScoreFlight(index);
        // A mechanical reason is always accepted.
        const bool accepted = ScoreSheet.Justified || (r.Code[0] && r.Code[1] == 'M');
        const char* reason = ReasonFor(r.Code);
        Text(8, 1, ColourGreen, "Score    : %d %s ", score, reason);
        // The rejection is shown when a known reason was given and not accepted. A crash is left
        // out because it is not an excuse the pilot offered.
        if (reason[0] && !CodeIs(r.Code, "XX") && !accepted)
            Text(9, 13, ColourGreen, "(Reason Not Accepted)");
    }
    // Decides both the labels and the keys, so F1 is dead on the last record and F2 on the first.
    const bool next = index<count - 1, previous = index> 0;
    if (next) Text(10, 2, ColourBlue, "F1=Next");
    if (previous) Text(11, 2, ColourBlue, "F2=Previous");
    Text(10, 15, ColourBlue, "F3=First     F5=Justify");
    Text(11, 15, ColourBlue, "F4=Last      F9=Return");
    KeysOf(next, previous, 1, 1, 1, 0, 0, 0, 1, 1);
    Live(0);
}

// ------------------------------------------------------------ 49 level achieved

void CommLevelAchieved() {
    ClearScreen(49);
    const int level = PilotTotals.Level < 0 ? 0 : PilotTotals.Level;
    // Index for the requirement arrays, held inside their bounds. The text uses the unclamped
    // level, so the number shown to the pilot stays the real one.
    const int entry = TableIndex(level);
    Centre(1, ColourWhite, "Congratulations!");
    Centre(3, ColourGreen, "You Have Achieved Level %d!", level);
    Centre(4, ColourGreen, "<<< %s >>>", LevelEntry(level).Name);
    Centre(5, ColourGreen, "Pay rate will be $%d.00/hour", LevelEntry(level).Pay);
    Centre(7, ColourGreen, "Advancement to level %d will require", level + 1);
    Centre(8, ColourGreen, "%d flights, %d more hours, and an", EmployeeLevels.Requirement[entry],
           EmployeeLevels.Hours[entry] - PilotTotals.TotalHours);
    Centre(9, ColourGreen, "average score of %d for this level.", EmployeeLevels.LevelScore[entry]);
    Centre(11, ColourBlue, "F1=Proceed");
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Live(0);
}

// ------------------------------------------------------------ 31 Refueling

void CommRefueling() {
    DrawPageHeader("Refueling", 31);
    GetCurrentAirport(0);
    FlightInputs& f = CurrentFlight;
    MonitorState& m = Monitor;
    // The leg from here is planned for the display only: the flight keeps
    // its own distance, heading, ground minutes and fuel.
    const int distance0 = f.Distance, course0 = f.Course, taxi0 = f.TaxiMinutes, fuel0 = f.BlockFuel;
    const int dst = FindIcao(f.Destination);
    int distance = 0;
    if (dst >= 0)
        distance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[dst],
                               AirportTable.Lon[dst], GetMagVar());
    // Falls back to the planned altitude when the monitor has none. This one is kept: it is not
    // among the values put back after the planning below.
    if (m.CruiseAltitude == 0) m.CruiseAltitude = f.CruiseAltitude;
    // Refreshes LoadState.SimPayload, which the planning call takes as its payload.
    GetSimPayload();
    NewDes(6, LoadState.SimPayload, 1, m.CruiseAltitude, CurrentAirport.Icao, f.Destination);
    // NewDes leaves its result in CurrentFlight, so the fuel must be picked up before the four
    // saved values are written back. Restoring first would show the flight's original block fuel
    // as the amount required.
    const int fuel = f.BlockFuel;
    f.Distance = distance0;
    f.Course = course0;
    f.TaxiMinutes = taxi0;
    f.BlockFuel = fuel0;
    char value[32];
    Centre(2, ColourGreen, "Refueling at %s", CurrentAirport.Icao);
    DisplayDistance(distance, Profile.Distance, 0, value, sizeof value);
    Centre(3, ColourGreen, "Destination: %s Distance: %s", f.Destination, value);
    DisplayFuel(fuel, Profile.Liquid, 0, FuelWeight(), value, sizeof value);
    Centre(4, ColourGreen, "Estimated Fuel Required: %s", value);
    Centre(6, ColourWhite, "Refuel now, press F1 when complete");
    Centre(11, ColourBlue, "F1=Proceed    F9=Cancel Flight");
    KeysOf(1, 0, 0, 0, 0, 0, 0, 0, 1, 0);
    Live(0);
}

// ------------------------------------------------------------ 40 Score Audit

void CommScoreAudit() {
    DrawPageHeader("Score Audit", 40);
    const ScoreSheetState& sheet = ScoreSheet;
    const int count = sheet.Count < 0 ? 0 : sheet.Count > ScoreItemMax ? ScoreItemMax : sheet.Count;
    int first = sheet.FirstShown;
    // A start position outside the list falls back to the top, which also covers an empty sheet,
    // where the loop then draws nothing.
    if (first < 0 || first >= count) first = 0;
    for (int i = 0; i < 7 && first + i < count; ++i) {
        const ScoreItem& item = sheet.Items[first + i];
        char text[ScoreTextSize + 1];
        // The precision stops the read after ScoreTextSize characters, so an item's text may fill
        // its field without a terminator.
        FormatCut(text, sizeof text, "%.*s", ScoreTextSize, item.Text);
        Text(2 + i, 1, ColourGreen, "%s", text);
        // An item marked ScoreNoPoints is a plain text line. That differs from zero points, which
        // prints a 0 without a sign.
        if (item.Points == ScoreNoPoints) continue;
        if (item.Points >= 1)
            Text(2 + i, 32, ColourGreen, "+");
        else if (item.Points < 0)
            Text(2 + i, 32, ColourGreen, "-");
        Text(2 + i, 34, ColourGreen, "%2d", std::abs(item.Points));
    }
    const bool next = count - first - 1 > 7;
    const bool previous = first > 0;
    const bool ends = count >= 9;
    if (next) Text(10, 2, ColourBlue, "F1=Next");
    if (previous) Text(11, 2, ColourBlue, "F2=Previous");
    if (ends) {
        Text(10, 15, ColourBlue, "F3=First");
        Text(11, 15, ColourBlue, "F4=Last");
    }
    Text(11, 29, ColourBlue, "F9=Return");
    KeysOf(next, previous, ends, ends, 0, 0, 0, 0, 1, 1);
    Live(0);
}

// ------------------------------------------------------------ 61 Parking

void CommParking() {
    DrawPageHeader("Parking", 61);
    const bool assigned = OpenFlight.GateNumber >= 1;
    const char* airport = CurrentFlight.Destination;
    if (assigned) {
        // An assigned gate belongs to the destination, so that airport's table must be loaded
        // before the distance is taken. Without an assignment the airport the aircraft is at is
        // used instead.
        if (std::strcmp(ParkingTable.Icao, airport) != 0) LoadG5(airport);
        GetSpotDistance(OpenFlight.GateNumber, OpenFlight.GateName);
        Centre(3, ColourGreen, "You have been assigned to a parking");
        Centre(4, ColourGreen, "location and must unload there:");
    } else {
        airport = CurrentAirport.Icao;
        if (std::strcmp(ParkingTable.Icao, airport) != 0) LoadG5(airport);
        GetNearestSpot(1);
        // Gates are asked for just when the profile requires them and the loaded table has at
        // least one; an airport without spots lets the pilot park anywhere.
        const bool gates = Profile.RequireGate == 1 && ParkingTable.HighestIndex >= 0;
        Centre(3, ColourGreen, "%s",
               gates ? "You may park at any gate, ramp or dock," : "You may park anywhere on the airport -");
        Centre(4, ColourGreen, "the nearest parking location is:");
    }
    const int spot = CurrentSpot.GateIndex;
    if (spot >= 0 && (spot == HelipadGateIndex || spot <= ParkingTable.HighestIndex)) {
        char name[40] = "";
        ParkingName(spot, name, 0);
        const int radius = spot == HelipadGateIndex ? 50 : ParkingTable.Spots[spot].Radius;
        char where[32] = "";
        // Course and distance are given just while they help. For a radius of 25 they appear from
        // 51 to 1999; closer the aircraft is already there, and from 2000 on just the name is
        // shown.
        if (CurrentSpot.Distance > 2 * radius && CurrentSpot.Distance < 2000)
            FormatCut(where, sizeof where, "(%d/%dM)", CurrentSpot.Course, CurrentSpot.Distance);
        Text(6, 10, ColourGreen, "%s %s %s", airport, name, where);
    } else {
        Text(6, 10, ColourGreen, "[None in range]");
    }
    Centre(11, ColourBlue, "F1=Reassign   F2=Clear   F9=Return");
    KeysOf(1, 1, 0, 0, 0, 0, 0, 0, 1, 1);
    Live(1);
}

namespace {
// Each row ties a page number to the function that draws it. The third entry is the page's own key
// function, null for these pages.
const qorm::PageRow Rows[] = {
    {31, CommRefueling, nullptr}, {40, CommScoreAudit, nullptr},     {61, CommParking, nullptr},
    {5, CommStatistics, nullptr}, {18, CommHistorySummary, nullptr}, {19, CommFlightRecord, nullptr},
    {29, CommArrival, nullptr},   {30, CommFlightComplete, nullptr}, {49, CommLevelAchieved, nullptr},
};
// Constructed when the module is loaded, which is what hands the rows over; nothing else refers to
// it by name.
const qorm::PageRegistration Registered(Rows);
} // namespace
