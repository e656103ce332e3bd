// The career walk over a full logbook of 4,096 records: the linear walk's
// time, and its list against the straight walk's (a plain program; it fails
// when the two lists differ). Arguments: runs (default 20), records.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/careerevents.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "tests/engine/admin/career_logbook.h"

namespace {

// Both walks leave their result in the shared CareerEventList, so this copies it into strings that
// outlast the next walk. Text and points are joined, so a difference in either shows: "Bonus" with
// 25 points becomes "Bonus =25".
std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int i = 0; i < CareerEventList.Count; ++i)
        out.push_back(std::string(CareerEventList.Entries[i].Text) + " =" +
                      std::to_string(CareerEventList.Entries[i].Points));
    return out;
}

// Wall time of one walk on the steady clock, which clock changes do not disturb; the walk's return
// value goes out through balance.
double Milliseconds(int (*walk)(int), int records, int* balance) {
    const auto t0 = std::chrono::steady_clock::now();
    *balance = walk(records);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - t0;
    return spent.count();
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, so ms is never empty when the
    // median and worst are taken.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int records = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, LogbookMax) : LogbookMax;
    ResetCareerState();
    ResetLogbookState();
    ResetAirlineState();
    ResetOptions();
    std::strcpy(Airline.Name, "Cascade Air");
    for (int i = 0; i < PayLevelCount; ++i) {
        // Pay rises by 5 a grade: 20, 25, 30 and so on.
        PayLevelTable[i].Pay = 20 + 5 * i;
        std::snprintf(PayLevelTable[i].Name, sizeof PayLevelTable[i].Name, "Grade %d", i + 1);
    }
    Airline.PolicyLights = 1;
    Airline.PolicyPos = 1;
    Airline.ScoreLocal = 1;
    Options.EnableMsd = 1;
    Options.EnableArrivalBonus = 3;
    Options.AllowInsults = 1;
    Options.NiceLandingRates[0] = 0;
    Options.NiceLandingRates[1] = 300;
    Pilots.CurrentId = 7;
    FillCareerLogbook(20261228u, records);

    std::vector<double> ms;
    int balance = 0;
    // Each run overwrites balance and the list, so the comparison below sees the last run's.
    for (int i = 0; i < runs; ++i) ms.push_back(Milliseconds(CareerEvents, records, &balance));
    // Must be taken before the straight walk runs.
    const std::vector<std::string> linear = Entries();
    int straightBalance = 0;
    const double straightMs = Milliseconds(CareerEventsStraightWalk, records, &straightBalance);
    const std::vector<std::string> straight = Entries();
    // The vectors compare in order, so the same entries in another sequence also fail.
    if (linear != straight || balance != straightBalance) {
        std::fprintf(stderr, "bench_career: the linear walk's %zu entries (balance %d) differ from the straight "
                             "walk's %zu (balance %d)\n",
                     linear.size(), balance, straight.size(), straightBalance);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("CareerEvents over %d records (%d flights of the pilot), %zu entries, balance %d:\n", records,
                PilotTotals.Flights, linear.size(), balance);
    // With 20 sorted runs the median is element 10, the upper of the middle two.
    std::printf("  linear walk: median %.2f ms, worst %.2f ms over %d runs\n", ms[ms.size() / 2], ms.back(), runs);
    std::printf("  straight walk (the reference): %.1f ms, the same entries\n", straightMs);
    // Printed for the reader only; the exit code depends on the comparison, not on the time.
    std::printf("  goal: under 10 ms\n");
    return 0;
}
