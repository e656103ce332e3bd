// The pilot's career from the logbook: one walk that scores every closed
// flight of the current pilot and keeps flights, hours, level, pay and the
// standing; the history totals; and the good-flight check at the gate.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/monitor/career.h"
#include "engine/monitor/monitor.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"

namespace {

// Scores the current pilot's logbook records in index order and derives level, pay and standing
// from them. BeginPilotTotals clears the shared PilotTotals and the walk, AddPilotTotalsRecord
// folds in one record, and FinishPilotTotals turns the sums into hours, pay and standing;
// GetPilotTotals runs the three in that order. The walk carries the wide running sums, while
// PilotTotals receives copies clamped to 32 bits. EvalHistory makes a looser count of its own
// first, and GoodFlightCheck judges the open flight without the logbook.
int Clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

int PilotNumber() { return Pilots.CurrentId & 0xFFFF; }

// Both thresholds are inclusive. The loop has no early exit, so the last matching row wins even if
// an earlier row fails; 0 means that no row matched.
int CandidateLevel(int hours, int average) {
    int level = 0;
    for (int i = 0; i < EmployeeLevelCount; ++i)
        if (EmployeeLevels.Hours[i] <= hours && EmployeeLevels.LevelScore[i] <= average) level = i + 1;
    return level;
}

int NodeValue(const char* icao) {
    for (int i = 0; i < NodeTable.Count && i < NodeMax; ++i)
        if (std::strcmp(NodeTable.Icao[i], icao) == 0) return NodeTable.Percent[i];
    return 0;
}

} // namespace

// Gives -1 for an empty logbook, which GetPilotTotals takes as nothing to walk.
int LastLogIndex() { return (Logbook.Count > 0 ? Logbook.Count : 0) - 1; }

void BeginPilotTotals(PilotTotalsWalk& w) {
    PilotTotalsState& t = PilotTotals;
    t.LastScore = 0;
    t.LastPay = 0;
    t.PayTotal = 0;
    t.TotalHours = 0;
    t.Level = 0;
    t.HighestLevel = 0;
    t.CountTotal = 0;
    t.LevelAverage = -1;
    t.LevelCount = 0;
    t.LevelScoreSum = 0;
    t.ReputationTally = 0;
    t.Flights = 0;
    t.TotalMinutes = 0;
    t.ScoreSum = 0;
    t.AverageScore = 0;
    w = PilotTotalsWalk{};
}

// Returns 1 when the record was counted and 0 when it was skipped. The index is not checked here,
// so the caller must keep it inside the logbook.
int AddPilotTotalsRecord(PilotTotalsWalk& w, int k) {
    PilotTotalsState& t = PilotTotals;
    const FlightRecord& r = Logbook.Records[k];
    if (r.Status != 1 || r.PilotNo != PilotNumber()) return 0;
    // Stored minutes are used as they are; the sums are wide so that no
    // record, however odd, overflows them.
    ++t.Flights;
    w.CountTotal += r.Carried16;
    t.CountTotal = Clamp32(w.CountTotal);
    w.Minutes += r.Minutes;
    t.TotalMinutes = Clamp32(w.Minutes);
    const int score = ScoreFlight(k);
    t.LastScore = score;
    w.ScoreSum += score;
    t.ScoreSum = Clamp32(w.ScoreSum);
    t.AverageScore = static_cast<int>(w.ScoreSum / t.Flights);
    w.Hours = Clamp32(w.Minutes / 60);
    // The first score has to be in place before the level is looked up, because the average is
    // still -1 at this point.
    if (t.Flights == 1) {
        t.LevelAverage = score;
        t.LevelCount = 1;
        t.LevelScoreSum = score;
    }
    // The hours already include this flight, but from the second flight on the average is still
    // the one before it.
    const int candidate = CandidateLevel(w.Hours, t.LevelAverage);
    if (candidate > t.Level) t.Level = candidate;
    if (t.Flights > 1) {
        // The average belongs to the level held: scores 80 and 90 at one level give 170 / 2 = 85,
        // and a flight scoring 70 that brings a promotion restarts it at 70 with a count of 1. The
        // level itself never falls during the walk.
        if (t.Level == t.HighestLevel) {
            ++t.LevelCount;
            t.LevelScoreSum = Clamp32(static_cast<int64_t>(t.LevelScoreSum) + score);
            t.LevelAverage = t.LevelScoreSum / t.LevelCount;
        } else if (t.Level > t.HighestLevel) {
            t.HighestLevel = t.Level;
            t.LevelCount = 1;
            t.LevelScoreSum = score;
            t.LevelAverage = score;
        }
    } else {
        t.HighestLevel = t.Level;
    }
    const int rate = PayLevelTable[t.Level > 9 ? 9 : t.Level].Pay;
    t.LastPay = 0;
    if (rate > 0 && std::strncmp(r.Code, "XX", 2) != 0) {
        // Whole cents, rounded down: a rate of 50 gives 5000 / 60 = 83, so 90 minutes pay 7470 +
        // 50 = 7520 cents.
        const int centsPerMinute = rate * 100 / 60;
        const int64_t pay = static_cast<int64_t>(r.Minutes) * centsPerMinute + 50;
        t.LastPay = Clamp32(pay);
        w.PayCents += pay;
    }
    return 1;
}

