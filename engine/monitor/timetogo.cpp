// Time to destination and fuel endurance: the figures the progress pages,
// the approach clearance and the flight-state dump read.
#include <cstring>

#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/planning.h"
#include "engine/state/rules.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// Minutes for d nm at gs knots, in the integer steps the estimate has
// always used (a ground speed of 0 or less counts as 9999 / 100 h).
int LegMinutes(int d, int gs) {
    const long long perHundred = gs <= 0 ? 9999 : static_cast<long long>(d) * 100 / gs;
    return SaturateInt(static_cast<double>(perHundred * 60 / 100));
}

// The estimate along the remaining route from the waypoint flown to; false
// when the route cannot be used. Without ground speed the distance stays
// the direct one and only the leg to the next waypoint is timed.
bool RouteEstimate(int gs, int* distance, int* minutes) {
    const int count = FlightPlan.Count;
    const int k = FlightPlan.NextWaypoint;
    if (Requests.DirectEstimate || count <= 2 || count > WaypointMax || k < 0 || k > count - 1) return false;
    const MonitorState& m = Monitor;
    const int d = GetDistance(m.AircraftLatitude, m.AircraftLongitude, FlightPlan.Wp.Lat[k], FlightPlan.Wp.Lon[k], 0);
    long long legMinutes = 0;
    if (gs > 0) {
        long long rest = 0;
        for (int i = k + 1; i < count; ++i) {
            rest += FlightPlan.Prof.LegDistance[i];
            legMinutes += static_cast<long long>(FlightPlan.Prof.LegTime[i]);
        }
        *distance = SaturateInt(static_cast<double>(d + rest));
    }
    *minutes = SaturateInt(static_cast<double>(LegMinutes(d, gs < 1 ? 1 : gs) + legMinutes));
    return true;
}

int FuelFlow() {
    const int engines = GetEngineCount();
    const int n = engines == 0 ? 4 : engines;
    if (n < 0 || n > 4) return 0;
    const bool turbine = SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5;
    static const char* const Turbine[4] = {
        "(A:TURB ENG1 FUEL FLOW PPH, pounds per hour)", "(A:TURB ENG2 FUEL FLOW PPH, pounds per hour)",
        "(A:TURB ENG3 FUEL FLOW PPH, pounds per hour)", "(A:TURB ENG4 FUEL FLOW PPH, pounds per hour)"};
    static const char* const Other[4] = {
        "(A:ENG FUEL FLOW PPH:1, pounds per hour)", "(A:ENG FUEL FLOW PPH:2, pounds per hour)",
        "(A:ENG FUEL FLOW PPH:3, pounds per hour)", "(A:ENG FUEL FLOW PPH:4, pounds per hour)"};
    long long flow = 0;
    for (int i = 0; i < n; ++i) flow += SaturateInt(ReadFixedA(turbine ? Turbine[i] : Other[i]));
    return SaturateInt(static_cast<double>(flow));
}

}  // namespace

void GetETE(int useGps) {
    const MonitorState& m = Monitor;
    FlightRequestState& r = Requests;
    const int row = FindIcao(CurrentFlight.Destination);
    const int gs = SaturateInt(GroundSpeed);
    const long long fuel = static_cast<long long>(m.FuelGallons * m.FuelWeight10) / 10;

    int direct = 0;
    if (row >= 0)
        direct = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[row], AirportTable.Lon[row], 0);
    r.DistanceToGo = direct;
    r.EteIsDirect = 0;

    int gpsSeconds = 0;
    if (useGps == 1 && !FlightRules.ApproachCleared) {
        GetGPSPlan();
        gpsSeconds = SaturateInt(ReadA("(A:GPS ETE,seconds)"));
    }
    if (gpsSeconds != 0 && Getters.GpsPlanActive &&
        std::strcmp(FlightPlan.Active.DestinationId, CurrentFlight.Destination) == 0) {
        r.EteMinutes = gpsSeconds / 60;
    } else {
        int distance = direct, minutes = 0;
        if (RouteEstimate(gs, &distance, &minutes)) {
            r.DistanceToGo = distance;
            r.EteMinutes = minutes;
        } else {
            r.EteMinutes = LegMinutes(direct, gs);
            r.EteIsDirect = 1;
        }
        r.ArrivalAllowance = row >= 0 ? AirportTable.Rwy[row] / 1000 + 2 : 2;
        r.EteMinutes += Aircraft.Helicopter ? 3 : r.ArrivalAllowance;
    }

    const int flow = FuelFlow();
    if (flow > 0) {
        r.TotalFuelFlow = flow;
        r.EnduranceDistance = SaturateInt(static_cast<double>(static_cast<long long>(gs) * fuel / flow));
    } else {
        r.TotalFuelFlow = 0;
        r.EnduranceDistance = 0;
    }
}
