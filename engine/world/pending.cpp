// Routines of this subsystem that are not built yet.
#include "engine/world/airline.h"

int LoadEconomics() { return -1; }
