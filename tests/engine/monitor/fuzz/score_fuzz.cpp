// Logbook records as the scorer reads them: any bytes decoded as records,
// scored one by one and walked for the pilot's totals. The sheet stays in
// its bounds and no stored record changes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/monitor/career.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        ResetLogbookState();
        ready = true;
    }
    ResetCareerState();
    const int count = static_cast<int>(size / FlightRecordSize);
    if (count == 0 || count > 64) return 0;
    for (int i = 0; i < count; ++i) {
        DecodeFlightRecord(data + i * FlightRecordSize, Logbook.Records[i]);
        // Half the inputs are normal closed flights, so the timing and
        // passenger rows are reached too.
        if (data[0] & 1) {
            std::memcpy(Logbook.Records[i].Code, "--", 3);
            Logbook.Records[i].Status = 1;
            Logbook.Records[i].Emergency = 0;
        }
    }
    Logbook.Count = count;
    Pilots.CurrentId = Logbook.Records[0].PilotNo;
    uint8_t before[FlightRecordSize], after[FlightRecordSize];
    for (int i = 0; i < count; ++i) {
        EncodeFlightRecord(Logbook.Records[i], before);
        ScoreFlight(i);
        ScoreFlight(-i);
        if (ScoreSheet.Count < 0 || ScoreSheet.Count > ScoreItemMax) std::abort();
        EncodeFlightRecord(Logbook.Records[i], after);
        if (std::memcmp(before, after, FlightRecordSize) != 0) std::abort();
    }
    GetPilotTotals(count - 1);
    if (PilotTotals.Standing < 1 || PilotTotals.Standing > 99) std::abort();
    return 0;
}
