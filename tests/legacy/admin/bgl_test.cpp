// The scenery BGL reader: airports with their longest runway, hard, tower
// and ILS flags and name, fuel points, both simulator forms, damaged files
// (every size and count bounded by its subsection and the file), and the
// compiled test airport of the shared corpus read in place.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corpus.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/admin/bgl.h"
#include "legacy/common/config.h"
#include "tests/corpus.h"
#include "tests/legacy/admin/fixtures/bgl/writer.h"
#include "tests/legacy/common/legacy_env.h"

using namespace bglfix;

namespace {

class BglTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        std::snprintf(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
        legacy::AdminState.SimKind = 10;
        legacy::ResetRebuild();
        legacy::ResetBglAirport();
        std::filesystem::create_directories(sim / "Addon");
    }

    int Scan(const Bytes& file, Form form = Fsx) {
        Save((sim / "Addon" / "TEST.BGL").string(), file);
        return form == Fsx ? legacy::ScanBglxFile("C:\\FSX\\Addon\\", "TEST.BGL")
                           : legacy::ScanBgl9File("C:\\FSX\\Addon\\", "TEST.BGL");
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        std::istringstream in(Get("Config/New_Airports.cfg"));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    bool LogHas(const std::string& part) const {
        for (const std::string& l : LogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

Bytes Airports(const std::vector<Bytes>& records) {
    Bytes all;
    for (const Bytes& r : records) Append(all, r);
    return File({{3, {all}}});
}

} // namespace

TEST(BglDecode, IcaoDigitsAndRunwayFeet) {
    struct {
        uint32_t value;
        const char* text;
    } icaos[] = {
        {PackIcao("KJFK"), "KJFK"},
        {(22u * 38 + 0) * 38 + 21, "K"},             // K, 0, J: the 0 ends the text
        {PackIcao("EG12"), "EG12"},
        {PackIcao("K 1"), "K 1"},
        {0, ""},
        {PackIcao("ABCDEF"), "BCDEF"},              // five characters at most, the last five
    };
    for (const auto& c : icaos) {
        char out[legacy::BglIcaoSize] = "junk";
        legacy::DecodeBglIcao(out, c.value);
        EXPECT_STREQ(out, c.text) << c.value;
    }
    struct {
        float metres;
        int feet;
    } runways[] = {
        {1372, 4500}, {1390, 4600}, {381.1f, 1200}, {381.5f, 1300}, {1828.8f, 6000}, {0, 0},
        {NAN, -1},    {INFINITY, -1}, {-10, -1},    {30000, -1},
    };
    for (const auto& c : runways) EXPECT_EQ(legacy::BglRunwayFeet(c.metres), c.feet) << c.metres;
}

TEST_F(BglTest, FsxAirportsGetLongestRunwayFlagsAndName) {
    const Bytes file = Airports(
        {Airport(Fsx, "KTST", 41.35186742, -89.15308328,
                      [] {
                          Bytes n = Name("Testfield Regional");
                          Append(n, Runway(4, 1828.8f, 0x11724f));   // asphalt, ILS
                          Append(n, Tower());
                          Append(n, Runway(1, 900));                 // shorter grass
                          return n;
                      }()),
              // Equal rounded lengths keep the first surface; water with an
              // ILS sets the flag but gives no length without SEAPLANES.
              Airport(Fsx, "KB2", -33.5, 151.25,
                      [] {
                          Bytes n = Name("Second, Field");
                          Append(n, Runway(1, 1372));                // grass 4500
                          Append(n, Runway(0, 1372.01f));            // concrete 4500: not longer
                          Append(n, Runway(2, 3000, 7));             // water, ILS
                          return n;
                      }())});
    EXPECT_EQ(Scan(file), legacy::BglRead);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"KTST,6000,1,1,1,41.351868,-89.153083,Testfield Regional,0",
                                                 "KB2,4500,0,0,1,-33.500000,151.250000,Second  Field,0"}));
}

TEST_F(BglTest, WaterOnlyAirportNeedsSeaplanes) {
    const Bytes file = Airports({Airport(Fsx, "SEA1", 10, 20, [] {
                                          Bytes n = Name("Float Base");
                                          Append(n, Runway(2, 1000));
                                          return n;
                                      }())});
    for (int seaplanes : {0, 1}) {
        legacy::Profile.Seaplanes = seaplanes;
        std::filesystem::remove(sim / "Skyhollow/Config/New_Airports.cfg");
        EXPECT_EQ(Scan(file), legacy::BglRead);
        EXPECT_EQ(Lines().size(), size_t(seaplanes)) << seaplanes;
    }
    EXPECT_EQ(Lines(), std::vector<std::string>{"SEA1,3300,0,0,0,10.000000,20.000000,Float Base,0"});
}

