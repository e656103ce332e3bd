// Identifier lookups over rows as the loaders leave them: leftovers of a
// longer identifier behind a shorter one's terminator, listed identifiers,
// the last of equal rows.
#include <cstring>

#include "engine/world/airports.h"
#include "tests/engine/world/airport_fixture.h"

namespace {

class AirportSearchTest : public AirportFixture {
protected:
    static void Row(int i, const char* icao, const char* listed) {
        std::memset(AirportTable.Icao[i], 'Z', sizeof AirportTable.Icao[i]);
        std::memset(AirportTable.ListedIcao[i], 'Z', sizeof AirportTable.ListedIcao[i]);
        std::memcpy(AirportTable.Icao[i], icao, std::strlen(icao) + 1);
        std::memcpy(AirportTable.ListedIcao[i], listed, std::strlen(listed) + 1);
        if (AirportTable.Count <= i) AirportTable.Count = i + 1;
    }
};

} // namespace

TEST_F(AirportSearchTest, WholeIdentifiersOnlyWhateverFollowsTheTerminator) {
    // No airports.cfg: a miss adds nothing and stays a miss.
    Row(0, "KSEA", "KSEA");
    Row(1, "S50", "S50");     // three letters, leftovers behind the terminator
    Row(2, "KPDX", "PDX1");   // found by its listed identifier too
    Row(3, "KSEAX", "KSEAX"); // longer, same first four
    Row(4, "KSEA", "KSEA");   // the last of equal rows wins
    struct Case {
        const char* icao;
        int row;
    };
    const Case cases[] = {{"KSEA", 4}, {"S50", 1}, {"PDX1", 2}, {"KPDX", 2}, {"KSEAX", 3},
                          {"KSE", -1}, {"S5", -1}, {"S500", -1}, {"KPD", -1}, {"ZZZZ", -1}};
    for (const Case& c : cases) EXPECT_EQ(FindIcao(c.icao), c.row) << c.icao;
    EXPECT_EQ(AirportTable.Count, 5);
}

TEST_F(AirportSearchTest, TheAirportLoadCountsRowsThatRepeatAnIdentifier) {
    const std::string tail = ",0,1,0,0,0,,18000,18000,1,0,,0,United States,GEN,GEN.BGL,-8,09/27\n";
    auto row = [&](const char* icao, double lat) {
        return std::string(icao) + "," + std::to_string(lat) + ",-122.3,100,8000,1,1,3,Field " + icao + tail;
    };
    // Repeats of KPDX and of the three-letter XYZ; KPDXA and KPD share
    // KPDX's first letters only. The departure's own repeat is not loaded.
    WriteHost("SIM/Skyhollow/Config/airports.cfg",
              ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,"
              "Ground,Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways\n" +
                  row("KSEA", 47.4) + row("KPDX", 45.5) + row("XYZ", 46.0) + row("KPDXA", 45.6) + row("KPD", 45.7) +
                  row("KPDX", 45.5) + row("XYZ", 46.0) + row("KSEA", 47.4));
    char dep[8] = "KSEA";
    ASSERT_EQ(LSA(dep, 0, 0, 0), 1);
    EXPECT_TRUE(Logged("R-DU:2 ")) << LogText();
}
