#pragma once
// The flight's bird strike, engine intake ice and cabin emergency as the
// monitor plays them out. The set-up's decisions are in Failures
// (engine/state/failures.h); the strike's severity in
// Monitor.BirdStrikeHappened; the ice values the header shows and the cabin
// event words it reads in Environment (engine/state/device.h), which the
// monitor keeps.
#include <cstdint>

// The bird-strike age once the first officer has reported the strike.
constexpr int32_t BirdStrikeReported = -99999999;

struct EmergencyEventState {
    // Bird strike.
    int32_t BirdStrikeAge;          // slow-block runs since the strike; BirdStrikeReported once reported
    int32_t BirdCheckRuns;
    int32_t BirdStrikeSeverity;
    int32_t BirdStrikeMoment;       // 1..5
    int32_t BirdStrikeChance;       // percent, worked out each run
    int32_t BirdIngestionDone;
    int32_t BirdIngestionSeverity;  // the strike's severity while its engine rule waits, 0 none
    int32_t BirdIngestionAge;       // slow-block runs since the strike, for the engine rule

    // Engine intake ice.
    int32_t IntakeEngineSteps;
    int32_t IntakeLastDraw[4];
    int32_t IntakeWarned;
    int32_t EngineIceEpisode;
    int32_t IntakeOdds;
    int32_t NoIgnitionRollMade;

    // Cabin emergencies.
    int32_t MedicalAssessed;
    int32_t MedicalWorse;
    int32_t SmokeAssessed;
    int32_t SmokeWorse;
    int32_t CabinEventTimer;        // slow-block runs
    int32_t MedicalCallDelay;       // slow-block runs to "MEDCAL"
    int32_t ServiceResumePending;
    int32_t CabinResponseRuns;
    int32_t CabinResponseTaken;
};
extern EmergencyEventState Emergencies;

// Everything back to no event, for a new flight.
void ResetEmergencyState();

// The emergency sequence's counters (OpenFlight.EmergencyState is the
// sequence's state; its said flags are the attendant group's, Callouts.Fa).
struct EmergencySequenceState {
    int32_t DescentCounter;
    int32_t EvacuationCounter;
    int32_t EvacuatedCounter;
    // The first officer's part without attendants (the briefing's flag is
    // the crew groups', Callouts.Fa[FA_SAFETY]).
    int32_t SafetyBriefingCounter;
    int32_t DoorActionDone;
    // Slow-block runs since the aircraft left the paved surface.
    int32_t ExcursionCounter;
};
extern EmergencySequenceState EmergencySequence;

// The failure test page: the FailureTable row shown (0..35) and whether
// its failure was sent.
struct FailureTestPageState {
    int32_t FailureTestIndex;
    int32_t FailureTestSent;
};
extern FailureTestPageState FailureTest;
