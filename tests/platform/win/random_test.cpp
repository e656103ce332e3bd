#include "platform/win/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Draw(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(win::Rand());
    return v;
}

const std::vector<int> kSeedOne = {41, 18467, 6334, 26500, 19169};

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ClearRandScript();
        win::Srand(1);
    }
    void TearDown() override { win::ClearRandScript(); }
};

TEST_F(RandomTest, SeedOneGivesTheRuntimeSequence)
{
    EXPECT_EQ(Draw(5), kSeedOne);
    win::Srand(1);
    EXPECT_EQ(Draw(5), kSeedOne);
    win::Srand(2);
    EXPECT_NE(Draw(5), kSeedOne);
    win::Srand(7);
    for (int v : Draw(2000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, win::RAND_MAX_VALUE);
    }
}

TEST_F(RandomTest, ScriptedValuesComeFirstAndLeaveTheSequenceWhereItWas)
{
    EXPECT_EQ(win::Rand(), 41);
    win::ScriptRand({5, 0, 32767});
    win::ScriptRand({-3, 40000});  // appended, kept in range
    win::Srand(1);                 // a reseed does not drop the script
    EXPECT_EQ(Draw(5), (std::vector<int>{5, 0, 32767, 0, 32767}));
    EXPECT_EQ(Draw(2), (std::vector<int>{41, 18467}));

    win::ScriptRand({9, 9});
    win::ClearRandScript();
    EXPECT_EQ(win::Rand(), 6334);
}

} // namespace
