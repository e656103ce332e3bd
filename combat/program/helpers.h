#pragma once
// Reading the user aircraft's A: variables, geometry on the Earth, lookups
// in the combat tables, and the text helpers the table readers share.
#include <cstddef>

namespace korivx {

// (A:name,unit) from the user state block.
void GetAVar(const char* text, double* number, int* integer, char* textOut);
// One A: value by name, 0 when unknown or no block yet (no log).
double UserValue(const char* name);
int MagVar();
void ResetAVarState();

// Nautical miles by haversine; *bearing gets the course from point 2 to 1.
double GreatCircle(double* bearing, double lat1, double lon1, double lat2, double lon2);
int DistanceMetres(double* bearing, double lat1, double lon1, double lat2, double lon2);
// Whole nautical miles from 1 to 2; the magnetic bearing 1 -> 2 is kept.
int RangeBearing(double lat1, double lon1, double lat2, double lon2, double magvar);
extern double LastMagneticBearing;
void DestinationPoint(double lat, double lon, double metres, double course, double* latOut, double* lonOut);
// True course from point 1 to point 2, 0..360.
double CourseTo(double lat1, double lon1, double lat2, double lon2);
double HeadingDiff(double a, double b);

// Lookups: -1 when not found.
int FindAiObject(int objectId);
int FindAiTitle(const char* title);
int FindCombatObject(int objectId);     // not removed
int FindAnyCombatRecord(int objectId);  // removed or not
int FindCombatRequest(int requestId);
int FindEffectObject(int objectId);
int FindEffectNumber(int number);
int FindTrackObject(int objectId);
int FindTrackRequest(int requestId);
int FindThreat(int objectId);
int FindWeapon(const char* name);
int FindVehicle(const char* title);
// Rebuilds the title lookup (after the vehicle table was filled).
void IndexVehicleTitles();
// Forgets the id and title lookups (the tables were cleared).
void InvalidateLookups();
// The weapon of a vehicle's slot, -1 none.
int VehicleWeaponIndex(int vehicle, int slot);

// Title tests.
bool TitleHasPrefix(const char* title, const char* prefix);
bool IsForeignTitle(const char* title);  // "CSW_", "VRS_", "AAW_"
int TitleClass(const char* title);       // "_ops" 1, "_dam" 2, "_des" 3, else 0
bool WeaponHasLetter(int weapon, char letter);

// Text helpers.
void UpperCase(char* s);
void TrimLeading(char* s);
// Trailing blanks and tabs off; a text still holding a blank is emptied.
void TrimTrailing(char* s);
// At most n-1 characters, always ended: 1 when the source ended, 0 when
// cut, -1 for n 0.
int BoundedCopy(char* dest, size_t n, const char* src);
// Formats into a 512-byte buffer of its own.
const char* Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The field reader over the current line.
struct FieldReaderState {
    char Line[512];
    int Position;
    char Field[513];
};
extern FieldReaderState Fields;
void SetFieldLine(const char* line);
// The next field, at most size-1 (and 512) characters; the position stays
// on the stop character. Flag 1 upper-cases.
int NextField(int flags, int size);
// Steps over the stop character; false at the end of the line.
bool StepField();

// A draw 0..n-1 from the program's one generator.
int Roll(int n);

}  // namespace korivx
