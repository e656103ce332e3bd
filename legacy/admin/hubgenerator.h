#pragma once
// The older hub schedule generator (dialog 145, GenerateHubProc in pages.h):
// out-and-back flight pairs from one hub into the older schedule table in
// memory, the outbound flight first and its return right after it.
#include "legacy/common/airports.h"

namespace legacy {

constexpr int HubUsedMax = 256;

struct HubGeneratorState {
    int NextFlight = 1;          // the next candidate flight number of one "Generate"
    int Pairs = 0;               // pairs made since "Generate", for the progress bar
    int ScheduleFull = 0;        // set when a row stopped at the table's end
    int UsedCount = 0;           // destinations chosen in one GenerateHubSchedule call
    char Used[HubUsedMax][IcaoSize] = {};
};
extern HubGeneratorState HubGenerator;
void ResetHubGenerator();

// One row: appends up to flights pairs out of hub (an ICAO the airport file
// holds). The departures are spread evenly from start to end (hhmm; an end
// before the start runs over midnight); speed is in knots.
void GenerateHubSchedule(const char* hub, int sizeClass, int flights, int start, int end, int minDistance,
                         int maxDistance, int runway, int percentNonstop, int speed);
// The airline's "_nodes.txt" into Nodes (emptied first): 1, or -1 when it
// cannot be opened.
int LoadAirlineNodes();
// How often icao stands in the schedule as a first destination or as one
// of the further stops an entry counts.
int CountScheduleStops(const char* icao);
// Airport-table index of the stop between table airports a and b, -1 none.
int MidwayAirport(int a, int b);
// Index of the first schedule entry with that flight number, -1 none.
int FindScheduleNumber(int number);

} // namespace legacy
