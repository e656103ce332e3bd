// The older airport table: the load window, single loads, the lookups,
// the military list and the exceptions.
#include <cstring>

#include "world_env.h"

namespace {

using namespace legacy;

class LegacyAirports : public WorldEnv {
protected:
    void SetUp() override {
        WorldEnv::SetUp();
        // A jet: no unpaved runways, 6000 ft at least, 3000 nm of range.
        Performance.GrassTaxi = 0;
        Performance.MinRunway = 6000;
        Performance.Range = 3000;
        worldfake::At(0, 0);
    }
};

// 1 degree of longitude at the equator is 60 nm.
const char* const Table =
    "; airports\n"
    "KNEAR,2000,0,0,0,0.0,0.0667,Near Strip,0\n"    // 4 nm, unpaved, short
    "KSIX,2000,0,0,0,0.0,0.1,Six Strip,0\n"         // 6 nm
    "KHARD,8000,1,1,1,1.0,0.0,Hard Field AFB,1\n"   // 60 nm
    "KSOFT,8000,0,0,0,1.0,1.0,Soft Field,0\n"
    "KSHRT,5000,1,0,0,2.0,0.0,Short Field,0\n"
    "KFAR,9000,1,0,0,0.0,60.0,Far Field,0\n"        // 3600 nm
    "KBAD,9000,1,0,0,,0.5,No Latitude,0\n"
    "TOOLONGX,9000,1,0,0,0.0,0.01,Long Code,0\n"
    "KNONM,9000,1,0,0,0.0,0.02,,0\n";

TEST_F(LegacyAirports, LoadWindowKeepsNearAirportsAndWhatTheAircraftCanUse) {
    Put("Config/Airports.cfg", Table);
    Put("Config/military.cfg", "afb\n");
    ASSERT_EQ(LSA(), 1);
    ASSERT_EQ(Airports.Count, 2);
    EXPECT_STREQ(Airports.Icao[0], "KNEAR");
    EXPECT_STREQ(Airports.Icao[1], "KHARD");
    EXPECT_EQ(Airports.Runway[1], 8000);
    EXPECT_EQ(Airports.Ils[1], 1);
    EXPECT_STREQ(Airports.Name[1], "Hard Field AFB");
    EXPECT_EQ(Airports.DefaultScenery[1], 1);
    EXPECT_EQ(Airports.Military[1], 1);
    EXPECT_EQ(Airports.Military[0], 0);
    EXPECT_EQ(Airports.Loaded, 1);
    EXPECT_TRUE(Logged("Airports Loaded: 2"));
    EXPECT_TRUE(Logged("./Skyhollow/Config/airports.cfg line 8: bad airport line skipped"));
    EXPECT_TRUE(Logged("./Skyhollow/Config/airports.cfg line 9: bad airport line skipped"));
    EXPECT_TRUE(Logged("./Skyhollow/Config/airports.cfg line 10: bad airport line skipped"));

    // A grass-capable aircraft of no range: only what lies within 5 nm.
    Performance.GrassTaxi = 1;
    Performance.Range = 0;
    Performance.MinRunway = 0;
    ASSERT_EQ(LSA(), 1);
    ASSERT_EQ(Airports.Count, 1);
    EXPECT_STREQ(Airports.Icao[0], "KNEAR");
}

TEST_F(LegacyAirports, MissingFileIsReportedAndLeavesTheTableEmpty) {
    EXPECT_EQ(LSA(), -1);
    EXPECT_EQ(Airports.Loaded, -1);
    EXPECT_EQ(Airports.Count, 0);
    EXPECT_TRUE(Logged("Airports DB not found (./Skyhollow/Config/airports.cfg)"));
    EXPECT_EQ(AddAirport("KHARD"), -1);
    EXPECT_EQ(FindIcao("KHARD"), -1);
    EXPECT_EQ(ReadAirportInfo("KHARD"), -1);
}

TEST_F(LegacyAirports, FindIcaoAddsFromTheFileOnceAndThenFindsItInTheTable) {
    Put("Config/Airports.cfg", Table);
    ASSERT_EQ(LSA(), 1);
    const int before = Airports.Count;
    const int i = FindIcao("KFAR");
    ASSERT_EQ(i, before);
    EXPECT_EQ(Airports.Count, before + 1);
    EXPECT_STREQ(Airports.Name[i], "Far Field");
    // The second call reads no file: it answers with the file gone.
    std::filesystem::remove(sim / "Skyhollow/Config/Airports.cfg");
    EXPECT_EQ(FindIcao("KFAR"), i);
    EXPECT_EQ(Airports.Count, before + 1);
    EXPECT_EQ(FindIcao("KNONE"), -1);
}

TEST_F(LegacyAirports, LongTextsAreCutToTheirFieldsAndAFullTableAddsNothing) {
    const std::string name(70, 'N');
    const std::string pattern(35, 'P');
    Put("Config/Airports.cfg", "KLNG,9000,1,0,0,0.0,0.0," + name + ",0\n");
    Put("Config/military.cfg", pattern + "\n");
    const int i = FindIcao("KLNG");
    ASSERT_EQ(i, 0);
    EXPECT_EQ(std::string(Airports.Name[i]), name.substr(0, 62));
    EXPECT_EQ(std::string(MilitaryList.Patterns[0]), " " + pattern.substr(0, 30));
    EXPECT_EQ(IsMilitary(("Base " + pattern.substr(0, 30)).c_str()), 1);

    Airports.Count = AirportMax;
    EXPECT_EQ(AddAirport("KLNG"), 1);   // the file was read
    EXPECT_EQ(Airports.Count, AirportMax);
    EXPECT_TRUE(Logged("Airport table full, KLNG not added"));
}

TEST_F(LegacyAirports, SingleLoadsPassOverIncompleteLines) {
    Put("Config/Airports.cfg",
        "KDUP,9000,1,0,0,0.0,,Broken,0\n"
        "KDUP,7000,1,1,0,3.0,4.0,Second Line,0\n"
        "kdup,1000,1,1,0,3.0,4.0,Lower Case,0\n");
    ASSERT_EQ(AddAirport("KDUP"), 1);
    ASSERT_EQ(Airports.Count, 1);
    EXPECT_EQ(Airports.Runway[0], 7000);
    EXPECT_STREQ(Airports.Name[0], "Second Line");
    // The table is not touched by the single record.
    ASSERT_EQ(ReadAirportInfo("KDUP"), 1);
    EXPECT_EQ(AirportInfo.Lat, 3.0);
    EXPECT_EQ(AirportInfo.Tower, 1);
    EXPECT_EQ(Airports.Count, 1);
    EXPECT_EQ(ReadAirportInfo("KNONE"), -1);
    EXPECT_EQ(AirportInfo.Icao[0], '\0');
}

TEST_F(LegacyAirports, MilitaryPatternsNeedTheirBlank) {
    Put("Config/military.cfg", "; list\n\nafb,anything\nNAS\n");
    struct Case {
        const char* name;
        int military;
    } cases[] = {{"Fairchild AFB", 1}, {"AFB Fairchild", 0}, {"Fairchild afb", 0}, {"Oceana NAS Field", 1},
                 {"", 0},             {"XAFB", 0}};
    for (const Case& c : cases) EXPECT_EQ(IsMilitary(c.name), c.military) << c.name;
    EXPECT_EQ(MilitaryList.Count, 2);
    // Read once: a later file changes nothing while the gauge stays loaded.
    Put("Config/military.cfg", "FIELD\n");
    EXPECT_EQ(IsMilitary("Some FIELD"), 0);
}

TEST_F(LegacyAirports, ExceptionsLastEntryWins) {
    EXPECT_EQ(LoadExceptions(), -1);
    EXPECT_TRUE(Logged("Exceptions.cfg not found (./Skyhollow/Config/exceptions.cfg)"));
    Put("Config/exceptions.cfg", "KSEA,3\nKPDX\nkpdx,4\nKSEA,7\n");
    ASSERT_EQ(LoadExceptions(), 1);
    EXPECT_EQ(ExceptionList.Count, 3);
    EXPECT_EQ(GetAirportException("KSEA"), 7);
    EXPECT_EQ(GetAirportException("KPDX"), 4);
    EXPECT_EQ(GetAirportException("KBFI"), 0);
    EXPECT_TRUE(Logged("./Skyhollow/Config/exceptions.cfg line 2: bad exception line skipped"));
    EXPECT_TRUE(Logged("Exceptions Loaded: 3"));
}

TEST_F(LegacyAirports, CurrentAirportIsTheNearestOrTheNamedVariables) {
    Put("Config/Airports.cfg", Table);
    ASSERT_EQ(GetCurrentAirport(0), 1);   // an empty table loads first
    EXPECT_EQ(Airports.Count, 2);
    EXPECT_STREQ(CurrentAirport(), "KNEAR");
    // Runway needed: the short strip drops out.
    EXPECT_EQ(NearestAirport(0.0, 0.06, 1), 1);
    // No distance limit: the nearest loaded airport is "here".
    worldfake::At(0.5, 3.0);
    ASSERT_EQ(GetCurrentAirport(1), 1);
    EXPECT_STREQ(CurrentAirport(), "KHARD");

    // No table and no file: the ICAO the four named variables spell.
    ResetAirports();
    std::filesystem::remove(sim / "Skyhollow/Config/Airports.cfg");
    worldfake::State().named = {{"ORVOICAO0", 'K'}, {"ORVOICAO1", 'X'}, {"ORVOICAO2", 'Y'}, {"ORVOICAO3", 'Z'}};
    EXPECT_EQ(GetCurrentAirport(0), -1);
    EXPECT_STREQ(CurrentAirport(), "KXYZ");
}

TEST_F(LegacyAirports, WindowReloadsOnlyBeyondFiftyMilesFromWhereItWasLoaded) {
    Put("Config/Airports.cfg", Table);
    // Nothing loaded yet: the watch loads nothing, however far away.
    worldfake::At(5.0, 5.0);
    AirportWindowWatch();
    EXPECT_EQ(Airports.Count, 0);
    EXPECT_EQ(Airports.Loaded, 0);

    worldfake::At(0, 0);
    ASSERT_EQ(LSA(), 1);
    ASSERT_EQ(Airports.Count, 2);
    worldfake::At(0, 0.8);   // 48 nm
    AirportWindowWatch();
    EXPECT_EQ(Airports.LoadLon, 0.0);
    EXPECT_EQ(Airports.Count, 2);

    worldfake::At(1.0, 0.2);   // about 61 nm: a new window around here
    AirportWindowWatch();
    EXPECT_EQ(Airports.LoadLat, 1.0);
    EXPECT_EQ(Airports.LoadLon, 0.2);
    ASSERT_EQ(Airports.Count, 1);   // KNEAR is out of it
    EXPECT_STREQ(CurrentAirport(), "KHARD");
    EXPECT_TRUE(Logged("Airports reloaded: 1 count: 1 Nearest: KHARD"));
}

TEST_F(LegacyAirports, AirportAheadScoresDigitsDownUnlessTheAirlineTakesThem) {
    Put("Config/Airports.cfg",
        "K1AB,8000,1,0,0,1.0,0.0,Digit,0\n"
        "KXAB,8000,1,0,0,1.0,0.0,Letters,0\n"
        "KBEH,9000,1,1,1,-1.0,0.0,Behind,0\n");
    Performance.MinRunway = 0;
    ASSERT_EQ(LSA(), 1);
    EXPECT_EQ(PickAirportAhead(0, 30, 10, 200), 1);
    Airline.Numeric = 1;
    EXPECT_EQ(PickAirportAhead(0, 30, 10, 200), 0);   // the first on ties
    EXPECT_EQ(PickAirportAhead(180, 30, 10, 200), 2);
    EXPECT_EQ(PickAirportAhead(90, 30, 10, 200), -1);
    EXPECT_EQ(PickAirportAhead(0, 30, 100, 200), -1);
}

} // namespace
