// The fuzz target's checks over a valid body and a few hundred damaged ones.
#include <random>

#include "fuzz/restore_checks.h"
#include "save_env.h"

namespace {

// Takes the body out of a real save, damages copies of it at random and passes each to
// CheckSaveBody, which returns 1 for a body it reads and 0 for one it refuses.
class RestoreFuzzChecks : public SaveEnv {};

TEST_F(RestoreFuzzChecks, DamagedBodiesAreRefusedOrReadWhole) {
    FillState(1000);
    ASSERT_EQ(SaveFlight(), 1);
    const std::string file = SaveBytes();
    // Cuts off the 36 bytes of header and the last 4 bytes, 40 in all.
    const std::string body = file.substr(36, file.size() - 40);
    const auto* d = reinterpret_cast<const uint8_t*>(body.data());
    EXPECT_EQ(restorecheck::CheckSaveBody(d, body.size()), 1);
    // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(31);
    int refused = 0;
    for (int n = 0; n < 300; ++n) {
        std::string bad = body;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < flips; ++k) bad[rng() % bad.size()] = static_cast<char>(rng());
        // Every third copy is also cut short, possibly to nothing.
        if (n % 3 == 0) bad.resize(rng() % bad.size());
        refused += restorecheck::CheckSaveBody(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()) == 0;
    }
    // Changed bytes can still form a readable body, so no exact number is expected.
    EXPECT_GT(refused, 0);
}

} // namespace
