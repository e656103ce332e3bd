// The older configuration load under libFuzzer: the input is profile.cfg
// (first byte '0'), base.cfg that the load writes out as profile.cfg ('1'),
// or a profile read twice ('2'). What the writer wrote must read back to the
// same pilot and airline tables.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "legacy/common/config.h"
#include "legacy_fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    const char choice = size ? static_cast<char>(data[0]) : '0';
    if (size) ++data, --size;
    if (choice == '1') {
        legacyfuzz::Write("Config/base.cfg", data, size);
        const int loaded = LoadCfg();
        // A file not read whole is refused and kept as it is.
        FUZZ_CHECK(loaded == 1 || loaded == -2);
        if (loaded != 1) {
            FUZZ_CHECK(legacyfuzz::Holds("Config/base.cfg", data, size));
            return 0;
        }
        legacyfuzz::CheckRecords();
        const LegacyPilotTable pilots = Pilots;
        const int airlines = Profile.AirlineCount;
        FUZZ_CHECK(ReadProfile("profile.cfg") == 1);
        legacyfuzz::CheckRecords();
        FUZZ_CHECK(Pilots.Count == pilots.Count);
        for (int i = 0; i < Pilots.Count; ++i) {
            FUZZ_CHECK(Pilots.Pilots[i].Number == pilots.Pilots[i].Number);
            FUZZ_CHECK(Pilots.Pilots[i].Date == pilots.Pilots[i].Date);
        }
        FUZZ_CHECK(Profile.AirlineCount <= airlines);
    } else {
        legacyfuzz::Write("Config/profile.cfg", data, size);
        const int loaded = LoadCfg();
        FUZZ_CHECK(loaded == 1 || loaded == -2);
        if (loaded != 1) {
            FUZZ_CHECK(WriteCfg("profile.cfg") == -1);
            FUZZ_CHECK(legacyfuzz::Holds("Config/profile.cfg", data, size));
            return 0;
        }
        legacyfuzz::CheckRecords();
        if (choice == '2') {
            const int dispatchers = Profile.DispatcherCount;
            LoadCfg();
            FUZZ_CHECK(Profile.DispatcherCount == dispatchers);
            legacyfuzz::CheckRecords();
        }
    }
    GetPilotName();
    FindPilot(Pilots.CurrentNumber);
    legacyfuzz::CheckRecords();
    return 0;
}
