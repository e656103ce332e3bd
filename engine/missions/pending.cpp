// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over): no missions run, no combat
// vehicles are known.
#include "engine/missions/monitoring.h"

[[gnu::weak]] void MarkPage() {}
[[gnu::weak]] void MarkPageKeys(int) {}

#include "engine/missions/monitoring.h"

[[gnu::weak]] void MarkTarget(int) {}
[[gnu::weak]] int FindFacTarget(double*, double*, int*, int*, int*, int*) { return 0; }

#include "engine/missions/missionpages.h"

[[gnu::weak]] void RouteBuilderPage() {}
[[gnu::weak]] void RouteBuilderKeys(int) {}
