// The demo flight with the communicator in the panel: simhost flies it with
// Skyhollow and Qorm loaded, pressing the key script's function keys on the
// gauge and saving its frames; the flight ends with its record in the demo
// airline's logbook and each frame shows the page the script visits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_checks.h"
#include "platform/win/frame.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

struct Frame {
    int cycle;
    std::string name;
    int page;
};

// The script's frame steps: "<cycle> frame <name> <page>".
std::vector<Frame> Frames(const std::string& script) {
    std::vector<Frame> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        int cycle = 0, page = 0;
        std::string command, name;
        if (words >> cycle >> command >> name >> page && command == "frame")
            out.push_back({cycle, name, page});
    }
    return out;
}

// The screen number drawn at the top right of the frame's first row.
int ScreenNumber(const std::string& grid) {
    const std::string first = grid.substr(0, grid.find('\n'));
    if (first.size() < 40) return -1;
    const std::string number = first.substr(38, 2);
    return number[0] == ' ' ? -1 : std::atoi(number.c_str());
}

TEST(DemoQormFlight, TheCommunicatorFliesTheDemoFlightToALoggedFlight) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-qorm-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    const std::vector<Frame> frames = Frames(ReadAll(root / "qorm" / "comm.script"));
    ASSERT_GE(frames.size(), 12u) << "the key script's frames";

    const fs::path out = dir / "frames";
    const std::string cmd = "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                            "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE "' --root '" + root.string() +
                            "' --scenario '" + (root / "qorm" / "KSEA_KPDX.scn").string() + "' --modules '" +
                            (root / "qorm" / "dll.xml").string() + "' --device-script '" +
                            (root / "qorm" / "comm.script").string() + "' --gauge-frames '" + out.string() +
                            "' --answers yes > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir / "out.txt");

    // Each frame shows the page the script meant, by its screen number and
    // a line of the page; the pop-up has no number.
    const std::vector<std::pair<std::string, std::string>> shows = {
        {"power-on", "F1 to login"},
        {"dispatch-online", "F1=Select Flight"},
        {"flight-available", "Flight: 101 (1 of 3)"},
        {"flight-review", "F1=Normal Load"},
        {"load-confirm", "READY TO LOAD"},
        {"ready-to-load", "Not Cleared for Load Start:"},
        {"load-in-progress", "Required   Current   Needed"},
        {"loaded", "Ready To Proceed"},
        {"load-complete", "CLEARED FOR DEPARTURE"},
        {"approach-message", "F1=Acknowledge"},
        {"flight-status", "Flight Stage: Climb"},
        {"arrival", "Flight 101 has arrived at KPDX"},
        {"flight-complete", "Flight 101 has been logged."},
    };
    ASSERT_EQ(frames.size(), shows.size()) << "a page line for each frame of the script";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        EXPECT_EQ(f.name, shows[i].first);
        char stem[24];
        std::snprintf(stem, sizeof stem, "%08d-", f.cycle);
        const fs::path base = out / (stem + f.name);
        const std::string grid = ReadAll(base.string() + ".txt");
        EXPECT_NE(grid.find(shows[i].second), std::string::npos) << f.name << ":\n" << grid;
        EXPECT_EQ(ScreenNumber(grid), f.page == 99 ? -1 : f.page) << f.name << ":\n" << grid;
        win::Surface png;
        EXPECT_EQ(win::LoadPngFile(base.string() + ".png", &png), 1) << f.name;
    }
    EXPECT_NE(ReadAll(out / "00110000-arrival.txt").find("0:07 ON-TIME"), std::string::npos);

    // The binary logbook: a five-byte header and one 276-byte record, the
    // demo flight closed.
    ASSERT_NO_FATAL_FAILURE(demorun::ExpectDemoFlightLogged(root));

    // The communicator's log and the module's: no ERROR line.
    demorun::ExpectCleanLogs(root, "QORM_");
    fs::remove_all(dir);
}

} // namespace
