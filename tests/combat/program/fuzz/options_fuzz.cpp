// libFuzzer entry for the combat program's options reader.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "combat/program/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvx::ResetCombatOptions();
    const std::string text(reinterpret_cast<const char*>(data), size);
    kvx::ParseOptionsText(text.c_str());
    return 0;
}
