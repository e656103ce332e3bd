// The payload plan: its draws, its limits and its log line.
#include "dispatch_env.h"

namespace {

// Runs MakePayload with a seeded or scripted random generator and reads the outcome from the
// global Plan and from the log. SetUp fills the catalogue and fixes the airline's load at 75,
// which the scripted test builds its figures on. A test that plans more than once calls
// ResetDispatchState before the next run, because Plan and the other globals outlive a call. The
// seat table for baggage is checked apart, without the fixture.
class PayloadTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        StandardCatalogue();
        Airline.LoadAvg = 75;
        Airline.PaxPct = 50;
    }
    // Takes the last matching line, so after several plans in one test it is the newest one. No
    // match gives an empty string, which the caller has to rule out before comparing two lines.
    std::string PlanLine() const {
        const std::vector<std::string> lines = LogStarting("MP() EM:");
        return lines.empty() ? std::string() : lines.back();
    }
};

// Compares the raw bytes, so a field added to PayloadPlan is covered without a change here. This
// holds as long as the struct stays plain data.
bool SamePlan(const PayloadPlan& a, const PayloadPlan& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PayloadTest, TheSameSequenceGivesTheSamePlanAndLine) {
    win::Srand(4242);
    ASSERT_EQ(MakePayload(0), 1);
    const PayloadPlan first = Plan;
    const std::string line = PlanLine();
    ASSERT_FALSE(line.empty());

    // Both the state and the seed go back to their start; reseeding alone would leave the first
    // plan's results in place for the second run.
    ResetDispatchState();
    win::Srand(4242);
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_TRUE(SamePlan(first, Plan));
    EXPECT_EQ(PlanLine(), line);
    EXPECT_GT(Plan.PaxCount, 0);
    EXPECT_LE(Plan.PaxCount, 100);

    // Another sequence gives another plan: the draws do matter.
    ResetDispatchState();
    win::Srand(99);
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_FALSE(SamePlan(first, Plan));
}

TEST_F(PayloadTest, TheDrawsComeInThePlansOrder) {
    // A passenger flight always has a minimum of one: cargo percentage (2
    // draws), the load-factor variation (1 or 2), the variance (1), one
    // draw per passenger's baggage.
    const struct {
        std::vector<int> head;
        // LoadFactor is kept before the variance and the passenger count after it. First row: 75
        // stays 75, then 75 + 5 = 80 passengers. Second row: 75 - 20 = 55, then 55 - 10 = 45.
        int loadFactor, pax;
    } cases[] = {
        {{0, 0, 10, 15}, 75, 80},      // no variation; variance +5
        {{0, 0, 60, 20, 0}, 55, 45},   // variation -20; variance -10
    };
    for (const auto& c : cases) {
        ResetDispatchState();
        win::ClearRandScript();
        std::vector<int> draws = c.head;
        for (int i = 0; i < c.pax; ++i) draws.push_back(i % 2 ? 7 : 3);  // baggage 38 and 42 lb
        win::ScriptRand(draws);
        ASSERT_EQ(MakePayload(0), 1);
        EXPECT_EQ(Plan.LoadFactor, c.loadFactor);
        EXPECT_EQ(Plan.PaxCount, c.pax);
        // This is the figure for the seat count, not the mean of the draws: in the second row the
        // draws average slightly below 40.
        EXPECT_EQ(Plan.AvgBaggage, 40);
        // The odd passengers drew 7 and the even ones 3. For 45 passengers that is 22 * 42 + 23 *
        // 38 = 1798 lb.
        EXPECT_EQ(Plan.BaggageWeight, (c.pax / 2) * 42 + (c.pax - c.pax / 2) * 38);
        // A floor, not the exact payload: the crew's 680 lb, then 170 lb and 40 lb a passenger.
        // For 80 passengers it is 680 + 13600 + 3200 = 17480.
        EXPECT_GE(Plan.PlannedPayload, 680 + c.pax * 170 + c.pax * 40);
    }
}

TEST_F(PayloadTest, AHighAirlineLoadFactorSetsTheMinimumPassengers) {
    Airline.LoadAvg = 95;
    win::Srand(1);
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_NE(PlanLine().find(", MP:90,"), std::string::npos) << PlanLine();
    EXPECT_GE(Plan.PaxCount, 90);
}

