// The airport table: the file's header check, loaders, lookups, nearest and
// current airport, class and low-altitude margin, usability reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/world/airports.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

// The tests count on starting with an empty table, because many expected row numbers, such as 0
// for the first airport loaded, follow from the order of loading. Full loads measure range from
// the aircraft, so SetUp places it on KSEA's coordinates before a test can load anything.
class AirportsTest : public AirportFixture {
protected:
    void SetUp() override {
        AirportFixture::SetUp();
        UseAirports("airports_basic.cfg");
        Aircraft.AircraftRange = 500;
        PlaceAircraft(47.4490, -122.3093);
    }
    // Searches the table only and returns the first row with exactly this text, or -1. FindIcao
    // will not do for these checks: it may load an airport from the file on a miss, and it returns
    // the last of equal rows.
    static int Row(const char* icao) {
        for (int i = 0; i < AirportTable.Count; ++i)
            if (std::strcmp(AirportTable.Icao[i], icao) == 0) return i;
        return -1;
    }
};

TEST_F(AirportsTest, LoadKeepsAirportsWithinRangeAndSkipsComments) {
    ASSERT_EQ(LoadAirports(), 1);
    EXPECT_EQ(AirportTable.Count, 7);  // the far airport is out of range
    EXPECT_EQ(AirportTable.LoadStatus, 1);
    EXPECT_EQ(Row("EGLL"), -1);
    EXPECT_EQ(Row("KOLD"), -1);  // ';' within the first four characters
    EXPECT_TRUE(Logged("Airports Loaded: 7, Ex:0, La: 47.449000, Lo: -122.309300"));

    const int sea = Row("KSEA");
    // Rows keep the order of the file, and KSEA is its first airport within range. The assertion
    // also stops the test before a -1 could index the columns below.
    ASSERT_EQ(sea, 0);
    EXPECT_STREQ(AirportTable.Name[sea], "Seattle-Tacoma Intl");
    EXPECT_STREQ(AirportTable.Iata[sea], "SEA");
    EXPECT_EQ(AirportTable.Alt[sea], 433);
    EXPECT_EQ(AirportTable.Rwy[sea], 11901);
    EXPECT_EQ(AirportTable.Tl[sea], 180);
    EXPECT_STREQ(AirportTable.Country[sea], "United States");
    EXPECT_STREQ(AirportTable.Scenery[sea], "DEMO SCENERY:AREA 1");  // upper-cased, ':' kept
    EXPECT_STREQ(AirportTable.Bgl[sea], "APX.BGL");
    EXPECT_EQ(AirportTable.Utco[sea], -8);

    const int pdx = Row("KPDX");
    EXPECT_EQ(AirportTable.Ta[pdx], 0);    // empty field keeps the unused row's 0
    EXPECT_EQ(AirportTable.Tl[pdx], 0);
    EXPECT_EQ(AirportTable.Utco[pdx], 999);  // out of range
}

// A position that is no place on the earth rejects its line, in every
// reader of the file; it never reaches the distance and its range test.
TEST_F(AirportsTest, RowsWithPositionsOffTheEarthAreSkipped) {
    // Keeps only the header line, newline included, so the header check passes and the rows are
    // this test's own.
    std::string text = Fixture("airports_basic.cfg").substr(0, Fixture("airports_basic.cfg").find('\n') + 1);
    // KEXP's exponent overflows to infinity in the conversion, KINF and KNAN spell out values that
    // are not finite, and KFAR is finite but ten degrees past -180. The good rows stand first and
    // last, so KBFI is reached only if reading goes on after each rejected line.
    text += "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle-Tacoma Intl,0,11901,0,0,0,SEA,18000,180,1,1,,0,US,,,-8,\n"
            "KEXP,8.E876,-122.3000,10,5000,1,0,0,Exponent,0,5000,0,0,0,,,,0,0,,0,US,,,0,\n"
            "KINF,47.4000,inf,10,5000,1,0,0,Infinite,0,5000,0,0,0,,,,0,0,,0,US,,,0,\n"
            "KNAN,nan,-122.3000,10,5000,1,0,0,Not a number,0,5000,0,0,0,,,,0,0,,0,US,,,0,\n"
            "KFAR,47.4000,-190.0000,10,5000,1,0,0,Too far west,0,5000,0,0,0,,,,0,0,,0,US,,,0,\n"
            "KBFI,47.5300,-122.3020,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,,0,US,,,-8,\n";
    WriteHost("SIM/Skyhollow/Config/airports.cfg", text);
    Aircraft.AircraftRange = 100;
    ASSERT_EQ(LoadAirports(), 1);
    EXPECT_EQ(AirportTable.Count, 2);
    EXPECT_EQ(Row("KSEA"), 0);
    EXPECT_EQ(Row("KBFI"), 1);
    // The log prints the converted numbers and not the field's text, so 8.E876 shows up as inf.
    for (const char* line : {"Airport KEXP skipped: position inf, -122.300000 out of range",
                             "Airport KINF skipped: position 47.400000, inf out of range",
                             "Airport KNAN skipped: position nan, -122.300000 out of range",
                             "Airport KFAR skipped: position 47.400000, -190.000000 out of range"})
        EXPECT_TRUE(Logged(line)) << line;

    char icao[8] = "KEXP";
    // The 1 does not mean that a row was added, only that the call did not fail as it does on a
    // refused header. Row has to be asked for the airport itself.
    EXPECT_EQ(AddAirport(icao), 1);
    EXPECT_EQ(Row("KEXP"), -1);
    // CopyAirport tells the two failures apart: -1 when the file offers no such airport, 0 when
    // the file itself is refused.
    EXPECT_EQ(CopyAirport(icao), -1);
    char departure[8] = "KSEA";
    // The arguments after the departure are the lower and upper distance in nautical miles and the
    // shortest runway. The wide upper limit of 5000 keeps the distance test from hiding a bad row
    // that got through.
    LSA(departure, 0, 5000, 0);
    for (int i = 0; i < AirportTable.Count; ++i) {
        EXPECT_TRUE(std::isfinite(AirportTable.Lat[i]) && std::fabs(AirportTable.Lon[i]) <= 180.0) << i;
        EXPECT_EQ(std::string(AirportTable.Icao[i]).find("KEXP"), std::string::npos);
    }
}

