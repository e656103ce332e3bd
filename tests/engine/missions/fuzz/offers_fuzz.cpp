// libFuzzer entry for the offer scans and the campaign reader (built with
// clang only; the gtest OffersFuzz runs the same checks in every build).
#include <cstddef>
#include <cstdint>

#include "offers_fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    offersfuzz::RunOffersInput(data, size);
    return 0;
}
