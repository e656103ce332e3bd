// The fuel box of the dispatch page: any text, any fuel density.
#include <cstring>
#include <string>

#include "engine/admin/dispatch.h"
#include "engine/state/aircraft.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the density, the rest is the typed text.
    Plane.PlaneFuelType = static_cast<int8_t>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int pounds = ParseFuelText(text.c_str());
    // A bare number of pounds comes back as typed.
    if (!text.empty() && text.size() < 8 && text.find_first_not_of("0123456789") == std::string::npos)
        FUZZ_CHECK(pounds == std::stoi(text));
    (void)pounds;
    return 0;
}
