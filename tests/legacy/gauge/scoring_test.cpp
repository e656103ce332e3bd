// The gauge's side of scoring: the block-in's arrival margins, the record
// it writes as the score sheet reads it, and the career level the
// departure keeps with the flight.
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/simreads.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

#include <string>
#include <vector>

namespace {

// Runs the stage logic, the logbook and the score sheet together: FollowStage fills in the
// flight's block-in and departure fields, StoreFlight turns the flight into a record, and
// ScoreFlight writes the lines that Sheet and Has read. They share global state, so the logbook,
// failures and airline are reset both before and after each test. Sheet shows the flight that was
// scored last.
class ScoringTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::CheckSimInterface();
        legacy::ResetLogbook();
        legacy::ResetFailures();
        legacy::Airline = legacy::LegacyAirline{};
        // The hand-made records of the career test carry the same pilot number and must change
        // along with it.
        legacy::Pilots.CurrentNumber = 7;
        legacy::FlightNow& f = legacy::Mon.Flight;
        f.Number = 101;
        std::snprintf(f.Departure, sizeof f.Departure, "KSEA");
        std::snprintf(f.Destination, sizeof f.Destination, "KPDX");
    }
    void TearDown() override {
        legacy::ResetLogbook();
        legacy::ResetFailures();
        legacy::Airline = legacy::LegacyAirline{};
        LegacyEnv::TearDown();
    }

    // The flight left the gate this many minutes before the simulator's
    // clock.
    static void OutMinutesAgo(int minutes) {
        int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
        legacy::GetDateTime(&year, &day, &hour, &minute, &fifth);
        // Works in minutes of the day: at 00:30, 60 minutes ago is 30 - 60 = -30, which becomes
        // 1410, or 23:30 on the day before. At most one midnight is crossed, so the argument
        // should stay within a day.
        int of = hour * 60 + minute - minutes;
        if (of < 0) {
            of += 1440;
            --day;
        }
        legacy::FlightStamp& out = legacy::Mon.Flight.Out;
        out.Year = year;
        out.Day = day;
        out.Hour = of / 60;
        out.Minute = of % 60;
    }

    static std::vector<std::string> Sheet() {
        std::vector<std::string> out;
        for (int i = 0; i < legacy::ScoreSheet.Count; ++i)
            out.push_back(std::string(legacy::ScoreSheet.Lines[i].Text) + " " +
                          std::to_string(legacy::ScoreSheet.Lines[i].Points));
        return out;
    }
    // The whole line has to match, points included, so the right text with a wrong score counts as
    // absent.
    static bool Has(const std::string& line) {
        for (const std::string& l : Sheet())
            if (l == line) return true;
        return false;
    }
};

// With no airport table around the aircraft, the current airport is the
// one the panel's named variables spell.
void SpellAirport(const char* icao) {
    // Reads four characters whatever the string holds, so icao must have at least four. Each goes
    // into its own variable as a character code, and the cast keeps that code from being negative
    // where char is signed.
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "ORVOICAO%d", k);
        panel::SetNamedVariableValue(panel::RegisterNamedVariable(name), static_cast<unsigned char>(icao[k]));
    }
}

TEST_F(ScoringTest, BlockInKeepsTheArrivalDifferenceAndItsMargins) {
    // This is the Destination from SetUp, so the flight blocks in where it was bound.
    SpellAirport("KPDX");
    const struct {
        int planned, flown, difference, late, early;
    } cases[] = {{60, 71, -11, 5, 10}, {60, 65, -5, 5, 10}, {200, 168, 32, 11, 31}};
    // The difference is planned less flown, so a late arrival is negative: 60 - 71 = -11, while
    // 200 - 168 = 32 is early. The two rows planned at 60 share the tolerances 5 and 10 although
    // their flown times differ.
    for (const auto& k : cases) {
        legacy::Mon.Flight.PlannedEte = k.planned;
        OutMinutesAgo(k.flown);
        // FollowStage leaves Stage at the ramp, so each row moves it back to taxi-in; without that
        // there would be no block-in to follow.
        legacy::Mon.Stage = legacy::StageTaxiIn;
        legacy::Mon.ActualStage = legacy::StageAtRamp;
        legacy::FollowStage();
        ASSERT_EQ(legacy::Mon.Stage, legacy::StageAtRamp);
        EXPECT_EQ(legacy::Mon.Flight.BlockMinutes, k.flown);
        EXPECT_EQ(legacy::Mon.Flight.ArrivalMargin, k.difference) << k.planned << " " << k.flown;
        EXPECT_EQ(legacy::Mon.Flight.LateTolerance, k.late) << k.planned;
        EXPECT_EQ(legacy::Mon.Flight.EarlyTolerance, k.early) << k.planned;
    }
}

