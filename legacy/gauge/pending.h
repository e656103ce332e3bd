#pragma once
// Routines of the older gauge whose owners come later (sounds and voices,
// keyboard capture, key handler, the data files, the samplers of the
// monitor's work items). Each has a weak placeholder in pending.cpp that
// does nothing and answers the owner's failure value; the real routine
// replaces it when it is built.
#include <cstdint>

#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/sounds.h"

#include "legacy/common/logbook.h"

#include "legacy/common/airline.h"   // the airline file's settings
#include "legacy/common/loading.h"
#include "legacy/common/paperwork.h"   // WriteRelease, WriteManifest

namespace legacy {

// Sounds and voices (the loaders and the voice queue in sounds.h).
void FailureSound(int type);
void FadeMusic();
// Starts a music file of the kind (MusicKind) unless music plays.
void StartMusic(int kind);
// 1 once the attendant announced boarding complete this flight.
int BoardingAnnounced();
void StopAllSounds();

// Keyboard capture.
void AcquireKeyboard();
void PollKeyboard();
void ReleaseKeyboard();
int KeyboardCaptured();


// Aircraft set-up, airports, parking, gate checks.
int LoadParking(const char* icao);

// What the gate checks read of the aircraft state, the faults, the
// loading page and the key handler.
int EnginesRunning();            // engines with combustion
constexpr int DetectedFaultMax = 32;
struct DetectedFaultList {
    int32_t Count;
    int32_t Codes[DetectedFaultMax];
};
extern DetectedFaultList DetectedFaults;   // every code the last DetectFaults found
int DetectFaults(int mode);      // the fault shown, 0 none
int FaultsAccepted();            // the pilot accepted the non-mechanical faults
int LoadingReportedReady();      // the loading page reported "READY"

// Logbook and paperwork.
int CareerLevel();
// The highest flight number of the logbook and the flight table; 0 when
// both are empty.
int HighestFlightNumber();

// Loading and payload (the rest in legacy/common/loading.h).
int EmptyWeightPounds();   // the aircraft set-up

// The monitor's work items.
void CabinModel();
void AltitudeCallouts();
void RunPushback();
void TaxiDelayWatch();
void VoiceQueueRunner();
void TaxiSpeedTracker();
void SimTimeAndMinutes();
void HeldFailures();
void TurbulenceSampling();
void TaxiClearanceWatch();
void ChimeAndSpeedCalls();
void CalloutPeriod();
void ApproachClearance();
void FailureFiring();
void PhaseAndComfort();
void MusicAndCabinTimers();
void BoardingRuns();
void CheckrideExercises();
void FlightStatistics();
void CabinBackground();
void WeatherRead();
void ToggleBelts();
void ToggleSmoking();
int GearNotDown();
int StartupComplete();
void UpdateSimTime();
// The crew's emergency sequence, started in its first state.
void StartEmergencySequence();
void ResetCalloutFlags();
void LoadTransitions(const char* icao);
void BlockInEvaluation();

} // namespace legacy

namespace legacy {
// Settings the monitor reads of the options and aircraft set-up.
int ProtectionZone();
int ProtectionAngle();
int ServiceAgl();   // the aircraft set-up
void AirportWindowWatch();
}
