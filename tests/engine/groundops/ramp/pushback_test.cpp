// Pushback by the simulator's tug, cycle by cycle, and by the ground
// service.
#include <gtest/gtest.h>

#include "engine/world/geodesy.h"
#include "ramp_env.h"

namespace {

// Steps Pushback() by hand and checks how the state in LinkInputs.PushbackRunning advances. No
// simulator moves the aircraft here: a test changes position, heading, brake or service state
// itself and then steps, so a transition can be traced to one cause. The tug's path counts up from
// 1 through distance, turn and stop to 8, while the ground service's path jumps over the middle
// states and ends at 0. Tests that examine key events call Connect() first, because the keys are
// collected from the module.
class PushbackTest : public RampEnv {
protected:
    void SetUp() override {
        RampEnv::SetUp();
        LinkInputs.ActualStage = 2;
        Options.PushbackAngleDiff = 2;
        SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
        SetSim("(A:PLANE LATITUDE,degrees)", 47.4436);
        SetSim("(A:PLANE LONGITUDE,degrees)", -122.3016);
        Heading(270);
    }
    static void Heading(double h) { SetSim("(A:PLANE HEADING DEGREES MAGNETIC,degrees)", h); }
    static int& State() { return LinkInputs.PushbackRunning; }
    // Moves the aircraft back by metres from the start.
    static void PushedBy(double metres) {
        double la = 0, lo = 0;
        // The start point is recorded by Pushback() itself, so this helper only makes sense after
        // the first cycle. Course 90 is straight behind an aircraft that SetUp() left on heading
        // 270.
        CalcDestPoint(Push.PushStartLatitude, Push.PushStartLongitude, metres, 90, &la, &lo);
        SetSim("(A:PLANE LATITUDE,degrees)", la);
        SetSim("(A:PLANE LONGITUDE,degrees)", lo);
    }
    static void StepUntil(int state, int most = 2000) {
        // The cap keeps a stuck state from hanging the run. Reaching it is silent, so callers
        // check the state afterwards.
        for (int i = 0; i < most && State() != state; ++i) Pushback();
    }
};

TEST_F(PushbackTest, DistanceInFeetAndTheTurnTargets) {
    // 100 ft times 0.3048 gives the 30.48 m expected below; the target is held in metres whichever
    // unit was entered.
    Push.PushDistance = 100;
    Push.PushDistanceInMetres = 0;
    State() = 1;
    Pushback();
    EXPECT_NEAR(Push.PushTargetDistance, 30.48, 0.001);
    EXPECT_EQ(State(), 2);

    const struct {
        // Direction 0 adds the angle and 1 subtracts it, wrapped into 1 to 360: 350 + 45 = 395
        // becomes 35, 10 - 45 = -35 becomes 325, and 90 - 90 = 0 is given as 360.
        int direction, heading, angle, target;
    } cases[] = {{0, 350, 45, 35}, {1, 10, 45, 325}, {0, 270, 90, 360}, {1, 90, 90, 360}};
    for (const auto& c : cases) {
        Push.PushDistance = 0;
        Push.PushDistanceInMetres = 1;
        Push.PushDirection = c.direction;
        Push.PushAngle = c.angle;
        Push.PushHeading = 0;
        Heading(c.heading);
        State() = 1;
        StepUntil(4);
        EXPECT_EQ(State(), 4);
        EXPECT_EQ(Push.PushHeading, c.target) << c.direction;
    }
}

TEST_F(PushbackTest, OwnTugSendsItsKeysInOrder) {
    Connect();
    Push.PushDistance = 20;
    Push.PushAngle = 90;
    Push.PushDirection = 0;
    State() = 1;
    Pushback();
    Pushback();   // brake off, standing: the tug starts
    EXPECT_EQ(State(), 3);
    // 21 m is past a distance of 20 in either unit, so the straight part is over and the turn
    // begins.
    PushedBy(21);
    StepUntil(4);
    Heading(359);   // 270 + 90, within the angle difference
    StepUntil(5);
    // The state after the turn waits for the aircraft to stand still; the brake then has to be set
    // and released again to reach 8.
    LinkInputs.GroundSpeed = 0;
    Pushback();
    EXPECT_EQ(State(), 6);
    SetSim("(A:BRAKE PARKING POSITION,bool)", 1);
    Pushback();
    EXPECT_EQ(State(), 7);
    SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
    Pushback();
    EXPECT_EQ(State(), 8);
    EXPECT_EQ(Keys(), (std::vector<int>{66483, 66483, 66483, 65538, 66483, 65752}));
    EXPECT_TRUE(Called("CPUSHA"));
    EXPECT_TRUE(Called("GPUSHF"));
    EXPECT_TRUE(Called("GPUSHD"));
    EXPECT_TRUE(Called("GPUSHE"));
}

TEST_F(PushbackTest, AStopRequestSkipsTheTurn) {
    Connect();
    Push.PushDistance = 20;
    Push.PushAngle = 90;
    State() = 1;
    Pushback();
    Pushback();
    PushedBy(21);
    // With the distance covered, a 90 degree turn would normally follow in state 4. The request
    // sends the state from 3 to 5 instead, so none of the turn's keys are sent.
    Push.PushStopRequested = 1;
    Pushback();
    EXPECT_EQ(State(), 5);
    EXPECT_EQ(Keys(), (std::vector<int>{66483, 66483}));
    EXPECT_TRUE(Logged("Pushback: State to 5 (1)"));
}

TEST_F(PushbackTest, AStalledTurnEnds) {
    Push.PushDistance = 0;
    Push.PushAngle = 90;
    State() = 1;
    StepUntil(4);
    // At most 288 cycles, left early once the turn is given up. The heading stays at 270, so the
    // difference to the target of 360 is still 90 at the end.
    for (int i = 0; i < 36 * 8 && State() == 4; ++i) Pushback();
    EXPECT_EQ(State(), 5) << "no heading change for more than ten seconds";
    EXPECT_EQ(Push.PushHeadingDiff, 90);
}

TEST_F(PushbackTest, GroundServicePathAndTheDepartureTransition) {
    Adapters.GroundServiceKind = 1;
    std::strcpy(Adapters.GroundServiceShortLabel, "GSX");
    InterfaceState.Ground.DEPARTURE = 4;
    SetSim("(A:BRAKE PARKING POSITION,bool)", 1);
    std::vector<int> seen;
    auto step = [&seen] {
        Pushback();
        // Records changes only, so cycles that stay in one state collapse into a single entry:
        // five steps leave four entries.
        if (seen.empty() || seen.back() != State()) seen.push_back(State());
    };
    step();
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Push.PushbackActive, 1);
    InterfaceState.Ground.DEPARTURE = 5;
    SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
    step();
    SetSim("(A:BRAKE PARKING POSITION,bool)", 1);
    step();
    step();
    EXPECT_EQ(State(), 8) << "waits while the service pushes";
    InterfaceState.Ground.DEPARTURE = 6;
    step();
    EXPECT_EQ(seen, (std::vector<int>{2, 6, 8, 0}));
    EXPECT_EQ(Push.PushbackActive, 0);
    EXPECT_EQ(Push.PushTransitDone, 1);
    EXPECT_TRUE(Logged("Transit(3) begins.") || Logged("Transit(3) bypassed."));
    EXPECT_TRUE(Logged("GSX Pushback: 8"));
    EXPECT_EQ(Pages.PageId, 23);
}

