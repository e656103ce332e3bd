// Height callouts on the approach and the first officer's take-off and
// roll-out speed calls.
#include <gtest/gtest.h>

#include <cstring>

#include "crew_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"

namespace {

// The tests move height or airspeed in small steps, run the callout step after each change and
// compare what was called. Height calls are counted by sound file name in the log, speed calls are
// read from the voice queue. Each call has a flag that keeps it from repeating, so a test with
// several cases has to clear these flags and the queue between them.
class CalloutTest : public CrewEnv {
protected:
    // Meets the conditions for height callouts: enabled in the profile, no warning system in the
    // aircraft, and airborne. Single tests then take one of them away.
    void SetUp() override {
        CrewEnv::SetUp();
        Profile.EnableGpws = 1;
        Plane.PlaneGPWS = 0;
        Monitor.DepartureRadioHeight = 0;
        Monitor.OnGround = 0;
    }
    // One call is one run, so the heights of successive calls are the only ones the code gets to
    // see.
    void Height(int agl, int vs) {
        Monitor.AGL = agl;
        Monitor.VerticalSpeed = vs;
        AltitudeCalloutStep();
    }
};

TEST_F(CalloutTest, ClimbOutIsSilentAndTheApproachCallsEachHeightOnce) {
    LinkInputs.AirPhase = 2;
    // Climbs through the callout heights with a positive vertical speed; none of them may sound.
    for (int agl = 0; agl <= 4000; agl += 50) Height(agl, 1800);
    EXPECT_EQ(Count("GPWS"), 0u);
    Height(2450, -900);
    // Still below 2500 on a second run, which must not repeat the call.
    Height(2400, -900);
    EXPECT_EQ(Count("GPWS2500.wav"), 1u);
    // A drop past several heights at once calls each of them.
    LinkInputs.AirPhase = 3;
    Height(180, -900);
    EXPECT_EQ(Count("GPWS1000.wav"), 1u);
    EXPECT_EQ(Count("GPWS200.wav"), 1u);
    // A go-around above the re-arm heights arms them again.
    Height(3100, 1500);
    Height(2400, -700);
    EXPECT_EQ(Count("GPWS2500.wav"), 2u);
}

TEST_F(CalloutTest, OnTheGroundTheFlagsAreSetButNothingPlays) {
    LinkInputs.AirPhase = 3;
    Monitor.OnGround = 1;
    // Five feet lies below the last callout height, so its flag is set although the sound is held
    // back on the ground.
    Height(5, -100);
    EXPECT_EQ(Crew.HeightDone[HeightCalloutCount - 1], 1);
    EXPECT_EQ(Count("GPWS"), 0u);
}

TEST_F(CalloutTest, AnAircraftWithItsOwnWarningSystemGetsNone) {
    LinkInputs.AirPhase = 3;
    Plane.PlaneGPWS = 1;
    Height(400, -800);
    EXPECT_EQ(Count("GPWS"), 0u);
}

// One row of speeds and the calls expected from it, in order. Three zeros mean that no V-speeds
// are known.
struct TakeoffCase {
    int v1, vr, v2;
    std::vector<std::string> calls;
};

// Covers separate speeds, V1 equal to VR, where one joint call replaces two, and no speeds at all,
// where only the 80-knot call remains.
TEST_F(CalloutTest, TakeoffSpeedCallsFollowTheTable) {
    const TakeoffCase cases[] = {
        {140, 145, 150, {"FO SPD80C", "FO SPDV1C", "FO SPDVRC", "FO SPDV2C"}},
        {140, 140, 150, {"FO SPD80C", "FO SPDV1R", "FO SPDV2C"}},
        {0, 0, 0, {"FO SPD80C"}},
    };
    for (const TakeoffCase& tc : cases) {
        VoiceQueue.Count = 0;
        Crew = CrewFlightState{};
        std::memset(Callouts.Fo, 0, sizeof Callouts.Fo);   // the calls' flags
        Phase.SpeedCalloutsComplete = 0;
        OneSpeedRow(tc.v1, tc.vr, tc.v2);
        // Needed only without V-speeds; the rows that have them call 80 knots with this left at 0.
        if (tc.v1 == 0) AcConfig.EightyKnotCall = 80;
        LinkInputs.ActualStage = 3;
        for (int ias = 40; ias <= 170; ias += 2) {
            Monitor.IAS = ias;
            TakeoffCalloutStep();
        }
        EXPECT_EQ(Queued(), tc.calls) << tc.v1 << "/" << tc.vr;
        // Put back to 0 at once, because the next test expects silence when neither speed is set.
        AcConfig.EightyKnotCall = 0;
    }
}

TEST_F(CalloutTest, WithoutAnyVSpeedOrEightyKnotSpeedNothingIsCalled) {
    OneSpeedRow(0, 0, 0);
    LinkInputs.ActualStage = 3;
    for (int ias = 40; ias <= 170; ias += 5) {
        Monitor.IAS = ias;
        TakeoffCalloutStep();
    }
    EXPECT_TRUE(Queued().empty());
}

// Engine types 1 and 5 get the 80 and 60 knot calls while slowing down, type 0 gets none. The
// sweep goes in steps of 5, so it meets both speeds exactly.
TEST_F(CalloutTest, RolloutCallsAreForTurbinesOnly) {
    for (int engine : {1, 5, 0}) {
        VoiceQueue.Count = 0;
        Crew = CrewFlightState{};
        SimAircraft.SimEngineType = engine;
        LinkInputs.ActualStage = 4;
        Monitor.OnGround = 1;
        for (int ias = 130; ias >= 20; ias -= 5) {
            Monitor.IAS = ias;
            TakeoffCalloutStep();
        }
        if (engine == 0)
            EXPECT_TRUE(Queued().empty());
        else
            EXPECT_EQ(Queued(), (std::vector<std::string>{"FO SPD80C", "FO SPD60C"})) << engine;
    }
}

}  // namespace
