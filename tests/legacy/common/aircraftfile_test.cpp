// The older aircraft definition and load map files.
#include <cctype>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/log.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// The tests write a file's text with Put, load it into the global Aircraft or Map, and check the
// fields and the log. Several then write the file out again and compare the text. Put and Get take
// paths relative to the Skyhollow folder.
class AircraftFile : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        // The folders must exist beforehand: WriteMapping does not create Maps itself and returns
        // -2 without it.
        std::filesystem::create_directories(sim / "Skyhollow/Aircraft/Maps");
        std::filesystem::create_directories(sim / "Skyhollow/Aircraft/Overrides");
    }
    // Matches a whole line only. The newline put before the text lets the first line match too; a
    // last line without its own newline does not match.
    bool HasLine(const std::string& text, const std::string& line) const {
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    }
};

TEST_F(AircraftFile, DefinitionKeysReadAndWrittenBack) {
    Put("Aircraft/B738.cfg",
        "Type=b738\n"
        "Name=Skyhollow 737\n"
        "Config=Passenger\n"
        "VolumeClass=Large\n"
        "reliability=99.5\n"
        "PAXSeats=160\n"
        "SeatBeltSwitch=Yes\n"
        "Pressurized=YES\n"
        "GrassTaxi=maybe\n"
        "FuelType=Jet\n"
        "CruisePPH=5400\n"
        "DescentPPH=1000\n"
        "Tank=Center,100\n"
        "Tank=CENTER1,2\n"
        "Tank=LeftMain,1\n"
        "Tank=Wing,9\n"
        "Station=1,2,300\n"
        "Station=0,1,1\n"
        "Station=2,1\n");
    ASSERT_EQ(LoadAircraft("B738", "", ""), 1);
    const LegacyAircraftDefinition& d = Aircraft.Def;
    // The type is put in capitals on reading, so "b738" in the file becomes "B738".
    EXPECT_STREQ(d.Type, "B738");
    EXPECT_STREQ(d.Name, "Skyhollow 737");
    EXPECT_EQ(d.Config, 2);
    EXPECT_EQ(d.VolumeClass, 3);
    // Held in tenths of a percent: 99.5 becomes 995. The key was written in small letters, so keys
    // are matched without regard to case.
    EXPECT_EQ(d.Reliability, 995);
    // "Yes" is stored as 3 for this key, but as 1 for Pressurized below; the two fields do not
    // share one yes value.
    EXPECT_EQ(d.SeatBeltSwitch, 3);
    EXPECT_EQ(d.Pressurized, 1);
    EXPECT_EQ(d.GrassTaxi, -1);   // no word of its own: left unset
    EXPECT_EQ(d.FuelType, 67);
    EXPECT_EQ(d.Copilot, 1);      // not given; a large aircraft has one
    // A key that is absent stays -1, which keeps it apart from a given 0.
    EXPECT_EQ(d.MinRunway, -1);
    EXPECT_EQ(Aircraft.Tanks[0].Value, 2);   // CENTER and CENTER1 are one slot; the later wins
    EXPECT_EQ(Aircraft.TankLines, 4);        // an unknown word counts, maps nothing
    EXPECT_EQ(Aircraft.StationCount, 1);     // station 0 and one without a limit are ignored
    EXPECT_EQ(Aircraft.Stations[1].Limit, 300);
    EXPECT_TRUE(Logged("- Opened: ./Skyhollow/Aircraft/B738.cfg"));
    EXPECT_TRUE(Logged("- Volclass: LARGE"));
    EXPECT_TRUE(Logged("- Load Complete"));
    // Bad lines are named with their file and line.
    for (const char* line : {"./Skyhollow/Aircraft/B738.cfg line 16: tank WING maps nothing",
                             "./Skyhollow/Aircraft/B738.cfg line 18: station out of range skipped",
                             "./Skyhollow/Aircraft/B738.cfg line 19: station without kind and limit skipped"})
        EXPECT_TRUE(Logged(line)) << line;

    // DeriveAircraft takes the definition's values only while this is set.
    Aircraft.DefinitionRead = 1;
    LegacyAircraftSim none{};
    DeriveAircraft(none);
    EXPECT_EQ(Aircraft.FailureThreshold, 995);
    // 5400 pounds an hour divided by 60 gives 90 a minute.
    EXPECT_EQ(Aircraft.CruiseFlow, 90);
    ASSERT_EQ(WriteAircraft("B738", "", 1, ""), 1);
    const std::string w = Get("Aircraft/B738.cfg");
    // DescentPPH went in as 1000 and comes out as 1020: 1000 / 60 is 16.7, rounded up to 17 a
    // minute, and the writer multiplies by 60 again. The tank given as Center and CENTER1 is
    // written once, as Center1 with the later value.
    for (const char* line : {"Type=B738", "Name=Skyhollow 737", "Config=Passenger", "VolumeClass=Large",
                             "Reliability=99.5", "SeatBeltSwitch=Yes", "Pressurized=Yes", "FuelType=Jet",
                             "CruisePPH=5400", "DescentPPH=1020", "Tank=Center1,2", "Tank=LeftMain,1",
                             "Station=1,2,300"})
        EXPECT_TRUE(HasLine(w, line)) << line << "\n" << w;

    // Read again, the flows per minute stay what they were.
    const int cruise = Aircraft.CruiseFlow, descent = Aircraft.DescentFlow;
    ASSERT_EQ(LoadAircraft("B738", "", ""), 1);
    DeriveAircraft(none);
    EXPECT_EQ(Aircraft.CruiseFlow, cruise);
    EXPECT_EQ(Aircraft.DescentFlow, descent);
    EXPECT_EQ(Aircraft.Def.Reliability, 995);
}

