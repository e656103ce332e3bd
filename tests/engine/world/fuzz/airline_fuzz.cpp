// The airline's files: settings ('0'), nodes ('1'), routes ('2'),
// competition ('3'), economics ('4') and preferred parking ('5') over three
// spots of the airport.
#include "engine/world/airline.h"
#include "world_fuzz.h"

namespace {

// Gives the parking loader something to match: kinds 10, 13 and 14, numbered 1 to 3, at latitudes
// 0.001 degrees apart.
void AddSpots() {
    for (int i = 0; i < 3; ++i) {
        ParkingSpot& s = ParkingTable.Spots[i];
        s.Kind = static_cast<uint16_t>(i == 0 ? 10 : 12 + i);
        s.Number = static_cast<uint16_t>(i + 1);
        s.Radius = 30;
        s.Latitude = 47.45 + i * 0.001;
        s.Longitude = -122.31;
    }
    // This is the last used index, not the count, so three spots give 2.
    ParkingTable.HighestIndex = 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 6);
    static const char* const files[6] = {".cfg", "_nodes.txt", "_Routes.cfg", "_Competition.cfg",
                                         "_Economics.cfg", "_Parking.txt"};
    // The choice picks both the file's suffix here and the loader below, so the array and the
    // cases must keep the same order.
    fuzzenv::Write(std::string("SIM/Skyhollow/Airlines/TEST AIR") + files[in.choice], in.data, in.size);
    switch (in.choice) {
    case 0: LoadAirline(); break;
    case 1:
        LoadNodes();
        IsNode("KTST");
        SumRegionValues("KTST", "KPDX");
        break;
    case 2: LoadRoutes(); break;
    case 3: LoadCompetition(); break;
    case 4: LoadEconomics(); break;
    default:
        // The spots have to exist before the parking file is read, since its codes end up in them.
        AddSpots();
        LoadParking("KTST", 1);
        // Whatever the file holds, every code must end within its buffer, terminator included.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < ParkingCodeMax; ++k) FUZZ_CHECK(std::strlen(ParkingTable.Spots[i].Codes[k]) < ParkingCodeSize);
        break;
    }
    return 0;
}
