#pragma once
// The older gauge's faults: the flight's scheduled failure (drawn at set-up
// from the failure table, fired at its minute or above a drawn airspeed),
// the faults the simulator or the aircraft shows, the leaks, the random
// events of the flight (bird strike, tyre burst, cabin emergencies) and the
// first officer's response watch. The scheduled code, its minute and the
// response index live in the screen's FaultLine.
#include <cstdint>

#include "legacy/common/failuretable.h"   // the table, FailureRowOf, IsMechFault

namespace legacy {

constexpr int FaultResponseCount = 26;
constexpr int FaultMinuteUnset = 9999;

enum CabinEmergencyKind : int32_t { CabinNone = 0, CabinMedical = 1, CabinSmoke = 2 };

struct FailureState {
    int32_t Preset;        // a code the key handler chose for the next draw
    int32_t Fired;
    int32_t Detected;      // the fault in-flight detection found
    int32_t Engine;        // engine (1-4) or 0 of the fired failure
    int32_t FailureAltitude;
    int32_t SpeedDraw;     // the airspeed of the last speed-dependent draw
    int32_t Said[FaultResponseCount];
    // Control holds.
    int32_t AileronHold, RudderFlag, ElevatorHold;
    double ControlPosition;
    int32_t ControlInput;
    int32_t GearHandle;
    // Leaks.
    int32_t OilLeak, OilFrames, OilSteps, OilNoticeable;
    double OilAmount;
    int32_t FuelLeak, FuelTank, FuelFrames, FuelSteps, FuelNoticeable;
    // Step counters.
    int32_t BirdFrames, CabinFrames;
    // Bird strike.
    int32_t BirdArmed, BirdStruck, BirdKind, BirdFrame, BirdMoment;
    // Tyre burst.
    int32_t TireArmed, TireBurst, Tire, TireReported;
    // Cabin emergencies.
    int32_t CabinArmed;    // CabinEmergencyKind
    int32_t CabinActive, CabinFrame, CabinDuration, CabinOutcome, CabinResponse, CabinWaiting;
    char CabinDestination[5];   // the destination when the emergency began
};
extern FailureState Faults;

void ResetFailures();
// Block-out: the firing, leak and event state of the flight back to its
// start, keeping what the set-up drew (the scheduled failure, the preset
// and the armed events).
void ResetFailureFiring();
// The flight's fault code: the fired scheduled failure, else the fault
// detected in flight (0 none).
int FlightFaultCode();

// Draws the flight's scheduled failure into FaultLine (flight set-up).
void MakeFailure();
// The fault the simulator or the aircraft shows (0 none); every code found
// goes into DetectedFaults. Mode 0 adds the electrical and vacuum checks.
int DetectFaults(int mode);

// Set-up draws of the flight's random events.
void BirdStrike();
void TireBlow();
void CabinEmer();

// Monitor work: every frame the firing, the leaks and the events, and
// before them the control holds; the response watch in the callout period.
void FailureFiring();
// In-flight fault detection, run with the monitor's 91-frame minutes step.
void InFlightDetection();
void HeldFailures();
void FaultResponseWatch();

} // namespace legacy
