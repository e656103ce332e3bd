// simhost loads the Skyhollow module from the demo folder's module list and
// starts vexu beside it in lock-step: the device program's command link
// reaches the module, and the device's 10 ms timer keeps the scenario's
// clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

#include "demo_run.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

// The one log file of that program in the product's log folder.
std::string LogOf(const fs::path& root, const std::string& prefix) {
    const fs::path logs = root / "Skyhollow" / "Data" / "Logs";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(logs, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) return ReadAll(e.path());
    return "";
}

// The names of that program's log files, sorted.
std::vector<std::string> LogNames(const fs::path& root, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root / "Skyhollow" / "Data" / "Logs", ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class DemoLink : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skh-demo-link-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        root = dir / "root";
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
        std::ofstream(dir / "short.scn") << "start 2024-06-03 14:20:00\n"
                                            "zone -420\n"
                                            "place KSEA 47.4436N 122.3016W 270 elev 433 parking GATE A 10\n"
                                            "wait 20s\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run() {
        const std::string cmd = "SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                                "' SKH_MODULE_PATH='" MODULE_DIR "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                                "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() +
                                "' --launch '" VEXU_EXE "' --root '" + root.string() + "' --frames '" +
                                (dir / "frames").string() + "' --final-frame end > '" + (dir / "out.txt").string() +
                                "' 2>&1";
        return std::system(cmd.c_str());
    }

    fs::path dir, root;
};

TEST_F(DemoLink, DeviceProgramTalksToTheModuleAndKeepsTheScenarioClock) {
    ASSERT_EQ(Run(), 0) << ReadAll(dir / "out.txt");
    const std::string out = ReadAll(dir / "out.txt");
    EXPECT_NE(out.find("loaded Skyhollow"), std::string::npos) << out;

    const std::string module = LogOf(root, "SKYHOLLOW_");
    EXPECT_NE(module.find("Vexu Client: Hello"), std::string::npos) << module;
    EXPECT_NE(module.find("Vexu Client:register Lvar: (Cabin_Init,number)"), std::string::npos);
    EXPECT_EQ(module.find("dropped"), std::string::npos) << "the device program's own commands pass the checks";

    const std::string device = LogOf(root, "VEXU_");
    EXPECT_NE(device.find("SimConnect_Open() was successful"), std::string::npos) << device;
    EXPECT_NE(device.find("Client Reply Link Initialized"), std::string::npos);

    // 20 simulated seconds at one engine cycle every fourth 10 ms tick.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(== frame end \(cycle (\d+)\))"))) << out;
    const int cycles = std::stoi(m[1]);
    EXPECT_GE(cycles, 480);
    EXPECT_LE(cycles, 530);
    // Frames are named after their cycle first.
    char stem[16];
    std::snprintf(stem, sizeof stem, "%08d", cycles);
    EXPECT_TRUE(fs::exists(dir / "frames" / (std::string(stem) + "-end.png")));

    // Both logs are named on the scenario's clock: 14:20 UTC in zone -420.
    EXPECT_EQ(LogNames(root, "VEXU_"), std::vector<std::string>{"VEXU_20240603_072000.log"});
    EXPECT_EQ(LogNames(root, "SKYHOLLOW_"), std::vector<std::string>{"SKYHOLLOW_20240603_072000.log"});
    EXPECT_NE(device.find(":: 07:20:00 Log-32 Initialization"), std::string::npos) << device;

    // A re-run on the same clock keeps the earlier logs.
    ASSERT_EQ(Run(), 0) << ReadAll(dir / "out.txt");
    EXPECT_EQ(LogNames(root, "VEXU_"),
              (std::vector<std::string>{"VEXU_20240603_072000.log", "VEXU_20240603_072000_2.log"}));
    EXPECT_EQ(LogNames(root, "SKYHOLLOW_"),
              (std::vector<std::string>{"SKYHOLLOW_20240603_072000.log", "SKYHOLLOW_20240603_072000_2.log"}));
}

}  // namespace
