// The skid on a slippery runway and the blown tyre of the slow block's
// hazard step.
#include <gtest/gtest.h>

#include "engine/state/airports.h"
#include "engine/state/exceptions.h"
#include "engine/simlink/simaction.h"
#include "hazard_env.h"

namespace {

// Sets up a landing roll on which pressing the brakes is all that is needed to begin a skid. Tests
// press a pedal, or first take away one of the other conditions.
class SkidTest : public HazardEnv {
protected:
    void SetUp() override {
        HazardEnv::SetUp();
        Baseline();
    }
    // Kept apart from SetUp so that a table test can return to the same start before each of its
    // rows.
    static void Baseline() {
        // Also drops a running episode and the wait after it, either of which would keep the next
        // skid from starting.
        RunwaySkid = RunwaySkidState{};
        SimWrites.TotalBrakeFailureSent = 0;
        Environment.SkidActive = 0;
        Options.Nohazards = 0;
        Profile.HazardRwy = 1;
        Plane.PlaneNoSlickRwy = 0;
        Plane.PlaneVolumeClass = 2;
        // The 707 m expected below follow from this 6000, not from the landing length: 4500 would
        // give about 530 m.
        Aircraft.SimTakeoffLength = 6000;
        Aircraft.SimLandingLength = 4500;
        RunwayBraking.GadrCondition = 5;
        // One row of the exemption test marks airport 0. Without this loop the mark would stay and
        // exempt the rows after it.
        for (int i = 0; i < AirportTable.Count; ++i) AirportTable.Status[i] = 0;
        Monitor.OnGround = 1;
        Monitor.AircraftLatitude = 47.4436;
        Monitor.AircraftLongitude = -122.3016;
        Monitor.BrakeLeft = Monitor.BrakeRight = 0;
        LinkInputs.GroundSpeed = 100;
    }
    // One pedal is enough to begin a skid, so the right one stays at 0.
    static void Brake(double pedal) { Monitor.BrakeLeft = pedal; }
    // Slides north by metres from the episode's start.
    static void SlideNorth(double metres) {
        // A minute of latitude is a nautical mile of 1852 m, so 710 m become about 0.0064 degrees.
        // The start latitude is known only once an episode has begun, so call this after the step
        // that starts it.
        Monitor.AircraftLatitude = RunwaySkid.SkidStartLatitude + metres / 1852.0 / 60.0;
    }
};

// Length grows in proportion to speed up to 160: 707.7 x 1.6 = 1132.3, cut to 1132. A class
// outside 1 to 5 or a runway need of 0 gives no skid.
TEST(SkidDistance, ByRunwayNeedClassAndSpeed) {
    struct Case {
        int need, cls;
        double speed;
        int metres;
    } cases[] = {
        {6000, 5, 100, 707},   // 1828.8 m / 1.52 / 1.7 = 707.7 per 1000 speed units
        {6000, 1, 100, 9},
        {6000, 5, 160, 1132},
        {6000, 5, 250, 1132},  // counts as 160 kt
        {6000, 0, 100, 0},
        {6000, 6, 100, 0},
        {0, 5, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkidDistance(c.need, c.cls, c.speed), c.metres) << c.need << " ft class " << c.cls << " " << c.speed;
}

TEST_F(SkidTest, BrakingStartsAnEpisodeAndLiftOffReleasesTheBrakes) {
    Brake(0.5);
    RunwayHazardStep();
    // The log text carries the braking condition, 5, and the length in metres, 707.
    EXPECT_TRUE(Logged("HS() Starting 5-707."));
    EXPECT_EQ(Environment.SkidActive, 1);
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 1);
    EXPECT_EQ(RunwaySkid.SkidLength, 707);

    Monitor.OnGround = 0;
    RunwayHazardStep();
    EXPECT_TRUE(Logged("FDR_S Unfail-B1"));
    EXPECT_EQ(Environment.SkidActive, 0);
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 0);
}

// The brakes a total brake failure has already failed stay failed when a
// skid begins; the skid's release hands them back, and the failure may
// then be sent again.
TEST_F(SkidTest, ASkidOnBrakesTheFlightHasFailedSharesTheirToggle) {
    SimAction(SA_BRAKES, 0, 0);
    ASSERT_EQ(SimWrites.TotalBrakeFailureSent, 1);
    Brake(0.5);
    RunwayHazardStep();
    // A skid that finds the brakes already failed logs "Start" and one that fails them itself logs
    // "Starting", so the pair of checks tells which path ran.
    EXPECT_TRUE(Logged("HS() Start 5-707."));
    EXPECT_FALSE(Logged("HS() Starting"));
    EXPECT_EQ(Environment.SkidActive, 1);

    Monitor.OnGround = 0;
    RunwayHazardStep();
    EXPECT_TRUE(Logged("FDR_S Unfail-B1"));
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 0);
    SimAction(SA_BRAKES, 0, 0);
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 1);
}

// The aircraft stays on the ground and has not moved from the start point, so only the speed can
// end this episode. The log marks that release as B2, where lift-off gives B1.
TEST_F(SkidTest, SlowingBelowTheClassSpeedReleasesTheBrakes) {
    Brake(0.5);
    RunwayHazardStep();
    LinkInputs.GroundSpeed = 6;  // (2 + 1) x 2 kt: not above
    RunwayHazardStep();
    EXPECT_TRUE(Logged("FDR_S Unfail-B2"));
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 0);
}

