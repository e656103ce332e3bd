#pragma once
// The simulator-side lists the Administrator reads: the external weather
// programs of Externals.cfg and the areas of the scenery library.

constexpr int ExternalWeatherMax = 64;
constexpr int SceneryAreaMax = 512;

struct ExternalWeatherTable {
    int Count;                                 // 0..64
    char Name[ExternalWeatherMax][256];
    char Path[ExternalWeatherMax][256];
    char Kind[ExternalWeatherMax][16];
    int Number[ExternalWeatherMax];
};
extern ExternalWeatherTable ExternalWeatherList;

struct SceneryAreaTable {
    int Count;                                 // 0..512
    char Local[SceneryAreaMax][256];
    int Layer[SceneryAreaMax];
    int Active[SceneryAreaMax];                // 1 for "TRUE"
};
extern SceneryAreaTable SceneryAreaList;

void ResetSceneryState();
