#pragma once
// The route weather as flight planning reads it.

// Rebuilds the route weather table (one station per route point).
void LoadRouteWeather();
// Stations in the route weather table.
int RouteStationCount();
// A station's surface wind, temperature, altitude (feet) and name (8
// characters); 0 when the index is outside the table.
int RouteStation(int station, int* direction, int* speed, int* temperature, int* altitude, char* name);
// Winds-aloft levels of the table.
int RouteWindLevelCount();
// One level of a station; 0 when outside the table.
int RouteWindLevel(int station, int level, int* altitude, int* direction, int* speed, int* temperature);
// The route station of a waypoint, -1 none.
int FindRouteStation(const char* ident, double latitude, double longitude);
// 0 no METAR, else 1 + the number of weather cautions.
int CheckIcaoWeather(int airportIndex);
