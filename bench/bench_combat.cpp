// The combat cycle with full tables: 2,047 combat records over 2,048 AI
// objects and 256 weapons, every record armed and in range of the user.
// Prints the worst and the mean tick over the run (ticks as arguments,
// 1,000 by default); the tick it must stay well inside is 7 ms.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/program/combat.h"
#include "combat/program/helpers.h"
#include "engine/state/folders.h"
#include "fakes.h"
#include "platform/win/paths.h"

namespace fs = std::filesystem;
using namespace korivx;

namespace {
// The tick's own processor time: a loaded machine's waits for a core are
// left out of it.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const fs::path root = fs::temp_directory_path() / ("bench_combat_" + std::to_string(::getpid()));
    const fs::path config = root / "SIM" / "Skyhollow" / "KORIV" / "Config";
    fs::create_directories(config);
    win::SetDriveMap('C', root.string());
    std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");
    {
        std::ofstream w(config / "Weapons.cfg");
        for (int i = 0; i < 256; ++i)
            w << i << ",C,GUN" << i << ",0,GUN,A,6000,0,30000,0,0,3,100000,10,2,0,900,50,30,0,1,50,2,0,*,\n";
        std::ofstream v(config / "Vehicles.cfg");
        for (int i = 0; i < 256; ++i)
            v << "V" << i << ",t,t,0,0,0,Model_" << i << ",GUN" << i << ",GUN" << (i + 1) % 256 << "\n";
    }
    fake::Reset();
    ResetCombatState();
    kvx::KorivOptions.friendlyIp = 0;
    fake::SetUser("SIM ON GROUND", 0);
    fake::SetUser("PLANE LATITUDE", 47.0);
    fake::SetUser("PLANE LONGITUDE", -122.0);
    fake::SetUser("PLANE ALTITUDE", 3000);
    fake::SetUser("PLANE ALT ABOVE GROUND", 3000);
    fake::SetUser("GROUND VELOCITY", 250);
    // Entry 0 is the user's place; 2,047 armed objects within 3 nm, one
    // AI airplane at the end of the list.
    AiObjectList.Count = AiObjectMax;
    for (int i = 1; i < AiObjectMax; ++i) {
        AiObject& a = AiObjectList.Entries[i];
        a.ObjectId = 100 + i;
        std::snprintf(a.Title, sizeof a.Title, "Model_%d", i % 256);
        std::snprintf(a.Category, sizeof a.Category, "%s", i == AiObjectMax - 1 ? "Airplane" : "GroundVehicle");
        a.Latitude = 47.0 + (i % 50) * 0.001;
        a.Longitude = -122.0 + (i / 50) * 0.001;
        a.OnGround = i != AiObjectMax - 1;
        a.Altitude = 3000;
        a.Filled = 1;
    }
    Cycle.ListRequests = 4;  // past the first list requests: combat runs at once
    // The stand-in log and packet sinks hold a pass's lines without growing
    // inside a timed tick: their growth is the stand-in's, not the cycle's.
    fake::Log.reserve(16384);
    fake::Packets.reserve(16384);
    double worst = 0, total = 0, worstSteady = 0, worstCpu = 0, worstCpuSteady = 0;
    int worstTick = 0;
    for (int t = 0; t < ticks; ++t) {
        const double cpuStart = ThreadMs();
        const auto start = std::chrono::steady_clock::now();
        CombatCycle();
        UpdateProjectiles();
        RunBursts();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpu = ThreadMs() - cpuStart;
        worstCpu = std::max(worstCpu, cpu);
        if (t + 1 > 129) worstCpuSteady = std::max(worstCpuSteady, cpu);
        total += ms;
        if (ms > worst) {
            worst = ms;
            worstTick = t + 1;
        }
        // The first full pass also makes every record; later passes are
        // the steady state.
        if (t + 1 > 129) worstSteady = std::max(worstSteady, ms);
        fake::Log.clear();
        fake::Packets.clear();
    }
    std::printf("bench_combat: %d ticks, %d combat records, %d AI objects, %d weapons\n", ticks, CombatObjects.Count,
                AiObjectList.Count, WeaponTable.Count);
    std::printf("bench_combat: worst tick %.3f ms (tick %d); worst after the first full pass (which makes every "
                "record) %.3f ms; mean %.4f ms\n",
                worst, worstTick, worstSteady, total / ticks);
    std::printf("bench_combat: worst tick in processor time %.3f ms; after the first full pass %.3f ms\n", worstCpu,
                worstCpuSteady);
    fs::remove_all(root);
    return CombatObjects.Count == CombatObjectMax ? 0 : 1;
}
