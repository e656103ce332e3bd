/*
 * Holds the shared Aircraft and CurrentFlight records and zeroes them, along with the monitor
 * state and airport conditions, at program start and on request.
 */
#include "engine/state/worldinputs.h"

#include <cstring>

#include "engine/state/airportconditions.h"

AircraftInputs Aircraft;
FlightInputs CurrentFlight;

void ResetWorldInputs() {
    ResetMonitorState();
    ResetAirportConditions();
    std::memset(&Aircraft, 0, sizeof Aircraft);
    std::memset(&CurrentFlight, 0, sizeof CurrentFlight);
}

namespace {
struct InitialWorldInputs {
    InitialWorldInputs() { ResetWorldInputs(); }
} initialWorldInputs;
} // namespace
