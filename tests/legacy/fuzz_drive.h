#pragma once
// Drive C: of the older programs' fuzz programs: a temporary folder made
// once per process with the given folders below it, C:\FSX the current
// folder, removed at exit.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/win/paths.h"

namespace legacyfuzzdrive {

// tmpl is mkdtemp's pattern ("/tmp/name_XXXXXX"); the folder it made.
inline std::filesystem::path MapDriveC(char* tmpl, std::initializer_list<const char*> folders) {
    if (!mkdtemp(tmpl)) std::abort();
    const std::filesystem::path r = tmpl;
    for (const char* f : folders) std::filesystem::create_directories(r / f);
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
}

} // namespace legacyfuzzdrive