TEST_F(AirportsTest, BadHeaderIsRefusedAndTheTableKept) {
    ASSERT_EQ(LoadAirports(), 1);
    // The file is exchanged under a table that is already loaded. The refused load sets the status
    // to -1 but leaves the seven rows usable.
    UseAirports("airports_bad_header.cfg");
    EXPECT_EQ(LoadAirports(), 0);
    EXPECT_EQ(AirportTable.LoadStatus, -1);
    EXPECT_EQ(AirportTable.Count, 7);
    EXPECT_TRUE(Logged("Error - Incorrect header line in airports.cfg!"));

    char icao[8] = "KBFI";
    EXPECT_EQ(AddAirport(icao), 0);
    char other[8] = "KPDX";
    // With the count at 0 CopyAirport cannot answer from the table and has to go to the file,
    // where the header stops it.
    AirportTable.Count = 0;
    EXPECT_EQ(CopyAirport(other), 0);
    EXPECT_EQ(LSA(other, 0, 0, 0), 0);
}

TEST_F(AirportsTest, AFileThatFailedToOpenIsNotTriedAgainWithinTheRun) {
    // Removes the file that SetUp put in place, so that the first open fails.
    std::filesystem::remove(root / "SIM/Skyhollow/Config/airports.cfg");
    EXPECT_EQ(LoadAirports(), 0);
    EXPECT_EQ(AirportTable.LoadStatus, -1);
    EXPECT_TRUE(Logged("ERROR: Airports DB not found (C:\\SIM\\Skyhollow\\Config\\airports.cfg)"));
    // A good file is back now, so a lookup that opened it would find KSEA. The misses below show
    // that the failed open is remembered.
    UseAirports("airports_basic.cfg");
    EXPECT_EQ(FindIcao("KSEA"), -1);
    EXPECT_EQ(FindIcaoSigned("KSEA"), -99999);
    // Neither the lookups nor a later full load open it again.
    EXPECT_EQ(LoadAirports(), 0);
    EXPECT_EQ(AirportTable.LoadStatus, -1);
    EXPECT_EQ(AirportTable.Count, 0);
    EXPECT_EQ(FindIcao("KSEA"), -1);
}

TEST_F(AirportsTest, WaitsUntilTheAircraftIsPlaced) {
    // Near zero latitude and longitude the aircraft counts as not yet placed. The load gives up
    // with 0 and adds no rows, although a good file is there.
    PlaceAircraft(0.5, -0.5);
    EXPECT_EQ(LoadAirports(), 0);
    EXPECT_TRUE(Logged("Waiting for aircraft to materialize at 0.500000, -0.500000."));
    EXPECT_EQ(AirportTable.Count, 0);
}

