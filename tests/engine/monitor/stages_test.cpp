// A flight from the gate to the gate on the virtual clock: the stage
// sensing, the stage check and the handlers they call.
#include <gtest/gtest.h>

#include "engine/state/watch.h"

#include "engine/groundops/sounds.h"
#include "engine/monitor/crew.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/groundops/ramp.h"
#include "engine/simlink/module_lvar.h"
#include "engine/state/ramp.h"
#include "engine/state/departure.h"
#include "engine/state/interface.h"
#include "engine/state/parking.h"
#include "engine/state/sounds.h"
#include "monitor_env.h"
#include "parking_fixture.h"
#include "platform/win/random.h"

class FlightTest : public MonitorEnv {};

TEST_F(FlightTest, PushbackMovesTheAircraftOutOnlyAboveTheOutSpeed) {
    struct Case {
        double speed;
        int pushback;
        int stage;
    } cases[] = {{1.1, 1, 3}, {0.9, 1, 2}, {1.1, 0, 2}};
    for (const Case& c : cases) {
        SetStages(2, 2);
        LinkInputs.PushbackRunning = c.pushback;
        Roll(c.speed);
        Cycles(31);  // one slow-block run
        EXPECT_EQ(LinkInputs.ActualStage, c.stage) << c.speed << " kt, pushback " << c.pushback;
        EXPECT_EQ(LinkInputs.Stage, c.stage);
    }
}

TEST_F(FlightTest, DepartureTransitionWaitsForThePushbackToEnd) {
    SetStages(2, 3);
    LinkInputs.PushbackRunning = 1;
    Roll(3);
    Cycles(5);
    EXPECT_EQ(LinkInputs.Stage, 2);
    EXPECT_EQ(Monitor.OutText[0], 0);
    LinkInputs.PushbackRunning = 0;
    Cycle();
    EXPECT_EQ(LinkInputs.Stage, 3);
    EXPECT_NE(Monitor.OutText[0], 0);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(Count("Transit(1) begins."), 1u);
    Cycles(3);
    EXPECT_EQ(Count("Transit(1)"), 1u) << "the transition runs once";
}

TEST_F(FlightTest, HundredAirborneCyclesGiveTheTakeOff) {
    SetStages(3, 3);
    std::strcpy(Monitor.OutText, "03-MAR-22 14:05Z");
    Fly(300, 160);
    Cycles(99);
    EXPECT_EQ(LinkInputs.ActualStage, 3);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 4);
    EXPECT_EQ(LinkInputs.Stage, 4);
    EXPECT_NE(Monitor.OffText[0], 0);
    EXPECT_EQ(Monitor.AirborneCycles, 0);
}

TEST_F(FlightTest, AirborneCountSurvivesTouchingTheGroundAgain) {
    SetStages(3, 3);
    Fly(30, 140);
    Cycles(40);
    Roll(140);
    Cycles(10);
    Fly(60, 150);
    Cycles(59);
    EXPECT_EQ(LinkInputs.ActualStage, 3);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 4);
}

TEST_F(FlightTest, GateToGate) {
    FlyToCruise();
    ASSERT_EQ(LinkInputs.ActualStage, 4);
    ASSERT_EQ(LinkInputs.Stage, 4);

    // Touchdown at Portland.
    Set("(A:PLANE LATITUDE,degrees)", 45.5860);
    Set("(A:PLANE LONGITUDE,degrees)", -122.5650);
    Set("(A:VERTICAL SPEED,feet per minute)", -180);
    Roll(130);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 5);
    EXPECT_EQ(LinkInputs.Stage, 5);
    EXPECT_TRUE(Logged("ON V:"));
    EXPECT_NE(Monitor.OnText[0], 0);

    // Taxi in, stop at the gate; not ready yet.
    Park(45.5905, -122.5930);
    Cycles(5);
    EXPECT_EQ(LinkInputs.ActualStage, 5);

    // Ready to unload: sensed at the ramp, then the stage check arrives.
    Ground.readyToUnloadOpenItems = 0;
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 6);
    EXPECT_EQ(LinkInputs.Stage, 6);
    EXPECT_EQ(Pages.PageId, 29);
    EXPECT_NE(Monitor.InText[0], 0);
    EXPECT_NE(Monitor.InMinute + 1, 0);
    EXPECT_EQ(Monitor.EndOfFlightWritten, 1);
    EXPECT_TRUE(Logged("TAGI() Writelog(0)"));
    Cycles(3);
    EXPECT_EQ(Count("TAGI() Writelog(0)"), 1u) << "the arrival is processed once";
}

