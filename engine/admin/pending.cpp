// Routines the start-up calls whose owners are not built yet (weak, so the
// real routine or a test's stand-in takes over).
#include "engine/admin/pending.h"
#include "engine/admin/startup.h"
#include "engine/groundops/channels.h"

[[gnu::weak]] void NoticeVexuReset() {}
// The module links its own; the Administrator program's comes with it.
[[gnu::weak]] void LoadAdminSoundLibrary() {}
// The sound channels' open is each player's own (the module's, the gauges');
// a build of the Administrator without one opens nothing.
[[gnu::weak]] int SoundOpen(const char*, const char*) { return 0; }
// The sheet's pages and the dialogs of later work: empty pages.
#include "engine/admin/pages.h"
#include "engine/admin/schedules.h"
[[gnu::weak]] int DispatchRefresh = 0;
[[gnu::weak]] win::INT_PTR WeatherHazardOptionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] win::INT_PTR MediaControlProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
// The device gauge's GetData binding of the module.
[[gnu::weak]] int AdminGaugeAirport(char* icao, int size) {
    if (icao && size > 0) icao[0] = '\0';
    return 0;
}
[[gnu::weak]] int AdminGaugeAircraftType(char* type, int size) {
    if (type && size > 0) type[0] = '\0';
    return 0;
}
// partner w56c
#include "engine/admin/vaexport.h"
[[gnu::weak]] win::INT_PTR VaExportProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] VaExportState VaExport = {};
