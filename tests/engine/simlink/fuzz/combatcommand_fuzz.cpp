// libFuzzer entry for the combat link's command decoder.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/simlink/combatrecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CombatCommand c;
    const int r = DecodeCombatCommand(data, size, &c);
    if (std::strlen(c.Name) >= sizeof c.Name) std::abort();
    if (r == COMBAT_SHORT) {
        if (size >= static_cast<size_t>(CombatCommandSize) || c.Command != 0) std::abort();
        return 0;
    }
    // What decodes encodes back to the same bytes, but for a cut name.
    uint8_t out[CombatCommandSize];
    EncodeCombatCommand(c, out);
    if (r == COMBAT_OK && std::memcmp(out, data, 24) != 0) std::abort();
    if (std::memcmp(out + 88, data + 88, 16) != 0) std::abort();
    return 0;
}
