// Block times, ETE and fuel in the formulas' integer steps.
#include "legacy/common/times.h"
#include "world_env.h"

namespace {

using namespace legacy;

class LegacyTimes : public WorldEnv {
protected:
    void SetUp() override {
        WorldEnv::SetUp();
        LegacyAircraftPlanning& p = Performance;
        p.CruiseSpeed = 300;
        p.ClimbSpeed = 180;    // 3 nm a minute
        p.DescentSpeed = 240;  // 4 nm a minute
        p.ClimbFpm = 1000;
        p.CruiseAlt = 10000;   // 10 minutes: 30 nm of climb, 40 of descent
        p.MaxHeadwind = 50;
        p.FuelCapacity = 20000;
        p.CruiseBurn = 10;
        p.ClimbBurn = 20;
        p.DescentBurn = 6;
        p.MaxLandingWeight = 60000;
        p.EmptyWeight = 40000;
    }
};

TEST_F(LegacyTimes, BlockTimeSplitsAShortFlightBetweenClimbAndDescent) {
    int c, d;
    ClimbDescentDistance(10000, &c, &d);
    EXPECT_EQ(c, 30);
    EXPECT_EQ(d, 40);
    // 10 nm: 5 and 5, no cruise: 500/180=2 x60/100=1, 500/240=2 -> 1, + taxi 10 + 1.
    CalcBlockTime(10, 10, 10000);
    EXPECT_EQ(Plan.Ete, 13);
    // 370 nm: 30/40 and 300 of cruise: 3000/180=16->9, 4000/240=16->9, 30000/300=100->60.
    CalcBlockTime(370, 10, 10000);
    EXPECT_EQ(Plan.Ete, 9 + 10 + 9 + 60 + 1);
    // Headwind 50: 3000/130=23->13, 4000/190=21->12, 30000/250=120->72.
    EXPECT_EQ(Plan.MaxEte, 13 + 10 + 12 + 72 + 1);
    // Tailwind 50: 3000/230=13->7, 4000/290=13->7, 30000/350=85->51.
    EXPECT_EQ(Plan.MinEte, 7 + 10 + 7 + 51 + 1);
    // A priority flight's limits lie halfway.
    Plan.Special = 1;
    EXPECT_EQ(GetMaxEte(89, 370, 10), 89 + (108 - 89) / 2);
    EXPECT_EQ(GetMinEte(89, 370, 10), 89 - (89 - 76) / 2);
}

TEST_F(LegacyTimes, AShortFlightKeepsItsLimitsAroundTheBlockTime) {
    // 10 nm against 30 + 40 nm of climb and descent: every time splits it
    // 5 and 5, so the limits and the still-air time stay around the ETE.
    CalcBlockTime(10, 10, 10000);
    ASSERT_EQ(Plan.Ete, 13);
    EXPECT_EQ(Plan.MinEte, 12);   // 500/230=2->1, 500/290=1->0
    EXPECT_EQ(Plan.MaxEte, 13);   // 500/130=3->1, 500/190=2->1
    CalcAdjustedTime(10, 10, 10000, 0);
    EXPECT_EQ(Plan.AdjustedTime, Plan.Ete);
}

TEST_F(LegacyTimes, TheLimitsUseTheFlightsPlannedLevel) {
    // At 5000 ft: 15 nm of climb, 20 of descent; headwind 50 over 370 nm:
    // 1500/130=11->6, 2000/190=10->6, 33500/250=134->80.
    Plan.CruiseAlt = 5000;
    EXPECT_EQ(GetMaxEte(89, 370, 10), 6 + 10 + 6 + 80 + 1);
    Plan.CruiseAlt = 0;   // none planned: the aircraft's level
    EXPECT_EQ(GetMaxEte(89, 370, 10), 13 + 10 + 12 + 72 + 1);
}

TEST_F(LegacyTimes, FuelStopsAddToTheBlockTime) {
    Plan.Shortfall = 1100;
    Performance.FuelCapacity = 5000;
    CalcBlockTime(370, 10, 10000);
    EXPECT_EQ(Plan.Ete, 89 + (1100 / 5000 + 1) * (10000 / 1000 + 10));
}

TEST_F(LegacyTimes, PlannedFuelRoundsUpToTheNextHundredAndIsCapped) {
    Performance.CruiseBurn = 10;
    struct Case {
        int cruiseMinutes, reserve, payload, capacity, fuel, shortfall;
    } cases[] = {
        {240, 0, 0, 20000, 3100, 0},      // 2400 + 600: exactly 3000
        {239, 0, 0, 20000, 3000, 0},      // 2990
        {240, 100, 0, 20000, 3200, 0},
        {540, 0, 0, 5000, 5000, 1100},    // 6100 planned on 5000 of tanks
        {240, 0, 18000, 20000, 2000, 1100},   // 60000 - 40000 - 18000 leaves 2000
    };
    for (const Case& c : cases) {
        Performance.FuelReserve = c.reserve;
        Performance.FuelCapacity = c.capacity;
        EXPECT_EQ(EF(0, c.cruiseMinutes, 0, 0, c.payload), c.fuel) << c.cruiseMinutes;
        EXPECT_EQ(Plan.Shortfall, c.shortfall) << c.cruiseMinutes;
    }
    // The parts: trip, taxi, the 15 and 45 minute amounts, average burn.
    Performance.FuelCapacity = 20000;
    EF(10, 60, 10, 10, 0);
    EXPECT_EQ(Plan.TripFuel, 10 * 20 + 60 * 10 + 10 * 6);
    EXPECT_EQ(Plan.TaxiFuel, 10 * 3);
    EXPECT_EQ(Plan.Fuel15, 150);
    EXPECT_EQ(Plan.Fuel45, 450);
    EXPECT_EQ(Plan.AverageBurn, 860 / 90);
}

TEST_F(LegacyTimes, AlternateMinutesComeFromTheTable) {
    Put("Config/Airports.cfg", "KDST,8000,1,0,0,0.0,0.0,Dest,0\nKALT,8000,1,0,0,0.0,1.0,Alt,0\n");
    Performance.Range = 3000;
    ASSERT_EQ(LSA(), 1);
    std::snprintf(Plan.Destination, sizeof Plan.Destination, "KDST");
    std::snprintf(Plan.Alternate, sizeof Plan.Alternate, "KALT");
    // 60 nm at 300 kt: 6000/300 = 20 -> 12 minutes.
    EXPECT_EQ(EF(0, 240, 0, 0, 0), ((2400 + 10 * (12 + 60)) / 100 + 1) * 100);
    EXPECT_EQ(Plan.AlternateFuel, 120);
}

TEST_F(LegacyTimes, TripEstimateAndBlockFuel) {
    Put("Config/Airports.cfg", "KDEP,5000,1,0,0,0.0,0.0,Dep,0\nKDST,8000,1,0,0,0.0,6.1667,Dest,0\n");
    Performance.Range = 3000;
    ASSERT_EQ(LSA(), 1);
    std::snprintf(Plan.Destination, sizeof Plan.Destination, "KDST");
    EXPECT_EQ(EstimateTrip(0, 10000, "KNONE"), -1);
    // 370 nm: 9 + 60 + 9 flight minutes.
    EXPECT_EQ(EstimateTrip(0, 10000, "KDEP"), 78);
    EXPECT_EQ(Plan.Distance, 370);
    EXPECT_EQ(Plan.DepartureTaxi, 7);
    EXPECT_EQ(Plan.TotalTaxi, 16);
    EXPECT_EQ(Plan.PlannedFuel, EF(9, 60, 9, 16, 0));
    // No cruise left at 60000 ft (180 + 240 nm of climb and descent).
    EXPECT_EQ(EstimateTrip(0, 60000, "KDEP"), -2);

    std::snprintf(Plan.Departure, sizeof Plan.Departure, "KDEP");
    EXPECT_EQ(FuelForBlockTime(120), 120 - 16 - 1);
    EXPECT_EQ(Plan.PlannedFuel, EF(9, 120 - 16 - 9 - 9 - 1, 9, 16, 0));
    // A block of 0 minutes: a negative cruise, and no division by zero.
    EXPECT_EQ(FuelForBlockTime(0), -17);
    Plan.Departure[0] = '\0';
    EXPECT_EQ(FuelForBlockTime(120), -1);
}

TEST_F(LegacyTimes, SpeedsAtOrBelowZeroAreHeldAtOneKnot) {
    Performance.ClimbSpeed = 40;
    Performance.DescentSpeed = 60;
    Performance.CruiseSpeed = 100;
    Performance.MaxHeadwind = 200;
    const int t = GetMaxEte(50, 100, 10);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 1000000);
    EXPECT_TRUE(Logged("Headwind margin 200 leaves a speed below 1 kt (climb 40, descent 60, cruise 100): held at 1"));
    // A headwind that stops the aircraft, and a cruise speed of 0.
    CalcAdjustedTime(100, 10, 10000, -300);
    EXPECT_GT(Plan.AdjustedTime, 0);
    // A headwind that stops the climb and descent but not the cruise: no
    // distance is flown at the held 1 kt, the cruise at 140 kt takes
    // 10000/140=71->42.
    Performance.CruiseSpeed = 300;
    CalcAdjustedTime(100, 10, 10000, -160);
    EXPECT_EQ(Plan.AdjustedTime, 0 + 10 + 0 + 42 + 1);
    EXPECT_TRUE(Logged("Wind -160 leaves a speed below 1 kt (climb 40, descent 60, cruise 300): held at 1"));
    Performance.CruiseSpeed = 0;
    Performance.ClimbFpm = 0;
    CalcBlockTime(100, 10, 10000);
    EXPECT_GT(Plan.Ete, 0);
    EXPECT_TRUE(Logged("Aircraft speeds below 1 (climb 40, descent 60, cruise 0 kt, climb rate 0 fpm): held at 1"));
}

