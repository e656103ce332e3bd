// Load maps: candidate folders, the key forms, the AC-station check, FM's
// flight type and copies, the mapping check, station markers and the writer.
#include "engine/state/dispatch.h"
#include "groundops_env.h"

class LoadMapTest : public GroundEnv {};

TEST_F(LoadMapTest, CandidatesInFolderOrder) {
    // Each read finds the first file left; the test then removes it.
    const char* passenger[] = {"PAX\\B738_N1.cfg",  "PAX\\B738.cfg", "Combi\\B738_N1.cfg",
                               "Combi\\B738.cfg", "B738_N1.cfg",   "B738.cfg"};
    for (const char* f : passenger) WriteMap(f, std::string("Name=") + f + "\n");
    WriteMap("Cargo\\B738.cfg", "Name=Cargo\\B738.cfg\n");
    FlightType = FLIGHT_TYPE_CARGO;
    ASSERT_EQ(LoadMapping("B738", "N1"), 1);
    EXPECT_STREQ(Mapping.MapFileName, "Cargo\\B738.cfg");
    FlightType = FLIGHT_TYPE_PAX;
    for (const char* f : passenger) {
        ASSERT_EQ(LoadMapping("B738", "N1"), 1) << f;
        EXPECT_STREQ(Mapping.Name, f);
        EXPECT_STREQ(Mapping.MapFileName, f);
        EXPECT_TRUE(Logged(std::string("Loading Map: ") + Maps + f));
        std::filesystem::remove(Host(Maps + f));
    }
    EXPECT_EQ(LoadMapping("B738", "N1"), -1);
    EXPECT_STREQ(Mapping.MapFileName, "B738.cfg");
    // An empty registration puts the underscore before ".cfg".
    WriteMap("B738_.cfg", "Name=underscore\n");
    ASSERT_EQ(LoadMapping("B738", ""), 1);
    EXPECT_STREQ(Mapping.Name, "underscore");
}

TEST_F(LoadMapTest, ACargoFlightOnAPassengerMapReadsThePaxFolder) {
    WriteMap("Cargo\\B738.cfg", "Config=Passenger\nName=cargo folder\n");
    WriteMap("PAX\\B738.cfg", "Config=Passenger\nName=pax folder\n");
    FlightType = FLIGHT_TYPE_CARGO;
    EXPECT_EQ(FM("B738", "", 6), 1);
    EXPECT_EQ(FlightType, FLIGHT_TYPE_PAX);
    EXPECT_STREQ(Mapping.Name, "pax folder");
    EXPECT_TRUE(Logged("LoadMapping (6)(B738)(0) = 1"));
}

TEST_F(LoadMapTest, AStationOnlyMapAndWhatFmCopies) {
    WriteMap("PAX\\A320.cfg", "Type=a320\nName=Bus\nStation=1,1,5000,Fwd\nStation=2,2,6000,Aft\nStation=3,1,900,Crew\n"
                              "Load=3,c,2,180,CREW\nTank=CENTER,2\nTank=Center1,3\n");
    FlightType = 2;
    AcConfig.PAXSeats = 150;
    ASSERT_EQ(FM("A320", "", 8), 1);
    EXPECT_STREQ(Mapping.Type, "A320");
    EXPECT_EQ(Mapping.AC_Stations, 3);
    EXPECT_TRUE(Logged("Max AC Stations Detected: 3"));
    EXPECT_EQ(AcConfig.PAXSeats, 0);
    EXPECT_EQ(AcConfig.Jumpseats, 0);
    EXPECT_EQ(AcConfig.Attendants, 0);
    EXPECT_EQ(Mapping.TankCount, 2);
    EXPECT_EQ(FuelTanks.Tanks[0].TankMap.FillPriority, 3);
    EXPECT_EQ(PayloadStations[1].AcStation, 1);
    EXPECT_EQ(PayloadStations[2].LoadClass, 'C');
    EXPECT_EQ(PayloadStations[2].Priority, 0);   // a constant load is never staged
    EXPECT_STREQ(MapLookup.LastMapType, "A320");
    EXPECT_TRUE(Logged("Station=2,2,6000,Aft"));
}

