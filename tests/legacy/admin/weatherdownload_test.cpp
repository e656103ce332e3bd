// The older weather download: the winds product's columns and coding, the
// lines this program builds read back, the nearest station and level, the
// reply cutters on short and empty replies, and the services against local
// servers (the request's bytes, the retries, the fall-back, no host set).
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/admin/routewinds.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/weatherdownload.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/weather.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/net/local_servers.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "tests/legacy/common/legacy_env.h"

namespace {

using legacy::WindsAloft;
using nettest::HttpReply;
using nettest::LocalServer;
using nettest::Piece;
using nettest::Reply;
using nettest::Whole;

std::string Fixture(const std::string& name) {
    // Binary mode keeps the line endings as stored, which matters because the parser works by
    // column and the tests compare raw text. A file that cannot be opened gives an empty string.
    std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/weatherdownload/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ParseWindsAloft takes no station line until it has seen a level line, so tests that build their
// own product put this one first.
const char FdLevelLine[] = "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n";

// An FD station line of three letters with the nine groups in their columns.
std::string FdLine(const char* station, const std::vector<std::string>& groups) {
    std::string line = station;
    // One space goes before each group, so the widths of the groups alone decide the columns. The
    // usual widths are 4, then five of 7, then three of 6, which makes a line of 3 + 5 + 40 + 21 =
    // 69 characters.
    for (const std::string& g : groups) line += " " + g;
    return line + "\n";
}

// Parsed winds, airports and the report all live in globals of the legacy code, so they are reset
// before each test. With FsuipcOpen false the fetches pass over the simulator and use the
// services, which the tests replace with local servers.
class LegacyWeatherDownload : public LegacyEnv {
protected:
    char out[legacy::WindsTextSize];

    void SetUp() override {
        LegacyEnv::SetUp();
        // The file must be in place before the airports are reset, so that the next lookup works
        // from this list and not from one an earlier test loaded.
        Put("Config/Airports.cfg", Fixture("Airports.cfg"));
        legacy::ResetAirports();
        legacy::ResetWindsAloft();
        legacy::ResetWeather();
        ResetWindsPage();
        legacy::AdminState.FsuipcOpen = false;
        out[0] = '\0';
    }
    void TearDown() override {
        legacy::ResetWindsAloft();
        LegacyEnv::TearDown();
    }
    // The pointer carries no size, so site must be one of the option fields of OptionTextSize
    // bytes.
    static void Host(char* site, const LocalServer& server) {
        std::snprintf(site, legacy::OptionTextSize, "127.0.0.1:%d", server.port());
    }
    // The reference points into the live table, so it shows what the latest parse left there.
    // Tests check StationCount before relying on an index.
    static const legacy::WindsStation& Station(int i) { return WindsAloft.Stations[i]; }
};

// The fields follow the order of a coded group: "2820+01" is 280 degrees, 20 knots and +1 degree,
// written {280, 20, 1}.
struct Level {
    int direction, speed, temperature;
};

// Only the levels listed are compared, so a short list checks the lowest ones and leaves the rest
// open. Messages count levels from 1.
void ExpectLevels(const legacy::WindsStation& s, const std::vector<Level>& levels) {
    for (size_t k = 0; k < levels.size(); ++k) {
        EXPECT_EQ(s.Direction[k], levels[k].direction) << s.Icao << " level " << k + 1;
        EXPECT_EQ(s.Speed[k], levels[k].speed) << s.Icao << " level " << k + 1;
        EXPECT_EQ(s.Temperature[k], levels[k].temperature) << s.Icao << " level " << k + 1;
    }
}

TEST_F(LegacyWeatherDownload, TheWindsProductIsReadByItsColumns) {
    // The first argument selects the form of the station lines: 0 for the product's three-letter
    // stations, 1 for the four-letter lines this program builds itself.
    legacy::ParseWindsAloft(0, Fixture("fd_product.txt").c_str());
    EXPECT_EQ(WindsAloft.LevelCount, 9);
    const int levels[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(WindsAloft.Levels[k], levels[k]) << k;
    // XYZ is no airport either file knows.
    ASSERT_EQ(WindsAloft.StationCount, 2);
    EXPECT_STREQ(Station(0).Icao, "KBDL");
    // The product carries no positions. BDL becomes KBDL, and the latitude comes from the airport
    // list.
    EXPECT_NEAR(Station(0).Latitude, 41.9389, 1e-6);
    // The 3,000 ft group has no temperature, which reads as 0. Above 24,000 ft the minus sign is
    // left out, so 256945 means -45. In 760058 the direction carries 50 extra for a speed of 100
    // or more: 76 - 50 = 26 gives 260 degrees, and 100 + 00 gives 100 knots.
    ExpectLevels(Station(0), {{300, 13, 0}, {280, 20, 1}, {280, 26, -4}, {260, 35, -9}, {250, 48, -20},
                              {250, 62, -32}, {250, 69, -45}, {250, 99, -54}, {260, 100, -58}});
    EXPECT_STREQ(Station(1).Icao, "KSEA");
    // 9900 is light and variable; 7315 is 230 degrees at 115 knots.
    EXPECT_EQ(Station(1).Direction[0], 0);
    EXPECT_EQ(Station(1).Speed[0], 0);
    EXPECT_EQ(Station(1).Direction[2], 230);
    EXPECT_EQ(Station(1).Speed[2], 115);
    // The stored line is the product's own text with its three-letter station, 69 characters
    // without the line feed.
    EXPECT_EQ(std::string(Station(0).Line), Fixture("fd_product.txt").substr(Fixture("fd_product.txt").find("BDL"), 69));
}

TEST_F(LegacyWeatherDownload, HundredKnotAndCalmCodesHoldAtEveryLevel) {
    for (const char* code : {"7315", "9900"}) {
        for (int level = 0; level < 9; ++level) {
            // A later line of the same station replaces the earlier one, so only a reset makes the
            // count and the values belong to this one code and level.
            legacy::ResetWindsAloft();
            std::vector<std::string> groups = {"1010",   "1010+01", "1010-01", "1010-05", "1010-15",
                                               "1010-25", "101040",  "101050",  "101060"};
            // Only the four wind digits are exchanged. Whatever follows them stays, so the group
            // keeps its width: "1010-05" becomes "7315-05", and at the first level the rest is
            // empty.
            groups[level] = std::string(code) + groups[level].substr(4);
            legacy::ParseWindsAloft(0, (std::string(FdLevelLine) + FdLine("BDL", groups)).c_str());
            ASSERT_EQ(WindsAloft.StationCount, 1) << code << " " << level;
            const bool calm = code[0] == '9';
            EXPECT_EQ(Station(0).Direction[level], calm ? 0 : 230) << code << " level " << level + 1;
            EXPECT_EQ(Station(0).Speed[level], calm ? 0 : 115) << code << " level " << level + 1;
        }
    }
}

TEST_F(LegacyWeatherDownload, LinesTooShortNoLevelLineOrAFullTableAddNothing) {
    // No level line before it: not a station line yet.
    legacy::ParseWindsAloft(0, Fixture("fd_product.txt").substr(Fixture("fd_product.txt").find("BDL")).c_str());
    EXPECT_EQ(WindsAloft.StationCount, 0);
    // Longer than 63 characters but ending before the last groups.
    const std::string cut = std::string(FdLevelLine) + "BDL 3013 2820+01 2826-04 2635-09 2548-20 2562-32 256945 25\n";
    legacy::ParseWindsAloft(0, cut.c_str());
    // The level line was taken, so it is the station line alone that was turned down.
    EXPECT_EQ(WindsAloft.LevelCount, 9);
    EXPECT_EQ(WindsAloft.StationCount, 0);
    // A line of 300 characters is read as its first 255.
    std::string longLine = FdLine("BDL", {"3013", "2820+01", "2826-04", "2635-09", "2548-20", "2562-32", "256945",
                                          "259954", "760058"});
    // The blanks go in before the final line feed, bringing the 69 characters to 300 while every
    // group stays in its column.
    longLine.insert(longLine.size() - 1, std::string(231, ' '));
    legacy::ParseWindsAloft(0, (std::string(FdLevelLine) + longLine).c_str());
    ASSERT_EQ(WindsAloft.StationCount, 1);
    EXPECT_EQ(std::strlen(Station(0).Line), 255u);

    // The table stops at 512 stations, and keeps earlier fetches' stations.
    std::string airports = Fixture("Airports.cfg"), many = FdLevelLine;
    // The codes run from QAA to QTZ. KBDL already holds slot 0 from the parse above, so the 511
    // free slots take i = 0 to 510. The last is 510 = 19 * 26 + 16, which spells QTQ. The
    // remaining nine are left out.
    for (int i = 0; i < 520; ++i) {
        const std::string code = {'Q', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        // A station must be found in the airport list to be stored, and the parser looks it up
        // with a K in front, so each made-up code needs an entry here.
        airports += "K" + code + ",5000,1,0,0," + std::to_string(10 + i * 0.01) + ",10.0,Field,1\n";
        many += FdLine(code.c_str(), {"3013", "2820+01", "2826-04", "2635-09", "2548-20", "2562-32", "256945",
                                      "259954", "760058"});
    }
    Put("Config/Airports.cfg", airports);
    // Without this the list read earlier would still be in use and the new codes would be unknown.
    legacy::ResetAirports();
    legacy::ParseWindsAloft(0, many.c_str());
    EXPECT_EQ(WindsAloft.StationCount, 512);
    EXPECT_STREQ(Station(0).Icao, "KBDL");
    EXPECT_STREQ(Station(511).Icao, "KQTQ");
}

// A later fetch's line of a station the table holds takes the earlier
// line's place: the nearest station is never an earlier fetch's winds, and
// a full table still takes its stations' fresh lines.
TEST_F(LegacyWeatherDownload, ALaterLineOfAStationReplacesItsEarlierOne) {
    legacy::ParseWindsAloft(0, Fixture("fd_product.txt").c_str());
    ASSERT_EQ(WindsAloft.StationCount, 2);
    // Only the first group differs from the product's 3013, so 350 degrees at 20 knots can come
    // from nothing but the second parse.
    const std::vector<std::string> fresh = {"3520",   "2820+01", "2826-04", "2635-09", "2548-20",
                                            "2562-32", "256945",  "259954",  "760058"};
    legacy::ParseWindsAloft(0, (std::string(FdLevelLine) + FdLine("BDL", fresh)).c_str());
    EXPECT_EQ(WindsAloft.StationCount, 2);
    int level = -1;
    const int i = legacy::NearestWindsAloft("KBDL", 3000, &level);
    ASSERT_GE(i, 0);
    EXPECT_STREQ(Station(i).Icao, "KBDL");
    EXPECT_EQ(Station(i).Direction[0], 350);
    EXPECT_EQ(Station(i).Speed[0], 20);
    // The kept text has to change together with the decoded values.
    EXPECT_EQ(std::string(Station(i).Line).substr(0, 8), "BDL 3520");

    // Full: an unknown station is left out, a known one still refreshed.
    WindsAloft.StationCount = legacy::WindsStationMax;
    for (int k = 2; k < legacy::WindsStationMax; ++k) scpy(WindsAloft.Stations[k].Icao, 8, "KZZZ");
    // HFD is an airport the list knows, so only the full table keeps it out. It stands before SEA,
    // which shows that a line left out does not stop the lines after it.
    legacy::ParseWindsAloft(0, (std::string(FdLevelLine) + FdLine("HFD", fresh) +
                                FdLine("SEA", {"3640", "2820+01", "2826-04", "2635-09", "2548-20", "2562-32",
                                               "256945", "259954", "760058"}))
                                   .c_str());
    EXPECT_EQ(WindsAloft.StationCount, legacy::WindsStationMax);
    EXPECT_STREQ(Station(1).Icao, "KSEA");
    EXPECT_EQ(Station(1).Direction[0], 360);
    EXPECT_EQ(Station(1).Speed[0], 40);
    for (int k = 0; k < legacy::WindsStationMax; ++k) EXPECT_STRNE(Station(k).Icao, "KHFD") << k;
}

// The station lines this program builds carry signed groups at every level;
// they read back whole, the levels above 24,000 ft included.
TEST_F(LegacyWeatherDownload, BuiltStationLinesReadBackAtEveryLevel) {
    // The line's temperatures come from this one: one degree less for each 1,000 ft, so 15 gives
    // +9 at 6,000 ft and -24 at 39,000 ft.
    legacy::Metar.Temperature = 15;
    const int alts[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    const int dirs[9] = {270, 280, 290, 300, 310, 320, 330, 340, 350};
    const int speeds[9] = {10, 20, 30, 40, 60, 80, 105, 120, 150};
    legacy::Metar.WindsCount = 9;
    for (int k = 0; k < 9; ++k) legacy::Metar.Winds[k] = {dirs[k], speeds[k], 0, alts[k]};
    // The levels are settled first, and then the header and the line are built.
    legacy::NormalizeWindLevels();
    // The header lands in WxText.WindsHeader, from where it is put in front of the station line
    // for the parse below.
    legacy::WindsAloftHeader();
    char line[legacy::WindsLineSize];
    legacy::FormatStationWindsLine("KSEA", line);
    // From 100 knots the direction gains 50 and the speed loses 100: 330 degrees at 105 knots is
    // 33 + 50 = 83 and 05, written 8305.
    EXPECT_STREQ(line, "KSEA 2710 2820+09 2930+06 3040+03 3160-03 3280-09 8305-15 8420-19 8550-24");
    legacy::ParseWindsAloft(1, (std::string(legacy::WxText.WindsHeader) + line + "\n").c_str());
    ASSERT_EQ(WindsAloft.LevelCount, 9);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(WindsAloft.Levels[k], alts[k]) << k;
    ASSERT_EQ(WindsAloft.StationCount, 1);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(Station(0).Direction[k], dirs[k]) << k;
        EXPECT_EQ(Station(0).Speed[k], speeds[k]) << k;
        // The lowest group is written without a temperature, so it reads back as 0 and not as 15 -
        // 3 = 12.
        EXPECT_EQ(Station(0).Temperature[k], k == 0 ? 0 : 15 - alts[k] / 1000) << k;
    }
}

// A value too wide for its columns is held at the widest it can be written,
// so the groups after it keep their places.
TEST_F(LegacyWeatherDownload, BuiltLinesKeepTheirColumnsForOutsizeValues) {
    // At 39,000 ft this gives -65 - 39 = -104, which needs three digits where the group has two.
    legacy::Metar.Temperature = -65;
    const int alts[9] = {3000, 6000, 9000, 12000, 18000, 24000, 30000, 34000, 39000};
    legacy::Metar.WindsCount = 9;
    for (int k = 0; k < 9; ++k) legacy::Metar.Winds[k] = {200, 40, 0, alts[k]};
    // Two digits plus the 100-knot code reach 199 at most, so 250 cannot be written.
    legacy::Metar.Winds[2].Speed = 250;
    legacy::NormalizeWindLevels();
    legacy::WindsAloftHeader();
    char line[legacy::WindsLineSize];
    legacy::FormatStationWindsLine("KSEA", line);
    // A line in its proper columns has 4 + 5 + 8 * 8 = 73 characters. One digit too many would
    // shift every later group.
    ASSERT_EQ(std::strlen(line), 73u) << line;
    legacy::ParseWindsAloft(1, (std::string(legacy::WxText.WindsHeader) + line + "\n").c_str());
    ASSERT_EQ(WindsAloft.StationCount, 1);
    EXPECT_EQ(Station(0).Direction[2], 200);
    EXPECT_EQ(Station(0).Speed[2], 199);
    for (int k = 3; k < 9; ++k) {
        EXPECT_EQ(Station(0).Direction[k], 200) << k;
        EXPECT_EQ(Station(0).Speed[k], 40) << k;
    }
    // -65 - 12 = -77 still fits its two digits, while the value at 39,000 ft is held at -99.
    EXPECT_EQ(Station(0).Temperature[3], -77);
    EXPECT_EQ(Station(0).Temperature[8], -99);
}

TEST_F(LegacyWeatherDownload, NormalizingDropsLevelsBelow3000WhileTenRemain) {
    // Eleven levels from 1,000 to 11,000 ft: dropping 1,000 leaves ten, dropping 2,000 leaves
    // nine, and there it stops with 3,000 lowest.
    legacy::Metar.WindsCount = 11;
    for (int k = 0; k < 11; ++k) legacy::Metar.Winds[k] = {200, 50, 0, 1000 * (k + 1)};
    legacy::NormalizeWindLevels();
    EXPECT_EQ(legacy::Metar.WindsCount, 9);
    EXPECT_EQ(legacy::Metar.Winds[0].Altitude, 3000);
    legacy::Metar.WindsCount = 10;
    for (int k = 0; k < 10; ++k) legacy::Metar.Winds[k] = {200, 50, 0, 1000 * (k + 1)};
    legacy::Metar.Winds[9].Altitude = 500;   // only the lowest slot counts
    legacy::NormalizeWindLevels();
    EXPECT_EQ(legacy::Metar.WindsCount, 9);
    // With ten levels only one can go. 1,000 is dropped, and 2,000 stays although it is below
    // 3,000, because just nine remain.
    EXPECT_EQ(legacy::Metar.Winds[0].Altitude, 2000);
}

TEST_F(LegacyWeatherDownload, NearestStationAndLevel) {
    legacy::ParseWindsAloft(0, Fixture("fd_product.txt").c_str());
    // For KPDX the row names the station it would have if distance did not count. The loop expects
    // -1 for both results there.
    const struct {
        const char* airport;
        int altitude;
        int station, level;
    } cases[] = {
        {"KHFD", 35000, 0, 7},    // 12 nm from Bradley
        {"KHFD", 32000, 0, 6},    // a tie goes to the first level
        {"KPDX", 1000, 1, 0},     // 118 nm from Seattle: out of reach
        {"KSEA", 50000, 1, 8},
        {"KNONE", 30000, -1, -1},
    };
    for (const auto& c : cases) {
        // No lookup answers 99, so a level left unset on failure would show up against the
        // expected -1.
        int level = 99;
        const int station = legacy::NearestWindsAloft(c.airport, c.altitude, &level);
        const bool reach = std::strcmp(c.airport, "KPDX") != 0;
        EXPECT_EQ(station, reach ? c.station : -1) << c.airport;
        EXPECT_EQ(level, reach ? c.level : -1) << c.airport;
    }
}

TEST_F(LegacyWeatherDownload, FdLevelsNeedEveryLevelOnThePage) {
    const std::string page = "KBDL DATA BASED ON 1200Z 3000 6000 9000 12000 18000 24000 30000 34000 39000";
    legacy::ReadFdLevels("KBDL", page.c_str());
    EXPECT_EQ(legacy::FdLevels.BasedHour, 12);
    // The line is rebuilt rather than copied: the page's 6000 becomes 06000, which gives the
    // columns after the first level a fixed width.
    EXPECT_STREQ(legacy::FdLevels.LevelLine,
                 "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000\n");
    // Taking off the last six characters removes " 39000". One missing level empties the whole
    // line.
    legacy::ReadFdLevels("KBDL", page.substr(0, page.size() - 6).c_str());
    EXPECT_STREQ(legacy::FdLevels.LevelLine, "");
    // The page is complete but names another station, which is enough to refuse it.
    legacy::ReadFdLevels("KSEA", page.c_str());
    EXPECT_STREQ(legacy::FdLevels.LevelLine, "");
    // "BASED ON" at the reply's very end: no hour is read past it.
    legacy::FdLevels.BasedHour = 7;
    legacy::ReadFdLevels("KBDL", "KBDL BASED ON");
    EXPECT_EQ(legacy::FdLevels.BasedHour, 0);
}

TEST(LegacyWeatherReplies, CuttersStayInsideTheReply) {
    // Service 1 marks a METAR by "<pre>" and the next "<", and a TAF by the station and "END".
    // Service 2 looks for the station after a line feed. Tabs, carriage returns and line feeds
    // inside the text each become one blank, so "\r\n" leaves two, and blanks at the end are
    // dropped.
    const struct {
        int service;
        const char* kind;
        const char* reply;
        const char* text;
    } cases[] = {
        {1, "metar", "<html><pre>KBDL 031353Z 16008KT A3012\n</pre>", "KBDL 031353Z 16008KT A3012"},
        {1, "metar", "<pre>KBDL\t031353Z\r\n16008KT </pre>", "KBDL 031353Z  16008KT"},
        {1, "metar", "<pre>KBDL 031353Z RMK ao2 Slp207\n</pre>", "KBDL 031353Z RMK ao2 Slp207"},
        {1, "metar", "<PRE>KBDL 031353Z 16008KT </PRE>", ""},   // the mark as the service writes it
        {1, "metar", "<pre><", ""},                 // an empty match
        {1, "metar", "<pre>KBDL 031353Z", ""},      // no "<" after it
        {1, "metar", "", ""},
        {1, "taf", "X KBDL 031130Z 0312/0412 16008KT P6SM END", "KBDL 031130Z 0312/0412 16008KT P6SM"},
        {1, "taf", "KBDLEND", ""},                  // END is looked for 5 after the station
        {1, "taf", "KBDL", ""},
        {2, "metar", "<P>\nKBDL 031353Z 16008KT A3012 \n<BR>", "KBDL 031353Z 16008KT A3012"},
        {2, "metar", "\nKBDL ", ""},
        {2, "taf", "<pre>KBDL 031130Z 0312/0412 </pre>", "KBDL 031130Z 0312/0412"},
    };
    for (const auto& c : cases) {
        // Starting from "x" shows that a reply without a report really writes an empty string.
        char out[64] = "x";
        const int n = legacy::StationReplyText(c.service, c.kind, "KBDL", c.reply, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.service << " " << c.kind << " |" << c.reply << "|";
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    }
    // A text longer than out is cut to fit.
    char small[8];
    // The return value is the length after cutting: eight bytes hold seven characters and the
    // terminator.
    EXPECT_EQ(legacy::StationReplyText(1, "metar", "KBDL", "<pre>KBDL 031353Z 16008KT </pre>", small, sizeof small), 7);
    EXPECT_STREQ(small, "KBDL 03");
    char winds[64];
    // No closing mark follows, so the block runs to the end of the reply. Its line feed is kept,
    // unlike in a station's report, because the winds are read line by line: 7 + 1 + 8 = 16.
    EXPECT_EQ(legacy::WindsReplyText("<PRE>FT 3000\nBDL 3013", winds, sizeof winds), 16);
    EXPECT_STREQ(winds, "FT 3000\nBDL 3013");
}

// The comparison is byte for byte, so a change in the order, spelling or spacing of the headers
// fails the tests that use it. The path comes without its leading slash, and the Host line
// includes the port.
std::string ExpectedRequest(const std::string& path, int port) {
    return "GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\n"
           "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5,1; en-US; rv:1.9"  // split for the address check
           ".0.16)\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Language: en-us,en;q=0.5\r\n"
           "Accept-Charset: ISO-8859-1,utf-8;q=0.7,*;q=0.7\r\n"
           "Keep-Alive: 300\r\n"
           "Connection: keep-alive\r\n\r\n";
}

TEST_F(LegacyWeatherDownload, FirstServiceAnswersWithTheRequestItWasSent) {
    LocalServer service({Whole(HttpReply(200, "<html><pre>KBDL 031353Z 16008KT 10SM FEW050 08/02 A3012\n</pre>"))});
    Host(legacy::Options.WxSite1, service);
    char text[legacy::StationTextSize];
    // The station is given in small letters but goes out in capitals, as does the report kind. The
    // result is the length of the text.
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "kbdl", text), 44);
    EXPECT_STREQ(text, "KBDL 031353Z 16008KT 10SM FEW050 08/02 A3012");
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0],
              ExpectedRequest("jeppesen/jsp/weather/getFreeTxtWx.jsp?airports=KBDL&reports=METAR", service.port()));
}

TEST_F(LegacyWeatherDownload, AFirstServiceWithoutTheStationIsTriedThreeTimesThenTheSecond) {
    LocalServer first({Whole(HttpReply(200, "<html><pre>NO SUCH STATION\n</pre>"))});
    // The report lies past the first 8,192 bytes of the second service's page.
    LocalServer second(
        {Whole(HttpReply(200, "<html><p>" + std::string(9000, ' ') + "\nKBDL 031353Z 16008KT A3012  <br>"))});
    Host(legacy::Options.WxSite1, first);
    Host(legacy::Options.WxSite2, second);
    char text[legacy::StationTextSize];
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "KBDL", text), 26);
    EXPECT_STREQ(text, "KBDL 031353Z 16008KT A3012");
    // Replies that do not name the station are asked for again, three tries in all, before the
    // second service gets its single request.
    EXPECT_EQ(first.requests().size(), 3u);
    ASSERT_EQ(second.requests().size(), 1u);
    EXPECT_EQ(second.requests()[0], ExpectedRequest("cgi-bin/mgetmetar.pl?cccc=KBDL&Submit=SUBMIT", second.port()));
}

