// Routines of this subsystem that are not built yet.
#include "engine/device/waiver.h"

[[gnu::weak]] int CheckSpeedWaiver() { return 0; }
