// libFuzzer entry for the combat link's reply decoder.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/simlink/combatrecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CombatReply r;
    const int rc = DecodeCombatReply(data, size, &r);
    if (rc == COMBAT_SHORT && size >= static_cast<size_t>(CombatReplySize)) std::abort();
    for (double v : r.Values)
        if (!std::isfinite(v)) std::abort();
    // The values a program cuts to integers stay defined.
    volatile long long sink = 0;
    for (double v : r.Values) sink = sink + static_cast<long long>(std::fmax(-1e18, std::fmin(1e18, v)));
    return 0;
}
