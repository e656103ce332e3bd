// libFuzzer entry for Items.cfg and the manifest built from it (clang
// only): the input is the file; the catalogue is read, then a manifest is
// built for a small passenger flight with some cargo. The catalogue and
// the manifest stay inside their bounds and every text ends inside its
// buffer.
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    Folders.ConfigLoaded = 0;  // the log stays closed
    fuzzenv::Write("SIM/Skyhollow/Config/Items.cfg", data, size);
    // A map type that matches, so the builder loads no map file.
    std::strcpy(MapLookup.LastMapType, "B737");
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 40.0);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -75.0);
    win::Srand(static_cast<unsigned>(size));
    if (LoadItems() != 1) return 0;
    const ItemCatalogue& c = ManifestItems;
    FUZZ_CHECK(c.Count >= 0 && c.Count <= ItemCatalogueMax);
    for (int i = 0; i < c.Count; ++i) {
        FUZZ_CHECK(fuzzenv::Ends(c.Items[i].Code, sizeof c.Items[i].Code));
        FUZZ_CHECK(fuzzenv::Ends(c.Items[i].Description, sizeof c.Items[i].Description));
        FUZZ_CHECK(fuzzenv::Ends(c.Items[i].Origins, sizeof c.Items[i].Origins));
    }
    Plan.PaxCount = 6;
    Plan.PlannedPayload = 3000;
    Plan.AvgBaggage = 30;
    Plan.CargoFlags = size % 16;
    BuildManifest();
    for (int leg = 0; leg < ManifestLegCount; ++leg) {
        FUZZ_CHECK(Manifest.LineCount[leg] >= 0 && Manifest.LineCount[leg] <= ManifestLineMax);
        for (int i = 0; i < Manifest.LineCount[leg]; ++i) {
            const ManifestLine& l = Manifest.Lines[leg][i];
            FUZZ_CHECK(fuzzenv::Ends(l.Code, sizeof l.Code));
            FUZZ_CHECK(fuzzenv::Ends(l.Description, sizeof l.Description));
        }
    }
    return 0;
}
