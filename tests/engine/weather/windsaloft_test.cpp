// The winds-aloft text parser over the fixed-column layout.
#include <cstring>
#include <string>

#include "engine/state/windsaloft.h"
#include "engine/weather/windsaloft.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

// The header and a station line as the weather code writes them in ICAO mode.
const std::string IcaoHeader = "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000";
// The groups end in the same columns as the levels of IcaoHeader, at characters 9, 17 and so on up
// to 73. The parser goes by columns, so a changed group must keep its width.
const std::string JfkLine = "KJFK 2714 3125+05 7315-45 9900+10 2640-10 2750-22 2860-34 2870-44 2880-52";

// Puts KJFK straight into the airport table, so a test that uses only this station needs no
// airports file.
class WindsAloftTest : public AirportFixture {
  protected:
    void SetUp() override {
        AirportFixture::SetUp();
        // The station table is global, so rows and header marks of an earlier test must not reach
        // this one.
        ResetWindsStationTable();
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], "KJFK");
        std::strcpy(AirportTable.ListedIcao[i], "KJFK");
        AirportTable.Lat[i] = 40.6398;
        AirportTable.Lon[i] = -73.7789;
    }
    static const WindsStationRow& Row(int i) { return WindsStationTable.Stations[i]; }
};

// Mode 1 takes the four-letter identifier as it stands.
TEST_F(WindsAloftTest, IcaoLinesDecodeEveryGroup) {
    PWA(1, (IcaoHeader + "\n" + JfkLine + "\n").c_str());

    const WindsStationTableState& w = WindsStationTable;
    EXPECT_EQ(w.HeaderSeen, WindsHeaderSeen);
    const int levels[WindsLevelCount] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    for (int k = 0; k < WindsLevelCount; ++k)
        EXPECT_EQ(w.LevelAltitudes[k], levels[k]) << k;
    EXPECT_EQ(IcaoHeader, w.HeaderText);
    ASSERT_EQ(w.Count, 1);
    const WindsStationRow& r = Row(0);
    EXPECT_STREQ(r.Icao, "KJFK");
    EXPECT_DOUBLE_EQ(r.Lat, 40.6398);
    EXPECT_DOUBLE_EQ(r.Lon, -73.7789);
    EXPECT_EQ(JfkLine, r.Line);

    struct Slot {
        int direction, speed, temperature;
    };
    // For 7315-45 the first two digits give 730, above 500, so the direction is 730 - 500 = 230
    // and the speed 15 + 100 = 115.
    const Slot slots[] = {
        {270, 14, 0},                    // the 3000 ft group has no temperature
        {310, 25, 5},   {230, 115, -45}, // direction + 500 carries 100 knots
        {0, 0, 10},                      // 9900: light and variable
        {260, 40, -10}, {270, 50, -22},  {280, 60, -34},
        {280, 70, -44}, {280, 80, -52},  {0, 0, 0}, // past the line's end
    };
    // Ten slots are checked against nine groups, so the last one must stay at zero.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.Direction[k], slots[k].direction);
        EXPECT_EQ(r.Speed[k], slots[k].speed);
        EXPECT_EQ(r.Temperature[k], slots[k].temperature);
    }
}

// Mode 0 puts a K before the identifier, so JFK finds the table's KJFK.
TEST_F(WindsAloftTest, ThreeLetterIdentifiersGetAK) {
    const std::string header = "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000";
    // From 30000 on the header's columns are one character narrower than these groups: the header
    // ends at 69, this line at 72. The last group must still land in slot 8. Slot 6 holds 7760-45,
    // which gives 770 - 500 = 270 degrees and 60 + 100 = 160 knots.
    const std::string line = "JFK 9900 2715+02 2725-03 2735-09 2745-21 2755-33 7760-45 2765-50 2770-56";
    PWA(0, (header + "\r\n" + line + "\r\n").c_str());

    ASSERT_EQ(WindsStationTable.Count, 1);
    EXPECT_EQ(WindsStationTable.LevelAltitudes[0], 3000);
    EXPECT_EQ(WindsStationTable.LevelAltitudes[8], 39000);
    const WindsStationRow& r = Row(0);
    EXPECT_STREQ(r.Icao, "KJFK");
    EXPECT_EQ(r.Direction[0], 0); // light and variable in slot 0 too
    EXPECT_EQ(r.Speed[0], 0);
    EXPECT_EQ(r.Direction[1], 270);
    EXPECT_EQ(r.Speed[1], 15);
    EXPECT_EQ(r.Temperature[1], 2);
    EXPECT_EQ(r.Direction[6], 270);
    EXPECT_EQ(r.Speed[6], 160);
    EXPECT_EQ(r.Temperature[8], -56);
    EXPECT_EQ(line, r.Line); // the line end is not kept
}

