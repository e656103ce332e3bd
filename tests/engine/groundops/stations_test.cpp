// Payload stations, fuel tanks and the weight figures.
#include "engine/core/log.h"
#include "engine/state/departure.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/ramp.h"
#include "groundops_env.h"

// Sets simulator variables and global records by hand, calls one load or fuel function and checks
// its result with the records it leaves. Some calls build on others: ReadSimStations fills the
// stations that ClearPayload empties, and GetFuelTanks fills the tanks that CompareFuelLoad
// judges. Most tests change one record in steps, so each expectation rests on the lines before it.
class StationsTest : public GroundEnv {};

TEST_F(StationsTest, TwoHundredStationsGiveOneHundredSixty) {
    std::string longName(20, 'L');
    const char* names[] = {"Pilot", longName.c_str()};
    SetStations(2, names);
    // This replaces the count of 2 from SetStations; the reader holds it to 160.
    SetSim("(A:PAYLOAD STATION COUNT,number)", 200);
    ReadSimStations();
    EXPECT_EQ(LoadState.SimStationCount, 160);
    EXPECT_STREQ(SimStations[0].Name, "Pilot");
    // The 20-character name is not kept. The station gets a name made from its index, which starts
    // at 0.
    EXPECT_STREQ(SimStations[1].Name, "Station 1");
    // Stations the link has no data for read as 0 with a bounded number of lines.
    EXPECT_TRUE(Logged("ERROR: Weight sought for station: 3"));
    EXPECT_EQ(LoadState.StationErrorLines, 200);
    EXPECT_EQ(LinkInputs.StationCount, 160);
}

TEST_F(StationsTest, MaxPaxByWeight) {
    const double weights[] = {5000, 3000};
    SetStations(2, nullptr, weights);
    FlightType = FLIGHT_TYPE_PAX;
    Plane.PlaneSeats = 150;
    GetMaxPax();
    // The station weights add up to 8000, which gives 40 at 200 each. That is below the 150 seats,
    // so weight decides.
    EXPECT_EQ(LoadState.MaxPax, 40);
    FlightType = FLIGHT_TYPE_CARGO;
    Plane.PlaneJumpseats = 4;
    GetMaxPax();
    // On a cargo flight the 4 jump seats set the limit, although the weights would still allow 40.
    EXPECT_EQ(LoadState.MaxPax, 4);
}

TEST_F(StationsTest, FuelLimitByWeights) {
    PlaneRecord& p = Plane;
    p.PlaneFuelCapacity = 40000;
    p.PlaneEmptyWeight = 90000;
    p.PlaneMaxLandingWeight = 140000;
    p.PlaneMaxTakeoffWeight = 170000;
    // The arguments are payload and wanted fuel. Takeoff leaves 170000 - 90000 = 80000 and landing
    // 50000, so the capacity of 40000 is the lowest limit and 10000 is too much.
    EXPECT_EQ(GetFuelLimit(0, 50000), 40000);
    EXPECT_EQ(LoadState.FuelExcess, 10000);
    EXPECT_EQ(GetFuelLimit(30000, 25000), 20000);   // landing: 140000 - 120000
    EXPECT_EQ(CurrentFlight.FuelAboveLimits, 5000);
    // A request below all limits comes back unchanged.
    EXPECT_EQ(GetFuelLimit(30000, 10000), 10000);
    // A payload past the landing weight leaves the capacity as the landing limit.
    p.PlaneMaxTakeoffWeight = 0;
    // A takeoff weight of 0 sets no limit. Empty weight and payload make 150000, already past the
    // landing weight, and the result is the capacity instead of a negative figure.
    EXPECT_EQ(GetFuelLimit(60000, 45000), 40000);
}

TEST_F(StationsTest, TanksAndTheFuelComparison) {
    SetSim("(A:FUEL TANK CENTER CAPACITY,gallons)", 4299.6);
    SetSim("(A:FUEL TANK LEFT MAIN CAPACITY,gallons)", 1288);
    SetSim("(A:FUEL TANK LEFT MAIN QUANTITY,gallons)", 1000.7);
    SetSim("(A:FUEL TANK LEFT MAIN LEVEL,percent over 100)", 0.5);
    Plane.PlaneFuelType = 67;
    Monitor.FuelGallons = 1000.7;
    EXPECT_EQ(GetFuelTanks(1), 2);
    // Single tanks lose their fraction, while the total is summed from the full values: 4299.6 +
    // 1288 = 5587.6.
    EXPECT_EQ(FuelTanks.Tanks[0].Capacity, 4299);
    EXPECT_DOUBLE_EQ(FuelTanks.TotalCapacity, 5587.6);
    EXPECT_EQ(FuelTanks.Tanks[3].Quantity, 1000);
    // Fuel type 67 acts as 6.7 pounds a gallon: 1000.7 * 6.7 = 6704.69, cut to 6704. The whole
    // gallons of the tank would give 6700.
    EXPECT_EQ(FuelTanks.FuelWeight, 6704);
    EXPECT_TRUE(Logged("4299 GAL, 0 GAL, 0 GAL, 1288 GAL, 0 GAL, 0 GAL, 0 GAL, 0 GAL, 0 GAL, 0 GAL, 0 GAL"));
    // The result depends on the start and present quantities: no start quantity gives -1, equal
    // ones 0, more than at the start 2, an emptied tank -2, and less but not empty 1.
    EXPECT_EQ(CompareFuelLoad(), -1);
    FuelTanks.Tanks[3].StartQuantity = 1000;
    EXPECT_EQ(CompareFuelLoad(), 0);
    FuelTanks.Tanks[3].StartQuantity = 500;
    EXPECT_EQ(CompareFuelLoad(), 2);
    FuelTanks.Tanks[3].Quantity = 0;
    EXPECT_EQ(CompareFuelLoad(), -2);
    FuelTanks.Tanks[3].Quantity = 100;
    EXPECT_EQ(CompareFuelLoad(), 1);
}

