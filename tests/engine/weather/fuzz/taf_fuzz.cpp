// libFuzzer entry (clang builds only; the WeatherFuzz gtest runs the same
// reader in every build).
#include "weather_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxfuzz::Taf(data, size);
    return 0;
}
