// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/groundops/deice.h"

[[gnu::weak]] void StoreDeIcerObject(int, int) {}
[[gnu::weak]] int GetAntiIce() { return 0; }

#include "engine/groundops/loading.h"

[[gnu::weak]] void EC() {}
[[gnu::weak]] void ResetCalloutFlags() {}
[[gnu::weak]] void Greet() {}

#include "engine/groundops/sounds.h"

[[gnu::weak]] void SetFOCallouts() {}
[[gnu::weak]] void SetFACallouts() {}


#include "engine/groundops/arrival.h"

// Nothing known about the aircraft: one open item, so nothing unloads.
[[gnu::weak]] int ReadyToUnload() { return 1; }
[[gnu::weak]] void CheckLightsAndSigns() {}
[[gnu::weak]] void SetGSXCrew(int) {}
[[gnu::weak]] void SetGSXPax(int) {}
[[gnu::weak]] void ResetFOCallouts() {}
[[gnu::weak]] void ResetFACallouts() {}
[[gnu::weak]] void GetBoardingTime() {}


#include "engine/groundops/dispatch.h"

// The mission stage's item list swapped into the catalogue for one build.
[[gnu::weak]] int UseMissionItems() { return 0; }

#include "engine/groundops/deice.h"
#include "engine/groundops/releaseparts.h"

// De-icing tables and the cabin service estimate.
[[gnu::weak]] int LoadDeIce(const char*) { return -1; }
[[gnu::weak]] int StandDeIceRestriction() { return 0; }
[[gnu::weak]] int CountDeIceSpots(int, int* total) {
    *total = 0;
    return 0;
}
[[gnu::weak]] void EstimateServiceTime() {}
[[gnu::weak]] double ServiceLength() { return 0; }
[[gnu::weak]] int ServiceThreshold() { return 0; }
