// The demo's device script beside a short stay at the gate: the frames it
// saves show the login, the offers, the committed flight, the loading and
// Load Complete, and the pushback starts the flight from Load Complete.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>

#include "demo_run.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

std::string LogOf(const fs::path& root, const std::string& prefix) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / "Skyhollow" / "Data" / "Logs", ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return ReadAll(e.path());
    return "";
}

// The demo scenario up to its half hour at the gate, shortened to three
// minutes, then the pushback.
std::string ShortDemoScenario() {
    std::istringstream in(ReadAll(fs::path(SKH_SOURCE_DIR) / "demo" / "KSEA_KPDX.scn"));
    std::string out, line;
    while (std::getline(in, line)) {
        if (line == "wait 30m") break;
        out += line + "\n";
    }
    return out + "wait 3m\npushback 120 0\nwait 30s\n";
}

TEST(DemoDeviceScript, FramesShowEachPageFromLoginToLoadComplete) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-script-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::ofstream(dir / "short.scn") << ShortDemoScenario();
    const fs::path frames = dir / "frames";
    ASSERT_EQ(demorun::RunScriptedDemo(dir, root, dir / "short.scn", frames), 0) << ReadAll(dir / "out.txt");

    const struct {
        const char* frame;
        const char* shows;
    } pages[] = {
        {"00000050-power-on.txt", "LOGIN>"},
        {"00000200-preflight-menu.txt", "Preflight Menu"},
        {"00000300-offers.txt", "Flight Available"},
        {"00000450-flight.txt", "NORMAL LOAD>"},
        {"00000625-load-confirm-cleared.txt", "COMMIT Flight"},
        {"00000725-committed-ready-to-load.txt", "CLEARED FOR LOAD"},
        {"00000825-loading.txt", "Load Progress"},
        {"00003000-loaded.txt", "1085LB Loaded"},
        {"00003200-load-complete.txt", "CLEARED FOR DEPARTURE"},
    };
    for (const auto& p : pages) {
        const std::string text = ReadAll(frames / p.frame);
        EXPECT_NE(text.find(p.shows), std::string::npos) << p.frame << ":\n" << text;
    }
    // The engine fuels the aircraft to the plan, whatever the scenario left
    // in the tanks.
    {
        const std::string loaded = ReadAll(frames / "00003000-loaded.txt");
        const std::smatch m = [&loaded] {
            std::smatch r;
            std::regex_search(loaded, r, std::regex("([0-9]+)LB/([0-9]+)LB Fuel Loaded"));
            return r;
        }();
        ASSERT_EQ(m.size(), 3u) << loaded;
        EXPECT_NEAR(std::stoi(m[1].str()), std::stoi(m[2].str()), 10) << loaded;
    }
    const std::string device = LogOf(root, "VEXU_");
    EXPECT_NE(device.find("AC42"), std::string::npos);
    EXPECT_NE(device.find("Loader Init Complete."), std::string::npos);
    EXPECT_NE(device.find("Transit(5) begins."), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