TEST_F(FlightTest, StopAwayFromTheDestinationOpensTheRefuelingPageOnce) {
    FlyToCruise();
    Roll(120);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    Park(47.4436, -122.3016);  // back at Seattle
    Ground.readyToUnloadOpenItems = 0;
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 6);
    EXPECT_EQ(LinkInputs.Stage, 5);
    EXPECT_EQ(Pages.PageId, 31);
    EXPECT_EQ(Monitor.RefuelStopShown, 1);
    Pages.PageId = 23;
    Cycles(3);
    EXPECT_EQ(Pages.PageId, 23);
}

TEST_F(FlightTest, BounceGoesAroundOnlyAboveHundredFeet) {
    struct Case {
        int agl;
        int stage;
        int goArounds;
    } cases[] = {{80, 5, 0}, {150, 4, 1}};
    for (const Case& c : cases) {
        ResetMonitorState();
        Pages.AirlineMode = 1;
        FlyToCruise();
        Roll(130);
        Cycle();
        ASSERT_EQ(LinkInputs.ActualStage, 5);
        Fly(c.agl, 130);
        Cycle();
        EXPECT_EQ(LinkInputs.ActualStage, c.stage) << c.agl << " ft";
        EXPECT_EQ(Monitor.GoAroundCount, c.goArounds);
        EXPECT_EQ(Logged("Post bounce Go-Around detected"), c.goArounds > 0);
        EXPECT_TRUE(Logged("Bounce detected"));
    }
}

// The go-around after a bounce makes the speed callouts due again, so the
// V-speeds are worked out afresh for the next approach.
TEST_F(FlightTest, BounceGoAroundReArmsTheSpeedCallouts) {
    Pages.AirlineMode = 1;
    FlyToCruise();
    Roll(130);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    SpeedCallTable& t = AcConfig.SpeedCalls;
    t = SpeedCallTable{};
    t.FlapKeyCount = 0;
    t.EntryCount[0] = 1;
    t.Entries[0][0] = SpeedCallEntry{0, 120, 125, 130, 135, 0, 5};
    Plane.PlaneCopilot = 1;
    Phase.SpeedCalloutsComplete = 1;
    Crew.VRef = 0;
    Fly(150, 130);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 4);
    EXPECT_EQ(Phase.SpeedCalloutsComplete, 0);
    Cycle();
    EXPECT_EQ(Crew.VRef, 135);
    Plane.PlaneCopilot = 0;
    t = SpeedCallTable{};
    t.FlapKeyCount = -1;
}

TEST_F(FlightTest, GoAroundAllowsASecondTouchdown) {
    FlyToCruise();
    Roll(130);
    Cycle();
    Fly(200, 140);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 4);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    Roll(125);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 5);
    EXPECT_EQ(Count("ON V:"), 2u);
}

TEST_F(FlightTest, TouchdownNeedsARealFlight) {
    SetStages(4, 4);
    std::strcpy(Monitor.OffText, "03-MAR-22 14:05Z");
    Monitor.MaxAGL = 60;
    Roll(60);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 4) << "a hop below 100 ft is no flight";
    Monitor.OffText[0] = 0;
    Monitor.MaxAGL = 3000;
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 4) << "no take-off was processed";
}

