// Routines of the airline files whose readers are not built yet (weak, so
// the real routine or a test's stand-in takes over).
#include "engine/world/airline.h"

#include "engine/world/schedule.h"
// The writers, until built.
[[gnu::weak]] int WriteAirline() { return -1; }
[[gnu::weak]] int WriteSchedule() { return -1; }
[[gnu::weak]] int AirlineCodeValid(const char*) { return 0; }
[[gnu::weak]] int AirlineTextValid(const char*) { return 0; }
