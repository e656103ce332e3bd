#pragma once
// The older logbook under libFuzzer: a reader's table, written back and read
// again, must come back the same (records with a flight number of 0 or below
// are never written).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/airline.h"
#include "legacy/common/logbook.h"
#include "legacy_fuzz_env.h"

namespace legacyfuzz {

inline std::vector<std::string> TableBytes() {
    using namespace legacy;
    std::vector<std::string> rows;
    for (int i = 0; i < Logbook.Count; ++i) {
        FlightRecord r = Logbook.Records[i];
        if (r.Logno <= 0) continue;
        std::memset(r.Reserved, 0, sizeof r.Reserved);
        uint8_t b[FlightRecordSize];
        EncodeFlightRecord(r, b);
        rows.emplace_back(reinterpret_cast<char*>(b), sizeof b);
    }
    return rows;
}

inline void CheckTable() {
    using namespace legacy;
    FUZZ_CHECK(Logbook.Count >= 0 && Logbook.Count <= LogbookMax);
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        FUZZ_CHECK(Terminated(r.ACType, sizeof r.ACType) && Terminated(r.ACID, sizeof r.ACID));
        FUZZ_CHECK(Terminated(r.SRC, sizeof r.SRC) && Terminated(r.DST, sizeof r.DST));
        FUZZ_CHECK(Terminated(r.ALT, sizeof r.ALT) && Terminated(r.Code, sizeof r.Code));
        for (const auto& leg : r.Legs) FUZZ_CHECK(Terminated(leg, sizeof leg));
        FUZZ_CHECK(r.MaxG >= 10000 && r.MinG != 0);
    }
    FUZZ_CHECK(Terminated(LogbookStatus, sizeof LogbookStatus));
}

// Loads the input with `load`; a table it took is written out and read
// back, and must agree.
inline void RoundTrip(const uint8_t* data, size_t size, int (*load)()) {
    using namespace legacy;
    Fresh();
    ResetLogbook();
    LogRules = LogbookRules{};
    Airline = LegacyAirline{};
    std::strcpy(Airline.Code, "SKY");
    Write("Data/SKY.log", data, size);
    const int result = load();
    CheckTable();
    if (result != 0) {
        FUZZ_CHECK(Logbook.Loaded == 0);
        // Not read whole: neither it nor a backup of it is written.
        FUZZ_CHECK(Writelog(0) == -2 && Writelog(1) == -2);
        FUZZ_CHECK(Holds("Data/SKY.log", data, size));
        return;
    }
    FUZZ_CHECK(Logbook.Loaded == 1);
    const std::vector<std::string> before = TableBytes();
    const uint8_t spare = Logbook.HeaderByte;
    const uint16_t word = Logbook.HeaderWord;
    FUZZ_CHECK(Writelog(0) == 0);
    ResetLogbook();
    FUZZ_CHECK(LoadLog() == 0);
    CheckTable();
    FUZZ_CHECK(Logbook.HeaderByte == spare && Logbook.HeaderWord == word);
    FUZZ_CHECK(TableBytes() == before);
    FUZZ_CHECK(Logbook.Count == static_cast<int>(before.size()));
}

} // namespace legacyfuzz
