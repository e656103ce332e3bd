// The fleet at scale: a generated simulator of <aircraft> aircraft with ten
// liveries each is scanned (and its database written), against a plain read
// of the same aircraft.cfg files in the same run; then a full database of
// 8,192 entries is loaded. Prints times and peak memory; fails when the
// scan finds the wrong number of aircraft or the load does not read back.
//   bench_fleet [<aircraft>]   (default 2000)
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/admin/fleet.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/adminstart.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Wall and CPU time: the machine may be busy with other work.
struct Stamp {
    Clock::time_point wall;
    double cpuMs;
};
struct Times {
    double wall;
    double cpu;
};

Stamp Now() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return {Clock::now(), ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6};
}

Times Between(const Stamp& a, const Stamp& b) { return {Ms(a.wall, b.wall), b.cpuMs - a.cpuMs}; }

Times Median(Times* t, int n) {
    double wall[16], cpu[16];
    for (int i = 0; i < n; ++i) wall[i] = t[i].wall, cpu[i] = t[i].cpu;
    std::sort(wall, wall + n);
    std::sort(cpu, cpu + n);
    return {wall[n / 2], cpu[n / 2]};
}

// A file of the database folder, whole; empty when missing.
std::string ReadWhole(const char* name) {
    std::string path = "C:\\FSX\\Skyhollow\\Aircraft\\";
    path += name;
    std::string text;
    FILE* fp = win::OpenFile(path.c_str(), "rb");
    if (!fp) return text;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, fp)) > 0) text.append(block, got);
    std::fclose(fp);
    return text;
}

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string AircraftCfg(int n) {
    std::string s;
    for (int l = 0; l < 10; ++l) {
        char head[200];
        std::snprintf(head, sizeof head, "[fltsim.%d]\ntitle=Bench Aircraft %d livery %d\nsim=bench\nmodel=\n"
                      "panel=\nsound=\ntexture=%d\natc_id=N%05d%c\natc_airline=BENCH\nui_manufacturer=Bench\n\n",
                      l, n, l, l, n, 'A' + l);
        s += head;
    }
    char general[400];
    std::snprintf(general, sizeof general, "[General]\natc_type=BENCH\natc_model=T%d\nperformance=none\n\n"
                  "[WEIGHT_AND_BALANCE]\nmax_gross_weight = %d\nempty_weight = %d\nreference_datum_position=0,0,0\n\n"
                  "[GeneralEngineData]\nengine_type = 1\nfuel_flow_scalar=1.0\n",
                  n % 20, 20000 + n, 12000 + n);
    s += general;
    // Bulk a real file carries that the parser reads past.
    for (int k = 0; k < 40; ++k) s += "station_load." + std::to_string(k) + "=170, 10.0, 0.0, 0.0\n";
    return s;
}

} // namespace

