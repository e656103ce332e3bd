// The older options file under libFuzzer.
#include <cstdint>

#include "legacy/common/config.h"
#include "legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    legacyfuzz::Fresh();
    legacyfuzz::Write("Config/Options.cfg", data, size);
    // Options that cannot be read whole (not text, no option line) are
    // refused and kept as they are.
    if (legacy::LoadOptions() != 1) FUZZ_CHECK(legacyfuzz::Holds("Config/Options.cfg", data, size));
    legacyfuzz::CheckRecords();
    return 0;
}
