#pragma once
// Variable readers: A:, E:, P: and L: variables named by their calculator
// text ("(A:PLANE LATITUDE,degrees)"). Every output may be null; the value
// text needs room for 256 characters. The device program answers A:, E:
// and P: from the state block and L: from the module's replies; the gauge
// builds link their own definitions.

void GetAVar(const char* text, double* number, int* integer, char* valueText);
void GetEVar(const char* text, double* number, int* integer, char* valueText);
void GetPVar(const char* text, double* number, int* integer, char* valueText);
void GetLVar(const char* text, double* number, int* integer, char* valueText);

// Writes a number into the state block copy as if the simulator had sent
// it, by the datum's calculator text (A:, E: or P:; the unit is ignored).
// For tests that need the simulator's values without a simulator.
void SetStandInVar(const char* text, double value);
// Zeroes the state block copy.
void ClearStandInVars();
