// Logbook records as the career pages show them: any bytes decoded as
// records, each drawn as a flight record, the history summed and the score
// sheet paged. Every drawn text stays in its field and the page positions
// stay in their bounds.
#include <cstdint>
#include <cstring>

#include "engine/device/actions.h"
#include "engine/device/careerpages.h"
#include "engine/device/pages.h"
#include "engine/fuzz_env.h"
#include "engine/state/career.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"

namespace {

void CheckList() {
    FUZZ_CHECK(DisplayList.count >= 0 && DisplayList.count <= DisplayItemMax);
    for (int i = 0; i < DisplayList.count; ++i)
        FUZZ_CHECK(std::memchr(DisplayList.items[i].text, '\0', DisplayTextSize) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int count = static_cast<int>(size / FlightRecordSize);
    if (count == 0 || count > 32) return 0;
    fuzzenv::Fresh();
    ResetCareerState();
    for (int i = 0; i < count; ++i) DecodeFlightRecord(data + i * FlightRecordSize, Logbook.Records[i]);
    Logbook.Count = count;
    Pilots.CurrentId = Logbook.Records[0].PilotNo;
    Pages.DeviceOn = 1;
    GoToPage(18);
    CheckList();
    D(1);
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(Pages.PageId == 19);
        FUZZ_CHECK(Requests.RecordToShow == i);
        CheckList();
        D(1);
    }
    D(5);
    FUZZ_CHECK(Pages.PageId == 40);
    for (int code : {1, 1, 4, 2, 1, 3, 4}) {
        D(code);
        CheckList();
        const int last = ScoreSheet.Count > ScoreAuditRows ? ScoreSheet.Count - ScoreAuditRows : 0;
        FUZZ_CHECK(ScoreSheet.FirstShown >= 0 && ScoreSheet.FirstShown <= last);
    }
    return 0;
}
