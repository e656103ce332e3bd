// The airline logbook at its full size: reading 4,096 flight records and
// writing them back (the binary form, with its pre-write copy).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/persistence/logbook.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

namespace {

// A product tree at C:\FSX with the airline "Demo" and a full logbook on disk.
struct FullLogbook {
    std::filesystem::path root;
    // The steps depend on each other: C: must point at the scratch folder before "C:\FSX\" is
    // used, and CreateLog runs once the root folder and ConfigLoaded are set. The records are
    // filled in memory last and then written out, so the disk holds what the load benchmark reads.
    FullLogbook() {
        char tmpl[] = "/tmp/skh_bench_logbook_XXXXXX";
        // mkdtemp replaces the six X's in place, which is why the name is a writable array and not
        // a pointer to a literal.
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "FSX" / "Skyhollow" / "Data" / "Logs");
        std::filesystem::create_directories(root / "FSX" / "Skyhollow" / "Backup");
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::UseVirtualClock(1646316309000LL);
        ResetFolderState();
        ResetLogState();
        ResetProfileState();
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
        Folders.ConfigLoaded = 1;
        CreateLog();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
        ResetLogbookState();
        for (int i = 0; i < LogbookMax; ++i) {
            FlightRecord& r = Logbook.Records[i];
            // Zeroed first, so each field not named below holds 0 in all the records.
            std::memset(&r, 0, sizeof r);
            r.Logno = 100 + i;
            r.Status = 1;
            r.PilotNo = 7;
            r.FormatFlag = 1;
            // Runs from 60 to 299 and then repeats: record 0 gets 60, record 239 gets 299, record
            // 240 gets 60 again.
            r.Minutes = 60 + i % 240;
            std::strcpy(r.ACType, "B738");
            std::strcpy(r.SRC, "KSEA");
            std::strcpy(r.DST, "KPDX");
            std::strcpy(r.Code, "--");
            r.OutYear = r.InYear = 2022;
            // Days stay within 1 to 365: record 364 gets 365 and record 365 starts over at 1.
            r.OutDay = r.InDay = static_cast<uint16_t>(1 + i % 365);
        }
        Logbook.Count = LogbookMax;
        Logbook.Loaded = 1;
        WriteLogBin(0);
    }
    ~FullLogbook() {
        ResetLogState();
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Built on the first call and shared by both benchmarks, so the tree is made once whichever of
// them runs first; it is removed at program exit.
FullLogbook& Book() {
    static FullLogbook book;
    return book;
}

void BM_LogbookLoad(benchmark::State& state) {
    Book();
    for (auto _ : state) {
        // Inside the timed loop, so the figure covers the reset as well as the load.
        ResetLogbookState();
        benchmark::DoNotOptimize(LoadLog());
    }
    if (Logbook.Count != LogbookMax) state.SkipWithError("logbook not full");
    state.counters["records"] = Logbook.Count;
}
BENCHMARK(BM_LogbookLoad)->Unit(benchmark::kMillisecond);

void BM_LogbookWriteBack(benchmark::State& state) {
    Book();
    // The constructor leaves the table full, so this reloads from disk just when an earlier
    // benchmark left a different count behind.
    if (Logbook.Count != LogbookMax) {
        ResetLogbookState();
        LoadLog();
    }
    for (auto _ : state) benchmark::DoNotOptimize(WriteLogBin(0));
    // The timed loop throws its results away; this extra, untimed write is the one whose result is
    // checked.
    if (WriteLogBin(0) != 0) state.SkipWithError("the logbook was not written");
    state.counters["records"] = Logbook.Count;
}
BENCHMARK(BM_LogbookWriteBack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
