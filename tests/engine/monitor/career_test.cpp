// The score sheet, the pilot's totals and level, the good-flight check and
// the delayed replies' actions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/monitor/career.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/profile.h"
#include "clean_record.h"
#include "monitor_env.h"
#include "platform/win/paths.h"

namespace {

// These tests fill the in-memory logbook with records, run the scoring or the totals over them and
// read the results back from globals. ScoreFlight takes a record's index and leaves its rows in
// ScoreSheet and its effect on reputation in PilotTotals, while GetPilotTotals works through the
// records up to the index it is given. The reply tests instead step ReplyTimingStep until it hands
// back an action and pass that to CarryOutReply. Since all of this state is global, SetUp has to
// empty it before each test, and within a test the sheet must be checked before the next scoring
// replaces it.
class CareerTest : public MonitorEnv {
protected:
    // The base set-up runs first, so the values below are laid over a reset monitor. Setting the
    // count to 0 is enough to empty the logbook, because Add overwrites the slots from the start.
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetCareerState();
        // Must equal the PilotNo that CleanFlightRecord writes, or the totals would skip the
        // test's flights.
        Pilots.CurrentId = 7;
        Logbook.Count = 0;
        // The landing rates used here for good landings, 150 in the clean record and 250 in the
        // good-flight test, lie between these two values.
        Options.NiceLandingRates[0] = 0;
        Options.NiceLandingRates[1] = 300;
    }

    // A closed, clean, on-time passenger flight of the current pilot.
    static FlightRecord Clean(int minutes = 60) {
        // The log number follows the logbook's count, so it is unique only if each record is added
        // before the next one is made: the first is 100, the second 101.
        FlightRecord r = CleanFlightRecord(100 + Logbook.Count, minutes);
        r.InYearLocal = 2024;
        r.InDayLocal = 150;
        return r;
    }
    // Stores a copy and returns its index, which is what ScoreFlight expects. Later changes to the
    // caller's record don't reach the logbook, so tests that alter a flight after adding it write
    // to Logbook.Records.
    static int Add(const FlightRecord& r) {
        Logbook.Records[Logbook.Count] = r;
        return Logbook.Count++;
    }
    // Matches the whole text exactly and sees only the rows of the latest scoring.
    static bool SheetHas(const char* text) {
        for (int i = 0; i < ScoreSheet.Count; ++i)
            if (std::strcmp(ScoreSheet.Items[i].Text, text) == 0) return true;
        return false;
    }
    // Copies the rows as "text=points" in sheet order. The copy outlives the next scoring, so two
    // runs can be compared for wording, points and order at once.
    static std::vector<std::string> Sheet() {
        std::vector<std::string> out;
        for (int i = 0; i < ScoreSheet.Count; ++i)
            out.push_back(std::string(ScoreSheet.Items[i].Text) + "=" + std::to_string(ScoreSheet.Items[i].Points));
        return out;
    }
};

// A crash ends the sheet early: the base score of 85 and a single row of -85 give 0, with no
// further rows and no final row. The reputation loses 50 as well.
TEST_F(CareerTest, CrashScoresZeroWithTwoItems) {
    Add(Clean());
    FlightRecord r = Clean();
    std::strcpy(r.Code, "XX");
    const int i = Add(r);
    EXPECT_EQ(ScoreFlight(i), 0);
    ASSERT_EQ(ScoreSheet.Count, 2);
    EXPECT_STREQ(ScoreSheet.Items[0].Text, "Base Score");
    EXPECT_STREQ(ScoreSheet.Items[1].Text, "Aircraft crashed");
    EXPECT_EQ(ScoreSheet.Items[1].Points, -85);
    EXPECT_EQ(PilotTotals.ReputationTally, -50);
}

