#pragma once
// A product tree for whole searches of the Flight Dispatch page: the demo's
// Skyhollow folder copied under a scratch C:\SIM\, its airline current, the
// demo B738 in the fleet, and optionally a generated airport table and
// schedule of any size (airports on a grid around Seattle, flights from
// KSEA to them).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/admin/fleet.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/paths.h"

namespace dispatchtree {

inline const char* const AircraftLine = "B738 Boeing 737-800 Cascadia Connect";

// Four letters, never starting with K, for airport n.
inline std::string Ident(int n) {
    char id[8];
    std::snprintf(id, sizeof id, "%c%c%c%c", 'A' + (n / 17576) % 10, 'A' + (n / 676) % 26, 'A' + (n / 26) % 26,
                  'A' + n % 26);
    return id;
}

// Rows like the demo's: identifier, position, elevation, longest runway ...
inline void WriteAirports(const std::filesystem::path& file, int count) {
    std::ifstream in(file);
    std::string header, ksea, kpdx;
    std::getline(in, header);
    std::getline(in, ksea);
    std::getline(in, kpdx);
    in.close();
    std::ofstream out(file, std::ios::binary);
    out << header << "\n" << ksea << "\n" << kpdx << "\n";
    // A grid of about 180 columns: half-degree steps from 30 N, 140 W.
    for (int i = 0; i < count - 2; ++i) {
        const double lat = 30.0 + (i / 180) * 0.15;
        const double lon = -140.0 + (i % 180) * 0.3;
        out << Ident(i) << "," << lat << "," << lon
            << ",100,8000,1,1,3,Field " << i << ",0,8000,0,0,0,,18000,18000,1,0,,0,United States,GEN,GEN.BGL,-8,09/27\n";
    }
}

inline void WriteSchedule(const std::filesystem::path& file, int count, int airports) {
    std::ofstream out(file, std::ios::binary);
    out << "; generated\n";
    for (int i = 0; i < count; ++i) {
        const int to = i % (airports - 2);
        const int dep = (i * 7) % 24 * 100 + (i * 13) % 60;
        char line[128];
        std::snprintf(line, sizeof line, "FLIGHT=%d,%s,%s,0,%04d,0\n", 1000 + i, i % 4 == 0 ? "KSEA" : "KPDX", Ident(to).c_str(),
                      dep);
        out << line;
    }
}

// The tree under host folder `host` (made), mapped as drive C:.
inline bool Build(const std::filesystem::path& host, int airports = 0, int schedule = 0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(host / "SIM", ec);
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo" / "Skyhollow", host / "SIM" / "Skyhollow",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::create_directories(host / "SIM" / "Skyhollow" / "Data" / "Logs", ec);
    if (airports > 0) WriteAirports(host / "SIM" / "Skyhollow" / "Config" / "airports.cfg", airports);
    if (schedule > 0)
        WriteSchedule(host / "SIM" / "Skyhollow" / "Airlines" / "CASCADIA CONNECT_schedule.txt", schedule,
                      airports > 2 ? airports : 3);
    win::SetDriveMap('C', host.string());
    std::strcpy(Folders.RootFolder, "C:\\SIM\\");
    Folders.ConfigLoaded = 1;
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Cascadia Connect");
    FleetEntry* e = FleetSlot(0);
    if (!e) return false;
    std::snprintf(e->type, sizeof e->type, "B738");
    std::snprintf(e->name, sizeof e->name, "Boeing 737-800 Cascadia Connect");
    std::snprintf(e->folderName, sizeof e->folderName, "B737_800");
    std::snprintf(e->cfgPath, sizeof e->cfgPath, "C:\\SIM\\SimObjects\\Airplanes\\B737_800\\aircraft.cfg");
    e->maxGrossWeight = 174200;
    e->emptyWeight = 91300;
    e->engineType = 1;
    SetFleetCount(1);
    return true;
}

} // namespace dispatchtree
