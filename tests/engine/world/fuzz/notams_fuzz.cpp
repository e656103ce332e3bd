// The NOTAM files: Notams_user.txt ('0') or Notams_skh.txt ('1'), asked for
// each phase.
#include "engine/world/exceptions.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    fuzzenv::Write(in.choice == 0 ? "SIM/Skyhollow/Config/Notams_user.txt" : "SIM/Skyhollow/Config/Notams_skh.txt",
                   in.data, in.size);
    // One file is loaded six times, twice for each phase: once with "*" and a negative last
    // argument, once with "16L" and a positive one. The count is checked after each load, before
    // the next can replace it.
    for (const char* phase : {"DEPT", "ARRV", "APCH"}) {
        LoadNotams("KTST", phase, "*", -5);
        FUZZ_CHECK(NotamList.Count >= 0 && NotamList.Count <= NotamEntryMax);
        LoadNotams("KTST", phase, "16L", 20);
        FUZZ_CHECK(NotamList.Count >= 0 && NotamList.Count <= NotamEntryMax);
    }
    return 0;
}
