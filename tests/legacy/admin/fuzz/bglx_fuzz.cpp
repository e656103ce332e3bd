// The scenery BGL reader over any bytes, in both simulator forms: it ends,
// reads nothing outside the input, and leaves the airport being read and
// the fuel point table in bounds with their texts ended.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/admin/bgl.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    if (!Rebuild.OutputsHeld) {
        std::snprintf(AdminState.Root, sizeof AdminState.Root, "C:\\FSX\\");
        // The lines go nowhere: only the reading is under test.
        Rebuild.NewAirports = std::fopen("/dev/null", "w");
        Rebuild.NewGates = std::fopen("/dev/null", "w");
        Rebuild.OutputsHeld = 1;
    }
    for (BglForm form : {BglForm::Fsx, BglForm::Fs2004}) {
        ResetRebuild();
        ResetBglAirport();
        Profile.Seaplanes = size & 1;
        const int result = ReadBgl(std::span<const uint8_t>(data, size), form, "C:\\FSX\\Scenery\\", "fuzz");
        FUZZ_CHECK(result == BglRead || result == BglBadHeader || (form == BglForm::Fs2004 && result == BglCutSectionTable));
        FUZZ_CHECK(std::memchr(BglAirport.Icao, 0, sizeof BglAirport.Icao) && std::strlen(BglAirport.Icao) <= 5);
        FUZZ_CHECK(std::memchr(BglAirport.Name, 0, sizeof BglAirport.Name) != nullptr);
        FUZZ_CHECK(BglAirport.Longest >= 0 && BglAirport.Longest <= 65535 && BglAirport.Longest % 100 == 0);
        FUZZ_CHECK(Rebuild.FuelCount >= 0 && Rebuild.FuelCount <= RebuildFuelMax);
        FUZZ_CHECK(Rebuild.WrittenCount >= 0 && Rebuild.WrittenCount <= Rebuild.Rebuilt);
        for (int i = 0; i < Rebuild.FuelCount; ++i)
            FUZZ_CHECK(Rebuild.FuelLat[i] >= -90 && Rebuild.FuelLat[i] <= 90 && Rebuild.FuelLon[i] >= -180 &&
                       Rebuild.FuelLon[i] <= 180);
    }
    return 0;
}
