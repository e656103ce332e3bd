#include "engine/state/emergency.h"

#include <cstring>

#include "engine/state/device.h"
#include "engine/state/flightrecord.h"

EmergencyEventState Emergencies;

void ResetEmergencyState() {
    std::memset(&Emergencies, 0, sizeof Emergencies);
    for (int32_t& d : Emergencies.IntakeLastDraw) d = 999;
    std::memset(&EmergencySequence, 0, sizeof EmergencySequence);
    // The cabin event's words and the record's outcome and response start
    // afresh; the intake ice stays with the aircraft.
    EnvironmentInputs& e = Environment;
    e.SmokeInProgress = e.MedicalInProgress = 0;
    e.CabinOutcome = e.CabinResponse = 0;
    OpenFlight.CabinEmergencyCode = 0;
    OpenFlight.CabinResponse = 0;
}

EmergencySequenceState EmergencySequence;

FailureTestPageState FailureTest;
