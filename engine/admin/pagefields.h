#pragma once
// Small control helpers the Administrator's pages and dialogs share.
#include "platform/win/dialog.h"
#include "platform/win/window.h"

// Enables or greys one control of a page or dialog.
void Enable(win::HWND page, int id, bool on);

// The whole number leading the first `width` characters of an edit field
// (0 when none), read through a bounded buffer.
int ReadFieldNumber(win::HWND page, int id, int width);

// A message the log keeps too: the text goes to the log, then to an OK box
// under caption.
void LoggedBox(win::HWND owner, const char* text, const char* caption);

// A property page's Apply and Cancel notices (WM_NOTIFY, lParam the
// header): apply or reset runs on the page, which never holds the sheet
// open. 0 for any other notice, left to the sheet.
win::INT_PTR ApplyResetNotice(win::HWND page, win::LPARAM lParam, void (*apply)(win::HWND), void (*reset)(win::HWND));
