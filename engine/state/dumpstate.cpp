#include "engine/state/dumpstate.h"

#include <cstring>

int TdzResult = TDZ_NOT_APPLICABLE;
char TdzText[TdzTextSize];

namespace {
// Used for both the static start and the reset, so the two cannot drift apart; -1 means no
// service.
DumpInputs StartValues() {
    DumpInputs d{};
    d.CabinService.Code = -1;
    return d;
}
} // namespace

DumpInputs DumpIn = StartValues();

void ResetDumpState() {
    TdzResult = TDZ_NOT_APPLICABLE;
    std::memset(TdzText, 0, sizeof TdzText);
    DumpIn = StartValues();
}
