// The de-icing table readers (DeIce.cfg, Ice.cfg, HOT.cfg) under libFuzzer
// (clang only). The first byte chooses the table (0 DeIce.cfg, 1 Ice.cfg,
// 2 HOT.cfg), the next the intensity letter, the rest is the file.
// Whatever the file holds, the fluid flags stay 0 or 1, the restriction is
// one of its values and the readers' arithmetic stays inside int.
#include "engine/groundops/ramp.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzzenv::Fresh();
    // The log stays closed: the readers' lines are not what is tested here.
    Folders.ConfigLoaded = 0;
    const int table = data[0] % 3;
    const char intensity = "VLMHS?"[data[1] % 6];
    static const char* const names[3] = {"DeIce.cfg", "Ice.cfg", "HOT.cfg"};
    fuzzenv::Write(std::string("SIM/Skyhollow/Config/") + names[table], data + 2, size - 2);
    switch (table) {
    case 0:
        FUZZ_CHECK(LoadDeIce("KSEA") == 1);
        for (int a : Icing.FluidAvailable) FUZZ_CHECK(a == 0 || a == 1);
        FUZZ_CHECK(Icing.StandDeIceRestriction == 0 || Icing.StandDeIceRestriction == 1 ||
                   Icing.StandDeIceRestriction == 3 || Icing.StandDeIceRestriction == 5);
        break;
    case 1: {
        Icing.IcePossible = 1;
        // Whatever the ranges say, the arithmetic stays inside int (UBSan).
        GII("Freezing Fog", intensity, static_cast<int>(data[1]) * 10, -5, 3, 90);
        break;
    }
    default:
        for (int fluid = 0; fluid <= 5; ++fluid) {
            FindHoldover("Freezing Fog", fluid, fluid == 5 ? 0 : 4 - fluid % 4, 50, -5, intensity);
        }
        break;
    }
    return 0;
}
