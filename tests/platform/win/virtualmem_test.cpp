/*
 * Follows one block from VirtualAlloc through its life: it reads zero when committed, parts of it
 * are decommitted and committed again, requests that do not fit it are refused, and it is released
 * once. The steps share that block, so the release has to follow every access to its bytes.
 */
#include "platform/win/virtualmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win/errors.h"

namespace {

using namespace win;

bool AllZero(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

TEST(VirtualMem, BlocksReadZeroAndADecommittedRangeReadsZeroAgain)
{
    const size_t size = 5 * 4096 + 100;
    char* p = static_cast<char*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllZero(p, size));
    std::memset(p, 0x7E, size);
    // A range that starts and ends inside pages: exactly its bytes cleared.
    struct Range {
        size_t from, bytes;
    } ranges[] = {{10, 3 * 4096}, {4096, 4096}, {5, 20}};
    for (const Range& r : ranges) {
        // Refilled for each range, so zeros found afterwards can only come from the decommit.
        std::memset(p, 0x7E, size);
        ASSERT_EQ(VirtualFree(p + r.from, r.bytes, MEM_DECOMMIT), 1);
        ASSERT_EQ(VirtualAlloc(p + r.from, r.bytes, MEM_COMMIT, PAGE_READWRITE), p + r.from);
        EXPECT_TRUE(AllZero(p + r.from, r.bytes)) << r.from;
        // The neighbours on both sides must survive: for {10, 3 * 4096} these are bytes 9 and
        // 12298.
        EXPECT_EQ(p[r.from - 1], 0x7E) << r.from;
        EXPECT_EQ(p[r.from + r.bytes], 0x7E) << r.from;
    }
    // Outside the block, or released by a size: refused.
    EXPECT_EQ(VirtualFree(p + size - 10, 20, MEM_DECOMMIT), 0);
    EXPECT_EQ(VirtualAlloc(p + size, 10, MEM_COMMIT, PAGE_READWRITE), nullptr);
    EXPECT_EQ(VirtualFree(p, size, MEM_RELEASE), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(VirtualFree(p, 0, MEM_RELEASE), 1);
    EXPECT_EQ(VirtualFree(p, 0, MEM_RELEASE), 0);
    EXPECT_EQ(VirtualAlloc(nullptr, 0, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE), nullptr);
}

} // namespace
