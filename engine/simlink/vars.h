#pragma once
// Variable readers: A:, E:, P: and L: variables named by their calculator
// text ("(A:PLANE LATITUDE,degrees)"). Every output may be null; the value
// text needs room for 256 characters.

void GetAVar(const char* text, double* number, int* integer, char* valueText);
void GetEVar(const char* text, double* number, int* integer, char* valueText);
void GetPVar(const char* text, double* number, int* integer, char* valueText);
void GetLVar(const char* text, double* number, int* integer, char* valueText);

// Until the state block readers exist, the readers answer from a small table
// of stand-in values (all zero unless set); tests put the simulator's
// values there by calculator text.
void SetStandInVar(const char* text, double value);
void ClearStandInVars();
