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

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo scenario with its twenty minutes at the gate cut to three: the
// device script is done with the gate by then.
std::string ShortStayAtTheGate() {
    std::istringstream in(Slurp(fs::path(SKH_SOURCE_DIR) / "demo" / "KSEA_KPDX.scn"));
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
    const std::string cmd = "SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                            "' SKH_MODULE_PATH='" MODULE_DIR "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                            "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() +
                            "' --launch '" VEXU_EXE "' --root '" + root.string() + "' --frames '" + frames.string() +
                            "' --script '" + (root / "device.script").string() + "' --answers yes --final-frame end > '" +
                            (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir / "out.txt");

    const std::string arrival = Slurp(frames / "00110000-arrival.txt");
    EXPECT_NE(arrival.find("Flt 101 arrived KPDX"), std::string::npos) << arrival;
    const std::string complete = Slurp(frames / "00110150-flight-complete.txt");
    EXPECT_NE(complete.find("Flight Complete"), std::string::npos) << complete;
    EXPECT_NE(complete.find("Flight 101 has been logged."), std::string::npos) << complete;
    EXPECT_NE(complete.find("Flight Score:"), std::string::npos) << complete;

    // The binary logbook: a five-byte header and 276-byte records.
    const std::string log = Slurp(root / "Skyhollow" / "Data" / "Cascadia Connect.log");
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
