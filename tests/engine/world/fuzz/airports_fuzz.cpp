// airports.cfg: the loader around the aircraft, then the search of airports
// in a distance band from the first one ('1' in front), or lookups of the
// rows' identifiers and of one the file may lack, asked twice ('2').
#include <cmath>

#include "engine/world/airports.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 3);
    fuzzenv::Write("SIM/Skyhollow/Config/airports.cfg", in.data, in.size);
    AirportTable.Count = 0;
    LoadAirports();
    worldfuzz::CheckAirportRows();
    if (in.choice == 1 && AirportTable.Count > 0) {
        char icao[8];
        scpy(icao, sizeof icao, AirportTable.Icao[0]);
        LSA(icao, 0, 500, 0);
        worldfuzz::CheckAirportRows();
    }
    if (in.choice == 2) {
        for (int i = 0; i < AirportTable.Count && i < 64; ++i) {
            char icao[8];
            scpy(icao, sizeof icao, AirportTable.ListedIcao[i]);
            const int row = FindIcao(icao);
            FUZZ_CHECK(row < AirportTable.Count);
        }
        for (int i = 0; i < 2; ++i) {
            char absent[8] = "QZQZ";
            FindIcao(absent);
        }
        worldfuzz::CheckAirportRows();
    }
    return 0;
}
