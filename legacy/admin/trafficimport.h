#pragma once
// The older traffic import (dialog 147, ImportTrafficToolsProc in pages.h):
// the traffic tool's aircraft listing, the airline's fleet picked from it
// (saved to and loaded from fleet files), and the flight plans of that
// fleet turned into flights of the older schedule table in memory.
#include <cstdint>

#include "legacy/common/airline.h"

namespace legacy {

constexpr int TrafficAircraftMax = 4096;
constexpr int TrafficIdSize = 16;      // at most 15 characters
constexpr int TrafficTitleSize = 256;  // at most 255 characters
constexpr int TrafficPathSize = 260;
constexpr int TrafficPlanLineMax = 8191;
constexpr int TrafficRefusedLinesKept = 8;

struct TrafficAircraft {
    char Id[TrafficIdSize];
    int32_t Number;                    // kept and written back, not otherwise used
    char Title[TrafficTitleSize];
};

struct TrafficImportState {
    TrafficAircraft Aircraft[TrafficAircraftMax];
    int AircraftCount;
    TrafficAircraft Fleet[TrafficAircraftMax];
    int FleetCount;
    // Chosen in this run; shown again when the dialog reopens.
    char AircraftFile[TrafficPathSize];
    char PlansFile[TrafficPathSize];
    char FleetFile[TrafficPathSize];
    int Adjustment;                    // whole hours, -23 to 23
    // The plans line each schedule entry came from (0 none); not written.
    int SourceLine[ScheduleMax];
    // What the last import left out: legs whose day digit is no weekday
    // or whose destination the schedule file cannot hold, and flights
    // beyond the full table; the first lines of the refused legs.
    int RefusedLegs;
    int RefusedLines[TrafficRefusedLinesKept];
    int RefusedLineCount;
    int LeftOut;
    int Changes;                       // entries the last import added or changed
    int ListRow;                       // selections of the two lists, -1 none
    int FleetRow;
};
extern TrafficImportState TrafficTools;
void ResetTrafficTools();

// The aircraft file into the aircraft list (emptied first): 1, or -1 when
// it cannot be opened or a data line lacks the "AC#" identifier (the
// aircraft read before that line stay).
int ReadTrafficToolsAircraft();
// The fleet file into the fleet (emptied first): 1, or -1 when it cannot
// be opened.
int ReadFleetFile();
// The fleet into the fleet file, whole or not at all: 1, or -1.
int WriteFleetFile();
void RemoveAircraftEntry(int index);
void RemoveFleetEntry(int index);
// The plans of fleet aircraft into the schedule: 1, or -1 when the plans
// file cannot be opened.
int ImportTrafficToolsPlans();
// qsort order of two day characters.
int CompareDayChars(const void* a, const void* b);

} // namespace legacy
