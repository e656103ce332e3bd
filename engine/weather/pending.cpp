// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/weather/metarcache.h"

[[gnu::weak]] int ACMParse(int, int, const char*, const char*, void*) { return 0; }
