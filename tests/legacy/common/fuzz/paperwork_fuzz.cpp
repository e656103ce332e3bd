// The paperwork's readers under libFuzzer: the first byte chooses the
// preflight file ('0'), the manifest ('1') or the flight plan ('2'); the
// rest is the file. What was read must keep its tables in bounds, and a
// manifest written from what was read must read back the same.
#include <cstdint>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    std::filesystem::create_directories(legacyfuzz::Product() / "Data/Manifests");
    // The short name and the flight number 7 make up the file names used below; if either changes,
    // the readers will not find the files written here.
    std::snprintf(Airline.ShortName, sizeof Airline.ShortName, "FUZZ");
    CurrentFlight = FlightRecord{};
    CurrentFlight.Logno = 7;
    // Empty input counts as the preflight choice with an empty file. The choice byte is removed
    // only if there is one.
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    if (choice == '1') {
        legacyfuzz::Write("Data/Manifests/FUZZ_manifest_7.txt", data, size);
        ResetLoading();
        FUZZ_CHECK(LoadManifest() == 1);
        FUZZ_CHECK(Manifest.Count >= 0 && Manifest.Count <= ManifestMax);
        for (int i = 0; i < Manifest.Count; ++i) {
            FUZZ_CHECK(legacyfuzz::Terminated(Manifest.Lines[i].Code, sizeof Manifest.Lines[i].Code));
            FUZZ_CHECK(legacyfuzz::Terminated(Manifest.Lines[i].Description, sizeof Manifest.Lines[i].Description));
        }
        // The copy is needed because the second LoadManifest overwrites the global table. Writing
        // and reading back may lose lines but not add any. Lines are compared at equal indexes, so
        // a line lost before others would put the rest out of step.
        const ManifestTable read = Manifest;
        FUZZ_CHECK(WriteManifest() == 1);
        FUZZ_CHECK(LoadManifest() == 1);
        FUZZ_CHECK(Manifest.Count <= read.Count);
        for (int i = 0; i < Manifest.Count; ++i) {
            FUZZ_CHECK(Manifest.Lines[i].Units == read.Lines[i].Units);
            FUZZ_CHECK(Manifest.Lines[i].Weight == read.Lines[i].Weight);
        }
    } else if (choice == '2') {
        legacyfuzz::Write("plan.pln", data, size);
        FUZZ_CHECK(LoadFlightPlan("C:\\FSX\\Skyhollow\\plan.pln") == 1);
        FUZZ_CHECK(ActivePlan.Count >= 0 && ActivePlan.Count <= PlanPointMax);
        for (int i = 0; i < ActivePlan.Count; ++i)
            FUZZ_CHECK(legacyfuzz::Terminated(ActivePlan.Points[i].Ident, PlanIdentSize));
        // The winds are worked out for the plan just read, with one route entry for each of its
        // points, including none for an empty plan.
        RouteWinds();
        FUZZ_CHECK(Route.Count == ActivePlan.Count);
    } else {
        legacyfuzz::Write("Data/Manifests/FUZZ_preflight_7.txt", data, size);
        FUZZ_CHECK(ReadPreflight() == 1);
        FUZZ_CHECK(legacyfuzz::Terminated(Preflight.Taf, sizeof Preflight.Taf));
        FUZZ_CHECK(legacyfuzz::Terminated(Preflight.FlightPlan, sizeof Preflight.FlightPlan));
        FUZZ_CHECK(legacyfuzz::Terminated(Preflight.WindsAloft, sizeof Preflight.WindsAloft));
        // The release is written after the preflight texts were found to be terminated, and must
        // succeed whatever the file held.
        FUZZ_CHECK(WriteRelease() == 1);
    }
    return 0;
}
