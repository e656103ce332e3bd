// Routines the module calls whose owners are not built yet (weak, so the
// real routine or a test's stand-in takes over).
#include "module/linkserver.h"
#include "module/neighbours.h"