TEST_F(AircraftFile, DefinitionLookupOrder) {
    // The override file is named after the folder that holds aircraft.cfg, here "SKH 737".
    std::strcpy(Aircraft.ConfigPath, "C:\\FSX\\SimObjects\\Airplanes\\SKH 737\\aircraft.cfg");
    struct Case {
        const char* present;
        const char* opened;
    } cases[] = {
        {"Aircraft/B738_N1.cfg", "./Skyhollow/Aircraft/B738_N1.cfg"},
        {"Aircraft/Overrides/SKH 737.cfg", "./Skyhollow/Aircraft/Overrides/SKH 737.cfg"},
        {"Aircraft/B738.cfg", "./Skyhollow/Aircraft/B738.cfg"},
    };
    for (int i = 0; i < 3; ++i) {
        // Pass i puts down file i and all those after it, so the expected file has to win over
        // every less specific one: the type with its suffix, then the override, then the plain
        // type.
        for (int j = i; j < 3; ++j) Put(cases[j].present, "Type=B738\n");
        ASSERT_EQ(LoadAircraft("B738", "N1", ""), 1);
        EXPECT_TRUE(Logged(std::string("- Opened: ") + cases[i].opened)) << cases[i].opened;
        for (const Case& c : cases) std::filesystem::remove(sim / "Skyhollow" / c.present);
        // The log is removed as well, or an "Opened" line from an earlier pass could satisfy a
        // later check.
        std::filesystem::remove(sim / "Skyhollow/Config/Qorm.log");
    }
    EXPECT_EQ(LoadAircraft("B738", "N1", ""), -1);
    EXPECT_TRUE(Logged("LoadAircraft not opened (./Skyhollow/Aircraft/B738.cfg)"));
    // Names from the simulator never lead out of the folder.
    Put("Config/secret.cfg", "Type=X\n");
    // The file named here does exist, just outside the Aircraft folder, so -1 means the name was
    // refused and not that nothing was found.
    EXPECT_EQ(LoadAircraft("../Config/secret", "", ""), -1);
    EXPECT_EQ(LoadAircraft("B738", "..\\..\\Config\\secret", ""), -1);
    EXPECT_EQ(WriteAircraft("..\\evil", "", 0, ""), -1);
    EXPECT_EQ(WriteMapping("..", 1), -2);
}