int GetPilotTotals(int lastIndex) {
    PilotTotalsWalk w;
    BeginPilotTotals(w);
    // The totals are already cleared here, but the standing and the planner's load factor keep
    // their former values.
    if (lastIndex < 0) return 0;
    const int count = Logbook.Count > 0 ? Logbook.Count : 0;
    if (lastIndex >= count) lastIndex = count - 1;
    for (int k = 0; k <= lastIndex; ++k) AddPilotTotalsRecord(w, k);
    return FinishPilotTotals(w, lastIndex);
}

int FinishPilotTotals(PilotTotalsWalk& w, int lastIndex) {
    PilotTotalsState& t = PilotTotals;
    const int count = Logbook.Count > 0 ? Logbook.Count : 0;
    if (lastIndex >= count) lastIndex = count - 1;
    t.TotalHours = w.Hours;
    t.PayTotal = Clamp32((w.PayCents + 50) / 100);

    // The standing the payload planner reads.
    const FlightInputs& f = CurrentFlight;
    int node = 0, region = 0, penalty = 0;
    if (NodeTable.Count == 0 && !t.NodesLoaded) {
        // Set before the load, so a table that stays empty is not loaded again on every call.
        t.NodesLoaded = 1;
        LoadNodes();
    }
    if (f.Departure[0]) {
        node = NodeValue(f.Departure);
        if (f.Destination[0]) region = SumRegionValues(f.Departure, f.Destination);
        if (NodeTable.Count > 0 && !IsNode(f.Departure)) {
            const int i = FindIcao(f.Departure);
            const int value = i >= 0 ? AirportTable.Rwy[i] : 0;
            // A Rwy value of 8000 costs 33 + 2 - 8 = 27, or 44 for cargo; an unknown airport
            // counts as 0 and costs the full 35 or 52.
            penalty = (f.IsCargo ? 50 : 33) + 2 - value / 1000;
        }
    }
    if (t.ReputationTally > 80) t.ReputationTally = 70;
    int standing = node + region + t.ReputationTally - penalty;
    if (count > 0 && lastIndex >= 0 && std::strncmp(Logbook.Records[lastIndex].Code, "XX", 2) == 0) standing -= 10;
    if (standing < 1) standing = 1;
    if (standing > 99) standing = 99;
    t.Standing = standing;
    Plan.PilotLoadFactor = standing;
    return t.PayTotal;
}

int EvalHistory() {
    PilotTotalsState& t = PilotTotals;
    t.HistoryFlights = t.HistoryMinutes = t.HistoryScoreSum = t.HistoryAverage = 0;
    const int count = Logbook.Count > 0 ? Logbook.Count : 0;
    const int pilot = PilotNumber();
    for (int k = 0; k < count && k < LogbookMax; ++k) {
        const FlightRecord& r = Logbook.Records[k];
        // Any positive status counts here, whereas the career walk takes status 1 only, so the two
        // flight counts can differ.
        if (r.Status <= 0 || r.PilotNo != pilot) continue;
        ++t.HistoryFlights;
        t.HistoryMinutes = Clamp32(static_cast<int64_t>(t.HistoryMinutes) + r.Minutes);
        t.HistoryScoreSum = Clamp32(static_cast<int64_t>(t.HistoryScoreSum) + ScoreFlight(k));
        t.HistoryAverage = t.HistoryScoreSum / t.HistoryFlights;
    }
    return GetPilotTotals(count - 1);
}

int GoodFlightCheck() {
    const OpenFlightValues& f = OpenFlight;
    const MonitorState& m = Monitor;
    if (f.Code[0] == 'C') return 0;
    // Comes ahead of the other checks, so an emergency that ended in a successful landing passes
    // whatever the margins or landing rate.
    if (DeviceShell.EmergencyDeclared && m.SuccessfulLanding) return 1;
    bool bad = false;
    if (PaxComplaintFlags(f.MinG, f.MaxG, f.LandSpeed, f.AltMins, f.MaxTurb, m.TurbulenceCount, f.ETE, f.Minutes,
                          "A1") != 0)
        bad = true;
    int late = 0, early = 0;
    const int margin = GetBlockMargins(f.ETE, f.Minutes, &late, &early);
    // A negative margin is held against the late tolerance, the rest against the early one. With a
    // late tolerance of 10, -10 still passes and -11 does not.
    if (margin < 0 && -margin > late) bad = true;
    if (margin >= 0 && margin > early) bad = true;
    const int rate = std::abs(f.LandSpeed);
    const bool niceLanding = rate >= Options.NiceLandingRates[0] && rate <= Options.NiceLandingRates[1] &&
                             (!m.OffHardSurface || m.UnpavedAllowed);
    if (!niceLanding) bad = true;
    if (m.CabinCrewAboard && !(m.TakeoffAlertGiven && m.LandingAlertGiven)) bad = true;
    if (bad) return 0;
    if (m.TurbulenceCount > 30 || m.CabinRateComplaint || m.CabinTempComplaint) return 0;
    // The limits themselves pass: a taxi maximum of 37 is accepted and 38 is not, while a single
    // go-around is enough to fail.
    if (f.MinG < 6000 || f.MaxG > 14000 || m.GoAroundCount != 0 || m.TaxiSpeedMax > 37) return 0;
    return 1;
}