TEST_F(LoadMapTest, KeyForms) {
    struct Case {
        const char* line;
        const int32_t* field;
        int expected;
    };
    const LoadMap& m = Mapping;
    const Case cases[] = {
        {"Pounds_Per_PAX=130", &m.Pounds_Per_PAX, 170}, {"Pounds_Per_PAX=250", &m.Pounds_Per_PAX, 170},
        {"Pounds_Per_PAX=131", &m.Pounds_Per_PAX, 131}, {"Pounds_Per_PAX=249", &m.Pounds_Per_PAX, 249},
        {"NoFO=-1", &m.NoFO, 0},                        {"PaxPrompt=-1", &m.PaxPrompt, -1},
        {"PAXSeats=900", &m.PAXSeats, 800},             {"AC_Stations=300", &m.AC_Stations, 160},
        {"Exit_Speed_Seconds=99", &m.Exit_Speed_Seconds, 30}, {"Config=cargo", &m.Config, 1},
    };
    FlightType = 2;
    for (const Case& k : cases) {
        WriteMap("K.cfg", std::string(k.line) + "\n");
        ASSERT_EQ(LoadMapping("K", ""), -1 + 2) << k.line;
        EXPECT_EQ(*k.field, k.expected) << k.line;
    }
    EXPECT_EQ(Exits.MaxSecondsForExitProcessing, 4);   // reset by the last read
}

TEST_F(LoadMapTest, LoadLinesNeedTheirStation) {
    WriteMap("L.cfg", "Load=5,y,10,170,SEAT\nStation=5,1,2000\nAC_Stations=4\nLoad=5,y,10,170,SEAT,9\n");
    ASSERT_EQ(LoadMapping("L", ""), 1);
    EXPECT_EQ(Mapping.Slots[4].LoadClass, 'Y');
    EXPECT_EQ(Mapping.Slots[4].AcStation, 3);
    EXPECT_EQ(Mapping.PrecisionCount, 2);

    WriteMap("L2.cfg", "Load=5,y,10,170,SEAT\n");
    ASSERT_EQ(LoadMapping("L2", ""), 1);
    EXPECT_EQ(Mapping.Slots[4].LoadClass, 0);
}

// An empty field is passed over, not the end of the line: a station written
// with an empty code keeps its AC station, and a line that stops early feeds
// its own station within the map's count.
TEST_F(LoadMapTest, EmptyLoadFieldsArePassedOver) {
    WriteMap("E.cfg", "AC_Stations=2\nStation=1,1,100\nStation=2,1,100\nStation=3,1,100\nLoad=1,Y,1,1,,0\n"
                      "Load=2,,4,170,,0\nLoad=3,G,1,500\n");
    ASSERT_EQ(LoadMapping("E", ""), 1);
    EXPECT_EQ(Mapping.Slots[1].AcStation, 0);
    EXPECT_EQ(Mapping.Slots[1].Units, 4);
    EXPECT_EQ(Mapping.Slots[1].UnitWeight, 170);
    EXPECT_EQ(Mapping.Slots[2].AcStation, 1);
    EXPECT_EQ(Mapping.Slots[2].LoadClass, 'G');
}

TEST_F(LoadMapTest, DecreasingAcStationsRestoreOneToOne) {
    WriteMap("AC.cfg", "Station=1,1,100\nStation=2,1,100\nStation=3,1,100\nLoad=1,Y,1,1,A,0\nLoad=2,Y,1,1,A,2\n"
                       "Load=3,Y,1,1,A,1\n");
    ASSERT_EQ(LoadMapping("AC", ""), 1);
    EXPECT_TRUE(Logged("Improper AC Station #2/3 Declared as 1. Restoring 1:1 mapping."));
    EXPECT_EQ(Mapping.Slots[1].AcStation, 1);
    EXPECT_EQ(Mapping.Slots[2].AcStation, 2);
    EXPECT_EQ(Mapping.Slots[3].AcStation, 2);
}

