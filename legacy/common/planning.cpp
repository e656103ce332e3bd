// The planning inputs of the aircraft, the airline and the flight.
#include "legacy/common/planning.h"

namespace legacy {

LegacyAircraftPlanning Performance;
LegacyPlannedFlight Plan;

} // namespace legacy
