#include "engine/state/worldinputs.h"

#include <cstring>

AircraftInputs Aircraft;
MetarInputs DecodedMetar;
FlightInputs CurrentFlight;

void ResetWorldInputs() {
    ResetMonitorState();
    std::memset(&Aircraft, 0, sizeof Aircraft);
    std::memset(&DecodedMetar, 0, sizeof DecodedMetar);
    std::memset(&CurrentFlight, 0, sizeof CurrentFlight);
}

namespace {
struct InitialWorldInputs {
    InitialWorldInputs() { ResetWorldInputs(); }
} initialWorldInputs;
} // namespace
