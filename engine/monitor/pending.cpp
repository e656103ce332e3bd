// Routines of the monitor that are not built yet. Weak, so the real
// routines or a test's stand-ins take over.
#include "engine/monitor/monitor.h"
#include "engine/monitor/steps.h"
