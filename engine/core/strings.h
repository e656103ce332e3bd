#pragma once
// Bounded copies, appends, clamps, trimming and small number routines.

int scpy(char* dest, int size, const char* src);
int scpy_s(char* dest, int size, const char* src, int offset);
int BoundedCat(char* dest, int size, const char* src);
int BoundedCatEx(char* dest, int size, const char* src, int truncate);
// Formats into dest, cut to its room and always ended; what snprintf returns.
int FormatCut(char* dest, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

void MakeUpper(char* text);
void TrimBlanks(char* text);
void RemoveLeadingBlanks(char* text);
void RemoveTrailingBlanks(char* text);
void ReplaceSpaces(char* text);
void StripCrLf(char* text);
int StrEndsWith(const char* text, const char* suffix);
int MatchWildcard(const char* text, const char* pattern);
int CountDigits(const char* text, int mode);
int IsNumeric(const char* text);

void CapInt(int& value, int low, int high);
void CapDouble(double& value, double low, double high);
int Random(int n);
void RandomShuffle(int* values, int count);
void SwapInts(int& a, int& b);
int NextValue(int v);
int PrevValue(int v);

int ReturnZero();
int ReturnZeroArg(int);
int ReturnMinusOne(int code, char* buffer);
void DisabledHook();

// Set by scpy_s on an overrun; the weather parser tests and clears it.
extern unsigned char OverrunFlag;

// Gives a folder text its trailing "\" when it fits; 1 when it ends in one
// afterwards, 0 when there was no room, -1 for a bad buffer.
int AddTrailingBackslash(char* text, int size);

// The simulator's localised ATC texts ("TT:ATCCOM.AC_MODEL_A320.0.text"):
// when the text holds "TT:", out becomes the part after "AC_MODEL " or,
// failing that, "AC_MODEL_" (a model) or after "ATC_NAME " (a type), up to
// the first "."; empty without the marker. Returns whether the text was
// localised; out is then set, else left as it was.
bool LocalizedAtcText(const char* text, bool model, char* out, int size);
