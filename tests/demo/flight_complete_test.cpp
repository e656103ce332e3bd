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

// The demo flight with its stays at the gates cut short: the boarding
// half-hour to three minutes (the device script is done loading by then)
// and the stay after the shutdown to one. The device script's steps at the
// destination move forward with the boarding cut. A line this looks for
// that the demo no longer has fails the test: a cut that silently stops
// applying makes the test slow again.
constexpr int kBoardingCutCycles = 27 * 60 * 25;   // 27 minutes of 25 cycles a second
constexpr int kDestinationSteps = 100000;          // the script's steps from here on are at the destination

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

std::string ShiftedScript(const std::string& text, int* moved) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        const int cycle = std::atoi(line.c_str());
        if (cycle >= kDestinationSteps) {
            line = std::to_string(cycle - kBoardingCutCycles) + line.substr(line.find(' '));
            ++*moved;
        }
        out += line + "\n";
    }
    return out;
}

std::string FrameName(int cycle, const char* name) {
    char text[64];
    std::snprintf(text, sizeof text, "%08d-%s.txt", cycle - kBoardingCutCycles, name);
    return text;
}

TEST(DemoFlightComplete, TheDeviceEndsAtFlightCompleteWithOneClosedRecord) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-complete-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::string fault;
    std::ofstream(dir / "short.scn") << Cut(ReadAll(root / "KSEA_KPDX.scn"), {{"wait 30m", "wait 3m"},
                                                                          {"wait 18m", "wait 1m"}}, &fault);
    ASSERT_EQ(fault, "");
    int moved = 0;
    const std::string script = ShiftedScript(ReadAll(root / "device.script"), &moved);
    ASSERT_GE(moved, 4) << "the device script's steps at the destination";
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
    const std::string log = ReadAll(root / "Skyhollow" / "Data" / "Cascadia Connect.log");
    ASSERT_EQ(log.size(), 5u + 276u) << "one record";
    const char* r = log.data() + 5;
    int32_t logno = 0;
    std::memcpy(&logno, r + 32, 4);
    EXPECT_EQ(logno, 101);
    EXPECT_EQ(r[40], 1) << "closed";
    EXPECT_STREQ(r + 84, "KSEA");
    EXPECT_STREQ(r + 89, "KPDX");

    // The aircraft's cruise altitude is the flight's: once descending, the
    // device never calls the phase a climb.
    std::vector<fs::path> cycles;
    for (const auto& e : fs::directory_iterator(frames))
        if (e.path().filename().string().ends_with("-cycle.txt")) cycles.push_back(e.path());
    std::sort(cycles.begin(), cycles.end());
    bool descending = false;
    for (const fs::path& f : cycles) {
        const std::string grid = ReadAll(f);
        descending = descending || grid.find("Descent") != std::string::npos;
        if (descending) {
            EXPECT_EQ(grid.find("Climb"), std::string::npos) << f.filename() << "\n" << grid;
        }
    }
    EXPECT_TRUE(descending) << "no frame of the descent";

    // The summary tells it from the run's files, the logbook read by the
    // engine's reader.
    const std::string summary = "'" DEMO_SUMMARY_EXE "' '" + root.string() + "' '" + frames.string() + "' > '" +
                                (dir / "summary.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(summary.c_str()), 0) << ReadAll(dir / "summary.txt");
    const std::string told = ReadAll(dir / "summary.txt");
    EXPECT_NE(told.find("Flight 101 KSEA-KPDX code -- "), std::string::npos) << told;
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
