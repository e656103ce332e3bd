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
