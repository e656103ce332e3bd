// The first officer's de-icing, gear, flap, weather, icing, landing,
// systems and disturbance calls of the slow block.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/groundops/ramp.h"
#include "engine/monitor/steps.h"
#include "engine/state/loadmap.h"
#include "hazard_env.h"

namespace {

using Clipset = std::vector<std::string>;

// Starts from a quiet aircraft on the ground: no passengers, doors shut, level, no ice hazard.
// Most tests compare the full clip list, so a default that lets another call come due would break
// tests that have nothing to do with it.
class HazardCallTest : public HazardEnv {
protected:
    void SetUp() override {
        HazardEnv::SetUp();
        Plan.PaxCount = 0;
        Options.DisableFoCleanup = 0;
        AcConfig.Disable_FO_Cleanup = 0;
        Options.EnableDiscoveryLogging = 0;
        Plane.PlaneRetractGear = 1;
        Plane.PlaneFlapsInop = 0;
        Aircraft.Rotorcraft = 0;
        Aircraft.SizeClass = 2;
        LinkInputs.RetractableGear = 1;
        Profile.HazardIce = 0;
        Profile.HazardDeIce = 0;
        Callouts.GreetingPeriod = 0;
        Monitor.OnGround = 1;
        Monitor.AGL = 0;
        LinkInputs.AirPhase = 0;
        LinkInputs.ActualStage = 2;
        LinkInputs.GroundSpeed = 0;
        Options.LandingRateNice = 0;
        Monitor.BounceCycles = 0;
        Monitor.TouchdownVS = 0;
        Plane.PlanePressurized = 0;
        Plane.PlanePressurizedInop = 0;
        Plane.PlaneExitsInop = 0;
        Getters.ORVO_AnyExitOpen = 0;
        Monitor.GForceSample = 10000;
        Monitor.Bank = 0;
        Monitor.VerticalSpeed = 0;
        Pages.OfflineMode = 0;
        // Comfortable cabin, cool brakes.
        Set("(A:GENERAL ENG COMBUSTION:1,bool)", 0);
        LinkInputs.BrakeTempLeft = LinkInputs.BrakeTempRight = 20;
        LinkInputs.BRAKE_TEMP_WARNING = 399.9;
    }
    static void Gear(bool down) {
        Set("(A:GEAR LEFT POSITION,percent over 100)", down ? 1 : 0);
        Set("(A:GEAR RIGHT POSITION,percent over 100)", down ? 1 : 0);
    }
    // Moves the handle and the flap surface together; the flap test's log line shows both, as "25,
    // 25.000000".
    static void FlapsOut(bool out) {
        Set("(A:FLAPS HANDLE PERCENT,number)", out ? 25 : 0);
        Set("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", out ? 25 : 0);
    }
    // One run is one pass of the slow block's hazard calls. The run counts in the tests below are
    // in this unit, not in seconds.
    static void Run(int n = 1) {
        for (int i = 0; i < n; ++i) HazardCallSteps();
    }
};

// ------------------------------------------------------------ ice and holdover

TEST_F(HazardCallTest, HoldoverCallsFollowTheMinutesLeft) {
    // With 10 minutes of holdover, 4 elapsed leaves 6 and calls nothing, 5 leaves 5, 8 leaves 2
    // and 9 leaves 1. A first check at 9 gives ICHOT1 alone: the marks already passed are not made
    // up for. Repeated minutes give no second call.
    struct Case {
        std::vector<int> elapsed;
        Clipset clips;
    } cases[] = {
        {{4, 5, 8, 9}, {"ICHOT5", "ICHOT2", "ICHOT1"}},
        {{9}, {"ICHOT1"}},
        {{8, 8, 9, 9}, {"ICHOT2", "ICHOT1"}},
    };
    for (const Case& c : cases) {
        HazardCalls = HazardCallState{};
        Icing.HoldoverMinutes = 10;
        Icing.DeIcedMark = 1;
        DeIcing.DeIceState = 10;
        ClearQueue();
        for (int e : c.elapsed) {
            Icing.HoldoverElapsed = e;
            Run();
        }
        EXPECT_EQ(Clips(), c.clips) << "first check at " << c.elapsed[0];
    }
}

// Lifts one condition at a time: no de-icing mark, de-icing in progress, in the air. The last run
// also shows that the blocked runs did not use up the call.
TEST_F(HazardCallTest, HoldoverNeedsTheDeIcingOnTheGround) {
    Icing.HoldoverMinutes = 10;
    Icing.HoldoverElapsed = 9;
    Run();
    EXPECT_TRUE(Clips().empty()) << "a holdover no de-icing started";
    Icing.DeIcedMark = 1;
    DeIcing.DeIceState = 5;
    Run();
    EXPECT_TRUE(Clips().empty()) << "de-icing still under way";
    DeIcing.DeIceState = 0;
    Monitor.OnGround = 0;
    Run();
    EXPECT_TRUE(Clips().empty());
    Monitor.OnGround = 1;
    Run();
    EXPECT_EQ(Clips(), Clipset{"ICHOT1"});
}

TEST_F(HazardCallTest, NewHoldoverTimeCallsAgain) {
    Icing.HoldoverMinutes = 10;
    Icing.HoldoverElapsed = 9;
    Icing.DeIcedMark = 1;
    Run();
    Icing.HoldoverMinutes = 0;  // ran out
    // This run is needed for the step to see the holdover at zero. That ends the old holdover and
    // makes the calls due again for the next one, where 5 of 10 minutes leave 5.
    Run();
    Icing.HoldoverMinutes = 10;  // de-iced again
    Icing.HoldoverElapsed = 5;
    Run();
    EXPECT_EQ(Clips(), (Clipset{"ICHOT1", "ICHOT5"}));
}

// ------------------------------------------------------------ gear and flaps

TEST_F(HazardCallTest, GearUpIsCheckedOnceAfterTakeOff) {
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 1;
    Monitor.AGL = 600;
    Gear(false);
    // The check is spent here with the gear up, so the lowered gear afterwards brings no call
    // until FO_GEARUP is cleared.
    Run();
    Gear(true);
    Run(3);
    EXPECT_TRUE(Clips().empty()) << "checked once, with the gear up";

    Callouts.Fo[FO_GEARUP] = 0;
    Run();
    EXPECT_EQ(Clips(), Clipset{"GEARUP"});
}

TEST_F(HazardCallTest, GearCheckOnTheApproach) {
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 3;
    // 400 ft lies between the GCA of 300 and the piston limit of 500, so the same height is silent
    // for a jet and due for a piston.
    Monitor.AGL = 400;
    Monitor.GCA = 300;
    FlapsOut(true);
    Gear(true);
    Run();
    EXPECT_TRUE(Clips().empty()) << "gear down";
    Gear(false);
    Run();
    EXPECT_TRUE(Clips().empty()) << "a jet checks below its GCA only";
    SimAircraft.SimEngineType = 0;
    Run(2);
    EXPECT_EQ(Clips(), Clipset{"GEARCK"}) << "a piston checks below 500 ft";
    EXPECT_EQ(VoiceQueue.Entries[0].VA, 14);
}

TEST_F(HazardCallTest, FlapsLeftOutAfterLandingCallAfterFortyRuns) {
    LinkInputs.ActualStage = 5;
    Monitor.TouchdownVS = -600;  // neither hard nor nice: no comment
    FlapsOut(true);
    Run(39);
    EXPECT_TRUE(Clips().empty());
    Run();
    EXPECT_EQ(Clips(), Clipset{"FLAPUP"});
    EXPECT_TRUE(Logged("Flaps B 25, 25.000000"));
    // Forty more runs would be enough for a second call if the count simply started over.
    Run(40);
    EXPECT_EQ(Clips().size(), 1u);
}

TEST_F(HazardCallTest, FlapsNotSetForTakeOffOnceCleared) {
    LinkInputs.ActualStage = 3;
    LinkInputs.GroundSpeed = 30;
    FlapsOut(false);
    Run();
    EXPECT_TRUE(Clips().empty()) << "not cleared, not on a runway";
    // With the clearance given, only the speed limit after remote de-icing still holds the call
    // back: 30 kt is under 51, and 52 is over it.
    Icing.DepartureCleared = 1;
    Icing.RemoteDeIce = 1;
    Run();
    EXPECT_TRUE(Clips().empty()) << "after remote de-icing the roll starts above 51 kt";
    LinkInputs.GroundSpeed = 52;
    Run(2);
    EXPECT_EQ(Clips(), Clipset{"FLAPCK"});
}

// ------------------------------------------------------------ weather and icing

TEST_F(HazardCallTest, IcingInCloudCallsOncePerEncounter) {
    Profile.HazardIce = 1;
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    Monitor.AGL = 2500;
    Options.UseTatForHazardsAloft = 0;
    Monitor.Tat = 3;
    Set("(A:AMBIENT PRECIP STATE,enum)", 4);
    Run(3);
    EXPECT_EQ(Clips(), Clipset{"HAZICE"});
    // One run at 5 ends the encounter, so the return to 3 calls again without the test clearing
    // any flag.
    Monitor.Tat = 5;
    Run();
    Monitor.Tat = 3;
    Run();
    EXPECT_EQ(Clips(), (Clipset{"HAZICE", "HAZICE"})) << "a new encounter after the conditions ended";

    ClearQueue();
    // Clears the said flag so that the silence below can only come from the anti-ice. The engines
    // use entries 1 and 2 here; entry 0 is the structural de-ice in the next test.
    Callouts.Fo[FO_HAZICE] = 0;
    Icing.EngineAntiIce[1] = Icing.EngineAntiIce[2] = 1;
    Getters.EngineCountCache = 2;
    Run();
    EXPECT_TRUE(Clips().empty()) << "anti-ice on for both engines";
}

TEST_F(HazardCallTest, IceWeightWithStructuralDeIceOnIsHazout) {
    Profile.HazardIce = 1;
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    Monitor.AGL = 1500;
    // The ice weight is what remains of the total after empty weight, payload and fuel: 100600 -
    // 100000 - 0 - 0 = 600 pounds, above the check weight of 500 seen in the log.
    SimAircraft.SimEmptyWeight = 100000;
    LoadState.SimPayload = 0;
    FuelTanks.FuelWeight = 0;
    Set("(A:TOTAL WEIGHT,pounds)", 100600);  // 0.6 % of the empty weight
    Icing.EngineAntiIce[0] = 1;
    Run(29);
    EXPECT_TRUE(Clips().empty()) << "weighed every 30 runs";
    Run();
    EXPECT_EQ(Clips(), Clipset{"HAZOUT"});
    EXPECT_TRUE(Logged("Ice Weight: 600 Total Weight: 100600 Check Weight: 500"));
}

TEST_F(HazardCallTest, GroundIcingNeedsAnIndexAboveTheSizeClassLimit) {
    Profile.HazardDeIce = 1;
    Icing.HoldoverMinutes = 5;
    // The limit itself is not enough: 90 stays silent and 95 calls, once over two runs.
    Icing.GroundIce = 90;  // size class 2: 10 x 3 x 3
    Run();
    EXPECT_TRUE(Clips().empty());
    Icing.GroundIce = 95;
    Run(2);
    ASSERT_EQ(Clips().size(), 1u);
    // Only the prefix is compared, which leaves the rest of the clip name open.
    EXPECT_EQ(Clips()[0].substr(0, 3), "FOS");
}

TEST_F(HazardCallTest, ThunderstormOnTheRouteOnceAFlight) {
    Weather.ThunderstormOnRoute = 1;
    Run(3);
    EXPECT_EQ(Clips(), Clipset{"HAZSTM"});
    EXPECT_EQ(Crew.AttentionCallMark, 1);
    // Two resets with different reach: this one leaves the storm call said, while SFOCT(0) below
    // clears the first officer's group and makes it due again.
    ResetMonitorFlightFlags();  // block-out
    LinkInputs.ActualStage = 3;
    Run();
    EXPECT_EQ(Clips().size(), 1u) << "not again after block-out";
    SFOCT(0);  // block-in: the next flight may call again
    LinkInputs.ActualStage = 1;
    Run();
    EXPECT_EQ(Clips().size(), 2u);
}

// The storm alone would call on the first run, as the test above shows, so the emergency state is
// what silences it.
TEST_F(HazardCallTest, NoDeIcingOrWeatherCallsInAnEmergency) {
    Weather.ThunderstormOnRoute = 1;
    OpenFlight.EmergencyState = 1;
    Run();
    EXPECT_TRUE(Clips().empty());
}

// ------------------------------------------------------------ landing, systems, disturbance

TEST_F(HazardCallTest, TouchdownComment) {
    // Rates are negative going down. With nice at 0, 450 ft/min is praised, 650 passes without
    // comment and 700 is hard. Passengers turn GODLND into PAXLND and HRDLND into PAXHRD. A bounce
    // count of 30 suppresses the praise, and one of 10 does not.
    struct Case {
        int rate, bounce, pax, nice;
        const char* clip;
    } cases[] = {
        {-650, 0, 0, 0, nullptr},      // 500 ft/min is nice: neither
        {-450, 0, 0, 0, "GODLND"},
        {-150, 30, 0, 3, nullptr},     // bounced
        {-150, 10, 120, 3, "PAXLND"},
        {-700, 0, 0, 0, "HRDLND"},
        {-900, 0, 120, 0, "PAXHRD"},
    };
    for (const Case& c : cases) {
        ClearQueue();
        HazardCalls = HazardCallState{};
        // The said flags live in Callouts and not in HazardCalls, so both must be cleared or an
        // earlier row would silence a later one.
        for (int f : {FO_PAXHRD, FO_HRDLND, FO_PAXLND, FO_GODLND}) Callouts.Fo[f] = 0;
        LinkInputs.ActualStage = 5;
        LinkInputs.GroundSpeed = 35;
        Monitor.TouchdownVS = c.rate;
        Monitor.BounceCycles = c.bounce;
        Plan.PaxCount = c.pax;
        Options.LandingRateNice = c.nice;
        Run();
        EXPECT_TRUE(Clips().empty()) << c.rate << ": after two runs";
        // The comment is held back on the first run after touchdown and has come by the fourth.
        Run(3);
        EXPECT_EQ(Clips(), c.clip ? Clipset{c.clip} : Clipset{}) << c.rate << " bounce " << c.bounce;
    }
}

TEST_F(HazardCallTest, CabinAltitudeOnlyInAPressurisedAircraft) {
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    Monitor.AGL = 9000;
    Sim.SimVersion = 10;
    Set("(A:PRESSURIZATION CABIN ALTITUDE,feet)", 10500);
    Run();
    EXPECT_TRUE(Clips().empty());
    // The cabin altitude stays at 10500 ft throughout, so this flag alone decides between silence
    // and the call.
    Plane.PlanePressurized = 1;
    Run(2);
    EXPECT_EQ(Clips(), Clipset{"SYSCBA"});
    EXPECT_TRUE(Logged("Cabin Pressure noted as 10500 feet"));
}

TEST_F(HazardCallTest, BarberPoleWarning) {
    Monitor.OnGround = 0;
    // No barber pole value is set yet, and a missing one must not be taken as a limit of zero that
    // 335 kt exceeds.
    Monitor.IAS = 335;
    Run();
    EXPECT_TRUE(Clips().empty()) << "a simulator without a barber pole";
    Set("(A:AIRSPEED BARBER POLE,knots)", 350);
    Run();
    EXPECT_TRUE(Clips().empty()) << "15 kt below";
    // 341 is 9 kt below the pole and calls, where 335 was 15 below and did not. The warning thus
    // comes before the limit is reached.
    Monitor.IAS = 341;
    Run(2);
    EXPECT_EQ(Clips(), Clipset{"SPDWRN"});
    EXPECT_TRUE(Logged("Speed noted as 341 IAS versus 350 'barber pole'"));
}

TEST_F(HazardCallTest, OpenDoorWhileTaxiingDisturbsEveryTwentyOneRuns) {
    Plan.PaxCount = 120;
    LinkInputs.ActualStage = 3;
    LinkInputs.GroundSpeed = 10;
    Getters.ORVO_AnyExitOpen = 1;
    std::vector<int> calls;
    for (int run = 1; run <= 50; ++run) {
        const int before = VoiceQueue.Count;
        Run();
        if (VoiceQueue.Count > before) calls.push_back(run);
        // Emptied after each run, so a growing count marks exactly the runs that called.
        ClearQueue();
    }
    // The first run calls at once, then 1 + 21 = 22 and 22 + 21 = 43; the next would be 64, past
    // the 50 runs.
    EXPECT_EQ(calls, (std::vector<int>{1, 22, 43}));
    EXPECT_TRUE(Logged("PAXBAD Exit detected as open"));
    EXPECT_TRUE(Logged("GFTs:"));
}

TEST_F(HazardCallTest, DisturbanceLogsTheLastReason) {
    Plan.PaxCount = 120;
    Monitor.OnGround = 0;
    Monitor.AGL = 3000;
    // Bank and climb rate are both beyond their limits here, yet one clip is queued and only the
    // climb rate, the later reason, reaches the log.
    Monitor.Bank = 60;
    Monitor.VerticalSpeed = 6500;
    Run();
    EXPECT_EQ(Clips(), Clipset{"PAXBAD"});
    EXPECT_TRUE(Logged("PAXBAD FPM = 6500"));
    EXPECT_FALSE(Logged("PAXBAD Angle"));
    ClearQueue();
    // Clears the interval between disturbances; otherwise the silence below could come from the
    // call just made and not from the descent.
    HazardCalls = HazardCallState{};
    Monitor.Bank = 0;
    Monitor.VerticalSpeed = -7000;
    Monitor.GForceSample = 0;  // reads as 1 G
    Run();
    EXPECT_TRUE(Clips().empty()) << "a descent does not count";
}

TEST_F(HazardCallTest, EngineIceStatusLines) {
    Getters.EngineCountCache = 2;
    Environment.IntakeIce[0] = 4321;
    Environment.IntakeIce[1] = 100;
    Emergencies.IntakeLastDraw[0] = 999;
    Emergencies.IntakeLastDraw[1] = 7;
    Emergencies.IntakeOdds = 12;
    Emergencies.IntakeEngineSteps = 345;
    Monitor.Tat = -4;
    Set("(A:AMBIENT PRECIP STATE,enum)", 4);
    char a[64], b[64];
    // Intake ice is shown in hundreds, so 4321 reads 43 and 100 reads 1, and the engine steps in
    // tens, so 345 reads 34. Short numbers are padded, which keeps the columns in place.
    EngineIceStatus(a, sizeof a, b, sizeof b);
    EXPECT_STREQ(a, "1: 43 2:  1 T-4 O 12");
    EXPECT_STREQ(b, "1:999 2:  7 P 4 C 34");
    // Eight bytes cannot hold the full line; the text must be cut to at most 7 characters with its
    // terminator inside the buffer.
    char tiny[8];
    EngineIceStatus(tiny, sizeof tiny, b, sizeof b);
    EXPECT_LT(std::strlen(tiny), sizeof tiny);
}

}  // namespace
