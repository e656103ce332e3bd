// The communicator's RenderPage for every registered page from one state:
// the time per render and the heap allocations made during renders, which
// must be none. An allocation made inside the stand-ins of the platform
// (the Windows file calls' path mapping, the stand-in simulator's log of
// the calls made to it) is counted apart: on the real platform those are
// the system's. Exits 1 when a page's own code allocated.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/pages.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "gauges/frame/frame.h"
#include "gauges/qorm/screen.h"
#include "platform/panel/services.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"

namespace {

std::atomic<long long> Allocations{0};
std::atomic<long long> PlatformAllocations{0};
// Set while a counted render runs: each allocation is then looked at.
int Watching = 0;
thread_local int Looking = 0;

// Whether the allocation's stack passes through the platform stand-ins.
bool InPlatform() {
    void* frames[48];
    const int n = backtrace(frames, 48);
    for (int i = 0; i < n; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_sname) continue;
        const char* s = info.dli_sname;
        for (const char* p : {"_ZN3win", "_ZNK3win", "_ZN3sim", "_ZNK3sim", "_ZN5panel", "_ZNK5panel"})
            if (std::strncmp(s, p, std::strlen(p)) == 0) return true;
    }
    return false;
}

void Count() {
    // What the look at the stack allocates itself is the benchmark's.
    if (Looking) return;
    ++Allocations;
    if (!Watching) return;
    Looking = 1;
    if (InPlatform()) ++PlatformAllocations;
    Looking = 0;
}

void Airport(const char* icao, const char* name, double lat, double lon, int runway) {
    const int i = AirportTable.Count++;
    scpy(AirportTable.Icao[i], sizeof AirportTable.Icao[i], icao);
    scpy(AirportTable.ListedIcao[i], sizeof AirportTable.ListedIcao[i], icao);
    scpy(AirportTable.Name[i], sizeof AirportTable.Name[i], name);
    AirportTable.Lat[i] = lat;
    AirportTable.Lon[i] = lon;
    AirportTable.Rwy[i] = static_cast<uint16_t>(runway);
}

// One state for every page: a 737 at Seattle with a flight to Portland
// prepared, an offer, a commitment, a schedule and nearby airports.
void MakeState(const std::string& scratch) {
    std::filesystem::create_directories(scratch + "/Skyhollow/Data/Logs");
    win::ClearDriveMaps();
    win::SetDriveMap('C', scratch);
    int64_t ms = 0;
    win::ParseUtcIso("2024-06-03T14:20:00Z", &ms);
    win::UseVirtualClock(ms);
    sim::ResetWorld();
    panel::ResetPanelServices();
    ImportTable[0].pointer = panel::Services();
    ResetFolderState();
    ResetProfileState();
    ResetOptions();
    ResetSimKind();
    ResetDeviceState();
    std::strcpy(Folders.RootFolder, "C:\\");
    Folders.ConfigLoaded = 1;
    Airline.Loaded = 1;
    scpy(Airline.Name, sizeof Airline.Name, "CASCADIA CONNECT");
    scpy(Airline.DisplayName, sizeof Airline.DisplayName, "Cascadia Connect");
    Airline.DropHours = 24;
    Airport("KSEA", "Seattle-Tacoma Intl", 47.4490, -122.3093, 11901);
    Airport("KPDX", "Portland Intl", 45.5887, -122.5975, 11000);
    Airport("KBFI", "Boeing Field", 47.5300, -122.3019, 10000);
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
    CurrentAirport.NearbyCount = 3;
    for (int i = 0; i < 3; ++i) {
        NearbyAirport& n = CurrentAirport.Nearby[i];
        scpy(n.Icao, sizeof n.Icao, AirportTable.Icao[i]);
        scpy(n.Name, sizeof n.Name, AirportTable.Name[i]);
        n.Distance = i;
    }
    scpy(AcConfig.Type, sizeof AcConfig.Type, "B738");
    scpy(Aircraft.Type, sizeof Aircraft.Type, "B738");
    scpy(Plane.PlaneRegistration, sizeof Plane.PlaneRegistration, "N801CC");
    Plane.PlaneCruiseSpeed = Aircraft.CruiseSpeed = 450;
    Aircraft.ClimbSpeed = 280;
    Aircraft.DescentSpeed = 300;
    Aircraft.ClimbRate = 2000;
    Aircraft.CruiseAltitude = 35000;
    Plane.PlaneFuelCapacity = 46000;
    Plane.PlaneFuelType = 67;
    Plane.PlaneMaxRange = 3600;
    Plane.PlaneMaxGrossWeight = 174200;
    FlightInputs& f = CurrentFlight;
    f.FlightNumber = 101;
    scpy(f.Departure, sizeof f.Departure, "KSEA");
    scpy(f.Destination, sizeof f.Destination, "KPDX");
    f.Distance = 114;
    f.BlockTime = 55;
    f.Payload = 24000;
    f.Fuel = 12000;
    LegTable.Count = 1;
    LegTable.FlightNumber[0] = 101;
    scpy(LegTable.Departure[0], sizeof LegTable.Departure[0], "KSEA");
    scpy(LegTable.Destination[0], sizeof LegTable.Destination[0], "KPDX");
    LegTable.DepartureTime[0] = 1430;
    Logbook.Count = 1;
    Logbook.Records[0].Status = 0;
    Logbook.Records[0].Logno = 101;
    Schedule.Count = 1;
    Schedule.Entries[0].FlightNumber = 12;
    scpy(Schedule.Entries[0].From, sizeof Schedule.Entries[0].From, "KSEA");
    scpy(Schedule.Entries[0].To, sizeof Schedule.Entries[0].To, "KPDX");
    Schedule.Entries[0].DepartureTime = 610;
    Pilots.Count = 2;
    Monitor.OnGround = 1;
    qorm::ResetCommunicator();
    qorm::CommPower = 1;
}

