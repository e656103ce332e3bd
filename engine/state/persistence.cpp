#include "engine/state/persistence.h"

#include <cstring>

AutosaveRingState AutosaveRing;
TrackLogState TrackLog;
ManifestWorkState ManifestWork;

void ResetPersistenceState() {
    std::memset(&AutosaveRing, 0, sizeof AutosaveRing);
    std::memset(&TrackLog, 0, sizeof TrackLog);
    TrackLog.HomeIndex = -1;
    TrackLog.LastRowMinute = -1;
    std::memset(&ManifestWork, 0, sizeof ManifestWork);
}

namespace {
struct InitialPersistence {
    InitialPersistence() { ResetPersistenceState(); }
} initialPersistence;
} // namespace
