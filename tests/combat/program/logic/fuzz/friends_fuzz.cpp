// libFuzzer entry for the combat program's friends reader (clang only).
#include <cstddef>
#include <cstdint>

#include "tables_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tablesfuzz::RunFriends(data, size);
    return 0;
}
