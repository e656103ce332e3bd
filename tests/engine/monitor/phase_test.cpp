// Climb, cruise and descent in the air; the go-around watch.
#include <gtest/gtest.h>

#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/parking.h"
#include "engine/state/ramp.h"
#include "monitor_env.h"

namespace {

// Puts the aircraft in the air at stage 4, five minutes into a 60 minute block. The tests call the
// steps directly, so the values they write into Monitor are not sampled over by the cycle.
class PhaseTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetCareerState();
        Monitor.VsAverage = 9999;
        Monitor.OnGround = 0;
        Monitor.PlannedBlockMinutes = 60;
        Monitor.FlightMinutes = 5;
        Monitor.CruiseAltitude = 10000;
        SetStages(4, 4);
        LinkInputs.Alp = 1;
    }
    // The two steps as the cycle runs them, n times at one altitude and rate.
    static void Air(int n, int altitude, int vs) {
        Monitor.Altitude = altitude;
        Monitor.VerticalSpeed = vs;
        // Only the two steps run here, so the highest altitude has to be kept by hand. The descent
        // is measured against it.
        if (altitude > Monitor.MaxIndicatedAltitude) Monitor.MaxIndicatedAltitude = altitude;
        // The order matters: the air step sets the phase that the landing step then reads for its
        // go-around watch.
        for (int i = 0; i < n; ++i) {
            AirPhaseStep();
            LandingPhaseStep();
        }
    }
};

// Cruise is found at 9500 for a planned 10000. The descent to 6500 loses 3000 of 9500, about 32
// percent, which is just short of a third.
TEST_F(PhaseTest, AScriptedFlightClimbsCruisesAndDescends) {
    // 54 calls are three seconds at 18 cycles a second, long enough for a fresh mean of the
    // vertical speed.
    Air(54, 3000, 1500);
    EXPECT_EQ(LinkInputs.AirPhase, 1);
    EXPECT_TRUE(Logged("Stage: AirPhase=1 Alt=3000"));
    Air(54, 9500, 0);
    EXPECT_EQ(LinkInputs.AirPhase, 2);
    EXPECT_TRUE(Logged("Stage: AirPhase=2(2.1)"));
    Monitor.FlightMinutes = 40;
    // Down by less than a third: only the averaged test finds the descent.
    Air(54, 6500, -1500);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_TRUE(Logged("Stage: AirPhase=3(3.1) Alt=6500"));
    // "(1.1)" would mean that the other descent test had fired. Its absence shows that the
    // averaged one, logged as 3.1, did the work.
    EXPECT_FALSE(Logged("(1.1)"));
    EXPECT_EQ(Phase.DescentStarted, 1);
    // On the ground the phase clears.
    Monitor.OnGround = 1;
    AirPhaseStep();
    EXPECT_EQ(LinkInputs.AirPhase, 0);
    // Back to the value that stands for no mean yet, so the next climb does not start from the
    // rates of this flight.
    EXPECT_EQ(Monitor.VsAverage, 9999);
}

TEST_F(PhaseTest, WithoutACruiseAltitudeCruiseComesOnlyAfterHalfTheBlock) {
    Monitor.CruiseAltitude = 0;
    Air(54, 3000, 1500);
    EXPECT_EQ(LinkInputs.AirPhase, 0) << "no climb without a cruise altitude";
    // Exactly half of the 60 minute block, which does not count as past; minute 31 does.
    Monitor.FlightMinutes = 30;
    Air(54, 5000, 0);
    EXPECT_EQ(LinkInputs.AirPhase, 0) << "half the block has not yet passed";
    Monitor.FlightMinutes = 31;
    Air(54, 5000, 0);
    EXPECT_EQ(LinkInputs.AirPhase, 2);
}

TEST_F(PhaseTest, AGoAroundIsVerified810CyclesAfterArmingWithMoreThan300Feet) {
    struct Case {
        int climb;
        int count;
    };
    // The climb must exceed 300 feet, so 400 is counted and exactly 300 is not.
    for (const Case c : {Case{400, 1}, Case{300, 0}}) {
        ResetCareerState();
        Monitor.GoAroundCount = 0;
        LinkInputs.Alp = 1;
        LinkInputs.AirPhase = 3;
        Monitor.MaxAGL = 9000;
        // The lowest height so far is 200. At 600 feet and climbing in the descent phase, the next
        // call arms the watch.
        Monitor.GMA = 200;
        Monitor.AGL = 600;
        Monitor.Altitude = 1000;
        Monitor.VerticalSpeed = 1000;
        LandingPhaseStep();
        ASSERT_EQ(Phase.GoAroundArmed, 1);
        EXPECT_TRUE(Logged("Go-Around Contemplated.  ALT = 1000"));
        Monitor.Altitude = 1000 + c.climb;
        Monitor.AGL = 1100;
        // The arming call above is not counted. 809 calls leave the verdict open and the next one
        // gives it, 45 seconds at 18 cycles a second.
        for (int i = 0; i < 809; ++i) LandingPhaseStep();
        EXPECT_EQ(Monitor.GoAroundCount, 0) << "not before 810 cycles";
        LandingPhaseStep();
        EXPECT_EQ(Phase.GoAroundArmed, 0);
        EXPECT_EQ(Monitor.GoAroundCount, c.count) << c.climb;
        if (c.count) {
            EXPECT_EQ(LinkInputs.Alp, 4);
            // The landing step only records the verified go-around. The phase is cleared on the
            // next air step, so both have to run.
            AirPhaseStep();
            EXPECT_EQ(LinkInputs.AirPhase, 0) << "a verified go-around clears the phase";
        }
    }
}

