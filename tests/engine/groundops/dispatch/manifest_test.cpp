// The manifest builder, its simple fallback and the weights around it.
#include "dispatch_env.h"

#include "engine/simlink/vars.h"

namespace {

// Tests seed the random numbers before a build, and check rules that hold for whichever goods are
// drawn rather than one exact list.
class ManifestTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        ClearStandInVars();
        // The position of KAAA in the airport table. The builder picks a climate zone from the
        // latitude, which is why the winter test replaces it.
        SetStandInVar("(A:PLANE LATITUDE,degrees)", 40.0);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", -75.0);
        // A map type that matches, so the builder loads no map file.
        std::strcpy(MapLookup.LastMapType, "B737");
    }
    static const ManifestLine& Line(int leg, int i) { return Manifest.Lines[leg][i]; }
    // Adds up the lines themselves, as a check on the running total in Manifest.ManifestWeight.
    static int LineWeightSum(int leg) {
        int sum = 0;
        for (int i = 0; i < Manifest.LineCount[leg]; ++i) sum += Manifest.Lines[leg][i].Weight;
        return sum;
    }
    static bool HasCode(int leg, const char* code) {
        for (int i = 0; i < Manifest.LineCount[leg]; ++i)
            if (std::strcmp(Manifest.Lines[leg][i].Code, code) == 0) return true;
        return false;
    }
    static bool HasDescription(int leg, const char* d) {
        for (int i = 0; i < Manifest.LineCount[leg]; ++i)
            if (std::strcmp(Manifest.Lines[leg][i].Description, d) == 0) return true;
        return false;
    }
};

// The log shows the leg as it was passed in, but the lines go to leg 0. Ten passengers share one
// line, which comes first.
TEST_F(ManifestTest, ALegOutsideTheSixIsLoggedAndLegZeroBuilt) {
    StandardCatalogue();
    for (int leg : {7, -1}) {
        // Emptied for each pass, so lines found afterwards were built by this call.
        Manifest.LineCount[0] = 0;
        Plan.PaxCount = 10;
        Plan.PlannedPayload = 4000;
        win::Srand(11);
        EXPECT_EQ(BMa(leg), 1);
        EXPECT_TRUE(Logged("BMa(" + std::to_string(leg) + ")"));
        EXPECT_GT(Manifest.LineCount[0], 0);
        EXPECT_EQ(Manifest.Lines[0][0].Units, 10);
        EXPECT_STREQ(Manifest.Lines[0][0].Code, "PAX");
    }
}

// Lowest and highest weight are equal, so chance plays no part. 1234 is cut to 1200 and 155 to
// 150, 99 stays as it is, and the VIP code keeps its exact 1234.
TEST_F(ManifestTest, UnitWeightsRoundToTensAndHundredsFromTheSecondEntry) {
    // Takes index 0, so the entries under test start at index 1, where rounding applies.
    Item(170, 170, 0, "PAX", "", "Passenger");
    const int heavy = Item(1234, 1234, 900, "Crate", "s", "Machinery");
    const int mid = Item(155, 155, 900, "Box", "es", "Parts");
    const int light = Item(99, 99, 900, "Bag", "s", "Spares");
    const int vip = Item(1234, 1234, 900, "VIP", "", "Dignitary");
    Plan.PlannedPayload = 100000;
    Plan.PaxCount = 5;
    const struct {
        int item, weight;
    } cases[] = {{heavy, 1200}, {mid, 150}, {light, 99}, {vip, 1234}};
    for (const auto& c : cases) {
        Manifest.LineCount[0] = 0;
        Manifest.ManifestWeight = 0;
        ASSERT_EQ(FindManifestItem(c.item, 0), 1);
        EXPECT_EQ(Line(0, 0).Weight, c.weight) << ManifestItems.Items[c.item].Description;
    }
    EXPECT_EQ(FindManifestItem(-1, 0), 0);
}

