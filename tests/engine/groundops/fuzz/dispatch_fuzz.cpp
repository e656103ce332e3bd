// The manifest and preflight readers under libFuzzer (clang only). The
// first byte chooses the reader (even: manifest, odd: preflight), the rest
// is the file. Whatever the file holds, the records stay inside their
// bounds and every text ends inside its buffer; a manifest read whole
// writes back and reads again as the same lines.
#include "engine/groundops/dispatch.h"
#include "tests/engine/fuzz_env.h"

namespace {

using fuzzenv::Ends;

void Fresh() {
    fuzzenv::Fresh();
    // The log stays closed: the readers' lines are not what is tested here.
    Folders.ConfigLoaded = 0;
    std::strcpy(Pilots.CurrentName, "Pilot");
    CurrentFlight.FlightNumber = 1;
    std::strcpy(Mapping.MapPath, "C:\\SIM\\Skyhollow\\Aircraft\\Maps\\PAX\\TEST.CFG");
    for (int i = 0; i < 8; ++i) {
        PayloadStations[i].LoadClass = "YYJFCGGW"[i];
        PayloadStations[i].Declared = 1;
        PayloadStations[i].Units = 4;
        PayloadStations[i].UnitWeight = 100;
        Mapping.Slots[i].LoadClass = PayloadStations[i].LoadClass;
    }
}

void Write(const char* name, const uint8_t* data, size_t size) {
    fuzzenv::Write(std::string("SIM/Skyhollow/Data/Manifests/") + name, data, size);
}

void CheckManifest() {
    for (int leg = 0; leg < ManifestLegCount; ++leg) {
        FUZZ_CHECK(Manifest.LineCount[leg] >= 0 && Manifest.LineCount[leg] <= ManifestLineMax);
        for (const ManifestLine& l : Manifest.Lines[leg]) {
            FUZZ_CHECK(Ends(l.Code, sizeof l.Code));
            FUZZ_CHECK(Ends(l.Description, sizeof l.Description));
        }
    }
}

void CheckPreflight() {
    FUZZ_CHECK(Plan.CargoFlags <= 15);
    FUZZ_CHECK(Preflight.WindCount >= 0 && Preflight.WindCount <= PreflightWindMax);
    FUZZ_CHECK(Ends(Preflight.Taf, sizeof Preflight.Taf));
    FUZZ_CHECK(Ends(Preflight.WindsHeader, sizeof Preflight.WindsHeader));
    FUZZ_CHECK(Ends(FlightPlan.Path, sizeof FlightPlan.Path));
    FUZZ_CHECK(Ends(ParkingIn.Codeshare, sizeof ParkingIn.Codeshare));
    FUZZ_CHECK(Ends(CurrentFlight.Departure, sizeof CurrentFlight.Departure));
    FUZZ_CHECK(Ends(CurrentFlight.Destination, sizeof CurrentFlight.Destination));
    FUZZ_CHECK(Ends(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate));
    for (const PreflightWind& w : Preflight.Winds) {
        FUZZ_CHECK(Ends(w.Point, sizeof w.Point));
        FUZZ_CHECK(Ends(w.AloftLine, sizeof w.AloftLine));
    }
    FUZZ_CHECK(MapLookup.LoadPlanLocked == 0 || MapLookup.LoadPlanLocked == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fresh();
    const bool preflight = data[0] & 1;
    LinkInputs.ActualStage = data[0] & 2 ? 3 : 0;
    if (!preflight) {
        Write("Pilot_manifest_1_KAAA.txt", data + 1, size - 1);
        if (LoadManifest("KAAA", 1) != 1) return 0;
        CheckManifest();
        // What the writer keeps reads back as it was written.
        ManifestState first = Manifest;
        if (WriteManifestFile("KAAA", 1) != 1) return 0;
        if (LoadManifest("KAAA", 1) != 1) std::abort();
        CheckManifest();
        ManifestState second = Manifest;
        if (WriteManifestFile("KAAA", 1) != 1) return 0;
        if (LoadManifest("KAAA", 1) != 1) std::abort();
        FUZZ_CHECK(Manifest.LineCount[1] == second.LineCount[1]);
        FUZZ_CHECK(Manifest.LineCount[1] <= first.LineCount[1]);
        FUZZ_CHECK(std::memcmp(Manifest.Lines[1], second.Lines[1], sizeof second.Lines[1]) == 0);
        return 0;
    }
    Write("Pilot_preflight_1_KAAA.txt", data + 1, size - 1);
    if (ReadPreflightFile("KAAA") != 1) return 0;
    CheckPreflight();
    // A preflight file read back is written and read again without harm.
    if (WritePreflight("KAAA") == 1) {
        FUZZ_CHECK(ReadPreflightFile("KAAA") == 1);
        CheckPreflight();
    }
    return 0;
}
