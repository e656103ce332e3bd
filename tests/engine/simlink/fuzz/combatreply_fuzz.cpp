// libFuzzer entry for the combat link's reply decoder.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/simlink/combatrecords.h"
#include "platform/win/saturate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CombatReply r;
    const int rc = DecodeCombatReply(data, size, &r);
    if (rc == COMBAT_SHORT && size >= static_cast<size_t>(CombatReplySize)) std::abort();
    // Every value is a number the program can cut to an integer.
    volatile int sink = 0;
    for (double v : r.Values) {
        if (!std::isfinite(v)) std::abort();
        sink = SaturateInt(v);
    }
    (void)sink;
    return 0;
}
