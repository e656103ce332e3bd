#pragma once
// Runways of one airport from R5.csv in the runway-data folder: loading and
// box geometry, the active runways for a wind, the runway the aircraft
// stands on, runway texts and the surface and length check of an airport.
// State lives in engine/state/airports.h (RunwayTable, RunwayChoice).

// 1 after reading (also with no runway found); -1 when R5.csv fails to open
// now or failed before in this run.
int LoadR5(const char* icao);
// mode 1 takeoff, 0 landing. 0 when the airport has no runways, else 1 with
// RunwayChoice.ActiveList / ActiveCount filled. Each build links its own:
// the device's (engine/monitor/device) is DeviceActiveRunways, which fetches
// a missing wind from the engine's weather; the Administrator's
// (engine/admin/forms) fetches it through the Administrator's sources.
int GetActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust);
int DeviceActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust);
// What both forms share: the runway table loaded for icao and, when the
// wind given is not for the reported station or is calm and unset, the
// wind fetched through fetchWind into MetarReport before the ranking.
int ActiveRunwaysFetching(int mode, const char* icao, int windDirection, int windSpeed, int gust,
                          void (*fetchWind)(const char* icao));
// The choice of GetActiveRunways over the loaded runway table for a wind
// already known; 0 when the table holds no runway.
int RankActiveRunways(int mode, int windDirection, int windSpeed, int gust);
int FindRunwayByNumber(int number);
int FindReciprocalRunway(int index);
// The runway number the aircraft stands on, 0 none, -1 no runway data; in
// the air the current runway number unchanged.
int OnRunwayEx(double latitude, double longitude, int mode);
int OnRunway(double latitude, double longitude);
// "14L", "9R", "N - S(W)", "--" for a negative number. text holds 16.
void RunwayText(int number, char* text);
// 0 surface unsuitable, 1 runways too short, 2 suitable.
int RunwaySuitable(int index, int required, int* surface, int* length, int scheduled);

// The Windows path of R5.csv (room for 2100 characters).
void RunwayFilePath(char* path, int size);
