// The input as the type's definition: read, turned into the work values and
// written, then the written file read and written again, twice. A written
// file settles after one pass (a value not given is written in its
// writer's form, such as Medium for no volume class, and read back as that;
// a copilot not given follows the class) and then reads back unchanged.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/admin/dispatchaircraft.h"
#include "engine/groundops/aircraft.h"
#include "engine/state/aircraft.h"
#include "tests/engine/fuzz_env.h"

namespace {

std::string Read(const std::string& rel) {
    std::ifstream in(fuzzenv::Host(rel), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads `from` and writes `to`; the written text.
std::string Pass(const char* from, const char* to) {
    char type[64];
    std::snprintf(type, sizeof type, "%s", from);
    FUZZ_CHECK(LoadAircraft(type, "", "", "") == 1);
    SetAircraftWorkValues();
    FUZZ_CHECK(WriteAircraftDefinition(to, "", "") == 1);
    return Read(std::string("SIM/Skyhollow/Aircraft/") + to + ".cfg");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    Options.DontDisplayAircraft = 1;
    for (const char* f : {"FIRST", "SECOND", "THIRD"}) fuzzenv::Remove(std::string("SIM/Skyhollow/Aircraft/") + f + ".cfg");
    fuzzenv::Write("SIM/Skyhollow/Aircraft/FUZZ.cfg", data, size);
    char type[64] = "FUZZ";
    if (LoadAircraft(type, "", "", "") != 1) return 0;
    SetAircraftWorkValues();
    FUZZ_CHECK(WriteAircraftDefinition("FIRST", "", "") == 1);
    Pass("FIRST", "SECOND");
    const std::string a = Read("SIM/Skyhollow/Aircraft/SECOND.cfg");
    const std::string b = Pass("SECOND", "THIRD");
    if (a != b) std::fprintf(stderr, "second:\n%s\nthird:\n%s\n", a.c_str(), b.c_str());
    FUZZ_CHECK(!a.empty() && a == b);
    return 0;
}
