// The older airport table under libFuzzer: the input is Airports.cfg, and
// also the military list and the exception list (first byte '1'). Every
// loaded airport is found again by its code, and a single load of it reads
// the same fields.
#include <cstdint>
#include <cstring>

#include "world_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    worldfuzz::Fresh();
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    legacyfuzz::Write("Config/Airports.cfg", data, size);
    if (choice == '1') {
        legacyfuzz::Write("Config/military.cfg", data, size);
        legacyfuzz::Write("Config/exceptions.cfg", data, size);
    }
    // A window that keeps every complete line.
    Performance.GrassTaxi = 1;
    Performance.Range = 2000000000;
    Performance.MinRunway = 0;
    FUZZ_CHECK(LSA() == 1);
    worldfuzz::CheckAirports();
    const int loaded = Airports.Count;
    for (int i = 0; i < loaded && i < 64; ++i) {
        char icao[IcaoSize];
        std::memcpy(icao, Airports.Icao[i], IcaoSize);
        const int found = FindIcao(icao);
        FUZZ_CHECK(found >= 0 && found <= i);
        FUZZ_CHECK(std::strcmp(Airports.Icao[found], icao) == 0);
        FUZZ_CHECK(Airports.Count == loaded);
        FUZZ_CHECK(ReadAirportInfo(icao) == 1);
        FUZZ_CHECK(std::strcmp(AirportInfo.Icao, icao) == 0);
        GetAirportException(icao);
    }
    if (loaded > 0 && loaded < AirportMax) {
        char icao[IcaoSize];
        std::memcpy(icao, Airports.Icao[0], IcaoSize);
        FUZZ_CHECK(AddAirport(icao) == 1);
        FUZZ_CHECK(Airports.Count == loaded + 1);
        FUZZ_CHECK(std::strcmp(Airports.Icao[loaded], icao) == 0);
    }
    NearestAirport(10.0, 20.0, 1);
    PickAirportAhead(90, 45, 0, 500);
    GetCurrentAirport(1);
    worldfuzz::CheckAirports();
    return 0;
}
