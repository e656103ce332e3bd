// libFuzzer entry for the command decoder (built with clang only; the gtest
// LinkFuzz runs the same checks in every build).
#include <cassert>
#include <cmath>
#include <cstring>

#include "module/linkdecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LinkCommand c;
    const int r = DecodeLinkCommand(data, size, &c);
    assert(std::strlen(c.text) < sizeof c.text);
    if (r != LINK_OK) return 0;
    assert(std::isfinite(c.value));
    if (c.code == MC_REGISTER_LVAR || c.code == MC_REGISTER_SET_LVAR) assert(c.index >= 0 && c.index < 256);
    if (c.code == MC_KEY_EVENT) assert(c.index >= KeyEventFirst && c.index <= KeyEventLast);
    if (c.code == MC_CALC_CODE) assert(IsLinkCalcCode(c.text));
    if (c.code == MC_PLAY_SOUND || c.code == MC_PLAY_NAMED) assert(IsSoundFilePath(c.text));
    return 0;
}
