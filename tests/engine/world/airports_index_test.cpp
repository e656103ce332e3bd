// Identifier lookups over rows written behind the loaders' backs, the
// duplicates LSA reports, and which misses read airports.cfg again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "engine/core/linereader.h"
#include "engine/world/airports.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

class AirportIndexTest : public AirportFixture {
protected:
    void SetUp() override {
        AirportFixture::SetUp();
        UseAirports("airports_basic.cfg");
        Aircraft.AircraftRange = 500;
        PlaceAircraft(47.4490, -122.3093);
    }

    // What the lookups must give: the last row holding the identifier.
    static int Scan(const char* icao) {
        for (int i = AirportTable.Count - 1; i >= 0; --i)
            if (std::strcmp(AirportTable.Icao[i], icao) == 0 || std::strcmp(AirportTable.ListedIcao[i], icao) == 0)
                return i;
        return -1;
    }
    static void Put(int row, const char* icao) {
        std::strcpy(AirportTable.Icao[row], icao);
        std::strcpy(AirportTable.ListedIcao[row], icao);
    }
    std::string Header() const {
        const std::string basic = Fixture("airports_basic.cfg");
        return basic.substr(0, basic.find('\n') + 1);
    }
};

// Each step writes rows the way tests and pseudo airports do, after earlier
// lookups built the index; every identifier must then be found where the
// table has it (no file reads: load 0).
TEST_F(AirportIndexTest, RowsWrittenDirectlyAreFoundWhereTheTableHasThem) {
    ASSERT_EQ(LoadAirports(), 1);
    ASSERT_EQ(AirportTable.Count, 7);
    const char* asked[] = {"KSEA", "KBFI", "KPDX", "KXYZ", "KQQQ", "KMIL", "KNEW", "KTWO", "KLONGID", "KLONGI", "ZZZZ"};
    struct Step {
        const char* what;
        void (*write)();
    } steps[] = {
        {"a row renamed in place", [] { Put(2, "KNEW"); }},
        {"a row appended with a lower row's identifier",
         [] {
             Put(7, "KSEA");
             AirportTable.Count = 8;
         }},
        {"the count cut back", [] { AirportTable.Count = 6; }},
        {"only the listed identifier changed", [] { std::strcpy(AirportTable.ListedIcao[3], "KTWO"); }},
        {"a seven-letter identifier as LSA keeps them", [] { Put(1, "KLONGID"); }},
        {"a reset and rows written again, the count as before",
         [] {
             ResetAirportState();
             const char* ids[] = {"KBFI", "KMIL", "KSEA", "KQQQ", "KNEW", "KBFI"};
             for (int i = 0; i < 6; ++i) Put(i, ids[i]);
             AirportTable.Count = 6;
         }},
        {"a duplicate written in place, announced",
         [] {
             Put(4, "KSEA");
             AirportRowsChanged();
         }},
    };
    for (const char* id : asked) EXPECT_EQ(FindIcaoLoad(id, 0), Scan(id)) << id;
    for (const Step& s : steps) {
        s.write();
        for (const char* id : asked) EXPECT_EQ(FindIcaoLoad(id, 0), Scan(id)) << s.what << ": " << id;
    }
    EXPECT_EQ(FindIcaoLoad("KSEA", 0), 4);
    EXPECT_EQ(FindIcaoLoad("KBFI", 0), 5);
}

