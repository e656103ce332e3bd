// The fuel the weight limits allow (its own file: test programs stand in
// for it).
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/loadmap.h"
#include "engine/state/worldinputs.h"

// Returns the fuel asked for, or the lowest of tank capacity, landing and takeoff room when that
// is less. With an empty weight of 35000, payload 15000, limits of 60000 and 70000 and a capacity
// of 18000, the rooms are 10000 and 20000; asking for 12000 returns 10000 and records an excess of
// 2000.
int GetFuelLimit(int payload, int fuel) {
    const PlaneRecord& p = Plane;
    long long landing = 999999999, takeoff = 999999999;
    // Without a payload only the capacity counts.
    if (payload != 0) {
        if (p.PlaneMaxLandingWeight > 0) {
            landing = static_cast<long long>(p.PlaneMaxLandingWeight) - (p.PlaneEmptyWeight + static_cast<long long>(payload));
            if (landing <= 0) landing = p.PlaneFuelCapacity;
        }
        if (p.PlaneMaxTakeoffWeight > 0) {
            takeoff = static_cast<long long>(p.PlaneMaxTakeoffWeight) - (p.PlaneEmptyWeight + static_cast<long long>(payload));
            if (takeoff <= 0) takeoff = p.PlaneFuelCapacity;
        }
    }
    long long limit = p.PlaneFuelCapacity;
    if (landing < limit) limit = landing;
    if (takeoff < limit) limit = takeoff;
    if (limit > 999999998) limit = 999999999;
    if (limit < fuel) {
        LoadState.FuelExcess = static_cast<int>(fuel - limit);
        CurrentFlight.FuelAboveLimits = LoadState.FuelExcess;
        return static_cast<int>(limit);
    }
    return fuel;
}
