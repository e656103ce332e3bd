#pragma once
// What the world data reads of the simulator and of the gauge around it.
// The older gauge's simulator link, random generator and monitor define
// these; pending.cpp holds stand-ins that read nothing, so the data links
// without the gauge (the older Administrator, the tests).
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
// list is not valid.
int OtherAircraftPositions(double* lat, double* lon, int capacity);

} // namespace legacy
