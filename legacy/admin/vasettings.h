#pragma once
// The older Administrator's virtual-airline settings (dialog 159 and its
// VADefault.cfg of five lines) and the small routines its pages share: the
// file chooser's error box, the bounded string copy and the day of the year.
#include <cstddef>

#include "engine/admin/vaexport.h"
#include "platform/win/dialog.h"

namespace legacy {

// The older file's field lengths (the settings live in the export's VaConfig).
constexpr int VaTextMax = 127;      // NAME, SITE, EXPORT
constexpr int VaLoginMax = 63;      // USER, PASSWORD

// Root + "Skyhollow\Config\VADefault.cfg".
void VaSettingsPath(char* out, int size);

// Writes VADefault.cfg anew: "NAME=", "SITE=", "EXPORT=", "USER=",
// "PASSWORD=" in this order, the password protected for the current user.
// 1 written; -1 when the file cannot be created or the password not
// protected (nothing is then written in the clear).
int WriteVaSettings();
// Reads VADefault.cfg into VaConfig (the older lengths; a plain password
// from an older file is read and stored protected from then on): 1, or -1
// when the file cannot be opened.
int ReadVaSettings();
// The reader over a text in memory (the file reader's and its fuzz
// target's).
void ParseVaSettings(const char* text, size_t size, VaSettings* out);

// Dialog 159 "Configure Virtual Airline".
win::INT_PTR ConfigureVirtualAirlineProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// The error of a failed file chooser in a box owned by owner; code 0 shows
// nothing.
void ShowFileDialogError(unsigned code, win::HWND owner);
// Copies source into destination (size bytes), cut to fit and always
// terminated; returns destination.
char* CopyString(char* destination, int size, const char* source);
// The day of the year: day plus the days of the months before month,
// February of 29 days in every year divisible by 4.
int DaysBeforeMonth(int year, int month, int day);

} // namespace legacy
