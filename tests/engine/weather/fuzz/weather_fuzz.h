#pragma once
// The weather readers of outside input, each fed one input: a METAR text,
// a forecast text with placeholder times, a weather file of each form, the
// station list, a simulator observation and an FSUIPC weather record. The
// libFuzzer targets (clang only) and the WeatherFuzz gtest share them.
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/fsuipcweather.h"
#include "engine/weather/weather.h"
#include "platform/win/paths.h"

namespace wxfuzz {

inline void Text(char* out, size_t size, const uint8_t* data, size_t n) {
    if (n > size - 1) n = size - 1;
    std::memcpy(out, data, n);
    out[n] = '\0';
}

inline void CheckReport() {
    const MetarReportState& r = MetarReport;
    assert(r.CloudCount >= 0 && r.CloudCount <= CloudLayerMax);
    assert(std::strlen(r.Station) < sizeof r.Station);
    assert(std::strlen(Weather.ParsedMetarText) < WeatherTextSize);
    assert(WindsAloft.WindsCount >= 0 && WindsAloft.WindsCount <= WindsRowMax);
    for (int i = 0; i < CloudLayerMax; ++i) assert(std::memchr(r.CloudKind[i], 0, sizeof r.CloudKind[i]));
}

inline void Metar(const uint8_t* data, size_t n) {
    Options.DisableLogWx = 1;
    Text(Weather.CurrentMetar, MetarTextSize, data, n);
    const int rc = ParseMetar(1);
    assert(rc == 1 || rc == -1 || rc == -2 || rc == 0);
    CheckReport();
}

inline void Observation(const uint8_t* data, size_t n) {
    Options.DisableLogWx = 1;
    SimLink.SimConnectOpen = 1;
    WeatherRequest.RequestDone = 1;
    Profile.MetarSource = 0;
    Text(Weather.CurrentMetar, MetarTextSize, data, n);
    const int rc = PFSXM();
    assert(rc >= -2 && rc <= 1);
    CheckReport();
}

inline void FsuipcRecord(const uint8_t* data, size_t n) {
    Options.DisableLogWx = 1;
    std::memset(FsuipcWeatherRecord, 0, sizeof FsuipcWeatherRecord);
    std::memcpy(FsuipcWeatherRecord, data, n < sizeof FsuipcWeatherRecord ? n : sizeof FsuipcWeatherRecord);
    ParseFsuipcWeather();
    CheckReport();
}

// The forecast helpers: placeholder times stamped in place, in a buffer
// the size of the input.
inline void Taf(const uint8_t* data, size_t n) {
    std::string s(reinterpret_cast<const char*>(data), n);
    s.push_back('\0');
    const size_t before = std::strlen(s.c_str());
    if (n >= 4) std::memcpy(MetarReport.Station, data, 4);
    MetarReport.Station[4] = '\0';
    StampTafTimes(s.data(), static_cast<int>(s.size()));
    assert(std::strlen(s.c_str()) == before);
    int d, h, m, f, t, v;
    TafTimes(MetarReport.Station, &d, &h, &m, &f, &t, &v);
    ReadWindsEntry(3000, s.c_str());
    assert(WindsAloft.WindsCount <= WindsRowMax);
    WindsAloft.WindsCount = 0;
}

// A scratch product root on drive C: for the file readers (the fuzz
// targets set it up once; the gtest's fixture maps its own).
inline const std::string& Root() {
    static const std::string root = [] {
        char tmpl[] = "/tmp/skh_wxfuzz_XXXXXX";
        std::string r = mkdtemp(tmpl);
        std::string cmd = "mkdir -p " + r + "/SIM/Skyhollow/Config";
        if (std::system(cmd.c_str()) != 0) std::abort();
        win::SetDriveMap('C', r);
        std::strcpy(Folders.RootFolder, "C:\\SIM\\");
        std::strcpy(Folders.ConfigFolder, "Skyhollow\\Config\\");
        return r;
    }();
    return root;
}

inline void WriteFile(const std::string& winPath, const uint8_t* data, size_t n) {
    FILE* f = std::fopen(win::HostPath(winPath.c_str()).c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, n, f);
    std::fclose(f);
}

// The first byte picks the file's name (two names make the double-colon
// form) and the station asked for; the rest is the file.
inline int WeatherFile(const uint8_t* data, size_t n) {
    if (n < 1) return 0;
    Options.DisableLogWx = 1;
    static const char* const Names[3] = {"wx.txt", "iso_wx.dat", "current_wx_snapshot.txt"};
    static const char* const Stations[4] = {"EGLL", "KJF", "EDDFX", "K"};
    const char* name = Names[data[0] % 3];
    const char* icao = Stations[(data[0] / 3) % 4];
    CurrentFlight.CruiseAltitude = (data[0] & 0x80) ? 35000 : 10000;
    Profile.MetarSource = (data[0] & 0x40) ? 1 : 0;
    const std::string path = std::string("C:\\SIM\\") + name;
    WriteFile(path, data + 1, n - 1);
    const int rc = ReadWeatherFile(1, icao, path.c_str());
    assert(rc == 1 || rc == -2 || rc == -1);
    assert(std::strlen(Weather.CurrentMetar) < MetarTextSize);
    assert(std::strlen(Weather.CurrentTaf) < MetarTextSize);
    assert(std::strlen(Weather.WindsText) < WindsTextSize);
    CheckReport();
    return rc;
}

inline void Stations(const uint8_t* data, size_t n) {
    WriteFile("C:\\SIM\\Skyhollow\\Config\\stations.cfg", data, n);
    char icao[8] = "";
    const int d = FindStation(51.0, 0.0, icao);
    assert(d >= -1);
    assert(std::strlen(icao) < 6);
}

} // namespace wxfuzz
