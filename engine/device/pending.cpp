// Routines of this subsystem that are not built yet.
#include "engine/device/window.h"

int OfnHook(win::HWND, unsigned, long, long) { return 0; }

#include "engine/device/waiver.h"

[[gnu::weak]] int CheckSpeedWaiver() { return 0; }
