#pragma once
// The older Load Maps page (dialog 155): one load map of Aircraft\Maps
// (legacy Map), edited twenty stations a screen, imported from an
// installed aircraft's aircraft.cfg, and saved with WriteMapping.
#include <cstdint>

#include "legacy/common/aircraft.h"
#include "platform/win/dialog.h"

namespace legacy {

struct LoadMapsPageState {
    char FileName[250];                            // without ".cfg"
    int32_t Values[AircraftStationMax + 1];        // each station's pounds, as imported
    int32_t Offset;                                // the first row's station less one
    int32_t Changed;
};
extern LoadMapsPageState LoadMapsPage;
void ResetLoadMapsPage();

void ClearLoadMapPage(win::HWND page);
void ShowStationRows(win::HWND page);
void ReadStationRows(win::HWND page);
void ShowLoadMapPage(win::HWND page);
void ReadLoadMapPage(win::HWND page);
// 1 when a check failed (its message shown), 0 when all passed.
int CheckLoadMapPage(win::HWND page);
// The installed aircraft's chart (its aircraft.cfg) into the map: its
// stations with their descriptions and weights, its tanks; the file and
// chart names become the aircraft's folder name.
void ImportInstalledChart(const char* cfgPath, const char* folder);

} // namespace legacy
