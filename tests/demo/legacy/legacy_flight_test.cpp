// The demo flight with the older gauge in the panel: simhost flies it with
// Skyhollow and Qorm, clicking the gauge's keys from its script and saving
// its frames, and again as FS2004 with Qorm9 alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

struct FlightRun {
    fs::path dir, root, frames;
    int rc = -1;
    std::string out;
};

FlightRun Fly(const std::string& tag, const std::string& scenarioHead, const char* modules, const char* moduleDir) {
    FlightRun r;
    r.dir = fs::temp_directory_path() / ("skh-demo-qorm-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    r.root = r.dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", r.root, fs::copy_options::recursive);
    fs::copy_file(r.root / "legacy/Config/airports.cfg", r.root / "Skyhollow/Config/airports.cfg",
                  fs::copy_options::overwrite_existing);
    std::ofstream(r.dir / "flight.scn") << scenarioHead << ReadAll(r.root / "legacy/KSEA_KPDX.scn");
    r.frames = r.dir / "frames";
    const std::string cmd = "SKH_SIM_SOCKET='" + (r.dir / "sim.sock").string() +
                            "' env -u SKH_DRIVES -u SKH_CWD -u SKH_MODULE_PATH '" SIMHOST_EXE "' --root '" +
                            r.root.string() + "' --scenario '" + (r.dir / "flight.scn").string() +
                            "' --frame-ms 1000 --modules '" + (r.root / "legacy" / modules).string() +
                            "' --module-path '" + moduleDir + "' --device-script '" +
                            (r.root / "legacy" / "qorm.script").string() + "' --gauge-frames '" + r.frames.string() +
                            "' > '" + (r.dir / "out.txt").string() + "' 2>&1";
    r.rc = std::system(cmd.c_str());
    r.out = ReadAll(r.dir / "out.txt");
    return r;
}

TEST(DemoLegacyFlight, TheOlderGaugeFliesTheDemoFlightBesideTheModule) {
    const FlightRun r = Fly("fsx", "", "dll.xml", QORM_DIR);
    ASSERT_EQ(r.rc, 0) << r.out;
    const std::vector<std::string> log = Lines(r.root / "Skyhollow/Config/Qorm.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Qorm Initialization Log: 1.2.0");
    EXPECT_EQ(log.back(), "Qorm Shutdown Complete");
    EXPECT_TRUE(Has(log, "SimConnect Initialized Successfully"));
    EXPECT_TRUE(Has(log, "FSX FSUIPC Initialized Successfully"));
    EXPECT_TRUE(Has(log, "LoadCfg() = 1"));
    // The current module answers its link check with 8: no link.
    EXPECT_FALSE(Has(log, "Qorm Link to Skyhollow.dll established"));
    EXPECT_FALSE(Has(log, "Skyhollow.dll was not found"));
    EXPECT_TRUE(Has(log, "Current Airport: KSEA ptr 0"));
    EXPECT_TRUE(Has(log, "New Log Created"));
    // Each frame's top row names its page: the script's walk from the start
    // page through dispatch to the loading, in order.
    struct Frame {
        const char* name;
        const char* title;   // "" for the blank screen before power
        int page;
    };
    const Frame frames[] = {
        {"00000025-start", "", 0},
        {"00000100-powered", "", 0},
        {"00000200-dispatch", "Dispatch Online", 10},
        {"00000300-offers", "Flight Available", 11},
        {"00000400-review", "Flight Review", 13},
        {"00000500-commit", "Load Confirm", 42},
        {"00003000-ready", "Ready to Load", 20},
        {"00003200-loading", "Load in Progress", 21},
    };
    for (const Frame& f : frames) {
        EXPECT_TRUE(fs::exists(r.frames / (std::string(f.name) + ".png"))) << f.name;
        const std::vector<std::string> grid = Lines(r.frames / (std::string(f.name) + ".txt"));
        ASSERT_FALSE(grid.empty()) << f.name;
        if (!*f.title) continue;
        const std::string& top = grid.front();
        EXPECT_NE(top.find(f.title), std::string::npos) << f.name << ": " << top;
        const std::string page = " " + std::to_string(f.page);
        EXPECT_EQ(top.substr(top.size() - page.size()), page) << f.name << ": " << top;
    }
    const std::vector<std::string> powered = Lines(r.frames / "00000100-powered.txt");
    EXPECT_TRUE(Has(powered, "   F1 to login or F2 for Offline Mode"));
    const std::vector<std::string> offers = Lines(r.frames / "00000300-offers.txt");
    EXPECT_TRUE(Has(offers, " From  : KSEA Seattle-Tacoma Intl"));
    EXPECT_TRUE(Has(offers, " To    : KPDX Portland Intl"));
    fs::remove_all(r.dir);
}

TEST(DemoLegacyFlight, AsFs2004TheOlderGaugeReachesTheSimulatorThroughFsuipcAlone) {
    const FlightRun r = Fly("fs9", "simulator fs2004\n", "dll9.xml", QORM9_DIR);
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_NE(r.out.find("simulator FS2004"), std::string::npos);
    // Programs of their own find no SimConnect either.
    EXPECT_NE(r.out.find("simhost: no SimConnect socket"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(r.dir / "sim.sock"));
    const std::vector<std::string> log = Lines(r.root / "Skyhollow/Config/Qorm.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Qorm Initialization Log: 1.2.0");
    EXPECT_TRUE(Has(log, "FS9 FSUIPC Initialized Successfully"));
    EXPECT_FALSE(Has(log, "SimConnect Initialized Successfully"));
    EXPECT_FALSE(Has(log, "SimConnect Initialization Failed"));
    EXPECT_TRUE(Has(log, "Panel Shutdown FS9"));
    EXPECT_EQ(log.back(), "Qorm Shutdown Complete");
    fs::remove_all(r.dir);
}

} // namespace
