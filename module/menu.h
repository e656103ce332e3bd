#pragma once
// The simulator's add-on menu of the module and what its entries do.
#include <string>

#include "engine/admin/dispatchplan.h"
#include "platform/win/dialog.h"

// Client event ids of the menu (11 opens the Administrator; no entry sends it).
enum SimMenuEvent : unsigned {
    MenuTop = 10,
    MenuAdministrator = 11,
    MenuToggleDevice = 12,
    MenuViewRelease = 13,
    MenuSeatbelts = 15,
    MenuSmoking = 16,
    MenuAlertAttendant = 17,
    MenuSayAgain = 18,
    MenuAbout = 19,
};

// The release viewer's text (the engine's, which the viewer shows).
constexpr int ReleaseBufferSize = ReleaseTextSize;
inline char (&ReleaseBuffer)[ReleaseBufferSize] = ReleaseView.Text;

// The viewer the menu's View Dispatch Release opens (DocumentViewerProc;
// tests watch it through their own).
extern win::INT_PTR (*ReleaseViewerProc)(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// 1 when a release file was read into ReleaseBuffer, -2 when none could be.
int FindDispatchRelease();
// True for a name that is safe inside a file name: letters, digits, "_", "-".
bool PlainFileNamePart(const char* text);
