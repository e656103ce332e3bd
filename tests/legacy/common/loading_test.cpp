// Stations, fuel shares, the loader's finish, the ready check and the
// manifest builder over the scripted simulator.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/planning.h"
#include "legacy_env.h"
#include "world_fake_sim.h"

namespace {

using namespace legacy;

// Adds the scripted simulator to the scratch folder. The plan, the catalogue and the loading
// records are globals that would carry over from the test before, so they are cleared here, after
// the base SetUp has made the folder that Catalogue writes to.
class Loading : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        worldfake::Reset();
        ResetLoading();
        Plan = LegacyPlannedFlight{};
        Items = LegacyItemCatalogue{};
        Generated = FlightGenState{};
    }
    // Scripts what the simulator answers for its stations, which count from 1: entry 0 becomes
    // station 1. Nothing is read here; the code under test sees the values at its next read.
    // Stations above the new count keep their old entries and are hidden only by the count.
    void Stations(const std::vector<std::pair<std::string, double>>& s) {
        auto& n = worldfake::State().numbers;
        n["(A:PAYLOAD STATION COUNT,number)"] = static_cast<double>(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            worldfake::State().texts["(A:PAYLOAD STATION NAME:" + std::to_string(k) + ",string)"] = s[i].first;
            n["(A:PAYLOAD STATION WEIGHT:" + std::to_string(k) + ",pounds)"] = s[i].second;
        }
    }
    // Puts the fixture catalogue where the product looks for it and loads it with the real
    // LoadItems. The function returns void because ASSERT_EQ needs that.
    void Catalogue() {
        std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/Items.cfg", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Put("Config/Items.cfg", text.str());
        ASSERT_EQ(LoadItems(), 1);
    }
};

// A marker is VAVI, P with the class, and the limit in pounds, in capitals or not. One marked
// station is enough to keep the load off the unmarked ones: 9000 lb become 8000 and 1000, and
// stations 3 and 4 stay empty.
TEST_F(Loading, StationMarkersDecideWhichStationsTakeTheLoad) {
    Stations({{"VAVI P1 8000", 0}, {"vavi p2 2000", 0}, {"Rear hold", 0}, {"A name of 17 char", 0}});
    ASSERT_EQ(ReadSimStations(), 4);
    // This name has 17 characters. It is replaced by the slot's number, not cut.
    EXPECT_STREQ(PayloadStations.Slots[4].Name, "Station 4");
    EXPECT_EQ(Load.Markers, 1);
    SetPayload(9000);
    EXPECT_EQ(PayloadStations.Slots[1].Weight, 8000);   // class 1 fills first, to its limit
    EXPECT_EQ(PayloadStations.Slots[2].Weight, 1000);
    EXPECT_EQ(PayloadStations.Slots[3].Weight, 0);      // unmarked: no load
    EXPECT_EQ(PayloadStations.Slots[4].Weight, 0);
    // The link holds what action 11 writes.
    EXPECT_EQ(worldfake::State().stationWeights[1], 8000);
    EXPECT_EQ(worldfake::State().stationWeights[2], 1000);
    ASSERT_FALSE(worldfake::State().actions.empty());
    EXPECT_EQ(worldfake::State().actions.back().first, 11);
    EXPECT_EQ(Load.Loading, 1);
}

TEST_F(Loading, FullStationsArePassedOverUntilThePayloadIsAboard) {
    // Two cabins and two holds, each with its limit: what the full ones
    // cannot take goes on to the others with room, pass after pass.
    Stations({{"VAVI P1 12000", 0}, {"VAVI P1 18000", 0}, {"VAVI P2 6500", 0}, {"VAVI P2 8500", 0}});
    ReadSimStations();
    SetPayload(43200);
    // The limits add up to 45000 lb, 1800 more than the payload, so just one station keeps room:
    // 43200 less 12000, 6500 and 8500 leaves 16200 for the second cabin. The leading 0 stands for
    // the unused slot 0.
    const double want[] = {0, 12000, 16200, 6500, 8500};
    double total = 0;
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(PayloadStations.Slots[n].Weight, want[n], 1.0) << n;
        EXPECT_LE(PayloadStations.Slots[n].Weight, PayloadStations.Slots[n].MaxWeight) << n;
        total += PayloadStations.Slots[n].Weight;
    }
    EXPECT_NEAR(total, 43200, 1.0);
}