// The sum of the rows would fall far below zero here. The result is held at 0, and the closing row
// has to show that held value too, not the raw sum.
TEST_F(CareerTest, PenaltiesAboveTheBaseScoreZeroNeverNegative) {
    Add(Clean());
    FlightRecord r = Clean();
    r.Violations = 0x8 | 0x20 | 0x200 | 0x2000 | 0x4000 | 0x8000;   // 100 points of violations
    // The planned time stays 60, so the flight is 140 minutes over.
    r.Minutes = 200;                                                 // very late
    const int i = Add(r);
    EXPECT_EQ(ScoreFlight(i), 0);
    EXPECT_STREQ(ScoreSheet.Items[ScoreSheet.Count - 1].Text, "Final Computed Score");
    EXPECT_EQ(ScoreSheet.Items[ScoreSheet.Count - 1].Points, 0);
}

// Scores the same stored flight twice, first as flown and then with the appeal bit set. The two
// rows are worth 10 points together, so one bit has to return all 10.
TEST_F(CareerTest, OneWaiverBitRemovesBothSpeedRows) {
    Add(Clean());
    FlightRecord r = Clean();
    r.Violations = 0x40 | 0x80;
    const int i = Add(r);
    const int charged = ScoreFlight(i);
    EXPECT_TRUE(SheetHas("Flaps speed exceeded"));
    EXPECT_TRUE(SheetHas("Exceeded 250K under 10K ft"));
    // Carried[1] holds bits 32 to 63 of the mask, so bit 35 is bit 3 of this word, the value 8. It
    // is set on the stored record because Add made a copy.
    Logbook.Records[i].Carried[1] = 1 << (35 - 32);   // the appealed-penalty mask, bit 35
    const int waived = ScoreFlight(i);
    EXPECT_FALSE(SheetHas("Flaps speed exceeded"));
    EXPECT_FALSE(SheetHas("Exceeded 250K under 10K ft"));
    EXPECT_EQ(waived, charged + 10);
}

