// The fault scan, the bounded fault list, its reset, the collision damage
// and the release of a drawn control failure by a control check.
#include "failure_env.h"

#include "engine/state/profile.h"
#include "engine/state/watch.h"

namespace {

class FaultsTest : public FailureEnv {
protected:
    // Tests start airborne because the scan counts engine failures only in the air; a test of
    // ground behaviour sets OnGround itself.
    void SetUp() override {
        FailureEnv::SetUp();
        SetStages(4, 4);
        Fly(8000, 250);
        Monitor.OnGround = 0;
        Monitor.AGL = 8000;
        Monitor.TaxiSpeedMax = 20;
    }
};

TEST_F(FaultsTest, AnAircraftsOwnFaultIsAddedOnceWhenItTurnsPositive) {
    // The scan at 0 gives the starting value; 555 then counts as a rise, and the return value is
    // the newly found code, or 0 when nothing is new.
    InterfaceState.FAULT = 0;
    EXPECT_EQ(DetectFaults(0), 0);
    InterfaceState.FAULT = 555;
    EXPECT_EQ(DetectFaults(0), 555);
    EXPECT_EQ(DetectFaults(0), 0) << "the same value again is not new";
    EXPECT_EQ(Active(), std::vector<int>{555});
    EXPECT_EQ(Count("Detected Fault(s): 555  at 8000 ft. FN:1. FLN:1."), 1u);
    // A value published while the simulator reports a fault of its own is
    // only remembered once a scan finds nothing else.
    InterfaceState.FAULT = 0;
    DetectFaults(0);
    Set("(A:PARTIAL PANEL COMPASS,bool)", 1);
    InterfaceState.FAULT = 556;
    // The compass fault and 556 arrive in the same scan. Only 100 joins the list, behind the 555
    // that is still there from the first part.
    DetectFaults(0);
    EXPECT_EQ(Active(), (std::vector<int>{555, 100}));
}

TEST_F(FaultsTest, APropellerFaultOnAJetIsRefusedWithTheRestOfTheScan) {
    InterfaceState.FAULT = 325;
    EXPECT_EQ(DetectFaults(0), 0);
    EXPECT_TRUE(Logged("Can't have a 325 fault without propellers."));
    EXPECT_TRUE(Active().empty());
    SimAircraft.SimEngineType = 5;  // a turboprop has them
    // A scan at 0 comes between, so the second 325 is again a change from 0 and is judged anew,
    // this time with an engine type that has propellers.
    InterfaceState.FAULT = 0;
    DetectFaults(0);
    InterfaceState.FAULT = 325;
    DetectFaults(0);
    EXPECT_EQ(Active(), std::vector<int>{325});
}

TEST_F(FaultsTest, EngineFaultsAirborneAndFiresEverywhere) {
    Set("(A:GENERAL ENG FAILED:2,bool)", 1);
    Set("(A:ENG ON FIRE:1,bool)", 1);
    Set("(A:ENG ON FIRE:3,bool)", 1);  // beyond the engine count
    // Two faults are recorded but one code is returned: the fire's 801, which is added after the
    // failure's 702.
    EXPECT_EQ(DetectFaults(0), 801);
    EXPECT_EQ(Active(), (std::vector<int>{702, 801}));
    // The log tag names the engine and then the kind of finding: in this test 3 goes with the
    // failed flag, 4 with a fire and 2 with an engine the interface shows as stopped.
    EXPECT_TRUE(Logged("EF-E2-3"));
    EXPECT_TRUE(Logged("EF-E1-4"));
    // An injected failure's code is present in its 1000s form.
    ActiveFaultList = ActiveFaultListState{};
    // 1702 is 1000 + 702. Engine 2 is still flagged failed, so the scan meets 702 again and must
    // match it to this entry instead of adding a second one.
    AddFaultCode(1702);
    Set("(A:ENG ON FIRE:1,bool)", 0);
    DetectFaults(0);
    EXPECT_EQ(Active(), std::vector<int>{1702});
    // On the ground only fires count.
    Monitor.OnGround = 1;
    ActiveFaultList = ActiveFaultListState{};
    EXPECT_EQ(DetectFaults(1), 0);
    // The interface's running bits replace the simulator's engine values.
    Monitor.OnGround = 0;
    // Engine 2's failed flag is still set and engine 1 still burns in the simulator, yet the
    // result is 701 alone: with the bits published, neither simulator value is used.
    InterfaceState.ENGINES = 48 + 2;  // only engine 2 runs
    DetectFaults(0);
    EXPECT_EQ(Active(), std::vector<int>{701});
    EXPECT_TRUE(Logged("EF-E1-2"));
}

TEST_F(FaultsTest, TheReducedCheckLeavesOutElectricsAndVacuum) {
    Set("(A:PARTIAL PANEL ELECTRICAL,bool)", 1);
    Set("(A:PARTIAL PANEL VACUUM,bool)", 1);
    DetectFaults(1);
    EXPECT_TRUE(Active().empty());
    DetectFaults(0);
    // The order is that of discovery, electrics (303) before vacuum (302), so this comparison also
    // fixes the order of the checks within the scan.
    EXPECT_EQ(Active(), (std::vector<int>{303, 302}));
}

TEST_F(FaultsTest, AFullListRefusesAndLogs) {
    // The codes run from 2000 to 2035, all different, and none is a 1000s form of 100. The compass
    // fault below is therefore refused for want of room and not as a duplicate.
    for (int i = 0; i < ActiveFaultMax; ++i) ASSERT_EQ(AddFaultCode(2000 + i), 1);
    EXPECT_EQ(AddFaultCode(1700), 0);
    EXPECT_EQ(ActiveFaultList.Count, ActiveFaultMax);
    EXPECT_TRUE(Logged("Fault list full (36): fault 1700 not recorded."));
    Set("(A:PARTIAL PANEL COMPASS,bool)", 1);
    DetectFaults(0);
    EXPECT_EQ(ActiveFaultList.Count, ActiveFaultMax);
    EXPECT_TRUE(Logged("fault 100 not recorded."));
}

TEST_F(FaultsTest, AWithdrawnEngineFailureLeavesTheOtherDetectedFaults) {
    // The simulator still flags engine 1 failed while every engine burns.
    Set("(A:PARTIAL PANEL COMPASS,bool)", 1);
    Set("(A:GENERAL ENG FAILED:1,bool)", 1);
    Failures.ReactionFaultIndex = -1;
    DetectFaultsStep();
    // Both engines burn, so 701 is taken back. The compass fault found in the same scan has to
    // survive, which is why the detected list is compared whole and not only by its count.
    EXPECT_EQ(Monitor.LastDetectedFault, 0);
    EXPECT_EQ(Detected(), std::vector<int>{100});
    EXPECT_EQ(Failures.DetectedCount, 1);
    // With an engine out the failure stands.
    Set("(A:GENERAL ENG COMBUSTION:1,bool)", 0);
    // Emptying the list lets 701 count as new; a code that is already present would not be
    // reported a second time.
    ActiveFaultList = ActiveFaultListState{};
    DetectFaultsStep();
    EXPECT_EQ(Monitor.LastDetectedFault, 701);
    Options.DisableIffd = 1;
    DetectFaultsStep();
    EXPECT_EQ(Monitor.LastDetectedFault, 0);
}

TEST_F(FaultsTest, RaafClearsTheListTheDrawAndTheReaction) {
    // 1303 is the injected form of the drawn 303 below, so the list, the draw and the tripped mark
    // all describe one failure, as they do after a real trip.
    AddFaultCode(1303);
    AddFaultCode(100);
    Pages.FlightFailure = 303;
    Pages.FailureTripped = 1;
    Monitor.FailureMinute = 30;
    Failures.ReactionFaultIndex = 1;
    Failures.ReactionClip = 8;
    RAAF();
    EXPECT_EQ(ActiveFaultList.Count, 0);
    // The count alone would not show it: the reset also has to zero the stored codes.
    EXPECT_EQ(ActiveFaultList.Codes[0], 0);
    EXPECT_EQ(Pages.FlightFailure, 0);
    EXPECT_EQ(Pages.FailureTripped, 0);
    EXPECT_EQ(Monitor.FailureMinute, 0);
    // Index 0 is a usable entry, so "no reaction" is held as -1 and not as 0.
    EXPECT_EQ(Failures.ReactionFaultIndex, -1);
    EXPECT_EQ(Failures.ReactionClip, -1);
    const std::string log = LogText();
    const size_t s = log.find("RAAF-S"), e = log.find("RAAF-E");
    ASSERT_NE(s, std::string::npos);
    ASSERT_NE(e, std::string::npos);
    EXPECT_LT(s, e);
}

TEST_F(FaultsTest, AfterRaafTheNextCollisionHasItsConsequencesAgain) {
    // A collision of an earlier flight stays registered until the reset.
    Monitor.CollisionMark = 1;
    // A state of 1 marks a collision already dealt with. Left standing, it would keep the next
    // collision from doing damage, so the reset has to bring it back to 0.
    TrafficWatch.CollisionState = 1;
    RAAF();
    EXPECT_EQ(Monitor.CollisionMark, 0);
    EXPECT_EQ(TrafficWatch.CollisionState, 0);
    Profile.CollisionConsequence = 1;
    Failures.DamageChance = 100;
    Monitor.CollisionMark = 60;
    // The log grows through the whole test, so the difference of two counts shows what this one
    // step wrote.
    const size_t before = Count("Hydraulics Damaged");
    CollisionStep();
    EXPECT_EQ(Count("Hydraulics Damaged") - before, 1u);
    EXPECT_EQ(TrafficWatch.CollisionState, 1);
    Profile.CollisionConsequence = 0;
}

TEST_F(FaultsTest, ASingleEngineAircraftTakesNoEngineDamage) {
    Failures.DamageChance = 100;
    Plane.PlanePressurized = 1;
    Engines(1);
    // The result is the number of systems hit: the five named below, with no engine among them.
    // The pressure hull is included because the aircraft is marked pressurised.
    EXPECT_EQ(TakeDamage(2), 5);
    EXPECT_FALSE(Logged("Engine #"));
    for (const char* line : {"Hydraulics Damaged", "Electrics Damaged", "Pressure Hull Breached",
                             "Aileron Control System Failure", "Elevator Control System Failure"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(Crew.AileronJam, 1);
    Engines(2);
    Failures.DamageChance = 0;
    EXPECT_EQ(TakeDamage(0), 0);
}

TEST_F(FaultsTest, CollisionDamageCountsTheSimulatorsEnginesNotTheInterfaces) {
    // Every draw hits; unpressurised and a light collision: two engines give
    // two fires, then hydraulics and electrics.
    struct Row {
        int simEngines, interfaceEngines, items;
        bool engine2;
    };
    // Row one has two simulator engines: 2 fires + hydraulics + electrics = 4. Row two has one,
    // which is spared, leaving 2. Counting the interface's engines instead would swap the results.
    for (const Row& r : {Row{2, 1, 4, true}, Row{1, 2, 2, false}}) {
        Failures.DamageChance = 100;
        Engines(r.interfaceEngines);
        // This must follow Engines, which writes the same variable; the other way round both
        // counts would be equal and the rows would prove nothing.
        Set("(A:NUMBER OF ENGINES,number)", r.simEngines);
        const size_t fires1 = Count("Engine #1 On Fire"), fires2 = Count("Engine #2 On Fire");
        EXPECT_EQ(TakeDamage(1), r.items) << r.simEngines;
        // The engine2 flag decides engine 1's fire as well, because a single-engine aircraft loses
        // no engine at all.
        EXPECT_EQ(Count("Engine #1 On Fire") - fires1, r.engine2 ? 1u : 0u) << r.simEngines;
        EXPECT_EQ(Count("Engine #2 On Fire") - fires2, r.engine2 ? 1u : 0u) << r.simEngines;
    }
}

TEST_F(FaultsTest, AControlCheckOnTheGroundReleasesADrawnControlFailure) {
    Monitor.OnGround = 1;
    Pages.FlightFailure = 313;
    Monitor.FailureMinute = 12;
    // The release needs both stops, seen in separate calls, so the step has to remember the first
    // one: 100 alone leaves 313 drawn and -100 completes the check.
    Set("(A:AILERON POSITION,Percent)", 100);
    ControlCheckRelease();
    EXPECT_EQ(Pages.FlightFailure, 313) << "one stop is not a check";
    Set("(A:AILERON POSITION,Percent)", -100);
    ControlCheckRelease();
    EXPECT_EQ(Pages.FlightFailure, 0);
    EXPECT_EQ(Monitor.FailureMinute, 0);
    EXPECT_TRUE(Logged("Possible Flight Control Failure Cleared by the Captain's Testing of the Controls!"));
    // The rudder's is released by the first ground cycle; a tripped one stays.
    Pages.FlightFailure = 314;
    ControlCheckRelease();
    EXPECT_EQ(Pages.FlightFailure, 0);
    Pages.FlightFailure = 315;
    // The elevator now goes from stop to stop just as the aileron did, so the tripped mark is the
    // only thing that holds 315 in place.
    Pages.FailureTripped = 1;
    Set("(A:ELEVATOR POSITION,Percent)", 100);
    ControlCheckRelease();
    Set("(A:ELEVATOR POSITION,Percent)", -100);
    ControlCheckRelease();
    EXPECT_EQ(Pages.FlightFailure, 315);
}

}  // namespace
