// Scenery.cfg: the simulator's scenery library, FSX's place ('0') or
// FS2004's ('1').
#include "engine/state/scenery.h"
#include "engine/world/externals.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    ResetSceneryState();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    // The one value picks both the file written and the kind the reader is told, so the two cannot
    // disagree. PD/ in the fuzz tree is C:\PD to the reader.
    const int kind = in.choice == 0 ? 10 : 9;
    fuzzenv::Write(kind == 10 ? "PD/MICROSOFT/FSX/SCENERY.CFG" : "PD/MICROSOFT/FS9/SCENERY.CFG", in.data, in.size);
    FUZZ_CHECK(ReadSceneryCfg("C:\\PD", kind) == 1);
    const SceneryAreaTable& t = SceneryAreaList;
    FUZZ_CHECK(t.Count >= 0 && t.Count <= SceneryAreaMax);
    for (int i = 0; i < t.Count; ++i) {
        // An entry that is counted must have a Local text, so a section without one may not be
        // listed.
        FUZZ_CHECK(fuzzenv::Ends(t.Local[i], sizeof t.Local[i]) && t.Local[i][0]);
        FUZZ_CHECK(t.Active[i] == 0 || t.Active[i] == 1);
    }
    return 0;
}
