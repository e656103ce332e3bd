// The unattended-flight guard and the navigation and delay watches.
#include <cstring>
#include <string>

#include "engine/device/pages.h"
#include "engine/monitor/guard.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/reports.h"
#include "engine/state/revisions.h"
#include "engine/state/simlink.h"
#include "watch_env.h"

namespace {

// Drives the guard, the waypoint tracking and the delay detection by writing simulator variables
// and global records, running a step, and reading the outcome back from the same records and the
// log. The guard tests fly a steady cruise, arm, let one pass see nothing wrong and then change a
// value. The navigation tests place the aircraft along a straight plan and call NavigationStep.
// The delay tests advance a simulated clock in small steps, because HoldingStep judges how long a
// heading or a stop has lasted.
class GuardTest : public WatchEnv {
protected:
    void Cruise(int autopilot) {
        Fly(30000, 450);
        Set("(A:PLANE ALTITUDE,feet)", 30000);
        Set("(A:AUTOPILOT MASTER,bool)", autopilot);
        Set("(A:FUEL TOTAL CAPACITY,gallons)", 1000);
        Set("(A:FUEL TOTAL QUANTITY,gallons)", 800);
        Cycle();
        // Set after the cycle, so the cycle cannot alter the minute from which the tests count.
        Monitor.FlightMinutes = 40;
    }
};

TEST_F(GuardTest, ArmedWithTheAutopilotOffPausesNextCycleAndListsTheReason) {
    Cruise(0);
    ArmGuard();
    // The minute kept at arming is one below FlightMinutes, 40 - 1 = 39. Disarming in the same
    // minute therefore still books 40 - 39 = 1 minute below.
    EXPECT_EQ(Guard.IBB, 39);
    EXPECT_EQ(GuardReasonPending(), 0) << "nothing is pending before the guard has looked";
    Cycle();
    EXPECT_EQ(Guard.Reasons, GUARD_AUTOPILOT);
    EXPECT_EQ(GuardReasonPending(), 1);
    EXPECT_EQ(Pages.PageId, 75);
    // The page shown before the guard switched to its own page 75 is remembered.
    EXPECT_EQ(Guard.PageBefore, 23);
    EXPECT_TRUE(Logged("IBB_PR = 1"));
    const char* lines[GuardReasonCount] = {};
    ASSERT_EQ(GuardReasonLines(lines, GuardReasonCount), 1);
    EXPECT_STREQ(lines[0], "Autopilot disengaged");
    Cycle();
    EXPECT_EQ(Count("IBB_PR = "), 1u) << "the mask is logged when it changes";

    DisarmGuard();
    EXPECT_EQ(Guard.IBB, 0);
    EXPECT_EQ(Guard.Reasons, 0);
    EXPECT_EQ(Guard.TotalMinutes, 1);
}

TEST_F(GuardTest, EachWatchedValueGivesItsReason) {
    // The changes are measured against the cruise set up by Cruise(1): the speed goes from 450 to
    // 480, the altitude from 30000 to 30600, and 140 of 1000 gallons is 14 %, under the 15 %
    // default.
    struct Case {
        const char* name;
        void (*change)();
        int reason;
    } cases[] = {
        {"speed", [] { Set("(A:GROUND VELOCITY,knots)", 480); }, GUARD_SPEED},
        {"altitude", [] { Set("(A:PLANE ALTITUDE,feet)", 30600); }, GUARD_ALTITUDE},
        {"turbulence", [] { Crew.TurbulenceLevel = 2; }, GUARD_TURBULENCE},
        {"callout", [] { Crew.AttentionCallMark = 1; }, GUARD_FO_WARNING},
        {"collision", [] { Monitor.CollisionMark = 60; }, GUARD_EMERGENCY},
        {"fuel", [] { Set("(A:FUEL TOTAL QUANTITY,gallons)", 140); }, GUARD_LOW_FUEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cruise writes altitude and fuel anew but not the crew record or the collision mark, so a
        // previous case would leak into this one without these two resets.
        Crew = CrewFlightState{};
        Monitor.CollisionMark = 0;
        Cruise(1);
        ArmGuard();
        // A pass before the change must find nothing; otherwise the reason seen afterwards would
        // prove nothing about the change.
        IBB();
        EXPECT_EQ(Guard.Reasons, 0);
        c.change();
        Cycle();
        // GUARD_EMERGENCY is tolerated next to the case's own reason; another extra bit fails the
        // case.
        EXPECT_EQ(Guard.Reasons & ~GUARD_EMERGENCY & ~c.reason, 0);
        EXPECT_NE(Guard.Reasons & c.reason, 0);
        DisarmGuard();
    }
}

TEST_F(GuardTest, FuelAlreadyLowAtArmingHalvesTheThreshold) {
    Cruise(1);
    Set("(A:FUEL TOTAL QUANTITY,gallons)", 120);  // 12 %, under the 15 % default
    Cycle();
    ArmGuard();
    // 0.15 / 2 = 0.075. The 12 % on board lies above that, so the guard does not trip on fuel that
    // was already low when it was armed.
    EXPECT_DOUBLE_EQ(Guard.FuelThreshold, 0.075);
    IBB();
    EXPECT_EQ(Guard.Reasons & GUARD_LOW_FUEL, 0);
    // 70 of 1000 gallons is 7 %, now under the halved 7.5 %.
    Set("(A:FUEL TOTAL QUANTITY,gallons)", 70);
    Cycle();
    EXPECT_NE(Guard.Reasons & GUARD_LOW_FUEL, 0);
}

// The halved threshold stays for the flight: arming again below it halves
// it once more instead of starting from the setting, so the guard still
// does not trip at once.
TEST_F(GuardTest, ArmingAgainBelowAHalvedThresholdHalvesItAgain) {
    Cruise(1);
    Set("(A:FUEL TOTAL QUANTITY,gallons)", 120);  // 12 %: 15 % becomes 7.5 %
    Cycle();
    ArmGuard();
    ASSERT_DOUBLE_EQ(Guard.FuelThreshold, 0.075);
    DisarmGuard();
    Set("(A:FUEL TOTAL QUANTITY,gallons)", 70);   // 7 %, under 7.5 %
    Cycle();
    ArmGuard();
    // 0.075 / 2 = 0.0375, and the 7 % on board is above 3.75 %, so the next pass stays quiet.
    EXPECT_DOUBLE_EQ(Guard.FuelThreshold, 0.0375);
    IBB();
    EXPECT_EQ(Guard.Reasons & GUARD_LOW_FUEL, 0);
    // Above the threshold, arming keeps it.
    DisarmGuard();
    Set("(A:FUEL TOTAL QUANTITY,gallons)", 500);
    Cycle();
    ArmGuard();
    // With 50 % on board there is no reason to halve, but the threshold does not return to 0.15
    // either.
    EXPECT_DOUBLE_EQ(Guard.FuelThreshold, 0.0375);
}

TEST_F(GuardTest, FirstOfficerReportsOnlyWhileArmedAndWithAnInterval) {
    Cruise(1);
    // An interval of 0 switches the first officer's reports off even while the guard is armed.
    Airline.PolicyPos = 0;
    ArmGuard();
    IBB();
    EXPECT_FALSE(Logged("Position Report transmitted by FO"));

    Airline.PolicyPos = 10;
    DisarmGuard();
    IBB();
    EXPECT_FALSE(Logged("Position Report transmitted by FO")) << "disarmed";

    ArmGuard();
    // 40 - 31 = 9 minutes have passed, one short of the interval of 10.
    Monitor.ReportMinutes[RPT_POSITION] = 31;
    IBB();
    EXPECT_FALSE(Logged("Position Report transmitted by FO")) << "nine minutes since the last";
    // 40 - 30 = 10 minutes: reaching the interval exactly is enough for a report.
    Monitor.ReportMinutes[RPT_POSITION] = 30;
    // Starts above zero so that the clearing by the report can be seen.
    Monitor.MissedReport = 2;
    IBB();
    EXPECT_EQ(Count("Position Report transmitted by FO"), 1u);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_POSITION], 40);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_LAST], 40);
    EXPECT_EQ(Monitor.MissedReport, 0);
    // The report moved its own time to minute 40, so zero minutes have passed and no second one
    // follows.
    IBB();
    EXPECT_EQ(Count("Position Report transmitted by FO"), 1u);
}

