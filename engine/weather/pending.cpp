// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/weather/checks.h"

[[gnu::weak]] void CheckIcingReports() {}

#include "engine/weather/route.h"

[[gnu::weak]] void LoadRouteWeather() {}
[[gnu::weak]] int RouteStationCount() { return 0; }
[[gnu::weak]] int RouteStation(int, int*, int*, int*, int*, char*) { return 0; }
[[gnu::weak]] int RouteWindLevelCount() { return 0; }
[[gnu::weak]] int RouteWindLevel(int, int, int*, int*, int*, int*) { return 0; }
[[gnu::weak]] int FindRouteStation(const char*, double, double) { return -1; }
