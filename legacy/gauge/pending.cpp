// Placeholders for the older gauge's routines whose owners come later:
// weak, so the real routine takes over once it is built.
#include "legacy/gauge/pending.h"

namespace legacy {

// Sounds and voices.
[[gnu::weak]] void FadeMusic() {}
[[gnu::weak]] void StopAllSounds() {}
// Keyboard capture.
[[gnu::weak]] void AcquireKeyboard() {}
[[gnu::weak]] void PollKeyboard() {}
[[gnu::weak]] void ReleaseKeyboard() {}
[[gnu::weak]] int KeyboardCaptured() { return 0; }
// Aircraft set-up, airports, parking, gate checks.
[[gnu::weak]] const char* DispatchAirport() { return ""; }
[[gnu::weak]] int LoadParking(const char*) { return -1; }
[[gnu::weak]] int EnginesRunning() { return 0; }
[[gnu::weak]] int FaultsAccepted() { return 0; }
[[gnu::weak]] int LoadingReportedReady() { return 0; }
// Logbook and paperwork.
[[gnu::weak]] int CareerLevel() { return 0; }
[[gnu::weak]] int HighestFlightNumber() { return 0; }
// The monitor's work items.
[[gnu::weak]] void CabinModel() {}
[[gnu::weak]] void AltitudeCallouts() {}
[[gnu::weak]] void TaxiDelayWatch() {}
[[gnu::weak]] void VoiceQueueRunner() {}
[[gnu::weak]] void TaxiSpeedTracker() {}
[[gnu::weak]] void SimTimeAndMinutes() {}
[[gnu::weak]] void TurbulenceSampling() {}
[[gnu::weak]] void ChimeAndSpeedCalls() {}
[[gnu::weak]] void CalloutPeriod() {}
[[gnu::weak]] void PhaseAndComfort() {}
[[gnu::weak]] void MusicAndCabinTimers() {}
[[gnu::weak]] void BoardingRuns() {}
[[gnu::weak]] void CheckrideExercises() {}
[[gnu::weak]] void FlightStatistics() {}
[[gnu::weak]] void CabinBackground() {}
[[gnu::weak]] void ToggleBelts() {}
[[gnu::weak]] void ToggleSmoking() {}
[[gnu::weak]] int GearNotDown() { return 0; }
[[gnu::weak]] int StartupComplete() { return 0; }
[[gnu::weak]] void UpdateSimTime() {}
[[gnu::weak]] void GetBlockMargins() {}
// partner w59a: the crew's emergency sequence from its first state.
[[gnu::weak]] void StartEmergencySequence() {}
[[gnu::weak]] void ResetCalloutFlags() {}
[[gnu::weak]] void LoadTransitions(const char*) {}
[[gnu::weak]] void BlockInEvaluation() {}

} // namespace legacy

namespace legacy {
[[gnu::weak]] int ProtectionZone() { return 0; }
[[gnu::weak]] int ProtectionAngle() { return 0; }
[[gnu::weak]] void AirportWindowWatch() {}
}
