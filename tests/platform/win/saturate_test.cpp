// The double to integer conversion every computed value goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/win/saturate.h"

namespace {

TEST(Saturate, EndsNanAndTruncation) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        int expected;
    } cases[] = {
        {0.0, 0},           {-2.9, -2},          {2.9, 2},
        {2147483646.5, 2147483646}, {2147483647.0, 2147483647}, {2147483648.0, 2147483647},
        {1e300, 2147483647}, {inf, 2147483647},  {-inf, -2147483647 - 1},
        {-2147483648.0, -2147483647 - 1}, {-2147483649.5, -2147483647 - 1}, {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturateInt(c.v), c.expected) << c.v;
    EXPECT_EQ(SaturateCast<uint16_t>(-1.5), 0);
    EXPECT_EQ(SaturateCast<uint16_t>(65535.9), 65535);
    EXPECT_EQ(SaturateCast<uint16_t>(70000.0), 65535);
    EXPECT_EQ(SaturateCast<int16_t>(-40000.0), -32768);
    EXPECT_EQ(SaturateCast<int64_t>(1e19), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SaturateCast<int64_t>(-4.5e15), -4500000000000000LL);
}

} // namespace
