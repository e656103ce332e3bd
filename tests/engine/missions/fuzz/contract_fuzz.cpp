// libFuzzer entry for the contract reader (built with clang only; the
// gtest ContractFuzz runs the same checks in every build).
#include <cstddef>
#include <cstdint>

#include "contract_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    contractfuzz::RunContractInput(data, size);
    return 0;
}
