// Placeholders for the older gauge's routines whose owners come later:
// weak, so the real routine takes over once it is built.
#include "legacy/gauge/pending.h"

namespace legacy {

// Aircraft set-up, airports, parking, gate checks.
[[gnu::weak]] int LoadParking(const char*) { return -1; }
// Logbook and paperwork.
[[gnu::weak]] int HighestFlightNumber() { return 0; }
// The monitor's work items.

} // namespace legacy

namespace legacy {
[[gnu::weak]] int ProtectionZone() { return 0; }
[[gnu::weak]] int ProtectionAngle() { return 0; }
[[gnu::weak]] void AirportWindowWatch() {}
}
