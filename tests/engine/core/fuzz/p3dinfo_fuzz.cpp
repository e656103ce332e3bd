// P3dInfo.cfg under the root's Config folder.
#include "engine/core/options.h"
#include "tests/engine/fuzz_env.h"

// Feeds arbitrary bytes to LoadP3dInfo and checks that the root folder still ends in a NUL inside
// its array.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/P3dInfo.cfg", data, size);
    LoadP3dInfo("C:\\SIM\\");
    FUZZ_CHECK(std::strlen(Folders.RootFolder) < sizeof Folders.RootFolder);
    return 0;
}
