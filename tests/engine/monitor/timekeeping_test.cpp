// Time to destination, the report deadlines and the en-route timekeeping.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/simlink.h"
#include "engine/state/airportconditions.h"
#include "engine/state/weather.h"
#include "engine/world/geodesy.h"
#include "monitor_env.h"

namespace {

// Fixture for GetETE: every test starts from one position with known fuel and no active waypoint,
// so the estimate is direct until a test loads a route. Results are read back from Requests.
class TimeToGo : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetCareerState();
        ResetReportState();
        ResetFlightRules();
        std::memset(&FlightPlan, 0, sizeof FlightPlan);
        // Has to follow the memset, which would leave 0, a usable waypoint index, instead of none.
        FlightPlan.NextWaypoint = -1;
        AirportTable.Rwy[1] = 5500;       // KPDX: 5 + 2 minutes for the arrival
        Monitor.AircraftLatitude = 47.4436;
        Monitor.AircraftLongitude = -122.3016;
        // Weight is in tenths of a pound per gallon: 1000 gallons * 67 / 10 = 6700 lb, the figure
        // the endurance check uses.
        Monitor.FuelWeight10 = 67;
        Monitor.FuelGallons = 1000;       // 6700 lb
        Aircraft.Helicopter = 0;
        SimAircraft.SimEngineType = 1;
    }
    static void Speed(double knots) { LinkInputs.GroundSpeed = knots; }
    // Zeroes the cached count before setting the variable, because tests change the engine number
    // midway and an earlier count could otherwise still be used.
    static void Engines(int n) {
        Getters.EngineCountCache = 0;
        Set("(A:NUMBER OF ENGINES,number)", n);
    }
};

TEST_F(TimeToGo, StandingStillGivesTheLongestDirectEstimatePlusTheArrival) {
    Speed(0);
    Engines(2);
    GetETE(0);
    EXPECT_EQ(Requests.EteIsDirect, 1);
    EXPECT_EQ(Requests.ArrivalAllowance, 7);
    // With no speed there is nothing to divide by, so the flying time takes its ceiling of 5999.
    // The arrival allowance is added after that ceiling, giving 6006.
    EXPECT_EQ(Requests.EteMinutes, 5999 + 7);
    // A rotorcraft lands wherever it likes: 3 minutes whatever the runway.
    Aircraft.Helicopter = 1;
    GetETE(0);
    EXPECT_EQ(Requests.EteMinutes, 5999 + 3);
}

TEST_F(TimeToGo, DirectEstimateAndEnduranceAtSpeed) {
    Speed(240);
    Engines(2);
    Set("(A:TURB ENG1 FUEL FLOW PPH, pounds per hour)", 1500.7);
    Set("(A:TURB ENG2 FUEL FLOW PPH, pounds per hour)", 1500.9);
    GetETE(0);
    const int d = GetDistance(47.4436, -122.3016, 45.5905, -122.5930, 0);
    EXPECT_EQ(Requests.DistanceToGo, d);
    // The expected value repeats the integer steps in the same order, since each division
    // truncates: hundredths of an hour first, then minutes. A distance of 112 would give 11200 /
    // 240 = 46, then 46 * 60 / 100 = 27, plus 7 = 34.
    EXPECT_EQ(Requests.EteMinutes, (d * 100 / 240) * 60 / 100 + 7);
    // Each engine's flow is cut to a whole number before adding: 1500 + 1500 = 3000. Adding first
    // would give 3001.
    EXPECT_EQ(Requests.TotalFuelFlow, 3000);
    // Speed times fuel over flow: 240 * 6700 / 3000 = 536.
    EXPECT_EQ(Requests.EnduranceDistance, 240 * 6700 / 3000);
    // More than four engines are not read: no flow, no endurance.
    Engines(5);
    GetETE(0);
    EXPECT_EQ(Requests.TotalFuelFlow, 0);
    // The zero flow must not reach the division; the distance falls back to 0 and does not keep
    // the earlier 536.
    EXPECT_EQ(Requests.EnduranceDistance, 0);
    // A piston single reads its own flow variable.
    SimAircraft.SimEngineType = 0;
    Engines(1);
    Set("(A:ENG FUEL FLOW PPH:1, pounds per hour)", 100);
    GetETE(0);
    EXPECT_EQ(Requests.TotalFuelFlow, 100);
}

