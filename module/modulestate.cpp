/*
 * Owns the one Module instance and resets it together with GaugeSound.
 */
#include "module/modulestate.h"

#include <cstring>

ModuleState Module;

void ResetModuleState() {
    std::memset(&Module, 0, sizeof Module);
    std::memset(&GaugeSound, 0, sizeof GaugeSound);
    // Command 0 would otherwise look like one already received.
    Module.lastCommand = -1;
}