TEST_F(LoadMapTest, ANegativeStationCountIsNotGiven) {
    WriteMap("NEG.cfg", "AC_Stations=-5\nStation=1,1,100\nStation=2,1,100\nLoad=2,Y,1,1,A\n");
    ASSERT_EQ(LoadMapping("NEG", ""), 1);
    EXPECT_EQ(Mapping.AC_Stations, 2);
    for (int i = 0; i < StationSlotCount; ++i) EXPECT_GE(Mapping.Slots[i].AcStation, 0) << i;
}

TEST_F(LoadMapTest, WriterKeepsAnExistingFileAndRoundTrips) {
    WriteMap("KEEP.cfg", "Name=mine\r\n; hand-edited\r\n");
    const std::string before = ReadText(Maps + "KEEP.cfg");
    EXPECT_EQ(WriteMapping("KEEP", 0, ""), -1);
    EXPECT_EQ(ReadText(Maps + "KEEP.cfg"), before);

    LoadMap& m = Mapping;
    std::strcpy(m.Type, "DH8D");
    std::strcpy(m.Name, "Dash 8");
    m.Config = 2;
    m.PAXSeats = 74;
    m.Jumpseats = -1;
    m.AC_Stations = 2;
    m.Pounds_Per_PAX = 180;
    m.Max_Payload = 18000;
    m.Slots[0] = {1, 1, 8000, "Cabin", 'Y', 74, 180, "PAX", 0};
    m.Slots[1] = {1, 2, 3000, "Hold", 'G', 1, 500, "BAG", 5};
    m.Tanks[0] = {1, 1};
    m.Tanks[10] = {1, 9};
    ResetExitMapping();
    SetLine("X=-2,3,0,0");
    ReadToken(RT_UPPER);
    ReadExitMapLine(0);
    EXPECT_EQ(WriteMapping("DH8D", 0, ""), 1);
    EXPECT_EQ(m.Slots[1].AcStation, 1);   // lowered to the station count in the record
    EXPECT_EQ(m.MapWritten, 1);
    const std::string text = ReadText(Maps + "DH8D.cfg");
    EXPECT_NE(text.find("Type=DH8D\nName=Dash 8\nEmptyPayload=0\nConfig=Passenger\nPAXSeats=74\nAttendants=0\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Jumpseats="), std::string::npos);
    EXPECT_NE(text.find("Tank=Center1,1\nTank=External2,9\nAC_Stations=2\nStation=1,1,8000,Cabin\nLoad=1,Y,74,180,PAX,0\n"),
              std::string::npos);
    EXPECT_NE(text.find("Pax_Exitmap=-2,-3,0,0\n"), std::string::npos);

    FlightType = 2;
    ASSERT_EQ(LoadMapping("DH8D", ""), 1);
    EXPECT_EQ(m.PAXSeats, 74);
    EXPECT_EQ(m.Pounds_Per_PAX, 180);
    EXPECT_EQ(m.Max_Payload, 18000);
    EXPECT_EQ(m.Slots[1].LoadClass, 'G');
    EXPECT_STREQ(m.Slots[0].StationName, "Cabin");
    EXPECT_EQ(m.Tanks[10].FillPriority, 9);
    EXPECT_EQ(Exits.ChartExitmapPAX[1], 3);
    EXPECT_EQ(Exits.ChartExitmapPAX[2], 7);
    EXPECT_EQ(Exits.ORVO_PaxExitControllable, 0);
    EXPECT_EQ(m.ReportedPayload, 13320 + 500);
}

