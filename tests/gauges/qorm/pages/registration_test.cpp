// Every page of these groups has its builder in the page table, once.
#include "comm_pages_env.h"

namespace {

TEST(CommPageTable, EveryPageHasOneBuilder) {
    for (int page :
         {5,  18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 40,
          41, 42, 43, 44, 45, 48, 49, 50, 51, 52, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66}) {
        const qorm::PageRow* row = qorm::FindPage(page);
        ASSERT_NE(row, nullptr) << page;
        EXPECT_NE(row->draw, nullptr) << page;
    }
    EXPECT_EQ(qorm::DuplicatePageRows, 0);
}

} // namespace
