#pragma once
// Dialog 163 "QORM Weather Options" of the older options page: the weather
// program, the data source's path, name and format, its test, and the
// communicator's initial source and presentation. OK stores them in the
// profile and marks it changed; the options page's Apply writes it.
#include "platform/win/dialog.h"

namespace legacy {

constexpr int MetarTypeMax = 7;   // METARTYPE
constexpr int MetarDataMax = 255; // METARDATA

win::INT_PTR WeatherOptionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// The path a source test reads for what the pilot typed: ".\x" below the
// simulator root, "\x" and "D:x" as typed; any other text is 0 (the test
// asks before it goes on with it as typed), else 1.
int WeatherSourcePath(const char* typed, char* out, int size);

} // namespace legacy
