// libFuzzer entry for the combat program's window preferences reader.
#include <cstdint>
#include <string>

#include "combat/program/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvx::Preferences = {};
    const std::string text(reinterpret_cast<const char*>(data), size);
    kvx::ParsePreferencesText(text.c_str());
    return 0;
}
