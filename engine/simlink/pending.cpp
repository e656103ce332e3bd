// Routines of this subsystem that are not built yet. Weak, so the real
// routines or a test's stand-ins take over.
#include "engine/simlink/aircraft.h"
#include "engine/simlink/simwrites.h"
