#pragma once
// Winds and temperatures aloft of the route's weather stations, as parsed
// from winds-aloft text.

constexpr int WindsLevelCount = 9;
constexpr int WindsSlotMax = 12; // slots 0..9 used
constexpr int WindsStationMax = 512;
constexpr int WindsLineSize = 256;
constexpr int WindsHeaderSeen = 9;

struct WindsStationRow {
    char Icao[8];
    double Lat;
    double Lon;
    int Direction[WindsSlotMax];   // degrees, 0 light and variable
    int Speed[WindsSlotMax];       // knots
    int Temperature[WindsSlotMax]; // °C; slot 0 has none
    char Line[WindsLineSize];
};

struct WindsStationTableState {
    int HeaderSeen;                      // WindsHeaderSeen once a header was parsed
    int LevelAltitudes[WindsLevelCount]; // feet, in header order
    char HeaderText[WindsLineSize];
    int Count; // 0 before a route is built
    WindsStationRow Stations[WindsStationMax];
};
extern WindsStationTableState WindsStationTable;

void ResetWindsStationTable();
