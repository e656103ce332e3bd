// MyAircraft.bin through LoadMyAircraft: a database it takes writes back
// the same bytes.
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

// Loads the input as the fleet database, then encodes the loaded fleet again and compares the
// bytes; a refused file must leave the fleet empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    Options.AutoscanAircraftOnStart = 0;
    fuzzenv::Write("SIM/Skyhollow/Aircraft/MyAircraft.bin", data, size);
    const bool read = LoadMyAircraft();
    FUZZ_CHECK(FleetCount() >= 0 && FleetCount() <= FleetMax);
    if (!read) {
        FUZZ_CHECK(FleetCount() == 0);
        return 0;
    }
    std::string bin, csv, liveries;
    EncodeFleet(&bin, &csv, &liveries);
    // The size test runs first, so memcmp stays inside the input; bytes after the encoded length
    // are not compared.
    FUZZ_CHECK(bin.size() <= size && std::memcmp(bin.data(), data, bin.size()) == 0);
    return 0;
}
