// libFuzzer entry for the socket stream's readers (built with clang only;
// SimWire.FuzzBodyOnRecordedStreams runs the same body in every build).
#include "../wire_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return WireFuzzOne(data, size); }