// Duplicates LSA counts: rows already in the table and rows it took, by
// their kept identifier; the line is taken all the same.
TEST_F(AirportIndexTest, LsaCountsDuplicatesOfRowsBeforeEachLine) {
    const std::string line1 = "KBFI,47.5300,-122.3020,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,,0,US,,,-8,\n";
    const std::string line2 = "KPDX,45.5887,-122.5975,31,11000,1,1,3,Portland Intl,0,11000,0,0,0,PDX,,,1,1,,0,US,,,0,\n";
    WriteHost("SIM/Skyhollow/Config/airports.cfg",
              Header() + "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle,0,11901,0,0,0,SEA,18000,180,1,1,,0,US,,,-8,\n" +
                  line1 + line2 + line1 + line1 + line2 + line2);
    char dep[8] = "KSEA";
    // Rebuilt around KSEA: KBFI 0+1+2 and KPDX 0+1+2 earlier copies.
    ASSERT_EQ(LSA(dep, 2, 0, 0), 1);
    EXPECT_TRUE(Logged("min:2 max:0 rwy:0 R-A:0 R-DI:0 R-DU:6")) << LogText();
    EXPECT_EQ(AirportTable.Count, 6);  // KSEA and five of six, the last dropped
    // Appended to those rows (three KBFI and two KPDX before the first line;
    // KSEA is row 0 and skipped): 3+2+4+5+3+4.
    ASSERT_EQ(LSA(dep, -1, -1, 0), 1);
    EXPECT_TRUE(Logged("min:-1 max:-1 rwy:0 R-A:0 R-DI:0 R-DU:21")) << LogText();
    EXPECT_EQ(AirportTable.Count, 12);
    EXPECT_EQ(FindIcaoLoad("KPDX", 0), Scan("KPDX"));
    EXPECT_EQ(Scan("KPDX"), AirportTable.Count - 1);
}

// A miss reads the file once; the same miss again reads it only when the
// file or the option it was read with changed, or when the read logged.
TEST_F(AirportIndexTest, AMissReadsTheFileAgainOnlyWhenItChanged) {
    const std::string sea = "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle,0,11901,0,0,0,SEA,18000,180,1,1,,0,US,,,-8,\n";
    const std::string bfi = "KBFI,47.5300,-122.3020,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,,0,US,,,-8,\n";
    const std::string zzz = "ZZZZ,47.5300,-122.3020,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,,0,US,,,-8,\n";
    const std::string renamed =
        "KABC,47.5300,-122.3020,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,ZZZZ,0,US,,,-8,\n";
    const std::string file = "SIM/Skyhollow/Config/airports.cfg";
    auto fileRead = [] {
        std::strcpy(Reader.Line, "untouched");
        const int r = FindIcao("ZZZZ");
        return std::make_pair(r, std::strcmp(Reader.Line, "untouched") != 0);
    };

    WriteHost(file, Header() + sea + bfi);
    EXPECT_EQ(fileRead(), std::make_pair(-1, true));
    EXPECT_EQ(fileRead(), std::make_pair(-1, false));  // known absent from this file

    // The same size, rewritten in place: read again, found.
    WriteHost(file, Header() + sea + zzz);
    EXPECT_EQ(fileRead(), std::make_pair(0, true));
    EXPECT_EQ(AirportTable.Count, 1);

    // A file that no longer has it, then the New ICAO option that renames a row to it.
    ResetAirportState();
    WriteHost(file, Header() + sea + renamed);
    EXPECT_EQ(fileRead(), std::make_pair(-1, true));
    EXPECT_EQ(fileRead(), std::make_pair(-1, false));
    Options.EnableNewAirportIds = 1;
    EXPECT_EQ(fileRead(), std::make_pair(0, true));
    EXPECT_STREQ(AirportTable.ListedIcao[0], "KABC");

    // A read that cuts a field (a six-letter identifier kept as five) logs
    // it and sets the flag: such a read is never skipped.
    ResetAirportState();
    WriteHost(file, Header() + "KLONG1,47.5,-122.3,21,10007,1,1,3,Long,0,10007,0,0,0,,,,1,1,,0,US,,,-8,\n");
    for (int i = 0; i < 2; ++i) {
        OverrunFlag = 0;
        EXPECT_EQ(fileRead(), std::make_pair(-1, true)) << i;
        EXPECT_EQ(OverrunFlag, 1) << i;
    }
    EXPECT_TRUE(Logged("scpy_s() overrun - ds=6, ss=6"));
}

} // namespace
