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
[[gnu::weak]] int CopyReleaseToKneeboard(const char*, int, const char*) { return -1; }
[[gnu::weak]] int CopyToKneeboard(int) { return -1; }

#include "engine/groundops/planning.h"

[[gnu::weak]] int CopyReleaseToKneeboard(char*, int, const char*) { return 0; }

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

// The release's later sections and the route's wind points.
[[gnu::weak]] void ReleaseWindPoints(int, int, int) {}
[[gnu::weak]] void ReleaseWeatherSection(FILE*, FILE*, int) {}
[[gnu::weak]] void ReleaseFlightPlanSection(FILE*, FILE*, int) {}
[[gnu::weak]] void ReleaseManifestSection(FILE*, FILE*, int) {}
[[gnu::weak]] void ReleaseRisksSection(FILE*, FILE*, int) {}