TEST_F(Loading, WithoutMarkersTheLoadIsSharedAndTheRestGoesFirst) {
    Stations({{"Front", 0}, {"Middle", 0}, {"Rear", 0}});
    ReadSimStations();
    EXPECT_EQ(Load.Markers, 0);
    SetPayload(1000);
    // 1000 / 3 is 333 with 1 lb over, and the first station takes that pound so that the sum stays
    // exact.
    EXPECT_EQ(PayloadStations.Slots[1].Weight, 334);
    EXPECT_EQ(PayloadStations.Slots[2].Weight, 333);
    EXPECT_EQ(PayloadStations.Slots[3].Weight, 333);
    // Options that forbid the payload leave the stations alone.
    for (int loadWhat : {0, 2}) {
        Airline.LoadWhat = loadWhat;
        // The load of 1000 lb above left its actions in the list, so it is emptied before checking
        // that nothing more is sent.
        worldfake::State().actions.clear();
        SetPayload(3000);
        EXPECT_TRUE(worldfake::State().actions.empty()) << loadWhat;
        EXPECT_EQ(PayloadStations.Slots[1].Weight, 334);
    }
}

TEST_F(Loading, FuelGoesByClassAndTheRealWeightOfAGallon) {
    // FuelType is the weight of a gallon in tenths of a pound: 804 / 6.7 and 720 / 6.0 both give
    // 120 gallons. An even share would be 60 each, but the right tank holds 50, so the left one
    // takes 70. 10050 lb are 1500 gallons against room for 150; both tanks are filled and the rest
    // is left out.
    const struct {
        int fuelType;
        double cap1, cap2;
        int pounds;
        int want1, want2;
    } cases[] = {
        {67, 100, 50, 804, 70, 50},        // 120 gallons: the small tank fills, the rest to the other
        {67, 2000, 0, 6700, 1000, 0},      // 6.7 lb a gallon, not 6
        {60, 100, 50, 720, 70, 50},        // avgas
        {67, 100, 50, 10050, 100, 50},     // more than the tanks hold
    };
    auto& n = worldfake::State().numbers;
    for (const auto& k : cases) {
        Aircraft.FuelType = k.fuelType;
        Aircraft.Tanks[3].Value = 1;   // left and right main, class 1
        Aircraft.Tanks[6].Value = 1;
        n["(A:FUEL TANK LEFT MAIN CAPACITY,gallons)"] = k.cap1;
        n["(A:FUEL TANK RIGHT MAIN CAPACITY,gallons)"] = k.cap2;
        GetFuelTanks();
        SetFuel(k.pounds);
        EXPECT_EQ(FuelTanks.Tanks[3].Planned, k.want1) << k.pounds;
        EXPECT_EQ(FuelTanks.Tanks[6].Planned, k.want2) << k.pounds;
        EXPECT_EQ(worldfake::State().tanks[4].first, k.want1);   // tank 4 through action 20
        // Half a percent is added to the fraction: 70 of 100 gallons give 0.705, and a full tank
        // gives 1.005.
        EXPECT_NEAR(FuelTanks.Tanks[3].Fraction, k.want1 / k.cap1 + 0.005, 1e-9);
    }
    worldfake::State().actions.clear();
    Aircraft.NoLoadFuel = 1;
    SetFuel(500);
    EXPECT_TRUE(worldfake::State().actions.empty());
}

TEST_F(Loading, FinishTakesOffOnlyWhatIsBeyondTheTolerance) {
    Plan.Payload = 10000;
    // The tolerance is a tenth of the planned payload, here 1000 lb, plus the allowance. 12000 lb
    // without an allowance are 1000 beyond 11000, so the target falls from 10000 to 9000; an
    // allowance of 500 leaves 500 beyond and gives 9500. A load exactly at the limit is not
    // reduced.
    const struct {
        double onBoard;
        int allowance;   // the aircraft's empty payload
        int wantTarget;
    } cases[] = {{11000, 0, 10000}, {12000, 0, 9000}, {12000, 500, 9500}, {12000, 1000, 10000}};
    for (const auto& k : cases) {
        Aircraft.EmptyPayload = k.allowance;
        Stations({{"Hold", k.onBoard}});
        ReadSimStations();
        // Loader(3) lowers the target itself, so each case has to start again from the full one.
        Load.PayloadTarget = 10000;
        Loader(3, 0, 0);
        EXPECT_EQ(Load.PayloadTarget, k.wantTarget) << k.onBoard;
        EXPECT_EQ(Load.PayloadLoaded, k.wantTarget);
    }
}