TEST_F(FlightTest, HelicopterNeverBounces) {
    FlyToCruise();
    Aircraft.Helicopter = 1;
    Roll(10);
    Cycle();
    Fly(300, 20);
    Cycle();
    EXPECT_EQ(LinkInputs.ActualStage, 5);
    EXPECT_FALSE(Logged("Bounce detected"));
}

TEST_F(FlightTest, PreloadedAircraftThatRollsGoesBackToLogin) {
    SetStages(1, 1);
    Roll(0.6);
    Cycles(31);
    EXPECT_EQ(LinkInputs.ActualStage, 0);
    EXPECT_TRUE(Logged("Stage-: A=0"));
}

TEST_F(FlightTest, OverweightTouchdownCallsForAGearInspection) {
    struct Case {
        int weight;
        int mlw;
        int draw;
        int level;         // inspection level afterwards
        const char* line;  // nullptr none
        int severe = 1000;
    } cases[] = {
        {105000, 100000, 500, 2, "A-Check gear inspection required due to overweight landing"},
        {105000, 100000, 100, 3, "B-Check gear inspection required due to severely overweight landing"},
        {115000, 100000, 350, 2, "Vspeed -300, j 400, ROD 350"},  // severely over: the limit halves to 400
        {100000, 100000, 500, 0, nullptr},
        {105000, 500, 500, 0, nullptr},
        // A heavy aircraft 2.5 % over with the widest severe margin: not severe.
        {820000, 800000, 500, 2, "Vspeed -300, j 800, ROD 500", 5000},
    };
    Aircraft.SizeClass = 3;  // 900 ft/min, capped at 800
    for (const Case& c : cases) {
        ResetMonitorState();
        Options.SevereMlwMultiplier = c.severe;
        SetStages(4, 4);
        std::strcpy(Monitor.OffText, "03-MAR-22 14:05Z");
        Monitor.MaxAGL = 3000;
        Aircraft.MaxLandingWeight = c.mlw;
        Ground.totalWeight = c.weight;
        Set("(A:VERTICAL SPEED,feet per minute)", -300);
        win::ClearRandScript();
        win::ScriptRand({0, c.draw});  // the touchdown G, then the inspection draw
        const size_t before = LogText().size();
        Roll(120);
        Cycle();
        ASSERT_EQ(LinkInputs.ActualStage, 5);
        EXPECT_EQ(Monitor.InspectionLevel, c.level) << c.weight << " " << c.mlw << " " << c.draw;
        const std::string added = LogText().substr(before);
        if (c.line)
            EXPECT_NE(added.find(c.line), std::string::npos) << added;
        else
            EXPECT_EQ(added.find("gear inspection"), std::string::npos) << added;
    }
    win::ClearRandScript();
}

TEST_F(FlightTest, SecondTransitWhileOutIsBypassed) {
    std::strcpy(Monitor.OutText, "03-MAR-22 14:05Z");
    SetStages(3, 3);
    Transit(2);
    EXPECT_TRUE(Logged("Transit(2) bypassed."));
    EXPECT_FALSE(Logged("Transit Finishes."));
}

TEST_F(FlightTest, TouchdownChecksTheAssignedGateForTraffic) {
    SetStages(4, 4);
    std::strcpy(Monitor.OffText, "03-MAR-22 14:05Z");
    Monitor.MaxAGL = 3000;
    LoadOneGate("KPDX", 12, 1, 45.5905, -122.5930);
    CurrentSpot.GateIndex = 0;
    Options.Percentzap = 0;
    Roll(120);
    Cycle();
    const int countdown = ParkingIn.GateCheckCountdown;
    ClearParkingTable();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    EXPECT_TRUE(Logged("ZapTraffic not enabled. Good luck in parking!"));
    EXPECT_EQ(countdown, 32400);
}

