#pragma once
// The route weather's readers of outside input: the route weather file read
// for a station, and winds-aloft text as PWA reads it back. The libFuzzer
// target (clang only) and a gtest share them.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/state/airports.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/routeweather.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/weather/route.h"
#include "engine/weather/windsaloft.h"
#include "weather_fuzz.h"

namespace routefuzz {

inline void KnownStation() {
    if (AirportTable.Count > 0) return;
    AirportTable.Count = 1;
    std::strcpy(AirportTable.Icao[0], "KAAA");
    std::strcpy(AirportTable.ListedIcao[0], "KAAA");
    AirportTable.Lat[0] = 40.0;
    AirportTable.Lon[0] = -75.0;
}

inline void CheckTables() {
    assert(WindsStationTable.Count >= 0 && WindsStationTable.Count <= WindsStationMax);
    assert(RouteWeather.Count >= 0 && RouteWeather.Count <= RoutePointMax);
    for (int i = 0; i < WindsStationTable.Count; ++i)
        assert(std::memchr(WindsStationTable.Stations[i].Line, 0, WindsLineSize));
}

// The first byte picks the station mode of PWA; the rest is winds text. The
// station lines written back from what was read keep their fixed width.
inline void WindsText(const uint8_t* data, size_t n) {
    if (n < 1) return;
    Options.DisableLogWx = 1;
    KnownStation();
    ResetWindsStationTable();
    std::string text(reinterpret_cast<const char*>(data + 1), n - 1);
    PWA(data[0] & 1, text.c_str());
    CheckTables();
    char line[WeatherTextSize];
    WindsAloftLine("KAAA", line);
    assert(std::strlen(line) == 74);
}

// The input is the route weather file; the first byte picks the station.
inline void RouteFile(const uint8_t* data, size_t n) {
    if (n < 1) return;
    Options.DisableLogWx = 1;
    KnownStation();
    Profile.MetarData[0] = '\0';
    Profile.MetarStale = 48;
    wxfuzz::WriteFile("C:\\SIM\\Skyhollow\\Data\\Metars\\wx.txt", data + 1, n - 1);
    ResetWindsStationTable();
    char line[WeatherTextSize];
    const int r = ReadWxTxt((data[0] & 1) ? "KAAA" : "", 40.0, -75.0, line);
    assert(r >= -1 && r < WindsStationMax);
    assert(std::strlen(line) < WeatherTextSize);
    CheckTables();
}

} // namespace routefuzz
