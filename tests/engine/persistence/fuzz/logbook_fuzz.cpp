// The airline logbook, binary (fuzz_logbook_bin) or text (fuzz_logbook_txt,
// LOGBOOK_TEXT set): a file that reads whole is written back in the binary
// form and read again, twice; the flights agree with the first read and the
// second write-back reads byte for byte as the first.
#include <vector>

#include "engine/persistence/logbook.h"
#include "tests/engine/fuzz_env.h"

namespace {

std::vector<uint8_t> Loaded() {
    std::vector<uint8_t> bytes(static_cast<size_t>(Logbook.Count > 0 ? Logbook.Count : 0) * FlightRecordSize);
    for (int i = 0; i < Logbook.Count; ++i) EncodeFlightRecord(Logbook.Records[i], &bytes[i * FlightRecordSize]);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    std::strcpy(Profile.CurrentAirline, "Demo");
    Profile.Msid[0] = -1;
    Pilots.CurrentId = 7;
    SetStandInVar("(E:ZULU YEAR,number)", 2022);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
    SetStandInVar("(E:ZULU TIME,number)", 14 * 3600 + 5 * 60);
    fuzzenv::Remove("SIM/Skyhollow/Data/Demo.log_backup");
    fuzzenv::Write("SIM/Skyhollow/Data/Demo.log", data, size);
#ifdef LOGBOOK_TEXT
    const int read = LoadLogTxt();
#else
    const int read = LoadLogBin();
#endif
    FUZZ_CHECK(Logbook.Count <= LogbookMax);
    if (read != 0) {
        // A logbook not read whole is never written over.
        FUZZ_CHECK(WriteLogBin(0) != 0);
        return 0;
    }
    const int count = Logbook.Count;
    std::vector<FlightRecord> asRead(Logbook.Records, Logbook.Records + count);
    FUZZ_CHECK(WriteLogBin(0) == 0);
    ResetLogbookState();
    FUZZ_CHECK(LoadLogBin() == 0);
    FUZZ_CHECK(Logbook.Count == count);
    // The binary reader repairs older records (limits of the g values, the
    // format flag, closed times); what identifies a flight stays as read.
    for (int i = 0; i < count; ++i) {
        const FlightRecord& a = asRead[static_cast<size_t>(i)];
        const FlightRecord& b = Logbook.Records[i];
        FUZZ_CHECK(a.Logno == b.Logno && a.Seq == b.Seq && a.Status == b.Status && a.PilotNo == b.PilotNo);
        FUZZ_CHECK(std::strcmp(a.ACType, b.ACType) == 0 && std::strcmp(a.ACID, b.ACID) == 0);
        FUZZ_CHECK(std::strcmp(a.SRC, b.SRC) == 0 && std::strcmp(a.DST, b.DST) == 0);
        FUZZ_CHECK(a.Payload == b.Payload && a.FuelBurn == b.FuelBurn && a.OutYear == b.OutYear);
    }
    // Written back once more, the file reads the same: the form is stable.
    const std::vector<uint8_t> first = Loaded();
    FUZZ_CHECK(WriteLogBin(0) == 0);
    ResetLogbookState();
    FUZZ_CHECK(LoadLogBin() == 0);
    FUZZ_CHECK(Logbook.Count == count);
    FUZZ_CHECK(Loaded() == first);
    return 0;
}
