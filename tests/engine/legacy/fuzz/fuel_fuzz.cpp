// The older fuel points under libFuzzer: the input is Fuel.cfg, read for
// the airport of its first line; every point kept is a finite position and
// a spot test over them ends.
#include <cmath>
#include <cstdint>
#include <string>

#include "world_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    worldfuzz::Fresh();
    legacyfuzz::Write("Config/Fuel.cfg", data, size);
    Profile.RequireGate = 1;
    const std::string icao = worldfuzz::FirstIcao(data, size);
    FUZZ_CHECK(LoadFuelPoints(icao.c_str()) == 1);
    worldfuzz::CheckParking();
    for (int i = 0; i < FuelPoints.Count; ++i)
        FUZZ_CHECK(std::isfinite(FuelPoints.Lat[i]) && std::isfinite(FuelPoints.Lon[i]));
    Parking.Last = 0;
    Parking.Spots[0].Radius = 100;
    if (FuelPoints.Count > 0) {
        Parking.Spots[0].Lat = FuelPoints.Lat[0];
        Parking.Spots[0].Lon = FuelPoints.Lon[0];
        FUZZ_CHECK(GateOK(0) == 0);   // a fuel point on the spot
    }
    worldfuzz::CheckParking();
    return 0;
}
