#include "engine/state/emergency.h"

#include <cstring>

EmergencyEventState Emergencies;

void ResetEmergencyState() {
    std::memset(&Emergencies, 0, sizeof Emergencies);
    for (int32_t& d : Emergencies.IntakeLastDraw) d = 999;
    std::memset(&EmergencySequence, 0, sizeof EmergencySequence);
}

EmergencySequenceState EmergencySequence;