TEST_F(AirportsTest, LookupsHitMissAndLoadOnDemand) {
    // Empty table: each lookup that may load reads the one airport.
    EXPECT_EQ(FindIcao("1N7"), -1);  // not a letter first: no file read
    EXPECT_EQ(AirportTable.Count, 0);
    // The second argument decides about loading. With 0 a miss stays a miss; with 1 the file is
    // read even for an identifier that starts with a digit, and 1N7 becomes row 0.
    EXPECT_EQ(FindIcaoLoad("1N7", 0), -1);
    EXPECT_EQ(FindIcaoLoad("1N7", 1), 0);
    // KPDX is appended as row 1, so the result is -1, the same number FindIcao uses for a miss.
    // The second call finds the row already there and returns it as a positive 1.
    EXPECT_EQ(FindIcaoSigned("KPDX"), -1);  // loaded just now: negated
    EXPECT_EQ(FindIcaoSigned("KPDX"), 1);
    // KBFI becomes row 2 and comes back as -2. Since small negative numbers mean a row just
    // loaded, the signed lookup reports a miss as -99999.
    EXPECT_EQ(FindIcaoSigned("KBFI"), -2);
    EXPECT_EQ(FindIcao("KSEA"), 3);
    EXPECT_EQ(AirportTable.Count, 4);

    struct Miss {
        // The misses are an unknown identifier, one that is too short, an empty one, and one that
        // only begins like EGLL, which the file does list.
        const char* icao;
        int want;
    } misses[] = {{"ZZZZ", -1}, {"XX", -1}, {"", -1}, {"EGLLXXXX", -1}};
    for (const Miss& m : misses) EXPECT_EQ(FindIcao(m.icao), m.want) << m.icao;
    EXPECT_EQ(FindIcaoSigned("ZZZZ"), -99999);
    EXPECT_EQ(FindIcaoSigned("XX"), -99999);
    // The count is still the four airports loaded above, so no miss left a row behind.
    EXPECT_EQ(AirportTable.Count, 4);
}

TEST_F(AirportsTest, FirstRowLoadedBySignedLookupIsZero) {
    // Zero has no negative, so for row 0 the caller cannot tell an airport loaded just now from
    // one that was there before.
    EXPECT_EQ(FindIcaoSigned("KPDX"), 0);
    EXPECT_EQ(AirportTable.Count, 1);
}

TEST_F(AirportsTest, LowerCaseIdentifiersAppendAgain) {
    ASSERT_EQ(LoadAirports(), 1);
    // The search compares case, so ksea misses the KSEA in row 0. The file search does not, and
    // the airport is appended behind rows 0 to 6 as row 7.
    EXPECT_EQ(FindIcao("ksea"), 7);        // appended under the upper-case identifier
    EXPECT_EQ(FindIcao("KSEA"), 7);        // the row loaded last wins
    EXPECT_EQ(FindIcaoSigned("kbfi"), -99999);  // the second search keeps the caller's case
    // Seven rows plus KSEA and KBFI. The signed lookup for kbfi did append its row, although it
    // reported a miss.
    EXPECT_EQ(AirportTable.Count, 9);
    char text[8] = "kpdx";
    // The identifier is turned to upper case in the caller's own buffer, so these calls need a
    // writable array and not a string literal.
    EXPECT_EQ(AddAirport(text), 1);
    EXPECT_STREQ(text, "KPDX");
}

TEST_F(AirportsTest, NewIdentifiersReplaceOnlyWhenEnabledAndLongEnough) {
    // The new identifier is put into the row while it is loaded, so the option has to be set
    // before the load. The second half of the test therefore resets the table before it loads with
    // the option off.
    Options.EnableNewAirportIds = 1;
    ASSERT_EQ(LoadAirports(), 1);
    const int renamed = FindIcao("KABC");
    ASSERT_GE(renamed, 0);
    // A renamed row answers to both identifiers: Icao holds the new one and ListedIcao the one the
    // file lists.
    EXPECT_EQ(FindIcao("KXYZ"), renamed);
    EXPECT_STREQ(AirportTable.Icao[renamed], "KABC");
    EXPECT_STREQ(AirportTable.ListedIcao[renamed], "KXYZ");
    EXPECT_GE(FindIcao("KQQQ"), 0);  // a three-character new identifier is ignored
    // ABC is found neither as an identifier of its own nor as a part of KABC.
    EXPECT_EQ(FindIcao("ABC"), -1);

    ResetAirportState();
    Options.EnableNewAirportIds = 0;
    ASSERT_EQ(LoadAirports(), 1);
    EXPECT_EQ(FindIcao("KABC"), -1);
}

