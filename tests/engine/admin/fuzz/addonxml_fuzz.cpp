// One package's add-on.xml (ANSI or UTF-16LE).
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    fuzzenv::Write("SIM/Pkg/add-on.xml", data, size);
    ReadAddOnXml("C:\\SIM\\Pkg");
    FUZZ_CHECK(AdminStart.AddOnFolderCount >= 0 && AdminStart.AddOnFolderCount <= AddOnFolderMax);
    for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) {
        const char* f = AdminStart.AddOnFolderList[i];
        const size_t n = strnlen(f, sizeof AdminStart.AddOnFolderList[i]);
        FUZZ_CHECK(n > 0 && n < sizeof AdminStart.AddOnFolderList[i] && f[n - 1] == '\\');
    }
    return 0;
}
