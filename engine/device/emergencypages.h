#pragma once
// The EMERGENCY page (36): PROCEED declares the emergency in the air or
// orders the evacuation on the ground.
void DrawEmergencyConfirm();
void EmergencyConfirmAction(int code);
