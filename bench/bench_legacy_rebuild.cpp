// The older airport rebuild at scale: a generated simulator tree of <files>
// BGL files (two airports, their runways and a few fuel points each, among
// records the reader passes over) in twenty scenery areas is rebuilt,
// against a plain read of the same files in the same run. Prints the times,
// both rates and their ratio (the goal: the rebuild at least half the raw
// read rate); fails when the rebuild does not write every airport.
//   bench_legacy_rebuild [<files>]   (default 2000)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/common/config.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"
#include "tests/legacy/admin/fixtures/bgl/writer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace bglfix;

constexpr int Areas = 20;
// An odd number, so that index Runs / 2 = 2 of the five sorted times is the true middle one.
constexpr int Runs = 5;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Processor time of the whole process, all threads together. Set beside the wall time it shows how
// much of a run was spent waiting.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Writes n as three base-26 letters, lowest digit first: 27 gives B, B, A, so KBBA. Codes are
// distinct for n below 26 * 26 * 26 = 17576, which is enough for 8788 files of two airports.
std::string Icao(int n) {
    std::string s = "K";
    for (int i = 0; i < 3; ++i, n /= 26) s += char('A' + n % 26);
    return s;
}

// File i holds airports 2i and 2i + 1, so no number is used twice. Positions fill a grid: 1200
// steps of 0.1 degree north from -60, then half a degree east. Airport 2401 has remainder 1 and
// quotient 2, so it lies at -59.9, -169.
Bytes OneFile(int index) {
    Bytes airports;
    for (int k = 0; k < 2; ++k) {
        const int n = index * 2 + k;
        const double lat = -60 + (n % 1200) * 0.1, lon = -170 + (n / 1200) * 0.5;
        Bytes nested = Name("Generated Field " + Icao(n));
        Append(nested, Runway(4, 1800 + float(n % 7) * 100, uint32_t(n % 3)));
        Append(nested, Runway(1, 900));
        Append(nested, Tower());
        for (int t = 0; t < 12; ++t) Append(nested, Record(0x1A, 120));   // taxiway-like, passed over
        Append(airports, Airport(Fsx, Icao(n), lat, lon, nested));
    }
    Bytes objects;
    for (int t = 0; t < 20; ++t) Append(objects, Object(11, 90, 0, 0));  // library objects
    // The fuel points take the position of the file's first airport, each 0.01 degree further
    // north than the last.
    for (int k = 0; k < 3; ++k) Append(objects, Fuel(Fsx, -60 + ((index * 2) % 1200) * 0.1 + k * 0.01, -170 + ((index * 2) / 1200) * 0.5));
    return File({{3, {airports}}, {37, {objects}}});
}

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    char tmpl[] = "/tmp/skh_bench_rebuild_XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    const std::filesystem::path top = tmpl, sim = top / "FSX";
    std::filesystem::create_directories(sim / "Skyhollow/Config");
    std::string cfg = "[General]\nTitle=FS World\n";
    std::vector<std::string> paths;
    uint64_t bytes = 0;
    for (int a = 0; a < Areas; ++a) {
        char area[16];
        std::snprintf(area, sizeof area, "%04d", a);
        // Areas count from 1 in the configuration and their folders from 0000, so Area.1 points at
        // Scenery\0000.
        cfg += "[Area." + std::to_string(a + 1) + "]\nLocal=Scenery\\" + area + "\nActive=TRUE\n";
        std::filesystem::create_directories(sim / "Scenery" / area / "scenery");
    }
    for (int i = 0; i < files; ++i) {
        char name[32];
        // Files are dealt out to the areas in turn: number 23 goes to 23 % 20 = 3, as
        // 0003/scenery/APX00023.BGL.
        std::snprintf(name, sizeof name, "%04d/scenery/APX%05d.BGL", i % Areas, i);
        const Bytes b = OneFile(i);
        bytes += b.size();
        paths.push_back((sim / "Scenery" / name).string());
        Save(paths.back(), b);
    }
    std::filesystem::create_directories(top / "AppData/MICROSOFT/FSX");
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the rebuild needs it.
    std::ofstream(top / "AppData/MICROSOFT/FSX/SCENERY.CFG") << cfg;

    win::ClearDriveMaps();
    // The C: paths below all lead into the scratch folder, including the application data folder
    // that holds the scenery list just written.
    win::SetDriveMap('C', top.string());
    win::SetCurrentDirectory("C:\\FSX");
    win::SetAppDataFolder("C:\\AppData");
    legacy::ResetLegacyConfig();
    std::snprintf(legacy::AdminState.Root, sizeof legacy::AdminState.Root, "C:\\FSX\\");
    legacy::AdminState.SimKind = 10;
    // Any pause would be counted as rebuild time and lower its rate.
    legacy::RebuildOptions.PauseMs = 0;
    legacy::RebuildOptions.ExtractorWaitMs = 1000;

    // Kept outside the lambda so that its memory is reused; once it has held the largest file,
    // later reads do not allocate.
    std::vector<char> buffer;
    auto rawRead = [&] {
        uint64_t sum = 0;
        for (const std::string& p : paths) {
            FILE* fp = std::fopen(p.c_str(), "rb");
            // A file that does not open adds nothing, so the sum falls short of the bytes written
            // and the run is counted as a failure.
            if (!fp) continue;
            std::fseek(fp, 0, SEEK_END);
            buffer.resize(size_t(std::ftell(fp)));
            std::fseek(fp, 0, SEEK_SET);
            sum += std::fread(buffer.data(), 1, buffer.size(), fp);
            std::fclose(fp);
        }
        return sum;
    };
    rawRead();   // both runs on a warm cache

    double raw[Runs], rebuild[Runs], rawCpu[Runs], rebuildCpu[Runs];
    int failures = 0;
    for (int r = 0; r < Runs; ++r) {
        auto t0 = Clock::now();
        double c0 = CpuMs();
        if (rawRead() != bytes) ++failures;
        raw[r] = Ms(t0, Clock::now());
        rawCpu[r] = CpuMs() - c0;
        t0 = Clock::now();
        c0 = CpuMs();
        // Each run must report exactly two airports per file; more is as wrong as fewer.
        if (legacy::RebuildAirports() != 1 || legacy::Rebuild.Rebuilt != 2 * files) ++failures;
        rebuild[r] = Ms(t0, Clock::now());
        rebuildCpu[r] = CpuMs() - c0;
    }
    // The four lists are sorted separately, so the middle wall time and the middle processor time
    // may come from different runs.
    std::sort(raw, raw + Runs);
    std::sort(rebuild, rebuild + Runs);
    std::sort(rawCpu, rawCpu + Runs);
    std::sort(rebuildCpu, rebuildCpu + Runs);
    const double mb = double(bytes) / (1024.0 * 1024.0);
    // Files per second from the median: 2000 files in 400 ms are 2000 / 0.4 = 5000.
    const double rawRate = files / (raw[Runs / 2] / 1000.0), rebuildRate = files / (rebuild[Runs / 2] / 1000.0);
    std::printf("files %d, %.1f MB, %d airports, %d fuel points\n", files, mb, legacy::Rebuild.Rebuilt,
                legacy::Rebuild.FuelCount);
    std::printf("raw read      %8.1f ms (cpu %8.1f ms)  %9.0f files/s  %7.1f MB/s\n", raw[Runs / 2], rawCpu[Runs / 2],
                rawRate, mb / (raw[Runs / 2] / 1000.0));
    std::printf("rebuild       %8.1f ms (cpu %8.1f ms)  %9.0f files/s  %7.1f MB/s\n", rebuild[Runs / 2],
                rebuildCpu[Runs / 2], rebuildRate, mb / (rebuild[Runs / 2] / 1000.0));
    // The goal is only printed; a slow rebuild does not change the exit code.
    std::printf("rebuild rate / raw read rate: %.2f (goal at least 0.50)\n", rebuildRate / rawRate);
    std::error_code ec;
    std::filesystem::remove_all(top, ec);
    if (failures) std::fprintf(stderr, "bench_legacy_rebuild: %d runs did not read or rebuild every file\n", failures);
    return failures ? 1 : 0;
}
