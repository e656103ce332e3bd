// libFuzzer entry for the flight restore's reader (built with clang only;
// the gtest RestoreFuzzChecks runs the same checks in every build).
#include "restore_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    restorecheck::CheckSaveBody(data, size);
    return 0;
}
