// The airline ('0') and schedule ('1') writers over whatever the readers
// take from a file: what is written reads back to the same records, so a
// second write gives the same text; a refused write leaves the file alone.
#include "engine/world/airline.h"
#include "engine/world/schedule.h"
#include "world_fuzz.h"

#include <fstream>
#include <sstream>

namespace {

std::string Text(const std::string& rel) {
    std::ifstream in(fuzzenv::Host(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worldfuzz::Fresh();
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 2);
    const std::string rel =
        std::string("SIM/Skyhollow/Airlines/TEST AIR") + (in.choice == 0 ? ".cfg" : "_schedule.txt");
    fuzzenv::Write(rel, in.data, in.size);
    const std::string input = Text(rel);
    if (in.choice == 0) {
        if (LoadAirline() != 1) return 0;
        if (WriteAirline() != 1) {
            FUZZ_CHECK(Text(rel) == input);
            return 0;
        }
        const std::string first = Text(rel);
        ResetAirlineState();
        FUZZ_CHECK(LoadAirline() == 1);
        FUZZ_CHECK(WriteAirline() == 1);
        FUZZ_CHECK(Text(rel) == first);
    } else {
        if (LoadSchedule() != 1) return 0;
        const int count = Schedule.Count;
        if (WriteSchedule() != 1) {
            FUZZ_CHECK(Text(rel) == input);
            return 0;
        }
        const std::string first = Text(rel);
        FUZZ_CHECK(LoadSchedule() == 1);
        FUZZ_CHECK(Schedule.Count == count);
        FUZZ_CHECK(WriteSchedule() == 1);
        FUZZ_CHECK(Text(rel) == first);
    }
    return 0;
}
