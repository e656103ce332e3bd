#pragma once
// The Admin program's update: the newest release the update server names,
// the offer of it (dialog 165) and the download, signature check and start
// of its installer over the program's Internet session (AdminInternet).
// The server (UPDATE_SERVER) and the text naming the newest release
// (UPDATE_VERSION_URL) are options, empty by default: then nothing is asked.
#include <cstddef>

#include "platform/win/dialog.h"

// "major.minor.build" at the start of text (blanks before it allowed, the
// rest of the text ignored): 1 and the three numbers (each 0..999), else 0
// and version untouched.
int ParseVersionText(const char* text, size_t size, int version[3]);

// Asks UPDATE_VERSION_URL over AdminInternet for the newest release into
// AdminStart.LatestVersion. 1 known; 0 no setting, no session, no answer
// or no version in it (the numbers stay 0).
int FetchLatestVersion();

// True when version is newer than the running 1.8.3.
bool NewerThanRunning(const int version[3]);

// The installer's edition: "FS9" for FS2004, "SC-64" for Prepar3D v4 and
// later, "SC-32" otherwise.
const char* UpdateEditionWord();

// "Skyhollow_Update_<major><minor><build>_<edition>.exe", no leading zeros.
void UpdateFileName(const int version[3], char* out, size_t size);

// Dialog 165, "Newer Version is Available!", for AdminStart.LatestVersion.
// "Don't remind me again" sets CHECKVERSION to 9999, 999 (the caller writes
// the profile); "Download and Install" downloads the installer into
// Data\Updates, checks its signature and starts it, which ends the program
// (AdminStart.EndRequested, the sheet closed).
win::INT_PTR UpdateAvailableProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