int main(int argc, char** argv) {
    const int aircraft = argc > 1 ? std::atoi(argv[1]) : 2000;
    char tmpl[] = "/tmp/skh_bench_fleet_XXXXXX";
    const std::filesystem::path root = mkdtemp(tmpl);
    const std::filesystem::path sim = root / "FSX";
    for (int t = 0; t < 20; ++t) {
        char name[32], text[80];
        std::snprintf(name, sizeof name, "T%d.cfg", t);
        std::snprintf(text, sizeof text, "Type=T%d\nName=Bench type %d\n", t, t);
        Write(sim / "Skyhollow" / "Aircraft" / name, text);
    }
    // The product's folders as an installation has them.
    for (const char* sub : {"Overrides", "Maps/PAX", "Maps/Cargo", "Maps/Combi"})
        std::filesystem::create_directories(sim / "Skyhollow" / "Aircraft" / sub);
    Write(sim / "Skyhollow" / "Config" / "TypeAliases_skh.txt", "; aliases\n");
    Write(sim / "Skyhollow" / "Config" / "TypeAliases_user.txt", "; aliases\n");
    std::filesystem::create_directories(sim / "Skyhollow" / "Data" / "Logs");
    std::filesystem::create_directories(sim / "Skyhollow" / "Config");
    for (int n = 0; n < aircraft; ++n) {
        const std::filesystem::path folder = sim / "SimObjects" / "Airplanes" / ("Bench" + std::to_string(10000 + n));
        Write(folder / "aircraft.cfg", AircraftCfg(n));
        Write(folder / "panel" / "panel.cfg", "[Window Titles]\n");
    }

    win::ClearDriveMaps();
    win::SetDriveMap('C', root.string());
    win::UseVirtualClock(1646316309000LL);
    ResetFolderState();
    ResetLogState();
    ResetProfileState();
    ResetOptions();
    ResetAdminStart();
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
    Folders.ConfigLoaded = 1;
    CreateLog();
    Sim.SimVersion = 10;
    Options.DontDisplayAircraft = 1;

    // Three rounds, each a plain read, the plain read of the definitions and
    // a scan, so all three see the same load of a busy machine; medians told.
    constexpr int Rounds = 3;
    Times plainT[Rounds], defsT[Rounds], scanT[Rounds];
    size_t bytes = 0, defBytes = 0;
    const long before = PeakKb();
    for (int round = 0; round < Rounds; ++round) {
        // The plain read: every aircraft.cfg opened and read whole, every
        // panel file looked for, through the same file layer.
        Stamp a = Now();
        bytes = 0;
        for (int n = 0; n < aircraft; ++n) {
            const std::string base = "C:\\FSX\\SimObjects\\Airplanes\\Bench" + std::to_string(10000 + n);
            FILE* fp = win::OpenFile((base + "\\aircraft.cfg").c_str(), "rb");
            if (!fp) return 1;
            char block[65536];
            size_t got;
            while ((got = std::fread(block, 1, sizeof block, fp)) > 0) bytes += got;
            std::fclose(fp);
            bytes += win::FileExists((base + "\\panel\\panel.cfg").c_str());
        }
        Stamp b = Now();
        // And each aircraft's definition: every file the scan finds, once.
        defBytes = 0;
        for (int n = 0; n < aircraft; ++n) {
            char def[64];
            std::snprintf(def, sizeof def, "C:\\FSX\\Skyhollow\\Aircraft\\T%d.cfg", n % 20);
            FILE* fp = win::OpenFile(def, "rb");
            if (!fp) return 1;
            char block[4096];
            size_t got;
            while ((got = std::fread(block, 1, sizeof block, fp)) > 0) defBytes += got;
            std::fclose(fp);
        }
        Stamp c = Now();
        ScanAllAircraft();
        Stamp d = Now();
        plainT[round] = Between(a, b);
        defsT[round] = Between(b, c);
        scanT[round] = Between(c, d);
        if (FleetCount() != aircraft || LastFleetWrite() != 1) {
            std::fprintf(stderr, "scan found %d aircraft, write %d\n", FleetCount(), LastFleetWrite());
            return 1;
        }
    }
    const long afterScan = PeakKb();
    const Times plain = Median(plainT, Rounds), defs = Median(defsT, Rounds), scan = Median(scanT, Rounds);
    const Times withDefs{plain.wall + defs.wall, plain.cpu + defs.cpu};
    std::printf("plain read of %d aircraft.cfg (%zu bytes): %.1f ms wall, %.1f ms CPU\n", aircraft, bytes, plain.wall,
                plain.cpu);
    std::printf("plain read with each aircraft's definition too (%zu bytes more): %.1f ms wall, %.1f ms CPU\n",
                defBytes, withDefs.wall, withDefs.cpu);
    std::printf("scan of %d aircraft x 10 liveries with the database written: %.1f ms wall, %.1f ms CPU "
                "(%.2f x / %.2f x the first plain read, %.2f x / %.2f x the second)\n",
                aircraft, scan.wall, scan.cpu, scan.wall / plain.wall, scan.cpu / plain.cpu,
                scan.wall / withDefs.wall, scan.cpu / withDefs.cpu);
    std::printf("  (medians of %d rounds)\n", Rounds);
    std::printf("peak memory: %ld KB before the scan, %ld KB after\n", before, afterScan);

    // The scan's shortcuts change nothing: the plain way, every lookup on
    // the disk, writes the same database and twins.
    const std::string fast[3] = {ReadWhole("MyAircraft.bin"), ReadWhole("MyAircraft.csv"),
                                 ReadWhole("MyLiveries.csv")};
    FleetScanIndexes = 0;
    Stamp e = Now();
    ScanAllAircraft();
    const Times slow = Between(e, Now());
    FleetScanIndexes = 1;
    std::printf("the same scan with every lookup on the disk: %.1f ms wall, %.1f ms CPU\n", slow.wall, slow.cpu);
    const std::string plainWay[3] = {ReadWhole("MyAircraft.bin"), ReadWhole("MyAircraft.csv"),
                                     ReadWhole("MyLiveries.csv")};
    for (int k = 0; k < 3; ++k)
        if (fast[k].empty() || fast[k] != plainWay[k]) {
            std::fprintf(stderr, "the scan's output %d differs from the plain way's\n", k);
            return 1;
        }

    // A full database of 8,192 entries, each with ten registrations.
    ResetAircraftTables();
    for (int i = 0; i < FleetMax; ++i) {
        FleetEntry* e = FleetSlot(i);
        if (!e) return 1;
        std::snprintf(e->cfgPath, sizeof e->cfgPath, "C:\\FSX\\SimObjects\\Airplanes\\Bench%d\\aircraft.cfg", i);
        std::snprintf(e->folderName, sizeof e->folderName, "Bench%d", i);
        std::snprintf(e->type, sizeof e->type, "T%d", i % 20);
        std::snprintf(e->name, sizeof e->name, "Bench type %d", i % 20);
        char* r = e->registrationList;
        for (int l = 0; l < 10; ++l) r += std::sprintf(r, "N%05d%c\x01", i, 'A' + l);
        e->maxGrossWeight = 20000 + i;
        e->emptyWeight = 12000;
        e->engineType = 1;
    }
    SetFleetCount(FleetMax);
    auto t4 = Clock::now();
    WriteMyAircraft();
    win::WaitForCommits();
    auto t5 = Clock::now();
    // As at start-up: no table in memory yet. Five loads, the median told.
    Options.AutoscanAircraftOnStart = 0;
    double loads[5];
    Times loadT[5];
    bool loaded = true;
    for (int k = 0; k < 5; ++k) {
        FreeFleetTable();
        Stamp t6 = Now();
        loaded = LoadMyAircraft() && loaded;
        loadT[k] = Between(t6, Now());
        loads[k] = loadT[k].wall;
    }
    std::sort(loads, loads + 5);
    const Times load = Median(loadT, 5);
    Stamp t7 = Now();
    loaded = LoadMyAircraft() && loaded;
    const Times warm = Between(t7, Now());
    const long afterLoad = PeakKb();
    std::printf("write of %d entries: %.1f ms; LoadMyAircraft: %.1f ms wall median of 5 (%.1f to %.1f), %.1f ms "
                "CPU; into a table already there %.1f ms wall, %.1f ms CPU; peak memory after: %ld KB\n",
                FleetMax, Ms(t4, t5), load.wall, loads[0], loads[4], load.cpu, warm.wall, warm.cpu, afterLoad);
    const bool good = loaded && FleetCount() == FleetMax && !std::strcmp(FleetAt(8191)->folderName, "Bench8191");
    FreeFleetTable();
    ResetLogState();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    if (!good) {
        std::fprintf(stderr, "the full database did not read back\n");
        return 1;
    }
    return 0;
}
