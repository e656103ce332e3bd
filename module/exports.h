#pragma once
// What the module exports by name: the simulator's module interface and the
// calls the device and communicator gauges bind.
#include <cstdint>

#include "platform/panel/gauge.h"

// The module's code is built with hidden visibility (its calls and state
// bind within the library); these are the names the loader and gauges find.
#define SKH_MODULE_EXPORT [[gnu::visibility("default")]]

extern "C" {

// The simulator's add-on module interface.
SKH_MODULE_EXPORT void DLLStart();
SKH_MODULE_EXPORT void DLLStop();
SKH_MODULE_EXPORT extern panel::PanelServices* Panels;     // filled by the simulator
SKH_MODULE_EXPORT extern panel::ImportEntry ImportTable[2];
SKH_MODULE_EXPORT extern panel::Linkage Linkage;

// The gauges' calls.
SKH_MODULE_EXPORT void CheckLink(int32_t* out);
SKH_MODULE_EXPORT void GetSwitches(int32_t* belts, int32_t* smoking, int32_t* alertAttendant, int32_t* deviceToggle,
                                   int32_t* releaseApproved, int32_t* sayAgain);
SKH_MODULE_EXPORT int32_t CheckLock(int32_t* out);
SKH_MODULE_EXPORT void LockLock();
SKH_MODULE_EXPORT void ClearLock();

}
