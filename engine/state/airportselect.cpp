/*
 * Keeps the airport-selection state, zeroed at start-up and on reset except for the flight
 * number's -1.
 */
#include "engine/state/airportselect.h"

#include <cstring>

AirportSelectState AirportSelect;

void ResetAirportSelect() {
    std::memset(&AirportSelect, 0, sizeof AirportSelect);
    AirportSelect.RevisedFlightNumber = -1;
}

namespace {
struct InitialAirportSelect {
    InitialAirportSelect() { ResetAirportSelect(); }
} initialAirportSelect;
} // namespace