TEST_F(AirportsTest, CopyAirportFromTableOrFile) {
    char zzzz[8] = "zzzz";
    EXPECT_EQ(CopyAirport(zzzz), -1);
    // A failed copy leaves the selection empty and invalid, so callers can test Valid without
    // keeping the return value.
    EXPECT_EQ(SelectedAirport.Valid, 0);
    EXPECT_STREQ(SelectedAirport.Icao, "");

    char pdx[8] = "kpdx";
    EXPECT_EQ(CopyAirport(pdx), 1);
    EXPECT_STREQ(SelectedAirport.Icao, "KPDX");
    // The table was empty, so the airport was loaded into row 0 and the index names that row. When
    // the airport comes straight from the file, as further down, the index is a line number
    // instead.
    EXPECT_EQ(SelectedAirport.SelectedIndex, 0);
    EXPECT_EQ(SelectedAirport.Valid, 1);
    EXPECT_EQ(SelectedAirport.Rwy, 11000);

    // Already selected: a part of the selected identifier is enough.
    char part[8] = "PD";
    EXPECT_EQ(CopyAirport(part), 1);
    EXPECT_STREQ(SelectedAirport.Icao, "KPDX");
    // An empty identifier is no part of it: nothing is selected for it.
    char empty[8] = "";
    EXPECT_EQ(CopyAirport(empty), -1);
    EXPECT_EQ(SelectedAirport.Valid, 0);

    // With the table full the airport comes from the file, TA defaulting to 18000.
    ResetAirportState();
    // Raising the count alone makes the table count as full; the rows themselves need no contents.
    AirportTable.Count = AirportMax;
    char again[8] = "KPDX";
    EXPECT_EQ(CopyAirport(again), 1);
    EXPECT_EQ(SelectedAirport.SelectedIndex, 5);  // file line, header 0, skipped lines counted
    // The same empty field gives 0 in a table row, as the first test shows for KPDX. Only this
    // path puts 18000 in its place, and the TL field gets no such default.
    EXPECT_EQ(SelectedAirport.Ta, 18000);
    EXPECT_EQ(SelectedAirport.Tl, 0);
    EXPECT_STREQ(SelectedAirport.Name, "Portland Intl");
}

TEST_F(AirportsTest, SelectedAirportRoundTripsThroughARow) {
    ASSERT_EQ(LoadAirports(), 1);
    EXPECT_EQ(LoadSelectedAirport(8), 0);  // beyond the count
    ASSERT_EQ(LoadSelectedAirport(2), 1);
    EXPECT_STREQ(SelectedAirport.Icao, "KPDX");
    char old[8] = "";
    // Overwrites row 0 and hands the identifier it held back through the second argument. KPDX now
    // stands in rows 0 and 2, as storing does not look for duplicates.
    ASSERT_EQ(StoreSelectedAirport(0, old), 1);
    EXPECT_STREQ(old, "KSEA");
    EXPECT_STREQ(AirportTable.Icao[0], "KPDX");
    EXPECT_EQ(AirportTable.Rwy[0], 11000);
    // An invalid selection is not written to a row, even when the row exists.
    SelectedAirport.Valid = 0;
    EXPECT_EQ(StoreSelectedAirport(1, nullptr), 0);
    EXPECT_EQ(StoreSelectedAirport(-1, nullptr), 0);
}

TEST_F(AirportsTest, LsaAppendsAroundTheDepartureAndDropsTheLastTaken) {
    char dep[8] = "ksea";
    // An upper distance of 0 means no limit, while the 5000 is the shortest runway wanted.
    ASSERT_EQ(LSA(dep, 0, 0, 5000), 1);
    EXPECT_STREQ(dep, "KSEA");
    // KSEA, then KBFI, KPDX, KXYZ, KQQQ, EGLL taken (no upper limit); the
    // numeric strip and the military field are restricted; EGLL drops out.
    EXPECT_EQ(AirportTable.Count, 5);
    EXPECT_STREQ(AirportTable.Icao[0], "KSEA");
    EXPECT_STREQ(AirportTable.Icao[4], "KQQQ");
    // Row 2 is KPDX, and the column holds its distance from the departure in whole nautical miles.
    EXPECT_EQ(AirportTable.RefDistance[2], 112);
    EXPECT_TRUE(Logged("LSA: 5 airports loaded of 7- dep:KSEA min:0 max:0 rwy:5000 R-A:2 R-DI:0 R-DU:0 Ex:0"));
    EXPECT_EQ(AirportTable.LoadStatus, 1);
}

TEST_F(AirportsTest, LsaThatTakesNothingDropsNoRowItDidNotTake) {
    ASSERT_EQ(LoadAirports(), 1);
    ASSERT_EQ(AirportTable.Count, 7);
    // Copied to a string because the row may be rewritten by the call under test.
    const std::string last = AirportTable.Icao[6];
    char dep[8] = "KSEA";
    // Nothing lies between 1 and 2 nm of KSEA: the rows loaded before stay.
    ASSERT_EQ(LSA(dep, 1, 2, 0), 1);
    EXPECT_EQ(AirportTable.Count, 7);
    EXPECT_STREQ(AirportTable.Icao[6], last.c_str());
}

