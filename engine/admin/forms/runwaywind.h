#pragma once
// The Administrator's forms of the runway choice by wind (GetActiveRunways,
// engine/world/runways.h) and of the destination's braking class
// (UpdateRunwayCondition, engine/monitor/monitor.h). The Administrator has
// no aircraft and gets its weather through FetchStationWeather:
// - GetActiveRunways fetches the wind (request 2101) when the airport is not
//   the station decoded last or no wind was given;
// - UpdateRunwayCondition follows the report decoded last (its station,
//   precipitation, intensity and temperature) without the braking
//   determination near the airport.
#include "engine/monitor/monitor.h"
#include "engine/world/runways.h"
