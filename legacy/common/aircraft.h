#pragma once
// The aircraft the pilot flies, as the aircraft set-up identified it. Only
// what the pages read so far; the set-up fills and extends it.
#include <cstdint>

namespace legacy {

struct LegacyAircraftConfig {
    char Model[11] = {};    // type code: ATC model (or type), cut to 10
    char AtcId[32] = {};    // registration
    char AtcType[32] = {};
    int32_t EngineType = 0; // the simulator's ENGINE TYPE (1 jet, 2 none, 5 turboprop)
    int32_t EngineCount = 0;
};
extern LegacyAircraftConfig Aircraft;

} // namespace legacy