TEST_F(SkidTest, EpisodeEndsAtItsLengthAndWaitsSixtyCallsBeforeTheNext) {
    Brake(0.5);
    RunwayHazardStep();
    // Distance is taken from the position and not from the ground speed, which stays at 100. At
    // 700 m the 707 m are not yet used up; at 710 m they are.
    SlideNorth(700);
    RunwayHazardStep();
    EXPECT_EQ(Environment.SkidActive, 1) << "not yet 707 m";
    SlideNorth(710);
    RunwayHazardStep();
    EXPECT_TRUE(Logged("HS() Ending 1 -- 707."));
    EXPECT_EQ(Environment.SkidActive, 0);
    EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 0);

    // The pedal stays pressed, so only the wait holds back a new skid. Calls 1 to 59 do nothing
    // visible, call 60 logs the reset and call 61 starts the second episode.
    for (int i = 0; i < 59; ++i) RunwayHazardStep();
    // This shorter text matches both "Start 5-" and "Starting", so it rules out a new episode by
    // either path.
    EXPECT_EQ(Count("HS() Start"), 1u) << "no new episode during the wait";
    EXPECT_FALSE(Logged("HS() Reset."));
    RunwayHazardStep();
    EXPECT_TRUE(Logged("HS() Reset."));
    RunwayHazardStep();
    EXPECT_EQ(Count("HS() Starting"), 2u);
}

TEST_F(SkidTest, NothingStartsWhereItMayNot) {
    struct Case {
        const char* what;
        void (*arrange)();
    } cases[] = {
        {"light pedals", [] { Monitor.BrakeLeft = 0.3; }},
        {"unknown braking", [] { RunwayBraking.GadrCondition = 0; }},
        {"hazards off", [] { Options.Nohazards = 1; }},
        {"runway hazards off", [] { Profile.HazardRwy = 0; }},
        {"aircraft exempt", [] { Plane.PlaneNoSlickRwy = 1; }},
        {"airport exempt", [] { AirportTable.Status[0] = AirportStatusSlick; }},
        {"standing still", [] { LinkInputs.GroundSpeed = 0; }},
    };
    for (const Case& c : cases) {
        Baseline();
        Brake(0.9);
        // Must come after Brake, because the light pedals row replaces the 0.9 set there with 0.3.
        c.arrange();
        RunwayHazardStep();
        EXPECT_EQ(Environment.SkidActive, 0) << c.what;
        EXPECT_EQ(SimWrites.TotalBrakeFailureSent, 0) << c.what;
    }
}

TEST_F(SkidTest, TheSlowBlockRunsTheSkid) {
    // Here the whole cycle runs and samples the simulator, so pedal and speed are set as simulator
    // variables instead of in Monitor.
    Set("(A:BRAKE LEFT POSITION,Position)", 0.8);
    Roll(100);
    Cycles(31);
    EXPECT_TRUE(Logged("HS() Starting 5-707."));
}

TEST_F(SkidTest, TyreBlowsOnlyBetweenItsSpeedsAndBecomesABrakeFault) {
    // Keeps the skid out of this test and shows that the tyre does not depend on the hazard
    // option.
    Options.Nohazards = 1;
    for (double speed : {14.0, 101.0}) {
        Failures.TyreBlowDue = 1;
        LinkInputs.GroundSpeed = speed;
        // Two hundred calls at each speed, one just below the range and one above it, give a
        // chance burst ample opportunity to show itself.
        for (int i = 0; i < 200; ++i) RunwayHazardStep();
        EXPECT_EQ(Monitor.TyreBlown, 0) << speed;
    }
    Pages.FlightFailure = 104;  // drawn for the flight: the burst replaces it
    Monitor.FlightMinutes = 42;
    LinkInputs.GroundSpeed = 80;  // above 15 + 59
    RunwayHazardStep();
    EXPECT_EQ(Monitor.TyreBlown, 1);
    EXPECT_EQ(Failures.TyreBlowDue, 0);
    EXPECT_EQ(Monitor.InspectionLevel, 3);
    const int tyre = RunwaySkid.TyreNumber;
    ASSERT_GE(tyre, 1);
    ASSERT_LE(tyre, 4);
    // The fault follows the burst after a delay. The limit of 100 calls makes a fault that is not
    // set fail the check below instead of looping forever.
    for (int i = 0; i < 100 && !RunwaySkid.TyreFaultSet; ++i) RunwayHazardStep();
    ASSERT_EQ(RunwaySkid.TyreFaultSet, 1);
    // Odd tyres give 306 and even ones 307. Tyre 3, for example, ends as fault 4306 in the active
    // list.
    const int code = tyre % 2 == 1 ? 306 : 307;
    EXPECT_EQ(Pages.FlightFailure, code);
    EXPECT_EQ(Pages.FailureTripped, 4);
    EXPECT_EQ(Monitor.FailureMinute, 42);
    EXPECT_EQ(ActiveFaultList.Count, 1);
    EXPECT_EQ(ActiveFaultList.Codes[0], 4000 + code);
    EXPECT_TRUE(Logged("Tire Blown: (tire: " + std::to_string(tyre) + ")"));
    for (int i = 0; i < 20; ++i) RunwayHazardStep();
    EXPECT_EQ(ActiveFaultList.Count, 1) << "set once";
}

}  // namespace
