// Routines of this subsystem that are not built yet (weak, so the real
// routine or a test's stand-in takes over).
#include "engine/weather/metarcache.h"

[[gnu::weak]] int ACMParse(int, int, const char*, const char*, void*) { return 0; }
[[gnu::weak]] int FetchMetar(int, const char*) { return 0; }

#include "engine/weather/icing.h"

[[gnu::weak]] int GetIcingCondition() { return 0; }
[[gnu::weak]] int IsIcingWeather() { return 0; }
[[gnu::weak]] double DampTurbulence(double g) { return g; }

#include "engine/weather/checks.h"

[[gnu::weak]] void CheckGlobalWeather() {}
[[gnu::weak]] void CheckIcingReports() {}

#include "engine/weather/route.h"

[[gnu::weak]] void LoadRouteWeather() {}
[[gnu::weak]] int RouteStationCount() { return 0; }
[[gnu::weak]] int RouteStation(int, int*, int*, int*, int*, char*) { return 0; }
[[gnu::weak]] int RouteWindLevelCount() { return 0; }
[[gnu::weak]] int RouteWindLevel(int, int, int*, int*, int*, int*) { return 0; }
[[gnu::weak]] int FindRouteStation(const char*, double, double) { return -1; }
[[gnu::weak]] int CheckIcaoWeather(int) { return 0; }

[[gnu::weak]] int GetMetar(int, const char*) { return -1; }
