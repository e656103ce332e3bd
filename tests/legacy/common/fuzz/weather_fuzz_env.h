#pragma once
// The older product tree the weather fuzz programs read: drive C: mapped
// to a temporary folder made once per process, C:\FSX the current folder.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "legacy/common/config.h"
#include "legacy/common/weather.h"
#include "platform/win/paths.h"
#include "fuzz_check.h"
#include "tests/legacy/fuzz_drive.h"

namespace wxfuzz {

inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/skh_legacy_wx_fuzz_XXXXXX";
        return legacyfuzzdrive::MapDriveC(tmpl, {"FSX/Skyhollow/Data", "FSX/Skyhollow/Config"});
    }();
    return root;
}

inline void Fresh() {
    Root();
    legacy::ResetLegacyConfig();
    legacy::ResetWeather();
    legacy::WxLinks = legacy::WeatherLinks{};
}

// What every decode must leave: terminated texts and counts in bounds.
inline void CheckFields() {
    using namespace legacy;
    FUZZ_CHECK(strnlen(Metar.Station, sizeof Metar.Station) < sizeof Metar.Station);
    FUZZ_CHECK(Metar.LayerCount >= 0 && Metar.LayerCount <= CloudLayerMax);
    FUZZ_CHECK(Metar.WindsCount >= 0 && Metar.WindsCount <= WindsAloftMax);
    for (const CloudLayerFields& l : Metar.Layers) FUZZ_CHECK(strnlen(l.Type, sizeof l.Type) < sizeof l.Type);
    FUZZ_CHECK(strnlen(WxText.Rebuilt, sizeof WxText.Rebuilt) < sizeof WxText.Rebuilt);
    FUZZ_CHECK(strnlen(WxText.Taf, sizeof WxText.Taf) < sizeof WxText.Taf);
    FUZZ_CHECK(strnlen(WxText.Winds, sizeof WxText.Winds) < sizeof WxText.Winds);
    char line[128];
    WeatherSummary(line, sizeof line);
    FUZZ_CHECK(strnlen(line, sizeof line) < sizeof line);
    for (int k = 0; k < CloudLayerMax; ++k) {
        char t[64];
        CloudText(t, k);
        PrecipText(t, k);
        PirepHazardText(t, k);
    }
    WindsAloftHeader();
    FUZZ_CHECK(strnlen(WxText.WindsHeader, sizeof WxText.WindsHeader) < sizeof WxText.WindsHeader);
}

} // namespace wxfuzz
