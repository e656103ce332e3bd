#pragma once
// What the admin page tests read back from the stand-in windows.
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"

// Every message box shown so far, as "caption | text".
inline std::vector<std::string> MessageBoxes() {
    std::vector<std::string> out;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.kind == "messagebox") out.push_back(r.caption + " | " + r.text);
    return out;
}

// A text quoted for a script step (its backslashes doubled).
inline std::string ScriptQuote(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// The text of one cell of a dialog's list view.
inline std::string ListCellText(win::HWND dialog, int list, int row, int column) {
    char text[128] = {};
    win::LVITEM item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    win::SendDlgItemMessage(dialog, list, win::LVM_GETITEMTEXT, static_cast<win::WPARAM>(row),
                            reinterpret_cast<win::LPARAM>(&item));
    return text;
}
