// Stand-ins for routines of neighbouring areas that are not built yet. The
// two weather formulas are complete; the rest do nothing and report the
// quiet outcome.
#include "engine/world/neighbours.h"

#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/worldinputs.h"

#include <cmath>

int FetchMetar(int, const char*) { return 0; }

int CalcWindComponents(int heading, int windDirection, int windSpeed, double* headwind, double* crosswind) {
    double d = (windDirection - heading) * (3.14159265358979323846 / 180.0);
    if (headwind) *headwind = windSpeed * std::cos(d);
    if (crosswind) *crosswind = windSpeed * std::sin(d);
    return 1;
}

int RunwayLengthCheck(int required, int index) {
    if (index < 0 || index >= AirportMax) return 1;
    int surface = AirportTable.Surface[index];
    int length = (Aircraft.GrassTaxi == 1 || surface == 1 || surface == 2) ? AirportTable.Rwy[index]
                                                                          : AirportTable.HardRwy[index];
    return length < required ? 1 : 2;
}
