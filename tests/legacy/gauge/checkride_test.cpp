// Check-ride landings and exercises, frame by frame against the simulator.
#include "legacy/common/simreads.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/stages.h"
#include "legacy_env.h"

#include <string>

namespace {

using legacy::CheckrideRun;

// Drives the check-ride exercises by calling CheckrideExercises frame after frame and reading what
// it leaves in the shared CheckrideRun. A test sets simulator variables through Var and the ground
// flag through Ground, then steps with Frames; an exercise starts once its armed flag is set by
// hand. Results show as a message, passed flags and the packed CheckrideWord. CheckrideRun is
// global, so it is reset before and after a test, and again between cases that share one.
class CheckrideTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        legacy::CheckSimInterface();
        legacy::ResetCheckride();
        Var("VERTICAL SPEED", 0, -300, "feet per minute");
        Var("INDICATED ALTITUDE", 0, 5000, "feet");
        Ground(true);
    }
    void TearDown() override {
        legacy::ResetCheckride();
        LegacyEnv::TearDown();
    }
    static void Var(const char* name, int index, double v, const char* unit) { sim::SetVar('A', name, index, v, unit); }
    static void Ground(bool on) { legacy::Mon.OnGround = on ? 1 : 0; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) legacy::CheckrideExercises();
    }
    // Off the ground, then down at this rate and settled.
    static void Land(int fpm) {
        // One airborne frame is needed so that the next ground frame counts as a touchdown. The
        // landing is judged on the 92nd ground frame; after 91 it is still open, as the bounce
        // test shows.
        Ground(false);
        Frames(1);
        Var("VERTICAL SPEED", 0, -fpm, "feet per minute");
        Ground(true);
        Frames(92);
    }
    static std::string Result() { return CheckrideRun.Result; }
};

TEST_F(CheckrideTest, LandingsCountUpToSevenAndHardOnesFail) {
    Frames(1);   // on the ground at the start
    for (int i = 0; i < 8; ++i) Land(300);
    EXPECT_EQ(CheckrideRun.GoodLandings, 7);
    EXPECT_EQ(CheckrideRun.LandingPassed, 1);
    // The low bits of the word carry the landing count, here 7. Later tests add 8 for the
    // engine-out landing and 0x10 for the steep turn.
    EXPECT_EQ(legacy::CheckrideWord(), 7);
    legacy::ResetCheckride();
    Frames(1);
    Land(601);
    EXPECT_EQ(CheckrideRun.GoodLandings, 0);
    EXPECT_EQ(Result(), "Landing failed: too hard");
}

TEST_F(CheckrideTest, ABounceKeepsTheFirstTouchdown) {
    Frames(1);
    Ground(false);
    Frames(1);
    Var("VERTICAL SPEED", 0, -250, "feet per minute");
    Ground(true);
    Frames(40);
    Ground(false);   // bounced before the landing settled
    Frames(5);
    Var("VERTICAL SPEED", 0, -900, "feet per minute");
    Ground(true);
    // The two ground spells total 40 + 91 = 131 frames, well past 92, so a count that ran on
    // through the bounce would already have scored the landing.
    Frames(91);
    EXPECT_EQ(CheckrideRun.GoodLandings, 0);   // the settle count restarted
    Frames(1);
    EXPECT_EQ(CheckrideRun.TouchdownRate, 250);
    EXPECT_EQ(CheckrideRun.GoodLandings, 1);
}

