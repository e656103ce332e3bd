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

// The same readers for a text that never changes at its address (a string
// literal, or a table of them): what the text names is worked out at its
// first read and kept by the address alone, so steps that read the same
// texts every cycle skip the name work. Answers, logs and registrations
// are those of the readers above. Never pass a buffer whose text changes.
void GetFixedAVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedEVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedPVar(const char* text, double* number, int* integer, char* valueText);
void GetFixedLVar(const char* text, double* number, int* integer, char* valueText);

// "(A:PAYLOAD STATION WEIGHT:n,pounds)" for station n of 1..PayloadStationMax,
// a fixed text for the readers above; null for any other n.
const char* PayloadWeightText(int station);

// Writes a number into the state block copy as if the simulator had sent
// it, by the datum's calculator text (A:, E: or P:; the unit is ignored).
// For tests that need the simulator's values without a simulator.
void SetStandInVar(const char* text, double value);
// The same, found once: the datum's place in the state block copy for a
// calculator text (-1 when no datum has that name), and a write there.
int StandInSlot(const char* text);
void SetStandInSlot(int slot, double value);
// Zeroes the state block copy.
void ClearStandInVars();