class MappingCheckTest : public LoadMapTest {
protected:
    void SetUp() override {
        LoadMapTest::SetUp();
        SetSim("(A:FUEL TANK LEFT MAIN CAPACITY,gallons)", 1288);
        SetSim("(A:FUEL TANK RIGHT MAIN CAPACITY,gallons)", 1288);
    }
};

TEST_F(MappingCheckTest, TankFaults) {
    struct Case {
        const char* tanks;
        int expected;
    };
    const Case cases[] = {
        {"Tank=LeftMain,1\nTank=RightMain,1\n", 1},
        {"Tank=LeftMain,1\nTank=RightMain,1\nTank=Center,1\n", -2},
        {"Tank=LeftMain,1\n", -3},
    };
    SetStations(2);
    for (const Case& k : cases) {
        WriteMap("T.cfg", std::string("Station=1,1,100\nStation=2,1,100\n") + k.tanks);
        ASSERT_EQ(FM("T", "", 8), 1);
        LMD();
        EXPECT_TRUE(Logged("LMD() - CheckMapping() Returned: " + std::to_string(k.expected))) << k.tanks;
        EXPECT_EQ(Mapping.MappingChecked, k.expected == 1 ? 1 : 0);
        if (k.expected != 1) {
            EXPECT_EQ(PayloadStations[0].Declared, 0);
            EXPECT_EQ(FuelTanks.Tanks[3].TankMap.MapFlag, 0);
        }
    }
    EXPECT_TRUE(Logged("CM(): Mapping errors follow...."));
    EXPECT_TRUE(Logged("UT:6 Cap:1288 "));
}

TEST_F(MappingCheckTest, SingleStationAndMissingStations) {
    struct Case {
        const char* classes;
        int changed;
    };
    const Case cases[] = {{"FJYY", 4}, {"CF", 2}, {"FF", 0}};
    SetStations(1);
    for (const Case& k : cases) {
        std::string text;
        for (int i = 0; k.classes[i]; ++i) {
            const std::string n = std::to_string(i + 1);
            text += "Station=" + n + ",1,100\nLoad=" + n + "," + k.classes[i] + ",1,100,A," + std::to_string(i) + "\n";
        }
        WriteMap("S.cfg", text + "Tank=LeftMain,1\nTank=RightMain,1\n");
        ASSERT_EQ(FM("S", "", 8), 1);
        // A constant load is not staged; make it count as used here.
        for (PayloadStation& s : PayloadStations)
            if (s.Declared) s.Priority = 1;
        ReadSimStations();
        GetFuelTanks(0);
        CheckMapping();
        const std::string line = "Single Station Mapping in use: " + std::to_string(k.changed) +
                                 " load stations mapped to the aircraft's 'station.0'.";
        EXPECT_EQ(Logged(line), k.changed > 0) << k.classes;
        EXPECT_EQ(Mapping.Slots[1].AcStation, k.changed ? 0 : 1) << k.classes;
    }
    SetStations(2);
    WriteMap("S3.cfg", "Station=1,1,100\nStation=2,1,100\nStation=3,1,100\nTank=LeftMain,1\nTank=RightMain,1\n");
    ASSERT_EQ(FM("S3", "", 8), 1);
    ReadSimStations();
    GetFuelTanks(0);
    EXPECT_EQ(CheckMapping(), -1);
    EXPECT_TRUE(Logged("NS:2 "));
}

TEST_F(LoadMapTest, StationMarkersSetPriorities) {
    const char* names[] = {"VAVI P1 2500", "VAVI,P2,1200", "Galley"};
    SetStations(3, names);
    ReadSimStations();
    ReadStationMarkers();
    EXPECT_EQ(StationInfo.PrioritiesKnown, 1);
    EXPECT_EQ(PayloadStations[0].Priority, 1);
    EXPECT_EQ(PayloadStations[0].WeightLimit, 2500);
    EXPECT_EQ(PayloadStations[1].Priority, 2);
    EXPECT_EQ(PayloadStations[1].WeightLimit, 1200);
    EXPECT_EQ(PayloadStations[2].Priority, 0);

    const char* plain[] = {"Pilot", "Cabin"};
    SetStations(2, plain);
    ReadSimStations();
    for (PayloadStation& s : PayloadStations) s.Priority = 0;
    ReadStationMarkers();
    EXPECT_EQ(StationInfo.PrioritiesKnown, 0);
    EXPECT_EQ(PayloadStations[1].Priority, 1);
}

