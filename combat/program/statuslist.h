#pragma once
// The main window's report list: one row per recognised combat object.
#include "platform/win/window.h"

namespace korivx {

extern win::HWND StatusListWindow;
// Rebuilds the list (every 129th tick while connected, and the Active button).
int RefreshStatusList();  // the rows that show "Firing"
// The Status column's text of one record; clears a target that left the list.
const char* StatusText(int record);

}  // namespace korivx