TEST_F(CheckrideTest, SteepTurnNeedsSevenHundredFramesOfBankAndAltitude) {
    Ground(false);
    struct Case {
        int rollOutAt;    // frames into the turn when the bank drops to 30
        int climb;        // feet gained at frame 100
        const char* result;
        int passed;
    } cases[] = {
        {699, 0, "Bank angle not maintained", 0},
        {800, 151, "Altitude deviation +/- 150 feet", 0},
        {800, 150, "Success!", 1},
    };
    for (const Case& c : cases) {
        legacy::ResetCheckride();
        CheckrideRun.SteepArmed = 1;
        // The previous case may have left the climb and the shallow bank in the simulator, so both
        // are put back before the frame that starts the turn.
        Var("INDICATED ALTITUDE", 0, 5000, "feet");
        Var("PLANE BANK DEGREES", 0, 45, "degrees");
        Frames(1);
        ASSERT_EQ(CheckrideRun.SteepState, 1);
        // The cap of 1000 frames lets a turn that does not finish fail on SteepArmed below instead
        // of looping for good.
        for (int f = 1; f <= 1000 && CheckrideRun.SteepArmed; ++f) {
            if (f == 100) Var("INDICATED ALTITUDE", 0, 5000 + c.climb, "feet");
            if (f == c.rollOutAt) Var("PLANE BANK DEGREES", 0, 30, "degrees");
            if (f == 900) Var("PLANE BANK DEGREES", 0, 4, "degrees");
            Frames(1);
        }
        EXPECT_EQ(Result(), c.result) << c.rollOutAt << " " << c.climb;
        EXPECT_EQ(CheckrideRun.SteepPassed, c.passed);
        EXPECT_EQ(CheckrideRun.SteepArmed, 0);
    }
    EXPECT_EQ(legacy::CheckrideWord(), 0x10);
}

TEST_F(CheckrideTest, StallRecoveryIsJudgedOnTheAltitudeLost) {
    Ground(false);
    // The two values straddle the limit: 6000 to 5601 ft passes, while 6000 to 5600 ft, exactly
    // 400 lost, fails.
    for (int lost : {399, 400}) {
        legacy::ResetCheckride();
        CheckrideRun.StallArmed = 1;
        Var("INDICATED ALTITUDE", 0, 6000, "feet");
        Var("STALL WARNING", 0, 1, "bool");
        Frames(1);
        Var("INDICATED ALTITUDE", 0, 6000 - lost, "feet");
        Var("STALL WARNING", 0, 0, "bool");
        Var("VERTICAL SPEED", 0, -100, "feet per minute");
        Frames(350);
        EXPECT_EQ(CheckrideRun.StallArmed, 1);   // not judged before the 351st frame
        Frames(1);
        EXPECT_EQ(CheckrideRun.StallArmed, 0);
        EXPECT_EQ(Result(), lost < 400 ? "Success!" : "Lost more than 400 feet altitude");
        EXPECT_EQ(CheckrideRun.StallPassed, lost < 400 ? 1 : 0);
    }
}

TEST_F(CheckrideTest, EngineFailureRestartAndEngineOutLanding) {
    Ground(false);
    CheckrideRun.EngineArmed = 1;
    Var("GENERAL ENG FAILED", 1, 1, "bool");   // already failed: it waits
    Frames(3);
    EXPECT_FALSE(KeySent(66313));
    Var("GENERAL ENG FAILED", 1, 0, "bool");
    Frames(1);
    EXPECT_TRUE(KeySent(66313));
    EXPECT_EQ(legacy::CalcNumber("(A:GENERAL ENG FAILED:1,bool)"), 1.0);   // the world failed it
    Frames(200);
    EXPECT_EQ(Result(), "");
    Var("GENERAL ENG FAILED", 1, 0, "bool");   // the pilot restarted it
    Frames(1);
    EXPECT_EQ(Result(), "Engine Restarted");
    EXPECT_EQ(CheckrideRun.EngineArmed, 0);
    // Armed again and landed: the engine-out landing passes.
    CheckrideRun.EngineArmed = 1;
    // This test has run no frame on the ground, unlike the landing tests, so the landing state is
    // set by hand before Land.
    CheckrideRun.LandingState = 1;
    Land(200);
    EXPECT_EQ(CheckrideRun.EngineOutPassed, 1);
    EXPECT_EQ(Result(), "Success!");
    // The same touchdown also counts as one good landing, hence 1 next to the engine-out bit 8.
    EXPECT_EQ(legacy::CheckrideWord(), 1 | 8);
    Frames(360);
    EXPECT_EQ(Result(), "");
}

} // namespace
