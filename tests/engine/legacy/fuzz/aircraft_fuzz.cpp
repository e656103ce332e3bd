// The older aircraft definition ('0' first) and load map ('1') readers
// under libFuzzer. What is read is written back; reading that file and
// writing it again gives the same text.
#include <cstdint>
#include <cstring>
#include <string>

#include "legacy/common/aircraft.h"
#include "legacy_fuzz_env.h"

namespace {

std::string Slurp(const char* rel) {
    std::ifstream in(legacyfuzz::Product() / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckAircraft() {
    using namespace legacy;
    FUZZ_CHECK(legacyfuzz::Terminated(Aircraft.Def.Type, sizeof Aircraft.Def.Type));
    FUZZ_CHECK(legacyfuzz::Terminated(Aircraft.Def.Name, sizeof Aircraft.Def.Name));
    FUZZ_CHECK(Aircraft.SpeedCallGroups >= 0 && Aircraft.SpeedCallGroups <= SpeedCallGroupMax);
    for (const SpeedCallGroup& g : Aircraft.SpeedCalls) FUZZ_CHECK(g.Rows >= 0 && g.Rows <= SpeedCallRowMax);
    FUZZ_CHECK(!Aircraft.Stations[0].Mapped);
}

void CheckMap() {
    using namespace legacy;
    FUZZ_CHECK(legacyfuzz::Terminated(Map.Type, sizeof Map.Type));
    FUZZ_CHECK(legacyfuzz::Terminated(Map.Name, sizeof Map.Name));
    for (const AircraftStation& s : Map.Stations) FUZZ_CHECK(legacyfuzz::Terminated(s.Name, sizeof s.Name));
    FUZZ_CHECK(!Map.Stations[0].Mapped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    if (choice == '1') {
        std::filesystem::create_directories(legacyfuzz::Product() / "Aircraft/Maps");
        legacyfuzz::Write("Aircraft/Maps/FUZZ.cfg", data, size);
        // A map that is not text is refused and kept as it is.
        if (LoadMapping("FUZZ", 0) != 1) {
            FUZZ_CHECK(legacyfuzz::Holds("Aircraft/Maps/FUZZ.cfg", data, size));
            return 0;
        }
        CheckMap();
        FUZZ_CHECK(WriteMapping("FUZZ", 1) == 1);
        const std::string first = Slurp("Aircraft/Maps/FUZZ.cfg");
        FUZZ_CHECK(WriteMapping("FUZZ", 0) == -1);
        FUZZ_CHECK(LoadMapping("FUZZ", 0) == 1);
        CheckMap();
        FUZZ_CHECK(WriteMapping("FUZZ", 1) == 1);
        FUZZ_CHECK(Slurp("Aircraft/Maps/FUZZ.cfg") == first);
        return 0;
    }
    legacyfuzz::Write("Aircraft/FUZZ.cfg", data, size);
    const LegacyAircraftSim sim{};
    // A definition that is not text is refused and kept as it is.
    if (LoadAircraft("FUZZ", "", "") != 1) {
        FUZZ_CHECK(legacyfuzz::Holds("Aircraft/FUZZ.cfg", data, size));
        return 0;
    }
    CheckAircraft();
    Aircraft.DefinitionRead = 1;
    DeriveAircraft(sim);
    FUZZ_CHECK(WriteAircraft("FUZZ", "", 1, "") == 1);
    const std::string first = Slurp("Aircraft/FUZZ.cfg");
    FUZZ_CHECK(LoadAircraft("FUZZ", "", "") == 1);
    CheckAircraft();
    DeriveAircraft(sim);
    FUZZ_CHECK(WriteAircraft("FUZZ", "", 1, "") == 1);
    FUZZ_CHECK(Slurp("Aircraft/FUZZ.cfg") == first);
    return 0;
}
