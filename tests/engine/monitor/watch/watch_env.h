#pragma once
// The watches under test: the monitor's test bed with the watch records,
// the crew and the fault lists cleared.
#include <cstdlib>

#include "engine/monitor/crew.h"
#include "engine/monitor/monitor_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/dispatch.h"
#include "engine/state/failures.h"
#include "engine/state/missions.h"
#include "engine/state/planning.h"
#include "engine/state/watch.h"

class WatchEnv : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        std::srand(11);
        ResetWatchState();
        ResetFailureState();
        ActiveFaultList = ActiveFaultListState{};
        Crew = CrewFlightState{};
        FrozenAI.Count = 0;
        ScgiList.Count = 0;
        FlightPlan.Count = -1;
        FlightPlan.NextWaypoint = -1;
    }
};
