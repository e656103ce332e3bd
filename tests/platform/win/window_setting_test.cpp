// The real-window setting: --window alone asks for windows, 0 or 1 after it
// (or after "=") says which, anything else is a fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/settings.h"

namespace {

TEST(WindowSetting, AloneOrWithZeroOrOne)
{
    const struct {
        std::vector<std::string> args;
        const char* variable;  // SKH_WINDOW afterwards, null: unset
        std::vector<std::string> left;
        int faults;
    } cases[] = {
        {{"p", "--window"}, "1", {"p"}, 0},
        {{"p", "--window", "--root", "x"}, "1", {"p", "--root", "x"}, 0},
        {{"p", "--window", "0"}, "0", {"p"}, 0},
        {{"p", "--window=1", "last"}, "1", {"p", "last"}, 0},
        {{"p", "--window=2"}, nullptr, {"p"}, 1},
        {{"p", "--window", "yes"}, "1", {"p", "yes"}, 0},
    };
    for (const auto& c : cases) {
        ::unsetenv("SKH_WINDOW");
        std::vector<std::string> args = c.args;
        std::vector<char*> argv;
        // The pointers lead into the strings of args, a writable copy of the case, which must stay
        // alive and unchanged while argv is in use.
        for (auto& a : args) argv.push_back(a.data());
        // Ends the array as main's argv ends; argc does not count it.
        argv.push_back(nullptr);
        int argc = int(args.size());
        // Keeps the message about a faulty setting out of the test's own output.
        testing::internal::CaptureStderr();
        const int faults = win::ApplyCommandLineSettings(argc, argv.data());
        testing::internal::GetCapturedStderr();
        const char* v = std::getenv("SKH_WINDOW");
        EXPECT_EQ(faults, c.faults) << c.args[1];
        if (c.variable) EXPECT_STREQ(v, c.variable) << c.args[1];
        else EXPECT_EQ(v, nullptr) << c.args[1];
        // The call takes the setting out of argv and lowers argc to match. A separate word other
        // than 0 or 1 is not the setting's value, so "yes" stays as an argument and only "=2" is a
        // fault.
        EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), c.left) << c.args[1];
    }
    ::unsetenv("SKH_WINDOW");
}

} // namespace