TEST_F(GuardTest, CabinServiceStopsAfterTwoThirdsOfTheBlock) {
    Cruise(1);
    Airline.PolicyPos = 0;
    // Two thirds of 60 is 40, the minute Cruise sets, so the first pass sits exactly on the limit
    // and minute 41 is the first beyond it.
    Monitor.PlannedBlockMinutes = 60;
    ArmGuard();
    IBB();
    EXPECT_EQ(Crew.ServiceProhibited, 0) << "40 minutes is two thirds, not more";
    Monitor.FlightMinutes = 41;
    IBB();
    EXPECT_EQ(Crew.ServiceProhibited, 1);
    EXPECT_EQ(Crew.ServiceState, 4);
    EXPECT_TRUE(Logged("Cabin Service Prohibited on order of FO"));
}

TEST_F(GuardTest, CabinServiceStopWaitsForTheOrderedServices) {
    Cruise(1);
    Airline.PolicyPos = 0;
    Monitor.PlannedBlockMinutes = 60;
    // Already past the 40-minute limit, so the service still owed is what holds the stop back.
    Monitor.FlightMinutes = 41;
    Monitor.RequiredServices = 1;
    Monitor.ServicesGiven = 0;
    ArmGuard();
    IBB();
    EXPECT_EQ(Crew.ServiceProhibited, 0) << "the ordered service is not given yet";
    Monitor.ServicesGiven = 1;
    IBB();
    EXPECT_EQ(Crew.ServiceProhibited, 1);
}

