#pragma once
// The gate runs of the older monitor: the manifest loaded item by item and
// the passengers boarded with pauses that make it last, and at the
// destination the passengers deboarded one by one. The staged loader of
// the loading data writes the fuel and payload.
#include <cstdint>

#include "legacy/common/loading.h"

namespace legacy {

constexpr int BoardingRunning = 3;
constexpr int BoardingFinished = 4;
// Stopped: 1 held by an open check item (the loading page lets it check
// again), BoardingGaveUp when it found nothing more it could load.
constexpr int BoardingGaveUp = 2;

struct BoardingRunState {
    // Boarding.
    int32_t Armed;           // the key handler's load command
    int32_t Stopped;
    int32_t Started;         // the first frame ran
    int32_t FirstStep;
    int32_t Item;
    int32_t Remaining[ManifestMax];
    int32_t TotalUnits, CargoUnits, LoadedUnits, CargoLoaded;
    int32_t Boarded;
    int32_t CargoWeight;
    int32_t RunningLoad;
    int32_t PreloadTarget;
    int32_t Increment;
    int32_t Interval;
    int32_t Wait, Half, HalfFrames, HalfPlayed;
    int32_t Alternate, AlternateRest;
    int32_t State;           // 3 running, 4 done
    int32_t CargoDone, BoardingDone;
    int32_t GateSound;       // "gate1.wav" started on "ss_pax"
    int32_t IdleFrames;
    int32_t Ambience;
    // Deboarding.
    int32_t UnloadArmed;     // the key handler's unload command
    int32_t UnloadStarted;
    int32_t Deboarded;
    int32_t UnloadWait;
    int32_t UnloadAlternate, UnloadRest;
    int32_t UnloadDone;
    int32_t ExitChecked;     // the closed main exit was looked at once
    int32_t ExitTimer;       // frames until the exit opens, 0 idle
    int32_t AmbienceEnd;
    // Cabin closing after the crew announced everyone aboard.
    int32_t CloseFrames;
    int32_t CabinClosed;
    // Arrival chime.
    int32_t ChimeDone;
};
extern BoardingRunState BoardingRun;

void ResetBoardingRun();
// One frame of the gate runs (the monitor's "boarding runs" step).
void BoardingRuns();
// The boarding interval for this many passengers: the first PAXTIMING
// time, replaced by each later one whose threshold is below them.
int BoardingInterval(int passengers);

} // namespace legacy
