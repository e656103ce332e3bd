// Practice circuits while no flight is open: the landing judged by its
// touchdown rate, and the steep turn, stall and engine-out exercises.
#include <gtest/gtest.h>

#include <string>

#include "engine/monitor/steps.h"
#include "engine/state/flightrecord.h"
#include "engine/state/practice.h"
#include "monitor_env.h"

namespace {

// Holds the two conditions under which practice is judged, no open flight (stage -2) and airline
// mode on, with the aircraft on the ground.
class PracticeTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetPracticeState();
        CheckRide = CheckRideValues{};
        SetStages(-2, -2);
        Pages.AirlineMode = 1;
        Monitor.OnGround = 1;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) LoaderStep();
    }
    static void Airborne() { Monitor.OnGround = 0; }
    // The rate has to be in place before the next step, because the first call on the ground takes
    // it as the touchdown rate.
    static void Touchdown(int vs) {
        Set("(A:VERTICAL SPEED,feet per minute)", vs);
        Monitor.OnGround = 1;
    }
    // From the ground into the air, ready for an exercise or a landing.
    static void TakeOff() {
        LoaderStep();   // 0 -> 1
        Airborne();
        LoaderStep();   // 1 -> 2
    }
    static std::string Result() { return Practice.PracticeResult; }
};

TEST_F(PracticeTest, LandingIsJudgedByItsTouchdownRate) {
    struct Case {
        int vs;
        const char* result;
        int landings;
    };
    // The limit itself still passes: -600 counts as a landing and -650 does not.
    for (const Case c : {Case{-650, "Landing failed: too hard", 0}, Case{-550, "", 1}, Case{-600, "", 1}}) {
        SCOPED_TRACE(c.vs);
        ResetPracticeState();
        CheckRide = CheckRideValues{};
        Monitor.OnGround = 1;
        TakeOff();
        ASSERT_EQ(Practice.CheckStage, 2);
        Touchdown(c.vs);
        Steps(1);
        EXPECT_EQ(Practice.CheckStage, 3);
        EXPECT_EQ(Practice.TouchdownVS, c.vs);
        Set("(A:VERTICAL SPEED,feet per minute)", 0);   // the rate on the ground does not count
        // One call has already taken the rate. These 90 bring no verdict and the next one does, so
        // a landing needs 92 calls on the ground, about five seconds.
        Steps(90);
        EXPECT_EQ(CheckRide.Landings, 0);
        Steps(1);
        EXPECT_EQ(Practice.CheckStage, 1);
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(CheckRide.Landings, c.landings);
        // Raised by a landing that counts, not by a failed one.
        EXPECT_EQ(Practice.PracticeChanged, c.landings);
    }
}

TEST_F(PracticeTest, TouchAndGoBeforeTheJudgementIsNotCounted) {
    TakeOff();
    Touchdown(-900);
    // Fifty calls are fewer than the 92 a verdict needs, so the hard touchdown at -900 is dropped
    // when the aircraft lifts off again.
    Steps(50);
    Airborne();
    Steps(1);
    EXPECT_EQ(Practice.CheckStage, 2);
    // The next touchdown is the one judged.
    Practice.TouchdownTaken = 0;
    Touchdown(-300);
    Steps(92);
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(CheckRide.Landings, 1);
}

TEST_F(PracticeTest, LandingsCountUpToSevenAndTheEngineOutLandingPasses) {
    // Already at the limit, so the landing below must leave the number at 7 while still passing
    // the engine exercise.
    CheckRide.Landings = 7;
    Practice.EngineExercise.Armed = 1;
    // State 2 is what the exercise reaches once the engine has stayed failed long enough. Setting
    // it here skips that wait.
    Practice.EngineExercise.State = 2;
    Set("(A:GENERAL ENG FAILED:1,bool)", 1);
    TakeOff();
    Touchdown(-200);
    Steps(92);
    EXPECT_EQ(CheckRide.Landings, 7);
    EXPECT_EQ(CheckRide.Exercise[EngineExercisePassed], 1);
    EXPECT_EQ(Practice.EngineExercise.Armed, 0);
    EXPECT_EQ(Result(), "Success!");
    // The result goes away after about 20 seconds.
    Steps(355);
    // Still shown after 355 calls and gone by 365; 20 seconds at 18 cycles a second are 360.
    EXPECT_EQ(Result(), "Success!");
    Steps(10);
    EXPECT_EQ(Result(), "");
}

