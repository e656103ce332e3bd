/*
 * Keeps the runway-braking and weather-hold records, zeroed at start-up and on each reset except
 * for the runway check's countdown.
 */
#include "engine/state/airportconditions.h"

#include <cstring>

RunwayBrakingState RunwayBraking;
WeatherHoldsState WeatherHolds;

void ResetAirportConditions() {
    std::memset(&RunwayBraking, 0, sizeof RunwayBraking);
    std::memset(&WeatherHolds, 0, sizeof WeatherHolds);
    RunwayBraking.RunwayCheckCountdown = 15;
}

namespace {
struct InitialAirportConditions {
    InitialAirportConditions() { ResetAirportConditions(); }
} initialAirportConditions;
} // namespace
