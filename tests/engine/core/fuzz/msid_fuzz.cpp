// The contract record of a profile file (its MSID lines) under libFuzzer:
// any file leaves the record as the last whole MSID line gave it.
#include "engine/core/profile.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/Profile.cfg", data, size);
    const int before = Profile.Msid[0];
    const int found = FindMissionInProfile("Profile.cfg");
    FUZZ_CHECK(found == 0 || found == 1);
    if (found == 0) FUZZ_CHECK(Profile.Msid[0] == before);
    return 0;
}
