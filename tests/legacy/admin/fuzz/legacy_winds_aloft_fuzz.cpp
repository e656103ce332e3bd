// Winds-aloft texts as ParseWindsAloft reads them (the first byte picks the
// mode: '1' the lines this program builds, else the winds product): counts
// in bounds, identifiers and lines terminated, and the nearest-station
// lookup over what was read.
#include <string>

#include "legacy/admin/weatherdownload.h"
#include "tests/legacy/admin/fuzz/admin_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    adminfuzz::Fresh();
    legacy::ResetWindsAloft();
    const int mode = size > 0 && data[0] == '1' ? 1 : 0;
    const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    legacy::ParseWindsAloft(mode, text.c_str());
    // A second fetch adds after the first.
    legacy::ParseWindsAloft(mode, text.c_str());
    const legacy::WindsAloftTable& w = legacy::WindsAloft;
    FUZZ_CHECK(w.LevelCount == 0 || w.LevelCount == legacy::WindsLevelCount);
    FUZZ_CHECK(w.StationCount >= 0 && w.StationCount <= legacy::WindsStationMax);
    FUZZ_CHECK(adminfuzz::Ends(w.LevelLine, sizeof w.LevelLine));
    for (int i = 0; i < w.StationCount; ++i) {
        const legacy::WindsStation& s = w.Stations[i];
        FUZZ_CHECK(std::strlen(s.Icao) == 4);
        FUZZ_CHECK(adminfuzz::Ends(s.Line, sizeof s.Line));
        for (int k = 0; k < legacy::WindsLevelCount; ++k) {
            FUZZ_CHECK(s.Direction[k] >= -500 && s.Direction[k] <= 990);
            FUZZ_CHECK(s.Speed[k] >= 0 && s.Speed[k] <= 199);
            FUZZ_CHECK(s.Temperature[k] >= -99 && s.Temperature[k] <= 99);
        }
    }
    int level = 0;
    const int station = legacy::NearestWindsAloft("KBDL", 30000, &level);
    FUZZ_CHECK(station >= -1 && station < w.StationCount);
    FUZZ_CHECK(station < 0 ? level == -1 : level >= 0 && level < legacy::WindsLevelCount);
    char line[legacy::WindsLineSize];
    legacy::ReadFdLevels("KBDL", text.c_str());
    FUZZ_CHECK(adminfuzz::Ends(legacy::FdLevels.LevelLine, sizeof legacy::FdLevels.LevelLine));
    FUZZ_CHECK(legacy::FdLevels.BasedHour >= 0 && legacy::FdLevels.BasedHour <= 99);
    legacy::FormatStationWindsLine("KBDL", line);
    FUZZ_CHECK(adminfuzz::Ends(line, sizeof line));
    return 0;
}