TEST_F(LegacyWeatherDownload, EmptyOrCutRepliesGiveAnEmptyText) {
    // The first service names the station but its reply, cut short of its
    // length, holds no whole TAF: that try counts, the text is empty and
    // the second service, whose body is empty, is asked.
    LocalServer first({Whole("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n<pre>KBDL 031353Z")});
    LocalServer second({Whole(HttpReply(200, ""))});
    Host(legacy::Options.WxSite1, first);
    Host(legacy::Options.WxSite2, second);
    char text[legacy::StationTextSize] = "x";
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("taf", "KBDL", text), 0);
    EXPECT_STREQ(text, "");
    // One request is enough here: the reply names the station, so it is not tried again even
    // though no TAF can be cut from it.
    EXPECT_EQ(first.requests().size(), 1u);
    EXPECT_EQ(second.requests().size(), 1u);
}

// The report is cut out of the bytes as they came: a reply that ends short
// of its Content-Length still holds it, its letters keep their case, and
// the second service's report may stand on the page's first line, after
// the head's closing line feed.
TEST_F(LegacyWeatherDownload, AReportIsCutOutOfTheBytesAsTheyCame) {
    {
        LocalServer first({Whole("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n"
                                 "<html><pre>KBDL 031353Z 16008KT A3012 RMK ao2 Slp207\n</pre>")});
        Host(legacy::Options.WxSite1, first);
        char text[legacy::StationTextSize];
        EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "KBDL", text), 41);
        EXPECT_STREQ(text, "KBDL 031353Z 16008KT A3012 RMK ao2 Slp207");
        EXPECT_EQ(first.requests().size(), 1u);
    }
    // With no host the first service is passed over, so the report below can only come from the
    // second.
    legacy::Options.WxSite1[0] = '\0';
    LocalServer second({Whole(HttpReply(200, "KBDL 031353Z 16008KT A3012 \n<br>"))});
    Host(legacy::Options.WxSite2, second);
    char text[legacy::StationTextSize];
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "KBDL", text), 26);
    EXPECT_STREQ(text, "KBDL 031353Z 16008KT A3012");
}

