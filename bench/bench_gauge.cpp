// The device gauge over the demo flight: simhost's frame loop in process,
// with Skyhollow and Vexub loaded from the demo's gauge module list and the
// device script's keys clicked on the gauge. Times one simulator frame of
// the gauges (pre-update with the flight monitor, update, pre-draw, draw)
// and prints its median and p99 over the whole flight, and over the frames
// whose display list changed (the screen drawn again); fails unless the
// flight's record reached the demo airline's logbook. Compare with
// bench_flight, the device program's engine cycle on the same flight.
//   bench_gauge [--frame-ms <n>] [--no-record] [<scenario> [<device script>]]
// (--no-record: a scenario that ends before the flight does, for a short run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/panel/gauge.h"
#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "simhost/devicescript.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

namespace fs = std::filesystem;

namespace {

win::LRESULT SimProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the screen shows, to tell the frames that drew it again.
std::string ScreenTexts(const panel::GaugeHeader* g) {
    const panel::ElementHeader* face = g ? g->elements : nullptr;
    const panel::ElementHeader* screen = face && face->next ? face->next[0] : nullptr;
    const panel::DrawSurface* s = screen ? screen->surface : nullptr;
    const win::Surface* own = s && s->bitmap ? win::SurfaceOfBitmap(static_cast<win::HBITMAP>(s->bitmap)) : nullptr;
    std::string all;
    if (own)
        for (const win::TextRecord& t : own->texts) all += t.text + '\n';
    return all;
}

void Print(const char* what, std::vector<double> us) {
    if (us.empty()) {
        std::printf("%-22s %8d\n", what, 0);
        return;
    }
    std::sort(us.begin(), us.end());
    const double median = us[us.size() / 2];
    const double p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-22s %8zu %10.2f %10.2f %10.2f\n", what, us.size(), median, p99, us.back());
}

} // namespace

int main(int argc, char** argv) {
    int frameMs = 55;
    bool wantRecord = true;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame-ms") == 0 && i + 1 < argc) {
            frameMs = std::atoi(argv[++i]);
            if (frameMs < 1 || frameMs > 1000) {
                std::fprintf(stderr, "bench_gauge: --frame-ms: 1..1000\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--no-record") == 0) {
            wantRecord = false;
        } else {
            files.push_back(argv[i]);
        }
    }
    const fs::path demo = fs::path(SKH_SOURCE_DIR) / "demo";
    const std::string scenario = files.size() > 0 ? files[0] : (demo / "KSEA_KPDX.scn").string();
    const std::string scriptFile = files.size() > 1 ? files[1] : (demo / "device.script").string();
    simhost::Scenario sc;
    simhost::ScenarioError err;
    if (!simhost::LoadScenario(scenario, &sc, &err) || !simhost::ValidateScenario(sc, &err)) {
        std::fprintf(stderr, "bench_gauge: %s\n", err.Text().c_str());
        return 2;
    }
    simhost::GaugeScript script;
    script.out = nullptr;
    std::string why;
    if (!simhost::ParseDeviceScript(ReadAll(scriptFile), &script.steps, &why)) {
        std::fprintf(stderr, "bench_gauge: %s: %s\n", scriptFile.c_str(), why.c_str());
        return 2;
    }
    // Only the keys: a frame's files are not the gauge's cost.
    std::erase_if(script.steps, [](const simhost::DeviceScriptStep& s) { return s.command == "FRAME"; });

    char tmpl[] = "/tmp/skh_bench_gauge_XXXXXX";
    const fs::path root = mkdtemp(tmpl);
    fs::copy(demo, root, fs::copy_options::recursive);
    win::ClearDriveMaps();
    win::SetDriveMap('C', root.string());
    win::SetCurrentDirectory("C:\\");
    ::setenv("SKH_SIM_SOCKET", (root / "sim.sock").c_str(), 1);
    ::setenv("SKH_MODULE_PATH", SKH_BENCH_MODULES, 1);
    win::PushAnswers("yes");
    win::UseVirtualClock(sc.startUtcMs);
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
    sim::ResetWorld();
    sim::HostOptions ho;
    ho.socketPath = (root / "sim.sock").string();
    ho.startUtcMs = sc.startUtcMs;
    if (!sim::StartHost(ho)) {
        std::fprintf(stderr, "bench_gauge: cannot start the simulator host\n");
        return 2;
    }
    simhost::Runner run;
    run.out = nullptr;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});
    win::WNDCLASS wc{};
    wc.lpfnWndProc = SimProc;
    wc.lpszClassName = "FS98MAIN";
    win::RegisterClass(&wc);
    win::HWND main = win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                       nullptr, nullptr, nullptr);
    win::SetForegroundWindow(main);
    const int loaded = panel::LoadAddonsFrom((root / "gauge" / "dll.xml").c_str(), root.c_str());
    const panel::GaugeHeader* acars = panel::FindGauge("ACARS");
    if (loaded != 2 || !acars) {
        for (const std::string& l : panel::LoaderLog()) std::fprintf(stderr, "bench_gauge: %s\n", l.c_str());
        std::fprintf(stderr, "bench_gauge: Skyhollow and Vexub did not load\n");
        return 2;
    }

    std::vector<double> all, drawn;
    std::string shown = ScreenTexts(acars);
    int result = 1;
    const double dt = frameMs / 1000.0;
    const auto wallStart = std::chrono::steady_clock::now();
    while (result == 1) {
        result = simhost::RunFrame(&run, dt);
        sim::HostFrame(static_cast<uint32_t>(frameMs));
        simhost::RunGaugeKeys(&script, run.simSec);
        const auto t0 = std::chrono::steady_clock::now();
        panel::PanelFrame();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - t0;
        all.push_back(spent.count());
        std::string now = ScreenTexts(acars);
        if (now != shown) {
            drawn.push_back(spent.count());
            shown = std::move(now);
        }
        sim::HostPoll(0);
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    simhost::EndRun(&run);
    if (win::IsWindow(main)) win::DestroyWindow(main);
    panel::UnloadAddons();
    sim::StopHost();

    std::printf("whole flight: %zu gauge frames of %d ms, %.0f s of simulator time, %.3f s in process\n", all.size(),
                frameMs, run.simSec, wall.count());
    std::printf("%-22s %8s %10s %10s %10s\n", "frames", "count", "median_us", "p99_us", "max_us");
    Print("every frame", all);
    Print("display list changed", drawn);
    // The binary logbook: a five-byte header, then 276-byte records; the
    // flight's number at 32 and its closed mark at 40.
    const std::string log = ReadAll(root / "Skyhollow/Data/Cascadia Connect.log");
    bool closed = false;
    for (size_t at = 5; at + 276 <= log.size(); at += 276) {
        int32_t logno = 0;
        std::memcpy(&logno, log.data() + at + 32, 4);
        closed = closed || (logno == 101 && log[at + 40] == 1);
    }
    std::printf("the flight's closed record: %s\n", closed ? "in the logbook" : "missing");
    if (result != 0) std::fprintf(stderr, "bench_gauge: the scenario failed: %s\n", run.error.Text().c_str());
    if (wantRecord && !closed) std::fprintf(stderr, "bench_gauge: no closed record of flight 101 in the logbook\n");
    std::error_code ec;
    fs::remove_all(root, ec);
    return result == 0 && (closed || !wantRecord) ? 0 : 1;
}
