#pragma once
// Check boxes and number fields of a page or dialog, for the pages that
// include this header (pagefields.h's users keep helpers of these names of
// their own, some of them different).
#include <cstdio>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"

inline bool Checked(win::HWND page, int id) { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }

inline void Check(win::HWND page, int id, bool on) {
    win::CheckDlgButton(page, id, on ? win::BST_CHECKED : win::BST_UNCHECKED);
}

// The number as "%d" text.
inline void SetNumber(win::HWND page, int id, int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    win::SetDlgItemText(page, id, text);
}
