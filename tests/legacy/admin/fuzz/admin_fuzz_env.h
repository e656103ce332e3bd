#pragma once
// The older Administrator's tree for its fuzz programs: drive C: mapped to
// a temporary folder made once per process, C:\FSX the root and current
// folder, with a small airport table so that station lines find their
// airports.
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/strings.h"
#include "fuzz_check.h"
#include "legacy/admin/adminstate.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"

namespace adminfuzz {

inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/skh_legacy_admin_fuzz_XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        const std::filesystem::path r = tmpl;
        std::filesystem::create_directories(r / "FSX" / "Skyhollow" / "Config");
        std::filesystem::create_directories(r / "appdata");
        std::ofstream(r / "FSX" / "Skyhollow" / "Config" / "Airports.cfg")
            << "KBDL,9510,1,1,1,41.9389,-72.6832,Bradley Intl,1\n"
               "KSEA,11901,1,1,1,47.4490,-122.3093,Seattle Tacoma Intl,1\n"
               "KABC,5000,1,0,0,10.0,10.0,Test Field,1\n";
        win::ClearDriveMaps();
        win::SetDriveMap('C', r.string());
        win::SetCurrentDirectory("C:\\FSX");
        static std::filesystem::path kept;
        kept = r;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(kept, ec);
        });
        return r;
    }();
    return root;
}

inline void Fresh() {
    Root();
    legacy::ResetLegacyConfig();
    legacy::ResetAirports();
    scpy(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
    win::SetAppDataFolder((Root() / "appdata").string());
}

inline bool Ends(const char* text, size_t size) { return strnlen(text, size) < size; }

} // namespace adminfuzz
