// The older runway table under libFuzzer: the input is R5.csv, read for
// the airport of its first line and asked which runway lies under a few
// positions, on the ground.
#include <cstdint>
#include <cstring>
#include <string>

#include "world_fuzz_env.h"

namespace legacy {
// On the ground at the reference point of the table's airport.
double CalcNumber(const char* code) { return std::strcmp(code, "(A:SIM ON GROUND,bool)") == 0 ? 1.0 : 0.0; }
} // namespace legacy

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    worldfuzz::Fresh();
    worldfuzz::WriteSim("R5.csv", data, size);
    const std::string icao = worldfuzz::FirstIcao(data, size);
    FUZZ_CHECK(LoadR5(icao.c_str()) == 1);
    worldfuzz::CheckParking();
    FUZZ_CHECK(std::strcmp(Runways.Icao, icao.c_str()) == 0);
    for (int i = 0; i <= Runways.Last; ++i) FUZZ_CHECK(std::strcmp(Runways.Icao, icao.c_str()) == 0);
    // The current airport is "" (no airport table): OnRunway reloads for it.
    const double positions[][2] = {{0, 0}, {1e-4, 1e-4}, {45.5, -122.3}, {-89.9, 179.9}};
    for (const auto& p : positions) {
        const int r = OnRunway(p[0], p[1]);
        FUZZ_CHECK(r >= -1 && r <= 65535);
        FUZZ_CHECK(Runways.LastDifference >= 0 && Runways.LastDifference <= 180);
    }
    worldfuzz::CheckParking();
    return 0;
}
