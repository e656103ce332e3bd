// The manifest item catalogue.
#include "engine/groundops/dispatch.h"
#include "engine/state/dispatch.h"
#include "engine/state/missions.h"
#include "groundops_env.h"

class ItemsTest : public GroundEnv {
protected:
    void Items(const std::string& text) const { WriteText(Cfg + "Items.cfg", text); }
};

TEST_F(ItemsTest, PassengerAndBaggageLinesGiveFourEntries) {
    Items("170,1000,0-4,0,PAX,,Passenger,0\n25-50,1000,0-4,0,Bag,s,Baggage,0\n");
    EXPECT_EQ(LoadItems(), 1);
    ASSERT_EQ(ItemCount(), 4);
    EXPECT_STREQ(ManifestItems.Items[2].Description, "Mail");
    EXPECT_EQ(ManifestItems.Items[2].MaxWeight, 100);
    EXPECT_STREQ(ManifestItems.Items[3].Code, "Crate");
    EXPECT_EQ(ManifestItems.Items[3].MinRunway, 20000);
    EXPECT_EQ(ManifestItems.Items[1].MinWeight, 25);
    EXPECT_EQ(ManifestItems.Items[1].MaxWeight, 50);
}

TEST_F(ItemsTest, ColumnsAndTheirDefaults) {
    Items("170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n"
          "100-200,500,0-1C,5,Box,es,Commercial Cargo,3000,123456789012,2,0,0,kpdx ksea,50,a,b\n"
          "; comment\n,1,1,1,Nothing,s,Empty weight column,0\n");
    ASSERT_EQ(LoadItems(), 1);
    const ManifestItem& e = ManifestItems.Items[2];
    EXPECT_EQ(e.MinClass, 0);
    EXPECT_EQ(e.MaxClass, -1);
    EXPECT_EQ(e.Handling, 5);
    EXPECT_EQ(e.MinRunway, 3000);
    EXPECT_EQ(e.Extra, 123456789012LL);
    EXPECT_EQ(e.Specialization, 2);
    EXPECT_EQ(e.Seasons, 15);
    EXPECT_EQ(e.Zones, 7);
    EXPECT_STREQ(e.Origins, "KPDX KSEA");
    EXPECT_EQ(e.Radius, 50);
    EXPECT_STREQ(e.Text2, "b");
    EXPECT_EQ(ManifestItems.SpecialCount, 1);
}

TEST_F(ItemsTest, SpecialItemsComeBeforePlainOnes) {
    Items("170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n100,10,0-4,0,Box,es,Cargo,0\n"
          "170,10,0-4,0,VIP,s,Passenger,0\n170,10,0-4,0,PAX,,Extra passenger,0\n");
    ASSERT_EQ(LoadItems(), 1);
    EXPECT_STREQ(ManifestItems.Items[2].Code, "VIP");
    EXPECT_STREQ(ManifestItems.Items[3].Code, "Box");
    EXPECT_EQ(ItemCount(), 6);   // the late PAX line is dropped
    const int special = ManifestItems.SpecialCount;
    ASSERT_EQ(LoadItems(), 1);
    EXPECT_EQ(ItemCount(), 6);
    EXPECT_EQ(ManifestItems.SpecialCount, special);
}

TEST_F(ItemsTest, AFullFileLeavesRoomForTheBuiltIns) {
    std::string text = "170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n";
    for (int i = 0; i < 1100; ++i) text += "100,10,0-4,0,Box,es,Cargo,0\n";
    Items(text);
    ASSERT_EQ(LoadItems(), 1);
    EXPECT_EQ(ItemCount(), ItemCatalogueMax);
    EXPECT_STREQ(ManifestItems.Items[ItemCatalogueMax - 1].Code, "Crate");
    EXPECT_STREQ(ManifestItems.Items[ItemCatalogueMax - 2].Description, "Mail");
    EXPECT_EQ(AddCatalogueItem(1, 2, "s", "Bag", "Mail"), -1);
}