TEST_F(AirportsTest, LsaWithLowerBoundTwoRebuildsAroundTheDeparture) {
    ASSERT_EQ(LoadAirports(), 1);
    char dep[8] = "KPDX";
    // With a lower bound of 2 the earlier rows are replaced: the departure goes to row 0, and its
    // own line in the file must not add it a second time.
    ASSERT_EQ(LSA(dep, 2, 200, 0), 1);
    EXPECT_STREQ(AirportTable.Icao[0], "KPDX");
    for (int i = 1; i < AirportTable.Count; ++i) EXPECT_STRNE(AirportTable.Icao[i], "KPDX");
    // KSEA, KBFI, KXYZ, KQQQ within 200 nm (the last dropped), EGLL beyond.
    EXPECT_EQ(AirportTable.Count, 4);
    // The two restricted airports are the numeric strip and the military field; the one refused
    // for its distance is EGLL.
    EXPECT_TRUE(Logged("R-A:2 R-DI:1 R-DU:0"));

    char unknown[8] = "ZZZZ";
    // A departure that is not in the file fails the call and also turns the status of the earlier
    // good load to -1.
    EXPECT_EQ(LSA(unknown, 2, 200, 0), 0);
    EXPECT_EQ(AirportTable.LoadStatus, -1);
}

TEST_F(AirportsTest, CurrentAirportNearbyListAndAlias) {
    PlaceAircraft(47.5300, -122.3020);  // at KBFI, KSEA about 5 nm away
    // The result is the number of airports near the aircraft, the same as NearbyCount.
    EXPECT_EQ(GetCurrentAirport(0), 2);  // the table loads on demand
    EXPECT_STREQ(CurrentAirport.Icao, "KBFI");
    EXPECT_EQ(CurrentAirport.Index, 1);
    ASSERT_EQ(CurrentAirport.NearbyCount, 2);
    // The list follows the rows of the table and not the distance: KSEA comes first although the
    // aircraft stands at KBFI.
    EXPECT_STREQ(CurrentAirport.Nearby[0].Icao, "KSEA");
    // The latitudes differ by 0.081 degrees, which is 4.86 nm, and the distance is cut to 4 and
    // not rounded to 5.
    EXPECT_EQ(CurrentAirport.Nearby[0].Distance, 4);
    EXPECT_STREQ(CurrentAirport.Nearby[1].Name, "Boeing Field");

    // An airport on the nearby list is enough; it need not be the current one.
    EXPECT_EQ(AtAirport("KSEA"), 1);
    EXPECT_EQ(AtAirport("KPDX"), 0);
    EXPECT_EQ(CheckAwayFromAirport("KSEA"), 0);
    EXPECT_EQ(CheckAwayFromAirport("KPDX"), 1);
    // An identifier that cannot be found counts as being away from it.
    EXPECT_EQ(CheckAwayFromAirport("ZZZZ"), 1);

    // The alias takes effect at the next GetCurrentAirport: whenever KBFI is what it finds, KSEA
    // is reported. Only the identifier changes, and Index stays at 1.
    CurrentAirport.AliasSet = 1;
    std::strcpy(CurrentAirport.AliasSeen, "KBFI");
    std::strcpy(CurrentAirport.AliasIcao, "KSEA");
    GetCurrentAirport(0);
    EXPECT_STREQ(CurrentAirport.Icao, "KSEA");
    EXPECT_EQ(CurrentAirport.Index, 1);

    Monitor.OnGround = 0;
    EXPECT_EQ(AtAirport("KSEA"), 0);  // never in the air
}

TEST_F(AirportsTest, NearestAirportTiesGoToTheLowerRow) {
    AirportTable.Count = 3;
    // Rows 0 and 1 lie 0.1 degrees east and west of the aircraft, so neither is nearer. Row 2 is
    // 0.3 degrees away.
    const double rows[3][2] = {{10.0, 10.1}, {10.0, 9.9}, {10.0, 10.3}};
    for (int i = 0; i < 3; ++i) {
        AirportTable.Lat[i] = rows[i][0];
        AirportTable.Lon[i] = rows[i][1];
    }
    PlaceAircraft(10.0, 10.0);
    // A latitude of -1 with a longitude of 0 stands for the aircraft's own position.
    EXPECT_EQ(FindNearestAirport(-1, 0, 0), 0);
    EXPECT_EQ(FindNearestAirport(-1, 0, 1), 0);
    // A position given by the caller is used instead of the aircraft's: row 2 is 0.01 degrees from
    // it and row 0 is 0.19.
    EXPECT_EQ(FindNearestAirport(10.0, 10.29, 0), 2);
    EXPECT_EQ(GetNearestAirport(), 0);
    AirportTable.Count = 0;
    EXPECT_EQ(FindNearestAirport(-1, 0, 0), -1);
}

