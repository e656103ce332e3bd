// Routines of this subsystem that are not built yet.
#include "engine/device/window.h"

int OfnHook(win::HWND, unsigned, long, long) { return 0; }

#include "engine/device/messages.h"
#include "engine/device/pages.h"

// Weak, so the real routines or a test's stand-ins take over.
[[gnu::weak]] void QueueMessage(int, const char*, const char*, const char*, int, int, int) {}
[[gnu::weak]] void ScratchpadMessage(const char*) {}
[[gnu::weak]] int RenderPage() { return 0; }
