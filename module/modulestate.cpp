#include "module/modulestate.h"

#include <cstring>

ModuleState Module;

void ResetModuleState() {
    std::memset(&Module, 0, sizeof Module);
    Module.lastCommand = -1;
}