TEST_F(PracticeTest, SteepTurnHeldWithinLimitsAndRolledOutPasses) {
    struct Case {
        const char* name;
        int bank, altitudeChange;
        const char* result;
    };
    const Case cases[] = {
        {"held", 45, 100, "Turn Success!"},
        {"too shallow", 34, 0, "Bank angle not maintained"},
        {"climbed", 45, 151, "Altitude deviation +/- 150 feet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPracticeState();
        CheckRide = CheckRideValues{};
        Practice.TurnExercise.Armed = 1;
        Set("(A:INDICATED ALTITUDE,feet)", 5000);
        // Steep enough to start the turn, and the altitude at that moment is the one later changes
        // are measured from.
        Monitor.Bank = 41;
        Steps(1);
        ASSERT_EQ(Practice.TurnExercise.State, 1);
        // The turn is held up to its last cycle, then the change comes.
        Steps(699);
        EXPECT_EQ(Result(), "");
        // The change comes after 700 good cycles, so a late slip still spoils the turn. 34 degrees
        // is too shallow, and 151 feet is one more than allowed.
        Monitor.Bank = c.bank;
        Set("(A:INDICATED ALTITUDE,feet)", 5000 + c.altitudeChange);
        Steps(2);
        // Rolling out ends the turn, and the result is read only after it.
        Monitor.Bank = 4;
        Steps(1);
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(Practice.TurnExercise.Armed, 0);
        // Made a std::string so that the characters are compared; two plain pointers would compare
        // addresses.
        EXPECT_EQ(CheckRide.Exercise[TurnExercisePassed], c.result == std::string("Turn Success!") ? 1 : 0);
    }
    // A bank to the other side never starts the exercise.
    ResetPracticeState();
    Practice.TurnExercise.Armed = 1;
    // Steeper than the 41 degrees that start the exercise, but of the other sign, so the sign must
    // be what keeps it at state 0.
    Monitor.Bank = -60;
    Steps(800);
    EXPECT_EQ(Practice.TurnExercise.State, 0);
    EXPECT_EQ(Result(), "");
}

TEST_F(PracticeTest, StallRecoveryLosingUpTo400FeetPasses) {
    struct Case {
        int loss;
        const char* result;
        int passed;
    };
    // A loss of exactly 400 feet already fails: from 8000, a recovery at 7601 passes and one at
    // 7600 does not.
    for (const Case c : {Case{399, "Success!", 1}, Case{400, "Lost more than 400 feet altitude", 0}}) {
        SCOPED_TRACE(c.loss);
        ResetPracticeState();
        CheckRide = CheckRideValues{};
        Practice.StallExercise.Armed = 1;
        Set("(A:INDICATED ALTITUDE,feet)", 8000);
        Set("(A:STALL WARNING,bool)", 1);
        Steps(1);
        ASSERT_EQ(Practice.StallExercise.State, 1);
        // Recovered early: nothing is judged before the 351st cycle.
        Set("(A:STALL WARNING,bool)", 0);
        Set("(A:VERTICAL SPEED,feet per minute)", -100);
        Set("(A:INDICATED ALTITUDE,feet)", 8000 - c.loss);
        // With the call that started the exercise this makes 350, one short of the verdict.
        Steps(349);
        EXPECT_EQ(Result(), "");
        Steps(1);
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(CheckRide.Exercise[StallExercisePassed], c.passed);
        EXPECT_EQ(Practice.StallExercise.Armed, 0);
    }
}

TEST_F(PracticeTest, EngineFailsThenItsRestartIsReported) {
    Practice.EngineExercise.Armed = 1;
    Set("(A:GENERAL ENG FAILED:1,bool)", 0);
    // The exercise has to see the engine running first; that brings it to state 1, where it waits
    // for the failure.
    Steps(1);
    EXPECT_EQ(Practice.EngineExercise.State, 1);
    Set("(A:GENERAL ENG FAILED:1,bool)", 1);
    // The failure must last for 181 calls, just over ten seconds, before it counts.
    Steps(181);
    EXPECT_EQ(Practice.EngineExercise.State, 2);
    // A failed engine by itself gives no result. Only its restart, or a landing without it, ends
    // the exercise.
    Steps(5);
    EXPECT_EQ(Result(), "");
    Set("(A:GENERAL ENG FAILED:1,bool)", 0);
    Steps(1);
    EXPECT_EQ(Result(), "Engine Restarted");
    EXPECT_EQ(Practice.EngineExercise.Armed, 0);
}

TEST_F(PracticeTest, NothingIsJudgedDuringAFlightOrOutsideAirlineMode) {
    // Mode 0 has no flight open but airline mode off, and mode 1 has airline mode on but a flight
    // at stage 3. Either one alone must keep the check at 0, where TakeOff would otherwise bring
    // it to 2.
    for (int mode : {0, 1}) {
        ResetPracticeState();
        Pages.AirlineMode = mode;
        SetStages(mode ? 3 : -2, mode ? 3 : -2);
        TakeOff();
        EXPECT_EQ(Practice.CheckStage, 0) << mode;
    }
}

}  // namespace
