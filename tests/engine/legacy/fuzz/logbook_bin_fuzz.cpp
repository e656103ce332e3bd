// The older binary logbook under libFuzzer, with its write-back.
#include "logbook_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    legacyfuzz::RoundTrip(data, size, legacy::LoadLogBin);
    return 0;
}
