// Winds-aloft forecast text, in the four-letter ('1') or three-letter ('0')
// station form.
#include <string>

#include "engine/weather/windsaloft.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    const std::string text(reinterpret_cast<const char*>(in.data), in.size);
    PWA(in.choice, text.c_str());
    FUZZ_CHECK(WindsStationTable.Count >= 0 && WindsStationTable.Count <= WindsStationMax);
    return 0;
}