TEST_F(ScoringTest, TheBlockInRecordIsScoredWithItsFaultHeightAndCabin) {
    legacy::Airline.PolicyPos = 0;
    // 702 is a mechanical row of the failure table; the cabin outcome is
    // 0 none, 2 medical, 3 smoke; the response 0 none, 1 diverted.
    const struct {
        int fault, height, outcome, response, returned;
        std::vector<std::string> present, absent;
    } cases[] = {
        {702, 4200, 0, 0, 0, {"Completed w/mech fault 702 15", "Failed to Declare Emergency -25"}, {}},
        {702, 0, 0, 0, 0, {"Completed w/mech fault 702 15"}, {"Failed to Declare Emergency -25"}},
        {702, 0, 3, 1, 0, {"Failed to Declare Emergency -25"}, {}},
        {702, 4200, 0, 0, 1, {"Successful Emergency Landing 20"}, {"Failed to Declare Emergency -25"}},
        // Smoke in the cabin with no fault: no emergency to declare for a
        // fault, and a diversion answers the cabin.
        {0, 0, 3, 1, 0, {}, {"Failed to Declare Emergency -25", "No response to cabin emergency -15"}},
        {0, 0, 3, 0, 1, {"No response to cabin emergency -15", "Successful Emergency Landing 20"}, {}},
        {0, 0, 2, 0, 0, {"Landed w/medical emergency 10", "No response to cabin emergency -15"}, {}},
    };
    // The -25 needs a fault plus either a height or a cabin emergency, and no emergency return:
    // 702 at 4200 gets it, 702 at 0 does not, and 702 at 0 with smoke does even though the flight
    // diverted. A return earns 20 instead, but does not answer the cabin, so smoke with a return
    // shows both the 20 and the -15.
    for (const auto& k : cases) {
        legacy::ResetLogbook();
        legacy::ResetFailures();
        legacy::FaultLine.ActiveCode = k.fault;
        // Fired follows the code, so the rows with fault 0 describe a flight on which nothing
        // failed.
        legacy::Faults.Fired = k.fault != 0;
        legacy::Faults.FailureAltitude = k.height;
        legacy::Faults.CabinOutcome = k.outcome;
        legacy::Faults.CabinResponse = k.response;
        legacy::Mon.EmergencyReturn = k.returned;
        legacy::Mon.Flight.Passengers = 0;
        // Planned and flown are both 60, so punctuality is the same in each row.
        legacy::Mon.Flight.PlannedEte = 60;
        OutMinutesAgo(60);
        legacy::SIT(101, 0);
        // The logbook was just emptied, so a store that failed would leave no record for the index
        // below.
        ASSERT_EQ(legacy::StoreFlight(1), 0);
        const int score = legacy::ScoreFlight(legacy::Logbook.Count - 1);
        for (const std::string& l : k.present) EXPECT_TRUE(Has(l)) << k.fault << "/" << k.outcome << ": " << l;
        for (const std::string& l : k.absent) EXPECT_FALSE(Has(l)) << k.fault << "/" << k.outcome << ": " << l;
        // None of these is a status or a violation line.
        EXPECT_EQ(legacy::ScoreSheet.PenaltySum, 0) << k.fault << "/" << k.outcome;
        EXPECT_EQ(Sheet().back(), "Final Computed Score " + std::to_string(score));
    }
    legacy::Mon.EmergencyReturn = 0;
}

TEST_F(ScoringTest, TheDepartureKeepsTheCareerLevelWithTheFlight) {
    // Starting from -1 shows that the 0 below was written by the departure and not left over.
    legacy::Mon.Flight.CareerLevel = -1;
    legacy::Mon.Stage = legacy::StageLoading;
    legacy::Mon.ActualStage = legacy::StageTaxiOut;
    legacy::FollowStage();
    ASSERT_EQ(legacy::Mon.Stage, legacy::StageTaxiOut);
    EXPECT_EQ(legacy::Mon.Flight.CareerLevel, 0);   // an empty logbook

    // Eleven hours in two closed flights of 90 (on time, undamaged).
    legacy::Airline.PolicyPos = 0;
    // 600 + 60 = 660 minutes make the eleven hours, and the log numbers come out as 650 and 110,
    // so the records stay distinct.
    for (int minutes : {600, 60}) {
        legacy::FlightRecord r{};
        r.Logno = 50 + minutes;
        r.Status = 1;
        r.PilotNo = 7;
        r.Type = 1;
        std::snprintf(r.SRC, sizeof r.SRC, "KSEA");
        std::snprintf(r.DST, sizeof r.DST, "KPDX");
        std::snprintf(r.Code, sizeof r.Code, "--");
        r.ETE = static_cast<int16_t>(minutes);
        r.Minutes = minutes;
        r.MinG = 9000;
        r.MaxG = 12000;
        // The records bypass StoreFlight, so Count has to be advanced by hand with each one.
        legacy::Logbook.Records[legacy::Logbook.Count++] = r;
    }
    // Checks the fixture first, so that a wrong level below points at the departure and not at
    // these records.
    ASSERT_EQ(legacy::ScoreFlight(0), 90);
    // The first departure left Stage at StageTaxiOut; it has to leave loading again for the level
    // to be worked out anew.
    legacy::Mon.Stage = legacy::StageLoading;
    legacy::Mon.ActualStage = legacy::StageTaxiOut;
    legacy::FollowStage();
    EXPECT_EQ(legacy::Mon.Flight.CareerLevel, 1);
    EXPECT_EQ(legacy::Career.Level, 1);
}

} // namespace
