/*
 * Holds the flight initialisation's one record and fills it at program start with zeros and the
 * expected engine state version.
 */
#include "engine/state/flightinit.h"

#include <cstring>

FlightInitState FlightInit;

void ResetFlightInitState() {
    std::memset(&FlightInit, 0, sizeof FlightInit);
    FlightInit.EngineStateVersion = EngineStateVersionExpected;
}

namespace {
struct InitialFlightInitState {
    InitialFlightInitState() { ResetFlightInitState(); }
} initialFlightInitState;
} // namespace
