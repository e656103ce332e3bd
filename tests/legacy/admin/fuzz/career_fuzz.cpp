// The older career pages over logbook records as a file gives them, and the
// airline list's scan of the Airlines folder. The first byte picks the form:
// even, the rest is cut into 276-byte records for the career pass (the byte
// also picks the pilot and the airline's policies); odd, the rest is an
// airline file for the folder scan and the airline reader.
#include <cstdint>
#include <cstring>

#include "legacy/admin/careerpages.h"
#include "legacy/admin/pages.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    if (size == 0) return 0;
    legacyfuzz::Fresh();
    Airline = LegacyAirline{};
    ResetLogbook();
    const uint8_t mode = data[0];
    ++data, --size;
    if (mode & 1) {
        legacyfuzz::Write("Airlines/FUZZ.cfg", data, size);
        const int added = ListAirlineFiles("C:\\FSX\\");
        FUZZ_CHECK(added >= 0 && added <= 1);
        FUZZ_CHECK(Profile.AirlineCount >= 0 && Profile.AirlineCount <= AirlineListMax);
        if (LoadAirline("FUZZ") == 1) {
            for (const PayLevel& p : Airline.Pay) FUZZ_CHECK(std::memchr(p.Title, 0, sizeof p.Title) != nullptr);
        }
        return 0;
    }
    Pilots.CurrentNumber = (mode >> 1) & 7;
    Airline.PolicyPos = (mode >> 4) & 1;
    Airline.PolicyLights = (mode >> 5) & 1;
    while (size >= static_cast<size_t>(FlightRecordSize) && Logbook.Count < 64) {
        DecodeFlightRecord(data, Logbook.Records[Logbook.Count++]);
        data += FlightRecordSize;
        size -= FlightRecordSize;
    }
    const int balance = BuildAchievements(Logbook.Count);
    FUZZ_CHECK(CareerLines.Count >= 0 && CareerLines.Count <= CareerLineMax);
    long long sum = 0;
    for (int i = 0; i < CareerLines.Count; ++i) {
        FUZZ_CHECK(std::memchr(CareerLines.Lines[i].Text, 0, CareerLineSize) != nullptr);
        sum += CareerLines.Lines[i].Points;
    }
    FUZZ_CHECK(sum == balance);
    const int recent = CountRecentViolations(0xFFFF, 15);
    FUZZ_CHECK(recent >= 0 && recent <= 16);
    return 0;
}
