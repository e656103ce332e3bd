// no_scan_folders.txt and the rules it leaves.
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    fuzzenv::Write("SIM/Skyhollow/Config/no_scan_folders.txt", data, size);
    LoadIgnoreRules();
    FUZZ_CHECK(IgnoreRules.Count >= 0 && IgnoreRules.Count <= IgnoreRuleMax);
    for (int i = 0; i < IgnoreRules.Count; ++i) {
        const char* r = IgnoreRules.Rules[i];
        FUZZ_CHECK(fuzzenv::Ends(r, IgnoreRuleSize));
        const size_t n = std::strlen(r);
        // Five characters at least, or fewer when a "\" cut it right after.
        FUZZ_CHECK(n >= 2 && r[0] == '\\' && (n >= 5 || r[n - 1] == '\\'));
        // No rule may hide the simulator's own folders.
        FUZZ_CHECK(!std::strstr(r, "\\SIMO") && !std::strstr(r, "\\AIRP"));
        for (int k = 0; k < i; ++k) FUZZ_CHECK(std::strcmp(IgnoreRules.Rules[k], r) != 0);
    }
    // The protected texts keep every rule off this path.
    FUZZ_CHECK(!IsIgnoredFolder("C:\\Program Files\\SimObjects\\Airplanes"));
    return 0;
}
