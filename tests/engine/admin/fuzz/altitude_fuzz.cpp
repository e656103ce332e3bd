// Typed altitudes of the dispatch page in either unit setting.
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/state/profile.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    int altitude = 0;
    std::memcpy(&altitude, data + 1, sizeof altitude);
    Profile.Altitude = data[0] & 1;
    const int feet = ParseAltitude(altitude);
    if (Profile.Altitude) FUZZ_CHECK(feet == altitude);
    // Metres never shrink and keep their sign.
    else FUZZ_CHECK(altitude >= 0 ? feet >= altitude : feet <= altitude + 1);
    return 0;
}