TEST_F(LegacyWeatherDownload, NoHostSetReachesNoService) {
    char text[legacy::StationTextSize] = "x";
    // No service could be asked, so the result is -1. That differs from the 0 returned when
    // services answered without a usable report.
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "KBDL", text), -1);
    EXPECT_STREQ(text, "");
    // An earlier flight's lines do not stay for the preflight file.
    scpy(WindsAloft.DepartureLine, sizeof WindsAloft.DepartureLine, "KOLD 2710");
    EXPECT_EQ(legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA"), -1);
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(WindsAloft.DepartureLine, "");
}

std::string WindsPageFor(const char* station) {
    // The two rows differ so that reading the wrong one shows: 06Z is all zeros, and 12Z, the hour
    // the page is based on, holds the winds. Each row has eight groups for nine levels, with P and
    // M as the temperature's sign.
    return std::string("<html><pre>") + station +
           " DATA BASED ON 1200Z\nFT 3000 6000 9000 12000 18000 24000 30000 34000 39000\n"
           "06Z  0000P00 0000P00 0000P00 0000P00 0000P00 0000P00 0000P00 0000P00\n"
           "12Z  3013P05 2826M04 2635M09 2548M20 2562M32 2569M45 2599M54 7600M58\n</pre></html>";
}

TEST_F(LegacyWeatherDownload, WindsOfBothAirportsFromTheFirstWindsService) {
    LocalServer service({Whole(HttpReply(200, WindsPageFor("KBDL"))), Whole(HttpReply(200, WindsPageFor("KSEA")))});
    Host(legacy::Options.WindSite1, service);
    const int n = legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA");
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    // Eight groups become nine: the first, 3013P05, is written twice, without its temperature at
    // 3,000 ft and with it at 6,000 ft. P turns into + and M into -.
    EXPECT_EQ(std::string(out),
              "FT   3000   06000   09000   12000   18000   24000   30000   34000   39000\n"
              "KBDL 3013 3013+05 2826-04 2635-09 2548-20 2562-32 2569-45 2599-54 7600-58\n"
              "KSEA 3013 3013+05 2826-04 2635-09 2548-20 2562-32 2569-45 2599-54 7600-58\n");
    // Each airport has its own page, so there are two requests, with the departure's first.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[1],
              ExpectedRequest("jeppesen/weatherServlet?query=325&wxStation=KSEA&wxType=fd&notamFilterName=",
                              service.port()));
    ASSERT_EQ(WindsAloft.StationCount, 2);
    ExpectLevels(Station(0), {{300, 13, 0}, {300, 13, 5}, {280, 26, -4}});
    EXPECT_EQ(Station(0).Direction[8], 260);
    // 7600 stands for 76 - 50 = 26, thus 260 degrees, and 100 + 00 = 100 knots.
    EXPECT_EQ(Station(0).Speed[8], 100);
    EXPECT_EQ(Station(0).Temperature[8], -58);
    EXPECT_STREQ(WindsAloft.DestinationLine, Station(1).Line);
}

