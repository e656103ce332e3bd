// Pages whose builders are not on this branch yet: empty pages (weak, so
// the real page takes over at link time).
#include "legacy/admin/pages.h"

namespace legacy {

[[gnu::weak]] win::INT_PTR AchievementsPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AreasOfConcernPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR FlightLogPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR OptionsPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AirlinePageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] int OptionsProfileChanged = 0;   // partner w61a

[[gnu::weak]] int SaveProfile() { return -1; }    // partner w61a
[[gnu::weak]] int WriteAirline() { return -1; }   // partner w62b

} // namespace legacy
