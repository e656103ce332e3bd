// Runways of one airport: the runway file, box geometry, runway choice for a
// wind, the runway the aircraft stands on, texts and the suitability check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/state/weather.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/runways.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

// Checks the runway code through two ways of filling the same RunwayTable. Loader tests hand rows
// to UseRunways and call LoadR5, which also works out the box geometry that OnRunwayEx needs.
// Choice and reciprocal tests write rows straight into the table with SetRunways, so they hold
// numbers, headings and lengths but no box. The runway choice reads the wind from its arguments,
// while SetWind keeps the weather report in step for the same station. Results come back through
// the shared RunwayChoice, so tests that call in a loop set up the state a previous case could
// have left.
class RunwaysTest : public AirportFixture {
public:
    // The number is the runway times ten plus a side digit: 161 is 16L, 162 is 16R, 163 is 16C and
    // 90 is plain 9. The type is public because ChoiceCase, outside the class, holds a vector of
    // it.
    struct Rwy {
        int number, heading, length;
        bool ils;
        // Codes carry a trailing blank, the form LoadR5 leaves in the table: "CT " closes the
        // runway for takeoff, "CL " for landing.
        const char* closures;
    };

protected:
    // KTST as departure with stage 1 makes it the airport of the phase, without which LoadR5 reads
    // its rows but leaves out the geometry. Being on the ground also keeps displaced thresholds
    // where the file puts them. Tests of other phases override these after this has run.
    void SetUp() override {
        AirportFixture::SetUp();
        std::strcpy(CurrentFlight.Departure, "KTST");
        LinkInputs.ActualStage = 1;
        Monitor.OnGround = 1;
    }

    // Puts runways straight into the table of airport KTST.
    static void SetRunways(const std::vector<Rwy>& rwys) {
        ResetRunwayState();
        std::strcpy(RunwayTable.Icao, "KTST");
        for (const Rwy& r : rwys) {
            // Highest is the index of the last runway, not a count. The reset leaves it one below
            // the first slot, so the increment must come before the access: two runways end with
            // Highest at 1.
            RunwayEntry& e = RunwayTable.Runways[++RunwayTable.Highest];
            e.Number = static_cast<uint16_t>(r.number);
            e.Heading = static_cast<uint16_t>(r.heading);
            e.TrueHeading = r.heading;
            e.Length = static_cast<uint16_t>(r.length);
            e.IlsFrequency = r.ils ? 110.3f : 0.0f;
            std::strcpy(e.Closures, r.closures);
        }
    }
    // Only the speed goes into the report. Direction and gust reach GetActiveRunways as arguments,
    // so a test has to pass the same speed in both places.
    static void SetWind(int speed) {
        std::strcpy(MetarReport.Station, "KTST");
        MetarReport.WindSpeed = speed;
    }
};

// A runway whose threshold or centre is no place on the earth drops its line.
TEST_F(RunwaysTest, RunwaysWithImpossiblePositionsAreSkipped) {
    // The second row has a bad threshold latitude and the third a bad centre longitude, so both
    // positions are covered. The good rows around them must close up to indexes 0 and 1 without a
    // gap.
    UseRunways("KTST,90,40.0,-100.017871,0,90,10000,0,150,0,40.0,-100.0,0,,\n"
               "KTST,180,nan,-100.0,0,180,5000,0,100,0,40.0,-100.0,0,,\n"
               "KTST,360,40.0,-100.0,0,360,5000,0,100,0,40.0,inf,0,,\n"
               "KTST,270,40.0,-99.982129,0,270,10000,0,150,0,40.0,-100.0,0,,\n");
    ASSERT_EQ(LoadR5("KTST"), 1);
    ASSERT_EQ(RunwayTable.Highest, 1);
    EXPECT_EQ(RunwayTable.Runways[0].Number, 90);
    EXPECT_EQ(RunwayTable.Runways[1].Number, 270);
    EXPECT_TRUE(Logged("Runway 180 of KTST skipped: position nan, -100.000000 / 40.000000, -100.000000 out of range"));
    EXPECT_TRUE(Logged("Loaded 2 runways for KTST, file closed"));
}

