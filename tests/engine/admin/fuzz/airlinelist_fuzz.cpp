// The Airlines folder walk: any airline file keeps the profile's airline
// list within its bounds.
#include <cstring>

#include "engine/admin/pages.h"
#include "engine/state/profile.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    fuzzenv::Write("SIM/Skyhollow/Airlines/Fuzz Air.cfg", data, size);
    fuzzenv::Write("SIM/Skyhollow/Airlines/Other.CFG", data, size);
    ListAirlineFiles();
    if (Profile.AirlineCount < 0 || Profile.AirlineCount > AirlineNameMax) __builtin_trap();
    for (int i = 0; i < Profile.AirlineCount; ++i)
        if (!std::memchr(Profile.Airlines[i], '\0', sizeof Profile.Airlines[i])) __builtin_trap();
    return 0;
}
