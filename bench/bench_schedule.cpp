// One schedule walk over a full schedule whose only suitable entry is the
// last.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"

namespace {

void Setup() {
    ResetPlanningState();
    ResetAirportState();
    ResetWorldInputs();
    const char* icaos[] = {"KAAA", "KBBB", "KCCC"};
    for (int i = 0; i < 3; ++i) {
        std::strcpy(AirportTable.Icao[i], icaos[i]);
        AirportTable.Lat[i] = 40.0 + i;
        AirportTable.Lon[i] = -100.0;
        AirportTable.Rwy[i] = AirportTable.HardRwy[i] = 9000;
    }
    AirportTable.Count = 3;
    std::strcpy(CurrentAirport.Icao, "KAAA");
    CurrentAirport.Index = 0;
    for (int i = 0; i < ScheduleMax; ++i) {
        ScheduleEntry& e = Schedule.Entries[i];
        e.FlightNumber = 100 + i;
        std::strcpy(e.From, i == ScheduleMax - 1 ? "KAAA" : "KBBB");
        std::strcpy(e.To, "KCCC");
        e.DepartureTime = 930;
        std::strcpy(e.Days, "0");
    }
    Schedule.Count = ScheduleMax;
}

void BM_ScheduleWalk(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        Schedule.Cursor = 0;
        benchmark::DoNotOptimize(GF("", 10, 1));
    }
}
BENCHMARK(BM_ScheduleWalk)->Unit(benchmark::kMillisecond);

} // namespace