TEST_F(AircraftFile, SpeedCallGroupsAndStationRange) {
    Aircraft.SimStationCount = 4;
    std::string text = "SpeedCall=1,10,20,30,40,50\nSpeedCall=1,11,21,31,41,51\nSpeedCall=2,1,2,3,4,5\n"
                       "SpeedCall=2,1,2,3\nStation=4,1,0\nStation=5,1,0\n";
    for (int i = 0; i < 40; ++i) text += "SpeedCall=3,1,1,1,1,1\n";
    for (int g = 4; g < 12; ++g) text += "SpeedCall=" + std::to_string(g) + ",1,1,1,1,1\n";
    Put("Aircraft/C172.cfg", text);
    ASSERT_EQ(LoadAircraft("C172", "", ""), 1);
    EXPECT_EQ(Aircraft.SpeedCallGroups, 8);
    // Slots are filled in the order the groups first appear; Index keeps the number from the file,
    // so slot 0 holds group 1.
    EXPECT_EQ(Aircraft.SpeedCalls[0].Index, 1);
    EXPECT_EQ(Aircraft.SpeedCalls[0].Rows, 2);
    EXPECT_EQ(Aircraft.SpeedCalls[0].Row[1][4], 51);
    EXPECT_EQ(Aircraft.SpeedCalls[1].Rows, 1);   // a short row does not count
    EXPECT_EQ(Aircraft.SpeedCalls[2].Rows, SpeedCallRowMax);
    EXPECT_EQ(Aircraft.SpeedCalls[7].Index, 8);  // the ninth group and on are dropped
    EXPECT_EQ(Aircraft.CalloutReferenceSpeed, 80);
    // Station 4 has a limit of 0 and still counts: a limit of 0 is a given value, unlike a missing
    // one.
    EXPECT_EQ(Aircraft.StationCount, 1);
    EXPECT_FALSE(Aircraft.Stations[5].Mapped);
    EXPECT_EQ(Aircraft.Def.Copilot, -1);   // no class, no copilot rule
    for (const char* line : {"./Skyhollow/Aircraft/C172.cfg line 4: short speed callout row skipped",
                             "./Skyhollow/Aircraft/C172.cfg line 6: station out of range skipped",
                             "./Skyhollow/Aircraft/C172.cfg line 39: speed callout row beyond 32 skipped",
                             "./Skyhollow/Aircraft/C172.cfg line 52: ninth speed callout group skipped"})
        EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(AircraftFile, ConvertibleIsWrittenBackAsConvertible) {
    Put("Aircraft/ATR.cfg", "Type=ATR\nConfig=Convertible\n");
    ASSERT_EQ(LoadAircraft("ATR", "", ""), 1);
    // Convertible is 0 and unset is -1. Code that took 0 for "not given" would lose the line when
    // writing.
    EXPECT_EQ(Aircraft.Def.Config, 0);
    Aircraft.DefinitionRead = 1;
    LegacyAircraftSim none{};
    DeriveAircraft(none);
    ASSERT_EQ(WriteAircraft("ATR", "", 0, ""), 1);
    EXPECT_TRUE(HasLine(Get("Aircraft/ATR.cfg"), "Config=Convertible"));
}

TEST_F(AircraftFile, LoadMapsCheckTheTypeAndAreNeverReplacedUnasked) {
    EXPECT_EQ(LoadMapping("SKH 737", 0), -1);
    Put("Aircraft/Maps/SKH 737.cfg",
        "Type=B738\nName=Cabin\nEmptyPayload=500\nPAXSeats=150\nStation=2,3,4,Forward hold\nTank=RightTip,2\n"
        "Station=301,1,1,Beyond\n");
    // The loaded definition's type is what a map is checked against when the second argument is 1.
    // A different type gives -2, a missing file -1.
    ClearDefinition(&Aircraft.Def);
    std::strcpy(Aircraft.Def.Type, "A320");
    EXPECT_EQ(LoadMapping("SKH 737", 1), -2);
    EXPECT_TRUE(Logged("- Did not match A320"));
    std::strcpy(Aircraft.Def.Type, "B738");
    ASSERT_EQ(LoadMapping("SKH 737", 1), 1);
    EXPECT_EQ(Map.EmptyPayload, 500);
    EXPECT_EQ(Map.PaxSeats, 150);
    EXPECT_EQ(Map.Attendants, -1);
    EXPECT_STREQ(Map.Stations[2].Name, "Forward hold");
    EXPECT_EQ(Map.Tanks[8].Value, 2);
    // Station 301 is beyond the range; it is skipped and logged while the rest of the map still
    // loads.
    EXPECT_TRUE(Logged("./Skyhollow/Aircraft/Maps/SKH 737.cfg line 7: station out of range skipped"));

    const std::string before = Get("Aircraft/Maps/SKH 737.cfg");
    Map.EmptyPayload = 900;
    // With 0 as the second argument an existing map is left alone and -1 returned, even though the
    // map in memory has changed. Only 1 replaces it.
    EXPECT_EQ(WriteMapping("SKH 737", 0), -1);
    EXPECT_EQ(Get("Aircraft/Maps/SKH 737.cfg"), before);
    ASSERT_EQ(WriteMapping("SKH 737", 1), 1);
    // The writer has its own fixed order: the tank now precedes the station, though it was read
    // after it. Unset switches are written as -1, and the skipped station 301 is gone.
    EXPECT_EQ(Get("Aircraft/Maps/SKH 737.cfg"),
              "Type=B738\nName=Cabin\nEmptyPayload=900\nPAXSeats=150\nNoGPWS=-1\nNoFO=-1\nNoFA=-1\nNoLoad=-1\n"
              "NoLoadFuel=-1\nSimLoad=-1\nTank=RightTip,2\nStation=2,3,4,Forward hold\n");
    // Without a Maps folder the map cannot be created, and none is made.
    std::filesystem::remove_all(sim / "Skyhollow/Aircraft/Maps");
    EXPECT_EQ(WriteMapping("SKH 737", 0), -2);
    EXPECT_FALSE(std::filesystem::exists(sim / "Skyhollow/Aircraft/Maps"));
}

// Chart names and station descriptions hold 199 characters, definition
// types 63; longer ones are cut there. Maps written with shorter fields
// read as before.
TEST_F(AircraftFile, LongChartNamesAndDescriptionsRoundTrip) {
    // Builds a text of exactly n characters ending in "Z". The last character differs from the
    // filler, so losing just one character shows.
    auto words = [](size_t n) {
        std::string s;
        while (s.size() < n) s += "Aft cargo ";
        return s.substr(0, n - 1) + "Z";
    };
    // 199 and 63 are the longest that fit; 230 is cut to its first 199 characters and so loses its
    // closing "Z".
    const std::string name = words(199), description = words(199), longer = words(230), type = words(63);
    Put("Aircraft/Maps/WIDE.cfg", "Type=B772\nName=" + name + "\nStation=1,0,170," + description +
                                      "\nStation=2,1,0," + longer + "\nStation=3,1,0,Galley\n");
    ASSERT_EQ(LoadMapping("WIDE", 0), 1);
    EXPECT_EQ(std::string(Map.Name), name);
    EXPECT_EQ(std::string(Map.Stations[1].Name), description);
    EXPECT_EQ(std::string(Map.Stations[2].Name), longer.substr(0, 199));
    EXPECT_STREQ(Map.Stations[3].Name, "Galley");
    ASSERT_EQ(WriteMapping("WIDE", 1), 1);
    const std::string written = Get("Aircraft/Maps/WIDE.cfg");
    EXPECT_TRUE(HasLine(written, "Name=" + name)) << written;
    EXPECT_TRUE(HasLine(written, "Station=1,0,170," + description)) << written;
    // Wiped so that the values checked next can only come from the written file.
    std::memset(&Map, 0, sizeof Map);
    ASSERT_EQ(LoadMapping("WIDE", 0), 1);
    EXPECT_EQ(std::string(Map.Name), name);
    EXPECT_EQ(std::string(Map.Stations[2].Name), longer.substr(0, 199));

    // The extra "x" makes the type 64 characters long, one too many, so the x is what gets cut.
    Put("Aircraft/WIDE.cfg", "Type=" + type + "x\n");
    ASSERT_EQ(LoadAircraft("WIDE", "", ""), 1);
    std::string upper = type;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(Aircraft.Def.Type), upper);
}

TEST(AircraftFileNames, FolderOfAPath) {
    char out[64];
    // Either kind of slash separates folders. A bare file name, or a file directly under the root,
    // has no folder name and gives an empty result.
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"C:\\FSX\\SimObjects\\B738\\aircraft.cfg", "B738"},
                 {"SimObjects/C172/c172.air", "C172"},
                 {"aircraft.cfg", ""},
                 {"\\aircraft.cfg", ""}};
    for (const auto& c : cases) {
        // The buffer is shared by all cases, so for the last two the function has to write an
        // empty string itself or "C172" would still be there.
        FolderNameOf(c.path, out, sizeof out);
        EXPECT_STREQ(out, c.folder) << c.path;
    }
}

} // namespace
