#pragma once
// What the demo flight tests read and check alike once the flight is over.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace demorun {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The binary logbook of the demo airline under root: a five-byte header and
// one 276-byte record, the demo flight closed.
inline void ExpectDemoFlightLogged(const std::filesystem::path& root) {
    const std::string log = ReadAll(root / "Skyhollow" / "Data" / "Cascadia Connect.log");
    ASSERT_EQ(log.size(), 5u + 276u) << "one record";
    const char* r = log.data() + 5;
    int32_t logno = 0;
    std::memcpy(&logno, r + 32, 4);
    EXPECT_EQ(logno, 101);
    EXPECT_EQ(r[40], 1) << "closed";
    EXPECT_STREQ(r + 84, "KSEA");
    EXPECT_STREQ(r + 89, "KPDX");
}

// The gauge's log (its name starting with gaugePrefix) is among the logs
// under root, and none of them holds an ERROR line.
inline void ExpectCleanLogs(const std::filesystem::path& root, const char* gaugePrefix) {
    bool gaugeLog = false;
    for (const auto& e : std::filesystem::directory_iterator(root / "Skyhollow" / "Data" / "Logs")) {
        gaugeLog = gaugeLog || e.path().filename().string().rfind(gaugePrefix, 0) == 0;
        std::istringstream in(ReadAll(e.path()));
        for (std::string line; std::getline(in, line);)
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << e.path().filename() << ": " << line;
    }
    EXPECT_TRUE(gaugeLog);
}

}  // namespace demorun
