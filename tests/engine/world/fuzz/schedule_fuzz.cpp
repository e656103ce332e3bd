// The airline schedule, then the walks over what it holds.
#include "engine/world/schedule.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Airlines/TEST AIR_schedule.txt", data, size);
    if (LoadSchedule() != 1) return 0;
    FindScheduleDep(100, "KTST");
    FindScheduleLeg(100, "KPDX");
    MFT(3, 0, "KTST", 1);
    return 0;
}