TEST_F(TimeToGo, TheRouteIsFollowedOnlyWithMoreThanTwoWaypoints) {
    Speed(200);
    Engines(2);
    const double lat[3] = {47.4436, 46.5, 45.5905}, lon[3] = {-122.3016, -122.4, -122.5930};
    for (int i = 0; i < 3; ++i) {
        FlightPlan.Wp.Lat[i] = lat[i];
        FlightPlan.Wp.Lon[i] = lon[i];
        // The legs get different lengths, 40, 41 and 42, so the total shows which of them were
        // added.
        FlightPlan.Prof.LegDistance[i] = 40 + i;
        FlightPlan.Prof.LegTime[i] = 12.9;
    }
    FlightPlan.NextWaypoint = 1;
    // Waypoint 1 is a valid index here, so the count of 2 alone keeps the estimate direct; 3 is
    // the first count that follows the route.
    FlightPlan.Count = 2;
    GetETE(0);
    EXPECT_EQ(Requests.EteIsDirect, 1);

    FlightPlan.Count = 3;
    GetETE(0);
    const int d = GetDistance(47.4436, -122.3016, 46.5, -122.4, 0);
    EXPECT_EQ(Requests.EteIsDirect, 0);
    // The way to waypoint 1 is measured from the aircraft, and only the leg stored at index 2 is
    // added. A leg is stored under the waypoint it ends at, so legs 0 and 1 are left out.
    EXPECT_EQ(Requests.DistanceToGo, d + 42);
    // Ground speed sets the time to the next waypoint only. The remaining leg brings its stored
    // time, 12.9 cut to 12, and the 7 arrival minutes come on top.
    EXPECT_EQ(Requests.EteMinutes, (d * 100 / 200) * 60 / 100 + 12 + 7);

    // The device's direct switch overrides the route.
    Requests.DirectEstimate = 1;
    GetETE(0);
    EXPECT_EQ(Requests.EteIsDirect, 1);
    // Cleared again so that the waypoint index is the only reason left for a direct estimate
    // below.
    Requests.DirectEstimate = 0;
    FlightPlan.NextWaypoint = 3;      // past the last waypoint
    GetETE(0);
    EXPECT_EQ(Requests.EteIsDirect, 1);
}

TEST_F(TimeToGo, TheGpsEstimateCountsForTheFlightsOwnDestinationOnly) {
    Speed(200);
    Engines(2);
    Set("(A:GPS IS ACTIVE FLIGHT PLAN, bool)", 1);
    Set("(A:GPS ETE,seconds)", 1830);
    std::strcpy(FlightPlan.Active.DestinationId, "KPDX");
    GetETE(1);
    // 1830 seconds are 30.5 minutes, cut to 30, and no arrival allowance is added. The argument 1
    // admits the GPS value; with 0 it is ignored.
    EXPECT_EQ(Requests.EteMinutes, 30);
    GetETE(0);
    EXPECT_NE(Requests.EteMinutes, 30);
    std::strcpy(FlightPlan.Active.DestinationId, "KBFI");
    GetETE(1);
    EXPECT_NE(Requests.EteMinutes, 30);
    // The matching destination is put back so that only the approach clearance can rule the GPS
    // value out.
    std::strcpy(FlightPlan.Active.DestinationId, "KPDX");
    FlightRules.ApproachCleared = 1;
    GetETE(1);
    EXPECT_NE(Requests.EteMinutes, 30);
}

// ------------------------------------------------------------ report deadlines

class Deadlines : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetReportState();
        ResetFlightRules();
        ResetDeviceState();
        Pages.DeviceOn = 1;
        Monitor.BlockOutRecorded = 1;
        // Block-out is at 10:00 on day 155, the same moment as the 36000 seconds in At(), so a
        // test's minute is the time since block-out.
        Monitor.BlockOutStamp = ZuluStamp{2024, 155, 10, 0};
        Set("(E:ZULU YEAR,number)", 2024);
        Set("(E:ZULU DAY OF YEAR,number)", 155);
        Monitor.PositionReportsRequired = 2;
        Airline.PolicyPos = 20;
        Monitor.ReportGrace = 3;
        Monitor.TocLimitMinute = 25;
        SetStages(4, 4);
    }
    // Runs the step once at the given minute. The pending flag is cleared first, so Reply() shows
    // only what this run queued. The day stays at 155, so minutes must stay below 840, where the
    // clock would pass midnight.
    static void At(int minute) {
        Set("(E:ZULU TIME,number)", 36000 + 60 * minute);
        DelayedReply.pending = 0;
        ReportDeadlineStep();
    }
    static std::string Reply() { return DelayedReply.pending ? DelayedReply.line1 : ""; }
};

