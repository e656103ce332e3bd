#pragma once
// The failures a flight can draw (FailureTable, fixed at build time), the
// first officer's reaction clips, and the flight's failure and fault state:
// the drawn failure's extras, the detected-fault list of the last scan, the
// pending reaction, the trip and the leaks. The drawn code and its tripped
// flag are in Pages (engine/state/device.h), the failure minute and the last
// detected fault in Monitor, the active codes in ActiveFaultList
// (engine/state/monitor.h).
#include <cstdint>

constexpr int FailureRowCount = 36;
constexpr int FailureNameSize = 40;

struct FailureRow {
    int32_t CodeAndChannels;    // code x 10 + channel digit (4 FS2004, 2 SimConnect, 1 FSUIPC)
    int32_t ReactionIndex;      // into FoReactionClips, -1 none
    int32_t ReactionDelay;
    int32_t NoGo;               // 1 not ready for dispatch, 0 may be deferred
    int32_t SeverityPoints;
    int32_t Weight;             // acceptance weight, 1..15
};
extern const FailureRow FailureTable[FailureRowCount];
extern const char FailureNames[FailureRowCount][FailureNameSize];

// The row whose code (CodeAndChannels / 10) is code, else -1.
int FindFailureRow(int code);

constexpr int FoReactionClipCount = 26;
extern const char FoReactionClips[FoReactionClipCount][7];

constexpr int DetectedFaultMax = 36;
constexpr int DefaultDamageChance = 50;   // percent, TakeDamage

struct FlightFailureState {
    int32_t ForcedFailure;          // chosen on the device for the next draw, 0 none
    int32_t OfflineTripSeconds;     // slow-block runs counted toward the minute offline
    int32_t OfflineTripCounter;     // the second offline counter the draw resets

    // The detected-fault list of the last DetectFaults call.
    int32_t DetectedCount;          // FN
    int32_t Detected[DetectedFaultMax];
    int32_t LastOrvoFault;          // (L:ORVOFAULT,enum) at the previous read
    int32_t DetectAltitude;         // feet above ground of the last detection, 0 on the ground

    // The first officer's pending reaction.
    int32_t ReactionFaultIndex;     // -1 none
    int32_t ReactionFault;
    int32_t ReactionClip;           // -1 none
    int32_t ReactionDelaySeconds;
    int32_t ReactionDue;            // simulator second; negative lets the next fault set at once
    int32_t ReactionPending;
    int32_t ReactionRuns;
    int32_t ReactionPlayed[FoReactionClipCount];
    int32_t GearHandleAtFailure;

    // The trip.
    int32_t SpeedFailureThreshold;  // knots, drawn at each attempt
    int32_t TrippedCode;
    int32_t TrippedEngine;
    double ControlPositionAtFailure;
    int32_t RudderFailure;          // the aileron and elevator flags are Crew's jam flags
    uint8_t TakeoffFailureChecked;

    // The leaks.
    int32_t OilLeakEngine;          // 0 none
    double OilLossFraction;
    int32_t OilStepCounter;
    int32_t OilSteps;
    int32_t OilFlag;
    int32_t FuelLeakTank;           // 1-based in FuelTankTable order, 0 none
    int32_t FuelStepCounter;
    int32_t FuelSteps;
    int32_t FuelFlag;

    // The flight's event decisions of the set-up.
    int32_t BirdStrikeDue;          // the strike itself: Monitor.BirdStrikeHappened
    int32_t TyreBlowDue;            // the burst itself: Monitor.TyreBlown
    int32_t MedicalEmergencyDue;
    int32_t MedicalProgress[3];
    int32_t CabinSmokeDue;
    int32_t CabinSmokeProgress[3];

    int32_t DamageChance;           // percent
    int32_t CollisionCount;
};
extern FlightFailureState Failures;

// Everything back to no failure, no reaction (indexes -1), chance 50.
void ResetFailureState();
