// What the older data reads of the gauge around it (the simulator link,
// the random generator, the monitor, the fault detection, the cabin), for
// the programs that link the data without the gauge (its tests and fuzz
// targets): weak stand-ins that read nothing; a test's own definitions
// replace them.
#include <initializer_list>

#include "legacy/common/simreads.h"

namespace legacy {

[[gnu::weak]] double CalcNumber(const char*) { return 0.0; }
[[gnu::weak]] double TokenValue(int) { return 0.0; }
[[gnu::weak]] int RegisterNamed(const char*) { return -1; }
[[gnu::weak]] double NamedValue(int) { return 0.0; }
[[gnu::weak]] void KeyEvent(uint32_t, uint32_t) {}
[[gnu::weak]] int Random(int) { return 0; }
[[gnu::weak]] void CalcText(const char*, char* out, int size) {
    if (out && size > 0) out[0] = '\0';
}
[[gnu::weak]] void GetDateTime(int* year, int* day, int* hour, int* minute, int* fifth) {
    for (int* p : {year, day, hour, minute, fifth})
        if (p) *p = 0;
}
[[gnu::weak]] void SimAction(int, int, int) {}
[[gnu::weak]] void LinkStation(int, const char*, double) {}
[[gnu::weak]] void LinkStationCount(int) {}
[[gnu::weak]] void LinkTank(int, double, double) {}

} // namespace legacy

// The faults the gauge's fault detection finds.
#include "legacy/common/loading.h"
namespace legacy {
[[gnu::weak]] int ActiveFailures(ReadyFailure*, int) { return 0; }
} // namespace legacy

// What scoring reads of the gauge's cabin state.
#include "legacy/common/scoresheet.h"
namespace legacy {
[[gnu::weak]] int PassengersUninformed() { return 0; }
} // namespace legacy
