#pragma once
// The pilot dialogs the career page opens over the older profile: 139
// "Employment Application", 140 "Change Airline and/or Pilot" and 149
// "Getting Started" (their procedures are declared in pages.h). They are
// the current Administrator's dialogs, handed the older pilot table and
// airline list around each message; the profile they write is the older
// one, and the older career pages are refreshed after a change.
#include "platform/win/window.h"

namespace legacy {

// The installer of the product folder the older Administrator started
// from; a failure is logged and shown over owner.
void StartInstaller(win::HWND owner);

} // namespace legacy
