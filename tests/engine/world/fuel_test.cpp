// Dispatch fuel, taxi and block times, the ETE bounds and the profile's
// engine defaults and winds.
#include "planning_fixture.h"

#include <cstdio>

#include "engine/state/device.h"

#include "engine/world/flightplan.h"
#include "engine/world/fuel.h"
#include "engine/world/schedule.h"
#include "engine/world/vprofile.h"

namespace {

using FuelTest = PlanningFixture;

// The arguments after the first are minutes of climb, cruise, descent and taxi. Cruise burn is 50
// x 1.05 = 52.5, cut to 52; descent takes half of that (26) and taxi a quarter (13). Climb is
// charged at 100, twice the plain 50, so the 5 % does not reach it. The trip comes to 1000 + 3120
// + 260 = 4380 lb.
TEST_F(FuelTest, LowPlanCapsSpeedAndRaisesBurn) {
    FlightPlan.Active.CruisingAltitude = 8000;
    EF(3, 10, 60, 10, 10, 0);
    EXPECT_TRUE(Logged("CSFF:240 CBR:52 "));  // 450 kt capped, 50 lb/min + 5 %
    EXPECT_EQ(CurrentFlight.TripFuel, 10 * 100 + 60 * 52 + 10 * 26);
    EXPECT_EQ(CurrentFlight.TaxiFuel, 10 * 13);
}

// Reserve is 45 minutes and holding 15 minutes at 50 lb/min, so 2250 and 750 lb. Rule 1 gives up
// the holding fuel and rule 2 both.
TEST_F(FuelTest, MinimumFuelRuleDropsHoldingThenReserve) {
    FlightPlan.Active.CruisingAltitude = 30000;
    struct Case {
        int rule, reserve, hold;
    } cases[] = {{0, 50 * 45, 50 * 15}, {1, 50 * 45, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        Options.DispatchRequiresMinFuel = c.rule;
        const int total = EF(3, 10, 60, 10, 10, 0);
        EXPECT_EQ(CurrentFlight.ReserveFuel, c.reserve) << c.rule;
        EXPECT_EQ(CurrentFlight.HoldFuel, c.hold) << c.rule;
        // The returned total has to equal the sum of the stored parts under each rule, so a
        // dropped part must leave the total as well as its own field. Alternate fuel stays in the
        // sum throughout.
        EXPECT_EQ(total, CurrentFlight.TripFuel + CurrentFlight.TaxiFuel + c.reserve + CurrentFlight.AltFuel + c.hold);
    }
}

TEST_F(FuelTest, NoAlternateFallsBackToTheReserveRange) {
    FlightPlan.Active.CruisingAltitude = 30000;
    Options.RangeFactorSansAlternate = 0;
    EF(3, 10, 60, 10, 10, 0);
    EXPECT_TRUE(Logged("A2:0 A4:283 "));  // (45 x 85 / 60 = 63) x 450 / 100
    EXPECT_EQ(CurrentFlight.AltMinutes, 37);
}

TEST_F(FuelTest, DefaultTaxiTime) {
    EXPECT_EQ(DefaultTaxiTime(7500), 10);
    // The helicopter flag outweighs the size argument: the same 7500 now gives 2 minutes.
    Aircraft.Helicopter = 1;
    EXPECT_EQ(DefaultTaxiTime(7500), 2);
}

TEST_F(FuelTest, FuelAboveTheLimitsAddsFuelStops) {
    // The comma expression runs CalcBlockTime for its side effect and then reads the stored block
    // time, because the function's return value is the maximum ETE instead.
    const int plain = (CalcBlockTime(0, 2500, 10, 35000, 0), CurrentFlight.BlockTime);
    // Any excess within one capacity costs one stop of 12 minutes, however small it is; a started
    // second capacity costs another 12.
    CurrentFlight.FuelAboveLimits = 1000;
    CalcBlockTime(0, 2500, 10, 35000, 0);
    EXPECT_EQ(CurrentFlight.BlockTime, plain + 12);
    CurrentFlight.FuelAboveLimits = 50000;  // between one and two capacities
    CalcBlockTime(0, 2500, 10, 35000, 0);
    EXPECT_EQ(CurrentFlight.BlockTime, plain + 24);
}

TEST_F(FuelTest, EteBoundsBracketTheBlockTime) {
    Aircraft.WindAllowance = 80;
    // One call yields all three figures: the maximum as the return value, the block time and the
    // minimum ETE in CurrentFlight.
    const int maxEte = CalcBlockTime(0, 800, 10, 35000, 0);
    EXPECT_GT(maxEte, CurrentFlight.BlockTime);
    EXPECT_LT(CurrentFlight.MinEte, CurrentFlight.BlockTime);
    // A taxi time outside 1..55 becomes (engines + 1) x 3.
    EXPECT_EQ(GetMaxEteBase(100, 800, 0), GetMaxEteBase(100, 800, 9));
    // The delay flag adds 20 minutes first and 10 % afterwards, in whole minutes: a base of 100
    // would give 120 x 11 / 10 = 132.
    PlanIn.DelayFlags[0] = 1;
    EXPECT_EQ(GetMaxEte(100, 800, 9), (GetMaxEteBase(100, 800, 9) + 20) * 11 / 10);
    // A priority flight meets the block time halfway; on page 14 that is the typed one.
    const int plain = GetMaxEteBase(100, 800, 9);
    // The plain value had to be read before this flag is set, since the same call now returns the
    // halved distance to the block time. With a plain value of 130 and a block time of 100 the
    // result would be 115.
    CurrentFlight.Special = 1;
    // The typed time is already set for the next check but has no effect there; it replaces the
    // block time once the page is 14.
    PlanIn.TypedBlockTime = 300;
    EXPECT_EQ(GetMaxEteBase(100, 800, 9), 100 + (plain - 100) / 2);
    Pages.PageId = 14;
    EXPECT_EQ(GetMaxEteBase(100, 800, 9), 300 + (plain - 300) / 2);
}

TEST_F(FuelTest, FuelForBlockTimeRoundsUpToTheNextThousand) {
    AddRow("KSEA", 47.449, -122.309, 433);
    AddRow("KPDX", 45.589, -122.598, 31);
    std::strcpy(CurrentFlight.Departure, "KSEA");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    // A limit that is already a whole thousand still moves up a full step, so 12000 gives 13000,
    // while the 9500 further down is stored as it is.
    ScriptedFuelLimit = 12000;
    FuelForBlockTime(60);
    EXPECT_EQ(CurrentFlight.BlockFuel, 13000);
    ScriptedFuelLimit = 9500;
    FuelForBlockTime(60);
    EXPECT_EQ(CurrentFlight.BlockFuel, 9500);
    // No row was added for this departure, and the failure is reported as -1 rather than as a fuel
    // figure.
    std::strcpy(CurrentFlight.Departure, "ZZZZ");
    EXPECT_EQ(FuelForBlockTime(60), -1);
}

TEST_F(FuelTest, FuelBurnReportNeedsAllTimes) {
    // With no times recorded the report is replaced by one line listing all six of them.
    CFBFF();
    EXPECT_TRUE(Logged("CFBFF Time Failure - Out:0, Off:0, TOC:0, TOD:0, On:0, In:0."));
    // The times come from two places: top of climb and top of descent from PlanIn, the others from
    // Monitor. The out time is not set here, and the report still appears.
    Monitor.OffMinute = 10, PlanIn.MinutesToc = 30, PlanIn.MinutesTod = 90, Monitor.OnMinute = 110,
    Monitor.InMinute = 120;
    // Each figure is the difference of two neighbouring readings, for example climb 9800 - 8800 =
    // 1000. Flight runs from off to on (9800 - 5700 = 4100) and block from out to in (10000 - 5600
    // = 4400).
    PlanIn.FuelLoaded = Monitor.OutFuel = 10000, Monitor.OffFuel = 9800, PlanIn.FuelToc = 8800,
    PlanIn.FuelTod = 6000, Monitor.OnFuel = 5700, Monitor.InFuel = 5600;
    CFBFF();
    EXPECT_TRUE(Logged("Fuel Used:  Taxi out=200, Climb=1000, Cruise=2800, Descent=300, Taxi in=100, Total Taxi=300, "
                       "Total Flight=4100, Total Block=4400."));
    // Climb lasts from minute 10 to minute 30, and 1000 lb in 20 minutes is 3000 lb per hour.
    EXPECT_TRUE(Logged("CLB PPH = 3000.0"));
}

TEST_F(FuelTest, ProfileTakesEngineDefaultsOnADirectRoute) {
    AddRow("KSEA", 47.449, -122.309, 433);
    AddRow("KPDX", 45.589, -122.598, 31);
    // A zero climb rate counts as not given, which is what brings in the default of 2000 ft/min.
    Aircraft.ClimbRate = 0;
    ASSERT_EQ(DirectRoute("TEMP", "KSEA", "KPDX", 20000), 1);
    int fuel = 0;
    CP(fuel);
    EXPECT_EQ(FlightPlan.ClimbRate, 2000);
    EXPECT_EQ(FlightPlan.ClimbSpeed, 300);
    EXPECT_EQ(FlightPlan.CruiseSpeed, 285);
    EXPECT_EQ(FlightPlan.DescentSpeed, 270);
    EXPECT_TRUE(Logged("CP(DBZ) PFPM2"));
    // The single leg holds both the top of climb and the top of descent, and phase 6 stands for
    // that.
    EXPECT_EQ(FlightPlan.Prof.Phase[1], 6);
    EXPECT_EQ(FlightPlan.Prof.ExpectedAltitude[1], 31);  // the destination elevation at the end
    EXPECT_TRUE(Logged("CP() Exiting"));
}

TEST_F(FuelTest, LegPhasesAlongARoute) {
    // Five waypoints make four legs; leg i ends at waypoint i, so index 0 has no distance.
    FlightPlan.Count = 5;
    const int legs[] = {0, 20, 100, 100, 20};
    for (int i = 1; i < 5; ++i) FlightPlan.Prof.LegDistance[i] = legs[i];
    // Top of climb at 30 nm, top of descent at 200 nm of 240.
    struct Case {
        int leg, start, end, phase;
    } cases[] = {{1, 0, 20, 1}, {2, 20, 120, 2}, {3, 120, 220, 4}, {4, 220, 240, 5}};
    for (const auto& c : cases) {
        int climb, cruise, descent;
        // The end of the leg is passed before its start. The three outputs are distances: leg 2
        // from 20 to 120 nm has 10 nm of climb and 90 nm of cruise, and together they must fill
        // the leg.
        LegTimes(c.leg, 30, 200, c.end, c.start, &climb, &cruise, &descent);
        EXPECT_EQ(FlightPlan.Prof.Phase[c.leg], c.phase) << c.leg;
        EXPECT_EQ(climb + cruise + descent, legs[c.leg]) << c.leg;
    }
    int climb, cruise, descent;
    // A leg that begins on the mark itself has no climb left in it, so it is pure cruise (3) and
    // not climb into cruise (2).
    LegTimes(2, 30, 200, 130, 30, &climb, &cruise, &descent);  // starts exactly at the top of climb
    EXPECT_EQ(FlightPlan.Prof.Phase[2], 3);
}

TEST_F(FuelTest, WaypointAltitudeCap) {
    AddRow("KLOW", 39.0, -106.0, -100);
    std::strcpy(FlightPlan.Active.DestinationId, "KLOW");
    FlightPlan.Count = 4;
    // The plan's altitude caps; only a plan below 1000 ft gives way to the aircraft's.
    struct Case {
        // Here alt is the waypoint's altitude before the call and changed is the return value. An
        // altitude of 0 is lifted to the departure's 400 ft and counts as a change. In the last
        // row waypoint 4 lies past the route's indices 0 to 3, so its 25000 stays although the
        // plan says 20000.
        int planAlt, aircraftAlt, departureAlt, wp, alt, changed, expected;
    } cases[] = {
        {20000, 800, 400, 1, 15000, 0, 15000},
        {500, 35000, 400, 1, 20000, 0, 20000},
        {500, 18000, 400, 1, 20000, 1, 18000},
        {20000, 35000, 400, 1, 25000, 1, 20000},
        {20000, 35000, 400, 1, 0, 1, 400},
        {20000, 35000, -50, 1, 0, 0, 0},   // below-sea-level departure
        {20000, 35000, 400, 2, 0, 0, 0},   // below-sea-level destination
        {20000, 35000, 400, 4, 25000, 0, 25000},
    };
    for (const auto& c : cases) {
        FlightPlan.Active.CruisingAltitude = c.planAlt;
        Aircraft.CruiseAltitude = c.aircraftAlt;
        FlightPlan.Prof.ExpectedAltitude[0] = FlightPlan.Prof.ExpectedAltitude[1] = c.departureAlt;
        // This must follow the line above, which also fills index 1. When waypoint 1 is under
        // test, the departure altitude remains in index 0 alone.
        FlightPlan.Prof.ExpectedAltitude[c.wp] = c.alt;
        EXPECT_EQ(CapWaypointAltitude(c.wp), c.changed) << c.planAlt << "/" << c.aircraftAlt << " wp " << c.wp;
        EXPECT_EQ(FlightPlan.Prof.ExpectedAltitude[c.wp], c.expected) << c.planAlt << "/" << c.aircraftAlt;
    }
}

TEST_F(FuelTest, WindComponentAndLightsAltitude) {
    // Equal directions mean a headwind, which is negative; a wind from the opposite side counts as
    // positive.
    GetWindComponent(90, 90, 20, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ProfileVals.WindComponent, -20);
    GetWindComponent(90, 270, 20, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ProfileVals.WindComponent, 20);

    AddRow("KHIG", 39.0, -106.0, 7000);
    AddRow("KLOW", 39.5, -105.0, 200);
    AddRow("KMID", 39.2, -105.5, 6000);
    std::strcpy(CurrentFlight.Destination, "KLOW");
    std::strcpy(CurrentFlight.Departure, "KHIG");
    CheckLightsAltitude();
    // The 7000 ft departure raises the altitude to 7000 + 10000. At 6000 ft the plain 10000
    // applies, so the switch lies somewhere between these two elevations.
    EXPECT_EQ(ProfileVals.LightsAltitude, 17000);
    std::strcpy(CurrentFlight.Departure, "KMID");
    CheckLightsAltitude();
    EXPECT_EQ(ProfileVals.LightsAltitude, 10000);
}

TEST_F(FuelTest, DiscoveryLogTracesEveryLegOfTheProfile) {
    AddRow("KSEA", 47.449, -122.309, 433);
    AddRow("KPDX", 45.589, -122.598, 31);
    const struct {
        const char* ident;
        double lat, lon;
    } route[] = {{"KSEA", 47.449, -122.309},
                 {"OLM", 46.97, -122.90},
                 {"BTG", 45.75, -122.59},
                 {"KPDX", 45.589, -122.598}};
    std::strcpy(FlightPlan.Active.DepartureId, "KSEA");
    std::strcpy(FlightPlan.Active.DestinationId, "KPDX");
    FlightPlan.Active.CruisingAltitude = 20000;
    FlightPlan.Count = 4;
    for (int i = 0; i < 4; ++i) {
        std::strcpy(FlightPlan.Wp.Ident[i], route[i].ident);
        FlightPlan.Wp.Lat[i] = route[i].lat;
        FlightPlan.Wp.Lon[i] = route[i].lon;
    }
    // The silent run has to come first, because its checks ask that no such line is in the log
    // yet.
    Options.EnableDiscoveryLogging = 0;
    int fuel = 0;
    CP(fuel);
    EXPECT_FALSE(Logged("CP(t"));
    EXPECT_FALSE(Logged("PWCF("));

    Options.EnableDiscoveryLogging = 1;
    CP(fuel);
    const ProfileColumns& p = FlightPlan.Prof;
    int route_nm = 0;
    for (int i = 1; i < 4; ++i)
        route_nm += p.LegDistance[i];
    // Climb (20000 - 433) / 2000 min at 300/60 nm/min; descent (20000 - 31) / 2000 min at 270/60.
    const int toc = 48, tod = route_nm - 44;
    char line[160];
    // The climb takes 9.78 minutes x 5 nm = 48.9 and the descent 9.98 x 4.5 = 44.9; both lose
    // their fraction, hence 48 and 44. The descent mark is counted back from the sum of the
    // whole-mile legs.
    std::snprintf(line, sizeof line, "CP(t%d:t%d)", toc, tod);
    EXPECT_TRUE(Logged(line)) << line;
    // Running distance from the departure; each leg starts where the one before it ended, as the
    // logged c1 and c2 must show.
    int start = 0;
    for (int i = 1; i < 4; ++i) {
        const int end = start + p.LegDistance[i];
        std::snprintf(line, sizeof line, "CP()PWCA(t1:%d, t2:%d, ph:%d, c1:%d, c2:%d, d1:", toc, tod,
                      p.Phase[i], start, end);
        EXPECT_TRUE(Logged(line)) << line;
        std::snprintf(line, sizeof line, "CP()PWCA(#%d:%d=%d:%d)", i, p.LegCourse[i], p.WindDirection[i],
                      p.WindSpeed[i]);
        EXPECT_TRUE(Logged(line)) << line;
        std::snprintf(line, sizeof line, "CP()PWCA(#%d:%d=%d)", i, p.LegCourse[i], p.WindComponent[i]);
        EXPECT_TRUE(Logged(line)) << line;
        std::snprintf(line, sizeof line, "PWCF(i:%d d:%d d:%d c:", i, start, end);
        EXPECT_TRUE(Logged(line)) << line;
        // The last leg's fuel gains half the taxi fuel after its line.
        const int legFuel = i == 3 ? p.LegFuel[i] - CurrentFlight.TaxiFuel / 2 : p.LegFuel[i];
        std::snprintf(line, sizeof line, " fl:%d)", legFuel);
        EXPECT_TRUE(Logged(line)) << line;
        start = end;
    }
}

TEST_F(FuelTest, PredictedAltitudeFollowsTheMonitorsSamples) {
    Monitor.IndicatedAltitude = 10000;
    Monitor.VerticalSpeed = 1500;
    LinkInputs.GroundSpeed = 300.0;
    EXPECT_DOUBLE_EQ(GetPredictedAltitude(30), 19000.0); // 30 nm = 6 minutes at 1500 fpm
    ProfileVals.MaxExpectedAltitude = 15000;
    EXPECT_DOUBLE_EQ(GetPredictedAltitude(30), 15000.0);
    // The maximum becomes 16000 first, and the climb to 25000 is then cut back to it.
    Monitor.IndicatedAltitude = 16000; // above the expected maximum: it is raised
    EXPECT_DOUBLE_EQ(GetPredictedAltitude(30), 16000.0);
    EXPECT_EQ(ProfileVals.MaxExpectedAltitude, 16000);
    // In 60 nm, or 12 minutes, this descent would lose 36000 ft and end at -20000, so the known
    // destination's elevation takes over.
    Monitor.VerticalSpeed = -3000;
    ProfileVals.DestinationKnown = 1;
    ProfileVals.DestinationElevation = 5000;
    EXPECT_DOUBLE_EQ(GetPredictedAltitude(60), 5000.0); // never below the destination
}

TEST_F(FuelTest, TypedDestinationAndAlternateReplaceTheFlights) {
    std::strcpy(CurrentFlight.Destination, "KPDX");
    std::strcpy(CurrentFlight.Alternate, "KOLM");
    // The typed destination is kept in PlanIn but the typed alternate in Monitor; one call copies
    // both.
    std::strcpy(PlanIn.TypedDestination, "KSEA");
    std::strcpy(Monitor.TypedAlternate, "KBFI");
    EXPECT_EQ(CopyUserDest(), 0); // only while the edit is active
    EXPECT_STREQ(CurrentFlight.Destination, "KPDX");
    PlanIn.DestinationEditActive = 1;
    EXPECT_EQ(CopyUserDest(), 1);
    EXPECT_STREQ(CurrentFlight.Destination, "KSEA");
    EXPECT_STREQ(CurrentFlight.Alternate, "KBFI");
    EXPECT_EQ(CopyUserDest(), 0); // nothing differs any more
}

TEST_F(FuelTest, LegSlotRoundTrip) {
    AddRow("KSEA", 47.449, -122.309, 433);
    AddRow("KPDX", 45.589, -122.598, 31);
    AddRow("KOLM", 46.969, -122.902, 209);
    FlightInputs& f = CurrentFlight;
    f.FlightNumber = 412, f.Sequence = 2, f.DepartureTime = 930, f.ArrivalTime = 1030, f.Payload = 20000;
    f.BlockFuel = 15000, f.BlockTime = 62, f.Distance = 114, f.Course = 191;
    std::strcpy(f.Departure, "KSEA");
    std::strcpy(f.Destination, "KPDX");
    std::strcpy(f.Alternate, "KOLM");
    std::strcpy(f.RouteIcaos[0], "KSFO");
    CopyStateToLeg(7);
    // Clearing the live state ensures that what is read below came out of slot 7.
    ResetWorldInputs();
    Aircraft.CruiseSpeed = 450;
    CopyLegToState(7);
    EXPECT_EQ(f.FlightNumber, 412);
    EXPECT_EQ(f.Sequence, 2);
    EXPECT_STREQ(f.Destination, "KPDX");
    EXPECT_STREQ(f.Alternate, "KOLM");
    EXPECT_STREQ(f.RouteIcaos[0], "KSFO");
    EXPECT_EQ(f.BlockFuel, 15000);
    // Fuel was never set before the copy; restoring the leg fills it from the block fuel.
    EXPECT_EQ(f.Fuel, 15000);
    EXPECT_EQ(f.BlockTime, 62);
    // The alternate's index is looked up from its identifier: KOLM is the third row added, so 2.
    EXPECT_EQ(f.AlternateIndex, 2);
}

TEST_F(FuelTest, OfferedLegStoresTheBlockFuel) {
    AddRow("KSEA", 47.449, -122.309, 433);
    AddRow("KPDX", 45.589, -122.598, 31);
    FlightInputs& f = CurrentFlight;
    std::strcpy(f.Departure, "KSEA");
    std::strcpy(f.Destination, "KPDX");
    f.Payload = 20000;
    // The stale value must not reach the slot; what is stored is the block fuel.
    f.Fuel = 999;  // left over from an earlier profile
    CopyStateToLeg(3);
    EXPECT_GT(f.BlockFuel, 0);  // the destination was set up for it
    EXPECT_EQ(LegTable.TotalFuel[3], f.BlockFuel);
    // A block fuel that is already set is kept and stored, not worked out again.
    f.BlockFuel = 8000;
    CopyStateToLeg(4);
    EXPECT_EQ(LegTable.TotalFuel[4], 8000);
}

} // namespace
