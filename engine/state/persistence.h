#pragma once
#include "engine/state/dispatch.h"
// Flight persistence's global records: the simulator autosave ring, the
// flight track log, and the manifest line details and preflight keys the
// flight save carries for the ground operations until their own records
// hold them.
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

// One manifest line of a leg beside its 32-character text
// (ParkingIn.Manifest): the values the ground operations keep with it.
constexpr int ManifestLegMax = 7;
struct ManifestLineWork {
    int32_t Id;
    int32_t Quantity;
    char Description[128];
    int32_t Weight;
    int32_t Kind;
    int32_t Found;
    int32_t Loaded;
};
struct ManifestWorkState {
    ManifestLineWork Lines[ManifestLegMax][ManifestLineMax];
};
extern ManifestWorkState ManifestWork;

// Program-start values: ring counter 0, no track files, home base unknown.
void ResetPersistenceState();
