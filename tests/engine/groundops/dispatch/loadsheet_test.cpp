// The load sheet: passengers by seats, goods by room, the rest in steps, and
// the tweak by a known difference.
#include "dispatch_env.h"
#include "engine/groundops/releaseparts.h"
#include "engine/state/releasesections.h"

namespace {

class LoadSheetTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        ResetReleaseSections();
        Mapping.Type[0] = '\0';
    }
    static void Station(int i, char cls, int units, int unitWeight) {
        PayloadStation& s = PayloadStations[i];
        s.Declared = 1;
        s.LoadClass = cls;
        s.Units = units;
        s.UnitWeight = unitWeight;
        Mapping.Slots[i].LoadClass = cls;
    }
    static void Line(int i, const char* code, int units, int weight) {
        Manifest.Lines[0][i] = {};
        std::strcpy(Manifest.Lines[0][i].Code, code);
        std::strcpy(Manifest.Lines[0][i].Description, code);
        Manifest.Lines[0][i].Units = units;
        Manifest.Lines[0][i].Weight = weight;
        Manifest.LineCount[0] = i + 1;
    }
};

TEST_F(LoadSheetTest, PassengersSitInProportionThenOneByOne) {
    for (int i = 0; i < 20; ++i) Station(i, 'Y', 6, 170);
    Line(0, "PAX", 10, 1700);
    EXPECT_EQ(BLS(0), 1);
    int seated = 0;
    for (int i = 0; i < 20; ++i) seated += PayloadStations[i].Assigned / 170;
    EXPECT_EQ(seated, 10);
    // The first pass skips two stations and seats the third.
    EXPECT_EQ(PayloadStations[0].Assigned, 170);  // seated again by the second pass
    EXPECT_EQ(PayloadStations[2].Assigned, 170);
    EXPECT_EQ(PayloadStations[5].Assigned, 170);
    EXPECT_EQ(PayloadStations[17].Assigned, 170);
    EXPECT_TRUE(LogHas("BLS()P3: CUPP=170 "));
}

TEST_F(LoadSheetTest, AMapWithoutPassengerStationsPutsThemOnCargo) {
    Station(0, 'G', 1, 2000);
    Station(1, 'G', 1, 2000);
    Line(0, "PAX", 2, 340);
    Line(1, "Crate", 3, 600);
    EXPECT_EQ(BLS(0), 1);
    EXPECT_EQ(PayloadStations[0].Assigned + PayloadStations[1].Assigned, 940);
    EXPECT_TRUE(LogHas(" PintoC "));
}

// The people only widen the room the goods are shared over; their weight
// is placed afterwards with the rest of the manifest.
TEST_F(LoadSheetTest, PeopleWithoutSeatsArePlacedAfterTheGoods) {
    Station(0, 'G', 1, 3000);
    Station(1, 'G', 1, 1000);
    Line(0, "PAX", 5, 1000);
    Line(1, "Crate", 1, 1000);
    EXPECT_EQ(BLS(0), 1);
    // Goods 600 + 100 and 200 + 100, then the people's 1000 in steps of 2.
    EXPECT_EQ(PayloadStations[0].Assigned, 1200);
    EXPECT_EQ(PayloadStations[1].Assigned, 800);
}

TEST_F(LoadSheetTest, RefusalsAndTheirResults) {
    // Too many people: nothing stays assigned.
    Station(0, 'Y', 2, 170);
    Station(1, 'G', 1, 500);
    Line(0, "PAX", 3, 510);
    EXPECT_EQ(BLS(0), -1);
    EXPECT_EQ(PayloadStations[0].Assigned, 0);
    EXPECT_EQ(LoadSheet.OverloadWeight, 1);
    EXPECT_TRUE(LogHas("BLS() = 1 : OLB=1."));
    // Goods beyond the cargo room.
    Line(0, "PAX", 1, 170);
    Line(1, "Crate", 1, 800);
    EXPECT_EQ(BLS(0), -2);
    EXPECT_EQ(PayloadStations[1].Assigned, 500);
    EXPECT_EQ(LoadSheet.OverloadWeight, 300);
    // No stations with units, a leg out of range, a locked plan.
    EXPECT_EQ(BLS(6), 0);
    Options.Nodetailload = 1;
    EXPECT_EQ(BLS(0), -6);
    MapLookup.LoadPlanLocked = 1;
    EXPECT_EQ(BLS(0), 1);
    EXPECT_TRUE(LogHas("BLS() PF_LOPL in place."));
}

TEST_F(LoadSheetTest, TheTweakMovesTheDifferenceOntoTheTwoHeaviestCargoStations) {
    Station(0, 'G', 1, 5000);
    PayloadStations[0].Assigned = 500;
    // One station of 500 lb has 499 lb of room.
    EXPECT_EQ(ALS(0, 600), 254);
    EXPECT_TRUE(LogHas("but UMFM(499) was less than diff(600)."));
    EXPECT_EQ(ALS(0, 100), 0);
    EXPECT_EQ(PayloadStations[0].Assigned, 600);

    Station(1, 'G', 1, 5000);
    Station(2, 'G', 1, 5000);
    PayloadStations[0].Assigned = 1000;
    PayloadStations[1].Assigned = 3000;
    PayloadStations[2].Assigned = 100;
    // Items lost: the two heaviest drop in proportion to their weights.
    EXPECT_EQ(ALS(0, -400), 0);
    EXPECT_EQ(PayloadStations[1].Assigned, 3000 - 300);
    EXPECT_EQ(PayloadStations[0].Assigned, 1000 - 100);
    EXPECT_EQ(PayloadStations[2].Assigned, 100);
    EXPECT_EQ(ALS(7, 10), 255);
    MapLookup.LoadPlanLocked = 1;
    EXPECT_EQ(ALS(0, 1000000), 0);
}

} // namespace