TEST_F(RunwaysTest, LoadReadsTheAirportsLinesOnly) {
    UseRunways(Fixture("runways_basic.csv"));
    // Set beforehand so that the check for 0 below proves the load clears an old overrun instead
    // of just finding none.
    OverrunFlag = 1;  // a line reader overrun earlier in the run
    ASSERT_EQ(LoadR5("KTST"), 1);
    ASSERT_EQ(RunwayTable.Highest, 3);
    EXPECT_EQ(OverrunFlag, 0);
    EXPECT_TRUE(Logged("SSF C101"));  // reading stops once the airport's lines are over
    EXPECT_STREQ(RunwayTable.Icao, "KTST");
    EXPECT_TRUE(Logged("Loaded 4 runways for KTST, file closed"));

    const RunwayEntry& r9 = RunwayTable.Runways[0];
    EXPECT_EQ(r9.Number, 90);
    EXPECT_EQ(r9.Heading, 90);
    EXPECT_EQ(r9.Length, 10000);
    EXPECT_FLOAT_EQ(r9.IlsFrequency, 109.5f);
    EXPECT_STREQ(r9.IlsMarks, "G D ");
    EXPECT_EQ(r9.Width, 150);
    EXPECT_STREQ(r9.Closures, "CT ");
    EXPECT_NEAR(r9.TrueHeading, 90.0, 0.01);
    // Left of an eastbound runway is north, right is south, half the width away.
    EXPECT_GT(r9.ThreshLeftLat, r9.ThresholdLat);
    EXPECT_LT(r9.ThreshRightLat, r9.ThresholdLat);
    // A minute of latitude is about 1852 m, so degrees times 60 times 1852 gives metres. The two
    // corners must lie a full width apart: 150 ft times 0.3048 is 45.72 m, within half a metre.
    EXPECT_NEAR((r9.ThreshLeftLat - r9.ThreshRightLat) * 60 * 1852, 150 * 0.3048, 0.5);
    EXPECT_STREQ(RunwayTable.Runways[1].Closures, "CL ");
    EXPECT_NEAR(RunwayTable.Runways[1].TrueHeading, 270.0, 0.01);

    // An empty field ends the line: the rest keeps its zeros, no geometry.
    const RunwayEntry& r18 = RunwayTable.Runways[3];
    EXPECT_EQ(r18.Length, 6000);
    EXPECT_EQ(r18.Width, 0);
    EXPECT_EQ(r18.CentreLat, 0.0);
    EXPECT_EQ(r18.TrueHeading, 0.0);
}

// The load succeeds both times; only the geometry differs. In stage 1 the departure KOTH counts,
// so KTST keeps a true heading of 0. In stage 4 the destination counts, and loading again fills it
// in.
TEST_F(RunwaysTest, GeometryOnlyForTheAirportOfThePhase) {
    UseRunways(Fixture("runways_basic.csv"));
    std::strcpy(CurrentFlight.Departure, "KOTH");
    std::strcpy(CurrentFlight.Destination, "KTST");
    ASSERT_EQ(LoadR5("KTST"), 1);
    EXPECT_EQ(RunwayTable.Runways[0].TrueHeading, 0.0);
    LinkInputs.ActualStage = 4;
    ASSERT_EQ(LoadR5("KTST"), 1);
    EXPECT_NEAR(RunwayTable.Runways[0].TrueHeading, 90.0, 0.01);
}

TEST_F(RunwaysTest, DisplacedThresholdMovesOnlyInTheAir) {
    UseRunways("KTST,90,40.0,-100.017871,0,90,10000,0,150,0,40.0,-100.0,1000,,\n");
    ASSERT_EQ(LoadR5("KTST"), 1);
    EXPECT_DOUBLE_EQ(RunwayTable.Runways[0].ThresholdLon, -100.017871);
    Monitor.OnGround = 0;
    ASSERT_EQ(LoadR5("KTST"), 1);
    // 1000 ft is 304.8 m, which at 40 degrees north is about 0.0036 degrees of longitude. The
    // threshold moves east, along the landing direction, so the longitude grows by a little more
    // than the 0.003 asked for.
    EXPECT_GT(RunwayTable.Runways[0].ThresholdLon, -100.017871 + 0.003);
}

