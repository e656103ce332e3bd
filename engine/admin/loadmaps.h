#pragma once
// The Load Maps page (dialog 155) and its helpers: the load chart import
// from a simulator aircraft.cfg, the station checks and the page's paging
// of its 320 station slots.
//
// The engine's load map (Mapping) holds stations 0 to 159, which is all a
// map file gives the engine; the page edits 320 slots. Slots 0 to 159 are
// the engine's own, slots 160 to 319 live here, and MapSlot(i) gives either.
// A store warns about active slots above 159: the file keeps only the
// engine's part.
#include <cstdint>

#include "engine/state/loadmap.h"
#include "platform/win/dialog.h"

constexpr int MapPageSlotCount = 320;
constexpr int MapPageRows = 10;

struct LoadMapPageState {
    StationSlot ExtraSlots[MapPageSlotCount - StationSlotCount];
    int32_t Values[MapPageSlotCount];  // pounds on each slot (units x size)
    char FileName[250];                // the map's file name, without ".cfg"
    char StorePath[260];               // "" the maps folder; Save As: the chosen file
    char Model[256];                   // the import's atc_model and atc_type
    char AtcType[256];
    int FirstSlot;                     // 0, 10 ... 310
    int Changed;
    int ImportOpen;
    int LastStoreResult;               // WriteMapping's last answer, 0 none yet
};
extern LoadMapPageState LoadMapsPage;
void ResetLoadMapsPage();

// Slot i (0 <= i < MapPageSlotCount) of the map being edited.
StationSlot& MapSlot(int i);
// Units x size of a slot, held within +-99,999,999: a map file may carry
// any numbers.
int SlotPounds(int units, int size);

// ---------------------------------------------------------------- import

// Where the Import Load Chart dialog takes its aircraft from and what its
// OK does with the chosen one (the aircraft.cfg and its folder's name).
struct LoadChartSource {
    int (*count)();
    const char* (*cfgPath)(int row);
    void (*import)(const char* cfgPath, const char* folder);
};
// Dialog 156, Import Load Chart. Its init value is a LoadChartSource*;
// 0 lists the fleet and fills the engine's map.
win::INT_PTR ImportLoadChartProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Fills the map from a simulator aircraft.cfg (ANSI or UTF-16LE); the
// stations and tanks it lacks from the flight_model.cfg beside it.
void ImportAircraftCfgChart(const char* winPath);
// The station_load lines of the fleet aircraft whose cfgPath holds the map
// name cut at ".cfg" (at most 320; those of the flight_model.cfg beside it
// when the aircraft.cfg has none); -1 without ".cfg" or with no file.
int CountAircraftStations(const char* mapFileName);
// The folder name of an aircraft.cfg path, "\\" or "/" between its parts
// ("" without one).
void ChartFolderName(const char* cfgPath, char* out, int size);
// The flight_model.cfg beside an aircraft.cfg (same folder, same separator).
void FlightModelCfgPath(const char* cfgPath, char* out, int size);

// ---------------------------------------------------------------- checks

// Recomputes station values and the maximum payload; mode 1 also the static load.
void ReconcileStations(win::HWND page, int mode);
// 1 when the slots map onto aircraft stations soundly, else 0 after a box.
int CheckStationDefinitions();
// The exit mapping into the page's fields.
void ShowExitMapping(win::HWND page);
// The visible rows read and checked: 1 accepted, 0 refused.
int ValidateLoadMap(win::HWND page);
// The whole map checked: 1 it may be stored, 0 refused.
int CollectLoadMapChecks(win::HWND page);

// ---------------------------------------------------------------- page

// The controls of one visible station row.
struct MapRowIds {
    int Active, Priority, Limit, Description, Type, Units, Size, Name, Value, AcStation;
};
const MapRowIds& MapRow(int row);

void ClearLoadMap();
// 0 when the header, settings and exits were read and are valid, 1 after a box.
int CollectLoadMap(win::HWND page);
void FillLoadMapPage(win::HWND page, int recompute);
void FillStationList(win::HWND page, int recompute);
void ClearLoadMapPage(win::HWND page);
// The page procedure is LoadMapsProc (pages.h).