struct PageResult {
    int page;
    long long allocations = 0;   // the page's own
    long long platform = 0;      // inside the platform stand-ins
    long long renders = 0;
};
std::vector<PageResult>* Results;

void BM_RenderPage(benchmark::State& state, int slot) {
    PageResult& r = (*Results)[static_cast<size_t>(slot)];
    SetPage(r.page);
    qorm::RenderPage();   // a page's one-time work is done before counting
    long long allocations = 0, platform = 0, renders = 0;
    for (auto _ : state) {
        SetPage(r.page);
        const long long before = Allocations.load(), beforePlatform = PlatformAllocations.load();
        Watching = 1;
        qorm::RenderPage();
        Watching = 0;
        const long long inPlatform = PlatformAllocations.load() - beforePlatform;
        allocations += Allocations.load() - before - inPlatform;
        platform += inPlatform;
        ++renders;
        benchmark::DoNotOptimize(qorm::CommScreen.count);
    }
    r.allocations += allocations;
    r.platform += platform;
    r.renders += renders;
    state.counters["platform_allocs_per_render"] =
        renders ? static_cast<double>(platform) / static_cast<double>(renders) : 0;
    state.counters["items"] = qorm::CommScreen.count;
    state.counters["allocs_per_render"] = renders ? static_cast<double>(allocations) / static_cast<double>(renders) : 0;
}

} // namespace

// Counting replacements of the global allocation functions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    Count();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// The C library's own allocations (a file opened during a render, say)
// count as well; the sanitizers keep their own allocator, so there only the
// operator new ones are seen.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define SKH_COUNT_MALLOC 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define SKH_COUNT_MALLOC 1
#endif
#endif
#if defined(SKH_COUNT_MALLOC) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t m) {
    Count();
    return __libc_calloc(n, m);
}
void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}
}
#endif

int main(int argc, char** argv) {
    char tmpl[] = "/tmp/skh_bench_comm_XXXXXX";
    const char* scratch = mkdtemp(tmpl);
    if (!scratch) return 2;
    MakeState(scratch);
    std::vector<PageResult> results;
    for (int page = qorm::FirstPage; page <= qorm::LastPage; ++page)
        if (qorm::FindPage(page)) results.push_back(PageResult{page});
    Results = &results;
    // The stand-in simulator keeps a ring of the calls made to it, growing
    // until it is full; fill it (twice, so its texts have their room) before
    // anything is counted, so the figures are the communicator's own.
    auto round = [&results] {
        for (const PageResult& r : results) {
            SetPage(r.page);
            qorm::RenderPage();
        }
    };
    int rounds = 0;
    for (; sim::Records().size() < sim::kRecordRing && rounds < 100000; ++rounds) round();
    for (int i = 0; i <= rounds; ++i) round();
    for (size_t i = 0; i < results.size(); ++i)
        benchmark::RegisterBenchmark(("RenderPage/" + std::to_string(results[i].page)).c_str(), BM_RenderPage,
                                     static_cast<int>(i));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int failed = 0;
    std::printf("pages rendered: %zu\n", results.size());
    for (const PageResult& r : results) {
        if (r.allocations > 0) {
            std::printf("page %d: %lld allocations of its own in %lld renders\n", r.page, r.allocations, r.renders);
            ++failed;
        }
        if (r.platform > 0)
            std::printf("page %d: %lld allocations inside the platform stand-ins in %lld renders\n", r.page,
                        r.platform, r.renders);
    }
    if (!failed) std::printf("no heap allocation of the communicator's own during any render\n");
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return failed ? 1 : 0;
}
