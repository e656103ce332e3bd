// Routines of the airline files whose readers are not built yet (weak, so
// the real routine or a test's stand-in takes over).
#include "engine/world/airline.h"

[[gnu::weak]] int LoadAirlineAircraft(const char*) { return -1; }
// The Administrator's gate for a dispatched flight.
#include "engine/world/parking.h"
[[gnu::weak]] int PAG() { return -1; }   // partner w54c
