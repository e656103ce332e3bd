// libFuzzer entry for the pilot log reader: the input is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/program/chooser.h"
#include "combat/program/logs.h"
#include "platform/win/paths.h"

namespace {

std::string Root() {
    static std::string root = [] {
        // mkdtemp writes the final name into this array, so it must be writable, and the result is
        // copied out before the array goes away.
        char tmpl[] = "/tmp/fuzz_pilotlog_XXXXXX";
        const char* p = mkdtemp(tmpl);
        if (!p) std::abort();
        std::filesystem::create_directories(std::string(p) + "/SIM/Skyhollow/KORIV");
        win::SetDriveMap('C', p);
        return std::string(p);
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = Root();
    std::snprintf(kvx::Chooser.simFolder, sizeof kvx::Chooser.simFolder, "%s", "C:\\SIM\\");
    // Opening truncates the file, so nothing of a longer earlier input remains, and the temporary
    // stream closes before ReadPilotLog opens it.
    std::ofstream(root + "/SIM/Skyhollow/KORIV/Pilot_Log.csv", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    kvx::ResetPilotRow();
    kvx::ReadPilotLog();
    // A length that reaches the array size means the terminator was lost.
    if (std::strlen(kvx::PilotRow.scenario) >= sizeof kvx::PilotRow.scenario) std::abort();
    return 0;
}
