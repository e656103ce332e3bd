#pragma once
// The older Administrator's "Options for All Airlines" page (dialog 107):
// the profile values every airline shares. OptionsPageProc is declared in
// pages.h.
#include "platform/win/window.h"

namespace legacy {

// The pilot list of a combo: "%d %s" per pilot, the current one shown.
void FillPilotCombo(win::HWND page, int id);

// The older pilot table into the current Administrator's, for its pilot
// dialogs, and back (a value the shell has no place for follows its pilot).
void PilotsToShell();
void PilotsFromShell();

} // namespace legacy
