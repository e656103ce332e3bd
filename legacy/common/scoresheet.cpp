// Scoring of one flight record: each adjustment is a sheet line, written
// in a fixed order from the base score to the final one.
#include "legacy/common/failuretable.h"
#include "legacy/common/scoresheet.h"

#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/times.h"

namespace legacy {

// Turns one logbook record into a score and the list of lines that explain it, both kept in the
// single shared ScoreSheet. ScoreFlight clears the sheet, deals with checkrides and crashes at
// once, and otherwise collects costs in two running sums, one for status and violations and one
// for the rest. In these sums a cost is positive and a bonus negative, the reverse of the points
// shown on the lines. The final score is 85 less both sums and the damage, and each call replaces
// the sheet of the one before.
ScoreSheetState ScoreSheet;

namespace {

// Thresholds by index (G x 10000, fpm).
constexpr int MinG1[4] = {799, 1200, 1200, 2000};
// ConditionGrade uses index 0, or 1 for special bits 2 and 4; PaxComfortFlags uses index 2, or 3
// for uninformed passengers. At 0 and 1 each further table is a worse level, so a value past the
// third has failed all three.
constexpr int MinG2[4] = {550, 700, 700, 1700};
constexpr int MinG3[4] = {300, 550, 750, 900};
constexpr int MaxG1[4] = {24000, 21000, 19000, 17000};
constexpr int MaxG2[4] = {29000, 25000, 22000, 20000};
constexpr int MaxG3[4] = {32000, 29000, 26000, 23000};
constexpr int Rate1[4] = {700, 600, 600, 500};
constexpr int Rate2[4] = {800, 700, 700, 600};
constexpr int Rate3[4] = {900, 800, 800, 700};

using i64 = long long;

int Clamp(i64 v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }
// Negates in the wider type, since the lowest int has no positive counterpart; it becomes INT_MAX.
int Magnitude(int v) { return v < 0 ? Clamp(-static_cast<i64>(v)) : v; }

// The attribute lets the compiler check the arguments against the format.
void Line(int points, int adjustment, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Line(int points, int adjustment, const char* format, ...) {
    ScoreSheetState& s = ScoreSheet;
    // A full sheet drops the line only; the sums are kept by the callers, so the score does not
    // change.
    if (s.Count >= ScoreLineMax) return;
    ScoreLine& l = s.Lines[s.Count++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(l.Text, sizeof l.Text, format, args);
    va_end(args);
    l.Points = points;
    l.Adjustment = adjustment;
}

// An adjustment line that also moves a running sum: penalties (negative
// points) add to it, bonuses take from it.
void Adjust(i64& sum, int points, const char* text) {
    Line(points, 1, "%s", text);
    // A line of -5 adds 5 to the sum, which later lowers the score by 5.
    sum -= points;
}

bool CodeIs(const FlightRecord& r, const char* code) { return r.Code[0] == code[0] && r.Code[1] == code[1]; }

// The late or early points beyond a margin: 5 for each whole margin past
// it, at least 5.
i64 Beyond(i64 minutes, int margin) {
    // Also keeps a margin of 0 from dividing. With a margin of 6, 23 minutes give (23 - 6) / 6 = 2
    // steps and 10 points, while 7 minutes give 0 steps, raised to 1, and 5 points.
    if (margin < 1) return 5;
    i64 steps = (minutes - margin) / margin;
    if (steps < 1) steps = 1;
    return steps * 5;
}

// Charges the record's status code unless the record itself justifies it. The codes in the table
// are all different, so at most one row applies.
void StatusLines(const FlightRecord& r, bool priority, bool mech, i64& penalty) {
    const LegacyAirline& a = Airline;
    // Without a snapshot its weather fields prove nothing and cannot justify a cancellation or
    // diversion.
    const bool snapshot = r.SnapFlag > 0;
    struct Row {
        const char* code;
        bool justified;
        const char* text;
        int points, priorityPoints;
    };
    // A row with a plain false has no excuse and costs points whenever its code is set.
    const Row rows[] = {
        {"CW",
         snapshot && (r.SnapVis <= a.LandVisibility || r.SnapWind >= a.LandMaxWind || r.SnapCeil <= a.LandCeiling ||
                      r.SnapFlag >= 3),
         "Unjustified Wx Cancel", -25, -35},
        {"CM", mech || r.CabinOutcome > 2, "Unjustified Mech Cancel", -25, -35},
        {"CP", false, "Cancellation/Pilot Error", -20, -30},
        {"CR", false, "Reassignment/Pilot Error", -25, -35},
        {"DW", static_cast<i64>(r.AvgTAS) - r.AvgGS >= r.MaxHead, "Unjustified Wx Delay", -20, -30},
        {"DM", mech, "Unjustified Mech Delay", -20, -30},
        {"DP", false, "Delay/Pilot error", -15, -15},
        {"AW", r.WeatherDivert != 0 || (snapshot && !(r.SnapVis > 2099 && r.SnapWind < 30)),
         "Unjustified Wx diversion", -25, -25},
        {"AM", mech, "Unjustified Mech diversion", -25, -25},
        {"AC", r.CabinOutcome > 0, "Unjustified emergency divert", -25, -25},
    };
    for (const Row& row : rows)
        if (CodeIs(r, row.code) && !row.justified) {
            Adjust(penalty, priority ? row.priorityPoints : row.points, row.text);
            ScoreSheet.ReasonAccepted = 0;
        }
}

// A violation costs points only if its bit is set and the airline's policy or the option in its
// row lets it count. Bits add up: 0x0018 gives 20 for gear damage and, unless DisableGear is set,
// 5 more for gear speed.
void ViolationLines(const FlightRecord& r, i64& penalty) {
    const LegacyAirline& a = Airline;
    const LegacyOptions& o = Options;
    struct Row {
        int bit;
        bool counts;
        const char* text;
        int points;
    };
    const Row rows[] = {
        {0x0001, a.PolicyPos && a.PosReports > 1, "Failure to report POS", -3},
        {0x0002, a.PolicyLights != 0, "Lights Not Set Properly", -5},
        {0x0004, !o.DisableStd, "Altimeter not STD over 18K", -5},
        {0x0008, true, "Gear damaged by overspeed", -20},
        {0x0010, !o.DisableGear, "Gear speed exceeded", -5},
        {0x0020, true, "Flaps damaged by overspeed", -20},
        {0x0040, !o.DisableFlap, "Flaps speed exceeded", -5},
        {0x0080, !o.Disable250, "Exceeded 250K under 10000FT", -5},
        {0x0100, !o.DisableFuelCheat, "Fuel Quantity Upped Inflight", -30},
        {0x0200, !o.DisableLoadCheat, "Payload Changed En-route", -30},
        {0x0400, a.PolicyFuel && !o.DisableExcess, "Excess Fuel on Landing", -5},
        {0x0800, a.PolicyCargo != 0, "Excess Cargo on Landing", -5},
        {0x1000, a.PolicyGrass != 0, "Did not stay on taxiway", -5},
        {0x2000, !o.DisableSpeed, "A/C Max Speed Exceeded", -10},
        {0x4000, !o.DisablePrompt, "Failed to promptly unload", -10},
        {0x8000, !o.DisableStall, "Stalled aircraft enroute", -10},
    };
    for (const Row& row : rows)
        if ((r.Violations & row.bit) && row.counts) Adjust(penalty, row.points, row.text);
}

} // namespace

int PaxComfortFlags(int minG, int maxG, int touchdownRate, int exposure, int turbulence, int maxBank,
                    int plannedMinutes, int blockMinutes) {
    // Uninformed passengers complain sooner: stricter limits, and lateness counts from 25 minutes
    // instead of 40. A block of 90 minutes against 60 planned is 30 late and sets bit 8 only for
    // them.
    const bool uninformed = PassengersUninformed() != 0;
    const int k = uninformed ? 3 : 2;
    int flags = 0;
    // Turbulence above 1 excuses the G values, but not the bank angle tested next.
    if (turbulence <= 1 && (maxG > MaxG1[k] || minG < MinG1[k])) flags |= 2;
    if (maxBank > 45) flags |= 2;
    if (Magnitude(touchdownRate) > Rate1[k]) flags |= 1;
    if (exposure >= 31) flags |= 4;
    i64 late = static_cast<i64>(blockMinutes) - plannedMinutes;
    if (late < 0) late = 0;
    if (late >= (uninformed ? 25 : 40)) flags |= 8;
    return flags;
}

int ConditionGrade(int special, int, int minG, int maxG, int touchdownRate, int exposure, const char* code) {
    // Tested before the special bits, so a crash grades 0 even where bit 8 would give a full 10.
    if (code && code[0] == 'X' && code[1] == 'X') return 0;
    if (special & 8) return 10;
    const int k = (special & 6) ? 1 : 0;
    const int rate = Magnitude(touchdownRate);
    i64 grade = minG < MinG1[k] ? 9 : 10;
    // Each limit passed takes one more point. At index 0, a maximum of 30000, a rate of 850 and a
    // minimum of 1000 pass two G and two rate limits, so 10 becomes 6.
    const bool further[] = {maxG > MaxG1[k], rate > Rate1[k], minG < MinG2[k], maxG > MaxG2[k], rate > Rate2[k],
                            minG < MinG3[k], maxG > MaxG3[k], rate > Rate3[k]};
    for (bool b : further)
        if (b) --grade;
    if ((special & 4) && exposure >= 31) {
        i64 off = (static_cast<i64>(exposure) - 30) / 10;
        if (off < 50) off = 50;
        grade -= off;
    }
    return grade < 0 ? 0 : static_cast<int>(grade);
}

int ScoreFlight(int index) {
    // Also puts ReasonAccepted back to 1, which StatusLines can only clear.
    ScoreSheet = ScoreSheetState{};
    if (index < 0 || index >= LogbookMax || index >= Logbook.Count) {
        LogF("ScoreFlight: no record %d", index);
        return 0;
    }
    const FlightRecord& r = Logbook.Records[index];
    Line(85, 0, "Base Score");
    // Comes before the crash test, so a checkride, or a flight back to its own departure airport,
    // keeps 85 whatever its code.
    if (std::strncmp(r.SRC, r.DST, RecordAirportSize) == 0 || r.Check != 0) {
        Line(85, 0, "Checkride - no scoring");
        return ScoreSheet.Final = 85;
    }
    if (CodeIs(r, "XX")) {
        Line(-85, 1, "Aircraft crashed");
        return ScoreSheet.Final = 0;
    }
    const bool priority = (r.Special & 1) != 0;
    const bool mech = IsMechFault(r.Fault) != 0;
    i64 balance = 0;   // R + S and the comments
    i64 penalty = 0;   // status and violation lines
    // Codes starting with C get no time, revision or mechanical fault lines; the damage and later
    // parts still apply to them.
    if (r.Code[0] != 'C') {
        int late = 0, early = 0;
        // Positive when the flight was early, negative when late.
        const i64 diff = GetBlockMargins(r.ETE, r.Minutes, &late, &early);
        i64 R = 0;
        // Planned 100 and flown 123 gives a late margin of 6 and 10 points; a priority flight pays
        // them twice.
        if (-diff > late) {
            R = Beyond(-diff, late);
            Line(Clamp(-R), 1, "Late by %lld minute%s", -diff, -diff > 1 ? "s" : "");
            if (priority) {
                Line(Clamp(-R), 1, "Points doubled (priority)");
                R *= 2;
            }
        } else if (diff > early && !priority) {
            R = Beyond(diff, early);
            Line(Clamp(-R), 1, "Early by %lld minute%s", diff, diff > 1 ? "s" : "");
        }
        // Fixed before the bonuses below change R. Beyond gives at least 5, so 0 means within the
        // margins, or early on a priority flight.
        const bool onTime = R == 0;
        // One chain, so a priority flight on time gets its 10 and not the 5 for unrevised times as
        // well.
        if (onTime && priority) Adjust(R, 10, "Priority ON-TIME");
        else if (!onTime && r.ETERev > 0) Adjust(R, -5, "Not ontime with ETE Rev(s)");
        else if (onTime && r.ETERev == 0) Adjust(R, 5, "Ontime with no ETE revs");
        if (mech) {
            Line(15, 1, "Completed w/mech fault %d", static_cast<int>(r.Fault));
            R -= 15;
        }
        if (r.CabinOutcome == 2) Adjust(R, 10, "Landed w/medical emergency");
        // A pilot within the airline's allowance has no extra revisions.
        i64 S = static_cast<i64>(r.ETERev) - Airline.PolicyEte;
        if (S > 0) {
            // Each extra revision costs two points: five with an allowance of three gives S = 2
            // and a cost of 4.
            Line(Clamp(-2 * S), 1, "%lld extra ETE revs", S);
            S *= 2;
        } else {
            S = 0;
        }
        ScoreSheet.ExtraEte = Clamp(S);
        // Assigned, not added, so this must stay ahead of the first Adjust on balance.
        balance = R + S;
    }
    const int grade =
        ConditionGrade(r.Special, r.PAX, r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.Code);
    // Ten points for each grade lost: grade 6 costs 40. D stays out of both sums and joins them in
    // the total.
    const int D = 100 - 10 * grade;
    ScoreSheet.Damage = D;
    if (D != 0) Line(-D, 1, "Damage Assessment");
    else if (r.Special & 6) Adjust(balance, 5, "Fragile/Live Undamaged");
    if (Airline.PolicyPos && Airline.PosReports > 0 && CodeIs(r, "--") && !(r.Violations & 0x0001))
        Adjust(balance, 2, "Correct POS Reporting");
    if (Airline.ScoreLocal && r.Arrival > 0) {
        // The schedule holds hours and minutes as one number: 1430 becomes 14 * 60 + 30 = 870.
        const int due = r.Arrival / 100 * 60 + r.Arrival % 100;
        int in = r.InHourLocal * 60 + r.InMinLocal;
        // The nearer day: an arrival just before a schedule past midnight
        // is early, not a day late.
        if (in < due - 720) in += 1440;
        else if (in > due + 720) in -= 1440;
        const int late = in - due;
        if (late > 15) {
            // Due 23:50 and in at 00:20 is 30 minutes late, 15 over the allowance, and costs 15 /
            // 10 + 2 = 3. The cap of 120 limits the cost to 14.
            const int over = late - 15 < 120 ? late - 15 : 120;
            Adjust(balance, -(over / 10 + 2), "Scheduled Arrival Late");
        }
    }
    if (r.PAX > 0) {
        const bool pax = r.Type == 2;
        const int comfort = PaxComfortFlags(r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.MaxTurb, 0, r.ETE, r.Minutes);
        // The same bit means different things in the two sources: rows with comment false test the
        // flags worked out above, the others the record's own Comment.
        const struct {
            int bits;
            bool comment;
            bool counts;
            const char* text;
            int passenger, other;
        } rows[] = {
            {1, false, true, "PAXCOM: Hard Landing", -10, -5},
            {2, false, true, "PAXCOM: Rough Flying", -10, -5},
            {4, false, true, "PAXCOM: Difficult Breathing", -15, -10},
            {8, false, true, "PAXCOM: Late Arrival", -6, -3},
            {0x0001, true, true, "PAXCOM: Belt Sign Missed", -3, -2},
            {0x0002, true, true, "PAXCOM: Belt Sign left on", -3, -2},
            {0x0010, true, true, "PAXCOM: Ear Pressure/pain", -4, -3},
            {0x0020, true, true, "PAXCOM: Cabin Temperature", -6, -5},
            {0x0004, true, true, "Unbelted PAX injury", -15, -10},
            {0x0008, true, !Options.DisableNoServ, "PAXCOM: Poor Service", -5, -5},
            {0x0100, true, !Options.DisableNotifications, "FA: No Takeoff Alert", -3, -3},
            {0x0200, true, !Options.DisableNotifications, "FA: No Landing Alert", -3, -3},
            {0x0400, true, true, "PAXCOM: Smooth Flight!", 5, 2},
            {0x0800, true, true, "PAXCOM: Taxi too fast", -5, -5},
            {0x0040, true, true, "PAXCOM: Very nice landing", 5, 2},
            {0x0080, true, true, "PAXCOM: Professional Job", 5, 3},
        };
        for (const auto& row : rows)
            if (((row.comment ? r.Comment : comfort) & row.bits) && row.counts)
                Adjust(balance, pax ? row.passenger : row.other, row.text);
    }
    // The emergency lines are no status or violation lines: they join the
    // balance, so the penalty sum stays what it names.
    const bool returned = (r.Comment & 0x2000) != 0;
    if (mech && !returned && (r.FaultAlt > 0 || r.CabinOutcome > 2))
        Adjust(balance, -25, "Failed to Declare Emergency");
    if (r.CabinOutcome > 1 && r.CabinResponse == 0) Adjust(balance, -15, "No response to cabin emergency");
    if ((r.Comment & 0x3000) && (mech || r.CabinOutcome > 2)) Adjust(balance, 20, "Successful Emergency Landing");
    StatusLines(r, priority, mech, penalty);
    ViolationLines(r, penalty);
    ScoreSheet.PenaltySum = Clamp(penalty);
    const i64 total = penalty + balance + D;
    // A total above 85 is cut so the score stops at 0. Bonuses can make the total negative: -10
    // gives 95.
    const int final = Clamp(85 - (total < 85 ? total : 85));
    // The final line is written even on a full sheet: it is what the pages show.
    if (ScoreSheet.Count >= ScoreLineMax) ScoreSheet.Count = ScoreLineMax - 1;
    Line(final, 0, "Final Computed Score");
    return ScoreSheet.Final = final;
}

} // namespace legacy
