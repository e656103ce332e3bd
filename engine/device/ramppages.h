#pragma once
// The ramp pages the captain drives the ground operations from: Pushback
// (56) and Cancel Flight. They set the requests; the machines of the ground
// operations and the monitor do the work.

void DrawPushback();
void PushbackAction(int code);
void DrawCancelFlight();
void CancelFlightAction(int code);
void DrawDeIcing();
void DeIcingAction(int code);
void DrawRefueling();
void RefuelingAction(int code);

// A scratchpad entry read as a whole number: digits only (no sign, no
// blank, at most nine of them). True with the value in *out.
bool ScratchpadDigits(const char* text, int* out);
