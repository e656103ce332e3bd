// Routines the start-up calls whose owners are not built yet (weak, so the
// real routine or a test's stand-in takes over).
#include "engine/admin/pending.h"
#include "engine/admin/startup.h"

[[gnu::weak]] int WriteAirlineDefinition(const char*) { return -1; }
[[gnu::weak]] void NoticeVexuReset() {}
// The module links its own; the Administrator program's comes with it.
[[gnu::weak]] void LoadAdminSoundLibrary() {}
// The sheet's pages and the dialogs of later work: empty pages.
#include "engine/admin/pages.h"
[[gnu::weak]] win::INT_PTR AchievementsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AreasOfConcernProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR FlightDispatchProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR FlightLogProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR AirlineDefinitionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR LoadMapsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] int ListAirlineFiles() { return 0; }
[[gnu::weak]] int ReadRelease(const char*, char* out, int outSize) {
    if (out && outSize > 0) out[0] = '\0';
    return -1;
}
[[gnu::weak]] int ReleaseFlightNumber = -1;
[[gnu::weak]] void ShowReputation(win::HWND) {}
[[gnu::weak]] void ShowAreasOfConcern(win::HWND) {}
[[gnu::weak]] void ShowLogHeader(win::HWND) {}
[[gnu::weak]] int CsvWritten = 0;
[[gnu::weak]] int DispatchRefresh = 0;
[[gnu::weak]] win::INT_PTR WeatherHazardOptionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR MediaControlProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
// The Flight Dispatch page's own values and converters.
#include "engine/admin/dispatch.h"
[[gnu::weak]] DispatchPage Dispatch = {};                      // partner w54a
[[gnu::weak]] void ResetDispatchPage() { Dispatch = DispatchPage{}; }   // partner w54a
[[gnu::weak]] int ParseFuelText(const char*) { return -1; }    // partner w54a
[[gnu::weak]] int ParseAltitude(int altitude) { return altitude; }   // partner w54a
[[gnu::weak]] int VaNumberInput = 0;                           // partner w54a
[[gnu::weak]] int VaNumberChanged = 0;                         // partner w54a
[[gnu::weak]] int VaDialogOpen = 0;                            // partner w54a
[[gnu::weak]] int VaNumberChosen = 0;                          // partner w54a
[[gnu::weak]] win::INT_PTR AssignVaFlightProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }   // partner w54a