TEST_F(AirportsTest, AirportClassFromLengthTowerIlsAndGround) {
    // Most cases differ from a neighbour in one point. With a tower 11000 gives class 5 and 10999
    // only 4, while 11000 without a tower gives 2. A hard runway length of 0 gives class 0 in
    // spite of tower, ILS and ground. An ILS lifts a 3000 runway from 0 to 2, and a tower with it
    // to 3.
    struct Case {
        int rwy, hardRwy, tower, ils, ground, want;
    } cases[] = {
        {11000, 11000, 1, 0, 0, 5}, {10999, 10999, 1, 0, 0, 4}, {11000, 11000, 0, 0, 0, 2},
        {11000, 0, 1, 3, 1, 0},     {3000, 3000, 0, 0, 0, 0},   {3000, 3000, 0, 1, 0, 2},
        {3000, 3000, 1, 1, 0, 3},   {5000, 5000, 0, 0, 1, 2},   {4000, 4000, 0, 0, 0, 1},
        {8000, 8000, 1, 0, 0, 3},   {9999, 9999, 0, 2, 0, 2},
    };
    AirportTable.Count = 1;
    for (const Case& c : cases) {
        AirportTable.Rwy[0] = c.rwy;
        AirportTable.HardRwy[0] = c.hardRwy;
        AirportTable.Tower[0] = c.tower;
        AirportTable.Ils[0] = c.ils;
        AirportTable.Ground[0] = c.ground;
        EXPECT_EQ(AirportClass(0), c.want) << c.rwy << "/" << c.hardRwy << " t" << c.tower << " i" << c.ils;
    }
    // The valid rows run from 0 to AirportMax - 1. An index on either side gives 0, which is also
    // the lowest class.
    EXPECT_EQ(AirportClass(-1), 0);
    EXPECT_EQ(AirportClass(AirportMax), 0);
}

TEST_F(AirportsTest, LowAltitudeMarginByClassAndElevation) {
    AirportTable.Count = 1;
    AirportTable.Rwy[0] = AirportTable.HardRwy[0] = 8000;
    AirportTable.Tower[0] = 1;  // class 3
    AirportTable.Alt[0] = 500;
    // The class sets the base, 900 for class 2 and 1400 for class 3. Elevation then adds a step of
    // 1000: 500 still gives 1400 and 600 gives 2400.
    EXPECT_EQ(GetLowAltitude(0), 1400);
    // GetLowAltitude also writes this field. As the field only grows here, the lower airport has
    // to be tried before the higher one.
    EXPECT_EQ(CurrentAirport.CheckDistance, 5);
    AirportTable.Alt[0] = 600;
    EXPECT_EQ(GetLowAltitude(0), 2400);
    EXPECT_EQ(CurrentAirport.CheckDistance, 9);
    AirportTable.Alt[0] = 0;
    EXPECT_EQ(GetLowAltitude(0), 1400);
    EXPECT_EQ(CurrentAirport.CheckDistance, 9);  // never set back within a run
    AirportTable.Tower[0] = 0;  // class 2
    EXPECT_EQ(GetLowAltitude(0), 900);
    // Without a valid row there is no class to go by, and the margin is 500.
    EXPECT_EQ(GetLowAltitude(-1), 500);
}

TEST_F(AirportsTest, SurfaceTexts) {
    const char* names[] = {"Ground", "Ground & Water", "Water", "Snow", "Ice"};
    for (int s = 0; s < 5; ++s) {
        char text[32] = "";
        SurfaceText(s, text);
        EXPECT_STREQ(text, names[s]);
    }
    char text[32] = "kept";
    // An unknown surface leaves the text as it was, so callers should fill it beforehand.
    SurfaceText(9, text);
    EXPECT_STREQ(text, "kept");
}

