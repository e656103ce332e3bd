#pragma once
// Routines of the older gauge that its parts call across one another
// (sounds and voices, keyboard capture, key handler, the data files, the
// samplers of the monitor's work items), declared in one place; each is
// defined by its owner in the gauge or in the older data.
#include <cstdint>

#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/keyboard.h"   // keyboard capture
#include "legacy/gauge/startup.h"   // StartupComplete
#include "legacy/gauge/sounds.h"

#include "legacy/common/logbook.h"

#include "legacy/common/airline.h"   // the airline file's settings, HighestFlightNumber
#include "legacy/common/airports.h"   // AirportWindowWatch
#include "legacy/common/parking.h"   // LoadParking
#include "legacy/common/loading.h"
#include "legacy/common/paperwork.h"   // WriteRelease, WriteManifest
#include "legacy/common/transitions.h"   // LoadTransitions

namespace legacy {

// Sounds and voices (the loaders and the voice queue in sounds.h).
void FailureSound(int type);
void FadeMusic();
// Starts a music file of the kind (MusicKind) unless music plays.
void StartMusic(int kind);
// 1 once the attendant announced boarding complete this flight.
int BoardingAnnounced();
void StopAllSounds();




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
int FaultsAccepted();            // the pilot overrode the ready-to-load check
int LoadingReportedReady();      // the loading page found everything "READY"

// Logbook and paperwork.
int CareerLevel();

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
void UpdateSimTime();
// The crew's emergency sequence, started in its first state.
void StartEmergencySequence();
void ResetCalloutFlags();
void BlockInEvaluation();

} // namespace legacy

namespace legacy {
// Settings the monitor reads of the options and aircraft set-up.
int ServiceAgl();   // the aircraft set-up
}
