/*
 * Restores the flight specification by copying one constant.
 */
#include "engine/state/requestedflight.h"

namespace {
// Positional: values follow the member order.
constexpr FlightSpecState Fresh = {"", "", -1, -1, -1, -1, -1, 0, 0, -1, 2, 0, 0, 0, 0, 0};
}

FlightSpecState FlightSpec = Fresh;

void ResetFlightSpec() { FlightSpec = Fresh; }
