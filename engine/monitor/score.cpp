// The score sheet of one logged flight. The scorer works on a copy of the
// record: the adjustments it makes while scoring (old cabin-emergency
// numbering, fault and code fix-ups, the emergency comment) never reach the
// logbook, so scoring is repeatable and reading a logbook never alters it.
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/world/exceptions.h"

namespace {

// Builds the itemised score sheet of one logbook record and returns its final score. ScoreFlight
// fills this working copy, settles the base score and fault points, and then lets the row
// functions charge through Item, which keeps the sheet, the running penalty and the reputation in
// step. Rows added directly with AddScoreItem show on the sheet but leave the penalty alone. The
// order matters: TimingBlock must be the first to charge, and EmergencyRows decides whether
// ViolationRows runs at all. Options.NiceLandingRates may be replaced during scoring, so each
// return after that point has to put it back.
struct Scoring {
    FlightRecord r;
    int index;
    int64_t penalty = 0;  // penalties minus bonuses so far
    uint64_t mask = 0;
    int faultPoints = 0;
    int version = 0;
    int kind = 0;         // cabin-emergency kind
};

// A bit of -1 marks a row that can't be waived. The range test also keeps the shift below 64,
// beyond which it would be undefined.
bool Waived(const Scoring& s, int bit) { return bit >= 0 && bit < 64 && ((s.mask >> bit) & 1u); }

// Compares two characters only, so whatever follows them in the stored code has no effect.
bool CodeIs(const FlightRecord& r, const char* code) { return std::strncmp(r.Code, code, 2) == 0; }

// Adds an itemised row unless its waiver bit is set; the reputation moves
// with it. Returns 1 when charged.
int Item(Scoring& s, const char* text, int points, int bit, int reputation, int kind = 1) {
    if (Waived(s, bit)) return 0;
    // A row refused by a full sheet is not charged either, so the total stays equal to the rows
    // that are shown.
    if (!AddScoreItem(text, points, bit, kind)) return 0;
    // Penalties come in as negative points, so a row of -5 raises penalty by 5 and a bonus of 10
    // lowers it by 10.
    s.penalty -= points;
    PilotTotals.ReputationTally += reputation;
    return 1;
}

// Turns a clock time written as hhmm into minutes of the day: 1435 gives 14 * 60 + 35 = 875.
int Minute(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// Points worked out from stored fields, held in the int range: a record's
// words are used as stored, and odd ones must not overflow the sums.
int Points(int64_t v) {
    // The limit of one million either way leaves room to add and subtract several such values in
    // an int.
    if (v > 1000000) return 1000000;
    if (v < -1000000) return -1000000;
    return static_cast<int>(v);
}

// Returns 1 only when a late or early row was really charged. A waived lateness therefore counts
// as on time and can still earn the bonuses below.
int TimingBlock(Scoring& s) {
    FlightRecord& r = s.r;
    const bool priority = (r.Special & 1) != 0;
    int late = 0, early = 0;
    const int minutes = Points(r.Minutes);
    const int margin = GetBlockMargins(r.ETE, minutes, &late, &early);
    int timingPenalty = 0;
    char text[ScoreTextSize];
    if (margin < 0 && -margin > late) {
        const int lateness = -margin;
        // Each full allowance beyond the first costs 5 points, with 5 as the least. With late at
        // 10, 25 minutes gives (25 - 10) / 10 = 1 and -5, and 35 minutes gives 2 and -10. An
        // allowance below 1 takes the flat -5, which also avoids dividing by zero.
        int points = late < 1 ? -5 : -5 * std::max(1, (lateness - late) / late);
        std::snprintf(text, sizeof text, "Late by %d minute%s", lateness, lateness > 1 ? "s" : "");
        const int rep = lateness < 10 ? -2 : lateness < 20 ? -4 : -6;
        if (Item(s, text, points, 0, rep)) {
            timingPenalty = 1;
            // Doubling works by charging the whole penalty so far once more, which is right only
            // because nothing but the lateness has been charged yet. A penalty of 10 adds a row of
            // -10 and becomes 20.
            if (priority) Item(s, "Points doubled (priority)", Points(-s.penalty), -1, -5);
        }
    } else if (!priority && margin > early) {
        int points = early < 1 ? -5 : -5 * std::max(1, (margin - early) / early);
        std::snprintf(text, sizeof text, "Early by %d minute%s", margin, margin > 1 ? "s" : "");
        // Earliness has its own bit 10, but a waiver of lateness, bit 0, excuses it as well.
        // Priority flights never get here for being early.
        if (!Waived(s, 0) && Item(s, text, points, 10, 0)) timingPenalty = 1;
    }
    if (priority && !timingPenalty) Item(s, "Priority ON-TIME", 10, -1, 0);
    if (!timingPenalty && r.ETERev < 1) Item(s, "Ontime with no Block revs", 5, -1, 1);
    if (timingPenalty && r.ETERev > 0) Item(s, "Not ontime with Block rev(s)", -5, 1, 0);
    if (s.faultPoints > 0 && r.Fault > 0) {
        FormatCut(text, sizeof text, "Completed w/mech fault %d", r.Fault);
        // Half the fault points come back as a bonus, rounded down: 15 gives 7, and 1 gives a row
        // of 0.
        Item(s, text, s.faultPoints / 2, -1, 1);
    }
    if (s.kind == 1) Item(s, "Landed w/medical emergency", 10, -1, 1);
    // Revisions are free up to twice the policy value. With 5 revisions and a policy of 1, three
    // are extra and cost 6 points. The sum is 64 bits wide so that odd stored values can't
    // overflow it.
    const int64_t extra = static_cast<int64_t>(r.ETERev) - 2 * static_cast<int64_t>(Airline.PolicyBlockTime);
    if (extra > 0) {
        std::snprintf(text, sizeof text, "%lld extra Block revs", static_cast<long long>(extra));
        Item(s, text, Points(-2 * extra), 1, 0);
    }
    return timingPenalty;
}

void ArrivalRows(Scoring& s) {
    const FlightRecord& r = s.r;
    if (!Airline.ScoreLocal || r.Emergency != 0 || r.Arrival < 0) return;
    const int scheduled = Minute(r.Arrival);
    // A negative OutYear marks a record without local times, so the other pair of arrival fields
    // is used. ScoreFlight picks the date fields by the same test.
    int actual = r.OutYear < 0 ? r.InHour * 60 + r.Min : r.InHourLocal * 60 + r.InMinLocal;
    // Carries an arrival past midnight into the next day. Scheduled 2350 is 1430 and an actual
    // 0010 is 10; as 10 is below 710 it becomes 1450, which is 20 minutes late and costs 2 points.
    if (actual < scheduled - 720) actual += 1440;
    const int diff = scheduled - actual;
    const int ad = std::abs(diff);
    if (diff < -15) {
        const int beyond = -diff - 15;
        const int points = beyond < 10 ? -2 : beyond < 20 ? -3 : beyond < 30 ? -4 : -5;
        // The late row and the bonuses share bit 9, so one waiver removes whichever would apply.
        // Up to 15 minutes late costs nothing, and each higher bonus setting adds a wider band.
        Item(s, "Sched. Arrival Late", points, 9, -1);
    } else if (Options.EnableArrivalBonus == 3 && ad >= 6 && ad <= 10) {
        Item(s, "Sched. Arrival <= 10 mins", 2, 9, 0);
    } else if (Options.EnableArrivalBonus >= 2 && ad >= 3 && ad <= 5) {
        Item(s, "Sched. Arrival <= 5 mins", 5, 9, 0);
    } else if (Options.EnableArrivalBonus >= 1 && ad <= 2) {
        Item(s, "Sched. Arrival <= 2 mins!", 10, 9, 0);
    }
}

void PassengerRows(Scoring& s) {
    const FlightRecord& r = s.r;
    // A crash, a flight marked as an emergency or one without passengers gets no passenger rows,
    // neither complaints nor praise.
    if (CodeIs(r, "XX") || r.Emergency != 0 || r.PAX == 0) return;
    const bool pax = r.Type == 2;
    // Most complaints are dropped when the record carries a cabin emergency. The missed takeoff
    // alert and the praise rows don't test this.
    const bool calm = s.kind == 0;
    const int flags = PaxComplaintFlags(r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.MaxTurb, 0, r.ETE, Points(r.Minutes), "L");
    const int c = r.Comment;
    if ((flags & 1) && calm) Item(s, "PAXCOM: Hard Landing", pax ? -10 : -5, 3, -2);
    if ((flags & 2) && calm) Item(s, "PAXCOM: Rough Flying", pax ? -10 : -5, 4, -3);
    if ((flags & 4) && calm) Item(s, "PAXCOM: Difficult Breathing", pax ? -15 : -10, 5, -3);
    if ((flags & 8) && calm) Item(s, "PAXCOM: Late Arrival", pax ? -6 : -3, 6, -1);
    if ((c & 0x1) && calm) Item(s, "PAXCOM: Belt Sign Missed", pax ? -3 : -2, 7, -1);
    if ((c & 0x2) && calm) Item(s, "PAXCOM: Belt Sign left on", pax ? -3 : -2, 8, -1);
    if ((c & 0x10) && calm) Item(s, "PAXCOM: Ear Pressure/pain", r.Type == 3 ? -4 : -3, 11, -3);
    if ((c & 0x20) && calm) Item(s, "PAXCOM: Cabin Temperature", -5, 12, -2);
    if ((c & 0x4) && calm) Item(s, "Unbelted PAX injury", pax ? -15 : -10, 13, -5);
    if ((c & 0x8) && calm) Item(s, "PAXCOM: Poor Service", -5, 14, -1);
    if (!Options.DisableNotifications && (c & 0x100)) Item(s, "FA: No Takeoff Alert", -3, 15, 0);
    if (!Options.DisableNotifications && (c & 0x200) && calm) Item(s, "FA: No Landing Alert", -3, 16, 0);
    if (c & 0x400) Item(s, "PAXCOM: Smooth Flight!", pax ? 5 : 2, -1, 1);
    if ((c & 0x800) && calm) Item(s, "PAXCOM: Taxi too fast", -5, 17, -1);
    const int rate = std::abs(r.LandSpeed);
    // Praise by landing rate is a fallback for records without the 0x40 mark. Those that pass the
    // ComplainerCode test have had the window set to 0..200 by ScoreFlight. Any fault points, a
    // declared emergency (0x2000) or a code starting with C or X rules it out.
    const bool niceByRate = (c & 0x40) == 0 && r.ComplainerCode <= 9 && rate >= Options.NiceLandingRates[0] &&
                            rate <= Options.NiceLandingRates[1] && r.Code[0] != 'C' && r.Code[0] != 'X' &&
                            s.faultPoints == 0 && (c & 0x2000) == 0;
    if ((c & 0x40) || niceByRate) Item(s, "PAXCOM: Very nice landing", pax ? 5 : 2, -1, 2);
    if ((c & 0x80) && Monitor.BounceCycles < 36) Item(s, "PAXCOM: Professional Job", pax ? 5 : 3, -1, 2);
    if (Options.EnableMsd && (c & 0x8000) && calm) Item(s, "PAXCOM: Flew too low!", -5, 44, -1);
}

// The emergency rows; 1 when a successful emergency landing was credited.
int EmergencyRows(Scoring& s) {
    FlightRecord& r = s.r;
    char text[ScoreTextSize];
    if (r.AtAirport[0] && std::strncmp(r.AtAirport, r.DST, IcaoWidth) != 0) {
        std::snprintf(text, sizeof text, "Landed at %s", r.AtAirport);
        // This row is information only: it has no points and goes around Item, so no waiver can
        // hide it.
        AddScoreItem(text, 0, -1, 0);
    }
    const int fp = s.faultPoints;
    // Charged only if the record also has a violation, and either the fault came at 2000 or higher
    // or there was a cabin emergency too. It shares bit 18 with the reported and declared rows, so
    // a waiver covers them all.
    if (fp > 0 && !(r.Comment & 0x2000) && r.Violations != 0 && (r.FaultAlt > 1999 || s.kind != 0))
        Item(s, "Failed to Declare Emergency", -25, 18, 0);
    if (fp > 0 && (r.EmergencyState != 0 || (r.Comment & 0x2000))) {
        Item(s, fp == 1 ? "Emergency Reported" : "Emergency Declared", 0, 18, 0);
        // Records below version 170 get the success mark 0x1000 here, which the test further down
        // reads, so this step has to come first. Only the copy changes.
        if (r.Comment != 0x3000 && s.version < 170 && r.Code[0] != 'X' && r.Code[1] != 'X') r.Comment |= 0x1000;
    }
    if (s.kind != 0 && !(r.Comment & 0x2000) && r.EmergencyState == 0)
        Item(s, "No response to cabin emergency", -15, 19, -10);
    if ((r.Comment & 0x1000) && (fp || s.kind)) {
        // Fault points of 1 stand for a fault that was merely reported and earn nothing. From 2
        // up, the bonus equals the fault points, and a cabin emergency without a fault gives 0
        // points but still the reputation.
        if (fp == 1) Item(s, "Landed w/o Incident", 0, -1, 0);
        else Item(s, "Successful Emergency Landing", fp < 2 ? 0 : fp, -1, 5);
        // Returned even when the row was waived or refused, so ScoreFlight skips the violations in
        // that case too.
        return 1;
    }
    return 0;
}

// Judges the reason given for a cancellation, delay or diversion against the stored facts. The
// codes exclude one another, so at most one block applies. An accepted reason costs nothing and
// sets ScoreSheet.Justified.
void CloseCodeRows(Scoring& s) {
    const FlightRecord& r = s.r;
    const bool priority = (r.Special & 1) != 0;
    const int fp = s.faultPoints;
    if (CodeIs(r, "CW")) {
        // Without a weather snapshot (SnapFlag of 0 or less) the cancellation can't be justified.
        // With one, a single bad value is enough, and a flag above 2 is accepted whatever the
        // values say.
        const bool justified = r.SnapFlag > 0 && (r.SnapVis <= 2100 || r.SnapWind >= Airline.LandMaxWind ||
                                                  r.SnapCeil <= Airline.LandCeiling ||
                                                  (r.IcingState >= 1 && r.IcingState <= 10) || r.SnapFlag > 2);
        if (justified) ScoreSheet.Justified = 1;
        else Item(s, "Unjustified Wx Cancel", priority ? -35 : -25, 20, -5);
    }
    if (CodeIs(r, "CP")) Item(s, "Cancellation/Pilot Error", priority ? -30 : -20, 21, -1, 3);
    if (CodeIs(r, "CR")) Item(s, "Reassignment/Pilot Error", priority ? -35 : -25, 22, -1);
    if (CodeIs(r, "DW")) {
        // Wide: a stored record's speeds may be any 32-bit values.
        if (static_cast<int64_t>(r.AvgTAS) - r.AvgGS < r.MaxHead) Item(s, "Unjustified Wx Delay", priority ? -30 : -20, 23, -1);
        else ScoreSheet.Justified = 1;
    }
    if (CodeIs(r, "DM")) {
        if (fp == 0) Item(s, "Mechanical Delay", -20, 27, 0);
        else ScoreSheet.Justified = 1;
    }
    if (CodeIs(r, "DP")) Item(s, "Delay/Pilot error", -15, 24, -1);
    if (CodeIs(r, "AW")) {
        // The limits here are fixed, not the airline's: visibility above 2099 with wind below 30,
        // or no snapshot at all, makes the diversion unjustified unless Diverted is set.
        if (r.Diverted == 0 && ((r.SnapVis > 2099 && r.SnapWind < 30) || r.SnapFlag == 0))
            Item(s, "Unjustified WX diversion", -20, 25, -1);
        else ScoreSheet.Justified = 1;
    }
    if (CodeIs(r, "AM")) {
        if (fp == 0) Item(s, "Diversion for Mech", -20, 26, 0);
        else ScoreSheet.Justified = 1;
    }
    if (CodeIs(r, "AC")) {
        if (s.kind == 0) Item(s, "Unjustified emergency divert", -20, 28, 0);
        else ScoreSheet.Justified = 1;
    }
}

void ViolationRows(Scoring& s) {
    const FlightRecord& r = s.r;
    const int v = r.Violations;
    const OptionSet& o = Options;
    // A missed report is charged only when more than one was required, while the reporting bonus
    // in ScoreFlight asks for just one.
    if (Airline.PolicyPos && (v & 0x1) && Monitor.PositionReportsRequired > 1)
        Item(s, "Failure to report position", -3, 29, 0);
    if (Airline.PolicyLights && (v & 0x2)) Item(s, "Lights Not Set Properly", -5, 30, 0);
    if ((v & 0x4) && !o.DisableStd) Item(s, "Altimeter not STD over TA", -5, 31, 0);
    if (v & 0x8) Item(s, "Gear damaged", -20, 32, 0);
    if ((v & 0x10) && !o.DisableGear) Item(s, "Gear speed exceeded", -5, 33, 0);
    if (v & 0x20) Item(s, "Flaps damaged by overspeed", -20, 34, 0);
    if ((v & 0x40) && !o.DisableFlap) Item(s, "Flaps speed exceeded", -5, 35, 0);
    // Shares bit 35 with the flap speed row, so waiving one waives both.
    if ((v & 0x80) && !o.Disable250) Item(s, "Exceeded 250K under 10K ft", -5, 35, 0);
    if ((v & 0x100) && o.EnableMsd) Item(s, "Violated MSD in flight", -20, -1, 0);
    if (v & 0x200) Item(s, "Belly Landing", -20, 43, -5);
    if (Airline.PolicyFuel && (v & 0x400) && !o.DisableExcess && !(r.Special & 8))
        Item(s, "Excess Fuel on Landing", -5, 36, 0);
    // Bit 0x800 is read only in records above version 182. In these, 0x1000 beside it turns the
    // missed touchdown zone into an overrun, at -20 instead of -10.
    if ((v & 0x800) && s.version > 182) {
        if (v & 0x1000) Item(s, "Runway Overrun", -20, 42, -5);
        else Item(s, "Missed TDZ", -10, 42, -1);
    }
    if (Airline.PolicyGrass && !(FindIcaoException(r.SRC) & 1) && !(FindIcaoException(r.DST) & 1) && (v & 0x1000))
        Item(s, "Did not stay on taxiway", -5, 38, -1);
    if ((v & 0x2000) && !o.DisableSpeed) Item(s, "A/C Max Speed Exceeded", -10, 39, 0);
    if ((v & 0x4000) && !o.DisablePrompt) Item(s, "Failed to promptly unload", -10, 40, -1);
    if ((v & 0x8000) && !o.DisableStall) Item(s, "Stalled aircraft enroute", -10, 41, -5);
}

// Gives the base score by experience: the minutes of the records before this one are summed, and
// the first level whose hours reach the total decides. The level table must therefore rise in
// hours. For 7530 minutes, 125 whole hours, a level of 200 is taken if no earlier one reaches 125.
// A level score of 85 or less leaves the given base.
int HoursBase(int index, int base) {
    long minutes = 0;
    for (int k = 0; k < index && k < LogbookMax; ++k) minutes += Logbook.Records[k].Minutes;
    const long hours = minutes / 60;
    if (hours >= 1500) return EmployeeLevels.LevelScore[EmployeeLevelCount - 1];
    for (int i = 0; i < EmployeeLevelCount; ++i)
        if (EmployeeLevels.Hours[i] >= hours) return EmployeeLevels.LevelScore[i] > 85 ? EmployeeLevels.LevelScore[i] : base;
    return base;
}

bool SameKind(const FlightRecord& r, bool type3) { return type3 ? r.Type == 3 : r.Code[0] == 'A'; }

int Finish(Scoring& s, int base, int window0, int window1) {
    int64_t p = s.penalty;
    // Capping the penalty at the base keeps the result from going below zero. Bonuses have no such
    // cap: a base of 85 gives 0 for a penalty of 120, but 97 for one of -12.
    if (p > base) p = base;
    const int final = Points(base - p);
    AddScoreItem("Final Computed Score", final, -1, 0);
    Options.NiceLandingRates[0] = window0;
    Options.NiceLandingRates[1] = window1;
    return final;
}

} // namespace

int AddScoreItem(const char* text, int points, int waiverBit, int kind) {
    ScoreSheetState& sheet = ScoreSheet;
    if (sheet.Count < 0) sheet.Count = 0;
    // A full sheet drops the row and counts it in Refused. The return of 0 tells Item not to
    // charge it.
    if (sheet.Count >= ScoreItemMax) {
        ++sheet.Refused;
        LogF("Score sheet full, item dropped: %s %d", text ? text : "", points);
        return 0;
    }
    ScoreItem& it = sheet.Items[sheet.Count++];
    scpy(it.Text, sizeof it.Text, text ? text : "");
    it.Points = points;
    const uint64_t bit = waiverBit >= 0 && waiverBit < 64 ? (uint64_t{1} << waiverBit) : 0;
    // The waiver bit is split over two 32-bit words, low word first, the layout in which
    // ScoreFlight reads Carried. Bit 35 is stored as 8 in the second word, and a row without a bit
    // stores zero in both.
    it.Waiver[0] = static_cast<int32_t>(bit & 0xFFFFFFFFu);
    it.Waiver[1] = static_cast<int32_t>(bit >> 32);
    it.Kind = kind;
    return 1;
}

int ScoreFlight(int index) {
    // A negative index means the same record as its positive value, so -3 scores record 3.
    if (index < 0) index = -index;
    ScoreSheet.Count = 0;
    ScoreSheet.Refused = 0;
    ScoreSheet.Justified = 0;
    if (index >= LogbookMax || index >= (Logbook.Count > 0 ? Logbook.Count : 0)) {
        LogF("ScoreFlight: no record %d", index);
        // The 0 for a missing record is also what a crashed flight scores, so the return value
        // alone doesn't tell them apart.
        return 0;
    }
    Scoring s;
    s.r = Logbook.Records[index];   // the copy; the logbook keeps its bytes
    s.index = index;
    FlightRecord& r = s.r;
    // Both words pass through uint32_t first. A first word with its top bit set is negative, and
    // widening it directly would set all the upper 32 waivers.
    s.mask = static_cast<uint32_t>(r.Carried[0]) | (static_cast<uint64_t>(static_cast<uint32_t>(r.Carried[1])) << 32);
    // Version 1, 8, 2 becomes 182, the form in which the row functions compare it.
    s.version = 100 * r.Version[0] + 10 * r.Version[1] + r.Version[2];

    // Records of before day 75 of 2016 numbered the cabin emergencies from 2.
    const int inYear = r.OutYear < 0 ? r.InYear : r.InYearLocal;
    const int inDay = r.OutYear < 0 ? r.InDay : r.InDayLocal;
    if (r.CabinEvent != 0 && (inYear < 2016 || (inYear == 2016 && inDay < 75))) {
        if (r.CabinEvent == 2) r.CabinEvent = 1;
        else if (r.CabinEvent == 3) r.CabinEvent = 2;
    }
    // Taken after the renumbering, since the row functions test for kind 1 and would misread an
    // old number.
    s.kind = r.CabinEvent;
    // Saved before the override below, so that every later exit can restore the player's own
    // window.
    const int window0 = Options.NiceLandingRates[0], window1 = Options.NiceLandingRates[1];
    if (r.ComplainerCode < 10) {
        Options.NiceLandingRates[0] = 0;
        Options.NiceLandingRates[1] = 200;
    }
    int base = 85;
    AddScoreItem("Base Score", base, -1, 0);

    if (index > 0) {
        // Record 0 skips this block: it keeps the base of 85 and no fault points.
        s.faultPoints = FaultPoints(r.Fault, r.FaultAlt, s.version, s.kind);
        if (s.faultPoints == 1) r.Fault = 100;
        // Both emergency marks without fault points count as a reported fault. The code becomes
        // CE, which matches neither the timing test nor any close code, so those rows fall away.
        if (s.faultPoints == 0 && r.Comment == 0x3000) {
            s.faultPoints = 1;
            std::memcpy(r.Code, "CE", 3);
        }
        if ((r.Special & 8) || std::strcmp(r.SRC, r.DST) == 0 || r.Check != 0 || r.Type == 1)
            base = HoursBase(index, base);
        const bool type3 = r.Type == 3;
        // Lifts the base to the pilot's average, but only when one of the five records before is
        // of another kind. Record 9 looks at 4 to 8; if all five are of the same kind the base
        // stays as it is.
        if ((type3 || r.Code[0] == 'A') && base < PilotTotals.AverageScore && index > 5) {
            bool other = false;
            for (int k = index - 5; k < index; ++k)
                if (!SameKind(Logbook.Records[k], type3)) other = true;
            if (other) base = PilotTotals.AverageScore;
        }
        // The base row went in first on an emptied sheet, so it is item 0 and can be corrected
        // once the base is settled.
        ScoreSheet.Items[0].Points = base;
    }

    char text[ScoreTextSize];
    if (std::strcmp(r.SRC, r.DST) == 0 || r.Check != 0) {
        const int mission = r.ContractNo;
        if ((r.Check & 0x80) && mission != 0) {
            // Friendly kills cut the target count, which stops at 0, and also cost 5 points each
            // below.
            int targets = r.TargetsDamaged - r.FriendlyKills;   // bytes: no overflow
            if (targets < 0) targets = 0;
            if (targets > 0) {
                std::snprintf(text, sizeof text, "Targets Hit (%d)", targets);
                AddScoreItem(text, targets, -1, 1);
            }
            if (r.FriendlyKills != 0) {
                std::snprintf(text, sizeof text, "Blue-on-Blue (%d)", r.FriendlyKills);
                AddScoreItem(text, -5 * r.FriendlyKills, -1, 1);
            }
            if (r.ObjectivePoints != 0) AddScoreItem("Objectives Met", r.ObjectivePoints, -1, 1);
            // With 20 objective points, a base of 85, 12 targets and 2 friendly kills, the score
            // is 20 + 85 + 10 - 10 = 105. The running penalty and the waivers play no part in it.
            const int score = r.ObjectivePoints + base + targets - 5 * r.FriendlyKills;
            std::snprintf(text, sizeof text, "Mission (%d) Met", mission);
            AddScoreItem(text, score, -1, 0);
            Options.NiceLandingRates[0] = window0;
            Options.NiceLandingRates[1] = window1;
            return score;
        }
        if (r.Check & 0x80) {
            AddScoreItem("Skills Development", base, -1, 0);
            Options.NiceLandingRates[0] = window0;
            Options.NiceLandingRates[1] = window1;
            return base;
        }
        // Only codes starting with A or C go on to the normal rows; any other check ends here with
        // the base score.
        if (r.Code[0] != 'A' && r.Code[0] != 'C') {
            AddScoreItem("Checkride", base, -1, 0);
            Options.NiceLandingRates[0] = window0;
            Options.NiceLandingRates[1] = window1;
            return base;
        }
    }

    if (CodeIs(r, "XX")) {
        // The row takes away the whole base, so the sheet adds up to the 0 returned, and no other
        // rows follow.
        AddScoreItem("Aircraft crashed", -base, -1, 1);
        PilotTotals.ReputationTally -= 50;
        Options.NiceLandingRates[0] = window0;
        Options.NiceLandingRates[1] = window1;
        return 0;
    }

    if (CodeIs(r, "--") && r.Emergency == 0) TimingBlock(s);

    char letters[8];
    const int condition = EvalCondition(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.Code, letters);
    int damage = 0;
    if (condition < 10) {
        std::snprintf(text, sizeof text, "Damage: %s", letters);
        // Each condition point lost costs 10, so a condition of 7 charges 30. A waived row leaves
        // damage at 0, and the undamaged bonus can then still be given.
        damage = Item(s, text, -(10 - condition) * 10, 2, -condition);
    }
    if (!damage && (r.Special & (2 | 4))) Item(s, "Fragile/Live Undamaged", 5, -1, 0);
    if (Airline.PolicyPos && Monitor.PositionReportsRequired > 0 && r.Code[0] != 'X' && r.Code[0] != 'C' &&
        !(r.Violations & 0x1))
        Item(s, "Correct POS Reporting", 2, -1, 0);
    ArrivalRows(s);
    PassengerRows(s);
    const int successful = EmergencyRows(s);
    CloseCodeRows(s);
    // A credited emergency landing excuses all violations, which is why EmergencyRows has to run
    // before this.
    if (!successful) ViolationRows(s);
    return Finish(s, base, window0, window1);
}

// Rates the load from 10, undamaged, down to 0 and writes one letter for each cause. The caller's
// buffer needs six characters, for five letters and the end mark. Special bit 8 skips the check
// and leaves the letters empty.
int EvalCondition(int special, int, int minG, int maxG, int landSpeed, int altMins, const char* code, char* letters) {
    letters[0] = '\0';
    if (special & 8) return 10;
    static const int maxGT[3][2] = {{24000, 21000}, {29000, 25000}, {32000, 29000}};
    static const int minGT[3][2] = {{799, 1200}, {550, 700}, {300, 550}};
    static const int rateT[3][2] = {{700, 600}, {800, 700}, {900, 800}};
    // Fragile or live loads use the second column, whose limits are stricter at every level.
    const int col = (special & (2 | 4)) ? 1 : 0;
    int c = 10;
    bool bigG = false, smallG = false, rate = false, heat = false, crash = false;
    const int ar = landSpeed < 0 ? -landSpeed : landSpeed;
    // Each limit passed costs one point, so a worse value is counted again at each level. A
    // landing rate of 850 with an ordinary load passes 700 and 800 but not 900, which leaves 8 and
    // the letter L.
    for (int lv = 0; lv < 3; ++lv) {
        if (minG < minGT[lv][col]) { --c; smallG = true; }
        if (maxG > maxGT[lv][col]) { --c; bigG = true; }
        if (ar > rateT[lv][col]) { --c; rate = true; }
    }
    if ((special & 4) && altMins > 30) {
        c -= std::max((altMins - 30) / 10, 50);
        heat = true;
    }
    if (c < 0) c = 0;
    // A crash sets the condition to 0 whatever was measured, and the letters of the other causes
    // are kept. A null code is allowed and counts as no crash.
    if (code && std::strncmp(code, "XX", 2) == 0) {
        c = 0;
        crash = true;
    }
    int n = 0;
    if (bigG) letters[n++] = 'G';
    if (smallG) letters[n++] = 'g';
    if (rate) letters[n++] = 'L';
    if (heat) letters[n++] = 'H';
    if (crash) letters[n++] = 'C';
    letters[n] = '\0';
    return c;
}
