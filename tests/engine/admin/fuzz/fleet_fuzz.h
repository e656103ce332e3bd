#pragma once
// The fleet readers' fuzz start: the whole product tree and every record on
// the first input; after that only the records these readers touch, so an
// input costs the reader and not the reset of the whole engine.
#include <filesystem>

#include "engine/admin/fleet.h"
#include "engine/state/adminstart.h"
#include "tests/engine/fuzz_env.h"

inline void FleetFresh() {
    static bool once = false;
    if (!once) {
        fuzzenv::Fresh();
        once = true;
    } else {
        ResetLogState();
        ResetOptions();
        ResetProfileState();
        ResetAircraftState();
        ResetLoadMapState();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(fuzzenv::Root() / "SIM/Skyhollow/Data/Logs", ec))
            std::filesystem::remove(e.path(), ec);
        Folders.ConfigLoaded = 1;
    }
    ResetAdminStart();
    ResetIgnoreRules();
    ResetAircraftTables();
    MyFleetList.Count = 0;
}