TEST_F(PhaseTest, TheMissedTopOfDescentReportIsChargedOnce) {
    Monitor.PositionReportsRequired = 1;
    Monitor.ReportMinutes[1] = 12;
    // Both copies of the interval are 0 here, the one value that leads to the charge.
    Monitor.DeadReckoningMinutes = 0;
    Plane.DeadReckoningMinutes = 0;
    Air(54, 9500, 0);
    Monitor.FlightMinutes = 40;
    Air(54, 6500, -1500);
    EXPECT_EQ(Count("PENALTY - Missed TOD Report"), 1u);
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "NO TOD REPORT WHEN EXPECTED");
    // Puts the phase back to cruise so that the descent is found a second time. The count must
    // stay at 1, so the charge does not hang on the change of phase alone.
    LinkInputs.AirPhase = 2;
    Air(54, 6400, -1500);
    EXPECT_EQ(Count("PENALTY - Missed TOD Report"), 1u);
}

// The timer counts down to 0, a burst sets it to -1 and uses up one of LaserBursts, and the call
// after that draws a pause. When no bursts are left the timer rests at -2.
TEST_F(PhaseTest, OneLaserEpisodeAtNightAfterTheAircraftSetUp) {
    Options.LasersAreHot = 1;
    Monitor.TimeOfDay = 3;
    Phase.LaserTimer = 4;   // as the aircraft set-up leaves it
    Phase.LaserBursts = 2;
    Monitor.Altitude = 3000;
    // Counting down to the first burst, then one burst more after a pause of
    // 1 to 4 seconds for each burst left.
    for (int i = 0; i < 4; ++i) AirPhaseStep();
    EXPECT_EQ(Phase.LaserTimer, 0);
    AirPhaseStep();
    EXPECT_EQ(Phase.LaserTimer, -1);
    EXPECT_EQ(Phase.LaserBursts, 1);
    AirPhaseStep();
    // The pause is drawn at random, so the test reads it and counts it down instead of expecting
    // one value. 18 calls are one second, hence the four multiples of 18.
    const int pause = Phase.LaserTimer;
    EXPECT_TRUE(pause == 18 || pause == 36 || pause == 54 || pause == 72) << pause;
    for (int i = 0; i < pause; ++i) AirPhaseStep();
    AirPhaseStep();
    EXPECT_EQ(Phase.LaserBursts, 0);
    EXPECT_EQ(Phase.LaserTimer, -1);
    AirPhaseStep();
    while (Phase.LaserTimer > 0) AirPhaseStep();
    AirPhaseStep();
    EXPECT_EQ(Phase.LaserTimer, -2) << "no bursts left: idle";
    for (int i = 0; i < 500; ++i) AirPhaseStep();
    EXPECT_EQ(Phase.LaserTimer, -2) << "idle until the next set-up";
    // Going idle leaves a new number of bursts, 1 to 3, in place for the next episode, while the
    // timer stays at -2 until something sets it.
    EXPECT_GE(Phase.LaserBursts, 1);
    EXPECT_LE(Phase.LaserBursts, 3);
}

TEST_F(PhaseTest, TaxiingOutForRemoteDeIcingPicksTheDesignatedPad) {
    for (const int option : {0, 1}) {
        Options.EnableDesignatedDeicing = option;
        Icing.RemoteDeIce = 1;
        DeparturePages.HoldoverSeconds = 0;
        DdfTable = DdfTableState{};
        DdfTable.Count = 1;
        DdfTable.Facilities[0].Latitude = 47.44;
        DdfTable.Facilities[0].Longitude = -122.30;
        DdfTable.Facilities[0].Size = 999;
        std::strcpy(DdfTable.Facilities[0].Name, "PAD EAST");
        DeIcing.SelectedPad = -1;
        DeIcing.SelectedPadName[0] = '\0';
        SetStages(3, 3);
        Monitor.OnGround = 1;
        LinkInputs.GroundSpeed = 8;
        Monitor.AircraftLatitude = 47.45;
        Monitor.AircraftLongitude = -122.30;
        // Makes the periodic runway check fall due on this very call; a lower counter would only
        // be counted up. The check sets it back to 1.
        Phase.RunwayCounter = 19;
        LandingPhaseStep();
        if (option) {
            EXPECT_EQ(DeIcing.SelectedPad, 0);
            EXPECT_STREQ(DeIcing.SelectedPadName, "PAD EAST");
            // The aircraft is 0.01 degrees north of the pad, about 1100 m or 3600 feet.
            EXPECT_GT(DeIcing.PadDistance, 1000);
        } else {
            EXPECT_EQ(DeIcing.SelectedPad, -1) << "without ENABLE_DESIGNATED_DEICING";
        }
    }
}