TEST_F(BglTest, Fs2004FormHasNoTowerAndItsOwnFuelRecords) {
    Bytes nested = Name("Old Field");
    Append(nested, Runway(4, 1372));
    Append(nested, Tower());   // not a tower in this form
    const Bytes file = File({{3, {Airport(Fs9, "KOLD", 45, -120, nested)}},
                             {37,
                              {[] {
                                  Bytes o = Fuel(Fs9, 45.01, -120);
                                  Append(o, Object(7, 30, 45.02, -120, 1, 28));   // condition not 0
                                  Append(o, Object(7, 26, 45.03, -120));          // no condition word
                                  Append(o, Fuel(Fsx, 45.04, -120));              // FSX's kind 16
                                  return o;
                              }()}}});
    EXPECT_EQ(Scan(file, Fs9), legacy::BglRead);
    EXPECT_EQ(Lines(), std::vector<std::string>{"KOLD,4500,1,0,0,45.000000,-120.000000,Old Field,0"});
    ASSERT_EQ(legacy::Rebuild.FuelCount, 1);
    EXPECT_NEAR(legacy::Rebuild.FuelLat[0], 45.01, 1e-6);
    EXPECT_NEAR(legacy::Rebuild.FuelLon[0], -120, 1e-6);
}

TEST_F(BglTest, FsxFuelRecords) {
    Bytes objects = Object(7, 46, 1, 2);                       // kind 7, condition 0
    Append(objects, Object(16, 46, 3, 4));                     // kind 16
    Append(objects, Object(16, 46, 5, 6, 9));                  // condition not 0
    Append(objects, Object(7, 30, 7, 8));                      // too short for the condition
    Append(objects, Object(9, 46, 9, 10));                     // another kind
    EXPECT_EQ(Scan(File({{37, {objects}}})), legacy::BglRead);
    ASSERT_EQ(legacy::Rebuild.FuelCount, 2);
    EXPECT_NEAR(legacy::Rebuild.FuelLat[1], 3, 1e-6);
    EXPECT_NEAR(legacy::Rebuild.FuelLon[1], 4, 1e-6);
}

// Damaged files: each is read to an end without reading outside itself, a
// line in Qorm.log says what was skipped, and what was sound is kept.
TEST_F(BglTest, AirportRecordsOfUnknownKindsAreCountedPerFile) {
    // Records nested in a known airport (parking, here 0x3D) are its own and
    // not counted; an airport of a later kind is, whatever follows it.
    Bytes known = Name("Known Field");
    Append(known, Runway(4, 1828.8f));
    Append(known, Record(0x3D, 30));
    Bytes later = Record(0xAB, 80);
    Append(later, Airport(Fsx, "KAFT", 12, 34, [] {
        Bytes n = Name("After Field");
        Append(n, Runway(4, 1000));
        return n;
    }()));
    const Bytes file = Airports({Airport(Fsx, "KTST", 41, -89, known), Record(0xAB, 80), later});
    EXPECT_EQ(Scan(file), legacy::BglRead);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"KTST,6000,1,0,0,41.000000,-89.000000,Known Field,0",
                                                 "KAFT,3300,1,0,0,12.000000,34.000000,After Field,0"}));
    EXPECT_EQ(legacy::Rebuild.UnknownKindAirports, 2);
    EXPECT_EQ(legacy::Rebuild.UnknownKindFiles, 1);
    EXPECT_TRUE(LogHas("2 airport records of kinds this reader does not know (the first of kind 0xAB) skipped"));

    // A file with none adds no file; a second with one adds both counts.
    EXPECT_EQ(Scan(Airports({Airport(Fsx, "KONE", 1, 2, known)})), legacy::BglRead);
    EXPECT_EQ(legacy::Rebuild.UnknownKindFiles, 1);
    EXPECT_EQ(Scan(Airports({Record(0x56, 60)}), Fs9), legacy::BglRead);
    EXPECT_EQ(legacy::Rebuild.UnknownKindAirports, 3);
    EXPECT_EQ(legacy::Rebuild.UnknownKindFiles, 2);
}

