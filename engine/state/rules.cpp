/*
 * Holds the rule record and offers two resets, a full one and one for a new departure.
 */
#include "engine/state/rules.h"

#include <cstring>

FlightRulesState FlightRules;

void ResetFlightRules() {
    std::memset(&FlightRules, 0, sizeof FlightRules);
    FlightRules.MsdExclusionRadius = 5;
    FlightRules.GLogFloors[0] = FlightRules.GLogFloors[1] = 10000;
}

void ResetFlightRuleChecks() {
    FlightRulesState& r = FlightRules;
    const FlightRulesState keep = r;
    std::memset(&r, 0, sizeof r);
    // The radius carries over but never below 5: 9 stays 9, 0 becomes 5.
    r.MsdExclusionRadius = keep.MsdExclusionRadius < 5 ? 5 : keep.MsdExclusionRadius;
    r.GLogFloors[0] = r.GLogFloors[1] = 10000;
}

namespace {
struct InitialFlightRules {
    InitialFlightRules() { ResetFlightRules(); }
} initialFlightRules;
}  // namespace
