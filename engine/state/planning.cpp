/*
 * Defines the flight-planning records and returns them to start values, first during static
 * initialisation and then on each call. Each record is zeroed whole before its non-zero fields are
 * set; a memset moved below those assignments would wipe them.
 */
#include "engine/state/planning.h"

#include <cstring>

FlightPlanState FlightPlan;
NearbyNavaids LegNavaids;
LegTableState LegTable;
ScheduleState Schedule;
GroundTimesState GroundTimes;
AlternateListState AlternateList;
GenerationState Generation;
ProfileGlobals ProfileVals;
PlanningInputs PlanIn;

void ResetPlanningState() {
    std::memset(&FlightPlan, 0, sizeof FlightPlan);
    FlightPlan.Active.PlanType = 1;
    FlightPlan.Active.RouteType = 1;
    FlightPlan.Count = -1;
    FlightPlan.Changed.PlanType = 1;
    FlightPlan.Changed.RouteType = 1;
    FlightPlan.ChangedCount = -1;
    FlightPlan.NextWaypoint = -1;
    std::memset(&LegNavaids, 0, sizeof LegNavaids);
    std::memset(&LegTable, 0, sizeof LegTable);
    // Clears HighestFlightNumber too, which a reload of the schedule keeps.
    std::memset(&Schedule, 0, sizeof Schedule);
    std::memset(&GroundTimes, 0, sizeof GroundTimes);
    GroundTimes.Position = -1;
    std::memset(&AlternateList, 0, sizeof AlternateList);
    // Last is an index: -1 is empty, 0 would mean one alternate.
    AlternateList.Last = -1;
    std::memset(&Generation, 0, sizeof Generation);
    std::memset(&ProfileVals, 0, sizeof ProfileVals);
    ProfileVals.MaxExpectedAltitude = 99999;
    std::memset(&PlanIn, 0, sizeof PlanIn);
}

namespace {
struct InitialPlanningState {
    InitialPlanningState() { ResetPlanningState(); }
} initialPlanningState;
} // namespace