// The second entry is described as Passenger but coded Bag, and that does not make it the
// passenger entry. BMa then hands over to MakeSM and still returns 1, so the log is what shows
// which builder ran.
TEST_F(ManifestTest, WithoutAPassengerEntryTheSimpleBuilderTakesOver) {
    Item(20, 40, 0, "Bag", "s", "Baggage");
    Item(20, 40, 0, "Bag", "s", "Passenger");
    Item(50, 400, 900, "Crate", "s", "Commercial Cargo");
    Item(25, 100, 900, "Bag", "s", "Mail");
    Plan.PaxCount = 4;
    Plan.PlannedPayload = 3000;
    win::Srand(2);
    EXPECT_EQ(BMa(0), 1);
    EXPECT_TRUE(Logged("BMa() encountered condition 5"));
    EXPECT_FALSE(LogStarting("MakeSM() ").empty());
    EXPECT_EQ(Manifest.ManifestBuilt, 1);
    EXPECT_TRUE(HasDescription(0, "Commercial Cargo"));
}

// Ten seeds give ten different draws, and each must hit the planned weight exactly. The 60
// passengers at 170 lb take 10200 of the 20000 lb; baggage and goods have to fill the rest to the
// pound.
TEST_F(ManifestTest, TheBuiltManifestWeighsThePlannedPayload) {
    StandardCatalogue();
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // Clears the last build and the plan, so the plan is set again below. The catalogue
        // survives this reset and is filled just once, before the loop.
        ResetDispatchState();
        Plan.PaxCount = 60;
        Plan.PlannedPayload = 20000;
        Plan.AvgBaggage = 30;
        win::Srand(seed);
        ASSERT_EQ(BMa(0), 1);
        // The running total, the recount by CMW and the sum of the lines must agree; code that
        // changes a line's weight has to keep the total in step.
        EXPECT_EQ(Manifest.ManifestWeight, CMW(0)) << seed;
        EXPECT_EQ(LineWeightSum(0), Manifest.ManifestWeight) << seed;
        EXPECT_EQ(Manifest.ManifestWeight, Plan.PlannedPayload) << seed;
        EXPECT_FALSE(HasCode(0, "Pallet")) << "no pallets in a passenger cabin, seed " << seed;
        EXPECT_EQ(ManifestWeights.LegPeople[0], 60);
        // The gate choice sees the leg's codes.
        ASSERT_EQ(ParkingIn.ManifestCount[0], Manifest.LineCount[0]);
        EXPECT_STREQ(ParkingIn.Manifest[0][0], Manifest.Lines[0][0].Code);
    }
}

// What a cargo flight must not carry is checked for each seed. Pallets depend on the draw, so one
// seed out of ten with a pallet is enough.
TEST_F(ManifestTest, ACargoFlightCarriesNoPeopleLinesButMayCarryPallets) {
    StandardCatalogue();
    Item(500, 500, 900, "VIP", "", "Dignitary");
    FlightType = FLIGHT_TYPE_CARGO;
    bool pallets = false;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ResetDispatchState();
        Plan.PlannedPayload = 9000;
        // Allows special passengers as far as the option goes, so that their absence is due to the
        // flight type.
        Options.SpecialPax = 100;
        win::Srand(seed);
        ASSERT_EQ(BMa(0), 1);
        EXPECT_FALSE(HasCode(0, "VIP"));
        EXPECT_FALSE(HasCode(0, "GROUP"));
        EXPECT_FALSE(HasDescription(0, "Baggage"));
        // The plural ending is added to the code itself, so both spellings have to be looked for.
        pallets = pallets || HasCode(0, "Pallet") || HasCode(0, "Pallets");
    }
    EXPECT_TRUE(pallets);
}

