/*
 * Keeps the release and load sheet records and restores their no-report values at program start
 * and on each reset.
 */
#include "engine/state/releasesections.h"

#include <cstring>

ReleaseSectionState ReleaseSections;
LoadSheetState LoadSheet;

void ResetReleaseSections() {
    std::memset(&ReleaseSections, 0, sizeof ReleaseSections);
    for (ReleaseAirportWeather& a : ReleaseSections.Airports) {
        // 0 is a real wind reading, so unknown has to be -1.
        a.WindDirection = a.WindSpeed = a.WindGust = -1;
        a.Temperature = 15;
        a.Altimeter = -1;
    }
    std::memset(&LoadSheet, 0, sizeof LoadSheet);
}

namespace {
struct InitialReleaseSections {
    InitialReleaseSections() {
        ResetReleaseSections();
    }
} initialReleaseSections;
} // namespace
