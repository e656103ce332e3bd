// The older VADefault.cfg as the older Administrator reads it: every value
// within the older lengths and terminated; a password read as typed is
// stored protected, after which the file reads back to the same values.
#include <string>

#include "legacy/admin/vasettings.h"
#include "tests/legacy/admin/fuzz/admin_fuzz_env.h"

namespace {

bool WithinLengths(const VaSettings& s) {
    return std::strlen(s.Name) <= legacy::VaTextMax && std::strlen(s.Site) <= legacy::VaTextMax &&
           std::strlen(s.Export) <= legacy::VaTextMax && std::strlen(s.User) <= legacy::VaLoginMax &&
           std::strlen(s.Password) <= legacy::VaLoginMax;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    adminfuzz::Fresh();
    ResetVaExport();
    const std::filesystem::path file = adminfuzz::Root() / "FSX" / "Skyhollow" / "Config" / "VADefault.cfg";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    FUZZ_CHECK(legacy::ReadVaSettings() == 1);
    FUZZ_CHECK(WithinLengths(VaConfig));
    const VaSettings first = VaConfig;
    // A plain password was rewritten protected; either way the file now
    // reads back to the values in memory.
    if (legacy::WriteVaSettings() == 1) {
        ResetVaExport();
        FUZZ_CHECK(legacy::ReadVaSettings() == 1);
        FUZZ_CHECK(VaConfig.PlainPasswordRead == 0);
        FUZZ_CHECK(std::strcmp(VaConfig.Password, first.Password) == 0);
        FUZZ_CHECK(std::strcmp(VaConfig.User, first.User) == 0);
    }
    VaSettings parsed;
    legacy::ParseVaSettings(reinterpret_cast<const char*>(data), size, &parsed);
    FUZZ_CHECK(WithinLengths(parsed));
    return 0;
}
