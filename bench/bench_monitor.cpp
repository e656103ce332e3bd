// One engine cycle of the flight monitor (FDR, then SC) during cruise and
// during the taxi to the gate, against the 40 ms cycle budget. The counter
// "pct_of_40ms" is the share of the budget one cycle takes, in percent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

namespace {

constexpr double CycleBudgetSeconds = 0.040;

// A product tree with a log folder in a scratch folder, the device on and
// the demo flight's airports.
struct Bed {
    std::filesystem::path root;
    // Local time in seconds since midnight, starting at 08:00 (28,800).
    int localSeconds = 8 * 3600;
    int cycle = 0;

    Bed() {
        char tmpl[] = "/tmp/skh_bench_monitor_XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "Skyhollow" / "Data" / "Logs");
        win::SetDriveMap('C', root.string());
        win::UseVirtualClock(1766736000000LL);
        ResetFolderState();
        ResetLogState();
        ResetOptions();
        ResetSimLinkState();
        ResetInterfaceState();
        ResetWorldInputs();
        ResetAirportState();
        ResetDeviceState();
        ResetLogbookState();
        std::strcpy(Folders.RootFolder, "C:\\");
        Folders.ConfigLoaded = 1;
        CreateLog();
        ClearStandInVars();
        Pages.DeviceOn = 1;
        Pages.PageId = 24;
        SimLink.StateBlockArrived = 1;
        Monitor.FCA = 1200;
        Monitor.GCA = 900;
        Monitor.PaxServiceAltitude = 5000;
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        std::strcpy(Monitor.OutText, "26-DEC-26 16:00Z");
        std::strcpy(Monitor.OffText, "26-DEC-26 16:10Z");
        Monitor.MaxAGL = 17000;
        Add("KSEA", 47.4436, -122.3016);
        Add("KPDX", 45.5905, -122.5930);
    }
    ~Bed() {
        win::ClearDriveMaps();
        win::UseRealClock();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Appends one row at the current count, so it has to run after ResetAirportState: KSEA becomes
    // row 0 and KPDX row 1.
    static void Add(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    // The local clock moves on by one second at every 18th cycle: cycles 1 to 17 leave it alone,
    // the 18th sets 28,801 and the 36th sets 28,802. The cycles between see an unchanged clock,
    // and the mean covers both kinds.
    void Cycle() {
        if (++cycle >= 18) {
            cycle = 0;
            SetStandInVar("(E:LOCAL TIME,seconds)", ++localSeconds);
        }
        FDR();
        SC();
    }
};

// Runs the cycles and reports the mean cycle as a share of the budget.
void RunCycles(benchmark::State& state, Bed& bed) {
    // Taken after the bed is built, so the setup is not in the share.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) bed.Cycle();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Guards the division when no iteration ran. A mean of 0.0002 s gives 0.0002 / 0.040 * 100 =
    // 0.5 percent.
    const double perCycle = state.iterations() ? spent.count() / static_cast<double>(state.iterations()) : 0.0;
    state.counters["pct_of_40ms"] = perCycle / CycleBudgetSeconds * 100.0;
}

void BM_CycleCruise(benchmark::State& state) {
    Bed bed;
    LinkInputs.Stage = LinkInputs.ActualStage = 4;
    LinkInputs.AirPhase = 2;
    SetStandInVar("(A:SIM ON GROUND,bool)", 0);
    // Kept below the bed's MaxAGL of 17,000, so the present height is no new maximum.
    SetStandInVar("(A:PLANE ALT ABOVE GROUND,feet)", 16500);
    SetStandInVar("(A:PLANE ALTITUDE,feet)", 17000);
    SetStandInVar("(A:GROUND VELOCITY,knots)", 380);
    SetStandInVar("(A:AIRSPEED INDICATED,knots)", 270);
    // A point between the two airports in both latitude and longitude: 46.5 lies between 47.4436
    // and 45.5905.
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 46.5);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -122.45);
    RunCycles(state, bed);
}
BENCHMARK(BM_CycleCruise);

void BM_CycleTaxiIn(benchmark::State& state) {
    Bed bed;
    LinkInputs.Stage = LinkInputs.ActualStage = 5;
    // Together with the out and off texts from the bed this makes a flight that has landed, 45
    // minutes after the 16:10 takeoff.
    std::strcpy(Monitor.OnText, "26-DEC-26 16:55Z");
    SetStandInVar("(A:SIM ON GROUND,bool)", 1);
    SetStandInVar("(A:PLANE ALT ABOVE GROUND,feet)", 0);
    SetStandInVar("(A:GROUND VELOCITY,knots)", 14);
    // About 0.2 nautical miles from the KPDX row, so the aircraft is at its destination while
    // still rolling at 14 knots.
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 45.5880);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -122.5900);
    RunCycles(state, bed);
}
BENCHMARK(BM_CycleTaxiIn);

}  // namespace

BENCHMARK_MAIN();
