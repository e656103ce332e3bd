// Routines of the airline files whose readers are not built yet (weak, so
// the real routine or a test's stand-in takes over).
#include "engine/world/airline.h"

