#pragma once
// The product tree the engine's fuzz programs read from: drive C: mapped to
// a temporary folder made once per process, the root at C:\SIM\ with its
// Config, Airlines and Data\Logs folders and the tables (MR) folder at the
// root. Every input starts from freshly reset records and an empty log, so
// no input sees what the one before left.
#include <unistd.h>

#include <cmath>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/exceptions.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/references.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "engine/state/timeinfo.h"
#include "engine/state/windsaloft.h"
#include "engine/state/worldinputs.h"
#include "platform/win/textfile.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"
#include "fuzz_check.h"

namespace fuzzenv {

inline std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

inline void RemoveRoot() {
    std::error_code ec;
    if (!Root().empty()) std::filesystem::remove_all(Root(), ec);
}

// The temporary tree, made on the first call.
inline const std::filesystem::path& Tree() {
    if (Root().empty()) {
        char tmpl[] = "/tmp/skh_fuzz_XXXXXX";
        const char* p = mkdtemp(tmpl);
        if (!p) std::abort();
        Root() = p;
        for (const char* d : {"SIM/Skyhollow/Config", "SIM/Skyhollow/Airlines", "SIM/Skyhollow/Data/Logs",
                              "SIM/Skyhollow/Backup", "SIM/Plans", "NAV/Navdata", "other"})
            std::filesystem::create_directories(Root() / d);
        std::atexit(RemoveRoot);
    }
    return Root();
}

// Host path of a path relative to drive C:.
inline std::filesystem::path Host(const std::string& rel) { return Tree() / rel; }

// Writes a file of the tree, making its folders as needed.
inline void Write(const std::string& rel, const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(Host(rel).parent_path(), ec);
    std::ofstream out(Host(rel), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
inline void Write(const std::string& rel, const std::string& text) {
    Write(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
inline void Remove(const std::string& rel) {
    std::error_code ec;
    std::filesystem::remove(Host(rel), ec);
}

// Records as a new run has them, the log emptied, the product at C:\SIM\.
inline void Fresh() {
    Tree();
    // Paths read from an input stay inside the tree: every other drive is
    // the tree's "other" folder.
    win::ClearDriveMaps();
    for (char d = 'A'; d <= 'Z'; ++d) win::SetDriveMap(d, (Root() / "other").string());
    win::SetDriveMap('C', Root().string());
    win::SetCurrentFolderSetting("C:\\SIM");
    win::UseVirtualClock(1646316309000LL);
    win::SetTimeZoneMinutes(0);
    win::ClearRandScript();
    win::ForgetTextFiles();
    ResetFolderState();
    ResetSimKind();
    ResetProfileState();
    ResetLogState();
    ResetOptions();
    ResetAirlineState();
    ResetAirportState();
    ResetRunwayState();
    ResetParkingState();
    ResetExceptionsState();
    ResetReferenceLists();
    ResetWorldInputs();
    ResetMonitorState();
    ResetInterfaceState();
    ResetDeviceState();
    ResetGeodesyState();
    ResetTimeState();
    ResetPlanningState();
    ResetLogbookState();
    ResetSimLinkState();
    ResetWindsStationTable();
    ResetAircraftState();
    ResetLoadMapState();
    ResetDispatchState();
    ResetRampState();
    ResetSoundState();
    ClearStandInVars();
    OverrunFlag = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Root() / "SIM/Skyhollow/Data/Logs", ec))
        std::filesystem::remove(e.path(), ec);
    std::strcpy(Folders.RootFolder, "C:\\SIM\\");
    std::strcpy(Profile.MrRoot, "C:\\SIM\\");
    std::strcpy(Folders.ConfigFolder, "Skyhollow\\Config\\");
    std::strcpy(Folders.DocumentsFolder, "C:\\Docs");
    Folders.ConfigLoaded = 1;
}

// A text that ends inside its buffer.
inline bool Ends(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

// The bytes after the first, and the first as a choice among n readers
// ('0' picks the first, so seed files can start with a digit).
struct Split {
    int choice;
    const uint8_t* data;
    size_t size;
};
inline Split Choose(const uint8_t* data, size_t size, int n) {
    if (size == 0) return {0, data, 0};
    return {static_cast<uint8_t>(data[0] - '0') % n, data + 1, size - 1};
}

} // namespace fuzzenv