TEST_F(Deadlines, ALateTopOfClimbReportIsRemindedThenPenalised) {
    // The limit of 25 plus the grace of 3 makes 28 the last quiet minute.
    At(28);
    EXPECT_EQ(Reply(), "");
    At(29);
    EXPECT_EQ(Reply(), "TOC RPT NOT YET RECVD");
    EXPECT_STREQ(DelayedReply.line2, "XMIT REPORT NOW.");
    EXPECT_TRUE(Logged("CAUTION - TOC Report too late"));
    EXPECT_EQ(Monitor.TocLateState, 1);
    At(30);
    EXPECT_EQ(Reply(), "");
    At(48);
    EXPECT_EQ(Reply(), "");
    EXPECT_FALSE(Logged("PENALTY - TOC Report far too late"));
    // Set beforehand so that the 0 checked below proves the penalty itself lifts the suspension.
    FlightRules.SpeedLimitSuspended = 1;
    At(49);
    EXPECT_EQ(Reply(), "HAVE NO RECRD OF TOC RPT");
    EXPECT_TRUE(Logged("PENALTY - TOC Report far too late"));
    EXPECT_EQ(Monitor.TocLateState, 2);
    EXPECT_EQ(Monitor.MissedReportState, 2);
    // The penalty moves the last-report time to 49 but leaves the climb report at 0, so the report
    // still counts as never made.
    EXPECT_EQ(Monitor.ReportMinutes[RPT_LAST], 49);
    EXPECT_EQ(Monitor.ReportMinutes[RPT_TOC], 0);
    EXPECT_EQ(Phase.CruiseReached, 1);
    EXPECT_EQ(FlightRules.SpeedLimitSuspended, 0);
    // Without a climb report the position watch never starts.
    At(200);
    EXPECT_EQ(Reply(), "");
}

TEST_F(Deadlines, PositionReportsAreRemindedFromTheReminderThenPenalised) {
    // Last report at 10, plus 20 and 3, gives 33 as the last quiet minute.
    Monitor.ReportMinutes[RPT_TOC] = Monitor.ReportMinutes[RPT_LAST] = 10;
    At(33);
    EXPECT_EQ(Reply(), "");
    At(34);
    EXPECT_EQ(Reply(), "NO POS RPT WHEN EXPCTED");
    EXPECT_EQ(Monitor.MissedReportState, 1);
    EXPECT_EQ(Monitor.MissedReport, 1);
    // The reminder restarts the interval: 34 + 20 + 3.
    At(57);
    EXPECT_EQ(Reply(), "");
    At(58);
    EXPECT_EQ(Reply(), "TOO MANY MISSED POS RPTS");
    EXPECT_STREQ(DelayedReply.line2, "DO NOT XMIT NOW.");
    EXPECT_TRUE(Logged("PENALTY - Missed Position Reporting time"));
    EXPECT_EQ(Monitor.MissedReportState, 2);
    EXPECT_EQ(Reports.TooManyMissedReports, 1);
    // State 2 is final: however late it gets, nothing more is sent.
    At(300);
    EXPECT_EQ(Reply(), "");
}

TEST_F(Deadlines, WhatSwitchesTheWatchOff) {
    // A dead-reckoning aircraft reports its track: no position reminders,
    // but the top-of-climb deadline holds.
    Monitor.DeadReckoningMinutes = 5;
    At(29);
    EXPECT_EQ(Reply(), "TOC RPT NOT YET RECVD");
    Monitor.ReportMinutes[RPT_TOC] = Monitor.ReportMinutes[RPT_LAST] = 30;
    // Both states go back to 0 so that the silence at 100 comes from dead reckoning and not from a
    // watch already finished. With the last report at 30, a reminder would be due from 54.
    Monitor.TocLateState = Monitor.MissedReportState = 0;
    At(100);
    EXPECT_EQ(Reply(), "");
    Monitor.DeadReckoningMinutes = 0;
    // An airline without position reports, the descent report made, an
    // emergency, offline flying: nothing is watched.
    struct Case {
        int required, tod, emergency, offline;
    };
    // Each case changes one setting of a flight that would be reminded at 100, and writes all
    // four, so nothing carries over from the case before.
    for (const Case c : {Case{0, 0, 0, 0}, Case{2, 90, 0, 0}, Case{2, 0, 1, 0}, Case{2, 0, 0, 1}}) {
        Monitor.PositionReportsRequired = c.required;
        Monitor.ReportMinutes[RPT_TOD] = c.tod;
        DeviceShell.EmergencyDeclared = c.emergency;
        Pages.OfflineMode = c.offline;
        At(100);
        EXPECT_EQ(Reply(), "") << c.required << c.tod << c.emergency << c.offline;
    }
}

