#pragma once
// The state of the in-simulator module: one instance, all zero at load
// unless a default is given. Everything runs on the simulator's
// user-interface thread, so nothing here is locked.
#include <cstdint>

#include "engine/device/getdata.h"
#include "engine/state/sounds.h"
#include "platform/panel/gauge.h"
#include "platform/sim/simconnect.h"
#include "platform/win/window.h"

// Requests the module raises for the engine. The first five are one-shot:
// a reader takes them and clears them; releaseApproved, once set, stays set
// while the module runs.
struct SwitchFlags {
    int32_t belts;
    int32_t smoking;
    int32_t alertAttendant;
    int32_t deviceToggle;
    int32_t sayAgain;
    int32_t releaseApproved;
};

// The sound and switch channel shared by the gauges and the device program.
constexpr int32_t LockOwnerNone = 0;
constexpr int32_t LockOwnerGauge = 1;
constexpr int32_t LockOwnerProgram = 2;
struct ChannelLock {
    int32_t flag;    // 0 free, 1 locked
    int32_t owner;   // LockOwner*
};

// The gauge's GetData out-parameters, with the capacities of the export's
// contract (engine/device/getdata.h): the engine cuts each text to them.
struct GetDataSnapshot {
    int32_t keyboardCaptured;
    int32_t stage;
    int32_t deviceOn;
    int32_t flightNumber;
    int32_t flightSequence;
    char airline[GetDataAirlineSize];
    char aircraftType[GetDataAircraftTypeSize];
    char currentAirport[GetDataAirportSize];
    char destination[GetDataDestinationSize];
};

// The L: variables the device program registered for its replies.
constexpr int LvarTableSize = 256;
constexpr int LvarNameSize = 64;   // 63 characters and the terminator
struct LvarEntry {
    char name[LvarNameSize];
    int32_t slot;
    int32_t handle;   // the panel's direct handle of "(L:name)", -1: read through the calculator
};

struct ModuleState {
    win::HWND simWindow;           // "FS98MAIN"
    win::WNDPROC previousProc;     // its procedure before ours
    win::HWND ownerWindow;         // window of the latest message
    win::HWND adminWindow;         // the Administrator's main window, when open
    void* instance;
    int32_t configPending;         // loaded, configuration not read yet

    sim::Handle simConnect;        // null when the open failed
    int32_t receiverReady;         // the VEXU_Output subscription stands
    int32_t pumpCounter;
    int32_t firstPumpLogged;

    panel::PanelServices* panels;  // copied from Panels by DLLStart

    // The sound library and its "voice" channel are GaugeSound
    // (engine/state/sounds.h), which the channel routines share.
    int32_t soundUsable;
    int32_t voiceStarted;

    SwitchFlags switches;
    ChannelLock lock;

    GetDataSnapshot snapshot;
    void* gaugeModule;
    GetDataProc getData;

    LvarEntry lvars[LvarTableSize];
    int32_t lvarCount;
    int32_t lastCommand;           // -1 until a command arrives
};

// Constant-initialised (no start-up code), so the load entry can write it
// before the library's other static state is set up.
extern ModuleState Module;

// Back to the state of a fresh load.
void ResetModuleState();