TEST_F(WindsAloftTest, ShortAndEarlyLinesAreSkipped) {
    // A 60-character line is no header even when it starts with "FT", so the
    // station line after it is ignored too.
    const std::string shortHeader = IcaoHeader.substr(0, 60);
    // The first station line comes before any header, the second after a header that is too short,
    // so neither may be stored.
    PWA(1, (JfkLine + "\n" + shortHeader + "\n" + JfkLine + "\n").c_str());
    EXPECT_EQ(WindsStationTable.HeaderSeen, 0);
    EXPECT_EQ(WindsStationTable.Count, 0);

    // A short station line after a header is skipped as well.
    PWA(1, (IcaoHeader + "\n" + JfkLine.substr(0, 60) + "\n" + JfkLine).c_str());
    // The one row is the full line at the end, which is read although no line end follows it.
    EXPECT_EQ(WindsStationTable.Count, 1);
}

TEST_F(WindsAloftTest, StationsOutsideTheTableComeFromTheAirportsFile) {
    UseAirports("airports_basic.cfg");
    // Replacing exactly four characters keeps every group in its column.
    const std::string bfi = "KBFI" + JfkLine.substr(4);
    PWA(1, (IcaoHeader + "\n" + bfi + "\n").c_str());
    ASSERT_EQ(WindsStationTable.Count, 1);
    EXPECT_STREQ(Row(0).Icao, "KBFI");
    EXPECT_DOUBLE_EQ(Row(0).Lat, 47.53);
    EXPECT_DOUBLE_EQ(Row(0).Lon, -122.302);
}

TEST_F(WindsAloftTest, UnknownStationEndsTheParse) {
    UseAirports("airports_basic.cfg");
    const std::string unknown = "ZZZZ" + JfkLine.substr(4);
    // The second KJFK line would add a row if parsing went on, because repeated stations are
    // stored again, as the full-table test shows.
    PWA(1, (IcaoHeader + "\n" + JfkLine + "\n" + unknown + "\n" + JfkLine + "\n").c_str());
    EXPECT_EQ(WindsStationTable.Count, 1); // the station before it stays
    EXPECT_TRUE(Logged("The Departure ICAO ( ZZZZ ) was not found in the Airline's database. Pwa-1"));
    EXPECT_FALSE(Logged("APDB-PWA()"));
}

TEST_F(WindsAloftTest, MissingAirportsFileIsNamedBeforeTheUnknownStation) {
    const std::string unknown = "KBFI" + JfkLine.substr(4);
    PWA(1, (IcaoHeader + "\n" + unknown + "\n").c_str());
    EXPECT_EQ(WindsStationTable.Count, 0);
    const std::string log = LogText();
    // The second search starts at this position, so the check fails if the two messages come in
    // the other order.
    const size_t apdb = log.find("APDB-PWA()");
    ASSERT_NE(apdb, std::string::npos);
    EXPECT_NE(log.find("The Departure ICAO ( KBFI ) was not found in the Airline's database. Pwa-1", apdb),
              std::string::npos);
}

TEST_F(WindsAloftTest, StationsBeyondTheTableAreNotStored) {
    std::string text = IcaoHeader + "\n";
    // Three lines more than the table holds, all alike: each takes a row of its own until the
    // table is full.
    for (int i = 0; i < WindsStationMax + 3; ++i)
        text += JfkLine + "\n";
    PWA(1, text.c_str());
    EXPECT_EQ(WindsStationTable.Count, WindsStationMax);
    EXPECT_EQ(Row(WindsStationMax - 1).Speed[2], 115);
}

} // namespace
