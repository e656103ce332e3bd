/*
 * Holds the departure and boarding records and resets each on its own; a file-scope object runs
 * both resets during static initialisation.
 */
#include "engine/state/departure.h"

#include <cstring>

DeparturePagesState DeparturePages;
BoardingState Boarding;

void ResetDeparturePages() {
    std::memset(&DeparturePages, 0, sizeof DeparturePages);
    DeparturePagesState& d = DeparturePages;
    // These starts are not zero, so they must follow the memset.
    d.FlightTimeLimit = 120;
    d.TaxiSpeedLimit = 37;
    d.WeatherAheadWindow[0] = 25;
    d.WeatherAheadWindow[1] = 20;
    d.WeatherAheadWindow[2] = 50;
    d.RunwayIndex = -1;
    d.TouchdownReadout = -2;
}

void ResetBoarding() { std::memset(&Boarding, 0, sizeof Boarding); }

namespace {
struct InitialDeparture {
    InitialDeparture() {
        ResetDeparturePages();
        ResetBoarding();
    }
} initialDeparture;
}  // namespace