TEST_F(AirportsTest, UsabilityReasonsForOnePair) {
    ASSERT_EQ(LoadAirports(), 1);
    const int sea = Row("KSEA"), pdx = Row("KPDX"), xyz = Row("KXYZ"), strip = Row("1N7"), mil = Row("KMIL");
    // Each reason is a line of its own, and an airport can collect several in a fixed order:
    // surface, numeric, private. The last case uses the strip as both departure and destination,
    // and there nothing is written at all.
    struct Case {
        const char* name;
        int military, needCt, needIls, respectClosed, respectPrivate, enforceLength, landing;
        int dep, dest;
        const char* want;
    } cases[] = {
        {"plain", 0, 0, 0, 0, 0, 0, 0, sea, pdx, ""},
        {"numeric strip", 0, 0, 0, 0, 0, 0, 0, sea, strip,
         "1N7 - Runway surface not appropriate: Ground.\n1N7 - Cannot use numeric airport.\n"},
        {"military field", 0, 0, 0, 0, 0, 0, 0, sea, mil, "KMIL - Cannot use military airport.\n"},
        {"military airline", 2, 0, 0, 0, 0, 0, 0, mil, sea, "KSEA - Not a military airport.\n"},
        {"tower and ils", 0, 2, 1, 0, 0, 0, 0, sea, xyz,
         "KXYZ - No control tower available.\nKXYZ - No ILS available.\n"},
        {"too short", 0, 0, 0, 0, 0, 1, 12000, sea, pdx,
         "KPDX - Runways appear too short: 11000 for this aircraft's requirements: 12000.\n"},
        {"short but not enforced", 0, 0, 0, 0, 0, 0, 12000, sea, pdx, ""},
        {"private", 0, 0, 0, 0, 1, 0, 0, sea, strip,
         "1N7 - Runway surface not appropriate: Ground.\n1N7 - Cannot use numeric airport.\n"
         "1N7 - Cannot land at private airport.\n"},
        {"private from private", 0, 0, 0, 0, 1, 0, 0, strip, strip, "untouched"},
    };
    for (const Case& c : cases) {
        // Every setting is written for each case, so none carries over from the case before.
        Airline.Military = c.military;
        Airline.NeedCt = c.needCt;
        Airline.NeedIls = c.needIls;
        Options.RespectClosedAirfields = c.respectClosed;
        Options.RespectPrivateAirfields = c.respectPrivate;
        Options.EnforceDestRunwayLength = c.enforceLength;
        Aircraft.DefLandingLength = c.landing;
        // The filler separates two outcomes: a pair without objections leaves an empty text, and a
        // pair that is not checked leaves the filler.
        char text[ReasonTextMax] = "untouched";
        IAA(c.dep, c.dest, -1, text, nullptr, 0);
        EXPECT_STREQ(text, c.want) << c.name;
    }
}

TEST_F(AirportsTest, ClosedAirportsOnlyWhenRespected) {
    ASSERT_EQ(LoadAirports(), 1);
    const int pdx = Row("KPDX");
    AirportTable.Status[pdx] = 2;
    // The column says closed, but the status is reported as 0 until the option is on.
    EXPECT_EQ(AirportStatus(pdx), 0);
    Options.RespectClosedAirfields = 1;
    EXPECT_EQ(AirportStatus(pdx), 2);
    char text[ReasonTextMax] = "";
    AirportUsable(pdx, 1, text, 0);
    EXPECT_STREQ(text, "KPDX - Airport is temporarily closed.\n");
    AirportTable.Status[pdx] = 1;
    text[0] = '\0';
    IAA(-1, 0, pdx, text, nullptr, 0);  // an alternate is checked as a destination
    EXPECT_STREQ(text, "KPDX - Airport is abandoned.\n");
    EXPECT_EQ(AirportStatus(AirportMax), 0);
}

TEST_F(AirportsTest, ReasonsNeverOverrunTheirText) {
    ASSERT_EQ(LoadAirports(), 1);
    Options.RespectClosedAirfields = 1;
    // An abandoned numeric strip is sure to have reasons to add.
    AirportTable.Status[Row("1N7")] = 1;
    char text[ReasonTextMax];
    // The text is full to its last character. Reasons are appended to what is there, so with no
    // room left the length has to stay exactly ReasonTextMax - 1.
    std::memset(text, 'x', sizeof text - 1);
    text[sizeof text - 1] = '\0';
    AirportUsable(Row("1N7"), 1, text, 0);
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(ReasonTextMax - 1));
}

