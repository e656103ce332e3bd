#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/win_test_util.h"

namespace {

using win::Hive;

const char kRegistry[] =
    "; simulator install keys\r\n"
    "HKLM\\Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\\SetupPath=C:\\FSX\r\n"
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam "
    "Edition\\10.0\\AppPath=D:\\Steam\\FSX\\\n"
    "# a key that opens without the value\n"
    "HKLM\\Software\\Lockheed Martin\\Prepar3D v2\\Other=1\n"
    "HKCU\\Software\\Lockheed Martin\\Prepar3D v4\n"
    "HKCU\\Software\\Vendor\\App\\Cmd=a=b=c\n"
    "HKCU\\Software\\Vendor\\App\\Twice=first\n"
    "HKCU\\Software\\Vendor\\App\\Twice=second\n"
    "HKCU\\Software\\Vendor\\App\\=default\n"
    "   \n"
    "Nowhere\\Software\\x\\y=z\n"
    "HKLM\\Software\\Last\\NoNewline=end";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::WriteHost(dir / "registry.txt", kRegistry);
        win::SetRegistryFile(dir / "registry.txt");
    }
    void TearDown() override { win::SetRegistryFile(""); }
    wintest::TempDir dir;
};

TEST_F(RegistryTest, ValuesByHiveKeyAndName)
{
    const std::string fsx = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
    const std::string steam = "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0";
    struct Case {
        Hive hive;
        std::string key;
        const char* value;
        int code;
        const char* data;
    } cases[] = {
        {Hive::LocalMachine, fsx, "SetupPath", 0, "C:\\FSX"},
        {Hive::LocalMachine, "SOFTWARE\\microsoft\\MICROSOFT GAMES\\flight simulator\\10.0\\", "setuppath", 0,
         "C:\\FSX"},
        {Hive::CurrentUser, fsx, "SetupPath", 2, ""},  // other hive
        {Hive::CurrentUser, steam, "AppPath", 0, "D:\\Steam\\FSX\\"},
        {Hive::LocalMachine, fsx, "AppPath", 2, ""},
        {Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", "SetupPath", 2, ""},
        {Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", 2, ""},
        {Hive::CurrentUser, "Software\\Vendor\\App", "Cmd", 0, "a=b=c"},
        {Hive::CurrentUser, "Software\\Vendor\\App", "Twice", 0, "second"},
        {Hive::CurrentUser, "Software\\Vendor\\App", nullptr, 0, "default"},
        {Hive::CurrentUser, "Software\\Vendor", "App", 2, ""},  // a key is not a value
        {Hive::LocalMachine, "Software\\Last", "NoNewline", 0, "end"},
    };
    for (const auto& c : cases) {
        char out[64] = "junk";
        EXPECT_EQ(win::RegQueryString(c.hive, c.key.c_str(), c.value, out, sizeof out), c.code) << c.key;
        EXPECT_STREQ(out, c.data) << c.key;
    }
}

TEST_F(RegistryTest, KeysOpenWhenAnythingLiesUnderThem)
{
    struct Case {
        Hive hive;
        const char* key;
        int exists;
    } cases[] = {
        {Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", 1},
        {Hive::LocalMachine, "software\\lockheed martin", 1},  // parent of a key
        {Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v4", 1},  // bare key line
        {Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v2", 0},
        {Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D", 0},  // whole names only
        {Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v2", 0},
        {Hive::LocalMachine, "Software\\x", 0},  // the line without a hive was skipped
    };
    for (const auto& c : cases) EXPECT_EQ(win::RegKeyExists(c.hive, c.key), c.exists) << c.key;
}

TEST_F(RegistryTest, ValueThatDoesNotFitIsNotCut)
{
    char out[8] = "junk";
    EXPECT_EQ(win::RegQueryString(Hive::CurrentUser,
                                  "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0",
                                  "AppPath", out, sizeof out),
              234);
    EXPECT_STREQ(out, "");
    char exact[8];
    EXPECT_EQ(win::RegQueryString(Hive::LocalMachine, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
                                  "SetupPath", exact, 6),
              234) << "no room for the NUL";
    EXPECT_EQ(win::RegQueryString(Hive::LocalMachine, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
                                  "SetupPath", exact, 7),
              0);
    EXPECT_STREQ(exact, "C:\\FSX");
}

TEST_F(RegistryTest, FileChangesAndEmptyRegistry)
{
    EXPECT_EQ(win::RegKeyExists(Hive::LocalMachine, "Software\\Lockheed Martin"), 1);
    wintest::WriteHost(dir / "registry.txt", "HKLM\\Software\\New\\V=1\n");
    EXPECT_EQ(win::RegKeyExists(Hive::LocalMachine, "Software\\Lockheed Martin"), 1) << "not re-read yet";
    win::ReloadRegistry();
    EXPECT_EQ(win::RegKeyExists(Hive::LocalMachine, "Software\\Lockheed Martin"), 0);
    EXPECT_EQ(win::RegKeyExists(Hive::LocalMachine, "Software\\New"), 1);

    win::SetRegistryFile("");
    EXPECT_EQ(win::RegKeyExists(Hive::LocalMachine, "Software\\New"), 0);
    win::SetRegistryFile(dir / "missing.txt");
    char out[8];
    EXPECT_EQ(win::RegQueryString(Hive::LocalMachine, "Software\\New", "V", out, sizeof out), 2);
}

} // namespace
