// Stand-ins for the flight-planning routines the link calls. Weak, so the
// real routines or a test's stand-ins take over.
#include "engine/simlink/neighbours.h"

[[gnu::weak]] const char* FlightPlanFilePath() { return ""; }
[[gnu::weak]] int FlightPlanLoaded() { return 0; }
[[gnu::weak]] void SetPendingPlanFile(const char*) {}
[[gnu::weak]] int FlightPlanChanged(const char*) { return 0; }
[[gnu::weak]] int CurrentFlightNumber() { return 0; }
