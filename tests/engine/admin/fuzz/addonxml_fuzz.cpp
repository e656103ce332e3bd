// One package's add-on.xml (ANSI or UTF-16LE).
#include "tests/engine/admin/fuzz/addonfolders_check.h"
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

// Plants the input as a package's add-on.xml, reads that package's folder into reset state and
// checks the resulting folder list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    fuzzenv::Write("SIM/Pkg/add-on.xml", data, size);
    ReadAddOnXml("C:\\SIM\\Pkg");
    CheckAddOnFolderList();
    return 0;
}
