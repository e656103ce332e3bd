#include "engine/admin/pagefields.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"

void Enable(win::HWND page, int id, bool on) { win::EnableWindow(win::GetDlgItem(page, id), on ? 1 : 0); }

int ReadFieldNumber(win::HWND page, int id, int width) {
    char text[80] = {};
    const int size = width >= 0 && width < static_cast<int>(sizeof text) ? width + 1 : static_cast<int>(sizeof text);
    win::GetDlgItemText(page, id, text, size);
    return std::atoi(text);
}

void LoggedBox(win::HWND owner, const char* text, const char* caption) {
    LogMessage(text);
    win::MessageBox(owner, text, caption, win::MB_OK);
}
