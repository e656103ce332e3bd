// The whole demo with its device script, gate to gate: the Arrival page at
// the destination, Flight Complete with the score, and one closed record of
// the demo flight in the logbook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo_run.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

// The demo flight made short for this test (about 18 simulated minutes
// where the demo flies 90), derived from the demo's own files so it follows
// them: a minute at the gate instead of half an hour (the device script is
// done loading by then), a shorter pushback, a faster taxi straight to the
// runway and take-off from its middle, a faster climb to FL170, and from
// there the aircraft is moved on to 18 nm before a final approach fix 5 nm
// out; the stays after the shutdown are cut short. The device script's loading and destination steps
// move forward with it. A line this looks for that the demo does not have
// exactly once fails the test: a cut that silently stops applying changes
// the flight.
struct LineCut {
    std::string from, to;
};

const std::vector<LineCut> kScenarioCuts = {
    {"wait 30m", "wait 60s"},
    {"pushback 120 0", "model taxi_kt 20\nmodel climb_fpm 6000\nmodel descent_fpm 6000\npushback 60 0"},
    {"taxi 47.4445,-122.3040 47.4645,-122.3040 47.4645,-122.3070", "taxi 47.4530,-122.3070"},
    {"+1m takeoff 47.4638N 122.3081W 180 16L", "takeoff 47.4530N 122.3081W 180 16L"},
    {"route 47.0000,-122.3500 46.2000,-122.3000 45.4592,-122.1768 45.5156,-122.3493,3000",
     "route 45.4592,-122.1768 45.5508,-122.4570,1500"},
    {"climb FL170 290", "climb FL170 340"},
    {"cruise 290", "set (A:PLANE LATITUDE,degrees) 45.5425\nset (A:PLANE LONGITUDE,degrees) -122.182\n+5s"},
    {"descend 3000 250", "descend 1500 250"},
    {"+2m set (A:EXIT OPEN:0,bool) 1", "+5s set (A:EXIT OPEN:0,bool) 1"},
    {"wait 18m", "wait 10s"},
};

// The device script's steps from `from` on (up to the next move) go to `to`:
// Load Progress is ready to proceed after 20 s, and the short flight's
// Arrival page opens at KPDX by cycle 27,200.
struct StepMove {
    int from, to;
};
const std::vector<StepMove> kStepMoves = {{3000, 1300}, {110000, 27325}};

int Moved(int cycle) {
    int shift = 0;
    for (const StepMove& m : kStepMoves)
        if (cycle >= m.from) shift = m.to - m.from;
    return cycle + shift;
}

std::string Cut(const std::string& name, const std::string& text, const std::vector<LineCut>& lines,
                std::string* fault) {
    std::istringstream in(text);
    std::string out, line;
    std::vector<int> seen(lines.size(), 0);
    while (std::getline(in, line)) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (line == lines[i].from) {
                line = lines[i].to;
                ++seen[i];
                break;
            }
        out += line + "\n";
    }
    for (size_t i = 0; i < lines.size(); ++i)
        if (seen[i] != 1)
            *fault += name + " has '" + lines[i].from + "' " + std::to_string(seen[i]) +
                      " time(s), not once: mend the test's cut\n";
    return out;
}

std::string MovedScript(const std::string& text, std::string* fault) {
    std::istringstream in(text);
    std::string out, line;
    std::vector<int> seen(kStepMoves.size(), 0);
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            const int cycle = std::atoi(line.c_str());
            for (size_t i = 0; i < kStepMoves.size(); ++i) seen[i] += cycle == kStepMoves[i].from;
            line = std::to_string(Moved(cycle)) + line.substr(line.find(' '));
        }
        out += line + "\n";
    }
    for (size_t i = 0; i < kStepMoves.size(); ++i)
        if (seen[i] != 1)
            *fault += "device.script has " + std::to_string(seen[i]) + " step(s) at cycle " +
                      std::to_string(kStepMoves[i].from) + ", not one: mend the test's move\n";
    return out;
}

std::string FrameName(int cycle, const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "%08d-%s.txt", Moved(cycle), name);
    return text;
}