TEST_F(StationsTest, ExtraWeightAndGroundIce) {
    SetSim("(A:TOTAL WEIGHT,pounds)", 100500);
    SimAircraft.SimEmptyWeight = 100000;
    EXPECT_EQ(GetExtraWeight(), 500);
    // The ground ice is the icing assessment's own.
    Icing.GroundIce = 250000;
    LinkInputs.Stage = 2;
    // The ice figure is in thousandths of a pound, so 250000 takes 250 off the 500. Stage 3 leaves
    // it in unless the taxi option is set.
    EXPECT_EQ(GetExtraWeight(), 250);
    LinkInputs.Stage = 3;
    EXPECT_EQ(GetExtraWeight(), 500);
    Options.GroundIceDuringTaxi = 1;
    EXPECT_EQ(GetExtraWeight(), 250);
    SetSim("(A:TOTAL WEIGHT,pounds)", 90000);
    LinkInputs.Stage = 5;
    // A total below the empty weight would give -10000; the result stops at 0.
    EXPECT_EQ(GetExtraWeight(), 0);
    Icing.GroundIce = -40;
    GetExtraWeight();
    // The call itself raises a negative ice figure to 0 in the shared record.
    EXPECT_EQ(Icing.GroundIce, 0);
}

TEST_F(StationsTest, MapPayloadConstantLoadAndClearPayload) {
    Mapping.Slots[0] = {1, 1, 0, "", 'Y', 100, 170, "", 0};
    Mapping.Slots[1] = {1, 1, 0, "", 'C', 2, 180, "", 1};
    Mapping.Slots[2] = {1, 0, 0, "", 'G', 1, 900, "", 2};
    Mapping.Slots[3] = {1, 1, 0, "", 'G', 10, 100, "", 3};
    // The 'Y' slot gives 100 * 170 = 17000 and the last 'G' slot 10 * 100 = 1000. The 'G' slot
    // with 0 as its second field is left out, and the 'C' slot counts only as constant load, 2 *
    // 180 = 360.
    EXPECT_EQ(GetMapPayload(), 18000);
    Mapping.Max_Payload = 15000;
    EXPECT_EQ(GetMapPayload(), 15000);
    EXPECT_EQ(GetConstantLoad(), 360);

    const double weights[] = {700, 800};
    SetStations(2, nullptr, weights);
    ReadSimStations();
    PayloadStations[0].Priority = 1;
    ClearPayload();
    EXPECT_EQ(SimStations[0].Weight, 700);   // no cargo allocation yet
    LoadState.ACLU = 1;
    ClearPayload();
    // Only station 0 was given a priority, so station 1 keeps its 800. Clearing also sets ACLU
    // back to 0.
    EXPECT_EQ(SimStations[0].Weight, 0);
    EXPECT_EQ(SimStations[1].Weight, 800);
    EXPECT_EQ(LoadState.ACLU, 0);
}

// The tank line goes to the log until the load is complete; the departure
// checks read the tanks on every page after that.
TEST_F(StationsTest, TheTankLogStopsOnceTheLoadIsComplete) {
    auto lines = [this] {
        int n = 0;
        // rfind with position 0 matches only at the start of a line, so the phrase in mid-line is
        // not counted.
        for (const std::string& l : LogTexts()) n += l.rfind("A/C reports ", 0) == 0;
        return n;
    };
    DeparturePages.LoadCompleteTime = 0;
    GetFuelTanks(1);
    EXPECT_EQ(lines(), 1);
    // Another line now follows the tank line, so a second tank line would not come directly after
    // an identical one.
    LogMessage("RTF=0");
    DeparturePages.LoadCompleteTime = 5000;
    GetFuelTanks(1);
    EXPECT_EQ(lines(), 1);
}
