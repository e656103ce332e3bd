// The older options file under libFuzzer.
#include <cstdint>

#include "legacy/common/config.h"
#include "legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    legacyfuzz::Fresh();
    legacyfuzz::Write("Config/Options.cfg", data, size);
    FUZZ_CHECK(legacy::LoadOptions() == 1);
    legacyfuzz::CheckRecords();
    return 0;
}
