#pragma once
// Staged loading of the planned fuel and payload: the targets, what has
// been allocated so far, the fuel allocation state (the cargo one is
// LoadState.ACLU) and the monitor's loading values the loader reads and
// resets. One instance; kept with the flight.

struct StagedLoadState {
    int FuelTarget;          // pounds
    int CargoTarget;
    int FuelLoaded;          // "FC"
    int CargoLoaded;         // "CC"
    int AFLU;                // 0 not started, 2 in progress, 1 complete
    // Kept by the flight monitor during loading.
    int PaxBoarded;
    int GsWait;              // GS_WAIT: the ground service's refuelling is not in place
    int BlockMinuteCounter;  // reset by the prepare mode
    int StartupFlag;         // 1 at start; cleared by the prepare mode for tags 99 and 100
};
extern StagedLoadState StagedLoad;

void ResetStagedLoadState();
