/*
 * Splits a wind into its parts along and across a heading, and tests an airport's runway length
 * against a requirement.
 */
#include "engine/weather/wind.h"

#include <cmath>

#include "engine/state/airports.h"
#include "engine/state/worldinputs.h"

int CalcWindComponents(int heading, int windDirection, int windSpeed, double* headwind, double* crosswind) {
    // A positive crosswind comes from the right: heading 180 with wind from 270 gives +90 degrees.
    // A negative headwind is a tailwind.
    const double d = (windDirection - heading) * (3.14159265358979323846 / 180.0);
    if (headwind) *headwind = windSpeed * std::cos(d);
    if (crosswind) *crosswind = windSpeed * std::sin(d);
    return 1;
}

int RunwayLengthCheck(int required, int index) {
    // An invalid airport index counts as too short.
    if (index < 0 || index >= AirportMax) return 1;
    const int surface = AirportTable.Surface[index];
    const int length = (Aircraft.GrassTaxi == 1 || surface == 1 || surface == 2) ? AirportTable.Rwy[index]
                                                                                : AirportTable.HardRwy[index];
    return length < required ? 1 : 2;
}