// The rows are filed under KXYZ, yet the caller asks for KABC. The airport table has to be filled
// before the load, because its ListedIcao is the only link between the two.
TEST_F(RunwaysTest, ListedIdentifierMatchesTheFilesLines) {
    AirportTable.Count = 1;
    std::strcpy(AirportTable.Icao[0], "KABC");
    std::strcpy(AirportTable.ListedIcao[0], "KXYZ");
    UseRunways("KXYZ,90,40.0,-100.01,0,90,5000,0,100,0,40.0,-100.0,0,,\n"
               "KXYZ,270,40.0,-99.99,0,270,5000,0,100,0,40.0,-100.0,0,,\n");
    ASSERT_EQ(LoadR5("KABC"), 1);
    EXPECT_EQ(RunwayTable.Highest, 1);
}

TEST_F(RunwaysTest, AtMost64RunwaysAreKept) {
    std::string text;
    // Numbers run from 10 to 79. The first 64 rows are kept, so the last slot, index 63, holds 10
    // + 63 = 73 and the final six rows are dropped.
    for (int i = 0; i < 70; ++i) text += "KBIG," + std::to_string(10 + i) + ",40.0,-100.01,0,90,5000,0,100,0,40.0,-100.0,0,,\n";
    UseRunways(text);
    ASSERT_EQ(LoadR5("KBIG"), 1);
    EXPECT_EQ(RunwayTable.Highest, 63);
    EXPECT_EQ(RunwayTable.Runways[63].Number, 73);
}

TEST_F(RunwaysTest, MissingFileIsNotTriedAgainAndEveryFeatureReportsNoRunways) {
    EXPECT_EQ(LoadR5("KTST"), -1);
    EXPECT_EQ(RunwayChoice.CurrentNumber, -2);
    EXPECT_TRUE(Logged("ERROR: Open of R5.csv pathname (C:\\SIM\\R5.csv) failed"));
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line1, "Runway database not loaded.");
    EXPECT_EQ(DelayedReply.delay, 4);
    // The file exists from here on, but the failed open is remembered, so the next load still
    // gives -1. The choice then returns 0 with no active runway, and the position check returns
    // -1, which differs from the 0 it gives beside a runway.
    UseRunways(Fixture("runways_basic.csv"));
    EXPECT_EQ(LoadR5("KTST"), -1);
    EXPECT_EQ(GetActiveRunways(1, "KTST", 90, 10, 0), 0);
    EXPECT_EQ(RunwayChoice.ActiveCount, 0);
    EXPECT_EQ(OnRunwayEx(40.0, -99.99, 0), -1);
}

TEST_F(RunwaysTest, RunwayTexts) {
    struct Case {
        // The last digit picks the suffix: 1 gives L, 2 gives R, 3 gives C, and 95 shows a digit
        // that adds nothing. Numbers such as 374, 450 and 520 turn into compass texts instead.
        int number;
        const char* text;
    } cases[] = {{141, "14L"}, {92, "9R"}, {163, "16C"}, {374, "N - S(W)"}, {450, "N"}, {520, "NE"},
                 {360, "36"},  {-1, "--"}, {0, "0"},     {95, "9"},         {384, "E - W(W)"}};
    for (const Case& c : cases) {
        // Filled anew for each case, so a call that wrote nothing would show up as "junk".
        char text[16] = "junk";
        RunwayText(c.number, text);
        EXPECT_STREQ(text, c.text) << c.number;
    }
}

// Mode 1 chooses for takeoff and 0 for landing; direction is where the wind comes from. The list
// is compared as text, so the order of preference counts as well as the members.
struct ChoiceCase {
    const char* name;
    std::vector<RunwaysTest::Rwy> runways;
    int mode, direction, speed, gust;
    const char* list;
};

