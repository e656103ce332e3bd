/*
 * Checks the folder and computer-name queries against settings, environment variables and a C:
 * drive mapped to /home. Tests ask through a caller's buffer and check both the result, 1 or 0,
 * and what the buffer then holds. The fixture keeps a copy of HOME and puts it back after each
 * test, then empties the folder settings and clears the drive maps, since all of these outlive a
 * single test.
 */
#include "platform/win/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win/paths.h"
#include "platform/win/win_test_util.h"

namespace {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* h = std::getenv("HOME");
        // An unset HOME must be put back as unset, not as an empty string, so this flag is kept
        // beside the copy.
        hadHome = h != nullptr;
        home = h ? h : "";
        win::ClearDriveMaps();
        win::SetDriveMap('C', "/home");
    }
    void TearDown() override
    {
        if (hadHome) setenv("HOME", home.c_str(), 1);
        else unsetenv("HOME");
        win::SetDocumentsFolder("");
        win::SetAppDataFolder("");
        win::ClearDriveMaps();
    }
    bool hadHome = false;
    std::string home;
};

TEST_F(ShellTest, FoldersFromSettingsInEitherForm)
{
    char buf[64];
    struct Case {
        const char* setting;
        const char* folder;
    } cases[] = {
        {"/home/pilot/Docs/", "C:\\pilot\\Docs"},      // host form, mapped back
        {"c:\\Users\\Me\\Documents\\", "C:\\Users\\Me\\Documents"},  // Windows form, spelling kept
        {"/srv/docs", "D:\\srv\\docs"},
    };
    for (const auto& c : cases) {
        win::SetDocumentsFolder(c.setting);
        ASSERT_EQ(win::GetDocumentsFolder(buf, sizeof buf), 1) << c.setting;
        EXPECT_STREQ(buf, c.folder);
    }
    win::SetAppDataFolder("/home/pilot/AppData/Roaming");
    ASSERT_EQ(win::GetAppDataFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\pilot\\AppData\\Roaming");

    // The path takes 25 bytes with its terminator, so an 8-byte buffer fails and is emptied, not
    // left with a cut path.
    char small[8] = "junk";
    EXPECT_EQ(win::GetAppDataFolder(small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST_F(ShellTest, DefaultsComeFromTheHomeFolder)
{
    char buf[64];
    setenv("HOME", "/home/pilot", 1);
    ASSERT_EQ(win::GetDocumentsFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\pilot\\Documents");
    ASSERT_EQ(win::GetAppDataFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\pilot\\AppData\\Roaming");

    unsetenv("HOME");
    ASSERT_EQ(win::GetDocumentsFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\Users\\Pilot\\Documents");
}

TEST_F(ShellTest, ComputerNameFromTheSetting)
{
    setenv("SKH_COMPUTERNAME", "FLIGHTDECK", 1);
    char buf[256];
    unsigned size = sizeof buf;
    ASSERT_EQ(win::GetComputerName(buf, &size), 1);
    EXPECT_STREQ(buf, "FLIGHTDECK");
    EXPECT_EQ(size, 10u);
    // On success the size is the length without the terminator, 10; on failure it is the room
    // needed with it, 11.
    size = 5;
    EXPECT_EQ(win::GetComputerName(buf, &size), 0);
    EXPECT_EQ(size, 11u);
    unsetenv("SKH_COMPUTERNAME");
    size = sizeof buf;
    EXPECT_EQ(win::GetComputerName(buf, &size), 1);
    EXPECT_GT(size, 0u);
}

} // namespace
