#pragma once
// The Administrator's forms of the runway choice by wind and of the
// destination's braking class. The Administrator has no aircraft and gets
// its weather through FetchStationWeather, so these differ from the
// device's (engine/world/runways.h, engine/monitor/monitor.h) and carry
// their own names.

namespace admin {

// mode 1 take-off, 0 landing. The wind is fetched (request 2101) when the
// airport is not the station decoded last or no wind was given. 0 when the
// airport has no runway table, else 1 with RunwayChoice filled.
int GetActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust);

// The braking class of the station of the METAR decoded last (its
// precipitation, intensity and temperature), with its persistence timer.
void UpdateRunwayCondition();

} // namespace admin