// Long texts in the file are cut to their widths without a word in the log.
TEST_F(ItemsTest, OverLongFileTextsAreCutQuietly) {
    const std::string desc(66, 'd'), text(66, 't');   // the line stays within 255 characters
    Items("170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n"
          "100,10,0-4,0,ABCDEFGHIJKL,abcdefg," + desc + ",0,0,0,0,0,KPDX,0," + text + "," + text + "\n");
    ASSERT_EQ(LoadItems(), 1);
    const ManifestItem& e = ManifestItems.Items[2];
    EXPECT_STREQ(e.Code, "ABCDEFGHI");
    EXPECT_STREQ(e.Plural, "abcd");
    EXPECT_EQ(std::string(e.Description), desc.substr(0, 63));
    EXPECT_EQ(std::string(e.Text1), text.substr(0, 63));
    EXPECT_EQ(std::string(e.Text2), text.substr(0, 63));
    EXPECT_FALSE(LoggedStart("scpy_s() overrun"));
}

TEST_F(ItemsTest, AddedEntriesAndPassengerWeights) {
    EXPECT_EQ(LoadItems(), -1);
    EXPECT_EQ(AddCatalogueItem(180, 180, "", "PAX", "Passenger"), 0);
    EXPECT_TRUE(Logged("The weight of humans is 180 pounds."));
    EXPECT_EQ(Mapping.Pounds_Per_PAX, 180);
    EXPECT_EQ(AddCatalogueItem(1, 2, "long plural", "Bag", "Mail"), 1);
    EXPECT_TRUE(Logged("SSF P103"));
    EXPECT_EQ(AddCatalogueItem(170, 170, "s", "VIP", "Passenger"), 2);
    Mapping.Pounds_Per_PAX = 200;
    SetPaxWeights();
    EXPECT_EQ(ManifestItems.Items[0].MinWeight, 200);
    EXPECT_EQ(ManifestItems.Items[2].MaxWeight, 200);
    EXPECT_EQ(ManifestItems.Items[1].MinWeight, 1);
}

// Weights beyond any load are held at 99,999 pounds, so a manifest built
// from them stays within its sums.
TEST_F(ItemsTest, WeightsBeyondAnyLoadAreHeld) {
    Items("170,1000,0-4,0,PAX,,Passenger,0\n523456789012,2,0,0,Bag,s,Baggage,0\n"
          "-9999999999-9999999999,500,0-4,0,Box,es,Commercial Cargo,0\n");
    ASSERT_EQ(LoadItems(), 1);
    EXPECT_EQ(ManifestItems.Items[1].MinWeight, 99999);
    EXPECT_EQ(ManifestItems.Items[1].MaxWeight, 99999);
    EXPECT_EQ(ManifestItems.Items[2].MinWeight, -99999);
    EXPECT_EQ(ManifestItems.Items[2].MaxWeight, 99999);
    std::strcpy(MapLookup.LastMapType, "B737");
    Plan.PaxCount = 6;
    Plan.PlannedPayload = 3000;
    Plan.AvgBaggage = 30;
    BuildManifest();
    EXPECT_EQ(Plan.BaggageWeight, 6 * 99999);
}

TEST_F(ItemsTest, AStagesItemsStandInForTheCatalogue) {
    Items("170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n"
          "100,10,0-1,0,Box,es,Cargo,3000,1,2,1,1,KPDX,50\n");
    ASSERT_EQ(LoadItems(), 1);
    StageItems = {};
    StageItems.Items[0] = {40, 60, 2, "Cage", "s", "Live Animals"};
    StageItems.Items[1] = {500, 900, 0, "Pallet", "s", "Relief Supplies"};
    StageItems.Count = 2;
    const int special = ManifestItems.SpecialCount;
    EXPECT_EQ(UseMissionItems(), 1);
    ASSERT_EQ(ItemCount(), 2);
    const ManifestItem& a = ManifestItems.Items[0];
    EXPECT_EQ(a.MinWeight, 40);
    EXPECT_EQ(a.MaxWeight, 60);
    EXPECT_EQ(a.Handling, 2);
    EXPECT_STREQ(a.Code, "Cage");
    EXPECT_STREQ(a.Description, "Live Animals");
    EXPECT_EQ(a.Chance, 1000);
    EXPECT_EQ(a.MaxClass, 4);
    const ManifestItem& b = ManifestItems.Items[1];
    EXPECT_STREQ(b.Code, "Pallet");
    EXPECT_EQ(b.MinRunway, 0);
    EXPECT_EQ(b.Seasons, 15);
    EXPECT_EQ(b.Zones, 7);
    EXPECT_EQ(b.Specialization, 0);
    EXPECT_STREQ(b.Origins, "");
    EXPECT_EQ(ManifestItems.SpecialCount, special + 1);
    StageItems.Count = 0;
}
