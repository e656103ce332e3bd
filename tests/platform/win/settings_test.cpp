#include "platform/win/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/win_test_util.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        win::ClearDriveMaps();
        win::SetCurrentFolderSetting("");
        win::ClearAnswers();
        win::SetRegistryFile("");
        win::SetDocumentsFolder("");
        win::SetAppDataFolder("");
        win::UseRealClock();
        win::ClearTimeZoneOverride();
        for (const char* v : {"SKH_REGISTRY", "SKH_DOCUMENTS", "SKH_APPDATA"}) ::unsetenv(v);
    }
};

TEST_F(SettingsTest, PlatformArgumentsAreConsumedAndTheRestKept)
{
    wintest::TempDir dir;
    wintest::WriteHost(dir / "reg.txt", "HKLM\\Software\\K\\V=yes\n");
    std::string drives = "C=" + dir.path() + ";D=/srv";
    std::string reg = dir / "reg.txt";
    std::vector<std::string> args = {"vexu",       "--drives",   drives,    "first",         "--tz=60",
                                     "--answers",  "yes,no",     "-x",      "--virtual-clock", "2022-03-03T14:05:09Z",
                                     "--cwd",      "C:\\FSX",    "--registry", reg,          "--documents",
                                     "C:\\Docs",   "--appdata=/srv/roam", "--other=1", "last", "--tz"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());

    testing::internal::CaptureStderr();
    win::ApplyCommandLineSettings(argc, argv.data());
    std::string err = testing::internal::GetCapturedStderr();

    std::vector<std::string> left(argv.begin(), argv.begin() + argc);
    EXPECT_EQ(left, (std::vector<std::string>{"vexu", "first", "-x", "--other=1", "last", "--tz"}));
    EXPECT_EQ(argv[argc], nullptr);
    EXPECT_NE(err.find("--tz needs a value"), std::string::npos);

    EXPECT_EQ(win::HostPath("D:\\a"), "/srv/a");
    char buf[64];
    win::GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\FSX");
    EXPECT_EQ(win::PendingAnswers(), 2u);
    EXPECT_TRUE(win::VirtualClockActive());
    EXPECT_EQ(win::Time(), 1646316309);
    EXPECT_EQ(win::LocalOffsetMinutes(), 60);
    EXPECT_EQ(win::RegKeyExists(win::Hive::LocalMachine, "Software\\K"), 1);
    ASSERT_EQ(win::GetDocumentsFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\Docs");
    ASSERT_EQ(win::GetAppDataFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "D:\\roam");
    // The environment carries them on to the programs this one starts.
    EXPECT_STREQ(std::getenv("SKH_REGISTRY"), reg.c_str());
    EXPECT_STREQ(std::getenv("SKH_DOCUMENTS"), "C:\\Docs");
    EXPECT_STREQ(std::getenv("SKH_APPDATA"), "/srv/roam");
}

TEST_F(SettingsTest, BadValuesAreReportedAndChangeNothing)
{
    std::vector<std::string> args = {"p", "--tz", "east", "--virtual-clock", "yesterday"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());
    testing::internal::CaptureStderr();
    win::ApplyCommandLineSettings(argc, argv.data());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(argc, 1);
    EXPECT_FALSE(win::VirtualClockActive());
    EXPECT_NE(err.find("--tz: value not understood: east"), std::string::npos);
    EXPECT_NE(err.find("--virtual-clock: value not understood: yesterday"), std::string::npos);
}

TEST_F(SettingsTest, BadDriveMapEntriesOfTheEnvironmentAreFaultsEvenBesideTheOption)
{
    ::setenv("SKH_DRIVES", "C=/srv/c; bad ;Q=;d:=/srv/d", 1);
    for (bool option : {false, true}) {
        SCOPED_TRACE(option ? "with --drives" : "alone");
        std::vector<std::string> args = {"p"};
        if (option) args.insert(args.end(), {"--drives", "E=/srv/e"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int argc = int(args.size());
        testing::internal::CaptureStderr();
        const int faults = win::ApplyCommandLineSettings(argc, argv.data());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(faults, 2) << err;
        EXPECT_NE(err.find("SKH_DRIVES: drive map entry not understood: bad\n"), std::string::npos) << err;
        EXPECT_NE(err.find("SKH_DRIVES: drive map entry not understood: Q=\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("srv"), std::string::npos) << "the good entries are no fault\n" << err;
    }
    ::setenv("SKH_DRIVES", " C=/srv/c ; ;D:=/srv/d;", 1);
    std::vector<std::string> args = {"p"};
    std::vector<char*> argv = {args[0].data(), nullptr};
    int argc = 1;
    EXPECT_EQ(win::ApplyCommandLineSettings(argc, argv.data()), 0);
    ::unsetenv("SKH_DRIVES");
}

TEST_F(SettingsTest, EveryVariableHasItsOptionAndFaultsAreCounted)
{
    ::unsetenv("SKH_SIM_SOCKET");
    ::unsetenv("SKH_SIM_LOCKSTEP");
    ::unsetenv("SKH_MODULE_PATH");
    ::setenv("SKH_VIRTUAL_CLOCK", "2022-03-03T14:05:09Z", 1);
    std::vector<std::string> args = {"p", "--sim-socket", "/tmp/x.sock", "--sim-lockstep=1", "--module-path",
                                     "/a:/b", "--tz-minutes", "-420", "--sim-lockstep", "yes", "--tz", "east"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());
    testing::internal::CaptureStderr();
    const int faults = win::ApplyCommandLineSettings(argc, argv.data());
    std::string err = testing::internal::GetCapturedStderr();
    ::unsetenv("SKH_VIRTUAL_CLOCK");
    EXPECT_EQ(faults, 2);
    EXPECT_EQ(argc, 1);
    EXPECT_STREQ(std::getenv("SKH_SIM_SOCKET"), "/tmp/x.sock");
    EXPECT_STREQ(std::getenv("SKH_SIM_LOCKSTEP"), "1");  // "yes" changed nothing
    EXPECT_STREQ(std::getenv("SKH_MODULE_PATH"), "/a:/b");
    EXPECT_EQ(win::LocalOffsetMinutes(), -420);
    EXPECT_TRUE(win::VirtualClockActive());
    EXPECT_EQ(win::Time(), 1646316309);
    EXPECT_NE(err.find("--sim-lockstep: value not understood: yes"), std::string::npos);
    ::unsetenv("SKH_SIM_SOCKET");
    ::unsetenv("SKH_SIM_LOCKSTEP");
    ::unsetenv("SKH_MODULE_PATH");

    // The help names every option with its variable.
    const std::string help = win::CommandLineSettingsHelp();
    for (const char* name : {"--drives", "--cwd", "--registry", "--documents", "--appdata", "--answers", "--tz-minutes",
                             "--virtual-clock", "--sim-socket", "--sim-lockstep", "--module-path", "--resources",
                             "SKH_DRIVES", "SKH_TZ_MINUTES", "SKH_SIM_LOCKSTEP", "SKH_RESOURCES"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST_F(SettingsTest, RootFolderBecomesDriveCWithTheProgramInItsBinFolder)
{
    wintest::TempDir dir;
    const std::string bare = dir / "bare";
    const std::string product = dir / "product";
    const std::string missing = dir / "missing";
    std::filesystem::create_directories(bare);
    std::filesystem::create_directories(product + "/Skyhollow/bin");
    struct Case {
        std::string root;
        bool ok;
        std::string err;
    };
    const Case cases[] = {
        {missing, false, "admin: --root: no folder '" + missing + "'\n"},
        {bare, false, "admin: --root: no Skyhollow/bin folder under '" + bare + "'\n"},
        {product, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        testing::internal::CaptureStderr();
        EXPECT_EQ(win::ApplyRootFolder("admin", c.root), c.ok);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
    char cwd[260] = {};
    win::GetCurrentDirectory(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, "C:\\Skyhollow\\bin");
    EXPECT_EQ(win::HostPath("C:\\x.txt"), product + "/x.txt");
}

TEST(ParseUtcIso, AcceptsDatesAndTimesOnly)
{
    struct Case {
        const char* text;
        int ok;
        int64_t ms;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 1, 0},
        {"2022-03-03T14:05:09Z", 1, 1646316309000},
        {"2022-03-03 14:05:09.25", 1, 1646316309250},
        {"2022-03-03T14:05", 1, 1646316300000},
        {"2022-03-03", 1, 1646265600000},
        {"2024-02-29T00:00:00Z", 1, 1709164800000},
        {"1969-12-31T23:59:59Z", 1, -1000},
        {"2023-02-29", 0, 0},
        {"2022-13-01", 0, 0},
        {"2022-03-03T24:00:00", 0, 0},
        {"2022-03-03T14:05:09+01:00", 0, 0},
        {"2022-3-3", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        int64_t ms = 0;
        EXPECT_EQ(win::ParseUtcIso(c.text, &ms), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ms, c.ms) << c.text;
        }
    }
}

} // namespace
