// Climb, cruise and descent in the air; the go-around watch.
#include <gtest/gtest.h>

#include "engine/monitor/steps.h"
#include "engine/state/career.h"
#include "monitor_env.h"

namespace {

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
        if (altitude > Monitor.MaxIndicatedAltitude) Monitor.MaxIndicatedAltitude = altitude;
        for (int i = 0; i < n; ++i) {
            AirPhaseStep();
            LandingPhaseStep();
        }
    }
};

TEST_F(PhaseTest, AScriptedFlightClimbsCruisesAndDescends) {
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
    EXPECT_FALSE(Logged("(1.1)"));
    EXPECT_EQ(Phase.DescentStarted, 1);
    // On the ground the phase clears.
    Monitor.OnGround = 1;
    AirPhaseStep();
    EXPECT_EQ(LinkInputs.AirPhase, 0);
    EXPECT_EQ(Monitor.VsAverage, 9999);
}

TEST_F(PhaseTest, WithoutACruiseAltitudeCruiseComesOnlyAfterHalfTheBlock) {
    Monitor.CruiseAltitude = 0;
    Air(54, 3000, 1500);
    EXPECT_EQ(LinkInputs.AirPhase, 0) << "no climb without a cruise altitude";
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
    for (const Case c : {Case{400, 1}, Case{300, 0}}) {
        ResetCareerState();
        Monitor.GoAroundCount = 0;
        LinkInputs.Alp = 1;
        LinkInputs.AirPhase = 3;
        Monitor.MaxAGL = 9000;
        Monitor.GMA = 200;
        Monitor.AGL = 600;
        Monitor.Altitude = 1000;
        Monitor.VerticalSpeed = 1000;
        LandingPhaseStep();
        ASSERT_EQ(Phase.GoAroundArmed, 1);
        EXPECT_TRUE(Logged("Go-Around Contemplated.  ALT = 1000"));
        Monitor.Altitude = 1000 + c.climb;
        Monitor.AGL = 1100;
        for (int i = 0; i < 809; ++i) LandingPhaseStep();
        EXPECT_EQ(Monitor.GoAroundCount, 0) << "not before 810 cycles";
        LandingPhaseStep();
        EXPECT_EQ(Phase.GoAroundArmed, 0);
        EXPECT_EQ(Monitor.GoAroundCount, c.count) << c.climb;
        if (c.count) {
            EXPECT_EQ(LinkInputs.Alp, 4);
            AirPhaseStep();
            EXPECT_EQ(LinkInputs.AirPhase, 0) << "a verified go-around clears the phase";
        }
    }
}

TEST_F(PhaseTest, TheMissedTopOfDescentReportIsChargedOnce) {
    Monitor.PositionReportsRequired = 1;
    Monitor.ReportMinutes[1] = 12;
    Monitor.DeadReckoningMinutes = 0;
    Air(54, 9500, 0);
    Monitor.FlightMinutes = 40;
    Air(54, 6500, -1500);
    EXPECT_EQ(Count("PENALTY - Missed TOD Report"), 1u);
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "NO TOD REPORT WHEN EXPECTED");
    LinkInputs.AirPhase = 2;
    Air(54, 6400, -1500);
    EXPECT_EQ(Count("PENALTY - Missed TOD Report"), 1u);
}

} // namespace
