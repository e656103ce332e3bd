// One schedule walk over a full schedule whose only suitable entry is the
// last, with the program log off (nothing written) and on (every skipped
// entry is a log line).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/planning.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"
#include "platform/win/paths.h"

namespace {

// Three airports on one meridian, a degree of latitude (about 60 nautical miles) apart, with the
// current airport at row 0.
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
        // Only the last entry departs from the current airport, KAAA; the ones before it leave
        // from KBBB, so a walk has to pass over ScheduleMax - 1 entries before it finds a match.
        std::strcpy(e.From, i == ScheduleMax - 1 ? "KAAA" : "KBBB");
        std::strcpy(e.To, "KCCC");
        e.DepartureTime = 930;
        std::strcpy(e.Days, "0");
    }
    Schedule.Count = ScheduleMax;
}

// A product tree in a scratch folder whose program log takes lines.
struct LogOn {
    std::filesystem::path root;
    LogOn() {
        char tmpl[] = "/tmp/skh_bench_schedule_XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "Skyhollow" / "Data" / "Logs");
        win::SetDriveMap('C', root.string());
        ResetFolderState();
        ResetLogState();
        std::strcpy(Folders.RootFolder, "C:\\");
        Folders.ConfigLoaded = 1;
        CreateLog();
    }
    ~LogOn() {
        ResetLogState();
        ResetFolderState();
        win::ClearDriveMaps();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_ScheduleWalk(benchmark::State& state) {
    const bool logOn = state.range(0) != 0;
    // On the heap so that the scratch tree exists for the "log on" run alone; the delete at the
    // end does nothing for a null pointer.
    LogOn* log = logOn ? new LogOn : nullptr;
    if (!logOn) {
        ResetFolderState();
        ResetLogState();
    }
    Setup();
    for (auto _ : state) {
        // The walk moves the cursor, so without this the second iteration would begin where the
        // first one stopped and not measure a full pass.
        Schedule.Cursor = 0;
        benchmark::DoNotOptimize(GF("", 10, 1));
    }
    // A match at index ScheduleMax - 1 leaves the cursor one past it, at ScheduleMax; any other
    // value means the walk ended elsewhere and the timing is not of a full pass.
    if (Schedule.Cursor != ScheduleMax) state.SkipWithError("the walk did not reach the last entry");
    state.SetLabel(logOn ? "log on" : "log off");
    delete log;
}
// The argument is what state.range(0) returns: 0 runs with the log off, 1 with it on.
BENCHMARK(BM_ScheduleWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
