#pragma once
// What the module exports by name: the simulator's module interface and the
// calls the device and communicator gauges bind.
#include <cstdint>

#include "platform/panel/gauge.h"

extern "C" {

// The simulator's add-on module interface.
void DLLStart();
void DLLStop();
extern panel::PanelServices* Panels;     // filled by the simulator
extern panel::ImportEntry ImportTable[2];
extern panel::Linkage Linkage;

// The gauges' calls.
void CheckLink(int32_t* out);
void GetSwitches(int32_t* belts, int32_t* smoking, int32_t* alertAttendant, int32_t* deviceToggle,
                 int32_t* releaseApproved, int32_t* sayAgain);
int32_t CheckLock(int32_t* out);
void LockLock();
void ClearLock();

}
