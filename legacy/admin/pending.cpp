// Pages whose builders are not on this branch yet: empty pages (weak, so
// the real page takes over at link time).
#include "legacy/admin/pages.h"

namespace legacy {

[[gnu::weak]] win::INT_PTR AchievementsPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AreasOfConcernPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR FlightLogPageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AirlinePageProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }


[[gnu::weak]] int ListAirlineFiles(const char*) { return 0; }             // partner w62b
[[gnu::weak]] void ShowCareerSummary(win::HWND) {}                        // partner w62b
[[gnu::weak]] void ShowAreasOfConcern(win::HWND) {}                       // partner w62b
[[gnu::weak]] void ShowLogHeader(win::HWND) {}                            // partner w62b
[[gnu::weak]] int WriteAirlineDefinition(const char*) { return -1; }      // partner w62b
[[gnu::weak]] void RebuildAirports() {}                                   // partner w61b

} // namespace legacy