TEST_F(BglTest, DamagedFilesAreBoundedAndLogged) {
    auto good = [](const char* icao) {
        Bytes n = Name(std::string("Field ") + icao);
        Append(n, Runway(4, 1372));
        return Airport(Fsx, icao, 10, 10, n);
    };
    auto cat = [](std::vector<Bytes> parts) {
        Bytes all;
        for (const Bytes& p : parts) Append(all, p);
        return all;
    };
    const std::string longName(300, 'N');
    Bytes farSub = File({{3, {good("KAAA")}}, {3, {good("KBBB")}}});
    Put32(farSub, 56 + 20 + 12, 0x7FFFFFF0);        // second section's subsection table far off
    Bytes bigSub = File({{3, {good("KAAA")}}, {3, {good("KBBB")}}});
    Put32(bigSub, 56 + 40 + 16 + 12, 0xFFFFFFF0);   // second subsection's size past the file
    // 200 sections that all list the same subsection.
    Bytes repeated(56, 0);
    Put16(repeated, 0, 0x0201);
    Put32(repeated, 20, 200);
    const size_t table = 56 + 20 * 200;
    for (size_t i = 0; i < 200; ++i) {
        Put32(repeated, 56 + 20 * i, 3);
        Put32(repeated, 56 + 20 * i + 8, 1);
        Put32(repeated, 56 + 20 * i + 12, uint32_t(table));
    }
    const Bytes records = cat({good("KAAA"), Record(0x33, 3000)});
    Put32(repeated, table + 8, uint32_t(table + 16));
    Put32(repeated, table + 12, uint32_t(records.size()));
    Append(repeated, records);
    // A file that ends inside its section table.
    Bytes cutTable(66, 0);
    Put16(cutTable, 0, 0x0201);
    Put32(cutTable, 20, 1);
    Bytes badPlace = Airports({Airport(Fsx, "KBAD", 10, 10, cat({Name("Bad"), Runway(4, 1372)}))});
    Put32(badPlace, 56 + 20 + 16 + 16, 0xFFFFFFFF);   // latitude field: -1350 degrees

    struct Case {
        const char* what;
        Bytes file;
        Form form;
        int result;
        std::vector<std::string> icaos;
        const char* logged;
    } cases[] = {
        {"size 0 ends the file", File({{3, {cat({good("KAAA"), Record(0x33, 0), good("KBBB")})}}, {3, {good("KCCC")}}}),
         Fsx, 1, {"KAAA"}, "record of size 0 (kind 51)"},
        {"object of size 0 ends the file", File({{37, {Bytes{9, 0, 0, 0}}}, {3, {good("KCCC")}}}), Fsx, 1, {},
         "object record of size 0"},
        {"size below its header ends the subsection", File({{3, {cat({good("KAAA"), Record(0x33, 3), good("KBBB")})}}}),
         Fsx, 1, {"KAAA"}, "does not fit its subsection"},
        {"record past its subsection", File({{3, {cat({good("KAAA"), Claim(0x33, 5000)})}}, {3, {good("KBBB")}}}), Fsx, 1,
         {"KAAA", "KBBB"}, "(kind 51, size 5000)"},
        {"short runway skipped", File({{3, {Airport(Fsx, "KAAA", 1, 1, cat({Name("A"), Record(4, 20), Runway(0, 1372)}))}}}),
         Fsx, 1, {"KAAA"}, "short record (kind 4, size 20)"},
        {"short airport record skipped",
         File({{3, {cat({good("KAAA"), Record(0x3C, 30), Runway(0, 3000)})}}}), Fsx, 1, {"KAAA"},
         "short record (kind 60, size 30)"},
        {"name over 255 characters", Airports({Airport(Fsx, "KLNG", 1, 1, cat({Name(longName), Runway(0, 1372)}))}),
         Fsx, 1, {}, "airport name of 300 characters"},
        {"tail shorter than a record header", File({{3, {cat({good("KAAA"), Bytes{1, 2, 3}})}}}), Fsx, 1, {"KAAA"},
         "3 bytes left"},
        {"FSX file ends inside its section table", cutTable, Fsx, 1, {}, "ends inside its section table"},
        {"FS2004 file ends inside its section table", cutTable, Fs9, -3, {}, "ends inside its section table"},
        {"subsection table past the file", farSub, Fsx, 1, {"KAAA"}, "subsection table runs past the file"},
        {"subsection past the file", bigSub, Fsx, 1, {"KAAA"}, "runs past the file; skipped"},
        {"one subsection read over and over", repeated, Fsx, 1, {"KAAA"}, "over and over"},
        {"airport off the earth", badPlace, Fsx, 1, {}, "has no position on earth"},
        {"FS2004 record over 65535 bytes ends the subsection",
         File({{3, {cat({Airport(Fs9, "KAAA", 1, 1, cat({Name("A"), Runway(0, 1372)})), Record(0x40, 70000),
                         Runway(0, 3000)})}}}),
         Fs9, 1, {"KAAA"}, nullptr},
        {"wrong header value", Bytes(60, 0), Fsx, -2, {}, nullptr},
        {"shorter than its header", Bytes{0x01, 0x02, 0, 0}, Fsx, -2, {}, nullptr},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(sim / "Skyhollow/Config/New_Airports.cfg");
        std::filesystem::remove(sim / "Skyhollow/Config/Qorm.log");
        legacy::ResetBglAirport();
        legacy::ResetRebuild();
        EXPECT_EQ(Scan(c.file, c.form), c.result);
        std::vector<std::string> icaos;
        for (const std::string& l : Lines()) icaos.push_back(l.substr(0, l.find(',')));
        EXPECT_EQ(icaos, c.icaos);
        if (c.logged) {
            EXPECT_TRUE(LogHas(c.logged)) << Get("Config/Qorm.log");
        }
    }
    EXPECT_EQ(legacy::ScanBglxFile("C:\\FSX\\Addon\\", "MISSING.BGL"), legacy::BglNotOpened);
}

