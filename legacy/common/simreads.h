#pragma once
// What the world data reads of the simulator and of the gauge around it:
// the interface the program that links the data provides. The older
// gauge's simulator link, random generator and monitor define these (with
// ActiveFailures in loading.h and PassengersUninformed in scoresheet.h); a
// program without the gauge defines its own (the tests and fuzz targets
// link tests/legacy/common/standins).
#include <cstdint>

namespace legacy {

double CalcNumber(const char* code);
double TokenValue(int token);
int RegisterNamed(const char* name);
double NamedValue(int id);
void KeyEvent(uint32_t eventId, uint32_t value);
int Random(int n);

// The monitor's list of other aircraft near the user: positions into lat
// and lon (at most capacity), the count of entries in use, or -1 while the
// list is not valid. It asks OtherAircraftReader, which the gauge sets at
// start-up (LinkData); unset, the list is not valid.
int OtherAircraftPositions(double* lat, double* lon, int capacity);
extern int (*OtherAircraftReader)(double* lat, double* lon, int capacity);

// Calculator code for its text into out (size bytes, always ended).
void CalcText(const char* code, char* out, int size);
// The simulator's zulu year, day of year, hour and minute; fifth 0.
void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* fifth);
// The one way the gauge changes the simulator: 11 writes the station
// weights, 20 with a tank number (1..11) that tank.
void SimAction(int code, int value, int extra);
// The link's copies that SimAction writes: station n (1..300), the station
// count, tank n (1..11) in gallons and as a level fraction.
void LinkStation(int station, const char* name, double pounds);
void LinkStationCount(int count);
void LinkTank(int tank, double gallons, double level);

} // namespace legacy
