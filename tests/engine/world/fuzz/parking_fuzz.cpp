// The parking tables of one airport: G5.csv spots ('0'), G5.csv with the
// de-icing pads ('1'), Helipads.csv ('2') and the de-icing facility file
// DDF_user.txt ('3'); then the lookups that read the loaded spots.
#include <cmath>

#include "engine/world/parking.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 4);
    std::strcpy(AirportTable.Scenery[0], "TEST SCENERY FOLDER");
    std::strcpy(AirportTable.Bgl[0], "TST.BGL");
    switch (in.choice) {
    case 0:
    case 1:
        fuzzenv::Write("SIM/G5.csv", in.data, in.size);
        LoadG5Spots("KTST", in.choice);
        break;
    case 2:
        fuzzenv::Write("SIM/Helipads.csv", in.data, in.size);
        LoadHelipads("KTST");
        break;
    default:
        fuzzenv::Write("SIM/Skyhollow/Config/DDF_user.txt", in.data, in.size);
        LoadDdfFiles("KTST");
        FUZZ_CHECK(DdfTable.Count >= 0 && DdfTable.Count <= DdfMax);
        break;
    }
    FUZZ_CHECK(ParkingTable.HighestIndex < ParkingSpotMax);
    FUZZ_CHECK(HelipadTable.HighestIndex < HelipadMax);
    char name[40];
    for (int i = 0; i <= ParkingTable.HighestIndex; ++i) {
        ParkingName(i, name, 1);
        FUZZ_CHECK(std::strlen(name) < 32);
    }
    GetNearestSpot(0);
    FindParkingSpot(SPOT_CLASS_ANY, "", 0, 30, 0);
    return 0;
}
