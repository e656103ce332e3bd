#pragma once
// In flight: the time to the destination, the total fuel flow and the
// distance the fuel on board lasts.
#include <cstdint>

namespace legacy {

struct LegacyEnRoute {
    int32_t TimeToDestination = 0;   // minutes, taxi-in included
    int32_t TaxiIn = 0;
    int32_t RemainingDistance = 0;   // nm
    int32_t DeadReckoning = 0;       // 1 the time is worked out from the ground speed
    double TotalFlow = 0;            // pounds an hour
    int32_t EnduranceDistance = 0;   // whole nm; 0 with no flow
};
extern LegacyEnRoute EnRoute;

void GetETE(int useGps);

} // namespace legacy
