// airports.cfg: the loader around the aircraft, then the search of airports
// in a distance band from the first one ('1' in front).
#include <cmath>

#include "engine/world/airports.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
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
    return 0;
}
