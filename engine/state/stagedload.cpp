/*
 * Holds the staged loading record and resets it once before main; a later reset drops both targets
 * and all loading progress.
 */
#include "engine/state/stagedload.h"

#include <cstring>

StagedLoadState StagedLoad;

void ResetStagedLoadState() {
    std::memset(&StagedLoad, 0, sizeof StagedLoad);
    StagedLoad.StartupFlag = 1;
}

namespace {
struct InitialStagedLoad {
    InitialStagedLoad() { ResetStagedLoadState(); }
} initialStagedLoad;
}  // namespace