// ------------------------------------------------------------ en route

class EnRoute : public Deadlines {
protected:
    void SetUp() override {
        Deadlines::SetUp();
        Pages.AirlineMode = 1;
        Monitor.OnGround = 0;
        OpenFlight.ETE = 40;
        OpenFlight.SnapFlag = 0;
        Monitor.AircraftLatitude = 47.4436;
        Monitor.AircraftLongitude = -122.3016;
    }
    void Minute(int minute) {
        Set("(E:ZULU TIME,number)", 36000 + 60 * minute);
        // A changed FlightMinutes lets the once-a-minute checks run, so it moves together with the
        // clock.
        Monitor.FlightMinutes = minute;
        DelayedReply.pending = 0;
        EnRouteTimekeeping();
    }
};

TEST_F(EnRoute, TheOverdueNoticeComesOnceAndNotNearTheDestination) {
    // Ten minutes beyond the ETE of 40 are still tolerated; 51 is the first overdue minute.
    Minute(50);
    EXPECT_EQ(Reply(), "");
    Minute(51);
    EXPECT_EQ(Reply(), "YOU ARE OVERDUE AT DESTN");
    EXPECT_EQ(Reports.OverdueNoticeGiven, 1);
    Minute(52);
    EXPECT_EQ(Reply(), "");
    // A minute already seen is not looked at again.
    Reports.OverdueNoticeGiven = 0;
    Minute(52);
    EXPECT_EQ(Reply(), "");

    // A captain who announced a possible delay is not told, yet it counts.
    Reports.PossibleDelayReported = 1;
    Minute(53);
    EXPECT_EQ(Reply(), "");
    EXPECT_EQ(Reports.OverdueNoticeGiven, 1);

    // Within 5 nm: the weather snapshot, once, and no notice.
    Reports.OverdueNoticeGiven = 0;
    Reports.PossibleDelayReported = 0;
    Monitor.AircraftLatitude = 45.5905;
    Monitor.AircraftLongitude = -122.5930;
    Set("(A:AMBIENT WIND VELOCITY,knots)", 17.8);
    Set("(A:AMBIENT VISIBILITY,meters)", -3);
    Minute(54);
    EXPECT_EQ(Reply(), "");
    EXPECT_EQ(OpenFlight.SnapFlag, 1);
    EXPECT_EQ(OpenFlight.SnapWind, 17);
    // The negative visibility is not stored as it came but replaced by 20; the wind of 17.8 is cut
    // to 17.
    EXPECT_EQ(OpenFlight.SnapVis, 20);
    EXPECT_EQ(OpenFlight.SnapCeil, 9999);
    // A stronger wind after the snapshot shows that SnapFlag keeps the first values.
    Set("(A:AMBIENT WIND VELOCITY,knots)", 40);
    Minute(55);
    EXPECT_EQ(OpenFlight.SnapWind, 17);
}

TEST_F(EnRoute, CountdownsAndSpeedSamples) {
    // Equal values mark this minute as already seen, which keeps the once-a-minute checks out of
    // the loop.
    Monitor.FlightMinutes = Reports.WeatherMinuteSeen = 5;
    Reports.TodReportHold = 2;
    AirportWeather.BrakingTimer = 1000;
    RunwayBraking.RunwayConditionDelay = 5000;
    Set("(A:AIRSPEED TRUE,knots)", 301.6);
    LinkInputs.GroundSpeed = 280.9;
    // At 18 cycles a second, 1081 calls are one minute and one cycle: enough for one speed sample
    // and to run the 1000 down to 0. Counted down the same way, the 5000 would end at 3919.
    for (int i = 0; i < 1081; ++i) EnRouteTimekeeping();
    EXPECT_EQ(Reports.TodReportHold, 0);
    EXPECT_EQ(AirportWeather.BrakingTimer, 0);
    // The destination's persistence is the runway step's alone to run down.
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 5000);
    EXPECT_EQ(Monitor.SpeedSamples, 1);
    EXPECT_EQ(Monitor.TasSum, 301);
    EXPECT_EQ(Monitor.GsSum, 280);
    // Nothing counts outside stage 4.
    SetStages(5, 5);
    // A further 1081 calls would bring a second sample if the stage were not checked.
    for (int i = 0; i < 1081; ++i) EnRouteTimekeeping();
    EXPECT_EQ(Monitor.SpeedSamples, 1);
}

}  // namespace