// Scoring has to read old records in today's terms without writing the translation back. The test
// mixes an old cabin event and an old fault altitude with a clean flight, then compares sheets,
// encoded records and file bytes before and after.
TEST_F(CareerTest, ScoringTwiceGivesTheSameSheetAndLeavesTheLogbookAlone) {
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
    Add(Clean());
    FlightRecord old = Clean();
    old.InYearLocal = 2016;          // day 70 of 2016: the old cabin numbering
    old.InDayLocal = 70;
    // In the old numbering this 2 is scored as a medical emergency, yet the record must still hold
    // 2 afterwards.
    old.CabinEvent = 2;
    old.Comment = 0x3000;            // an emergency landed well, no fault: counts as one point
    old.Fault = 0;
    Add(old);
    FlightRecord faulted = Clean();
    faulted.Fault = 0;
    faulted.FaultAlt = 500;          // an old writer's fault altitude: exactly 1 point
    faulted.Version[0] = 0;
    faulted.Version[1] = 1;
    faulted.Version[2] = 6;
    faulted.Comment = 0x2000;
    Add(faulted);
    ASSERT_EQ(WriteLogBin(0), 0);
    char path[260];
    LogbookPath(path, sizeof path);
    // Reads the whole file in binary mode, so no line-end translation can hide or invent a
    // difference.
    auto bytes = [&] {
        std::ifstream in(win::HostPath(path), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string before = bytes();
    // A file that could not be opened also reads as an empty string, and two empty strings would
    // compare equal at the end.
    ASSERT_FALSE(before.empty());
    // The records are compared in their encoded form, which covers the stored fields and leaves
    // out any padding in the struct.
    std::vector<uint8_t> memBefore(FlightRecordSize * 3);
    for (int k = 0; k < 3; ++k) EncodeFlightRecord(Logbook.Records[k], &memBefore[k * FlightRecordSize]);

    // Totals and single score both run twice. If either one changed a record, the second pass
    // would start from altered data and the sheet could differ.
    GetPilotTotals(LastLogIndex());
    ScoreFlight(1);
    const auto first = Sheet();
    GetPilotTotals(LastLogIndex());
    ScoreFlight(1);
    EXPECT_EQ(Sheet(), first);
    EXPECT_TRUE(SheetHas("Landed w/medical emergency")) << "scored with the kind renumbered";

    std::vector<uint8_t> memAfter(FlightRecordSize * 3);
    for (int k = 0; k < 3; ++k) EncodeFlightRecord(Logbook.Records[k], &memAfter[k * FlightRecordSize]);
    EXPECT_EQ(memAfter, memBefore) << "no stored record changed while scoring";
    // These fields are also checked by name, so a failure tells which one was rewritten; the byte
    // comparison alone would not.
    EXPECT_EQ(Logbook.Records[1].CabinEvent, 2);
    EXPECT_STREQ(Logbook.Records[1].Code, "--");
    EXPECT_EQ(Logbook.Records[2].Fault, 0);
    ASSERT_EQ(WriteLogBin(0), 0);
    EXPECT_EQ(bytes(), before) << "the file, written again, keeps every byte";
}

// AddScoreItem returns 1 for a stored row and 0 once ScoreItemMax is reached. A refused row leaves
// the count alone, is counted in Refused and is named in the log. The loop relies on the sheet
// being empty after SetUp.
TEST_F(CareerTest, AFullSheetRefusesAndLogs) {
    for (int i = 0; i < ScoreItemMax; ++i) ASSERT_EQ(AddScoreItem("row", -1, -1, 1), 1);
    EXPECT_EQ(AddScoreItem("one too many", -1, -1, 1), 0);
    EXPECT_EQ(ScoreSheet.Count, ScoreItemMax);
    EXPECT_EQ(ScoreSheet.Refused, 1);
    EXPECT_TRUE(Logged("Score sheet full, item dropped: one too many"));
}

// Two careers are flown, one flight by a beginner and fifty by a veteran, and the last flight's
// score, the hours, the level and the pay are checked for both.
TEST_F(CareerTest, LevelsAndPayFollowHoursAndTheLevelAverage) {
    struct Case {
        int flights;     // of 30 hours each
        int comment;     // the complaint and praise bits that set the score
        int score;
        int level;
        int rate;        // dollars per hour
    };
    // A clean on-time flight scores 90 (85 and +5 on time); poor service,
    // cabin temperature and a fast taxi take 15, a smooth flight adds 5.
    for (const Case c : {Case{1, 0x8 | 0x20 | 0x800, 75, 1, 40}, Case{50, 0x400, 95, 10, 200}}) {
        // Both cases share the globals, so the second starts from an empty career and logbook.
        ResetCareerState();
        Logbook.Count = 0;
        for (int k = 0; k < c.flights; ++k) {
            // One flight of 600 minutes makes 10 hours; fifty of 1800 minutes make 90000 minutes,
            // or 1500 hours.
            FlightRecord r = Clean(c.flights == 1 ? 600 : 1800);
            r.Comment = static_cast<uint16_t>(c.comment);
            Add(r);
        }
        GetPilotTotals(LastLogIndex());
        ASSERT_EQ(PilotTotals.LastScore, c.score) << c.flights;
        EXPECT_EQ(PilotTotals.TotalHours, c.flights == 1 ? 10 : 1500);
        EXPECT_EQ(PilotTotals.Level, c.level) << c.flights;
        // Level 10 has no row of its own in this lookup and is paid from row 9, hence the cap on
        // the index.
        EXPECT_EQ(PayLevelTable[c.level > 9 ? 9 : c.level].Pay, c.rate);
        // Pay is in cents, and the rate per minute is cut to a whole cent before it is multiplied.
        // At 40 dollars that is 4000 / 60 = 66, so 600 minutes give 39600 + 50 = 39650. At 200
        // dollars it is 333, and 1800 minutes give 599450.
        const long perFlight = (c.flights == 1 ? 600 : 1800) * (c.rate * 100 / 60) + 50;
        // Only with a single flight does the total equal one flight's pay. It is rounded to whole
        // dollars: (39650 + 50) / 100 = 397.
        if (c.flights == 1) {
            EXPECT_EQ(PilotTotals.PayTotal, (perFlight + 50) / 100);
        }
        EXPECT_EQ(PilotTotals.LastPay, perFlight);
    }
}

TEST_F(CareerTest, ReputationAbove80BecomesSeventy) {
    for (int i = 0; i < 81; ++i) {
        FlightRecord r = Clean();
        r.ETERev = 0;   // "Ontime with no Block revs": +1 each
        r.LandSpeed = -900;
        r.PAX = 0;
        Add(r);
    }
    // Each flight moves the tally by +1 (on time) and -7 (damage by the
    // landing rate: condition 7); lift the damage so only the bonus stays.
    for (int i = 0; i < 81; ++i) Logbook.Records[i].LandSpeed = -150;
    // Index 80 is the 81st flight, so the tally reaches 81, passes the limit and is set to 70.
    // Ending one flight earlier leaves exactly 80, which is still allowed. The lower second result
    // also shows that each call counts afresh.
    GetPilotTotals(80);
    EXPECT_EQ(PilotTotals.ReputationTally, 70);
    GetPilotTotals(79);
    EXPECT_EQ(PilotTotals.ReputationTally, 80);
}

// There is one slot for a waiting reply, so the later call overwrites the earlier one and a single
// message arrives.
TEST_F(CareerTest, ASecondReplyReplacesTheFirst) {
    ReplyDelayed(1, 0, "FIRST", "ONE", 20, 0);
    ReplyDelayed(1, 0, "SECOND", "TWO", 20, 0);
    // A delay of 20 is given 20 * 18 + 1 = 361 steps, just as the diversion's delay of 1 is given
    // 19.
    for (int i = 0; i < 361; ++i) {
        const int a = ReplyTimingStep();
        // A negative result means that no reply fell due on this step; 0 is a valid action and
        // must be carried out.
        if (a >= 0) CarryOutReply(a);
    }
    ASSERT_EQ(MessageQueue.count, 1);
    EXPECT_STREQ(MessageQueue.entries[0].line2, "SECOND");
}

// Action 3 moves the alternate into the destination and empties it, takes the pending code into
// the open flight and makes the present altitude the cruise altitude.
TEST_F(CareerTest, DivertReplyMakesTheAlternateTheDestination) {
    std::strcpy(CurrentFlight.Alternate, "KSEA");
    std::strcpy(Requests.PendingCode, "AO");
    Monitor.Altitude = 9000;
    ReplyDelayed(1, 3, "DIVERSION APPROVED", "PROCEED", 1, 0);
    for (int i = 0; i < 19; ++i) {
        const int a = ReplyTimingStep();
        if (a >= 0) CarryOutReply(a);
    }
    EXPECT_STREQ(CurrentFlight.Destination, "KSEA");
    EXPECT_EQ(CurrentFlight.Alternate[0], '\0');
    EXPECT_STREQ(OpenFlight.Code, "AO");
    EXPECT_EQ(Monitor.CruiseAltitude, 9000);
    EXPECT_TRUE(Logged("Diverting to alternate"));
}

TEST_F(CareerTest, RepliesAreSilentDuringAnEmergency) {
    // Without the sound folder every attempt to play is one log line.
    auto alerts = [&] { return static_cast<int>(Count("alert.wav")); };
    // With a delay of 0 the reply falls due on the very next step.
    ReplyDelayed(1, 0, "LINE", "TWO", 0, 0);
    ReplyTimingStep();
    const int normal = alerts();
    EXPECT_EQ(normal, 1);
    DeviceShell.EmergencyDeclared = 1;
    ReplyDelayed(1, 0, "LINE", "TWO", 0, 0);
    ReplyTimingStep();
    // The log count is cumulative, so an unchanged number means that the second reply made no
    // attempt to play.
    EXPECT_EQ(alerts(), normal);
    EXPECT_EQ(MessageQueue.count, 2) << "still posted";
}

// Calls the action directly, without the delay. It is carried out twice to show that the end of
// the flight is logged by the first call only.
TEST_F(CareerTest, ACancellationInTheAirClearsTheFlightsLogStateAndWritesItsEndOnce) {
    Monitor.Status = 1;
    std::strcpy(Requests.PendingCode, "CR");
    CarryOutReply(4);
    EXPECT_EQ(Monitor.Status, 0);
    EXPECT_STREQ(OpenFlight.Code, "CR");
    EXPECT_TRUE(Logged("Writelog(0) Location 18"));
    EXPECT_EQ(Pages.PageId, 30);
    CarryOutReply(4);
    EXPECT_EQ(Count("WCLABAF(5)"), 1u);
}

// Starts from a flight that passes, then breaks one rule at a time. Each broken value is put back
// before the next rule is tried, so every result has a single cause.
TEST_F(CareerTest, GoodFlightNeedsEveryRule) {
    OpenFlight.ETE = 60;
    OpenFlight.Minutes = 60;
    OpenFlight.MinG = 9000;
    OpenFlight.MaxG = 12000;
    OpenFlight.LandSpeed = -250;
    std::strcpy(OpenFlight.Code, "--");
    EXPECT_EQ(GoodFlightCheck(), 1);
    int late = 0;
    // The tolerance is asked from the code itself, so the test holds if the margins change. The
    // other margin is not wanted, hence the null pointer.
    GetBlockMargins(60, 60, &late, nullptr);
    OpenFlight.Minutes = 60 + late + 1;
    EXPECT_EQ(GoodFlightCheck(), 0) << "one minute beyond the late tolerance";
    // The flight is still one minute too late here; the successful emergency landing outweighs
    // that.
    DeviceShell.EmergencyDeclared = 1;
    Monitor.SuccessfulLanding = 1;
    EXPECT_EQ(GoodFlightCheck(), 1) << "a successful emergency landing";
    DeviceShell.EmergencyDeclared = 0;
    OpenFlight.Minutes = 60;
    Monitor.CabinCrewAboard = 1;
    EXPECT_EQ(GoodFlightCheck(), 0) << "cabin crew without both alerts";
    Monitor.CabinCrewAboard = 0;
    EXPECT_EQ(GoodFlightCheck(), 1) << "freight: no cabin-alert rule";
}

} // namespace

// The same flight is scored with the option off, with it on, and with it on but the penalty
// appealed. The last must equal the first.
TEST_F(CareerTest, FlyingTooLowCostsFivePointsWhileTheSafeDistanceRuleIsOn) {
    Add(Clean());
    FlightRecord r = Clean();
    r.Comment = 0x8000;
    const int i = Add(r);
    Options.EnableMsd = 0;
    // Scoring changes the tally, so it is set to 0 before each of the two runs whose effects are
    // compared.
    PilotTotals.ReputationTally = 0;
    const int off = ScoreFlight(i);
    const int reputation = PilotTotals.ReputationTally;
    EXPECT_FALSE(SheetHas("PAXCOM: Flew too low!"));
    Options.EnableMsd = 1;
    PilotTotals.ReputationTally = 0;
    EXPECT_EQ(ScoreFlight(i), off - 5);
    EXPECT_TRUE(SheetHas("PAXCOM: Flew too low!"));
    EXPECT_EQ(PilotTotals.ReputationTally, reputation - 1);
    // Bit 44 of the appeal mask is bit 12 of the second word.
    Logbook.Records[i].Carried[1] = 1 << (44 - 32);   // appealed
    EXPECT_EQ(ScoreFlight(i), off);
    EXPECT_FALSE(SheetHas("PAXCOM: Flew too low!"));
}

// Only the current pilot's records count: 3 + 4 = 7, while the 50 of pilot 8 in between is passed
// over. An end index of -1 covers no record and must bring the total back to 0.
TEST_F(CareerTest, TheTotalsSumTheRecordsPerFlightCounts) {
    FlightRecord a = Clean();
    a.Carried16 = 3;
    Add(a);
    FlightRecord other = Clean();
    other.Carried16 = 50;
    other.PilotNo = 8;           // another pilot's flight
    Add(other);
    FlightRecord b = Clean();
    b.Carried16 = 4;
    Add(b);
    GetPilotTotals(Logbook.Count - 1);
    EXPECT_EQ(PilotTotals.CountTotal, 7);
    GetPilotTotals(-1);
    EXPECT_EQ(PilotTotals.CountTotal, 0);
}
