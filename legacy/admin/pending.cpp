// Pages whose builders are not on this branch yet: empty pages (weak, so
// the real page takes over at link time).
#include "legacy/admin/pages.h"

namespace legacy {

[[gnu::weak]] win::INT_PTR FlightDispatchPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AircraftPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR LoadMapsPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AutoloadControlsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR WeatherOptionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR ConfigureVirtualAirlineProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR GenerateHubProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR ImportTrafficToolsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AirlineScheduleProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }   // partner w61e

// The virtual-airline export over the older logbook: nobody builds it yet.
[[gnu::weak]] win::INT_PTR VaExportProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] int VaExportMarked = 0;

// The pilot dialogs the career page opens, over the older profile.
[[gnu::weak]] win::INT_PTR EmploymentApplicationProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }   // partner w61a
[[gnu::weak]] win::INT_PTR ChangeAirlinePilotProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }   // partner w61a
[[gnu::weak]] win::INT_PTR GettingStartedProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }   // partner w61a

[[gnu::weak]] int SaveAircraftDefinition(const char*) { return -1; }      // partner w61c
[[gnu::weak]] void RebuildAirports() {}                                   // partner w61b

} // namespace legacy