TEST_F(Loading, TheLoaderEmptiesThenStepsUpToTheTargets) {
    Stations({{"Front", 500}, {"Rear", 500}});
    ReadSimStations();
    auto& n = worldfake::State().numbers;
    n["(A:FUEL TANK CENTER CAPACITY,gallons)"] = 1000;
    Aircraft.Tanks[0].Value = 1;
    Aircraft.FuelType = 67;
    GetFuelTanks();
    Loader(0, 0, 0);
    int tankWrites = 0;
    // Action 20 writes one tank. The count includes tanks that were given no capacity: only the
    // center tank has one here.
    for (const auto& a : worldfake::State().actions) tankWrites += a.first == 20;
    EXPECT_EQ(tankWrites, FuelTankMax);   // every tank emptied
    EXPECT_EQ(PayloadStations.Slots[1].Weight, 0);
    EXPECT_EQ(Load.Loading, 1);
    Load.FuelTarget = 1340;
    Load.PayloadTarget = 1500;
    // Each call adds 670 lb of fuel and 1000 lb of payload but stops at the targets: the second
    // payload step is cut to 500 lb, and the third call changes nothing. Without markers the two
    // stations share evenly, so the front one holds half.
    const struct {
        int fuel, payload, front;
    } steps[] = {{670, 1000, 500}, {1340, 1500, 750}, {1340, 1500, 750}};
    for (const auto& k : steps) {
        Loader(2, 670, 1000);
        EXPECT_EQ(Load.FuelLoaded, k.fuel);
        EXPECT_EQ(Load.PayloadLoaded, k.payload);
        EXPECT_EQ(PayloadStations.Slots[1].Weight, k.front);
        // At 6.7 lb a gallon 670 lb are 100 gallons; dividing by 67 first keeps the sum in whole
        // numbers, 670 / 67 * 10.
        EXPECT_EQ(FuelTanks.Tanks[0].Planned, k.fuel / 67 * 10);
    }
}

// The result is a set of bits that goes with the listed lines: 0x100 for an overloaded aircraft,
// 0x10 for payload still missing, 0x20 for payload beyond the tolerance, and 0x40, in the next
// test, for fuel under the plan.
TEST_F(Loading, ReadyToFlyListsWhatIsOpen) {
    Aircraft.EmptyWeight = 60000;
    worldfake::State().numbers["(A:MAX GROSS WEIGHT,pounds)"] = 100000;
    Plan.Payload = 51000;
    Stations({{"Hold", 51000}});   // 111000 lb: 1.11 times the maximum
    EXPECT_EQ(ReadyToFly(), 0x100);
    ASSERT_EQ(ReadyItems.Count, 1);
    EXPECT_STREQ(ReadyItems.Lines[0], "- Aircraft Overloaded ");
    Plan.Payload = 50000;
    Stations({{"Hold", 50000}});   // 1.10 times: not over
    EXPECT_EQ(ReadyToFly(), 0);
    Stations({{"Hold", 40000}});
    EXPECT_EQ(ReadyToFly(), 0x10);
    EXPECT_STREQ(ReadyItems.Lines[0], "- Load is incomplete");
    Plan.Payload = 30000;   // 10000 over: more than a tenth
    // 40000 lb are aboard and 33000 would pass, the plan and its tenth. The 7000 lb beyond that
    // are just covered by an allowance of 7000 and not by 6999.
    EXPECT_EQ(ReadyToFly(), 0x20);
    EXPECT_EQ(ReadyItems.Severity[0], 2);
    Aircraft.EmptyPayload = 7000;   // the aircraft allows 7000 lb beyond the tenth
    EXPECT_EQ(ReadyToFly(), 0);
    Aircraft.EmptyPayload = 6999;
    EXPECT_EQ(ReadyToFly(), 0x20);
    Load.OverrideStarred = 1;
    // The load is as much over as before; the override alone clears the result, and DisableIffd is
    // set afterwards.
    EXPECT_EQ(ReadyToFly(), 0);
    EXPECT_EQ(Options.DisableIffd, 1);
}

TEST_F(Loading, FuelTheLoaderRoundedToWholeGallonsIsNotShort) {
    Aircraft.FuelType = 67;
    Aircraft.Tanks[3].Value = 1;
    worldfake::State().numbers["(A:FUEL TANK LEFT MAIN CAPACITY,gallons)"] = 3000;
    GetFuelTanks();
    Plan.PlannedFuel = 12800;
    SetFuel(Plan.PlannedFuel);   // 1910 gallons: 12797 lb
    // A reference into the scripted values, so the assignments below change what the simulator
    // reports.
    auto& gallons = worldfake::State().numbers["(A:FUEL TOTAL QUANTITY,gallons)"];
    gallons = FuelTanks.Tanks[3].Planned;
    // 12797 lb are 3 lb under the plan, less than a gallon, and pass. 1909 gallons are about 12790
    // lb, more than a gallon short, and do not.
    EXPECT_EQ(ReadyToFly() & 0x40, 0);
    gallons -= 1;   // a whole gallon under the plan is
    EXPECT_EQ(ReadyToFly() & 0x40, 0x40);
    EXPECT_STREQ(ReadyItems.Lines[0], "- Below Minimum Fuel  ");
}

