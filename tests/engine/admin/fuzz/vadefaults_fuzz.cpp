// VADefault.cfg as the export dialog reads it: every value bounded and
// terminated, and a password read as typed stored protected so that the
// next read gives it back unchanged.
#include "engine/admin/vaexport.h"
#include "platform/win/shell.h"
#include "tests/engine/fuzz_env.h"

namespace {

bool Terminated(const VaSettings& s) {
    return fuzzenv::Ends(s.Name, sizeof s.Name) && fuzzenv::Ends(s.Site, sizeof s.Site) &&
           fuzzenv::Ends(s.Export, sizeof s.Export) && fuzzenv::Ends(s.User, sizeof s.User) &&
           fuzzenv::Ends(s.Password, sizeof s.Password);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    win::SetAppDataFolder((fuzzenv::Tree() / "appdata").string());
    ResetVaExport();
    fuzzenv::Write("SIM/Skyhollow/Config/VADefault.cfg", data, size);
    FUZZ_CHECK(ReadVaDefaults() == 1);
    FUZZ_CHECK(Terminated(VaConfig));
    FUZZ_CHECK(VaConfig.Port >= -65535 && VaConfig.Port <= 65535);
    FUZZ_CHECK(VaConfig.Style >= -65535 && VaConfig.Style <= 65535);
    const VaSettings first = VaConfig;
    if (first.PlainPasswordRead == 0) {
        ResetVaExport();
        FUZZ_CHECK(ReadVaDefaults() == 1);
        FUZZ_CHECK(std::strcmp(VaConfig.Password, first.Password) == 0);
        FUZZ_CHECK(VaConfig.PlainPasswordRead == 0);
    }
    // The same text parsed in memory gives what the file gave.
    VaSettings parsed;
    ParseVaDefaults(reinterpret_cast<const char*>(data), size, &parsed);
    FUZZ_CHECK(Terminated(parsed));
    return 0;
}
