// libFuzzer entry for the object interpreter over a contract file (built
// with clang only; the gtest MissionRunFuzz runs the same checks in every
// build).
#include <cstddef>
#include <cstdint>

#include "mission_run_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    missionrunfuzz::RunMissionInput(data, size);
    return 0;
}
