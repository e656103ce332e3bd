// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/groundops/arrival.h"

[[gnu::weak]] void GetBoardingTime() {}


#include "engine/groundops/dispatch.h"

// The mission stage's item list swapped into the catalogue for one build.
[[gnu::weak]] int UseMissionItems() { return 0; }
