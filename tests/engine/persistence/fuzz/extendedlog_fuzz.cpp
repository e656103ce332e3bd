// The extended airline log's reader: whatever the file holds, the table
// stays within its bounds, and a file read whole writes back and reads
// again to the same records (flight number 0 left out).
#include <vector>

#include "engine/persistence/extendedlog.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "tests/engine/fuzz_env.h"

namespace {

std::vector<uint8_t> Held() {
    std::vector<uint8_t> bytes;
    uint8_t b[ExtendedLogRecordSize];
    for (int i = 0; i < ExtendedLog.Count; ++i) {
        if (ExtendedLog.Records[i].FlightNo == 0) continue;
        EncodeExtendedRecord(ExtendedLog.Records[i], b);
        bytes.insert(bytes.end(), b, b + sizeof b);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    std::strcpy(Profile.CurrentAirline, "Demo");
    Pilots.CurrentId = 7;
    AirlineHasRoutes = 1;
    // A logbook of passenger flights, so the economy counts are worked out.
    Logbook.Count = 3;
    for (int i = 0; i < 3; ++i) {
        std::memset(&Logbook.Records[i], 0, sizeof Logbook.Records[i]);
        Logbook.Records[i].Logno = i + 1;
        Logbook.Records[i].PAX = static_cast<uint16_t>(i * 40);
    }
    // The first byte picks the file's name: its own, or the former one.
    const bool former = size > 0 && data[0] == '1';
    fuzzenv::Remove("SIM/Skyhollow/Data/Demo_7.xlog");
    fuzzenv::Remove("SIM/Skyhollow/Data/Demo_7.log");
    fuzzenv::Write(former ? "SIM/Skyhollow/Data/Demo_7.log" : "SIM/Skyhollow/Data/Demo_7.xlog", data, size);
    const int read = LoadLogExtended();
    FUZZ_CHECK(ExtendedLog.Count <= ExtendedLogMax);
    FUZZ_CHECK(read == 0 || read == -7 || read == -10 || read == LogTruncated);
    // A record cut short refuses the file: nothing of it is taken.
    if (read == LogTruncated) FUZZ_CHECK(size % ExtendedLogRecordSize != 0 && ExtendedLog.Count == -1);
    if (read != 0) return 0;
    FUZZ_CHECK(size % ExtendedLogRecordSize == 0);
    FUZZ_CHECK(ExtendedLog.Count == static_cast<int>(size / ExtendedLogRecordSize));
    for (int i = 0; i < 3 && i < ExtendedLog.Count; ++i) {
        const ExtendedLogRecord& r = ExtendedLog.Records[i];
        if (Logbook.Records[i].PAX > 0)
            FUZZ_CHECK(r.Economy == 0 || r.First + r.Business + r.Premium + r.Economy == Logbook.Records[i].PAX);
    }
    // Without a logbook the reload keeps every count as written.
    Logbook.Count = 0;
    const std::vector<uint8_t> first = Held();
    FUZZ_CHECK(WriteLogExtended() == 0);
    FUZZ_CHECK(LoadLogExtended() == 0);
    FUZZ_CHECK(ExtendedLog.Count == static_cast<int>(first.size() / ExtendedLogRecordSize));
    FUZZ_CHECK(Held() == first);
    // Clearing and deleting stay within the table whatever it holds.
    if (ExtendedLog.Count > 0) {
        const int at = data[0] % ExtendedLog.Count;
        FUZZ_CHECK(ClearExtendedLog(at, data[0] & 1) >= 0);
        if (ExtendedLog.Count > 0) FUZZ_CHECK(DeleteExtendedRecord(ExtendedLog.Count - 1) == 1);
    }
    return 0;
}
