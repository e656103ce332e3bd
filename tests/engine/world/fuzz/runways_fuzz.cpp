// R5.csv: the runways of one airport, then the choices made from them.
#include <cmath>

#include "engine/world/runways.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    fuzzenv::Write("SIM/R5.csv", data, size);
    LoadR5("KTST");
    GetActiveRunways(1, "KTST", 270, 12, 20);
    GetActiveRunways(0, "KTST", 90, 5, 0);
    OnRunway(47.45, -122.31);
    char text[16];
    // Highest is an index, not a count, so the loop includes it. The second bound keeps i inside
    // Runways whatever value Highest has after a load.
    for (int i = 0; i <= RunwayTable.Highest && i < RunwayMax; ++i) {
        RunwayText(RunwayTable.Runways[i].Number, text);
        FUZZ_CHECK(std::strlen(text) < sizeof text);
        FindReciprocalRunway(i);
    }
    int surface = 0, length = 0;
    // Surface and length are not checked; the call only has to survive the loaded rows.
    RunwaySuitable(0, 6000, &surface, &length, 1);
    return 0;
}