// The compiled test airport, read in place: its airport record is of a
// later kind than the two this reader knows, so it is passed over whole by
// its size and no line is written; the fields at the reader's offsets
// still decode to what its source describes (ident KTST, 41.35186742 N,
// 89.15308328 W; runway: asphalt, an ILS, 6000 ft).
TEST_F(BglTest, CompiledTestAirportOfTheCorpus) {
    if (const std::string why = corpus::Missing("bgl"); !why.empty()) GTEST_SKIP() << why;
    const std::string dir = corpus::Dir() + "/bgl/";
    win::SetDriveMap('K', dir);
    for (const char* name : {"KTST_TestAirport_v5.BGL", "KTST_TestAirport_v6.bgl"}) {
        SCOPED_TRACE(name);
        std::ifstream in(dir + name, std::ios::binary);
        const Bytes b{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(b.size(), 0x1B0u);
        auto u32 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
        // The airports section's first subsection, its first record.
        const size_t table = u32(56 + 12), records = u32(table + 8);
        char icao[legacy::BglIcaoSize];
        legacy::DecodeBglIcao(icao, u32(records + 40) >> 5);
        EXPECT_STREQ(icao, "KTST");
        EXPECT_NEAR(legacy::BglLatitude(u32(records + 16)), 41.35186742, 1e-6);
        EXPECT_NEAR(legacy::BglLongitude(u32(records + 12)), -89.15308328, 1e-6);
        // Its first runway follows the 60-byte fixed part and the name.
        size_t runway = records + 60;
        runway += u32(runway + 2);
        if (b[runway] != 0x3E) runway += u32(runway + 2);   // the later form puts one more record first
        ASSERT_EQ(b[runway], 0x3E);
        EXPECT_EQ(b[runway + 6], 4);
        EXPECT_NE(u32(runway + 12), 0u);
        float metres;
        const uint32_t bits = u32(runway + 32);
        std::memcpy(&metres, &bits, 4);
        EXPECT_EQ(legacy::BglRunwayFeet(metres), 6000);

        std::filesystem::remove(sim / "Skyhollow/Config/New_Airports.cfg");
        EXPECT_EQ(legacy::ScanBglxFile("K:\\", name), legacy::BglRead);
        EXPECT_EQ(legacy::ScanBgl9File("K:\\", name), legacy::BglRead);
        EXPECT_TRUE(Lines().empty());
    }
    // Each file's one airport, read in both forms, is counted as skipped.
    EXPECT_EQ(legacy::Rebuild.UnknownKindAirports, 4);
    EXPECT_EQ(legacy::Rebuild.UnknownKindFiles, 4);
    EXPECT_EQ(legacy::ScanBglxFile("K:\\", "magdec.bgl"), legacy::BglBadHeader);
}
