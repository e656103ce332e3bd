// Career level and pay over the logbook.
#include "legacy/common/career.h"

#include <climits>

#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"

namespace legacy {

// Replays the current pilot's completed flights in logbook order to work out level, averages,
// hours and earnings. CareerLevelWalk does the work and starts from nothing on each call, leaving
// its results in Career; CareerLevel is the same walk without a callback. Level names and pay come
// from the airline's pay rows, the promotion limits from this table.
const CareerRow CareerTable[CareerLevels] = {
    {10, 75, 3},    {50, 80, 5},    {100, 80, 15},  {200, 82, 20},  {250, 85, 25},
    {350, 88, 35},  {500, 90, 50},  {750, 92, 75},  {1000, 94, 95}, {1500, 95, 100},
};

CareerResults Career;

namespace {
using i64 = long long;
// Limits instead of wrapping: 3000000000 becomes 2147483647.
int Clamp(i64 v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }
} // namespace

int CareerRowOf(int level) { return level < 0 ? 0 : (level > CareerLevels - 1 ? CareerLevels - 1 : level); }
const char* CareerLevelName(int level) { return Airline.Pay[CareerRowOf(level)].Title; }
int CareerPay(int level) { return Airline.Pay[CareerRowOf(level)].Amount; }

void CareerLevel(int lastIndex) { CareerLevelWalk(lastIndex, nullptr, nullptr); }

void CareerLevelWalk(int lastIndex, void (*each)(int index, void* context), void* context) {
    Career = CareerResults{};
    i64 cents = 0, minutes = 0, scoreSum = 0, levelSum = 0;
    int level = 0, levelFlights = 0, levelAverage = -1, count = 0;
    // An empty logbook gives -1, so the loop never runs and LevelAverage stays -1.
    const int last = lastIndex < Logbook.Count - 1 ? lastIndex : Logbook.Count - 1;
    for (int i = 0; i <= last && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1 || r.PilotNo != Pilots.CurrentNumber) continue;
        ++count;
        // A corrupt negative block time neither takes hours nor pay away.
        const int blockMinutes = r.Minutes > 0 ? r.Minutes : 0;
        minutes += blockMinutes;
        const int score = ScoreFlight(i);
        scoreSum += score;
        Career.Average = Clamp(scoreSum / count);
        const i64 hours = minutes / 60;
        const bool opened = levelAverage < 0;
        if (opened) {
            levelAverage = score;
            levelFlights = 1;
            levelSum = score;
        }
        int candidate = 0;
        // The highest row met counts, so levels can be skipped: 120 hours with an average of 86
        // meet rows 0 to 2 and give level 3. The hours include this flight, but after the first
        // flight the average does not yet.
        for (int k = 0; k < CareerLevels; ++k)
            if (levelAverage >= CareerTable[k].Score && hours >= CareerTable[k].Hours) candidate = k + 1;
        if (candidate > level) {
            level = candidate;
            // The average starts afresh at a new level, with this flight as its first.
            levelSum = score;
            levelAverage = score;
            levelFlights = 1;
        } else if (!opened) {
            ++levelFlights;
            levelSum += score;
            levelAverage = Clamp(levelSum / levelFlights);
        }
        const int pay = CareerPay(level);
        // Cents per minute are cut to a whole number first: at 50 an hour, 5000 / 60 gives 83, and
        // 90 minutes add 7470 + 50 = 7520 cents. A promotion above already pays at the new level.
        if (pay > 0) cents += static_cast<i64>(pay) * 100 / 60 * blockMinutes + 50;
        if (each) {
            Career.Level = level;
            Career.LevelAverage = levelAverage;
            Career.LevelFlights = levelFlights;
            Career.Flights = count;
            Career.Hours = Clamp(hours);
            Career.Earnings = Clamp((cents + 50) / 100);
            each(i, context);
        }
    }
    Career.Level = level;
    Career.LevelAverage = levelAverage;
    Career.LevelFlights = levelFlights;
    Career.Flights = count;
    Career.Hours = Clamp(minutes / 60);
    Career.Earnings = Clamp((cents + 50) / 100);
}

} // namespace legacy
