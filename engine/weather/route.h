#pragma once
// The route weather (engine/state/routeweather.h) and the winds-aloft text
// of the station read last.

// Rebuilds the route weather table (one entry per route point).
void LoadRouteWeather();
// Entries in the route weather table.
int RouteStationCount();
// An entry's wind and temperature at its altitude, the altitude (feet) and
// its reporting station (8 characters); 0 when the index is outside the table.
int RouteStation(int station, int* direction, int* speed, int* temperature, int* altitude, char* name);
// Winds-aloft levels of the route winds table.
int RouteWindLevelCount();
// One level of an entry's station; 0 when outside the table.
int RouteWindLevel(int station, int level, int* altitude, int* direction, int* speed, int* temperature);
// The entry of a waypoint: the last one of that name, else the nearest; -1 none.
int FindRouteStation(const char* ident, double latitude, double longitude);
// Whether waypoint i of a plan of n gets a route weather point: an airport,
// or far enough from the nearest point taken so far.
bool RoutePointWanted(int i, int n);
// 0 no METAR, else 1 + the number of weather cautions.
int CheckIcaoWeather(int airportIndex);

// The "FT" header of the winds-aloft table into RouteWeather.WindsHeader.
void WindsAloftHeader();
// The station line of the winds-aloft table; out holds 1024 characters.
void WindsAloftLine(const char* station, char* out);
// The station's line of the route weather file (out, 1024 characters) and
// its index in the route winds table; -1 none. code is the shared text's
// request code for the reader's log lines.
int ReadWxTxt(const char* station, double latitude, double longitude, char* out, int code = 903);
// The level of the route winds table for an altitude: the first level at or
// above it, or the one below when the altitude is short of the midpoint; the
// highest above them all. first is set when the lowest level was found.
int RouteWindLevelFor(int altitude, bool* first);
// Index of a station in the route winds table, -1 absent.
int FindStationIndex(const char* icao);