TEST_F(Loading, APassengerWeighsTheFirstItemAtItsHighWeight) {
    Catalogue();   // passengers 170-190 lb
    Stations({{"Cabin", 1900}});
    Aircraft.ServiceKind = 2;
    Aircraft.PaxSeats = 8;
    // 1900 lb at 190 lb a passenger make 10; the low weight of 170 would give 11. The returned
    // number goes by weight alone, while PassengerLimit is also cut to the seats, or with service
    // kind 1 to the jump seats.
    EXPECT_EQ(GetMaxPax(), 10);
    EXPECT_EQ(Load.PassengerLimit, 8);   // the seats
    Aircraft.ServiceKind = 1;
    Aircraft.Jumpseats = 2;
    GetMaxPax();
    EXPECT_EQ(Load.PassengerLimit, 2);
}

TEST_F(Loading, SpecialLoadsDrawForEveryItemAndFlaggedItemsNeverFill) {
    // Season 15 has the bits of all four seasons (1, 2, 4 and 8), so the date has no part in which
    // items are offered.
    auto item = [](int i, const char* what, int low, int high, int chance, int flags) {
        CatalogueItem& it = Items.Items[i];
        it = CatalogueItem{};
        it.WeightLow = low, it.WeightHigh = high, it.Chance = chance, it.Flags = flags, it.Season = 15;
        std::snprintf(it.Description, sizeof it.Description, "%s", what);
        std::snprintf(it.Unit, sizeof it.Unit, "Box");
    };
    // A fragile flight: the ordinary crate takes the first draw though it
    // supplies nothing, so the vase is added on the second and weighs
    // 100 + the third.
    Items.Count = 3;
    item(0, "Passengers", 190, 190, 0, 0);
    item(1, "Crate", 100, 100, 1000, 0);
    item(2, "Vase", 100, 150, 500, 1);
    Airline.ItemFloor = 0;
    Plan.Special = SpecialFragile;
    Plan.Payload = 130;
    // The numbers are handed out in this order, so the expected result depends on how many draws
    // MakeSM makes and when.
    worldfake::State().randoms = {400, 20, 30};
    ASSERT_EQ(MakeSM(), 1);
    ASSERT_EQ(Manifest.Count, 1);
    EXPECT_EQ(Manifest.Built, 1);
    EXPECT_STREQ(Manifest.Lines[0].Description, "Vase");
    EXPECT_EQ(Manifest.Lines[0].Weight, 130);

    // An item with a flag bit (8: only with passengers) is no ordinary
    // load: a catalogue with nothing else never fills.
    Items.Count = 2;
    item(1, "Newspapers", 50, 50, 1000, 8);
    Aircraft.ServiceKind = 2;
    Plan.Special = 0;
    Plan.Passengers = 1;
    Plan.Payload = 1000;
    // The passenger is listed first; then nothing can take up the rest of the 1000 lb and the
    // build gives up with -3.
    EXPECT_EQ(MakeSM(), -3);
    ASSERT_EQ(Manifest.Count, 1);
    EXPECT_STREQ(Manifest.Lines[0].Description, "Passengers");
    EXPECT_EQ(Manifest.Built, -3);   // kept, so no half-built list is shown

    // A special kind that nothing can supply ends at the guard, an empty
    // catalogue too.
    Plan.Passengers = 0;
    Plan.Payload = 0;
    Plan.Special = SpecialLive;
    EXPECT_EQ(MakeSM(), -1);
    Items.Count = 0;
    EXPECT_EQ(MakeSM(), -1);
}

