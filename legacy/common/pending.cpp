// Routines of the older data whose readers come later: weak stand-ins that
// answer their failure values until the real ones replace them.
#include "legacy/common/airports.h"

namespace legacy {

[[gnu::weak]] const char* CurrentAirport() { return ""; }
[[gnu::weak]] int GetCurrentAirport(int) { return -1; }

} // namespace legacy

#include "legacy/common/aircraft.h"
namespace legacy {
[[gnu::weak]] int LogbookCruiseSpeed(const char*) { return -1; }
[[gnu::weak]] int LSA() { return -1; }
} // namespace legacy
