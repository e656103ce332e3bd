// Flight Plan, Waypoints and Change Cruise Altitude: what the pages offer
// for the plan's state, the waypoint list's sub-pages and the activation of
// a later waypoint, and the cruise altitude's limits.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/device/window.h"
#include "engine/state/interface.h"
#include "revise_env.h"

namespace {

class PlanPagesTest : public ReviseEnv {
protected:
    // A plan of n waypoints "WP0".."WPn-1", 0.2 degrees apart.
    static void MakePlan(int n) {
        FlightPlan.Count = n;
        FlightPlan.Loaded = 1;
        for (int i = 0; i < n; ++i) {
            std::snprintf(FlightPlan.Wp.Ident[i], sizeof FlightPlan.Wp.Ident[i], "WP%d", i);
            FlightPlan.Wp.Lat[i] = 47.0 - 0.2 * i;
            FlightPlan.Wp.Lon[i] = -122.3;
        }
    }
    static int SubPages() {
        for (int i = 0; i < DisplayList.count; ++i) {
            const DisplayItem& it = DisplayList.items[i];
            if (it.row == 0 && it.mode == -2) return std::atoi(std::strchr(it.text, '/') + 1);
        }
        return -1;
    }
};

TEST_F(PlanPagesTest, FlightPlanPageOffersWhatThePlanAllows) {
    Show(16);
    EXPECT_TRUE(Shows("NO FLIGHT PLAN LOADED"));
    EXPECT_EQ(Lsk(11), 0);
    EXPECT_EQ(Lsk(3), 0);
    EXPECT_EQ(Lsk(4), 0);
    std::strcpy(FlightPlan.PendingPath, "C:\\PLANS\\NEW.PLN");
    MakePlan(5);
    Monitor.CruiseAltitude = 24000;
    Show(16);
    EXPECT_TRUE(Shows("FLIGHT PLAN LOADED"));
    EXPECT_TRUE(Shows("CRUISE ALT: 24000"));
    EXPECT_EQ(Lsk(3), 4);
    EXPECT_EQ(Lsk(4), 2);
    EXPECT_EQ(Lsk(11), 1);
    // After the top of descent the altitude is no longer offered.
    Monitor.ReportMinutes[RPT_TOD] = 40;
    Show(16);
    EXPECT_FALSE(Shows("<ALTITUDE"));
    EXPECT_EQ(Lsk(3), 0);
    FunctionKeys.PlnReturn = 23;
    std::strcpy(FlightPlan.PlanMessage, "Flight Plan Error");
    D(10);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(FlightPlan.PlanMessage[0], '\0');
    EXPECT_EQ(FunctionKeys.PlnReturn, -1);
    // Opened from Ready to Load, after a look at the waypoints.
    DeviceShell.PreviousPage = DeviceShell.SecondReturnPage = 20;
    Show(16);
    D(1);
    D(10);
    ASSERT_EQ(Pages.PageId, 16);
    D(10);
    EXPECT_EQ(Pages.PageId, 20);
}

TEST_F(PlanPagesTest, WaypointListPagesThroughTheComingWaypoints) {
    MakePlan(12);
    struct Case {
        int next;
        int pages;
        bool complete;
    } cases[] = {
        {2, 2, false},    // nine waypoints after the next one
        {3, 1, false},    // eight fit on one sub-page
        {11, 1, false},   // the next is the last
        {12, 1, true},    // past the last
    };
    for (const Case& c : cases) {
        FlightPlan.NextWaypoint = c.next;
        Show(16);
        D(1);
        ASSERT_EQ(Pages.PageId, 17);
        EXPECT_EQ(SubPages(), c.pages) << c.next;
        EXPECT_EQ(Shows("FLIGHT PLAN COMPLETE"), c.complete) << c.next;
        EXPECT_EQ(Lsk(5), 10);
        if (c.complete || c.next == 11) {
            for (int k : {1, 2, 3, 4, 7, 8, 9, 10}) EXPECT_EQ(Lsk(k), 0) << c.next;
        }
    }
    FlightPlan.NextWaypoint = 2;
    Show(16);
    D(1);
    EXPECT_EQ(Row(4), "  1 -      WP3|     WP7 -   5");
    EXPECT_EQ(Lsk(1), 1);
    EXPECT_EQ(Lsk(10), 8);
    D(98);
    EXPECT_EQ(Pages.SubPageIndex, 1);
    D(99);
    EXPECT_EQ(Pages.SubPageIndex, 2);
    EXPECT_EQ(Row(4), "  9 -     WP11");
    EXPECT_EQ(Lsk(2), 0);
    D(99);
    EXPECT_EQ(Pages.SubPageIndex, 2);
}

TEST_F(PlanPagesTest, OnTheGroundNoNextDistanceOrAltitudeIsShown) {
    MakePlan(6);
    FlightPlan.NextWaypoint = 1;
    Monitor.OnGround = 1;
    Show(17);
    EXPECT_EQ(Row(2), "");
    EXPECT_EQ(Row(3), "");
    Monitor.OnGround = 0;
    Show(17);
    EXPECT_EQ(Row(2).rfind("Next:     WP1|Dist : ", 0), 0u) << Row(2);
}

TEST_F(PlanPagesTest, DescendingPredictionsStopAtTheFloorOrWhenLevel) {
    MakePlan(12);
    FlightPlan.NextWaypoint = 1;
    LinkInputs.Stage = LinkInputs.ActualStage = 4;
    Monitor.AircraftLatitude = 47.1;   // 18 nm before the next waypoint, then 12 nm legs
    Monitor.AircraftLongitude = -122.3;
    Monitor.Altitude = Monitor.IndicatedAltitude = 20000;
    LinkInputs.GroundSpeed = 300;
    ProfileVals.MaxExpectedAltitude = 99999;
    ProfileVals.PreflightAltitude = 30000;
    Revisions.PredictionFloor = 5000;
    struct Case {
        int vs;
        bool underSlots;
    } cases[] = {{-1500, true}, {-10, false}};
    for (const Case& c : cases) {
        Monitor.VerticalSpeed = c.vs;
        Show(17);
        Pages.SubPageIndex = 1;
        RefreshPage();
        EXPECT_EQ(Row(3).rfind("Alt: ", 0), 0u) << c.vs;
        // At 1500 ft/min the floor is passed at the third slot's waypoint.
        for (int row : {5, 7, 9}) EXPECT_EQ(Row(row).rfind("Alt: ", 0) == 0, c.underSlots) << row;
        EXPECT_EQ(Row(11), "") << c.vs;
    }
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 3;
    RefreshPage();
    EXPECT_EQ(Row(3), "");
}

TEST_F(PlanPagesTest, ActivateAdvancesToTheFirstMatchingWaypoint) {
    MakePlan(14);
    std::strcpy(FlightPlan.Wp.Ident[6], "DUP");
    std::strcpy(FlightPlan.Wp.Ident[9], "DUP");
    FlightPlan.NextWaypoint = 3;
    Show(17);
    Pages.SubPageIndex = 1;
    D(6);   // the sixth slot: waypoint 9, the later DUP
    EXPECT_STREQ(Revisions.SelectedWaypoint, "DUP");
    EXPECT_EQ(Lsk(11), 9);
    D(9);
    EXPECT_EQ(FlightPlan.NextWaypoint, 6);
    // The monitor's next waypoint is the new one: index, ident and place.
    EXPECT_EQ(Monitor.WaypointIndex, 6);
    EXPECT_STREQ(Monitor.NextWaypointName, "DUP");
    EXPECT_DOUBLE_EQ(Monitor.NextWaypointLatitude, 47.0 - 0.2 * 6);
    EXPECT_DOUBLE_EQ(Monitor.NextWaypointLongitude, -122.3);
    EXPECT_NE(LogText().find("Advancing from PLN waypoint WP3 to DUP (6)."), std::string::npos);
    EXPECT_EQ(Revisions.SelectedWaypoint[0], '\0');
    EXPECT_EQ(Lsk(11), 0);
    // An ident that only contains another one's name does not match it.
    FlightPlan.NextWaypoint = 0;
    Show(17);
    Pages.SubPageIndex = 1;
    D(8);   // waypoint 8
    D(1);   // then waypoint 1: the selection is replaced
    EXPECT_STREQ(Revisions.SelectedWaypoint, "WP1");
    std::strcpy(Revisions.SelectedWaypoint, "WP11");
    D(9);
    EXPECT_EQ(FlightPlan.NextWaypoint, 11);
    std::strcpy(Revisions.SelectedWaypoint, "NOWHERE");
    RefreshPage();
    D(9);
    EXPECT_EQ(FlightPlan.NextWaypoint, 11);
    EXPECT_NE(LogText().find("Cannot advance from PLN waypoint WP11 to NOWHERE"), std::string::npos);
}

TEST_F(PlanPagesTest, CruiseAltitudeMustLieWithinTheExpectedAltitudes) {
    Aircraft.Pressurised = 1;
    Aircraft.CruiseAltitude = 30000;
    FlightPlan.Active.CruisingAltitude = 30000;
    Monitor.CruiseAltitude = 30000;
    MakePlan(5);
    Show(16);
    D(4);
    ASSERT_EQ(Pages.PageId, 77);
    EXPECT_TRUE(Shows("10000"));
    EXPECT_TRUE(Shows("40000"));
    for (const char* bad : {"350", "FL350", "9000", "41000", "123456", "3500A"}) {
        Type(bad);
        D(21);
        EXPECT_EQ(Note(), "INVALID ALTITUDE VALUE") << bad;
        EXPECT_EQ(DeviceShell.ExecLamp, 0) << bad;
    }
    // EXEC with nothing accepted leaves the altitude alone.
    D(3);
    EXPECT_EQ(Monitor.CruiseAltitude, 30000);
    EXPECT_EQ(Pages.PageId, 16);
    D(4);
    Type("36000");
    D(21);
    EXPECT_EQ(DeviceShell.ExecLamp, 1);
    D(3);
    EXPECT_EQ(Monitor.CruiseAltitude, 36000);
    EXPECT_EQ(DeviceShell.ExecLamp, 0);
    EXPECT_EQ(Scratchpad.Length, 0);
    EXPECT_EQ(Pages.PageId, 16);
}

}  // namespace
