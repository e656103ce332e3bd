// Routines of this subsystem that are not built yet (the simulator writes,
// the aircraft state getters and the adapter frame). Weak, so the real
// routines or a test's stand-ins take over.
#include "engine/simlink/aircraft.h"
#include "engine/simlink/simwrites.h"

[[gnu::weak]] void SimAction(int, int, int) {}
[[gnu::weak]] int GetEngineCount() { return 1; }
[[gnu::weak]] int InterfaceEnginesValue() { return 0; }
[[gnu::weak]] void ResetAdapterFirstRun() {}
