// The preferred-alternates lists and the ground-times files, of the airline
// ('0', '1') or the shared ones in Config ('2', '3').
#include "engine/world/alternates.h"
#include "world_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 4);
    // Choices 0 and 1 use the airline's folder, 2 and 3 the shared one; within each pair the even
    // choice tests alternates and the odd one ground times. Choice 3 therefore writes
    // Config/Ground_Times.txt and reads it with perAirline 0.
    const int perAirline = in.choice < 2 ? 1 : 0;
    if (in.choice % 2 == 0) {
        fuzzenv::Write(perAirline ? "SIM/Skyhollow/Airlines/TEST AIR_Alternates.txt"
                                  : "SIM/Skyhollow/Config/Preferred_Alternates.txt",
                       in.data, in.size);
        LoadAlternateList("KPDX", perAirline);
    } else {
        fuzzenv::Write(perAirline ? "SIM/Skyhollow/Airlines/TEST AIR_Ground_Times.txt"
                                  : "SIM/Skyhollow/Config/Ground_Times.txt",
                       in.data, in.size);
        ReadGroundTimes("KTST", perAirline);
        int out = 0, inMinutes = 0;
        // The results are not checked; the call only runs the lookup over whatever rows were
        // loaded.
        LookupGroundTimes("KPDX", 9000, &out, &inMinutes);
    }
    return 0;
}
