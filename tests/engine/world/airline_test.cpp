// The airline's settings, nodes, routes, competition, economics and
// preferred parking files.
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "engine/world/parking.h"
#include "platform/win/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// The packs the ground operations' random choice hands out in these tests;
// nullptr leaves the name empty.
const char* PickedFo = nullptr;
const char* PickedFa = nullptr;
} // namespace

// These two functions stand outside the unnamed namespace because the airline loader's calls must
// link to them. With no pack set they leave the preferred name untouched.
void PickRandomFO() {
    if (PickedFo) scpy(Airline.PreferredFo, sizeof Airline.PreferredFo, PickedFo);
}
void PickRandomFA() {
    if (PickedFa) scpy(Airline.PreferredFa, sizeof Airline.PreferredFa, PickedFa);
}

namespace {

// The path starts from the source folder given by the build, so the tests do not depend on the
// working directory.
std::string Fixture(const char* name) {
    return std::string(SKH_SOURCE_DIR) + "/tests/fixtures/world/" + name;
}

// A product folder on drive C in a temporary host folder with the selected
// airline "Test Air"; the log goes to C:\test.log.
class AirlineTest : public ::testing::Test {
protected:
    // The host folder behind drive C. It is new for each test and is deleted with its content in
    // TearDown.
    fs::path root;

    // Folder, profile, option, log, airline, parking and airport records are all globals, so each
    // is reset here. The values a test needs are set after the reset of their own record.
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be an array that can be
        // changed and not a literal.
        char tmpl[] = "/tmp/skh_airline_XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "Skyhollow" / "Config");
        fs::create_directories(root / "Skyhollow" / "Airlines");
        win::SetDriveMap('C', root.string());
        UseRoot("C:\\");
        ResetProfileState();
        // The engine upper-cases this name when it builds a file name, which is why the files
        // below are called TEST AIR on a host that may tell the cases apart.
        std::strcpy(Profile.CurrentAirline, "Test Air");
        ResetOptions();
        ResetLogState();
        std::strcpy(Log.LogPath, "C:\\test.log");
        ResetAirlineState();
        PickedFo = nullptr;
        PickedFa = nullptr;
        ResetParkingState();
        ResetAirportState();
    }
    // The drive maps outlive the test, so C must not go on pointing at a folder that is about to
    // be deleted.
    void TearDown() override {
        PickedFo = nullptr;
        PickedFa = nullptr;
        win::ClearDriveMaps();
        fs::remove_all(root);
    }
    // Starts from empty folder state each time, so a test can call it again to move the engine to
    // another root, as the demo test does with drive D.
    void UseRoot(const char* winRoot) {
        ResetFolderState();
        std::strcpy(Folders.RootFolder, winRoot);
        Folders.ConfigLoaded = 1;
    }

