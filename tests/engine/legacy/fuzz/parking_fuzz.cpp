// The older parking spots under libFuzzer: the input is G5.csv (and also
// Fuel.cfg when the first byte is '1'), read for the airport of its first
// line; every spot gets a name that fits, and gate choice stays in the
// table.
#include <cstdint>
#include <cstring>
#include <string>

#include "legacy/common/airline.h"
#include "world_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    worldfuzz::Fresh();
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    worldfuzz::WriteSim("G5.csv", data, size);
    if (choice == '1') legacyfuzz::Write("Config/Fuel.cfg", data, size);
    Profile.RequireGate = 1;
    const std::string icao = worldfuzz::FirstIcao(data, size);
    FUZZ_CHECK(LoadG5(icao.c_str()) == 1);
    worldfuzz::CheckParking();
    for (int i = 0; i <= Parking.Last; ++i) {
        char text[ParkingNameSize];
        ParkingName(i, text, 1);
        FUZZ_CHECK(legacyfuzz::Terminated(text, sizeof text));
        FUZZ_CHECK(text[0] != '\0');
        GateOK(i);
    }
    for (int sizeClass = 0; sizeClass <= 4; sizeClass += 2) {
        Performance.SizeClass = sizeClass;
        std::snprintf(Airline.Code, sizeof Airline.Code, "%s", Parking.Last >= 0 ? Parking.Spots[0].Airlines[0] : "");
        const int gate = AssignGate();
        FUZZ_CHECK(gate >= -1 && gate <= Parking.Last);
        GetNearestSpot();
        FUZZ_CHECK(Parking.Current >= -1 && Parking.Current <= Parking.Last);
        if (Parking.Last >= 0) GetSpotDistance(Parking.Spots[0].Number, Parking.Spots[0].NameType);
        FUZZ_CHECK(Parking.Last < 0 || Parking.Current >= 0);
    }
    worldfuzz::CheckParking();
    return 0;
}
