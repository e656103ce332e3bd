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

} // namespace
