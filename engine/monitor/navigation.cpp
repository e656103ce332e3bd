// Navigation tracking: the distance to the next waypoint of the flight
// plan, the waypoints passed, and dispatch's missed-waypoint message when
// the aircraft keeps moving away from the next one.
#include <cstdio>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/career.h"
#include "engine/state/geodesy.h"
#include "engine/state/planning.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"

using namespace mon;

namespace {

// Counted in calls of NavigationStep that pass its gates, 18 to the second.
constexpr int CheckCycles = 1620;       // 90 s
constexpr int EndpointMargin = 15;      // nm around the plan's first and last points
constexpr int PlanPage = 17;

// MeasureNext reads Geo.LastMagneticCourse straight after this call, so no other distance may be
// taken in between.
int DistanceTo(int index) {
    const MonitorState& m = Monitor;
    return GetDistance(m.AircraftLatitude, m.AircraftLongitude, FlightPlan.Wp.Lat[index], FlightPlan.Wp.Lon[index],
                       GetMagVar());
}

void MeasureNext() {
    MonitorState& m = Monitor;
    m.WaypointDistance = DistanceTo(FlightPlan.NextWaypoint);
    NavWatch.WaypointBearing = static_cast<int>(Geo.LastMagneticCourse);
}

// The plan's index and the monitor's copies of index, name and position change together here; the
// index must lie inside the plan.
void TakeNext(int index) {
    MonitorState& m = Monitor;
    FlightPlan.NextWaypoint = index;
    m.WaypointIndex = index;
    scpy(m.NextWaypointName, sizeof m.NextWaypointName, FlightPlan.Wp.Ident[index]);
    m.NextWaypointLatitude = FlightPlan.Wp.Lat[index];
    m.NextWaypointLongitude = FlightPlan.Wp.Lon[index];
}

void MissedWaypointMessage(int pwn) {
    MonitorState& m = Monitor;
    NavigationWatchState& n = NavWatch;
    LogF("NavTrack - PWN:%d NPWP:%d NPWDC:%d", pwn, FlightPlan.NextWaypoint, m.NPWDC);
    char line1[64];
    if (std::strlen(m.NextWaypointName) < 3)
        std::snprintf(line1, sizeof line1, "FLT %d HAS MISSED WAYPOINT.", CurrentFlight.FlightNumber);
    else
        std::snprintf(line1, sizeof line1, "FLT %d HAS MISSED '%s'.", CurrentFlight.FlightNumber,
                      m.NextWaypointName);
    // The first two messages of a flight ask for a heading change, the third and later ones for a
    // plan update.
    const bool early = n.MissedMessages < 2;
    QueueMessage(Phase.PlannedCruiseMinutes >= 20 ? 2 : 0, line1,
                 early ? "EITHER ADJUST HDG TO INTERCEPT," : "UPDATE PLN'S NEXT WAYPOINT TO",
                 early ? "OR UPDATE PLN'S NEXT WAYPOINT." : "CORRECT ALL BLOCK ESTIMATES.", 0, 9999, 1);
    ++n.MissedMessages;
    // Clearing the misses and restarting from the present distance makes the next message wait for
    // a new run of misses.
    m.NPWDC = 0;
    m.WaypointDistanceStart = m.WaypointDistance;
}

void Check(int pwn) {
    MonitorState& m = Monitor;
    const int npwp = FlightPlan.NextWaypoint;
    // A distance equal to the last check's counts as a miss too: 40 nm then 40 or 42 nm adds one,
    // 38 nm adds none but leaves the earlier misses standing. Within 15 nm of either end of the
    // plan nothing is counted.
    if (m.WaypointDistance >= m.WaypointDistanceStart && npwp > 0 && DistanceTo(0) > EndpointMargin &&
        DistanceTo(pwn - 1) > EndpointMargin)
        ++m.NPWDC;
    const int misses = Options.WaypointMinsCount;
    // The smaller of twice the option and 2. With the option at 3, waypoint 1 is reported on its
    // third miss and later waypoints on their fourth, as both tests ask for more than the limit.
    const int firstLegLimit = 2 * misses < 2 ? 2 * misses : 2;
    const bool due = (npwp > 1 && m.NPWDC > misses) || (npwp == 1 && m.NPWDC > firstLegLimit);
    if (due) MissedWaypointMessage(pwn);
    else m.WaypointDistanceStart = m.WaypointDistance;
}

void Passage(int pwn) {
    MonitorState& m = Monitor;
    char line[96];
    // Formatted before TakeNext overwrites the name, so the line describes the waypoint just
    // passed.
    std::snprintf(line, sizeof line, "Waypoint %s, Distance: %4d. Bearing: %4d", m.NextWaypointName,
                  static_cast<int>(m.WaypointDistance), NavWatch.WaypointBearing);
    if (FlightPlan.NextWaypoint >= pwn) {
        FlightPlan.NextWaypoint = -1;
        m.WaypointIndex = -1;
        m.NextWaypointName[0] = 0;
        NavWatch.RouteEnded = 1;
        return;
    }
    TakeNext(FlightPlan.NextWaypoint + 1);
    MeasureNext();
    // Without the new leg's own distance here, the next check would compare against the short
    // distance to the old waypoint and count a false miss.
    m.WaypointDistanceStart = m.WaypointDistance;
    m.NPWDC = 0;
    if (Pages.PageId == PlanPage) Pages.DisplayChanged = 1;
    if (FlightPlan.NextWaypoint >= 0 && !m.OnGround) DumpFlightState(line, EVENT_WAYPOINT);
}

}  // namespace

void NavigationStep() {
    const MonitorState& m = Monitor;
    // Capped at WaypointMax so that no index runs past the waypoint arrays.
    const int pwn = FlightPlan.Count < WaypointMax ? FlightPlan.Count : WaypointMax;
    const int npwp = FlightPlan.NextWaypoint;
    // The last waypoint is not tracked: with 5 points, indexes 0 to 3 are measured and 4 ends the
    // work.
    if (AirlineMode != 1 || m.OnGround || npwp < 0 || pwn < 3 || npwp >= pwn - 1 || EmergencyDeclared) return;
    MeasureNext();
    if (--Monitor.WaypointCheckTimer < 1) {
        Monitor.WaypointCheckTimer = CheckCycles;
        Check(pwn);
    }
    if (Monitor.WaypointDistance <= Options.WaypointDistance) Passage(pwn);
}

void ResetDelayDetection() {
    NavigationWatchState& n = NavWatch;
    n.HoldCount = n.ATCDelay = 0;
    n.HoldState = n.HoldHeading = n.HoldReciprocal = 0;
    n.HoldPerpendicular[0] = n.HoldPerpendicular[1] = 0;
    n.HoldLastSample = -1;
    n.TaxiState = 0;
    n.TaxiLastSecond = 0;
    n.StoppedSeconds = 0;
    n.MissedMessages = 0;
    n.RouteEnded = 0;
    Requests.GroundDelay = 0;
}