TEST_F(Loading, OnlyTheUnitWordPalletIsKeptOffPassengerFlights) {
    Items.Count = 2;
    for (int i = 0; i < 2; ++i) {
        CatalogueItem& it = Items.Items[i];
        it = CatalogueItem{};
        it.WeightLow = it.WeightHigh = 100, it.Chance = i == 0 ? 0 : 1000, it.Season = 15;
        std::snprintf(it.Description, sizeof it.Description, "%s", i == 0 ? "Passengers" : "Lumber");
    }
    Aircraft.ServiceKind = 2;
    Airline.ItemFloor = 0;
    Plan.Passengers = 0;
    // The comparison minds capitals. "Pallet" is refused with service kind 2, and as Lumber is the
    // only cargo, the payload stays open (-3); the other two spellings load normally.
    const struct {
        const char* unit;
        int want;
    } cases[] = {{"Pallet", -3}, {"PALLET", 1}, {"pallet", 1}};
    for (const auto& k : cases) {
        std::snprintf(Items.Items[1].Unit, sizeof Items.Items[1].Unit, "%s", k.unit);
        Plan.Payload = 100;
        EXPECT_EQ(MakeSM(), k.want) << k.unit;
    }
}

TEST_F(Loading, ManifestWeightsAreRounded) {
    // Below 100 lb a weight is kept, from 100 it is cut down to tens and from 1000 down to
    // hundreds: 999 gives 990 and 1234 gives 1200.
    const struct {
        int in, out;
    } cases[] = {{99, 99}, {100, 100}, {456, 450}, {999, 990}, {1000, 1000}, {1234, 1200}};
    for (const auto& k : cases) EXPECT_EQ(ManifestWeight(k.in), k.out) << k.in;
    Items.Count = 1;
    Items.Items[0] = CatalogueItem{};
    Items.Items[0].WeightLow = Items.Items[0].WeightHigh = 1234;
    std::snprintf(Items.Items[0].Description, sizeof Items.Items[0].Description, "Engine");
    Plan.Payload = 5000;
    AddManifestItem(0);
    ASSERT_EQ(Manifest.Count, 1);
    EXPECT_EQ(Manifest.Lines[0].Weight, 1200);
    // Past the payload the weight is cut to what is left.
    Plan.Payload = 1500;
    AddManifestItem(0);
    // The second engine joins the first one's line. 1200 + 1200 would pass 1500, so it adds only
    // 300 lb.
    EXPECT_EQ(Manifest.Lines[0].Units, 2);
    EXPECT_EQ(Manifest.Weight, 1500);
}

TEST_F(Loading, SeasonsFollowTheDayOfTheYear) {
    // A season is one bit. 20 March is day 79 in 2011 but day 80 in the leap year 2012, so the
    // change to 1 moves by a day. In the same way day 355 is 21 December in 2011 (8) and still 20
    // December in 2012 (4).
    const struct {
        int year, day, season;
    } cases[] = {{2011, 78, 8}, {2011, 79, 1}, {2012, 79, 8}, {2012, 80, 1}, {2011, 172, 2},
                 {2011, 265, 4}, {2011, 355, 8}, {2012, 355, 4}, {2011, 1, 8}};
    for (const auto& k : cases) EXPECT_EQ(SeasonOf(k.year, k.day), k.season) << k.year << " " << k.day;
}

TEST_F(Loading, TheManifestTakesPassengersThenItemsOfTheSeason) {
    Catalogue();
    Aircraft.ServiceKind = 1;
    Plan.Payload = 2000;
    Plan.Passengers = 3;
    // One day from each season: the same catalogue and plan give another item each time.
    const struct {
        int day;
        const char* item;
    } cases[] = {{100, "Tulips"}, {200, "Melons"}, {300, "Pumpkins"}, {10, "Skis"}};
    for (const auto& k : cases) {
        worldfake::State().date[0] = 2011;
        worldfake::State().date[1] = k.day;
        Plan.Payload = 2000;
        ASSERT_EQ(MakeSM(), 1) << k.day;
        ASSERT_EQ(Manifest.Count, 2) << k.day;
        EXPECT_STREQ(Manifest.Lines[0].Description, "Passengers");
        EXPECT_EQ(Manifest.Lines[0].Units, 3);
        // Three passengers at 170 lb, the low end of their range, make 510; the item of the season
        // fills the other 1490.
        EXPECT_EQ(Manifest.Lines[0].Weight, 510);
        EXPECT_EQ(Manifest.Lines[0].Passenger, 1);
        EXPECT_STREQ(Manifest.Lines[1].Description, k.item);
        EXPECT_STREQ(Manifest.Lines[1].Code, "Crates");   // the plural of more than one
        EXPECT_EQ(Manifest.Weight, 2000);
    }
    // Passengers but no passenger item in the catalogue.
    for (int i = 0; i < Items.Count; ++i) Items.Items[i].Chance = 1000;
    // The passenger item is known by its chance of 0. With 1000 everywhere there is none for the
    // three passengers, and the build ends with -5.
    EXPECT_EQ(MakeSM(), -5);
}

} // namespace
