// libFuzzer entry for the combat module's command intake: a record from the
// link area, checked and carried out (no simulator connection, no panel:
// nothing reaches calculator code).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "combat/module/koriv.h"
#include "module/modulestate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        ResetKorivModule();
        return true;
    }();
    (void)once;
    ReceiveCombatCommand(data, size);
    if (Koriv.lvarCount < 0 || Koriv.lvarCount > KorivLvarSlots) std::abort();
    for (int i = 0; i < Koriv.lvarCount; ++i) {
        const KorivLvarSlot& e = Koriv.lvars[i];
        if (e.slot < 0 || e.slot >= CombatReplyValues) std::abort();
        if (std::strlen(e.name) >= sizeof e.name || !IsCombatLvarName(e.name)) std::abort();
    }
    // A hello empties the table, so long runs keep finding room.
    if (Koriv.lvarCount == KorivLvarSlots) Koriv.lvarCount = 0;
    return 0;
}
