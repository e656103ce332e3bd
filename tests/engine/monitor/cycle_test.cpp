// The monitor cycle: the pause watch, the device gate, the rates of the
// step table and the stage cut-off.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/state/simlink.h"
#include "monitor_env.h"
#include "step_counts.h"

namespace {
int SanityCalls = 0;
int FcaAtSanity = 0;
}  // namespace

// The cabin-service check of the whole second; notes the flap check
// altitude it finds.
void CabinServiceSanity() {
    // Defined outside the unnamed namespace so that it has external linkage and the engine's call
    // can link to it.
    ++SanityCalls;
    FcaAtSanity = Monitor.FCA;
}

class CycleTest : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        Steps = StepCounts{};
    }
};

TEST_F(CycleTest, FrozenClockPausesAfter54CallsAndStopsEveryStep) {
    FDR();  // the first read takes the second
    // Calls 2 to 54 find the second unchanged 53 times, one short of the limit; the 55th call
    // makes it 54.
    for (int i = 1; i < 54; ++i) FDR();
    EXPECT_EQ(Monitor.SimPaused, 0);
    EXPECT_EQ(Steps.guard, 54);
    FDR();
    EXPECT_EQ(Monitor.SimPaused, 1);
    EXPECT_EQ(Steps.guard, 54) << "the 55th call finds the clock frozen for 54 calls and runs no step";
    EXPECT_EQ(Steps.holding, 54);
    FDR();
    EXPECT_EQ(Steps.guard, 54);
    // The clock moves again: monitoring resumes in the same call.
    SetStandInVar("(E:LOCAL TIME,seconds)", localSeconds + 1);
    FDR();
    EXPECT_EQ(Monitor.SimPaused, 0);
    EXPECT_EQ(Steps.guard, 55);
}

TEST_F(CycleTest, PausedMonitorSamplesNothing) {
    Cycles(1);
    for (int i = 0; i < 60; ++i) FDR();
    // Asserted, because the speed check below proves nothing unless the monitor is really paused.
    ASSERT_EQ(Monitor.SimPaused, 1);
    SetStandInVar("(A:GROUND VELOCITY,knots)", 42);
    FDR();
    EXPECT_NE(LinkInputs.GroundSpeed, 42);
}

TEST_F(CycleTest, DeviceOffRunsOnlyTheRowsBeforeTheGate) {
    Pages.DeviceOn = 0;
    Cycles(40);
    EXPECT_EQ(Steps.guard, 40);
    EXPECT_EQ(Steps.holding, 0);
    EXPECT_EQ(Steps.slow, 0);
    // The sampling still runs.
    SetStandInVar("(A:GROUND VELOCITY,knots)", 7);
    Cycle();
    EXPECT_EQ(LinkInputs.GroundSpeed, 7);
}

TEST_F(CycleTest, RowsRunAtTheirRates) {
    SetStages(3, 3);
    // 93 cycles are three full periods of 31, and five of 18 with three cycles left over, which
    // the integer division drops.
    Cycles(93);
    EXPECT_EQ(Steps.holding, 93);
    EXPECT_EQ(Steps.pressure, 93 / 18);
    EXPECT_EQ(Steps.slow, 93 / 31);
}

TEST_F(CycleTest, StageCutoffEndsThePassBeforeTheOffSensing) {
    SetStages(2, 2);
    Cycles(5);
    EXPECT_EQ(Steps.payload, 0);
    EXPECT_EQ(Steps.holding, 5);
    // Offline mode lifts the cut-off at the same stage, so the payload count comes from the second
    // five cycles alone.
    Pages.OfflineMode = 1;
    Cycles(5);
    EXPECT_EQ(Steps.payload, 5);
}

TEST_F(CycleTest, StepTableKeepsTheCycleOrder) {
    int count = 0;
    const FdrStep* steps = FdrSteps(&count);
    ASSERT_GT(count, 0);
    // Rows may share an order number, but none may step back to a lower one.
    for (int i = 1; i < count; ++i) EXPECT_LE(steps[i - 1].order, steps[i].order) << steps[i].name;
    for (int i = 0; i < count; ++i) EXPECT_EQ((steps[i].gates & GateDeviceOn) != 0, steps[i].order >= 6) << steps[i].name;
}

TEST_F(CycleTest, StageCheckCopiesAndPublishesTheSensedStage) {
    // The negative stages show that the sensed value is copied as it is, without being clamped to
    // 0.
    for (int stage : {-2, -1, 0, 4}) {
        SetStages(1, stage);
        SC();
        EXPECT_EQ(Monitor.ReportedStage, stage);
        EXPECT_EQ(Monitor.PreviousStage, 1);
    }
    bool registered = false;
    for (int i = 0; i < LvarTable.Count; ++i) registered = registered || std::strstr(LvarTable.Names[i], "ZODADURAZ");
    EXPECT_TRUE(registered);
}

TEST_F(CycleTest, CheckAltitudesFollowTheSizeClass) {
    struct Case {
        int size, fca;
    } cases[] = {{0, 1200}, {1, 1200}, {2, 1700}, {3, 1700}, {4, 2000}};
    for (const Case& c : cases) {
        Aircraft.SizeClass = c.size;
        SetCheckAltitudes();
        EXPECT_EQ(Monitor.FCA, c.fca);
        EXPECT_EQ(Monitor.GCA, c.fca - 300);
    }
    // An altitude that does not fit the size class is logged with the right one and replaced
    // within one cycle.
    Monitor.FCA = 5000;
    Aircraft.SizeClass = 2;
    SetStages(4, 4);
    Cycle();
    EXPECT_TRUE(Logged("F/GCAGL invalid OvRn: 5000 / 1700"));
    EXPECT_EQ(Monitor.FCA, 1700);
}

TEST_F(CycleTest, CheckAltitudesAreMendedBeforeTheSecondsCheck) {
    SanityCalls = 0;
    Aircraft.SizeClass = 2;
    Monitor.FCA = 5000;
    // Starting at 17 makes the next call the 18th, which wraps the counter to 0 and brings the
    // whole-second check.
    Monitor.MonitorCycle = 17;
    SetStages(4, 4);
    FDR();
    EXPECT_EQ(SanityCalls, 1);
    EXPECT_EQ(Monitor.MonitorCycle, 0);
    EXPECT_EQ(FcaAtSanity, 1700) << "the altitude check runs first in the prologue";
}

// The sampling keeps no height maximum: the airborne limit check raises
// both, and with the height of the flight the lowest height since the last
// go-around reset.
TEST_F(CycleTest, OnlyTheAirborneLimitCheckRaisesTheHeightMaxima) {
    SetStages(4, 4);
    Set("(A:INDICATED ALTITUDE,feet)", 5200);
    Cycles(3);
    EXPECT_EQ(Monitor.OnGround, 1);
    EXPECT_EQ(Monitor.MaxIndicatedAltitude, 0) << "parked at 5,200 ft";
    EXPECT_EQ(Monitor.MaxAGL, 0);

    // Zero acts as no minimum yet: the first airborne height replaces it, where a plain minimum of
    // 0 and 3000 would stay 0.
    Monitor.GMA = 0;
    Fly(3000, 250);
    Set("(A:INDICATED ALTITUDE,feet)", 8000);
    Cycle();
    EXPECT_EQ(Monitor.OnGround, 0);
    EXPECT_EQ(Monitor.MaxIndicatedAltitude, 8000);
    EXPECT_EQ(Monitor.MaxAGL, 3000);
    EXPECT_EQ(Monitor.GMA, 3000);
}
