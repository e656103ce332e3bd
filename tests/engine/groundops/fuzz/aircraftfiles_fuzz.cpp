// The aircraft-file and load-map readers under libFuzzer. The input is one
// file: it is read as the type's aircraft file (with its ALIAS lines and an
// alias file beside it), as the type-alias file, and as the type's load map,
// in a scratch product tree on drive C:.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "platform/win/paths.h"

namespace {

std::filesystem::path Tree() {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/skh_fuzz_aircraft_XXXXXX";
        const char* p = mkdtemp(tmpl);
        std::filesystem::path r = p ? p : "/tmp/skh_fuzz_aircraft";
        for (const char* d : {"FSX/Skyhollow/Config", "FSX/Skyhollow/Data/Logs", "FSX/Skyhollow/Aircraft/Overrides",
                              "FSX/Skyhollow/Aircraft/Maps/PAX"})
            std::filesystem::create_directories(r / d);
        win::ClearDriveMaps();
        win::SetDriveMap('C', r.string());
        return r;
    }();
    return root;
}

void Put(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path root = Tree();
    ResetFolderState();
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
    Options.DontDisplayAircraft = 1;
    ResetAircraftState();
    ResetLoadMapState();
    ResetInterfaceState();

    const std::filesystem::path ac = root / "FSX/Skyhollow/Aircraft";
    Put(ac / "FUZZ.cfg", data, size);
    Put(ac / "ALIASED.cfg", data, size);
    Put(ac / "Overrides/FOLDER_N1.cfg", data, size);
    Put(root / "FSX/Skyhollow/Config/TypeAliases_skh.txt", data, size);
    Put(ac / "Maps/PAX/FUZZ.cfg", data, size);

    char type[64] = "FUZZ";
    LoadAircraft(type, "", "", "");
    char again[64] = "FUZZ";
    LoadAircraft(again, "N1", "", "FOLDER");
    FindAircraftCfg("ALIASED");
    FlightType = FLIGHT_TYPE_PAX;
    LoadMapping("FUZZ", "");
    FM("FUZZ", "", 1);
    return 0;
}
