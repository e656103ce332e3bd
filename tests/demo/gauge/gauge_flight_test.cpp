// The demo flight with the device gauge in the panel: simhost flies it with
// Skyhollow and Vexub loaded, clicking the device script's keys on the
// gauge and saving its frames; the flight ends with its record in the demo
// airline's logbook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_checks.h"
#include "platform/win/frame.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

// The run's frames are a second long, so the gauge (one engine cycle per
// frame) refreshes a live page every 19 seconds: the device script's steps
// are spread twenty times wider, so each key still finds its page redrawn,
// and the boarding stay grows to hold them. The steps at the destination
// move with the longer stay and are spread from the first of them. The stay
// after the shutdown is cut to three minutes. A line the cut looks for that
// the demo no longer has fails the test.
constexpr int kSpread = 20;
constexpr int kDestinationSteps = 100000;   // the script's steps from here on are at the destination
constexpr int kArrivalStep = 110000;        // the first of them
constexpr int kBoardingAddedCycles = 15 * 60 * 25;

std::string Cut(const std::string& text, const std::vector<std::pair<std::string, std::string>>& lines,
                std::string* fault) {
    std::istringstream in(text);
    std::string out, line;
    std::vector<int> seen(lines.size(), 0);
    while (std::getline(in, line)) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (line == lines[i].first) {
                line = lines[i].second;
                ++seen[i];
                break;
            }
        out += line + "\n";
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (seen[i] != 1)
            *fault += "the demo scenario has '" + lines[i].first + "' " + std::to_string(seen[i]) +
                      " time(s), not once: mend the test's cut\n";
    return out;
}

int Spread(int cycle) {
    if (cycle < kDestinationSteps) return cycle * kSpread;
    return kArrivalStep + kBoardingAddedCycles + (cycle - kArrivalStep) * kSpread;
}

struct Frame {
    int cycle;
    std::string name;
};

std::string SpreadScript(const std::string& text, std::vector<Frame>* frames) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        const std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::string cycle, command, name;
        if (!(words >> cycle >> command)) {
            out += line + "\n";
            continue;
        }
        const int at = Spread(std::atoi(cycle.c_str()));
        if (command == "frame" && (words >> name)) frames->push_back({at, name});
        out += std::to_string(at) + line.substr(line.find(' ')) + "\n";
    }
    return out;
}

TEST(DemoGaugeFlight, TheGaugeFliesTheDeviceScriptToALoggedFlight) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-gauge-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::string fault;
    std::ofstream(dir / "gauge.scn") << Cut(ReadAll(root / "KSEA_KPDX.scn"),
                                            {{"wait 30m", "wait 45m"}, {"wait 18m", "wait 3m"}}, &fault);
    ASSERT_EQ(fault, "");
    std::vector<Frame> frames;
    std::ofstream(dir / "device.script") << SpreadScript(ReadAll(root / "device.script"), &frames);
    ASSERT_GE(frames.size(), 12u) << "the device script's frames";

    const fs::path out = dir / "frames";
    const std::string cmd = "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                            "' --root '" + root.string() + "' --scenario '" + (dir / "gauge.scn").string() +
                            "' --frame-ms 1000 --modules '" + (root / "gauge" / "dll.xml").string() +
                            "' --device-script '" + (dir / "device.script").string() + "' --gauge-frames '" +
                            out.string() + "' --answers yes > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir / "out.txt");

    // Each frame of the script shows its page on the gauge's screen.
    const std::vector<std::pair<std::string, std::string>> shows = {
        {"power-on", "SELF-TEST OK"},
        {"preflight-menu", "Preflight Menu"},
        {"offers", "Flight Available     1/3"},
        {"second-offer", "Flight Available     2/3"},
        {"flight", "Flight 101"},
        {"load-confirm", "Load Confirm"},
        {"committed-ready-to-load", "Ready to Load"},
        {"loading", "Load Progress"},
        {"loaded", "Ready To Proceed"},
        {"load-complete", "CLEARED FOR DEPARTURE"},
        {"arrival", "Flt 101 arrived KPDX"},
        {"flight-complete", "Flight 101 has been logged."},
    };
    for (const auto& [name, text] : shows) {
        const Frame* f = nullptr;
        for (const Frame& g : frames)
            if (g.name == name) f = &g;
        ASSERT_NE(f, nullptr) << "the device script has no frame " << name;
        char stem[24];
        std::snprintf(stem, sizeof stem, "%08d-", f->cycle);
        const fs::path base = out / (stem + name);
        const std::string grid = ReadAll(base.string() + ".txt");
        EXPECT_NE(grid.find(text), std::string::npos) << name << ":\n" << grid;
        win::Surface png;
        EXPECT_EQ(win::LoadPngFile(base.string() + ".png", &png), 1) << name;
        EXPECT_EQ(png.width, 368);
        EXPECT_EQ(png.height, 572);
    }
    // The readiness bypass clears the Load Confirm checklist.
    const std::string cleared = ReadAll(out / "00012500-load-confirm-cleared.txt");
    EXPECT_EQ(cleared.find("RTL>"), std::string::npos) << cleared;
    EXPECT_NE(ReadAll(dir / "out.txt").find("== frame flight-complete (cycle 135500)"), std::string::npos);

    // The binary logbook: a five-byte header and one 276-byte record, the
    // demo flight closed.
    ASSERT_NO_FATAL_FAILURE(demorun::ExpectDemoFlightLogged(root));

    // The gauge's log and the module's: no ERROR line.
    demorun::ExpectCleanLogs(root, "VEXU_");
    fs::remove_all(dir);
}

// A frame meant to show a page the gauge is not on is named after the page
// it shows, as the device program names its frames, and the frames and the
// pages reached are listed beside them for the demo's summary.
TEST(DemoGaugeFlight, AFrameIsNamedAfterThePageTheGaugeShows) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-gauge-named-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::ofstream(dir / "short.scn") << "start 2024-06-03 14:20:00\nwait 5s\n";
    std::ofstream(dir / "device.script") << "25 key ON\n60 frame flight-complete 30\n70 frame selftest -1\n";
    const fs::path out = dir / "frames";
    const std::string cmd = "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                            "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() +
                            "' --modules '" + (root / "gauge" / "dll.xml").string() + "' --device-script '" +
                            (dir / "device.script").string() + "' --gauge-frames '" + out.string() + "' > '" +
                            (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir / "out.txt");
    const std::string said = ReadAll(dir / "out.txt");
    EXPECT_NE(said.find("simhost: frame 'flight-complete' was to show page 30, the gauge shows page -1"),
              std::string::npos) << said;
    for (const auto& e : fs::directory_iterator(out))
        EXPECT_EQ(e.path().filename().string().find("flight-complete"), std::string::npos) << e.path();
    EXPECT_TRUE(fs::exists(out / "00000070-selftest.png"));
    const std::string shown = ReadAll(out / "frames.txt");
    EXPECT_NE(shown.find("00000070-selftest\t-1\t"), std::string::npos) << shown;
    EXPECT_NE(ReadAll(out / "pages.txt").find("\t-1\t"), std::string::npos);
    fs::remove_all(dir);
}

} // namespace