TEST_F(RunwaysTest, ActiveRunwaysForTheWind) {
    const std::vector<Rwy> sea = {{161, 180, 11901, true, ""}, {342, 360, 11901, true, ""}, {163, 180, 9426, true, ""},
                                  {343, 360, 9426, false, ""}, {162, 180, 8500, true, ""},  {341, 360, 8500, false, ""}};
    const std::vector<Rwy> eastWest = {{90, 90, 10000, false, ""}, {270, 270, 10000, false, ""}};
    const std::vector<Rwy> closed = {{90, 90, 10000, false, "CT "}, {270, 270, 10000, false, "CL "}};
    const std::vector<Rwy> ilsPair = {{92, 90, 10000, false, ""}, {91, 90, 6000, true, ""}};
    // Length and wind pull in opposite directions here. A 5 kt headwind does not outweigh 20000 ft
    // against 1000 ft, so 27 wins; the next case differs only in its gust of 35, and that turns
    // the choice to 9.
    const std::vector<Rwy> shortLong = {{90, 90, 1000, false, ""}, {270, 270, 20000, false, ""}};
    const ChoiceCase cases[] = {
        {"headwind beats tailwind", eastWest, 1, 90, 10, 0, "9"},
        {"calm: longest first, opposite kept", sea, 1, 0, 0, 0, "16L 34R 16C"},
        {"south wind", sea, 1, 180, 10, 0, "16L 16C 16R"},
        {"crosswind above 3 kt drops the opposite", eastWest, 1, 180, 4, 0, "27"},
        {"crosswind of 3 kt keeps the opposite", eastWest, 1, 180, 3, 0, "27 9"},
        {"closed for takeoff", closed, 1, 90, 10, 0, "27"},
        {"closed for landing", closed, 0, 90, 10, 0, "9"},
        {"ils counts for landing", ilsPair, 0, 90, 10, 0, "9L"},
        {"ils counts less for takeoff", ilsPair, 1, 90, 10, 0, "9R"},
        {"no gust: the long tailwind runway", shortLong, 1, 90, 5, 0, "27"},
        {"gust adds a third of its excess", shortLong, 1, 90, 5, 35, "9"},
    };
    for (const ChoiceCase& c : cases) {
        // Rebuilds the table for every case and labels it KTST, so the choice works on these rows
        // and has no reason to load the airport from the file.
        SetRunways(c.runways);
        SetWind(c.speed);
        EXPECT_EQ(GetActiveRunways(c.mode, "KTST", c.direction, c.speed, c.gust), 1) << c.name;
        EXPECT_STREQ(RunwayChoice.ActiveList, c.list) << c.name;
        // Names are separated by single blanks, so blanks plus one is the count: "16L 34R 16C" has
        // two blanks and three runways. This holds only for a list that is not empty, which is why
        // the empty one has its own test.
        EXPECT_EQ(RunwayChoice.ActiveCount, static_cast<int>(std::count(c.list, c.list + std::strlen(c.list), ' ') + 1))
            << c.name;
    }
}

TEST_F(RunwaysTest, EveryRunwayExcludedGivesAnEmptyList) {
    SetRunways({{90, 90, 10000, false, ""}, {270, 270, 10000, false, ""}});
    SetWind(10);
    // Longer than both 10000 ft runways, so each is ruled out. The call still returns 1, as there
    // were runways to judge; 0 is kept for a table without any.
    Aircraft.DefTakeoffLength = 12000;
    EXPECT_EQ(GetActiveRunways(1, "KTST", 90, 10, 0), 1);
    EXPECT_STREQ(RunwayChoice.ActiveList, "");
    EXPECT_EQ(RunwayChoice.ActiveCount, 0);
    Aircraft.DefTakeoffLength = 0;
    ResetRunwayState();
    std::strcpy(RunwayTable.Icao, "KTST");
    EXPECT_EQ(GetActiveRunways(1, "KTST", 90, 10, 0), 0);  // no runways at all
}

