#pragma once
// The sheet's pages and the dialogs they open.
#include "platform/win/dialog.h"

win::INT_PTR AchievementsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR AreasOfConcernProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR FlightDispatchProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR FlightLogProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR ProfileSettingsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR MyFleetProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR AirlineDefinitionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR AircraftCharacteristicsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR LoadMapsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The Employment Application (dialog 139).
win::INT_PTR EmploymentApplicationProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The airline files of the Airlines folder.
int ListAirlineFiles();
// The release viewer (dialog 160) over the release text.
win::INT_PTR DocumentViewerProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The release reader (ReadRelease, ReleaseFlightNumber).
#include "engine/groundops/references.h"
