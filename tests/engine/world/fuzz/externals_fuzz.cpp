// Config\Externals.cfg: the external weather program list, with and without
// an iso_wx.dat beside it ('1' in front: the file is there).
#include "engine/state/scenery.h"
#include "engine/world/externals.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    ResetSceneryState();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    fuzzenv::Write("SIM/Skyhollow/Config/Externals.cfg", in.data, in.size);
    if (in.choice == 1) fuzzenv::Write("SIM/Skyhollow/Config/iso_wx.dat", "x");
    else fuzzenv::Remove("SIM/Skyhollow/Config/iso_wx.dat");
    FUZZ_CHECK(LoadExternals() == 1);
    const ExternalWeatherTable& t = ExternalWeatherList;
    FUZZ_CHECK(t.Count >= 0 && t.Count <= ExternalWeatherMax);
    int iso = 0;
    for (int i = 0; i < t.Count; ++i) {
        FUZZ_CHECK(fuzzenv::Ends(t.Name[i], sizeof t.Name[i]) && t.Name[i][0]);
        FUZZ_CHECK(fuzzenv::Ends(t.Path[i], sizeof t.Path[i]) && t.Path[i][0]);
        FUZZ_CHECK(fuzzenv::Ends(t.Kind[i], sizeof t.Kind[i]) && t.Kind[i][0]);
        if (std::strcmp(t.Name[i], "ORVO ISO") == 0) ++iso;
    }
    // With the iso file there, an entry of that name is always listed.
    if (in.choice == 1 && t.Count < ExternalWeatherMax) FUZZ_CHECK(iso >= 1);
    return 0;
}