TEST_F(RunwaysTest, ChoiceLoadsTheAirportWhenTheTableHoldsAnother) {
    UseRunways(Fixture("runways_basic.csv"));
    SetRunways({{10, 10, 1000, false, ""}});
    // Must follow SetRunways, which labels the table KTST. With that label left in place the
    // choice would use the single made-up runway and never load the file.
    std::strcpy(RunwayTable.Icao, "KOTH");
    SetWind(10);
    EXPECT_EQ(GetActiveRunways(0, "KTST", 360, 10, 0), 1);
    EXPECT_STREQ(RunwayTable.Icao, "KTST");
    EXPECT_STREQ(RunwayChoice.ActiveList, "36 9");  // 27 is closed for landing, 18 has a tailwind
}

TEST_F(RunwaysTest, ReciprocalRunwayByNumberAndShape) {
    struct Case {
        int number, reciprocal;
    } cases[] = {{91, 272}, {92, 271}, {360, 180}, {180, 360}, {190, 10}, {93, 273}};
    for (const Case& c : cases) {
        // Drops the side digit and wraps north to 0: 91 gives 90, and 360 gives 0. The reciprocal
        // is then 180 degrees further round. Runway 55 is a decoy that shares heading 0 with some
        // pairs but not their number or length.
        int h = (c.number / 10) * 10 % 360;
        SetRunways({{c.number, h, 8000, false, ""}, {c.reciprocal, (h + 180) % 360, 8000, false, ""},
                    {55, 0, 3000, false, ""}});
        EXPECT_EQ(FindReciprocalRunway(0), 1) << c.number;
    }
    // Parallel runways in the same direction are no reciprocals, so the answer is -1. Both
    // searches return a table index, not a runway number.
    SetRunways({{90, 90, 8000, false, ""}, {91, 90, 8000, false, ""}});
    EXPECT_EQ(FindReciprocalRunway(0), -1);
    EXPECT_EQ(FindRunwayByNumber(91), 1);
    EXPECT_EQ(FindRunwayByNumber(270), -1);
}

TEST_F(RunwaysTest, OnRunwayFindsTheBoxAndTheDirection) {
    UseRunways(Fixture("runways_basic.csv"));
    ASSERT_EQ(LoadR5("KTST"), 1);
    struct Case {
        double lat, lon, heading;
        int mode, want;
    } cases[] = {
        {40.0, -99.99, 90, 1, 90},     // inside 27's half, heading east: runway 9
        {40.0, -99.99, 90, 0, 90},
        {40.0, -99.99, 272, 1, 270},   // lined up with 27
        {40.0, -100.01, 93, 0, 90},    // 9's own half
        {40.01, -99.99, 90, 1, 0},     // beside the runway
        {39.995, -100.03, 0, 1, 360},  // the short runway
        {39.995, -100.03, 180, 1, 180},  // its other direction, which has no box of its own
    };
    for (const Case& c : cases) {
        // In mode 0 the current runway can sway the result, so the one found for the previous case
        // has to be forgotten first.
        RunwayChoice.CurrentNumber = -1;
        Monitor.AircraftHeadingTrue = c.heading;
        EXPECT_EQ(OnRunwayEx(c.lat, c.lon, c.mode), c.want) << c.lat << "," << c.lon << " hdg " << c.heading;
    }
    EXPECT_NE(std::string(RunwayChoice.Diagnostics).find("HD[0]="), std::string::npos);
}

