/*
 * Defines the autosave, track-log and extended-log records and resets them, first during static
 * initialisation.
 */
#include "engine/state/persistence.h"

#include <cstring>

AutosaveRingState AutosaveRing;
TrackLogState TrackLog;
ExtendedLogState ExtendedLog;

void ResetPersistenceState() {
    std::memset(&AutosaveRing, 0, sizeof AutosaveRing);
    std::memset(&TrackLog, 0, sizeof TrackLog);
    // Airport index 0 is a real entry, so zeroing alone would name a home base.
    TrackLog.HomeIndex = -1;
    TrackLog.LastRowMinute = -1;
    std::memset(&ExtendedLog, 0, sizeof ExtendedLog);
    ExtendedLog.Count = -1;
}

namespace {
struct InitialPersistence {
    InitialPersistence() { ResetPersistenceState(); }
} initialPersistence;
} // namespace
