#include "engine/state/worldinputs.h"

#include <cstring>

AircraftInputs Aircraft;
FlightInputs CurrentFlight;

void ResetWorldInputs() {
    ResetMonitorState();
    std::memset(&Aircraft, 0, sizeof Aircraft);
    std::memset(&CurrentFlight, 0, sizeof CurrentFlight);
}

namespace {
struct InitialWorldInputs {
    InitialWorldInputs() { ResetWorldInputs(); }
} initialWorldInputs;
} // namespace
