#pragma once
// A stand-in simulator scenario flown in-process beside the monitor: the
// scenario started on a host without a socket, and what the monitor samples
// copied from the world into the state block as the link would deliver it.
#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/simlink/vars.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

namespace scenarioflight {

struct CopiedVar {
    char kind;
    const char* name;
    int index;   // above 0 the variable reads "NAME:index"
    const char* unit;
};

inline constexpr CopiedVar BaseVars[] = {
    {'E', "LOCAL TIME", 0, "seconds"},         {'E', "ZULU TIME", 0, "number"},
    {'E', "ZULU YEAR", 0, "number"},           {'E', "ZULU DAY OF YEAR", 0, "number"},
    {'E', "ABSOLUTE TIME", 0, "seconds"},      {'E', "TIME OF DAY", 0, "enum"},
    {'A', "PLANE LATITUDE", 0, "degrees"},     {'A', "PLANE LONGITUDE", 0, "degrees"},
    {'A', "PLANE ALT ABOVE GROUND", 0, "feet"}, {'A', "PLANE ALTITUDE", 0, "feet"},
    {'A', "INDICATED ALTITUDE", 0, "feet"},    {'A', "GROUND VELOCITY", 0, "knots"},
    {'A', "AIRSPEED INDICATED", 0, "knots"},   {'A', "SIM ON GROUND", 0, "bool"},
    {'A', "VERTICAL SPEED", 0, "feet per minute"}, {'A', "PLANE PITCH DEGREES", 0, "degrees"},
    {'A', "PLANE BANK DEGREES", 0, "degrees"}, {'A', "FUEL TOTAL QUANTITY", 0, "gallons"},
    {'A', "G FORCE", 0, "gforce"},             {'A', "PLANE HEADING DEGREES TRUE", 0, "degrees"},
};

inline void CopyVars(const CopiedVar* vars, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const CopiedVar& c = vars[i];
        bool found = false;
        const double v = sim::GetVar(c.kind, c.name, c.index, c.unit, &found);
        if (!found) continue;
        char text[160];
        if (c.index > 0) std::snprintf(text, sizeof text, "(%c:%s:%d,%s)", c.kind, c.name, c.index, c.unit);
        else std::snprintf(text, sizeof text, "(%c:%s,%s)", c.kind, c.name, c.unit);
        SetStandInVar(text, v);
    }
}

// The base variables and a test's own extra ones.
inline void CopyWorldIntoStateBlock(const CopiedVar* extra = nullptr, size_t extraCount = 0) {
    CopyVars(BaseVars, sizeof BaseVars / sizeof BaseVars[0]);
    if (extra) CopyVars(extra, extraCount);
}

// Phase lines read "phase 00:31:10 pushback    lat ...".
inline bool PhaseEnded(const simhost::Runner& r, const char* phase) {
    const std::string key = std::string(" ") + phase + " ";
    for (const std::string& l : r.lines)
        if (l.compare(0, 6, "phase ") == 0 && l.find(key, 6) == 14) return true;
    return false;
}

// Loads and checks the scenario, starts an in-process host at its start time
// and begins the run; false with the reason in *why.
inline bool StartScenario(const std::string& path, simhost::Runner* run, std::string* why) {
    simhost::Scenario sc;
    simhost::ScenarioError err;
    if (!simhost::LoadScenario(path, &sc, &err) || !simhost::ValidateScenario(sc, &err)) {
        *why = err.Text();
        return false;
    }
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
    sim::ResetWorld();
    sim::HostOptions ho;
    ho.listen = false;
    ho.startUtcMs = sc.startUtcMs;
    if (!sim::StartHost(ho)) {
        *why = "the host did not start";
        return false;
    }
    run->out = nullptr;
    simhost::BeginRun(run, sc, simhost::ModelParams{});
    return true;
}

}  // namespace scenarioflight
