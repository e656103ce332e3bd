#pragma once
// Text printing for the Administrator's pages: the print buffer (pages
// apart at form feeds and after 76 lines), its abort box and the font.
#include <string>

#include "platform/win/controls.h"
#include "platform/win/gdi.h"
#include "platform/win/types.h"

constexpr int PrintLinesPerPage = 76;

extern std::string PrintBuffer;

// A 9-point font of the face for the device; the caller deletes it. The
// three middle values are not read.
win::HFONT CreatePointFont(win::HDC dc, const char* face, int, int, int, int usePixelsPerInch);
// Prints PrintBuffer: 1 printed or the print dialog cancelled, 0 failed or
// aborted.
int PrintText(win::HINSTANCE instance, win::HWND owner);
// Pages of a text by the rule above, and where each starts.
int CountPrintPages(const std::string& text, size_t* starts, int maxStarts);

win::INT_PTR PrintAbortProc(win::HWND box, win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL AbortPrintCallback(win::HDC dc, int error);
