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

// Program-start values: ring counter 0, no track files, home base unknown,
// no extended log loaded.
void ResetPersistenceState();

// The extended airline log in memory: the economics of logbook record i in
// Records[i] (engine/persistence/extendedlog.h).
constexpr int ExtendedLogMax = 4096;
struct ExtendedLogRecord {
    uint16_t FlightNo;          // low 16 bits of the log number
    uint16_t Cargo;             // pounds
    uint16_t Distance;          // nm; 0 until computed
    uint16_t Crew;              // attendants * 100 + copilot + extra cockpit crew
    uint16_t First;
    uint16_t Business;
    uint16_t Premium;
    uint16_t Economy;
    int32_t Marker;             // always ExtendedLogMarker
    uint16_t PayLevel;
    uint16_t Pay;               // the flight's pay, hundredths
    uint16_t Score;
    uint16_t LevelScore;
    uint16_t AverageScore;
    int32_t Hours;
    int32_t TotalPay;
    uint16_t DispatchFigure;    // kept for the file; nothing reads it
    int16_t Reputation;         // the airline's, after the flight
    int32_t Revenue;            // money fields in hundredths
    int32_t CrewPay;
    int32_t FuelCost;
    int32_t OperatingCost;
    int32_t Profit;
    uint8_t Unused[4];
};
constexpr int32_t ExtendedLogMarker = static_cast<int32_t>(0xFFFF0000u);
struct ExtendedLogState {
    ExtendedLogRecord Records[ExtendedLogMax];
    int Count;                  // -1 before the first load
    int DirtyFrom;              // lowest index changed since the last write
};
extern ExtendedLogState ExtendedLog;