    // copy_file throws when the destination exists, so a test has to remove the old file before it
    // puts another one in its place.
    void Put(const char* fixture, const char* dest) { fs::copy_file(Fixture(fixture), root / dest); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a loader opens it.
    void Write(const char* dest, const std::string& text) { std::ofstream(root / dest) << text; }
    // The suffix completes the file name: ".cfg" gives Skyhollow/Airlines/TEST AIR.cfg.
    void WriteAirline(const char* suffix, const std::string& text) {
        Write((std::string("Skyhollow/Airlines/TEST AIR") + suffix).c_str(), text);
    }
    // Reads the file anew at each call; a log that does not exist yet gives an empty text.
    std::string LogText() {
        std::ifstream in(root / "test.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Searches everything logged since the test began, so a check that a text is absent has to
    // come before any step that may write it.
    bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }
};

// Each case writes its lines, loads them and tests the stored result. The report limit lies ten
// above the interval: POLICYPOS=5 is raised to 10 and gives 20. Pay levels count from 0 while
// their default names count from 1, so index 3 falls back to "Level 4", and index 10 lies outside
// the table.
TEST_F(AirlineTest, SettingKeysAreReadAndClamped) {
    struct Case {
        const char* lines;
        std::function<bool()> holds;
        const char* what;
    } cases[] = {
        {"MILITARY=-1\n", [] { return Airline.Military == -1; }, "no lower bound"},
        {"MILITARY=5\n", [] { return Airline.Military == 2; }, "at most 2"},
        {"POLICY_BLOCK_TIME=7\n", [] { return Airline.PolicyBlockTime == 1; }, "block time at most 1"},
        {"POLICYETE=-3\n", [] { return Airline.PolicyBlockTime == -3; }, "block time old spelling"},
        {"POLICYPOS=5\n",
         [] { return Airline.PolicyPos == 10 && Airline.PositionReportMode == 2 && Airline.PositionReportLimit == 20; },
         "reports every 10 minutes at least"},
        {"POLICYPOS=0\n",
         [] { return Airline.PolicyPos == 0 && Airline.PositionReportMode == 0 && Airline.PositionReportLimit == 40; },
         "reports off, limit kept"},
        {"ARRIVALMIN=30\nARRIVALMAX=10\n", [] { return Airline.ArrivalMax == 30; }, "max not below min"},
        {"ARRIVALMIN=300\n", [] { return Airline.ArrivalMin == 239; }, "min at most 239"},
        {"DROPHOURS=0\n", [] { return Airline.DropHours == 1; }, "drop hours at least 1"},
        {"DROPHOURS=500\n", [] { return Airline.DropHours == 168; }, "drop hours at most 168"},
        {"GATEREADY=5\n", [] { return Airline.GateReady == 10; }, "gate ready 10..60"},
        {"POLICYLIGHTS_LL_ALTITUDE=30000\n", [] { return Airline.PolicyLightsAltitude == 21000; }, "lights altitude"},
        {"MAINTENANCE=c\n", [] { return Airline.Maintenance == 2; }, "grade letter upper-cased"},
        {"MAINTENANCE=E\n", [] { return Airline.Maintenance == 0; }, "unknown grade"},
        {"HOMEBASE=ksea\n", [] { return std::strcmp(Airline.HomeBase, "KSEA") == 0; }, "home base upper-cased"},
        {"NAME=Cascadia: Connect\n", [] { return std::strcmp(Airline.Name, "Cascadia") == 0; }, "':' ends a text"},
        {"ROLE=2 ; passenger\n", [] { return Airline.Role == 2; }, "trailing text after a number"},
        {"PREFERREDFO=none\n", [] { return std::strcmp(Airline.PreferredFo, "NONE") == 0; }, "no first officer"},
        {"PREFERREDFA=Pack B\n", [] { return std::strcmp(Airline.PreferredFa, "Pack B") == 0; }, "pack as written"},
        {"CURRENCY=usd\n",
         [] { return std::strcmp(Airline.Currency, "USD") == 0 && std::strcmp(Airline.CurrencySign, "S") == 0; },
         "currency and its companion"},
        {"CURRENCY=\xa3GBP\n", [] { return std::strcmp(Airline.Currency, "GBP") == 0; }, "currency sign dropped"},
        {"PAYLEVEL=3,99,ABCDEFGHIJKLMNOPQRSTU\n",
         [] { return PayLevelTable[3].Pay == 99 && std::strcmp(PayLevelTable[3].Name, "Level 4") == 0; },
         "long level name"},
        {"PAYLEVEL=2,55,\n",
         [] { return PayLevelTable[2].Pay == 55 && std::strcmp(PayLevelTable[2].Name, "Novice") == 0; },
         "empty name keeps the old one"},
        {"PAYLEVEL=10,99,Ten\nPAYLEVEL=4,,X\n",
         [] { return PayLevelTable[9].Pay == 200 && PayLevelTable[4].Pay == 75; }, "bad levels ignored"},
    };
    for (const Case& c : cases) {
        // Loads keep values their file leaves out, so without this reset one case could pass on
        // what an earlier one stored.
        ResetAirlineState();
        // Naming both packs keeps the loader from drawing random ones. The case's own lines come
        // last, so in the "none" case its PREFERREDFO replaces the X.
        WriteAirline(".cfg", std::string("PREFERREDFO=X\nPREFERREDFA=Y\n") + c.lines);
        ASSERT_EQ(LoadAirline(), 1) << c.what;
        EXPECT_TRUE(c.holds()) << c.what;
        EXPECT_EQ(Airline.Loaded, 1);
    }
}

// Two loads without a reset between them: settings missing from the second file keep the first
// file's values, apart from those the loader resets each time.
TEST_F(AirlineTest, LaterLoadsKeepWhatTheirFileLeavesOut) {
    Put("airline_first.cfg", "Skyhollow/Airlines/TEST AIR.cfg");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(Airline.Name, "First Air Lines");
    EXPECT_EQ(Airline.DropHours, 48);
    EXPECT_EQ(Airline.HoursBetweenMeals, 12);
    EXPECT_EQ(Airline.Specialization, 1);
    EXPECT_STREQ(Airline.PreferredFa, "Crew Pack Two");
    EXPECT_TRUE(Logged("Code: FAL"));
    EXPECT_TRUE(Logged("DropHours: 48"));
    EXPECT_TRUE(Logged("PolicyPOS: 10"));
    // Only LoadAirline was called, so this line shows that it looks for the routes file too.
    EXPECT_TRUE(Logged("Airline routes not found."));

    // Put does not overwrite, so the first file has to go.
    fs::remove(root / "Skyhollow" / "Airlines" / "TEST AIR.cfg");
    Put("airline_second.cfg", "Skyhollow/Airlines/TEST AIR.cfg");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(Airline.Name, "Second Air");
    EXPECT_STREQ(Airline.Code, "FAL");
    EXPECT_EQ(Airline.DropHours, 48);
    EXPECT_EQ(Airline.HoursBetweenMeals, 8);  // reset at every load
    EXPECT_EQ(Airline.Specialization, 0);
    // The dispatchers are stored in the profile, not in the airline record.
    ASSERT_EQ(Profile.DispatcherCount, 2);
    EXPECT_STREQ(Profile.Dispatchers[0], "J.DOE");
    EXPECT_STREQ(Profile.Dispatchers[1], "A.SMITH");
    // The echo of settings to the log is off after a later load.
    EXPECT_EQ(AirlineEchoOn, 0);
}

TEST_F(AirlineTest, EchoLinesOnlyOnTheFirstLoadAndWhenAllowed) {
    WriteAirline(".cfg", "CODE=ONE\nPREFERREDFO=X\nPREFERREDFA=Y\n");
    // The option silences the echo of single settings, but the line naming the loaded file is
    // still written.
    Options.DontDisplayAirline = 1;
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_FALSE(Logged("Code: ONE"));
    EXPECT_TRUE(Logged("Loaded Airline: C:\\Skyhollow\\Airlines\\TEST AIR.cfg"));

    // After this reset the next load counts as a first one again, so TWO is echoed.
    ResetAirlineState();
    Options.DontDisplayAirline = 0;
    WriteAirline(".cfg", "CODE=TWO\nPREFERREDFO=X\nPREFERREDFA=Y\n");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_TRUE(Logged("Code: TWO"));
    // No reset comes before this load, so its settings are stored without an echo. Every load has
    // a code of its own because the log keeps growing.
    WriteAirline(".cfg", "CODE=THREE\nPREFERREDFO=X\nPREFERREDFA=Y\n");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(Airline.Code, "THREE");
    EXPECT_FALSE(Logged("Code: THREE"));
}

// A pack is drawn only when the file leaves the name out; NONE is a choice of its own and stops
// the draw.
TEST_F(AirlineTest, MissingSettingsFileAndVoicePackChoice) {
    EXPECT_EQ(LoadAirline(), -1);
    EXPECT_TRUE(Logged("ERROR: LoadAirline not opened (C:\\Skyhollow\\Airlines\\TEST AIR.cfg)"));
    EXPECT_EQ(Airline.Loaded, 0);

    PickedFo = "Built In FO";
    PickedFa = "Built In FA";
    // The first officer is missing here and gets the random pack, while the flight attendant is
    // set to NONE.
    WriteAirline(".cfg", "PREFERREDFA=NONE\n");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_TRUE(Logged("Random FO selected: Built In FO"));
    EXPECT_FALSE(Logged("Random FA selected"));
    EXPECT_STREQ(Airline.PreferredFa, "NONE");

    // Clears the NONE stored above, which could otherwise pass as a choice and keep the flight
    // attendant's pack from being drawn.
    ResetAirlineState();
    WriteAirline(".cfg", "PREFERREDFO=Own Pack\n");
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(Airline.PreferredFo, "Own Pack");
    EXPECT_TRUE(Logged("Random FA selected: Built In FA"));
}

// The same fixture is read first as routes and then as competition data, which brings out where
// the two loaders differ.
TEST_F(AirlineTest, RoutesAndCompetitionTickets) {
    Put("airline_routes.cfg", "Skyhollow/Airlines/TEST AIR_Routes.cfg");
    ASSERT_EQ(LoadRoutes(), 1);
    EXPECT_EQ(AirlineHasRoutes, 1);
    ASSERT_EQ(RouteTickets.Count, 2);
    const TicketRow& a = RouteTickets.Rows[0];
    EXPECT_STREQ(a.From, "KSEA");
    EXPECT_STREQ(a.To, "kpdx");  // as written: never matches a destination
    EXPECT_EQ(a.HighDistance, 200);
    EXPECT_DOUBLE_EQ(a.Price[6], 250);
    EXPECT_DOUBLE_EQ(a.Price[7], 150);  // mean of prices 1 and 2
    EXPECT_DOUBLE_EQ(RouteTickets.Rows[1].Price[7], 177);
    EXPECT_TRUE(Logged("2 airline routes loaded."));

    // The same lines as competition data: "to" upper-cased; the shared file
    // stands in for the airline's.
    Put("airline_routes.cfg", "Skyhollow/Config/Competition.cfg");
    // LoadEconomics is not called in this test; the fuel price checked at the end gets there
    // through LoadCompetition.
    Put("airline_economics.cfg", "Skyhollow/Config/Economics.cfg");
    ASSERT_EQ(LoadCompetition(), 1);
    ASSERT_EQ(CompetitionTickets.Count, 2);
    EXPECT_STREQ(CompetitionTickets.Rows[0].To, "KPDX");
    // The airline has no competition file of its own here, so the shared one is named in the log.
    EXPECT_TRUE(Logged("Reading C:\\Skyhollow\\Config\\Competition.cfg"));
    EXPECT_TRUE(Logged("2 chunks of competition data loaded."));
    EXPECT_DOUBLE_EQ(Economics.JetFuelPerPound, 10.0);  // incomplete economics were read first
}

TEST_F(AirlineTest, MissingTicketFiles) {
    // Leftovers of an earlier airline: a failed load must clear them, or its routes would be
    // offered for the new one.
    AirlineHasRoutes = 1;
    RouteTickets.Count = 3;
    EXPECT_EQ(LoadRoutes(), -1);
    EXPECT_EQ(AirlineHasRoutes, 0);
    EXPECT_EQ(RouteTickets.Count, 0);
    EXPECT_EQ(LoadCompetition(), -1);
    EXPECT_TRUE(Logged("Competition data not found."));
}

TEST_F(AirlineTest, EconomicsFromTheAirlineOrTheSharedFile) {
    Profile.CurrentAirline[0] = '\0';
    // An empty airline name counts as success, although no economics file exists at this point.
    EXPECT_EQ(LoadEconomics(), 1);  // no airline selected
    std::strcpy(Profile.CurrentAirline, "Test Air");
    EXPECT_EQ(LoadEconomics(), -1);
    EXPECT_TRUE(Logged("Economics data not found."));

    Put("airline_economics.cfg", "Skyhollow/Airlines/TEST AIR_Economics.cfg");
    ASSERT_EQ(LoadEconomics(), 1);
    // 67 / 6.7 is 10, the figure the log shows as JETA=10.
    EXPECT_DOUBLE_EQ(Economics.JetFuelPerPound, 67 / 6.7);
    EXPECT_DOUBLE_EQ(Economics.AvgasPerPound, 5.0);
    EXPECT_DOUBLE_EQ(Economics.ServiceCost[0], 6);
    EXPECT_DOUBLE_EQ(Economics.PaxFigures[3], 0.2);  // mean of figures 1 and 2
    EXPECT_DOUBLE_EQ(Economics.CargoFigures[3], 0.8);
    EXPECT_EQ(Economics.LoadFactor[5], 6);
    EXPECT_DOUBLE_EQ(Economics.AirlineUsage, 10.0);
    for (const char* line : {"Reading C:\\Skyhollow\\Airlines\\TEST AIR_Economics.cfg", "JETA=10", "AVGAS=5",
                             "Economics read", "CPAPU = 10.0"})
        EXPECT_TRUE(Logged(line)) << line;

    // The shared file holds a single key, so the next load shows what becomes of the figures it
    // leaves out.
    Write("Skyhollow/Config/Economics.cfg", "JETA=10\n");
    fs::remove(root / "Skyhollow" / "Airlines" / "TEST AIR_Economics.cfg");
    ASSERT_EQ(LoadEconomics(), 1);
    // The usage goes to 100 and does not stay at the 10 read from the airline's file before.
    EXPECT_DOUBLE_EQ(Economics.AirlineUsage, 100.0);
}

TEST_F(AirlineTest, NodesFile) {
    EXPECT_EQ(LoadNodes(), -1);
    EXPECT_TRUE(Logged("Nodes file not found."));
    Put("airline_nodes.txt", "Skyhollow/Airlines/TEST AIR_nodes.txt");
    // The option's value turns up in the summary line as Pct=40; the nodes keep percentages of
    // their own.
    Options.Percentnode = 40;
    ASSERT_EQ(LoadNodes(), 1);
    ASSERT_EQ(NodeTable.Count, 3);
    EXPECT_STREQ(NodeTable.Icao[1], "KPDX");
    EXPECT_EQ(NodeTable.Percent[0], 60);
    EXPECT_EQ(NodeTable.Percent[1], 0);
    EXPECT_STREQ(NodeTable.Icao[2], "LONGICA");
    EXPECT_TRUE(Logged("SSF I101"));
    EXPECT_TRUE(Logged("3 nodes loaded - Pct=40"));
    // The lookup depends on case: KSEA is a node, ksea is not.
    EXPECT_EQ(IsNode("KSEA"), 1);
    EXPECT_EQ(IsNode("ksea"), 0);
    EXPECT_EQ(IsNode("KGEG"), 0);
}

TEST_F(AirlineTest, PreferredParkingAddsCodesToSpots) {
    // This is the last valid index, not a count: three spots, 0 to 2.
    ParkingTable.HighestIndex = 2;
    // All three spots are of the kind the files call GATE, numbered 1 to 3, so GATE 3 is the spot
    // at index 2.
    for (int i = 0; i < 3; ++i) {
        ParkingTable.Spots[i].Kind = 10;
        ParkingTable.Spots[i].Number = static_cast<uint16_t>(i + 1);
    }
    // One spot starts with another code and one with JETWAY alone, to show how new codes join old
    // ones.
    std::strcpy(ParkingTable.Spots[0].Codes[0], "OLD");
    std::strcpy(ParkingTable.Spots[2].Codes[0], "JETWAY");

    // The second argument picks the file: 1 the airline's own, 0 the shared Preferred_Parking.txt
    // in Config.
    EXPECT_EQ(LoadParking("KTST", 1), -1);
    EXPECT_TRUE(Logged("Airline parking pathname (C:\\Skyhollow\\Airlines\\TEST AIR_Parking.txt) not found"));
    Put("airline_parking.txt", "Skyhollow/Airlines/TEST AIR_Parking.txt");
    EXPECT_EQ(LoadParking("KTST", 1), 1);

    const ParkingSpot& one = ParkingTable.Spots[0];
    // JETWAY is put in front and moves OLD to the second place; the new code follows at the end.
    EXPECT_STREQ(one.Codes[0], "JETWAY");
    EXPECT_STREQ(one.Codes[1], "OLD");
    EXPECT_STREQ(one.Codes[2], "NEW");
    const ParkingSpot& two = ParkingTable.Spots[1];
    EXPECT_STREQ(two.Codes[0], "JETWAY");
    EXPECT_STREQ(two.Codes[1], "ABC");
    EXPECT_STREQ(two.Codes[2], "LONGCOD");
    EXPECT_STREQ(two.Codes[3], "");  // a two-character last code is not read
    // The spot at index 2 gained nothing from the airline's file.
    EXPECT_STREQ(ParkingTable.Spots[2].Codes[1], "");
    EXPECT_TRUE(Logged("SSF Z101"));
    EXPECT_TRUE(Logged("Found APC NEW"));

    Write("Skyhollow/Config/Preferred_Parking.txt", "KTST GATE 3 JETWAY\nKTST GATE 7 ZZZ\n");
    // GATE 3 already has JETWAY and there is no GATE 7. The result is 1 when a code was added, 0
    // when a spot matched without a change and -1 when none matched.
    EXPECT_EQ(LoadParking("KTST", 0), 0);  // spot found, nothing added
    Write("Skyhollow/Config/Preferred_Parking.txt", "KTST GATE 7 ZZZ\nktst GATE 1 ZZZ\n");
    // GATE 7 does not exist, and the lower-case ktst does not match KTST, so no line finds a spot.
    EXPECT_EQ(LoadParking("KTST", 0), -1);

    // The length test is made one step past the last field, before any further
    // blanks: extra blanks let a short last code through.
    Write("Skyhollow/Config/Preferred_Parking.txt", "KTST GATE 3 AAL   BB\n");
    EXPECT_EQ(LoadParking("KTST", 0), 1);
    // AAL and BB go behind the JETWAY that was there from the start.
    EXPECT_STREQ(ParkingTable.Spots[2].Codes[1], "AAL");
    EXPECT_STREQ(ParkingTable.Spots[2].Codes[2], "BB");
}

// One large airport with tower and ILS and one with a short runway and neither.
TEST_F(AirlineTest, RegionValuesNeedBothAirports) {
    AirportTable.Count = 2;
    std::strcpy(AirportTable.Icao[0], "KBIG");
    std::strcpy(AirportTable.ListedIcao[0], "KBIG");
    AirportTable.Rwy[0] = 11000;
    AirportTable.HardRwy[0] = 11000;
    AirportTable.Tower[0] = 1;
    AirportTable.Ils[0] = 1;
    std::strcpy(AirportTable.Icao[1], "KSML");
    std::strcpy(AirportTable.ListedIcao[1], "KSML");
    AirportTable.Rwy[1] = 3000;
    AirportTable.HardRwy[1] = 3000;
    // The two values add up to 20 - 5 = 15.
    EXPECT_EQ(SumRegionValues("KBIG", "KSML"), 20 + -5);
    // An unknown airport on either side makes the whole sum 0, not just its own share.
    EXPECT_EQ(SumRegionValues("KNON", "KBIG"), 0);
    EXPECT_EQ(SumRegionValues("KBIG", "KNON"), 0);
}

TEST_F(AirlineTest, DemoAirlineLoadsWithAllItsFiles) {
    // Drive D shows the demo folder of the source tree, while the log still goes to the temporary
    // folder on C.
    win::SetDriveMap('D', std::string(SKH_SOURCE_DIR) + "/demo");
    UseRoot("D:\\");
    std::strcpy(Profile.CurrentAirline, "Cascadia Connect");
    ASSERT_EQ(LoadEconomics(), 1);
    ASSERT_EQ(LoadAirline(), 1);
    EXPECT_STREQ(Airline.Name, "Cascadia Connect");
    EXPECT_STREQ(Airline.Code, "CCX");
    EXPECT_STREQ(Airline.HomeBase, "KSEA");
    EXPECT_EQ(Airline.AssignGates, 1);
    EXPECT_EQ(Airline.Role, 2);
    // Neither LoadRoutes nor LoadCompetition was called: the two loads above bring in both tables.
    // The counts below are lower bounds, so the demo data may grow.
    EXPECT_EQ(AirlineHasRoutes, 1);
    EXPECT_GE(RouteTickets.Count, 1);
    EXPECT_GE(CompetitionTickets.Count, 1);
    EXPECT_DOUBLE_EQ(Economics.AirlineUsage, 85.0);
    EXPECT_TRUE(Logged("Reading D:\\Skyhollow\\Airlines\\CASCADIA CONNECT_Competition.cfg"));
    // The nodes need a call of their own.
    ASSERT_EQ(LoadNodes(), 1);
    EXPECT_EQ(IsNode("KSEA"), 1);
    EXPECT_EQ(IsNode("KPDX"), 1);

    // The airline's parking file ties CCX to the demo gates.
    ParkingTable.HighestIndex = 0;
    // A single spot, A 10, with its kind taken from the same word lookup the engine offers, so the
    // test holds no kind number.
    ParkingTable.Spots[0].Kind = static_cast<uint16_t>(SpotKindOfWord("A"));
    ParkingTable.Spots[0].Number = 10;
    EXPECT_EQ(LoadParking("KSEA", 1), 1);
    EXPECT_STREQ(ParkingTable.Spots[0].Codes[0], "JETWAY");
    EXPECT_STREQ(ParkingTable.Spots[0].Codes[1], "CCX");

    // The shared fallbacks in Config are complete files of their own.
    Profile.CurrentAirline[0] = '\0';
    // With no airline selected the loader goes to the shared file.
    ASSERT_EQ(LoadCompetition(), 1);
    EXPECT_TRUE(Logged("Reading D:\\Skyhollow\\Config\\Competition.cfg"));
    EXPECT_EQ(LoadParking("KSEA", 0), -1);  // no line for GATE A 10 there
}

} // namespace
