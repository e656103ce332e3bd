// The older gauge's METAR data file: the input is the file; the station
// asked for is the first line's first four characters.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "weather_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxfuzz::Fresh();
    using namespace legacy;
    const std::filesystem::path file = wxfuzz::Root() / "FSX" / "Skyhollow" / "Data" / "wx.txt";
    if (FILE* fp = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
    char station[5] = "KSEA";
    for (size_t k = 0; k < 4 && k < size; ++k)
        if (data[k] > ' ' && data[k] < 127) station[k] = static_cast<char>(data[k]);
    const int r = ReadWeatherLine(station, "C:\\FSX\\Skyhollow\\Data\\wx.txt");
    FUZZ_CHECK(r == 1 || r == -1 || r == -2);
    FUZZ_CHECK(strnlen(WeatherText, WeatherTextSize) < WeatherTextSize);
    wxfuzz::CheckFields();
    return 0;
}
