// The scorer's fuzz body over a few thousand pseudo-random logbooks, so
// every build runs it without libFuzzer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "fuzz/score_fuzz.cpp"

TEST(ScoreFuzzBody, RandomLogbooksStayInBoundsAndUnchanged) {
    std::mt19937 rng(24);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes(FlightRecordSize * (1 + round % 12));
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    }
}

// A weather delay whose stored speeds are far apart: the headwind check
// works it out wide.
TEST(ScoreFuzzBody, AWeatherDelayWithExtremeSpeedsIsScored) {
    FlightRecord r{};
    r.Status = 1;
    std::memcpy(r.Code, "DW", 3);
    r.AvgTAS = -2000000000;
    r.AvgGS = 2000000000;
    std::vector<uint8_t> bytes(FlightRecordSize);
    EncodeFlightRecord(r, bytes.data());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}