// The flags are bits: 5 is 4 + 1 and gives Live and Priority, 10 is 8 + 2 and gives Fragile and
// Ferry. Words are listed from the lowest bit up, and the passengers come last.
TEST_F(ManifestTest, FlagsTextJoinsTheWordsAndThePassengers) {
    GetFlagsText(5, 3);
    EXPECT_STREQ(ManifestWeights.FlagsText, "Priority, Live, 3 PAX");
    GetFlagsText(10, 0);
    EXPECT_STREQ(ManifestWeights.FlagsText, "Fragile, Ferry");
    GetFlagsText(0, 0);
    // No flags and no passengers leave an empty text, without a stray comma.
    EXPECT_STREQ(ManifestWeights.FlagsText, "");
    DumpIn.CabinService.Code = 2;
    DumpIn.CabinService.Status = 2;
    DumpIn.CabinService.Completed = 1;
    DumpIn.CabinService.Served = 2;
    // The service part follows the passengers without a comma, and the 3 after its slash is the
    // passenger count passed in.
    GetFlagsText(1, 3);
    EXPECT_STREQ(ManifestWeights.FlagsText, "Priority, 3 PAX SVC(M) 2/3 SP");
}

// Works on hand-made lines instead of built ones, so that the weights after a cut or a top-up can
// be worked out in advance.
class WeightsTest : public ManifestTest {
protected:
    // Replaces leg 0 and keeps ManifestWeight equal to the sum of the lines, as the builder does.
    // A line described as Passenger gets the code PAX; the others get Crate.
    void Lines(std::initializer_list<std::pair<const char*, int>> lines) {
        Manifest.LineCount[0] = 0;
        Manifest.ManifestWeight = 0;
        for (const auto& [desc, weight] : lines) {
            ManifestLine& l = Manifest.Lines[0][Manifest.LineCount[0]++];
            std::memset(&l, 0, sizeof l);
            std::strcpy(l.Description, desc);
            std::strcpy(l.Code, std::strcmp(desc, "Passenger") == 0 ? "PAX" : "Crate");
            l.Units = 1;
            l.Weight = weight;
            Manifest.ManifestWeight += weight;
        }
    }
};

// The sign of the amount does not matter. Of the goods lines just the one with 300 lb can give up
// 250, so it drops to 50 and its neighbours stay whole. The total falls from 2350 to 2100.
TEST_F(WeightsTest, OneHeavyEnoughLineTakesTheWholeCut) {
    Lines({{"Passenger", 1700}, {"Goods", 100}, {"Goods", 200}, {"Goods", 300}, {"Goods", 50}});
    EXPECT_EQ(ReduceManifestLine(-250, LINE_GOODS, 0), 1);
    EXPECT_EQ(Line(0, 1).Weight, 100);
    EXPECT_EQ(Line(0, 2).Weight, 200);
    EXPECT_EQ(Line(0, 3).Weight, 50);
    EXPECT_EQ(Line(0, 4).Weight, 50);
    EXPECT_EQ(Manifest.ManifestWeight, 1700 + 400);
    EXPECT_TRUE(Logged("Manifest line 3 simply reduced to 50 lbs for type '0'."));
}

// No line of 100 lb can give up 150, so two lines lose 75 each and the third is left alone.
TEST_F(WeightsTest, AnAmountNoLineCarriesIsSpreadOverTheCandidates) {
    Lines({{"Goods", 100}, {"Goods", 100}, {"Goods", 100}});
    EXPECT_EQ(ReduceManifestLine(150, LINE_GOODS, 0), 1);
    EXPECT_EQ(Line(0, 0).Weight, 25);
    EXPECT_EQ(Line(0, 1).Weight, 25);
    EXPECT_EQ(Line(0, 2).Weight, 100);
    // More than the candidates hold changes nothing.
    EXPECT_EQ(ReduceManifestLine(1000, LINE_GOODS, 0), 0);
    EXPECT_EQ(Line(0, 0).Weight, 25);
}

