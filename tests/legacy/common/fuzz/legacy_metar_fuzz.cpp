// The older gauge's weather decoders: the first byte chooses a METAR text
// ('0' and anything else), the simulator's observation text ('1') or
// FSUIPC's weather record ('2'); the rest is the input.
#include <cstdint>
#include <cstring>

#include "weather_fuzz_env.h"

namespace {
int One() { return 1; }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    wxfuzz::Fresh();
    using namespace legacy;
    const uint8_t which = data[0];
    ++data;
    --size;
    if (which == '2') {
        std::memcpy(WxText.Fsuipc, data, size < sizeof WxText.Fsuipc ? size : sizeof WxText.Fsuipc);
        ReadFsuipcWeather();
    } else {
        const size_t n = size < WeatherTextSize - 1 ? size : WeatherTextSize - 1;
        std::memcpy(WeatherText, data, n);
        WeatherText[n] = '\0';
        if (which == '1') {
            WxLinks.SimConnectOpen = One;
            // Not a plain name: the text is not saved (each save syncs the disk).
            std::strcpy(WeatherRequest.Station, "..");
            const int r = GetMetar();
            FUZZ_CHECK(r == 1 || r == -1 || r == 0);
        } else {
            const int r = ParseMetar();
            FUZZ_CHECK(r == 1 || r == -1);
        }
    }
    wxfuzz::CheckFields();
    return 0;
}
