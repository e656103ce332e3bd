// The end of a thunderstorm jam restores what the storm failed, as key
// events through the module's command link.
#include "engine/simlink/link_env.h"

#include "engine/monitor/crew.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"

namespace {

class StormLinkTest : public linktest::LinkEnv {};

TEST_F(StormLinkTest, TheJamsEndRestoresEngineOneOnlyWhileItIsStillFailed) {
    ASSERT_TRUE(StartHost());
    PlaceUser();
    ASSERT_TRUE(module.Open());
    CheckSimInterface(0);
    module.Pump();
    PumpSimConnect();
    Monitor.OnGround = 0;
    Options.Nohazards = 0;
    Options.EnableEngineFailureInCat = 0;
    Profile.HazardCB = 0;
    struct Row {
        int stillFailed, restores;
    };
    for (const Row& r : {Row{1, 1}, Row{0, 0}}) {
        module.commands.clear();
        Crew = CrewFlightState{};
        Crew.StormFailures = 1;  // the storm failed engine 1
        Crew.JamBits = 1;
        Crew.JamTimer = 1;       // and its jam ends now
        SetStandInVar("(A:GENERAL ENG FAILED:1,bool)", r.stillFailed);
        WeatherHazardStep();
        module.Pump();
        int toggles = 0;
        for (const ModuleCommand& c : module.commands)
            if (c.Command == MC_KEY_EVENT && c.Index == 66313) ++toggles;
        EXPECT_EQ(toggles, r.restores) << "engine 1 failed: " << r.stillFailed;
        EXPECT_EQ(Crew.JamTimer, 0);
    }
}

}  // namespace