TEST_F(PayloadTest, PayloadsAboveFiveThousandPoundsAreWholeHundreds) {
    FlightType = FLIGHT_TYPE_CARGO;
    Plane.PlaneJumpseats = 0;
    Airline.LoadAvg = 80;
    // Counts the plans that reached the rounding check; without it the test would pass even if no
    // seed gave more than 5000 lb.
    int above = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        ResetDispatchState();
        win::Srand(seed);
        ASSERT_EQ(MakePayload(0), 1);
        EXPECT_EQ(Plan.PaxCount, 0);
        if (Plan.PlannedPayload > 5000) {
            ++above;
            EXPECT_EQ(Plan.PlannedPayload % 100, 0) << "seed " << seed << ": " << Plan.PlannedPayload;
        }
    }
    EXPECT_GT(above, 0);
}

TEST_F(PayloadTest, ACargoMapFlightCarriesAtLeastItsShareOfTheHolds) {
    FlightType = FLIGHT_TYPE_CARGO;
    Plane.PlaneJumpseats = 0;
    // With an airline load of 0 the plan has to lean on the minimum share of the holds.
    Airline.LoadAvg = 0;
    for (int i = 0; i < 2; ++i) {
        // The same load goes into the map slots and the payload stations. Two entries of 10 units
        // at 1000 lb make the 20000 lb asserted below, all in class 1.
        StationSlot& m = Mapping.Slots[i];
        m.LoadClass = 'G';
        m.Declared = 1;
        m.Priority = 1;
        m.Units = 10;
        m.UnitWeight = 1000;
        PayloadStations[i].LoadClass = 'G';
        PayloadStations[i].Declared = 1;
        PayloadStations[i].Units = 10;
        PayloadStations[i].UnitWeight = 1000;
    }
    ASSERT_EQ(SumClassWeight(1), 20000);
    ASSERT_EQ(SumClassUnits(2), 0);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        ResetDispatchState();
        win::Srand(seed);
        ASSERT_EQ(MakePayload(0), 1);
        EXPECT_EQ(Plan.PaxCount, 0);
        // The crew of four at 170 lb, at least 5 percent of the 20,000 lb
        // holds, at most the holds.
        EXPECT_GE(Plan.PlannedPayload, 680 + 1000) << seed;
        EXPECT_LE(Plan.PlannedPayload, 680 + 20000) << seed;
    }
}

TEST_F(PayloadTest, ACapacityBelowOneHundredPoundsMakesNoPlan) {
    // Marker values: they must survive the refusal. Capacity and average baggage are set even so,
    // which shows that they are stored before the plan is given up.
    Plan.PaxCount = 12;
    Plan.PlannedPayload = 3456;
    Plane.PlaneMaxPayload = 60;
    win::Srand(3);
    EXPECT_EQ(MakePayload(0), -1);
    EXPECT_EQ(Plan.PayloadCapacity, 60);
    EXPECT_EQ(Plan.PaxCount, 12);
    EXPECT_EQ(Plan.PlannedPayload, 3456);
    EXPECT_EQ(Plan.AvgBaggage, 40);
    // Flight planning's form reports the failure as a negative payload.
    EXPECT_EQ(MakePayload(0, 0), -1);
}

TEST_F(PayloadTest, MorePassengersThanSeatsTakeTheSeatsWhenTheFuelFits) {
    // The request exceeds the 100 seats by 40 and is cut to the seats, not refused.
    Plan.RequestedPax = 140;
    win::Srand(5);
    ASSERT_EQ(MakePayload(0), 1);
    EXPECT_EQ(Plan.PaxCount, 100);
}

TEST_F(PayloadTest, PlanningFormReturnsThePlannedPayload) {
    win::Srand(8);
    // With the second argument the result is the payload in pounds instead of the plain 1 for
    // success.
    const int payload = MakePayload(0, 0);
    EXPECT_GT(payload, 0);
    EXPECT_EQ(payload, Plan.PlannedPayload);
}

TEST(AvgBaggage, BySeatCount) {
    const struct {
        int seats, pounds;
    } cases[] = {{4, 10}, {5, 20}, {19, 20}, {20, 30}, {89, 30}, {90, 40}, {149, 40}, {300, 40}, {500, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetAvgBaggage(c.seats), c.pounds) << c.seats;
        // The function also stores its answer in Plan, so calling it changes shared state.
        EXPECT_EQ(Plan.AvgBaggage, c.pounds);
    }
}

} // namespace