TEST(DemoFlightComplete, TheDeviceEndsAtFlightCompleteWithOneClosedRecord) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-complete-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::string fault;
    std::ofstream(dir / "short.scn") << Cut("the demo scenario", ReadAll(root / "KSEA_KPDX.scn"), kScenarioCuts, &fault);
    const std::string script = MovedScript(ReadAll(root / "device.script"), &fault);
    ASSERT_EQ(fault, "");
    std::ofstream(root / "device.script") << script;
    const fs::path frames = dir / "frames";
    ASSERT_EQ(demorun::RunScriptedDemo(dir, root, dir / "short.scn", frames, 1000, "--frame-every 750"), 0) << ReadAll(dir / "out.txt");

    const std::string arrival = ReadAll(frames / FrameName(110000, "arrival"));
    EXPECT_NE(arrival.find("Flt 101 arrived KPDX"), std::string::npos) << arrival;
    const std::string complete = ReadAll(frames / FrameName(110150, "flight-complete"));
    EXPECT_NE(complete.find("Flight Complete"), std::string::npos) << complete;
    EXPECT_NE(complete.find("Flight 101 has been logged."), std::string::npos) << complete;
    EXPECT_NE(complete.find("Flight Score:"), std::string::npos) << complete;

    // The binary logbook: a five-byte header and 276-byte records.
    ASSERT_NO_FATAL_FAILURE(demorun::ExpectDemoFlightLogged(root));

    // The aircraft's cruise altitude is the flight's: from the top of the
    // climb on (simhost's climb line, 25 device cycles a second) the device
    // calls the phase a cruise, and never a climb, all the way down.
    int topOfClimb = -1;
    std::istringstream out(ReadAll(dir / "out.txt"));
    for (std::string line; std::getline(out, line);) {
        int h = 0, m = 0, sec = 0;
        char phase[16] = "";
        if (std::sscanf(line.c_str(), "phase %d:%d:%d %15s", &h, &m, &sec, phase) == 4 &&
            std::strcmp(phase, "climb") == 0)
            topOfClimb = ((h * 60 + m) * 60 + sec) * 25 + 750;
    }
    ASSERT_GT(topOfClimb, 0) << "simhost's climb line";
    int cruising = 0;
    for (const auto& e : fs::directory_iterator(frames)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with("-cycle.txt") || std::atoi(name.c_str()) < topOfClimb) continue;
        const std::string grid = ReadAll(e.path());
        cruising += grid.find("Cruise") != std::string::npos || grid.find("Descent") != std::string::npos;
        EXPECT_EQ(grid.find("Climb"), std::string::npos) << name << "\n" << grid;
    }
    EXPECT_GE(cruising, 4) << "frames of the cruise and the descent";

    // The summary tells it from the run's files, the logbook read by the
    // engine's reader.
    const std::string summary = "'" DEMO_SUMMARY_EXE "' '" + root.string() + "' '" + frames.string() + "' > '" +
                                (dir / "summary.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(summary.c_str()), 0) << ReadAll(dir / "summary.txt");
    const std::string told = ReadAll(dir / "summary.txt");
    EXPECT_NE(told.find("Flight 101 KSEA-KPDX, close code -- (none set), "), std::string::npos) << told;
    EXPECT_NE(told.find(", Arrival, Flight Complete"), std::string::npos) << told;
    EXPECT_NE(told.find("The device ended at Flight Complete"), std::string::npos) << told;

    // The dispatch release holds the reports the scenario sets, in plain form.
    const std::string release =
        ReadAll(root / "Skyhollow" / "Data" / "Manifests" / "Cascadia Connect_release_101_KPDX.txt");
    EXPECT_NE(release.find("\nKSEA 031453 18008KT 9SM FEW050CU 16/08 A3003\n"), std::string::npos) << release;
    EXPECT_NE(release.find("\nKPDX 031455 29006KT 9SM SCT045CU 18/09 A3000\n"), std::string::npos) << release;
    EXPECT_EQ(release.find("KSEA  METAR not available"), std::string::npos) << release;

    // A clean run writes no ERROR line.
    for (const auto& e : fs::directory_iterator(root / "Skyhollow" / "Data" / "Logs")) {
        std::istringstream in(ReadAll(e.path()));
        for (std::string line; std::getline(in, line);)
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << e.path().filename() << ": " << line;
    }
    fs::remove_all(dir);
}

} // namespace

// A career flight can start in the Administrator too: its demo scenario
// commits flight 101 inside the simulator, and the device then flies that
// committed flight to Flight Complete, closing its open record (one record,
// not two).
TEST(DemoFlightComplete, TheFlightCommittedInTheAdministratorIsFlownAndClosed) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-committed-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    const std::string admin = "SKH_SIM_SOCKET='" + (dir / "admin.sock").string() + "' SKH_MODULE_PATH='" MODULE_DIR
                              "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE "' --root '" + root.string() +
                              "' --scenario '" + (root / "Administrator.scn").string() + "' > '" +
                              (dir / "admin.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(admin.c_str()), 0) << ReadAll(dir / "admin.txt");
    const std::string committed = ReadAll(root / "Skyhollow" / "Data" / "Cascadia Connect.log");
    ASSERT_EQ(committed.size(), 5u + 276u) << "the open record";
    ASSERT_EQ(committed[5 + 40], 0) << "open";

    std::string fault;
    std::ofstream(dir / "short.scn") << Cut("the demo scenario", ReadAll(root / "KSEA_KPDX.scn"), kScenarioCuts, &fault);
    const std::string script = MovedScript(ReadAll(root / "device.script"), &fault);
    ASSERT_EQ(fault, "");
    std::ofstream(root / "device.script") << script;
    const fs::path frames = dir / "frames";
    ASSERT_EQ(demorun::RunScriptedDemo(dir, root, dir / "short.scn", frames, 1000, "--frame-every 750"), 0)
        << ReadAll(dir / "out.txt");
    const std::string complete = ReadAll(frames / FrameName(110150, "flight-complete"));
    EXPECT_NE(complete.find("Flight 101 has been logged."), std::string::npos) << complete;
    ASSERT_NO_FATAL_FAILURE(demorun::ExpectDemoFlightLogged(root));
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
