#pragma once
// The monitor's test bed with the weather and the airport conditions reset:
// a passenger flight from KSEA to KPDX in airline mode, on the ground at
// KSEA, with reports placed in the weather cache as the simulator's.
#include <cstring>

#include "engine/monitor/crew.h"
#include "engine/monitor/monitor_env.h"
#include "engine/monitor/steps.h"
#include "engine/state/airline.h"
#include "engine/state/airportconditions.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"

class AirportWxEnv : public MonitorEnv {
protected:
    void SetUp() override {
        MonitorEnv::SetUp();
        ResetWeatherState();
        ResetAirportConditions();
        ResetDeparturePages();
        Crew = CrewFlightState{};
        std::memset(&OpenFlight.Code, 0, sizeof OpenFlight.Code);
        Pages.AirlineMode = 1;
        Profile.HazardRwy = 1;
        CurrentFlight.DepartureIndex = 0;
        CurrentFlight.DestinationIndex = 1;
        std::strcpy(CurrentAirport.Icao, "KSEA");
        CurrentAirport.Index = 0;
        SetStages(1, 1);
        Monitor.OnGround = 1;
    }

    // A report of the station as the simulator's weather would leave it in
    // the cache, then fetched (and decoded) as the monitor does.
    static void Report(const char* icao, const char* metar) {
        ACM(2, icao, metar, nullptr);
        FetchMetar(999, icao);
    }
};
