/*
 * Checks how text is split into pages and what a print job leaves behind. PrintText takes its text
 * from the global PrintBuffer, and SKH_PRINT_FOLDER sends the job to a folder, where jobs.txt
 * records it and each page becomes a text file. The answer to the print dialog has to be queued
 * before PrintText is called.
 */
#include <cstdlib>
#include <string>

#include "engine/admin/print.h"
#include "engine/core/core_env.h"

namespace {

class AdminPrintTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        setenv("SKH_PRINT_FOLDER", "C:\\Printed", 1);
        PrintBuffer.clear();
    }
    void TearDown() override {
        unsetenv("SKH_PRINT_FOLDER");
        CoreEnv::TearDown();
    }
    static std::string Lines(int from, int to) {
        std::string text;
        for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
        return text;
    }
};

} // namespace

TEST_F(AdminPrintTest, PageCount) {
    struct Case {
        std::string text;
        int pages;
    } cases[] = {
        {"", 1},
        {Lines(1, 76), 1},
        {Lines(1, 77), 2},
        {Lines(1, 80), 2},
        {"a\fb\fc", 3},
        {"a\f", 1},
        {Lines(1, 76) + "\fnext", 2},
        {Lines(1, 153), 3},
    };
    // A page holds 76 lines, so 153 lines, 2 x 76 + 1, need three. A form feed starts a page only
    // if text follows, and one right after a full page adds no blank page.
    for (const Case& k : cases) EXPECT_EQ(CountPrintPages(k.text, nullptr, 0), k.pages) << k.text.size();
}

TEST_F(AdminPrintTest, EightyLinesPrintAsPagesOf76And4) {
    PrintBuffer = Lines(1, 80);
    win::PushAnswer("print");
    EXPECT_EQ(PrintText(nullptr, nullptr), 1);
    bool offered = false;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.kind == "print" && r.text == "pages 1-2 of 1-2") offered = true;
    EXPECT_TRUE(offered);
    const std::string jobs = ReadText("C:\\Printed\\jobs.txt");
    ASSERT_FALSE(jobs.empty());
    EXPECT_NE(jobs.find("\t2\tprinted\t"), std::string::npos) << jobs;
    const std::string one = ReadText("C:\\Printed\\job0001-page001.txt");
    const std::string two = ReadText("C:\\Printed\\job0001-page002.txt");
    EXPECT_NE(one.find("line 76"), std::string::npos);
    EXPECT_EQ(one.find("line 77"), std::string::npos);
    EXPECT_NE(two.find("line 77"), std::string::npos);
    EXPECT_NE(two.find("line 80"), std::string::npos);
    EXPECT_EQ(two.find("line 76"), std::string::npos);
}

TEST_F(AdminPrintTest, CancelledDialogPrintsNothing) {
    PrintBuffer = "one line\n";
    win::PushAnswer("cancel");
    // The result is 1 after a cancel as well, so the absent job record is what shows that nothing
    // was printed.
    EXPECT_EQ(PrintText(nullptr, nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\Printed\\jobs.txt")));
}
