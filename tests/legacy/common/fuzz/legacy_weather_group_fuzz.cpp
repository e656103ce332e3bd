// The older gauge's weather and cloud words, one word an input.
#include <cstdint>
#include <cstring>

#include "weather_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxfuzz::Fresh();
    using namespace legacy;
    // The array starts zeroed and at most 79 bytes are copied, so the word stays terminated.
    char word[80] = {};
    std::memcpy(word, data, size < sizeof word - 1 ? size : sizeof word - 1);
    const int r = DecodeWeatherGroup(word);
    FUZZ_CHECK(r == 1 || r == -1);
    for (int k = 0; k < 12; ++k) {
        DecodeCloudLayer(word);
        // Moves on to the next layer as a parser would, but stops at the last slot, so later
        // rounds decode into that one.
        if (Metar.LayerCount < CloudLayerMax - 1) ++Metar.LayerCount;
    }
    FUZZ_CHECK(IsNumber(word) == 1 || IsNumber(word) == -1);
    FUZZ_CHECK(IsAlpha(word) == 1 || IsAlpha(word) == -1);
    wxfuzz::CheckFields();
    return 0;
}
