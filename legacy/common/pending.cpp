// What the older data reads of the gauge around it (the simulator link,
// the random generator, the monitor): weak stand-ins that read nothing, so
// the data links without the gauge; the gauge's own definitions replace
// them.
#include "legacy/common/simreads.h"

namespace legacy {

[[gnu::weak]] double CalcNumber(const char*) { return 0.0; }
[[gnu::weak]] double TokenValue(int) { return 0.0; }
[[gnu::weak]] int RegisterNamed(const char*) { return -1; }
[[gnu::weak]] double NamedValue(int) { return 0.0; }
[[gnu::weak]] void KeyEvent(uint32_t, uint32_t) {}
[[gnu::weak]] int Random(int) { return 0; }
[[gnu::weak]] int OtherAircraftPositions(double*, double*, int) { return -1; }

} // namespace legacy

#include "legacy/common/aircraft.h"
namespace legacy {
[[gnu::weak]] int LSA() { return -1; }
} // namespace legacy
