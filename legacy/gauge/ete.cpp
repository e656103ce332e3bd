// The en-route time to the destination and the fuel endurance.
#include "legacy/gauge/ete.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airports.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/simlink.h"
#include "platform/win/saturate.h"

namespace legacy {

// Keeps its values between calls, which GetETE relies on when it leaves the last time standing.
LegacyEnRoute EnRoute;

namespace {

// Adds up the flow of each engine, from a different variable for turbine types. A count outside 1
// to 4 gives 0, which GetETE turns into an endurance of 0.
double TotalFuelFlow() {
    const int engines = Aircraft.EngineCount;
    if (engines < 1 || engines > 4) return 0;
    const bool turbine = Aircraft.EngineType == 1 || Aircraft.EngineType == 5;
    double flow = 0;
    for (int e = 1; e <= engines; ++e) {
        char code[64];
        if (turbine)
            std::snprintf(code, sizeof code, "(A:TURB ENG%d FUEL FLOW PPH, pounds per hour)", e);
        else
            std::snprintf(code, sizeof code, "(A:ENG FUEL FLOW PPH:%d, pounds per hour)", e);
        flow += CalcNumber(code);
    }
    return flow;
}

} // namespace

void GetETE(int useGps) {
    // The density comes in tenths of a pound per gallon: 1000 gallons at 67 make 6700 pounds.
    const double fuel = CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * FuelDensityTenths() / 10.0;
    const double groundSpeed = CalcNumber("(A:GROUND VELOCITY,knots)");
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    const char* destination = Mon.Flight.Destination;
    const int dst = FindIcao(destination);
    // An unknown destination counts as distance 0.
    EnRoute.RemainingDistance = dst >= 0 ? GetDistance(lat, lon, Airports.Lat[dst], Airports.Lon[dst], 0) : 0;

    bool timed = false;
    int minutes = 0;
    // A diversion (the emergency return) flies elsewhere than the GPS plan.
    if (useGps == 1 && !Mon.EmergencyReturn) {
        ReadRouteIdents();
        const double gpsEte = CalcNumber("(A:GPS ETE,seconds)");
        // The GPS time is used only if its plan ends at this flight's destination; otherwise the
        // ground speed decides.
        if (gpsEte != 0 && Mon.GpsPlan && std::strncmp(Link.RouteTo, destination, sizeof Link.RouteTo) == 0) {
            minutes = SaturateInt(gpsEte / 60.0);
            EnRoute.DeadReckoning = 0;
            timed = true;
        }
    }
    // Standing still the time cannot be worked out: the last one stays,
    // while the fuel flow and endurance are still those of now.
    bool keepTime = false;
    if (!timed) {
        // This limit also keeps the whole-knot divisor below at 1 or more.
        if (groundSpeed < 1.0) {
            keepTime = true;
        } else {
            const int speed = SaturateInt(groundSpeed);
            // Whole hundredths of an hour: 250 nm at 420 knots gives 59, then 59 * 60 / 100 = 35
            // minutes. The wide type keeps the product from overflowing.
            const long long hundredths = static_cast<long long>(EnRoute.RemainingDistance) * 100 / speed;
            minutes = SaturateInt(static_cast<double>(hundredths * 60 / 100));
            EnRoute.DeadReckoning = 1;
        }
    }
    // Two minutes plus one for each full 1000 of runway length: 9500 gives 11.
    EnRoute.TaxiIn = (dst >= 0 ? Airports.Runway[dst] : 0) / 1000 + 2;
    if (!keepTime) EnRoute.TimeToDestination = minutes + EnRoute.TaxiIn;
    EnRoute.TotalFlow = TotalFuelFlow();
    // Pounds over pounds an hour give hours, times knots gives miles: 6700 / 2500 * 400 = 1072.
    EnRoute.EnduranceDistance = EnRoute.TotalFlow > 0 ? SaturateInt(fuel / EnRoute.TotalFlow * groundSpeed) : 0;
}

} // namespace legacy
