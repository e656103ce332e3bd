/*
 * Holds two work records that are always zeroed together, never singly.
 */
#include "engine/state/savework.h"

#include <cstring>

SaveWorkState SaveWork;
AircraftWorkState AircraftWork;

void ResetSaveWork() {
    std::memset(&SaveWork, 0, sizeof SaveWork);
    std::memset(&AircraftWork, 0, sizeof AircraftWork);
}
