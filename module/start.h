#pragma once
// Start and stop of the module, and its replacement of the simulator's main
// window procedure.
#include "platform/win/window.h"

// What the module does when the simulator loads it; always succeeds.
int ModuleAttach(void* instance);
// The two halves of it. The shared library's load entry runs before the
// engine's own static state is set up, so there it only hooks the window;
// the configuration half then runs at the start of DLLStart.
int ModuleAttachWindow(void* instance);
void ModuleAttachConfig();
win::LRESULT SimWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
void LinkageNoop();

// The loaded gauge module among the known gauge files, or null. Never loads
// anything.
void* FindGaugeModule();
// Tells the pilot that a change saved in the Administrator needs a device reset.
void NoticeVexuReset();
// Binds GetData from the loaded gauge module, when there is one, and
// refreshes the snapshot through it.
void CallGetData();
void RefreshSnapshot();