TEST_F(LegacyTimes, WindAdjustsEverySpeed) {
    // Tailwind 60: climb 240 (4 nm/min: 40 nm), descent 300 (5: 50 nm).
    CalcAdjustedTime(370, 10, 10000, 60);
    // 4000/240=16->9, 5000/300=16->9, 28000/360=77->46.
    EXPECT_EQ(Plan.AdjustedTime, 9 + 10 + 9 + 46 + 1);
}

} // namespace

namespace {

TEST(LegacyBlockMargins, TolerancesGrowWithThePlannedMinutes) {
    const struct {
        int planned, actual;
        int margin, late, early;
    } cases[] = {
        {52, 50, 2, 5, 10},      // 2 and 7: the floors
        {60, 70, -10, 5, 10},    // 3 and 9: 3 is no more than 3, 9 is above 8
        {80, 80, 0, 5, 13},
        {100, 90, 10, 6, 16},
        {300, 0, 300, 16, 46},
    };
    for (const auto& k : cases) {
        int late = -1, early = -1;
        EXPECT_EQ(legacy::GetBlockMargins(k.planned, k.actual, &late, &early), k.margin) << k.planned;
        EXPECT_EQ(late, k.late) << k.planned;
        EXPECT_EQ(early, k.early) << k.planned;
    }
    EXPECT_EQ(legacy::GetBlockMargins(40, 45, nullptr, nullptr), -5);
}

} // namespace
