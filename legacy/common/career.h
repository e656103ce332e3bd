#pragma once
// The pilot's career level of the older generation, recomputed from the
// scored flights of the logbook: hours and the average score at the
// current level promote, and each level's pay turns block minutes into
// earnings.
#include <cstdint>

namespace legacy {

constexpr int CareerLevels = 10;

struct CareerRow {
    int32_t Hours;     // needed to leave this level
    int32_t Score;     // average score at this level needed to leave it
    int32_t Flights;   // shown as the target beside them
};
// The requirements; names and pay per hour are the airline's pay levels.
extern const CareerRow CareerTable[CareerLevels];

struct CareerResults {
    int32_t Level = 0;           // 0..10; 10 reads row 9
    int32_t LevelAverage = -1;   // -1: no scored flight yet
    int32_t LevelFlights = 0;
    int32_t Average = 0;         // over every counted flight
    int32_t Flights = 0;
    int32_t Hours = 0;
    int32_t Earnings = 0;        // dollars
};
extern CareerResults Career;

// Over the records 0..lastIndex of the current pilot that are completed.
void CareerLevel(int lastIndex);
// The same walk, calling each(index, context) after every counted record
// with Career holding the results as of that record (and ScoreSheet its
// score sheet), so figures per record take one pass. `each` must not walk
// again itself.
void CareerLevelWalk(int lastIndex, void (*each)(int index, void* context), void* context);

// The row a level reads (a level of 10 reads row 9).
int CareerRowOf(int level);
const char* CareerLevelName(int level);
int CareerPay(int level);

} // namespace legacy
