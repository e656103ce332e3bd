// The turbulence windows, thunderstorm jams and passenger reactions.
#include <gtest/gtest.h>

#include "crew_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/profile.h"
#include "engine/state/interface.h"

namespace {

// Drives TurbulenceStep, WeatherHazardStep and PaxReactionStep directly, one call per cycle, and
// reads the results from the shared Crew state. G force and weather reach the steps through
// simulator variables. The cycle counts matter: bumps are gathered in 36-cycle windows and the
// level is settled every 180 cycles, so a flight of another length ends partway through a count.
class TurbulenceTest : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        Monitor.OnGround = 0;
        Options.Turbulence = 0;
        Options.DisableGforce = 0;
    }
    // Cycles with G swinging to 1.25 / 0.75 (four bumps a window) or calm.
    void Fly(int cycles, bool bumpy) {
        for (int i = 0; i < cycles; ++i) {
            Set("(A:G FORCE,Gforce)", bumpy ? (i % 2 ? 1.25 : 0.75) : 1.0);
            TurbulenceStep();
        }
    }
};

TEST_F(TurbulenceTest, OneBumpyWindowGivesAtMostLevelOne) {
    // One bumpy window leaves 4 bumps, and the calm cycles complete the span after which the level
    // is settled: 36 + 144 = 180.
    Fly(36, true);
    Fly(144, false);
    EXPECT_EQ(Crew.RawLevel, 1);
    EXPECT_EQ(Crew.TurbulenceLevel, 1);
}

TEST_F(TurbulenceTest, LevelFourNeedsTwentyOneBumps) {
    Fly(180, true);
    EXPECT_EQ(Crew.TurbulenceLevel, 3);  // five windows of four bumps: 20
    // The seeded bump tips the next span over the limit: 1 + 5 * 4 = 21, where 20 gave level 3.
    Crew.Bumps = 1;
    Fly(180, true);
    EXPECT_EQ(Crew.TurbulenceLevel, 4);
    EXPECT_EQ(Monitor.MaxTurb, 4);
}

TEST_F(TurbulenceTest, StepsDownOnlyAfterThirteenLowerWindows) {
    Crew.TurbulenceLevel = 3;
    // Twelve calm spans of 180 cycles leave level 3 alone; the 13th takes it to 2.
    Fly(12 * 180, false);
    EXPECT_EQ(Crew.TurbulenceLevel, 3);
    Fly(180, false);
    EXPECT_EQ(Crew.TurbulenceLevel, 2);
    // From 2 with a calm raw level it falls two steps.
    Fly(13 * 180, false);
    EXPECT_EQ(Crew.TurbulenceLevel, 0);
}

TEST_F(TurbulenceTest, OnTheGroundSamplingIsReset) {
    // 40 cycles are one full window plus four, so a bump count and a half-filled window both exist
    // when the grounded step has to clear them.
    Fly(40, true);
    Monitor.OnGround = 1;
    TurbulenceStep();
    EXPECT_EQ(Crew.Bumps, 0);
    EXPECT_EQ(Crew.WindowMaxG, 10000);
}

class StormTest : public CrewEnv {
protected:
    void SetUp() override {
        CrewEnv::SetUp();
        Monitor.OnGround = 0;
        Profile.HazardCB = 1;
        Options.Nohazards = 0;
        Options.EnableEngineFailureInCat = 0;
        Set("(A:AIRCRAFT WIND Y,knots)", 20);
    }
    bool Jammed(int precip, int cloud, double pressure) {
        // A fresh Crew keeps a jam or timer of the previous case from deciding this one.
        Crew = CrewFlightState{};
        Set("(A:AMBIENT PRECIP STATE,enum)", precip);
        Set("(A:AMBIENT IN CLOUD,bool)", cloud);
        Set("(A:SEA LEVEL PRESSURE,millibars)", pressure);
        bool jam = false;
        for (int i = 0; i < 600; ++i) {
            WeatherHazardStep();
            jam = jam || Crew.AileronJam || Crew.ElevatorJam;
        }
        return jam;
    }
};

TEST_F(StormTest, JamsNeedRainCloudAndLowPressure) {
    EXPECT_TRUE(Jammed(4, 1, 990));
    EXPECT_TRUE(Logged("jam for"));
    // Each further case spoils one condition; 990 jams and 993 does not, so the pressure limit
    // lies between them.
    EXPECT_FALSE(Jammed(2, 1, 990));
    EXPECT_FALSE(Jammed(4, 0, 990));
    EXPECT_FALSE(Jammed(4, 1, 993));
    EXPECT_EQ(Crew.InStorm, 0);
}

TEST_F(StormTest, AControlAlreadyJammedStartsNoJamAndLogsNothing) {
    Set("(A:AMBIENT PRECIP STATE,enum)", 4);
    Set("(A:AMBIENT IN CLOUD,bool)", 1);
    Set("(A:SEA LEVEL PRESSURE,millibars)", 990);
    // De-icing has not yet cleared the jam flags of an earlier storm.
    Crew.ElevatorJam = Crew.AileronJam = 1;
    for (int i = 0; i < 600; ++i) WeatherHazardStep();
    EXPECT_EQ(Crew.InStorm, 1);
    EXPECT_EQ(Crew.JamTimer, 0);
    EXPECT_FALSE(Logged("jam for"));
}

TEST_F(StormTest, ALongStormFailsEngineOneOnlyWhileItRuns) {
    Set("(A:AMBIENT PRECIP STATE,enum)", 4);
    Set("(A:AMBIENT IN CLOUD,bool)", 1);
    Set("(A:SEA LEVEL PRESSURE,millibars)", 990);
    // Engine 1 failed before and may restart: the engine's own state decides.
    struct Row {
        int engineFailed;
        bool stormFails;
    };
    for (const Row& r : {Row{1, false}, Row{0, true}}) {
        Crew = CrewFlightState{};
        SimWrites.RestartEngine = 1;
        Set("(A:GENERAL ENG FAILED:1,bool)", r.engineFailed);
        for (int i = 0; i < 2000; ++i) WeatherHazardStep();
        EXPECT_EQ((Crew.StormFailures & 1) != 0, r.stormFails) << "engine 1 failed: " << r.engineFailed;
    }
    SimWrites.RestartEngine = 0;
}

TEST_F(CrewEnv, AfterAScreamThePassengersAreQuietFor3240Cycles) {
    Crew.Scream = 1;
    for (int i = 0; i < 3; ++i) PaxReactionStep();
    EXPECT_EQ(Crew.Discomfort, 4);
    // The gasp is raised inside the quiet spell: Discomfort holds at 4 for 3240 calls and reaches
    // 5 within the next five.
    Crew.Gasp = 1;
    for (int i = 0; i < 3240; ++i) PaxReactionStep();
    EXPECT_EQ(Crew.Discomfort, 4);
    for (int i = 0; i < 5; ++i) PaxReactionStep();
    EXPECT_EQ(Crew.Discomfort, 5);
}

}  // namespace
