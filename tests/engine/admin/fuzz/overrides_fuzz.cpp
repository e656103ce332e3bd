// One override definition, read for the My Fleet lists ('0') or as a fleet
// entry ('1').
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

// Writes the input as one override file and sends it down one of two readers: LoadOverrides, whose
// result is counted in MyFleetList, or ReadOverrideFile, which fills fleet slot 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    fuzzenv::Write("SIM/Skyhollow/Aircraft/Overrides/Folder_N1.cfg", in.data, in.size);
    if (in.choice == 0) {
        LoadOverrides("Folder_N1.cfg", 1);
        FUZZ_CHECK(MyFleetList.Count >= 0 && MyFleetList.Count <= 1);
        // A file may add no entry, so the first one is looked at only when the count says it
        // exists.
        if (MyFleetList.Count) {
            const MyFleetEntry& e = MyFleetList.Entries[0];
            FUZZ_CHECK(fuzzenv::Ends(e.displayName, sizeof e.displayName));
            FUZZ_CHECK(e.warningLevel >= 0 && e.warningLevel <= 3);
        }
        return 0;
    }
    if (ReadOverrideFile(0, "Folder_N1.cfg")) {
        const FleetEntry& e = *FleetSlot(0);
        FUZZ_CHECK(e.maxGrossWeight >= 2000 && e.emptyWeight >= 1000);
        FUZZ_CHECK(fuzzenv::Ends(e.name, sizeof e.name) && fuzzenv::Ends(e.folderName, sizeof e.folderName));
        // Compares six characters only, so whatever follows "Folder" in the name is left open.
        FUZZ_CHECK(std::strncmp(e.folderName, "Folder", 6) == 0);
    }
    return 0;
}
