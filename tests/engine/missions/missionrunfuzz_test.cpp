// The object interpreter's fuzz checks over a seed contract and random
// mutations of it, in every build.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "fuzz/mission_run_fuzz_body.h"

// Runs a patrol contract through the mission interpreter once unchanged, then 30 more times with
// random edits. The unchanged run must fly, create and move objects, which shows that the contract
// really reaches the interpreter. The mutated runs have no expectations here and rely on the
// checks in RunMissionInput.
TEST(MissionRunFuzz, SeedAndMutationsKeepEveryObjectOnItsRoute) {
    std::ifstream in(std::string(SKH_SOURCE_DIR) + "/tests/engine/missions/fuzz/corpus/missionrun/patrol.asl");
    std::stringstream text;
    text << in.rdbuf();
    const std::string base = text.str();
    ASSERT_FALSE(base.empty());
    contractfuzz::Root().clear();  // a fresh scratch tree, whatever ran before
    missionrunfuzz::Stats() = {};
    missionrunfuzz::RunMissionInput(reinterpret_cast<const uint8_t*>(base.data()), base.size());
    EXPECT_GE(missionrunfuzz::Stats().Flown, 1);
    EXPECT_GE(missionrunfuzz::Stats().Created, 3);
    EXPECT_GE(missionrunfuzz::Stats().Moved, 3);
    // A fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 rng(20261227);
    const char alphabet[] = "=,;[]0123456789-JUMPWAITXFRKILSETHUROBJDNEFF ";
    for (int round = 0; round < 30; ++round) {
        std::string s = base;
        const int edits = 1 + static_cast<int>(rng() % 6);
        // An erase can empty the text, and the modulo by its size would then divide by zero.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const size_t at = rng() % s.size();
            switch (rng() % 3) {
            // The minus one keeps the array's terminating zero out of the choice.
            case 0: s[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            case 1: s.erase(at, 1 + rng() % 8); break;
            default: s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 40)); break;
            }
        }
        missionrunfuzz::RunMissionInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    win::ClearDriveMaps();
    std::error_code ec;
    std::filesystem::remove_all(contractfuzz::Root(), ec);
    contractfuzz::Root().clear();
}