TEST_F(PhaseTest, LasersNeedTheOptionTheDarkAndTheAir) {
    struct Case {
        int option, timeOfDay, onGround;
    };
    // Each row breaks one condition: the option off, a time of day that is not dark, and the
    // aircraft on the ground.
    for (const Case c : {Case{0, 3, 0}, Case{1, 1, 0}, Case{1, 3, 1}}) {
        Options.LasersAreHot = c.option;
        Monitor.TimeOfDay = c.timeOfDay;
        Monitor.OnGround = c.onGround;
        Phase.LaserTimer = 4;
        for (int i = 0; i < 10; ++i) AirPhaseStep();
        // A timer still at 4 shows that not even the countdown has begun.
        EXPECT_EQ(Phase.LaserTimer, 4) << c.option << c.timeOfDay << c.onGround;
    }
}

TEST_F(PhaseTest, NoTopOfDescentChargeForAnAircraftWithoutADeadReckoningZero) {
    // Not given in the aircraft file (-1): the monitor's copy reads 0, but
    // only an interval of exactly 0 is charged.
    Monitor.PositionReportsRequired = 1;
    Monitor.ReportMinutes[1] = 12;
    Monitor.DeadReckoningMinutes = 0;
    Plane.DeadReckoningMinutes = -1;
    Air(54, 9500, 0);
    Monitor.FlightMinutes = 40;
    Air(54, 6500, -1500);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_EQ(Count("PENALTY - Missed TOD Report"), 0u);
    EXPECT_EQ(DelayedReply.pending, 0);
    // Plane is shared state, so the value is put back for the tests that follow.
    Plane.DeadReckoningMinutes = 0;
}

TEST_F(PhaseTest, ARunwayDetectOfZeroTurnsTheRunwayDetectionOff) {
    struct Case {
        int option, index;
    };
    // With the option at 0 the old index 5 is left untouched. With 18 the search runs, finds no
    // runway and writes -1. The counter starts again at 1 either way.
    for (const Case c : {Case{0, 5}, Case{18, -1}}) {
        Options.RunwayDetect = c.option;
        SetStages(3, 3);
        Monitor.OnGround = 1;
        LinkInputs.Alp = 3;
        LinkInputs.GroundSpeed = 8;
        Phase.RunwayIndex = 5;
        Phase.RunwayCounter = 19;
        LandingPhaseStep();
        EXPECT_EQ(Phase.RunwayIndex, c.index) << c.option;
        EXPECT_EQ(Phase.RunwayCounter, 1) << c.option;
    }
    Options.RunwayDetect = 18;
}

// Before its first mean the average holds 9999, which the climb test takes
// as a climb; only the cruise test waits for a real mean.
TEST_F(PhaseTest, TheClimbIsFoundBeforeTheFirstMeanOfTheVerticalSpeed) {
    ASSERT_EQ(Monitor.VsAverage, 9999);
    Air(1, 3000, 1500);
    EXPECT_EQ(LinkInputs.AirPhase, 1);
    EXPECT_TRUE(Logged("Stage: AirPhase=1 Alt=3000"));
    EXPECT_EQ(Phase.CruiseReached, 0);
}

// The lowest height since the last go-around reset is taken only while the
// go-around test holds (descent, below the flap check altitude, climbing).
TEST_F(PhaseTest, TheLowestHeightIsTakenOnlyInsideTheGoAroundTest) {
    struct Case {
        const char* name;
        int airPhase, agl, vs;
        int gma;
    };
    // MonitorEnv sets the flap check altitude to 1200, so 1500 lies above it and 1000 below. Only
    // the last row meets all three conditions and pulls the mark down from 5000.
    const Case cases[] = {
        {"cruise", 2, 3000, -500, 5000},
        {"descent above the flap check altitude", 3, 1500, 100, 5000},
        {"descent sinking", 3, 1000, -700, 5000},
        {"descent climbing below the flap check altitude", 3, 1000, 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkInputs.Alp = 1;
        LinkInputs.AirPhase = c.airPhase;
        Monitor.GoAroundCount = 0;
        Monitor.MaxAGL = 9000;
        Monitor.GMA = 5000;
        Monitor.AGL = c.agl;
        Monitor.VerticalSpeed = c.vs;
        LandingPhaseStep();
        EXPECT_EQ(Monitor.GMA, c.gma);
        // In the last row the mark has just become the present height, so there is no rise above
        // it yet and nothing to arm.
        EXPECT_EQ(Phase.GoAroundArmed, 0);
    }
}

} // namespace
