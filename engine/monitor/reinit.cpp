// The rerun of the flight initialisation, on its own so the device's tests
// can stand in for it.
#include "engine/core/flightinit.h"
#include "engine/monitor/monitor.h"

int ReinitFlight() { return IA(); }
