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

} // namespace
