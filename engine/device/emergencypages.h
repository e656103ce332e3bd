#pragma once
// The EMERGENCY page (36): PROCEED declares the emergency in the air or
// orders the evacuation on the ground. The Emergency page (48) guides the
// emergency landing and the evacuation until the flight can be closed. The
// Failure Trigger Tests page (47) fires any failure of the table at will.
void DrawEmergencyConfirm();
void EmergencyConfirmAction(int code);
void DrawEmergency();
void EmergencyAction(int code);
void DrawFailureTest();
void FailureTestAction(int code);
