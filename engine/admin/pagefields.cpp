/*
 * Helpers shared by pages and dialogs: small control access, a logged message box, and the common
 * answer to a property sheet's apply and reset notices.
 */
#include "engine/admin/pagefields.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "platform/win/dialog.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"

void Enable(win::HWND page, int id, bool on) { win::EnableWindow(win::GetDlgItem(page, id), on ? 1 : 0); }

int ReadFieldNumber(win::HWND page, int id, int width) {
    char text[80] = {};
    // One more than width leaves room for the terminator: width 4 reads at most four characters.
    // Widths outside 0 to 79 use the whole buffer.
    const int size = width >= 0 && width < static_cast<int>(sizeof text) ? width + 1 : static_cast<int>(sizeof text);
    win::GetDlgItemText(page, id, text, size);
    return std::atoi(text);
}

void LoggedBox(win::HWND owner, const char* text, const char* caption) {
    LogMessage(text);
    win::MessageBox(owner, text, caption, win::MB_OK);
}

win::INT_PTR ApplyResetNotice(win::HWND page, win::LPARAM lParam, void (*apply)(win::HWND), void (*reset)(win::HWND)) {
    const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
    if (!hdr) return 1;
    if (hdr->code == win::PSN_APPLY) apply(page);
    else if (hdr->code == win::PSN_RESET) reset(page);
    else return 0;
    // The sheet reads its answer from DWLP_MSGRESULT; returning 1 only says the notice was
    // handled.
    win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, win::PSNRET_NOERROR);
    return 1;
}