// Passengers get the plural in the description, goods in the code.
TEST_F(WeightsTest, PluralsAreAddedOnceAndAnEmptyLegWeighsThePlan) {
    const int bag = Item(25, 100, 900, "Bag", "s", "Mail");
    Manifest.LineCount[0] = 2;
    ManifestLine& pax = Manifest.Lines[0][0];
    std::strcpy(pax.Code, "PAX");
    std::strcpy(pax.Description, "Passenger");
    pax.Units = 120;
    ManifestLine& mail = Manifest.Lines[0][1];
    std::strcpy(mail.Code, "Bag");
    std::strcpy(mail.Description, "Mail");
    mail.Units = 3;
    // Links the line to its catalogue entry, where the ending "s" is kept.
    Manifest.LineItem[1] = bag;
    GetGroupWeights(0);
    // Called twice on purpose: a second pass must not turn Bags into Bagss.
    GetGroupWeights(0);
    EXPECT_STREQ(pax.Description, "Passengers");
    EXPECT_STREQ(mail.Code, "Bags");
    EXPECT_EQ(ManifestWeights.LegPeople[0], 120);

    Manifest.LineCount[1] = 0;
    Plan.PlannedPayload = 4321;
    // A leg without lines counts as the planned payload, not as zero.
    EXPECT_EQ(CMW(1), 4321);
}

// With a locked plan CLW returns 0 and leaves the stations alone. Unlocked, it empties them and
// returns the room they offer: 10 x 170 = 1700 lb for class 'Y' and 2 x 200 = 400 lb for class
// 'C', 2100 lb together.
TEST_F(WeightsTest, ALockedLoadPlanKeepsItsStationWeights) {
    PayloadStations[0].LoadClass = 'Y';
    PayloadStations[0].Assigned = 900;
    MapLookup.LoadPlanLocked = 1;
    EXPECT_EQ(CLW(), 0);
    EXPECT_TRUE(Logged("CLW() bolting"));
    EXPECT_EQ(PayloadStations[0].Assigned, 900);
    MapLookup.LoadPlanLocked = 0;
    PayloadStations[0].Declared = 1;
    PayloadStations[0].Units = 10;
    PayloadStations[0].UnitWeight = 170;
    PayloadStations[1].LoadClass = 'C';
    PayloadStations[1].Declared = 1;
    PayloadStations[1].Units = 2;
    PayloadStations[1].UnitWeight = 200;
    EXPECT_EQ(CLW(), 2100);
    EXPECT_EQ(PayloadStations[0].Assigned, 0);
    EXPECT_TRUE(Logged("CLW() initialized - C:400lb P:1700lb G:0lb."));
}

} // namespace

namespace {

// Both special items have the highest chance used here, so their handling kind is what decides
// whether they are taken.
TEST_F(ManifestTest, TheSpecialPassTakesWhatTheFlightAsksFor) {
    StandardCatalogue();
    // The handling numbers differ from the flight's flags: priority is 4 here, while GetFlagsText
    // reads bit 1 as Priority.
    Item(100, 100, 1000, "Crate", "s", "Vaccines", 0, 4, 4);  // priority
    Item(100, 100, 1000, "Crate", "s", "Glassware", 0, 4, 1);  // fragile
    FlightType = FLIGHT_TYPE_CARGO;
    Plan.PlannedPayload = 5000;
    Plan.CargoFlags = CARGO_PRIORITY;
    win::Srand(21);
    ASSERT_EQ(BMa(0), 1);
    EXPECT_TRUE(HasDescription(0, "Vaccines"));
    EXPECT_FALSE(HasDescription(0, "Glassware"));  // a kind the flight did not ask for

    // Without special bits the pass is skipped and no handled item is taken.
    ResetDispatchState();
    Plan.PlannedPayload = 5000;
    // The same seed as before, so the flight's flags are the difference between the two builds.
    win::Srand(21);
    ASSERT_EQ(BMa(0), 1);
    EXPECT_FALSE(HasDescription(0, "Vaccines"));
    EXPECT_FALSE(HasDescription(0, "Glassware"));
}

// Skis and fruit match in weight and chance and differ just in their seasons, so finding the fruit
// shows that the season kept the skis out.
TEST_F(ManifestTest, AWinterItemIsNeverCarriedInTheTropics) {
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 10.0);
    Item(170, 170, 0, "PAX", "", "Passenger");
    Item(20, 40, 0, "Bag", "s", "Baggage");
    const int skis = Item(50, 60, 1000, "Crate", "s", "Skis");
    ManifestItems.Items[skis].Seasons = 8;
    Item(50, 60, 1000, "Crate", "s", "Fruit");
    FlightType = FLIGHT_TYPE_CARGO;
    Plan.PlannedPayload = 2000;
    win::Srand(5);
    ASSERT_EQ(BMa(0), 1);
    EXPECT_TRUE(Logged("BMa() z=1"));
    EXPECT_TRUE(HasDescription(0, "Fruit"));
    EXPECT_FALSE(HasDescription(0, "Skis"));
}

