// Scripted flights with the older gauge in simhost's frame loop: the push
// from the gate, a failure that fires on the take-off roll, and a flight
// boarded, flown, deboarded and logged.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "flight_env.h"
#include "legacy/common/geometry.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "platform/win/clock.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/planning.h"
#include "legacy/common/scoresheet.h"
#include "legacy/gauge/boarding.h"
#include <filesystem>
#include "legacy/gauge/stages.h"

namespace {

using namespace legacy;

class PushbackFlight : public LegacyFlight {};

TEST_F(PushbackFlight, TugPushesTurnsAndHandsOverWithItsKeysInOrder) {
    const struct {
        int direction;
        uint32_t turnKey;
        int turn;   // the nose's swing, degrees
    } cases[] = {{0, KeyTurnFlagClear, 90}, {1, KeyTurnFlagSet, -90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        TearDown();
        SetUp();
        Begin("pushback.scn");
        Mon.ActualStage = Mon.Stage = StageLoading;
        ResetPushback();
        Push.TurnDirection = c.direction;
        Mon.PushbackState = PushRequested;   // the pushback page's request
        ASSERT_TRUE(FlyUntil([] { return Mon.PushbackState == PushStraight; }));
        const double startHeading = CalcNumber("(A:PLANE HEADING DEGREES MAGNETIC,degrees)");
        ASSERT_TRUE(FlyUntil([] { return Push.Completed == 1; }));
        FlyToEnd();

        // The aircraft went back its 30 m and the nose came round.
        const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
        const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
        EXPECT_GT(Haversine(nullptr, Push.StartLat, Push.StartLon, lat, lon) / MetresToNm, 25.0);
        double swing = CalcNumber("(A:PLANE HEADING DEGREES MAGNETIC,degrees)") - startHeading;
        swing = std::remainder(swing, 360.0);
        EXPECT_NEAR(swing, c.turn, 2.0);
        EXPECT_EQ(CalcInt("(A:BRAKE PARKING POSITION,bool)"), 1);
        // Handed over: the departure transition ran.
        EXPECT_EQ(Mon.PushbackState, PushIdle);
        EXPECT_EQ(Mon.Stage, StageTaxiOut);

        // The tug's keys, and the brake the tug released, reached the
        // world in the order the push sent them.
        std::vector<std::string> pushKeys;
        for (const std::string& k : WorldKeys())
            if (k == KeyName(KeyTogglePushback) || k == KeyName(KeyParkingBrakes) || k == KeyName(KeyTurnFlagClear) ||
                k == KeyName(KeyTurnFlagSet))
                pushKeys.push_back(k);
        const std::vector<std::string> expected = {
            KeyName(KeyTogglePushback), KeyName(KeyParkingBrakes),  KeyName(KeyTogglePushback),
            KeyName(KeyTogglePushback), KeyName(c.turnKey),         KeyName(KeyTogglePushback),
            KeyName(KeyTogglePushback), KeyName(KeyTogglePushback)};
        EXPECT_EQ(pushKeys, expected);
    }
}

class FailureFlight : public LegacyFlight {
protected:
    void TearDown() override {
        SetRandomSource(nullptr);
        LegacyFlight::TearDown();
    }
};

int ZeroDraw() { return 0; }

TEST_F(FailureFlight, DrawnEngineFailureFiresOnTheTakeoffRollAfterItsMinute) {
    Begin("failure.scn");
    Frame();
    // Flight set-up: a certain failure, the draws scripted to engine 1 at
    // minute 5; then blocked out at the hold.
    Profile.FailurePct = 1000;
    Aircraft.EngineCount = 2;
    Faults.Preset = 700;
    SetRandomSource(ZeroDraw);
    MakeFailure();
    SetRandomSource(nullptr);
    ASSERT_EQ(FaultLine.ActiveCode, 701);
    Mon.ActualStage = Mon.Stage = StageLoading;
    Transit();
    ASSERT_EQ(Mon.Stage, StageTaxiOut);
    const int64_t blockOut = win::NowUtcMs();
    FlyToEnd();

    EXPECT_TRUE(Logged("MakeFailure: Factor: 1000 Pct: 1000 Fault 701 Minute 5"));
    ASSERT_EQ(Faults.Fired, 1);
    EXPECT_EQ(Faults.Engine, 1);
    char line[80];
    std::snprintf(line, sizeof line, "Speed Dependent Failure: (code: 700 speed: %d)", Faults.SpeedDraw);
    EXPECT_TRUE(Logged(line)) << line;
    // The effect: engine 1 failed in the simulator, once, on the roll after
    // the fifth minute.
    int failures = 0;
    for (const sim::Record& r : sim::Records()) {
        if (r.kind != "key" || r.name != KeyName(66313)) continue;
        ++failures;
        EXPECT_GE(r.simTimeMs - blockOut, 5 * 60 * 1000);
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(CalcInt("(A:GENERAL ENG FAILED:1,bool)"), 1);
    EXPECT_EQ(CalcInt("(A:GENERAL ENG FAILED:2,bool)"), 0);
}

class GateToGateFlight : public LegacyFlight {
protected:
    static constexpr int Pax = 20;
    void SetUp() override {
        LegacyFlight::SetUp();
        std::filesystem::create_directories(c / "SIM/Skyhollow/Data");
        std::snprintf(Airline.Code, sizeof Airline.Code, "CAS");
        ResetLogbook();
        OpenLogbook();   // a new, empty logbook
        ASSERT_TRUE(std::filesystem::exists(c / "SIM/Skyhollow/Data/CAS.log"));
        Airport("KSEA", 47.4436, -122.3016);
        Airport("KPDX", 45.5905, -122.5930);
        ResetBoardingRun();
        ResetLoading();
    }
    void TearDown() override {
        ResetBoardingRun();
        ResetLoading();
        ResetLogbook();
        LegacyFlight::TearDown();
    }
    static void Airport(const char* icao, double lat, double lon) {
        const int i = Airports.Count++;
        std::snprintf(Airports.Icao[i], sizeof Airports.Icao[i], "%s", icao);
        Airports.Lat[i] = lat;
        Airports.Lon[i] = lon;
    }
    static void ManifestLineOf(const char* what, int units, int pounds, bool passengers) {
        ManifestLine& l = Manifest.Lines[Manifest.Count++];
        std::snprintf(l.Description, sizeof l.Description, "%s", what);
        l.Units = units;
        l.Weight = pounds;
        l.Passenger = passengers ? 1 : 0;
        Manifest.Weight += pounds;
    }
};

TEST_F(GateToGateFlight, BoardedFlownDeboardedAndLoggedWithItsScoreSheet) {
    Begin("gate_to_gate.scn");
    // The dispatched flight, loaded at the gate (what the dispatch and
    // loading pages set).
    FlightNow& f = Mon.Flight;
    f.Number = 101;
    f.Leg = 0;   // the first leg
    f.PlannedEte = 25;
    f.Passengers = Pax;
    std::snprintf(f.Status, sizeof f.Status, "--");
    std::snprintf(f.Departure, sizeof f.Departure, "KSEA");
    std::snprintf(f.Destination, sizeof f.Destination, "KPDX");
    std::snprintf(Plan.Departure, sizeof Plan.Departure, "KSEA");
    std::snprintf(Plan.Destination, sizeof Plan.Destination, "KPDX");
    Plan.Passengers = Pax;
    Performance.ServiceKind = 2;
    Performance.Attendants = 1;
    ManifestLineOf("Baggage", 10, 400, false);
    ManifestLineOf("Passengers", Pax, Pax * 190, true);
    Plan.Payload = Manifest.Weight;
    Plan.PlannedFuel = 16000;
    Mon.ActualStage = Mon.Stage = StageLoading;
    BoardingRun.Armed = 1;   // the loading page's command

    ASSERT_TRUE(FlyUntil([] { return BoardingRun.BoardingDone == 1; }));
    EXPECT_EQ(BoardingRun.Boarded, Pax);
    EXPECT_EQ(Load.PayloadLoaded, Plan.Payload);
    EXPECT_EQ(Mon.Stage, StageLoading);   // still at the gate

    ASSERT_TRUE(FlyUntil([] { return Mon.Stage == StageTaxiOut; }));
    ASSERT_TRUE(FlyUntil([] { return Mon.ActualStage == StageAirborne; }));
    ASSERT_TRUE(FlyUntil([] { return Mon.Stage == StageAtRamp; }));
    EXPECT_STREQ(Airports.Current, "KPDX");
    EXPECT_EQ(Mon.RequestedPage, PageArrival);
    BoardingRun.UnloadArmed = 1;   // the arrival page's unload command
    ASSERT_TRUE(FlyUntil([] { return BoardingRun.UnloadDone == 1; }));
    EXPECT_EQ(BoardingRun.Deboarded, Pax);
    L();   // the pilot logs the flight on the device
    FlyToEnd();

    EXPECT_TRUE(Logged("Writelog(0) Location 13"));
    // The logbook file holds the closed flight; its score sheet is the
    // one the pages and the career level read.
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.Logno, 101);
    EXPECT_EQ(r.Status, 1);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_EQ(r.PAX, Pax);
    EXPECT_NEAR(r.Minutes, 21, 2);
    const int score = ScoreFlight(0);
    ASSERT_GE(ScoreSheet.Count, 3);
    EXPECT_STREQ(ScoreSheet.Lines[0].Text, "Base Score");
    EXPECT_EQ(ScoreSheet.Lines[0].Points, 85);
    const ScoreLine& last = ScoreSheet.Lines[ScoreSheet.Count - 1];
    EXPECT_STREQ(last.Text, "Final Computed Score");
    EXPECT_EQ(last.Points, score);
    // About 21 minutes flown on a 25-minute plan: on time.
    bool onTime = false, excessFuel = false;
    for (int i = 0; i < ScoreSheet.Count; ++i) {
        onTime |= std::strcmp(ScoreSheet.Lines[i].Text, "Ontime with no ETE revs") == 0;
        excessFuel |= std::strcmp(ScoreSheet.Lines[i].Text, "Excess Fuel on Landing") == 0;
    }
    EXPECT_TRUE(onTime);
    EXPECT_EQ(excessFuel, (r.Violations & 0x0400) != 0);
}

} // namespace
