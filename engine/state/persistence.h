#pragma once
// Flight persistence's global records: the simulator autosave ring and the
// flight track log.
#include <cstdint>

// The touchdown and at-gate one-shots are the flight monitor's
// (Monitor.AfterLandingSave, Monitor.AfterInSave).
struct AutosaveRingState {
    int Counter;            // 0 at start; the file name carries Counter + 1
    int Failures;           // consecutive failed attempts
    int MonitorInhibit;     // the flight monitor holds saves back
    int DeviceInhibit;      // the device holds saves back
};
extern AutosaveRingState AutosaveRing;

struct TrackLogState {
    char TrackFile[2048];   // "<Data>Logs\DR_<stamp>.log", empty until the first row of a flight
    char ActiveFile[2048];  // "<Data>Logs\DR_active.log"
    int HomeIndex;          // airport index of the airline's HOMEBASE, -1 none
    int HomeLooked;         // the home base has been looked up this run
    int LastRowMinute;      // monitor minute of the last row, -1 none this flight
};
extern TrackLogState TrackLog;

// Legs the flight save and the parking record keep manifest lines for.
constexpr int ManifestLegMax = 7;

// Program-start values: ring counter 0, no track files, home base unknown.
void ResetPersistenceState();