// The 300 lb go to the goods line, which grows from 100 to 400 lb; its units follow at 100 lb
// each, from 1 to 4. The passenger line is not touched.
TEST_F(WeightsTest, TopsUpOrdinaryLinesAndBooksWhatItCannotAdd) {
    Lines({{"Passenger", 1700}, {"Goods", 100}});
    Plan.PlannedPayload = 2100;
    CMW(0);
    EXPECT_EQ(IncreaseManifestWeight(300, 0, 0, 0), 0);
    EXPECT_EQ(Manifest.ManifestWeight, 2100);
    EXPECT_EQ(Line(0, 1).Weight, 400);
    EXPECT_EQ(Line(0, 1).Units, 4);

    // Only people on board: nothing can grow, the shortfall is booked.
    Lines({{"Passenger", 1700}});
    Manifest.ManifestPayloadDelta = 0;
    Plan.PlannedPayload = 2000;
    CMW(0);
    EXPECT_EQ(IncreaseManifestWeight(300, 0, 0, 0), 0);
    // The call returns 0 here as well, so the shortfall of 2000 - 1700 is visible in this field
    // alone, as a negative number.
    EXPECT_EQ(Manifest.ManifestPayloadDelta, -300);
    EXPECT_EQ(Manifest.ManifestWeight, 1700);
}

// A group does not add people: it turns the existing passenger line into its own and keeps the 20
// units. FindManifestItem returns 2 for this instead of 1.
TEST_F(ManifestTest, AGroupTakesOverThePassengersAndGetsItsEquipment) {
    StandardCatalogue();
    Item(500, 5000, 0, "Crate", "s", "Group Equipment");
    const int group = Item(170, 170, 1000, "GROUP", "", "Tour Group");
    Plan.PaxCount = 20;
    Plan.PlannedPayload = 8000;
    Manifest.LineCount[0] = 0;
    // StandardCatalogue puts the passenger entry first.
    const int pax = 0;
    for (int i = 0; i < 20; ++i) ASSERT_EQ(FindManifestItem(pax, 0), 1);
    EXPECT_EQ(FindManifestItem(group, 0), 2);
    EXPECT_EQ(Manifest.LineCount[0], 1);
    EXPECT_STREQ(Line(0, 0).Code, "GROUP");
    EXPECT_EQ(Line(0, 0).Units, 20);
    win::Srand(3);
    // With a group on board the simple builder loads Group Equipment in place of Commercial Cargo.
    EXPECT_EQ(MakeSM(0), 1);
    EXPECT_TRUE(HasDescription(0, "Group Equipment"));
    EXPECT_FALSE(HasDescription(0, "Commercial Cargo"));
    EXPECT_EQ(Manifest.ManifestWeight, CMW(0));
}

} // namespace

namespace {

// The 100 lb line could give up 50, but a leg of one line is not cut at all. Zero means nothing
// was changed.
TEST_F(WeightsTest, NothingToCutFromALegOfOneLine) {
    Lines({{"Goods", 100}});
    EXPECT_EQ(ReduceManifestLine(0, LINE_GOODS, 0), 0);
    EXPECT_EQ(ReduceManifestLine(50, LINE_GOODS, 0), 0);
    EXPECT_EQ(Line(0, 0).Weight, 100);
}

} // namespace
