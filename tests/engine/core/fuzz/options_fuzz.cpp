// options.cfg, then written back and read again.
#include "engine/core/options.h"
#include "tests/engine/fuzz_env.h"

// Input that LoadOptions refuses ends the run early; options it accepts must load again from the
// file WriteOptions made, after ResetOptions has run in between.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Config/options.cfg", data, size);
    fuzzenv::Remove("SIM/Skyhollow/Config/options.bak");
    if (LoadOptions() != 1) return 0;
    Options.OptionsOverwriteAllowed = 1;
    if (WriteOptions("") != 1) return 0;
    ResetOptions();
    FUZZ_CHECK(LoadOptions() == 1);
    return 0;
}
