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
#include "tests/legacy/fuzz_drive.h"

namespace adminfuzz {

inline const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/skh_legacy_admin_fuzz_XXXXXX";
        const std::filesystem::path r = legacyfuzzdrive::MapDriveC(tmpl, {"FSX/Skyhollow/Config", "appdata"});
        std::ofstream(r / "FSX" / "Skyhollow" / "Config" / "Airports.cfg")
            << "KBDL,9510,1,1,1,41.9389,-72.6832,Bradley Intl,1\n"
               "KSEA,11901,1,1,1,47.4490,-122.3093,Seattle Tacoma Intl,1\n"
               "KABC,5000,1,0,0,10.0,10.0,Test Field,1\n";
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
