#include "engine/state/worldinputs.h"

#include <cstring>

MonitorInputs Monitor;
AircraftInputs Aircraft;
MetarInputs DecodedMetar;
FlightInputs CurrentFlight;

void ResetWorldInputs() {
    std::memset(&Monitor, 0, sizeof Monitor);
    Monitor.FlightStage = -1;
    std::memset(&Aircraft, 0, sizeof Aircraft);
    std::memset(&DecodedMetar, 0, sizeof DecodedMetar);
    std::memset(&CurrentFlight, 0, sizeof CurrentFlight);
}

namespace {
struct InitialWorldInputs {
    InitialWorldInputs() { ResetWorldInputs(); }
} initialWorldInputs;
} // namespace
