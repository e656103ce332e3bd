#pragma once
// Reporting closed flights to a virtual airline: the Virtual Airline Export
// dialog (158) logs in to the VA's form script once, then posts each closed
// flight not yet exported over its own connection and marks what the VA
// accepted. The Configure Virtual Airline dialog (159) edits the settings
// kept in Config\VADefault.cfg.
#include <cstddef>

#include "platform/win/dialog.h"

constexpr int VaNameMax = 255;
constexpr int VaSiteMax = 255;
constexpr int VaExportPathMax = 255;
constexpr int VaUserMax = 63;
constexpr int VaPasswordMax = 63;
constexpr int VaSecurePort = 443;
constexpr int VaPlainPort = 80;

// The settings of VADefault.cfg. The password is kept here in the clear for
// the run only; the file holds it protected for the current user.
struct VaSettings {
    char Name[VaNameMax + 1];
    char Site[VaSiteMax + 1];          // host (a leading "http://" removed)
    char Export[VaExportPathMax + 1];  // form script path, no leading "/"
    char User[VaUserMax + 1];
    char Password[VaPasswordMax + 1];
    int Style;                         // 0: result as a word; other: grade and score
    int Port;                          // 80: plain HTTP; anything else: TLS
    // A plain password was read: the next write stores it protected.
    int PlainPasswordRead;
};
extern VaSettings VaConfig;

// The dialogs' state: busy while dialog 158 is open (the Flight Log page's
// "Export" does nothing then), the Configure dialog's open flag, and the
// run's counters.
struct VaExportState {
    int Busy;
    int ConfigureOpen;
    int Saved;
    int AlreadyPresent;
    int ListLine;
};
extern VaExportState VaExport;

win::INT_PTR VaExportProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR ConfigureVaProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// Reads Config\VADefault.cfg into VaConfig (defaults for absent keys): 1,
// or -1 when the file cannot be opened.
int ReadVaDefaults();
// The same over a text in memory (what the file reader and its fuzz target
// parse); a protected password that does not open for this user is empty.
void ParseVaDefaults(const char* text, size_t size, VaSettings* out);
// Writes VaConfig to Config\VADefault.cfg whole (password protected): 1
// written, 0 not.
int WriteVaDefaults();
