// libFuzzer entry for the shared rings' reader and writer (built with clang
// only; SimRing.FuzzBodyOnSeeds runs the same body in every build).
#include "../ring_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RingFuzzOne(data, size); }