// ------------------------------------------------------------ navigation

class NavigationTest : public WatchEnv {
protected:
    // Waypoints along the 47.0 N parallel, one degree of longitude apart.
    void Plan(int count) {
        FlightPlan.Count = count;
        for (int i = 0; i < count; ++i) {
            std::snprintf(FlightPlan.Wp.Ident[i], sizeof FlightPlan.Wp.Ident[i], "WPT%d", i);
            FlightPlan.Wp.Lat[i] = 47.0;
            // At 47 N a degree of longitude is about 60 * cos(47) = 41 nm, which gives the leg
            // lengths used in the tests below.
            FlightPlan.Wp.Lon[i] = -122.0 + i;
        }
        FlightPlan.NextWaypoint = 1;
        std::strcpy(Monitor.NextWaypointName, "WPT1");
        // 9999 stands for a distance not measured yet; a test can tell from it whether a step ran
        // at all.
        Monitor.WaypointDistance = 9999;
        Monitor.WaypointDistanceStart = 9999;
        // A high count keeps the check for moving away out of the tests that make a few steps. The
        // missed-waypoint test sets it to 1 before each step to make the check due.
        Monitor.WaypointCheckTimer = 1620;
        Monitor.OnGround = 0;
        Pages.AirlineMode = 1;
    }
    void At(double lat, double lon) {
        Monitor.AircraftLatitude = lat;
        Monitor.AircraftLongitude = lon;
    }
};

TEST_F(NavigationTest, PlansUnderThreeWaypointsAreNotTracked) {
    Plan(2);
    At(47.0, -121.99);
    NavigationStep();
    EXPECT_EQ(FlightPlan.NextWaypoint, 1);
    EXPECT_EQ(Monitor.WaypointDistance, 9999);
    Plan(3);
    // Halfway between WPT0 and WPT1, about 20 nm from either, so the distance is measured without
    // a waypoint being passed.
    At(47.0, -121.5);
    NavigationStep();
    EXPECT_LT(Monitor.WaypointDistance, 9999) << "three waypoints are tracked";
}

TEST_F(NavigationTest, PassingAWaypointAdvancesAndTheFinalLegIsNotChecked) {
    Plan(4);
    // 0.01 degree short of WPT1 is about 0.4 nm, near enough to count as passed.
    At(47.0, -121.01);
    NavigationStep();
    EXPECT_EQ(FlightPlan.NextWaypoint, 2);
    EXPECT_STREQ(Monitor.NextWaypointName, "WPT2");
    // WPT2 lies 1.01 degrees ahead, about 41 nm; the distance already belongs to the new leg.
    EXPECT_GT(Monitor.WaypointDistance, 30);
    EXPECT_EQ(Monitor.WaypointDistanceStart, Monitor.WaypointDistance);
    EXPECT_TRUE(Logged("Waypoint WPT1, Distance:"));

    At(47.0, -120.01);
    NavigationStep();
    EXPECT_EQ(FlightPlan.NextWaypoint, 3) << "now on the final leg";
    const double d = Monitor.WaypointDistance;
    // Almost on top of WPT3, the last of the four, where an ordinary leg would have advanced.
    At(47.0, -119.01);
    NavigationStep();
    EXPECT_EQ(FlightPlan.NextWaypoint, 3);
    EXPECT_EQ(Monitor.WaypointDistance, d) << "no step runs on the final leg";
}

