// The whole demo with its device script, gate to gate: the Arrival page at
// the destination, Flight Complete with the score, and one closed record of
// the demo flight in the logbook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "demo_run.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

// The demo scenario with its twenty minutes at the gate cut to three: the
// device script is done with the gate by then.
std::string ShortStayAtTheGate() {
    std::istringstream in(ReadAll(fs::path(SKH_SOURCE_DIR) / "demo" / "KSEA_KPDX.scn"));
    std::string out, line;
    while (std::getline(in, line)) out += (line == "wait 20m" ? std::string("wait 3m") : line) + "\n";
    return out;
}

TEST(DemoFlightComplete, TheDeviceEndsAtFlightCompleteWithOneClosedRecord) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-complete-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path root = dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    std::ofstream(dir / "short.scn") << ShortStayAtTheGate();
    const fs::path frames = dir / "frames";
    ASSERT_EQ(demorun::RunScriptedDemo(dir, root, dir / "short.scn", frames), 0) << ReadAll(dir / "out.txt");

    const std::string arrival = ReadAll(frames / "00110000-arrival.txt");
    EXPECT_NE(arrival.find("Flt 101 arrived KPDX"), std::string::npos) << arrival;
    const std::string complete = ReadAll(frames / "00110150-flight-complete.txt");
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
    fs::remove_all(dir);
}

} // namespace
