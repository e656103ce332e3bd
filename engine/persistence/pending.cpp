// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/persistence/flightsave.h"

[[gnu::weak]] int SaveFlight() { return -1; }
[[gnu::weak]] int RestoreFlight(int) { return 0; }

#include "engine/persistence/savecheck.h"

[[gnu::weak]] int CheckForSave() { return -1; }

#include "engine/persistence/autosave.h"

[[gnu::weak]] int CheckSaveTime() { return 0; }