// The start line follows the pushback log switch; the ground-services
// switch only decides whether it is flushed.
TEST_F(PushbackTest, GroundServiceStartLineFollowsThePushbackLogSwitch) {
    Adapters.GroundServiceKind = 1;
    struct Row { const char* name; int pushbackOff; int servicesOff; bool logged; };
    for (const Row& r : {Row{"GSA", 0, 0, true}, Row{"GSB", 0, 1, true}, Row{"GSC", 1, 0, false}}) {
        SCOPED_TRACE(r.name);
        std::strcpy(Adapters.GroundServiceShortLabel, r.name);
        Options.DisableLogPushback = r.pushbackOff;
        Options.DisableLogGroundServices = r.servicesOff;
        // Back to idle for each row, since the start line belongs to the change from 0 to 2. The
        // labels differ because earlier rows' lines stay in the log.
        State() = 0;
        InterfaceState.Ground.DEPARTURE = 4;
        Pushback();
        EXPECT_EQ(State(), 2);
        EXPECT_EQ(Logged(std::string(r.name) + " Pushback Start"), r.logged);
    }
}

TEST_F(PushbackTest, NothingOutsideTheGateStages) {
    LinkInputs.ActualStage = 4;
    State() = 1;
    Pushback();
    EXPECT_EQ(State(), 1);
}

}  // namespace
