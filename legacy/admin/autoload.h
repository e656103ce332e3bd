#pragma once
// The Autoload Controls dialog (135): the load map an aircraft definition
// carries itself (Aircraft.Stations and Aircraft.Tanks) and its loading
// exclusions, twenty stations a screen.
#include <cstdint>

#include "platform/win/dialog.h"

namespace legacy {

// 1 once the dialog was left with OK; its caller clears it before opening.
extern int32_t AutoloadChanged;
// The first station of the screen less one: 0, 20 ... 280.
extern int32_t AutoloadOffset;

void ShowAutoloadRows(win::HWND dialog);
void ReadAutoloadRows(win::HWND dialog);

// The station grids of this dialog and the Load Maps page: twenty rows,
// stations 1 to 300.
constexpr int StationRows = 20;
constexpr int LastScreenOffset = 280;
// A tank box's slot (Center 0 ... External 2 10) in the boxes' order:
// Center, Right Main, Left Main, Center 2, Center 3, Right Aux, Left Aux,
// External 1, External 2, Right Tip, Left Tip.
extern const int TankBoxSlots[11];

} // namespace legacy
