// The airport table at its full size: loading 32,000 airports from
// airports.cfg and looking identifiers up in it (every lookup is a linear
// pass from the last row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/paths.h"

namespace {

// Four letters from a row number: AAAA, AAAB, ...
std::string IdentFor(int i) {
    std::string id(4, 'A');
    for (int k = 3; k >= 0; --k) {
        id[k] = static_cast<char>('A' + i % 26);
        i /= 26;
    }
    return id;
}

// A product root in a temporary folder with a generated airports.cfg.
struct BigTable {
    std::filesystem::path root;
    BigTable() {
        char tmpl[] = "/tmp/skh_bench_XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "SIM/Skyhollow/Config");
        std::ofstream out(root / "SIM/Skyhollow/Config/airports.cfg");
        out << AirportsHeader << "\n";
        for (int i = 0; i < AirportMax; ++i) {
            // Spread over the globe on a grid of about 0.7 degrees.
            double lat = -80.0 + (i % 230) * 0.7;
            double lon = -179.0 + (i / 230) * 2.5;
            char line[512];
            std::snprintf(line, sizeof line,
                          "%s,%.4f,%.4f,%d,%d,1,%d,%d,Generated Field %d,0,%d,0,0,0,G%d,18000,180,1,0,,0,Country %d,"
                          "SCENERY %d,FILE%d.BGL,0,09/27\n",
                          IdentFor(i).c_str(), lat, lon, i % 5000, 3000 + i % 9000, i % 2, i % 4, i, 3000 + i % 9000,
                          i % 1000, i % 200, i % 50, i);
            out << line;
        }
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        ResetFolderState();
        std::strcpy(Folders.RootFolder, "C:\\SIM\\");
        ResetOptions();
        ResetWorldInputs();
        Aircraft.AircraftRange = 20000;  // keeps every airport
        Monitor.AircraftLatitude = 47.449;
        Monitor.AircraftLongitude = -122.309;
        SetStandInVar("(A:PLANE LATITUDE,degrees)", 47.449);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", -122.309);
    }
    ~BigTable() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

BigTable& Table() {
    static BigTable table;
    return table;
}

void EnsureLoaded() {
    Table();
    if (AirportTable.Count != AirportMax) {
        ResetAirportState();
        LoadAirports();
    }
}

// A load on a fresh table; the table's reset (the whole table, as a new run
// starts) is not timed.
void BM_LoadAirports(benchmark::State& state) {
    Table();
    for (auto _ : state) {
        state.PauseTiming();
        ResetAirportState();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadAirports());
    }
    if (AirportTable.Count != AirportMax) state.SkipWithError("table not full");
    state.counters["airports"] = AirportTable.Count;
}
BENCHMARK(BM_LoadAirports)->Unit(benchmark::kMillisecond);

// One program-log line (a text the repeat memory does not drop).
void BM_LogLine(benchmark::State& state) {
    Table();
    std::filesystem::create_directories(Table().root / "SIM/Skyhollow/Data/Logs");
    ResetLogState();
    Folders.ConfigLoaded = 1;
    std::strcpy(Folders.DataFolder, "Skyhollow\\Data\\");
    if (CreateLog() != 0) state.SkipWithError("no log");
    uint64_t n = 0;
    char text[96];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "FDR_S stage 4 cruise line %llu", static_cast<unsigned long long>(n++));
        benchmark::DoNotOptimize(LogMessage(text));
    }
    if (Log.Status != 0) state.SkipWithError("a line was not written");
    ResetLogState();
    Folders.ConfigLoaded = 0;
}
BENCHMARK(BM_LogLine);

// Where the kernel cannot tell the log of a removal: every line asks.
void BM_LogLineAskingEachLine(benchmark::State& state) {
    SetLogLinkPolling(true);
    BM_LogLine(state);
    SetLogLinkPolling(false);
}
BENCHMARK(BM_LogLineAskingEachLine);

// Lookups by where the row sits: the search runs from the last row.
void BM_FindIcao(benchmark::State& state) {
    EnsureLoaded();
    const std::string id = IdentFor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindIcao(id.c_str()));
    state.SetLabel("row " + std::to_string(state.range(0)));
}
BENCHMARK(BM_FindIcao)->Arg(AirportMax - 1)->Arg(AirportMax / 2)->Arg(0);

// A miss scans every row; the full table refuses the on-demand load.
void BM_FindIcaoMiss(benchmark::State& state) {
    EnsureLoaded();
    for (auto _ : state) benchmark::DoNotOptimize(FindIcao("ZZZZ"));
}
BENCHMARK(BM_FindIcaoMiss);

void BM_FindNearestAirport(benchmark::State& state) {
    EnsureLoaded();
    for (auto _ : state) benchmark::DoNotOptimize(FindNearestAirport(-1, 0, 0));
}
BENCHMARK(BM_FindNearestAirport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
