#pragma once
// The gauges' binding to the in-simulator module ("Skyhollow.dll", or the
// stand-alone "Admin.dll") and to the outside sound library.
#include <cstdint>

#include "engine/state/sounds.h"

using CheckLinkProc = void (*)(int32_t* out);
using GetSwitchesProc = void (*)(int32_t* belts, int32_t* smoking, int32_t* alertAttendant, int32_t* deviceToggle,
                                 int32_t* releaseApproved, int32_t* sayAgain);
using CheckLockProc = int32_t (*)(int32_t* out);
using LockProc = void (*)();

struct GaugeLinkState {
    void* Module;                 // the module's handle, or null
    CheckLinkProc CheckLink;      // each may be missing
    GetSwitchesProc GetSwitches;
    CheckLockProc CheckLock;
    LockProc ClearLock;
    LockProc LockLock;
    int32_t LinkNumber;           // what CheckLink wrote
    int Established;              // only for link number 8
    int Bound;                    // the binding ran (once per module life)
};
extern GaugeLinkState GaugeLink;

// What the flight monitor of the "FDR" gauge keeps in the engine's link
// word (DeviceShell.FdrLinkWord).
constexpr int32_t FdrLinkValue = 8;

// The link number of the module generation the gauges work with.
constexpr int32_t GaugeLinkNumber = 8;

// The sound library is GaugeSound (engine/state/sounds.h), shared with the
// channel routines.

// Reads the options and loads the sound library once (by its absolute path
// under the root's "Skyhollow\bin"); the engine's sound switch follows.
void LoadGaugeSound();
// Binds the already loaded module's five exports, once per module life.
void BindModule();
// Polls the module's switches into the monitor's one-shot requests.
void PollModuleSwitches();
// Both gauges' pre-draw: one delivery of the object the monitor tracks.
void TrackedObjectRequest();
// Back to the state of a fresh load (tests).
void ResetGaugeBinding();