// The departure's page lacks a level: the destination's level line goes
// before the departure's line, which is then read too.
TEST_F(LegacyWeatherDownload, ALevelLineFromTheDestinationPageGoesFirst) {
    std::string departure = WindsPageFor("KBDL");
    // The first match lies in the page's level line, so the departure's winds stay whole and only
    // its list of levels becomes incomplete.
    departure.erase(departure.find(" 39000"), 6);
    LocalServer service({Whole(HttpReply(200, departure)), Whole(HttpReply(200, WindsPageFor("KSEA")))});
    Host(legacy::Options.WindSite1, service);
    EXPECT_GT(legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA"), 0);
    EXPECT_EQ(std::string(out).rfind("FT   3000 ", 0), 0u) << out;
    ASSERT_EQ(WindsAloft.StationCount, 2);
    EXPECT_STREQ(Station(0).Icao, "KBDL");
    EXPECT_STREQ(Station(1).Icao, "KSEA");
    EXPECT_STREQ(WindsAloft.DepartureLine, Station(0).Line);
}

TEST_F(LegacyWeatherDownload, WithoutTheFirstWindsServiceTheProductIsRead) {
    LocalServer product({Whole(HttpReply(200, "<html><PRE>" + Fixture("fd_product.txt") + "</pre>"))});
    Host(legacy::Options.WindSite2, product);
    EXPECT_GT(legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA"), 0);
    EXPECT_NE(std::strstr(out, "BDL 3013 2820+01"), nullptr);
    ASSERT_EQ(WindsAloft.StationCount, 2);
    EXPECT_STREQ(Station(1).Icao, "KSEA");
    // The product covers both airports, so one request serves departure and destination.
    ASSERT_EQ(product.requests().size(), 1u);
    EXPECT_EQ(product.requests()[0], ExpectedRequest("products/nws/winds/?area=all&fint=06&lvl=lo", product.port()));
}

// A product longer than the 65,535 bytes a reply holds: its first 65,535
// bytes are read, the block to their end.
TEST_F(LegacyWeatherDownload, ALongProductIsReadToTheReplysBound) {
    // The 70,000 line feeds push the closing mark past what the reply buffer holds, so the block
    // has no end mark within the bytes kept.
    const std::string body = "<html><PRE>" + Fixture("fd_product.txt") + std::string(70000, '\n') + "</pre>";
    const std::string reply = HttpReply(200, body);
    LocalServer product({Whole(reply)});
    Host(legacy::Options.WindSite2, product);
    const int n = legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA");
    const size_t head = reply.size() - body.size();
    // The reply's head takes part of the same bound. What is left for the text is the buffer less
    // its terminator, the head and the 11 characters up to the end of the opening mark.
    EXPECT_EQ(n, static_cast<int>(legacy::WxReplySize - 1 - head - std::strlen("<html><PRE>")));
    ASSERT_EQ(WindsAloft.StationCount, 2);
    EXPECT_STREQ(Station(1).Icao, "KSEA");
}

TEST_F(LegacyWeatherDownload, AnUnreachableFirstWindsServiceIsNotAskedAgainForTheDestination) {
    int closedPort = 0;
    {
        // A server is started only to learn a free port and then stopped, so that connecting to
        // that port fails.
        LocalServer gone({});
        closedPort = gone.port();
        gone.Stop();
    }
    std::snprintf(legacy::Options.WindSite1, legacy::OptionTextSize, "127.0.0.1:%d", closedPort);
    LocalServer product({Whole(HttpReply(200, "<html><PRE>" + Fixture("fd_product.txt") + "</pre>"))});
    Host(legacy::Options.WindSite2, product);
    EXPECT_GT(legacy::FetchWindsAloftFsuipc(out, "KBDL", "KSEA"), 0);
    EXPECT_EQ(WindsAloft.StationCount, 2);
    const std::string unreachable = "Weather: 127.0.0.1:" + std::to_string(closedPort) + " could not be reached";
    int tries = 0;
    for (const std::string& l : LogLines()) tries += l.find(unreachable) != std::string::npos;
    // The departure's attempt is logged once. A second attempt for the destination would add
    // another such line.
    EXPECT_EQ(tries, 1);
}

// The same tests' surroundings with a simulator that answers. The host must run before the link is
// opened, and the flags in AdminState are set only after that, since they send the fetches to the
// simulator first.
class LegacyFsuipcWeather : public LegacyWeatherDownload {
protected:
    void SetUp() override {
        LegacyWeatherDownload::SetUp();
        fsuipc::ResetFsuipc();
        sim::ResetWorld();
        sim::HostOptions o;
        o.listen = false;
        ASSERT_TRUE(sim::StartHost(o));
        unsigned long result = 0;
        ASSERT_EQ(fsuipc::Open(fsuipc::SIM_FSX, &result), 1);
        legacy::AdminState.FsuipcOpen = legacy::AdminState.FsuipcRead = true;
        sim::SetMetar("KBDL", "KBDL 031353Z 27015KT 10SM FEW050 12/02 A3012");
    }
    void TearDown() override {
        legacy::AdminState.FsuipcOpen = legacy::AdminState.FsuipcRead = false;
        fsuipc::ResetFsuipc();
        // SetUp may have stopped before the host was running, so this is asked first.
        if (sim::HostRunning()) sim::StopHost();
        LegacyWeatherDownload::TearDown();
    }
};

TEST_F(LegacyFsuipcWeather, TheSimulatorAnswersBeforeAnyService) {
    // No host is set: only the simulator can answer.
    char text[legacy::StationTextSize];
    EXPECT_EQ(legacy::ReadFsuipcStationWeather("KBDL"), 9);
    const int n = legacy::FetchStationWeatherFsuipc("metar", "KBDL", text);
    EXPECT_GT(n, 0);
    EXPECT_EQ(std::string(text).rfind("KBDL ", 0), 0u) << text;
    EXPECT_NE(std::strstr(text, "27015KT"), nullptr) << text;
    // The request went in the order and with the values the simulator takes.
    std::vector<uint32_t> offsets;
    for (const fsuipc::WriteRecord& w : fsuipc::Writes()) offsets.push_back(w.offset);
    // The fetch above asks the simulator again and may add writes of its own, so only the first
    // four are compared.
    ASSERT_GE(offsets.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(offsets.begin(), offsets.begin() + 4),
              (std::vector<uint32_t>{0xCC08, 0xCC10, 0xCC18, 0xCC04}));
    EXPECT_EQ(fsuipc::Writes()[3].bytes, (std::vector<uint8_t>{0xDD, 0x05, 0, 0}));
    // A TAF is never the simulator's.
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("taf", "KBDL", text), -1);

    // With no destination given only the departure is written and stored, which is why one station
    // is expected.
    EXPECT_GT(legacy::FetchWindsAloftFsuipc(out, "KBDL", ""), 0);
    EXPECT_EQ(std::string(out).rfind("FT   ", 0), 0u) << out;
    EXPECT_EQ(std::string(legacy::WindsAloft.DepartureLine).rfind("KBDL 2715 ", 0), 0u)
        << legacy::WindsAloft.DepartureLine;
    ASSERT_EQ(WindsAloft.StationCount, 1);
    // The simulator's report says 27015KT, which goes into the line as 2715 and reads back as 270
    // degrees at 15 knots.
    EXPECT_EQ(Station(0).Direction[0], 270);
    EXPECT_EQ(Station(0).Speed[0], 15);
}

TEST_F(LegacyFsuipcWeather, ALinkThatNoLongerAnswersFallsBackToTheServices) {
    // The link works here first, so the failure below is due to closing it.
    ASSERT_EQ(legacy::ReadFsuipcStationWeather("KBDL"), 9);
    // Only the link is closed. The flags in AdminState still say it is open, so the fetch tries
    // the simulator, gets no answer and goes on to the service.
    fsuipc::Close();
    char text[legacy::StationTextSize];
    EXPECT_EQ(legacy::ReadFsuipcStationWeather("KSEA"), -1);
    LocalServer service({Whole(HttpReply(200, "<pre>KSEA 031353Z 16008KT A3012\n</pre>"))});
    Host(legacy::Options.WxSite1, service);
    EXPECT_EQ(legacy::FetchStationWeatherFsuipc("metar", "KSEA", text), 26);
    EXPECT_STREQ(text, "KSEA 031353Z 16008KT A3012");
}

} // namespace
