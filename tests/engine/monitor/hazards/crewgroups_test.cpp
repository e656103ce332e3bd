// The crew's calls that are their group's flags: the group marked said (a
// flight taken over in the air or cancelled) keeps each call silent, and the
// group's reset makes it due again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/ramp.h"
#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/monitor.h"
#include "engine/state/rules.h"
#include "hazard_env.h"

namespace {

// Fixture that opens every gate the tested calls share: no emergency, hazards and attendant calls
// enabled, nothing inoperative, doors shut. The table test below calls SetUp() again before each
// half of each case, so a field that a new case changes has to be put back here or in a base
// class, or it leaks into the next case.
class CrewGroupTest : public HazardEnv {
protected:
    void SetUp() override {
        HazardEnv::SetUp();
        ResetEmergencyState();
        ResetFlightRuleChecks();
        Pages.OfflineMode = 0;
        Monitor.FerryFlight = 0;
        Monitor.PaxServiceAltitude = 10000;
        Monitor.GoAroundCount = 0;
        Options.DisableStd = 0;
        Options.Nohazards = 0;
        Plane.PlaneBarometerInop = 0;
        Plane.PlaneFlapsInop = 0;
        Plane.PlaneExitsInop = 0;
        Boarding.LoadSequence = 0;
        Boarding.UnloadingFinished = 0;
        DeviceShell.EmergencyDeclared = 0;
        Getters.ORVO_AnyExitOpen = 0;
        AcConfig.Disable_FA_Preflight = AcConfig.Disable_FA_Inflight = 0;
        Options.DisableFaPreflight = Options.DisableFaInflight = 0;
    }
    // Searches the live entries for one clip by its text. Other calls may come due in the same
    // steps, so the tests ask for a single clip and don't compare the whole queue.
    static bool Queued(const char* clip) {
        for (int i = 0; i < VoiceQueue.Count; ++i)
            if (std::strcmp(VoiceQueue.Entries[i].Clip, clip) == 0) return true;
        return false;
    }
    // Sets both stage fields alike and takes the aircraft off the ground. Cases on the ground that
    // use it for stage and height must set OnGround back to 1 afterwards.
    static void Airborne(int stage, int agl) {
        Monitor.OnGround = 0;
        LinkInputs.Stage = LinkInputs.ActualStage = stage;
        Monitor.AGL = agl;
    }
};

// One call of the table: prepare makes its conditions true, and step then runs as often as the
// call may need to come out.
struct GroupCase {
    const char* clip;
    bool firstOfficer;                    // else the attendants' group
    std::function<void()> prepare;
    std::function<void()> step;
    // Used for both halves of a case, so silence is tested over the same span in which the call
    // does come after a reset.
    int runs;
};

// Runs each case twice, with its group marked said and with the mark set and then cleared. The
// second half proves that the conditions really provoke the call, so the silence in the first half
// is due to the flag alone.
TEST_F(CrewGroupTest, TheGroupsSetKeepsEachCallSilentAndItsResetMakesItDueAgain) {
    const auto penalties = [] { PenaltyStep(); };
    const auto takeoff = [] { TakeoffCalloutStep(); };
    const auto hazards = [] { HazardCallSteps(); };
    const auto weather = [] { WeatherHazardStep(); };
    const auto sequence = [] { EmergencySequenceStep(); };
    const auto cabin = [] { AttendantSlowSteps(); };
    const auto touchdown = [](int rate, int pax, int nice) {
        // Copies the three numbers by value, because the outer lambda's parameters are gone by the
        // time a case calls prepare.
        return [=] {
            LinkInputs.ActualStage = 5;
            Monitor.OnGround = 1;
            LinkInputs.GroundSpeed = 35;
            Monitor.TouchdownVS = rate;
            Plan.PaxCount = pax;
            Options.LandingRateNice = nice;
        };
    };
    const auto emergency = [this](int state, bool airborne, int agl) {
        return [=] {
            Airborne(airborne ? 4 : 5, agl);
            // Has to follow Airborne(), which sets OnGround to 0 for the ground cases too.
            Monitor.OnGround = airborne ? 0 : 1;
            OpenFlight.EmergencyState = state;
        };
    };
    const GroupCase cases[] = {
        {"ALTSTD", true,
         [this] {
             Airborne(4, 20000);
             Phase.DestinationTransitionLevel = 18000;
             Monitor.IndicatedAltitude = 25000;
             // 1011 hPa is about 29.85 inHg, a little off the standard 29.92, while 25000 ft lies
             // well above the transition level of 18000.
             Set("(A:KOHLSMAN SETTING HG,inHG)", 1011.0 / 33.8639);
         },
         penalties, 60},
        {"SPDV1R", true,
         [] {
             OneSpeedRow(140, 140, 150);
             LinkInputs.ActualStage = 3;
             Monitor.OnGround = 1;
             // 141 is one above the row's first two speeds of 140 and still below its third of
             // 150.
             Monitor.IAS = 141;
         },
         takeoff, 1},
        {"PAXBAD", true,
         [this] {
             Airborne(4, 3000);
             Plan.PaxCount = 120;
             Monitor.Bank = 60;
         },
         hazards, 1},
        {"PAXLND", true, touchdown(-150, 120, 3), hazards, 3},
        {"GODLND", true, touchdown(-450, 0, 0), hazards, 3},
        {"HRDLND", true, touchdown(-700, 0, 0), hazards, 3},
        {"TRBIGN", true,
         [this] {
             Airborne(4, 20000);
             Sim.SimVersion = 10;
             Options.EnableEngineFailureInCat = 1;
             Crew.TurbulenceLevel = 2;
             Crew.IgnitionScore = 4400;
         },
         weather, 1},
        {"PRBLEM", false, emergency(1, true, 30000), sequence, 1},
        {"EMERDS", false, emergency(2, true, 8000), sequence, 9},
        {"EMERLD", false, emergency(3, true, 500), sequence, 1},
        {"EMERGR", false, emergency(4, false, 0), sequence, 1},
        {"EVACAT", false, emergency(5, false, 0), sequence, 3},
        {"EVACDN", false,
         [=] {
             // Builds the evacuation setup and calls it at once, then adds the finished unloading
             // that tells this case from EVACAT.
             emergency(5, false, 0)();
             Boarding.UnloadingFinished = 1;
         },
         sequence, 3},
        {"BLTOFF", false,
         [this] {
             Airborne(4, 20000);
             LinkInputs.EngineBelts = 0;
         },
         cabin, 3},
        {"BLTSON", false,
         [this] {
             Airborne(4, 20000);
             LinkInputs.EngineBelts = 1;
         },
         cabin, 3},
        {"WELCOM", false,
         [] {
             LinkInputs.ActualStage = 3;
             Monitor.OnGround = 1;
             Icing.DepartureCleared = 1;
             Monitor.WelcomeDelay = 1;
         },
         cabin, 1},
        {"AREADY", false,
         [] {
             LinkInputs.ActualStage = 2;
             Monitor.OnGround = 1;
             Boarding.LoadSequence = 1;
         },
         cabin, 6},
    };
    for (const GroupCase& c : cases) {
        for (int reset = 0; reset < 2; ++reset) {
            // The framework runs SetUp() once for the whole test, so it is called by hand here to
            // keep one case's state out of the next.
            SetUp();
            c.prepare();
            const auto set = c.firstOfficer ? SFOCT : SFACT;
            set(1);
            if (reset) set(0);
            // Only clips queued by the steps below may count, not anything queued while the case
            // was prepared.
            ClearQueue();
            for (int run = 0; run < c.runs; ++run) c.step();
            EXPECT_EQ(Queued(c.clip), reset == 1) << c.clip << (reset ? " after the reset" : " after the set");
        }
    }
}

// The block-in's reset leaves a running emergency sequence's said flags, so
// it does not announce again; once no emergency is on they clear, so a later
// one is announced.
TEST_F(CrewGroupTest, TheFlightsResetKeepsARunningEmergencySequenceSaid) {
    Airborne(5, 0);
    Monitor.OnGround = 1;
    OpenFlight.EmergencyState = 4;
    EmergencySequenceStep();
    ASSERT_TRUE(Queued("EMERGR"));
    // A said flag outside the emergency sequence, there to show that the reset is selective and
    // doesn't simply skip the whole group.
    Callouts.Fa[FA_APOLGY] = 1;
    ResetCalloutFlags();
    ClearQueue();
    EmergencySequenceStep();
    EXPECT_FALSE(Queued("EMERGR"));
    EXPECT_EQ(Callouts.Fa[FA_APOLGY], 0) << "the other flags are cleared";
    // The emergency must end before the second reset, since a reset during it keeps the EMERGR
    // flag, as the first half shows.
    OpenFlight.EmergencyState = 0;
    ResetCalloutFlags();
    EXPECT_EQ(Callouts.Fa[FA_EMERGR], 0);
    OpenFlight.EmergencyState = 4;
    EmergencySequenceStep();
    EXPECT_TRUE(Queued("EMERGR"));
}

// Block-in clears the first officer's group, the safety flag with it, and
// leaves the welcome said: the briefing is not given again at the gate.
TEST_F(CrewGroupTest, BlockInsResetGivesNoSecondSafetyBriefing) {
    Callouts.Fa[FA_WELCOM] = 1;
    Crew.SafetyCountdown = 0;
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 0;
    // Stage 3 is the counter-check: after the same reset the briefing does come, so its absence at
    // stage 6 follows from the stage and not from a flag left set.
    for (int stage : {6, 3}) {
        LinkInputs.ActualStage = stage;
        ResetFOCallouts();
        ClearQueue();
        AttendantSlowSteps();
        EXPECT_EQ(Queued("SAFJET"), stage == 3) << stage;
    }
}

}  // namespace