TEST_F(RunwaysTest, OnRunwayWhereBoxesCrossPrefersTheCurrentRunwayOnlyInMode0) {
    // 9 and 36 meet at their centres; the aircraft stands where both boxes overlap, heading 045.
    UseRunways("KTST,90,40.0,-100.01,0,90,5000,0,200,0,40.0,-100.0,0,,\n"
               "KTST,360,39.99,-100.0,0,360,5000,0,200,0,40.0,-100.0,0,,\n");
    ASSERT_EQ(LoadR5("KTST"), 1);
    // Heading 045 is 45 degrees off both runways, so it cannot decide. The aircraft is some 11 m
    // south and 9 m west of the shared centre, inside both boxes, whose half width is about 30 m.
    // That leaves the current runway to settle it in mode 0; otherwise 9, the first row, is
    // returned.
    Monitor.AircraftHeadingTrue = 45;
    struct Case {
        int current, mode, want;
    } cases[] = {{-1, 0, 90}, {360, 0, 360}, {90, 0, 90}, {360, 1, 90}};
    for (const Case& c : cases) {
        RunwayChoice.CurrentNumber = c.current;
        EXPECT_EQ(OnRunwayEx(39.9999, -100.0001, c.mode), c.want) << c.current << " mode " << c.mode;
    }
}

TEST_F(RunwaysTest, OnRunwayInTheAirKeepsTheLastRunway) {
    UseRunways(Fixture("runways_basic.csv"));
    ASSERT_EQ(LoadR5("KTST"), 1);
    Monitor.AircraftHeadingTrue = 270;
    // The call on the ground has to come first: its 270 is what the calls in the air hand back,
    // although they pass a position far from the airport.
    ASSERT_EQ(OnRunway(40.0, -99.99), 270);
    Monitor.OnGround = 0;
    EXPECT_EQ(OnRunway(10.0, 10.0), 270);
    EXPECT_EQ(OnRunwayEx(10.0, 10.0, 1), 270);
}

// The result is 0 for an unsuitable surface, 1 for a runway that is too short and 2 for a suitable
// one. The surface is judged first: "water, land gear" gives 0 although 6000 ft would be enough.
// With the scheduled flag, 8400 ft required passes on 8000 ft.
TEST_F(RunwaysTest, RunwaySuitableBySurfaceGearAndLength) {
    struct Case {
        const char* name;
        int surface, rwy, hardRwy, gear, grass, rotor, reliability, disableChecks, required, scheduled, want;
    } cases[] = {
        {"long enough", 0, 8000, 8000, 0, 0, 0, 1000, 0, 7000, 0, 2},
        {"too short", 0, 8000, 8000, 0, 0, 0, 1000, 0, 9000, 0, 1},
        {"schedule factor", 0, 8000, 8000, 0, 0, 0, 1000, 0, 8400, 1, 2},
        {"no hard runway", 0, 3000, 0, 0, 0, 0, 1000, 0, 2000, 0, 0},
        {"grass allowed", 0, 3000, 0, 0, 1, 0, 1000, 0, 2000, 0, 2},
        {"water, land gear", 2, 6000, 0, 0, 0, 0, 1000, 0, 2000, 0, 0},
        {"water, amphibian", 2, 6000, 0, 1, 0, 0, 1000, 0, 2000, 0, 2},
        {"floats on land", 0, 6000, 6000, 2, 0, 0, 1000, 0, 2000, 0, 0},
        {"floats, ground and water", 1, 6000, 0, 2, 0, 0, 1000, 0, 2000, 0, 2},
        {"snow, land gear", 3, 6000, 6000, 0, 0, 0, 1000, 0, 2000, 0, 0},
        {"snow, checks off", 3, 6000, 6000, 0, 0, 0, 1000, 1, 2000, 0, 2},
        {"rotorcraft anywhere", 2, 0, 0, 0, 0, 1, 1000, 0, 2000, 0, 2},
        {"reliability 0", 2, 0, 0, 0, 0, 0, 0, 0, 2000, 0, 2},
    };
    AirportTable.Count = 1;
    for (const Case& c : cases) {
        AirportTable.Surface[0] = c.surface;
        AirportTable.Rwy[0] = c.rwy;
        AirportTable.HardRwy[0] = c.hardRwy;
        Aircraft.GearKind = c.gear;
        Aircraft.GrassTaxi = c.grass;
        Aircraft.Rotorcraft = c.rotor;
        Aircraft.Reliability = c.reliability;
        Options.DisableSurfaceChecks = c.disableChecks;
        // Start at -1, a value no case uses, so the surface check below proves that the call wrote
        // its output. Rotorcraft are left out of that check.
        int surface = -1, length = -1;
        EXPECT_EQ(RunwaySuitable(0, c.required, &surface, &length, c.scheduled), c.want) << c.name;
        if (!c.rotor) {
            EXPECT_EQ(surface, c.surface) << c.name;
        }
    }
}

} // namespace