// Block-out ends the looped ground sound (the tug or the de-icing spray)
// whoever processed it.
TEST_F(FlightTest, BlockOutStopsTheLoopedGroundSound) {
    SetStages(2, 2);
    Monitor.OutText[0] = 0;
    SoundRun.PushbackChannel = 1;   // the spray loop plays
    EXPECT_EQ(SOT(23), 1);
    EXPECT_EQ(SoundRun.PushbackChannel, 0);
    EXPECT_TRUE(Logged("SS() stop:ss_pushback"));
}

// Each flight's block-out starts the unattended-flight guard's fuel
// threshold from the setting again, whatever an earlier arming halved.
TEST_F(FlightTest, BlockOutStartsTheGuardsFuelThresholdFromTheSetting) {
    SetStages(2, 2);
    Monitor.OutText[0] = 0;
    Options.IbbMinimumFuelFraction = 0.15;
    Guard.FuelThreshold = 0.0375;
    ASSERT_EQ(SOT(3), 1);
    EXPECT_DOUBLE_EQ(Guard.FuelThreshold, 0.15);
}

// Block-out's second line, the cabin service's starting point, is written
// only for a flight with passengers and attendants.
TEST_F(FlightTest, BlockOutLogsTheCabinServicesStartForACrewedPassengerFlight) {
    struct Case {
        int pax, attendants;
        bool logged;
    } cases[] = {{120, 2, true}, {120, 0, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SetUp();
        SetStages(2, 2);
        Monitor.OutText[0] = 0;
        OpenFlight.PAX = c.pax;
        Plane.PlaneAttendants = c.attendants;
        Monitor.RequiredServices = 2;
        Monitor.PaxServiceAltitude = 5000;
        Airline.AutoService = 15;
        ASSERT_EQ(SOT(3), 1);
        ASSERT_TRUE(Logged("OUT(3) at "));
        EXPECT_EQ(Logged("PAX:120 PA:2 SC:0 SCO:2 PSA:5000 AS:15"), c.logged) << c.pax << "/" << c.attendants;
    }
    Airline.AutoService = 10;
    Plane.PlaneAttendants = 0;
}

// The ground service's deboarding is counted from 0: the touchdown starts
// its counters afresh, so the boarded total is not added to the first
// deboarded passengers.
TEST_F(FlightTest, TouchdownStartsTheGroundServicesCountersAfresh) {
    GsxCounters.Last = 60;
    GsxCounters.Total = 40;
    SetStages(4, 4);
    std::strcpy(Monitor.OffText, "03-MAR-22 14:05Z");
    Monitor.MaxAGL = 3000;
    Roll(120);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    SetModuleLvar("(L:FSDT_GSX_NUMPASSENGERS_DEBOARDING,enum)", 3);
    GSP(0);
    EXPECT_EQ(GsxCounters.Total + GsxCounters.Last, 3);
}

// The boarded count the pages were fed at the gate is not taken for the
// deboarded count: while the service's deboarding is only requested nobody
// has left, so the unloading waits for it.
TEST_F(FlightTest, TheUnloadingWaitsForTheServicesDeboardingAfterTouchdown) {
    DeparturePages.ServicePaxCount = 60;   // as the boarding left it
    GsxCounters.Last = 60;
    SetStages(4, 4);
    std::strcpy(Monitor.OffText, "03-MAR-22 14:05Z");
    Monitor.MaxAGL = 3000;
    Roll(120);
    Cycle();
    ASSERT_EQ(LinkInputs.ActualStage, 5);
    OpenFlight.PAX = 60;
    InterfaceState.Ground.DEBOARDING = 4;
    LinkInputs.Inop.EXITS_INOP = 1;
    Boarding.UnloadRequested = 1;
    for (int i = 0; i < 200; ++i) UnloadingStep();
    EXPECT_EQ(Boarding.Unloaded, 0);
    LinkInputs.Inop.EXITS_INOP = 0;
    InterfaceState.Ground.DEBOARDING = 0;
    Boarding.UnloadRequested = Boarding.UnloadStarted = 0;
}
