// The device's runway choice and braking class: the engine's own.
#include "engine/monitor/monitor.h"
#include "engine/world/runways.h"

int GetActiveRunways(int mode, const char* icao, int windDirection, int windSpeed, int gust) {
    return DeviceActiveRunways(mode, icao, windDirection, windSpeed, gust);
}

void UpdateRunwayCondition() { DeviceRunwayCondition(); }

// Named on the link line of programs that take these forms from a plain
// library (the gauge frame), so they are pulled in before any caller.
extern "C" {
extern const int SkhMonitorDeviceForms;
const int SkhMonitorDeviceForms = 1;
}
