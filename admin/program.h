#pragma once
// The stand-alone Administrator program: the same sheet of pages as the
// module's Administrator, run outside the simulator from Skyhollow\bin.
#include <cstddef>

#include "platform/win/dialog.h"

// How a run of the program ended.
enum AdminRunEnd {
    AdminRunDone = 0,      // the Administrator ran and was closed
    AdminRunEnded = 1,     // ended before or instead of the sheet (a refusal, no fix-pack installer)
    AdminRunRefused = 2,   // not a 32-bit Windows platform
    AdminRunNoSheet = 3,   // the main window refused to open the sheet (its message says why)
};

// The whole run for a command line ("msfs", "update", anything else
// ignored; compared whole, case as written).
AdminRunEnd RunAdministrator(const char* commandLine);

// The entry as Windows calls it: 1 after a run (also one the start-up
// ended), 0 when the platform check fails.
int WinMain(win::HINSTANCE instance, win::HINSTANCE previous, const char* commandLine, int show);

// The start-up: simulator and root, the airport-table check, the module
// list, title, voice sets, fleet, and after an installer's start the
// configuration. 0: the Administrator opens; 1: the program ends now with
// exit code 1 (the pilot was told why).
int InitializeAdministrator();

// The command words: "msfs" (MSFS mode, SUPPORTS 30 and its options) and
// "update". True when the line was one of them.
bool ApplyCommandWord(const char* commandLine);

// The sheet's callback: the module's (its changed marks cleared), and a
// minimise box on the sheet's template before the window is made. 0.
int AdminSheetCallback(win::HWND sheet, win::UINT message, win::LPARAM value);

// Deletes the plain files of folder (ending in "\") that match mask; the
// number deleted. Folder and mask together are cut to 255 characters.
int DeleteFilesByMask(const char* folder, const char* mask);
