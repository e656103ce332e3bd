// libFuzzer entry (clang builds only; the WeatherFuzz gtest runs the same
// reader in every build). The input is decoded as a simulator observation,
// then taken as a plain METAR that the stand-in simulator turns into its
// observation text, which is decoded in turn.
#include "platform/sim/world.h"
#include "weather_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wxfuzz::Observation(data, size);
    std::string metar(reinterpret_cast<const char*>(data), size);
    metar.resize(std::strlen(metar.c_str()));
    const std::string text = sim::ObservationText(metar);
    wxfuzz::Observation(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return 0;
}
