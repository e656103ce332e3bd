// A Prepar3D add-ons.cfg (ANSI or UTF-16LE) and the packages it names.
#include "tests/engine/admin/fuzz/addonfolders_check.h"
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    fuzzenv::Write("SIM/Addons/Package/add-on.xml",
                   "<Category>SimObjects</Category>\n<Path>SimObjects\\Airplanes</Path>\n");
    fuzzenv::Write("SIM/add-ons.cfg", data, size);
    ReadAddOnsCfg("C:\\SIM\\add-ons.cfg");
    CheckAddOnFolderList();
    return 0;
}
