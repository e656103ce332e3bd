// A Prepar3D add-ons.cfg (ANSI or UTF-16LE) and the packages it names.
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    fuzzenv::Write("SIM/Addons/Package/add-on.xml",
                   "<Category>SimObjects</Category>\n<Path>SimObjects\\Airplanes</Path>\n");
    fuzzenv::Write("SIM/add-ons.cfg", data, size);
    ReadAddOnsCfg("C:\\SIM\\add-ons.cfg");
    FUZZ_CHECK(AdminStart.AddOnFolderCount >= 0 && AdminStart.AddOnFolderCount <= AddOnFolderMax);
    for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) {
        const char* f = AdminStart.AddOnFolderList[i];
        const size_t n = strnlen(f, sizeof AdminStart.AddOnFolderList[i]);
        FUZZ_CHECK(n > 0 && n < sizeof AdminStart.AddOnFolderList[i] && f[n - 1] == '\\');
    }
    return 0;
}
