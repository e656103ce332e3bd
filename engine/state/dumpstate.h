#pragma once
// The touchdown-zone verdict of the last landing, and the values of the
// flight monitor, the device and the ground operations that the flight
// state dump reads and that the monitor's record (engine/state/monitor.h)
// does not hold yet. They sit here until their subsystems keep them in
// records of their own; each field carries the name they give it.

enum : int {
    TDZ_NOT_APPLICABLE = -1,
    TDZ_INSIDE = 1,
    TDZ_MISSED = 2,
    TDZ_NO_RUNWAY = 3,
};
constexpr int TdzTextSize = 40;
extern int TdzResult;
extern char TdzText[TdzTextSize];

// The running cabin service (ground operations).
struct CabinServiceState {
    int Code; // -1 none
    int Type;
    int Prohibit;
    int Status; // 0 idle
    int Limit;
    int Served; // passengers served
    int Nsp;
    int Nsc;
    int Completed;
    int Counter;
    int CounterLimit;
};

struct DumpInputs {
    // flight monitor
    int CabinTemperature; // °C
    int ExtraWeight;      // pounds
    int TurbulenceLevel;
    int TurbulenceDuration;
    int MsdCount;
    // device: the unattended-flight watch (kept as Guard in engine/state/watch.h)
    int CaptainAwayStart; // block-minute stamp, 0 none running
    // ground operations
    CabinServiceState CabinService;
};
extern DumpInputs DumpIn;

// Verdict -1 with an empty text, no cabin service.
void ResetDumpState();
