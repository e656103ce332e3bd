// The simulator's configuration file, ANSI or UTF-16LE.
#include "engine/admin/startup.h"
#include "engine/state/adminstart.h"
#include "tests/engine/admin/fuzz/addonfolders_check.h"
#include "tests/engine/fuzz_env.h"

// Plants the input as FSX.CFG, reads it once the engine and AdminStart are reset, and checks the
// add-on folders the reader leaves.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    ResetAdminStart();
    fuzzenv::Write("SIM/FSX.CFG", data, size);
    ReadSimConfiguration("C:\\SIM\\FSX.CFG");
    CheckAddOnFolderList();
    return 0;
}
