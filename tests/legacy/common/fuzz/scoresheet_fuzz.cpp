// Scoring of logbook records as a file gives them: the input is cut into
// 276-byte records; every record is scored and the career level taken over
// them all. The sheet stays in bounds with its texts ended, it always
// starts with the base score, and a scored flight ends with the final one.
#include <cstdint>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    Airline = LegacyAirline{};
    ResetLogbook();
    // The first byte picks the airline's allowance and the pilot.
    if (size) {
        Airline.PolicyEte = data[0] & 7;
        Airline.ScoreLocal = data[0] >> 7;
        Pilots.CurrentNumber = data[0] >> 4;
        ++data, --size;
    }
    while (size >= static_cast<size_t>(FlightRecordSize) && Logbook.Count < 64) {
        DecodeFlightRecord(data, Logbook.Records[Logbook.Count++]);
        data += FlightRecordSize;
        size -= FlightRecordSize;
    }
    for (int i = 0; i < Logbook.Count; ++i) {
        ScoreFlight(i);
        FUZZ_CHECK(ScoreSheet.Count >= 2 && ScoreSheet.Count <= ScoreLineMax);
        FUZZ_CHECK(std::strcmp(ScoreSheet.Lines[0].Text, "Base Score") == 0);
        for (int k = 0; k < ScoreSheet.Count; ++k)
            FUZZ_CHECK(std::memchr(ScoreSheet.Lines[k].Text, 0, ScoreLineTextSize) != nullptr);
        if (ScoreSheet.Count > 2)
            FUZZ_CHECK(ScoreSheet.Lines[ScoreSheet.Count - 1].Points == ScoreSheet.Final);
    }
    CareerLevel(Logbook.Count - 1);
    FUZZ_CHECK(Career.Level >= 0 && Career.Level <= CareerLevels);
    FUZZ_CHECK(Career.Earnings >= 0);
    return 0;
}
