// profile.cfg, then the pilot lookups over what it gave.
#include "engine/core/profile.h"
#include "tests/engine/fuzz_env.h"

// Runs the lookups only on profiles that ReadProfile accepts, then checks that both folder paths
// still end inside their arrays, whatever the file put there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/profile.cfg", data, size);
    if (ReadProfile("profile.cfg") != 1) return 0;
    GetPilotName();
    FindPilot(1);
    SupportsFromSimKind();
    FUZZ_CHECK(std::strlen(Folders.RootFolder) < sizeof Folders.RootFolder);
    FUZZ_CHECK(std::strlen(Folders.ConfigFolder) < sizeof Folders.ConfigFolder);
    return 0;
}
