// The monitor's ramp rows: pushback, de-icing with the ground-service
// trigger, and the add-on menu's sign switches.
#include <gtest/gtest.h>

#include "engine/monitor/steps.h"
#include "ramp_env.h"

namespace {

// Runs the monitor's step functions in place of the sequences behind them, and checks when a row
// starts its work and when it stays idle. The inputs are set directly in the shared state records,
// with no connection to the simulator.
class RampStepsTest : public RampEnv {};

TEST_F(RampStepsTest, GroundServiceDeIcingRequestStartsTheSequence) {
    Adapters.GroundServiceKind = 1;
    std::strcpy(Adapters.GroundServiceShortLabel, "GSX");
    Pages.PageId = 20;
    InterfaceState.Ground.DEICING = 3;
    DeIceStep();
    EXPECT_EQ(DeIcing.DeIceState, 0);
    // Only the change from 3 to 4 triggers. This first step leaves state 1, although its log line
    // already names 11; the second step reaches 11.
    InterfaceState.Ground.DEICING = 4;
    DeIceStep();
    EXPECT_EQ(DeIcing.DeIceState, 1);
    EXPECT_EQ(Calls(), std::vector<std::string>{"ICESTA"});
    EXPECT_EQ(Pages.PageId, 70);
    EXPECT_TRUE(Logged("GSX Trigger: DeIceState=11 from #20 called in FDR()"));
    // From now on the row runs the sequence, which follows the service.
    DeIceStep();
    EXPECT_EQ(DeIcing.DeIceState, 11);
    EXPECT_TRUE(Logged("GSX Trigger: DeIceState=11 called in DeIce()"));
}

TEST_F(RampStepsTest, PushbackRowRunsOnlyWhileAPushbackRuns) {
    LinkInputs.ActualStage = 2;
    // With no pushback running the row must neither start one nor queue a call, even at a gate
    // stage.
    PushbackStep();
    EXPECT_EQ(LinkInputs.PushbackRunning, 0);
    EXPECT_TRUE(Calls().empty());
    LinkInputs.PushbackRunning = 1;
    PushbackStep();
    EXPECT_EQ(LinkInputs.PushbackRunning, 2);
    EXPECT_TRUE(Called("CPUSHA"));
}

TEST_F(RampStepsTest, MenuSignSwitchesToggleTheSigns) {
    ModuleLink.Belts = 1;
    ModuleLink.NoSmoking = 1;
    CrewSwitchStep();
    EXPECT_EQ(LinkInputs.EngineBelts, 1);
    EXPECT_EQ(LinkInputs.EngineNoSmoking, 1);
    EXPECT_EQ(ModuleLink.Belts, 0);
    EXPECT_EQ(ModuleLink.NoSmoking, 0);
    EXPECT_TRUE(Logged("TB(5) MB:1, SV:10, WS:10, v:0, AB:0"));
    // The first step has cleared both requests, so a second one finds nothing to toggle and the
    // belts stay on.
    CrewSwitchStep();
    EXPECT_EQ(LinkInputs.EngineBelts, 1) << "one toggle per switch";
}

}  // namespace
