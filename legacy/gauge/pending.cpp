// Placeholders for the older gauge's routines whose owners come later:
// weak, so the real routine takes over once it is built.
#include "legacy/gauge/pending.h"
#include "legacy/gauge/keys.h"

namespace legacy {

// The start-up sequence.
[[gnu::weak]] void InitializeOrvo() {}
// Keyboard capture.
[[gnu::weak]] void AcquireKeyboard() {}
[[gnu::weak]] void PollKeyboard() {}
[[gnu::weak]] void ReleaseKeyboard() {}
[[gnu::weak]] int KeyboardCaptured() { return 0; }
// Aircraft set-up, airports, parking, gate checks.
[[gnu::weak]] int LoadParking(const char*) { return -1; }
[[gnu::weak]] int FaultsAccepted() { return 0; }
[[gnu::weak]] int LoadingReportedReady() { return 0; }
// Logbook and paperwork.
[[gnu::weak]] int HighestFlightNumber() { return 0; }
// The monitor's work items.
[[gnu::weak]] int StartupComplete() { return 0; }
[[gnu::weak]] void LoadTransitions(const char*) {}

} // namespace legacy

namespace legacy {
[[gnu::weak]] int ProtectionZone() { return 0; }
[[gnu::weak]] int ProtectionAngle() { return 0; }
[[gnu::weak]] void AirportWindowWatch() {}
}
