// The guard's pause reaches the simulator as its key event through the
// module's command link.
#include "engine/simlink/link_env.h"

#include "engine/monitor/guard.h"
#include "engine/monitor/steps.h"
#include "engine/state/device.h"
#include "engine/state/monitor.h"
#include "engine/state/watch.h"

namespace {

// One test drives an armed guard against a running simulator host and counts the key events that
// the module receives, so the pause is checked at the far end of the link and not just in the
// guard's own state.
class GuardLinkTest : public linktest::LinkEnv {};

TEST_F(GuardLinkTest, ArmedWithTheAutopilotOffSendsThePauseKeyEvent) {
    ASSERT_TRUE(StartHost());
    PlaceUser();
    ASSERT_TRUE(module.Open());
    CheckSimInterface(0);
    module.Pump();
    PumpSimConnect();
    // Connecting may already have queued commands; they are dropped so that the count below
    // belongs to the guard.
    module.commands.clear();
    ResetWatchState();
    Monitor.FlightMinutes = 30;
    Monitor.Autopilot = 0;
    Pages.PageId = 23;
    ArmGuard();
    IBB();
    module.Pump();
    int pauses = 0;
    for (const ModuleCommand& c : module.commands)
        if (c.Command == MC_KEY_EVENT && c.Index == 65794) ++pauses;
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(Pages.PageId, 75);
}

}  // namespace