TEST_F(NavigationTest, MovingAwayFromTheNextWaypointSendsTheMissedMessage) {
    Plan(6);
    FlightPlan.NextWaypoint = 3;
    std::strcpy(Monitor.NextWaypointName, "WPT3");
    CurrentFlight.FlightNumber = 612;
    Options.WaypointMinsCount = 3;
    // Moving away, more than 15 nm from the first and the last points.
    for (int check = 0; check < 5; ++check) {
        // The longitude runs from -120.5 to -120.9 while WPT3 is at -119, so the distance grows at
        // each check. The first check supplies the value to compare with, and the other four make
        // the logged NPWDC of 4, one more than WaypointMinsCount.
        At(47.0, -120.5 - 0.1 * check);
        Monitor.WaypointCheckTimer = 1;
        NavigationStep();
    }
    EXPECT_TRUE(Logged("NavTrack - PWN:6 NPWP:3 NPWDC:4"));
    EXPECT_TRUE(Logged("FLT 612 HAS MISSED 'WPT3'."));
    EXPECT_TRUE(Logged("EITHER ADJUST HDG TO INTERCEPT,"));
    EXPECT_EQ(NavWatch.MissedMessages, 1);
    // The count starts over with the message, so a single further check does not send it again.
    EXPECT_EQ(Monitor.NPWDC, 0);
}

// ------------------------------------------------------------ delays

class DelayTest : public WatchEnv {
protected:
    double now = 1000;
    void Heading(int h, int seconds) {
        Set("(A:PLANE HEADING DEGREES GYRO,degrees)", h);
        // Steps of 11 seconds: a request for 120 makes 11 steps and moves the clock 121 seconds.
        // The clock is a member, so successive headings follow each other without a gap.
        for (int s = 0; s < seconds; s += 11) {
            now += 11;
            Set("(E:ABSOLUTE TIME,seconds)", now);
            HoldingStep();
        }
    }
    void Airborne(int phase) {
        Pages.AirlineMode = 1;
        Monitor.OnGround = 0;
        LinkInputs.AirPhase = phase;
    }
};

TEST_F(DelayTest, TwoSteadyHalfTurnsCountOneHoldingCircuit) {
    Airborne(2);
    Heading(90, 120);
    Heading(270, 120);
    EXPECT_EQ(NavWatch.ATCDelay, 1) << "the first turn already marks the delay";
    EXPECT_EQ(NavWatch.HoldCount, 0);
    // The second half turn, back to the first heading, completes the circuit.
    Heading(90, 120);
    EXPECT_EQ(NavWatch.HoldCount, 1);
}

TEST_F(DelayTest, AHoldingTurnAllowsOneMoreBlockRevision) {
    // No other allowance: no policy, ground delay, go-around or plan change.
    Airline.PolicyBlockTime = 0;
    Requests.GroundDelay = 0;
    Monitor.GoAroundCount = 0;
    Revisions.PlanChanged = 0;
    Airborne(2);
    Heading(90, 120);
    SetPage(24);
    RenderPage();
    EXPECT_TRUE(Shows("Block Rev will incur penalty"));
    Heading(270, 120);
    RenderPage();
    EXPECT_TRUE(Shows("1 allowed w/o penalty")) << "the holding turn is an ATC delay";
}

TEST_F(DelayTest, AWanderingCourseIsNoHold) {
    Airborne(3);
    Heading(90, 120);
    // Turns of 45 and then 65 degrees; neither comes near the half turn of a holding pattern.
    Heading(135, 120);
    Heading(200, 120);
    EXPECT_EQ(NavWatch.ATCDelay, 0);
    // The same half turn that marks a delay in phase 2 must be ignored in phase 1.
    Airborne(1);
    Heading(90, 120);
    Heading(270, 120);
    EXPECT_EQ(NavWatch.ATCDelay, 0) << "not while climbing";
}

TEST_F(DelayTest, FourStoppedMinutesWhileTaxiingSetTheGroundDelay) {
    Monitor.OnGround = 1;
    Set("(E:ABSOLUTE TIME,seconds)", now);
    LinkInputs.GroundSpeed = 0;
    HoldingStep();
    // 300 seconds would exceed the limit of 240 if this standing time counted.
    now += 300;
    Set("(E:ABSOLUTE TIME,seconds)", now);
    HoldingStep();
    EXPECT_EQ(Requests.GroundDelay, 0) << "standing before the first taxi does not count";

    auto Roll = [&](double kt, int seconds) {
        LinkInputs.GroundSpeed = kt;
        for (int s = 0; s < seconds; ++s) {
            now += 1;
            Set("(E:ABSOLUTE TIME,seconds)", now);
            HoldingStep();
        }
    };
    Roll(10, 5);
    Roll(0, 150);
    // Rolling between the stops does not clear the time already collected; the stops add up.
    Roll(10, 5);
    Roll(0, 90);
    // Each stop counts one second less than it lasts: 149 + 89 = 238.
    EXPECT_EQ(Requests.GroundDelay, 0) << "238 seconds stopped";
    // Two of these three seconds bring the sum to 240, where the delay is set and the count stays.
    Roll(0, 3);
    EXPECT_EQ(Requests.GroundDelay, 1);
    EXPECT_EQ(NavWatch.StoppedSeconds, 240);
}

}  // namespace