namespace {

// The demo product folder's airport and runway tables, read in place.
TEST_F(RunwaysTest, DemoTablesCarryTheDemoFlightsAirports) {
    Folders.ConfigLoaded = 0;  // nothing is logged into the demo folder
    // The drive has to be mapped before LoadAirports and LoadR5 run, since both root folders set
    // below are given as paths on D.
    win::SetDriveMap('D', std::string(SKH_SOURCE_DIR) + "/demo");
    std::strcpy(Folders.RootFolder, "D:\\");
    std::strcpy(Profile.MrRoot, "D:\\");
    Aircraft.AircraftRange = 2000;
    PlaceAircraft(47.4436, -122.3016);  // GATE A 10
    ASSERT_EQ(LoadAirports(), 1);
    EXPECT_GE(AirportTable.Count, 8);
    const int sea = FindIcao("KSEA"), pdx = FindIcao("KPDX");
    ASSERT_GE(sea, 0);
    ASSERT_GE(pdx, 0);
    EXPECT_EQ(AirportTable.Alt[sea], 433);
    EXPECT_EQ(AirportTable.Alt[pdx], 31);
    EXPECT_EQ(GetDistance(AirportTable.Lat[sea], AirportTable.Lon[sea], AirportTable.Lat[pdx], AirportTable.Lon[pdx], 0),
              112);
    EXPECT_EQ(GetCurrentAirport(0), 2);  // KSEA, with KBFI close by
    EXPECT_STREQ(CurrentAirport.Icao, "KSEA");

    // Replaces the KTST of SetUp; in stage 1 the true heading and box checked below are worked out
    // only for the departure.
    std::strcpy(CurrentFlight.Departure, "KSEA");
    ASSERT_EQ(LoadR5("KSEA"), 1);
    EXPECT_EQ(RunwayTable.Highest, 5);
    const int r16l = FindRunwayByNumber(161);
    ASSERT_GE(r16l, 0);
    EXPECT_EQ(RunwayTable.Runways[r16l].Length, 11901);
    EXPECT_NEAR(RunwayTable.Runways[r16l].TrueHeading, 180.0, 0.01);
    // The side swaps with the direction: 161 is 16L, and seen from the other end the same strip is
    // 34R, 342.
    EXPECT_EQ(RunwayTable.Runways[FindReciprocalRunway(r16l)].Number, 342);
    // True heading, not the one the number suggests: 16L runs at 180 true, and the position check
    // compares the aircraft with that.
    Monitor.AircraftHeadingTrue = 180;
    EXPECT_EQ(OnRunwayEx(47.4600, -122.3081, 1), 161);  // lined up on 16L

    std::strcpy(CurrentFlight.Destination, "KPDX");
    LinkInputs.ActualStage = 4;
    ASSERT_EQ(LoadR5("KPDX"), 1);
    const int r28l = FindRunwayByNumber(281);
    ASSERT_GE(r28l, 0);
    EXPECT_EQ(RunwayTable.Runways[r28l].Length, 11000);
    EXPECT_NEAR(RunwayTable.Runways[r28l].TrueHeading, 295.0, 0.05);
    // The aircraft still counts as on the ground although the stage is 4, so the threshold must be
    // exactly the file's, with no displacement applied.
    EXPECT_DOUBLE_EQ(RunwayTable.Runways[r28l].ThresholdLat, 45.5860);
    std::strcpy(MetarReport.Station, "KPDX");
    MetarReport.WindSpeed = 12;
    ASSERT_EQ(GetActiveRunways(0, "KPDX", 290, 12, 0), 1);
    EXPECT_STREQ(RunwayChoice.ActiveList, "28L 28R");
}

} // namespace