TEST_F(AirportsTest, IlsTowerMilitaryRules) {
    AirportTable.Count = 1;
    AirportTable.Ils[0] = 2;
    AirportTable.Tower[0] = 0;
    Airline.NeedIls = 1;
    EXPECT_EQ(IlsAvailable(0), 1);
    Options.RequireGlideslopeForIls = 1;
    EXPECT_EQ(IlsAvailable(0), 0);  // a glide slope needs a value above 2
    AirportTable.Ils[0] = 3;
    EXPECT_EQ(IlsAvailable(0), 1);
    EXPECT_EQ(IlsFlag2(0), 1);
    AirportTable.Ils[0] = 0;
    Aircraft.EngineType = 3;  // helicopter turbine
    // This engine type needs no ILS, even with a column of 0 and the glide slope still required.
    EXPECT_EQ(IlsAvailable(0), 1);
    Aircraft.EngineType = 1;

    // Need 0 accepts any field. Need 1 asks for a tower but lets engine type 0 off, need 2 asks
    // for it even then, and the unknown need 3 is refused although the tower is there.
    struct Tower {
        int needCt, engineType, tower, want;
    } towers[] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {2, 0, 0, 0}, {2, 0, 1, 1}, {3, 0, 1, 0}};
    for (const Tower& t : towers) {
        Airline.NeedCt = t.needCt;
        Aircraft.EngineType = t.engineType;
        AirportTable.Tower[0] = t.tower;
        EXPECT_EQ(TowerAvailable(0), t.want) << t.needCt << "/" << t.engineType << "/" << t.tower;
    }
    // Key 0 takes civil fields only and key 2 military ones only; the unknown key 3 is refused.
    struct Military {
        int key, column, want;
    } military[] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 1}, {3, 0, 0}};
    for (const Military& m : military) {
        Airline.Military = m.key;
        AirportTable.Military[0] = m.column;
        EXPECT_EQ(MilitaryAllowed(0), m.want) << m.key << "/" << m.column;
    }
}

} // namespace

// Numeric fields are read in place unless a tab or their length sends them
// through the token: every spelling reads as strtod and strtol read it.
TEST_F(AirportsTest, NumericFieldsReadAsTheConversionsReadThem) {
    // The spellings cover signs, blanks, hexadecimal, exponents, trailing letters, a tab inside
    // the number, very long digit strings and a value too small for a normal double. Each stays
    // within 90 degrees, or the position check would drop its row.
    const char* lats[] = {"47.5e0", "+47.25", " 47.125", "0x2F", "4.75e1", ".5", "-0", "1e-320", "47.",
                          "47.000000000000000000000000000000000000000000000000000000001", "4\t7.5", "47.5x",
                          "47.4436", "-45.58600", "0.123456789012345", "0.1234567890123456", "89.99999999999999",
                          "-0.0", "0.0000000000000000000001", "0.000000000000001", "7", "-.25", "33.3333333333333"};
    // These are read in base 10, so 0x10 stops at the x and gives 0, and 12abc gives 12. A lone
    // sign gives 0, and values beyond 32 bits end at the nearest limit.
    const char* alts[] = {"433", "+12", " -7", "\t433", "0x10", "12abc", "99999999999", "-", "00000000000000000000000000000000000000000000000000042",
                          "-2147483649", "2147483648", "2147483647", "+", "-0", "1\t2"};
    std::string text = std::string(AirportsHeader) + "\n";
    const int rows = static_cast<int>(std::size(lats));
    for (int i = 0; i < rows; ++i) {
        char icao[8];
        std::snprintf(icao, sizeof icao, "KT%02d", i);
        // The 23 latitudes outnumber the 15 altitudes, so the altitudes start over at row 15.
        text += std::string(icao) + "," + lats[i] + ",-122.3," + alts[i % std::size(alts)] +
                ",5000,1,0,0,Test Field,0,5000,0,0,0,,18000,180,1,0,,0,Country,,,-8,\n";
    }
    WriteHost("SIM/Skyhollow/Config/airports.cfg", text);
    // The latitudes reach from -45.6 to almost 90, so the range has to cover the whole earth for
    // every row to load.
    Aircraft.AircraftRange = 99999;
    ASSERT_EQ(LoadAirports(), 1);
    // Row i can be compared with spelling i only if no row was skipped.
    ASSERT_EQ(AirportTable.Count, rows);
    // The loader drops tabs before it converts: 4, tab, 7.5 is read as 47.5, where strtod on the
    // raw text would stop after the 4.
    auto dropTabs = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '\t'), s.end());
        return s;
    };
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(lats[i]);
        const double lat = std::strtod(dropTabs(lats[i]).c_str(), nullptr);
        // Compares the bits, because == would take -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&AirportTable.Lat[i], &lat, sizeof lat), 0) << AirportTable.Lat[i] << " " << lat;
        const long alt = std::strtol(dropTabs(alts[i % std::size(alts)]).c_str(), nullptr, 10);
        // Where long has 64 bits, strtol returns 99999999999 unchanged and it must be cut to
        // INT_MAX here. Where it has 32 bits, strtol has already done so.
        const long clamped = alt > INT_MAX ? INT_MAX : alt < INT_MIN ? INT_MIN : alt;
        EXPECT_EQ(AirportTable.Alt[i], static_cast<int32_t>(clamped));
        // This is the last field of the row, so it is right only if no odd number before it
        // shifted the columns.
        EXPECT_EQ(AirportTable.Utco[i], -8);
    }
}
