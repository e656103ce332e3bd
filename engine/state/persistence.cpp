#include "engine/state/persistence.h"

#include <cstring>

AutosaveRingState AutosaveRing;
TrackLogState TrackLog;

void ResetPersistenceState() {
    std::memset(&AutosaveRing, 0, sizeof AutosaveRing);
    std::memset(&TrackLog, 0, sizeof TrackLog);
    TrackLog.HomeIndex = -1;
    TrackLog.LastRowMinute = -1;
}

namespace {
struct InitialPersistence {
    InitialPersistence() { ResetPersistenceState(); }
} initialPersistence;
} // namespace