// More planned passengers than jumpseats make a cargo flight a passenger
// flight before the map is looked up; the flight record's count is not the plan.
TEST_F(LoadMapTest, PlannedPassengersBeyondTheJumpseatsChooseThePassengerMap) {
    struct Case {
        int planned, recorded, flightType;
    };
    const Case cases[] = {{2, 0, FLIGHT_TYPE_CARGO}, {0, 9, FLIGHT_TYPE_CARGO}, {3, 0, FLIGHT_TYPE_PAX}};
    WriteMap("PAX\\J.cfg", "Name=pax\n");
    WriteMap("Cargo\\J.cfg", "Name=cargo\n");
    for (const Case& k : cases) {
        FlightType = FLIGHT_TYPE_CARGO;
        Plane.PlaneJumpseats = 2;
        Plan.PaxCount = k.planned;
        CurrentFlight.Passengers = k.recorded;
        ASSERT_EQ(FM("J", "", 1), 1);
        EXPECT_EQ(FlightType, k.flightType) << k.planned << "/" << k.recorded;
        EXPECT_STREQ(Mapping.Name, k.flightType == FLIGHT_TYPE_PAX ? "pax" : "cargo");
        EXPECT_EQ(Logged("3 PAX cannot fit comfortably in 2 jumpseats - setting FlightType to FLIGHT_TYPE_PAX in "
                         "order to get an appropriate load map."),
                  k.planned == 3);
    }
}

TEST_F(LoadMapTest, FmIsBoltedByALockedPlan) {
    MapLookup.LoadPlanLocked = 1;
    EXPECT_EQ(FM("NONE", "", 3), 1);
    EXPECT_TRUE(Logged("FM() Bolting"));
    MapLookup.LoadPlanLocked = 0;
    EXPECT_EQ(FM("NONE", "", 3), -1);
    EXPECT_TRUE(Logged("LoadMapping (3)(NONE)(0) = -1"));
}

TEST_F(LoadMapTest, APassengerWeightLoadsTheCatalogueAndSetsIt) {
    WriteText(Cfg + "Items.cfg", "170,1000,0-4,0,PAX,,Passenger,0\n25,1000,0-4,0,Bag,s,Baggage,0\n");
    WriteMap("W.cfg", "Pounds_Per_PAX=175\nName=after\n");
    ASSERT_EQ(LoadMapping("W", ""), 1);
    EXPECT_EQ(ItemCount(), 4);
    EXPECT_EQ(ManifestItems.Items[0].MinWeight, 175);
    // The map line is echoed, not a line of the catalogue read meanwhile.
    EXPECT_TRUE(Logged("Pounds_Per_PAX=175"));
    EXPECT_STREQ(Mapping.Name, "after");
}

// NoGPWS can only switch the warnings off; a map without it leaves the
// aircraft's own setting.
TEST_F(LoadMapTest, NoGpwsOnlySwitchesOff) {
    FlightType = 2;
    WriteMap("G0.cfg", "Name=g0\nNoGPWS=0\n");
    AcConfig.GPWS = 1;
    ASSERT_EQ(FM("G0", "", 1), 1);
    EXPECT_EQ(AcConfig.GPWS, 1);
    WriteMap("G1.cfg", "Name=g1\nNoGPWS=1\n");
    ASSERT_EQ(FM("G1", "", 1), 1);
    EXPECT_EQ(AcConfig.GPWS, 0);
}
