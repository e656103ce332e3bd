// The environment settings are read once, at first use, so they are checked
// in a fresh copy of this test program started with them set.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/win_test_util.h"

extern char** environ;

namespace {

const char kChildFlag[] = "SKH_WIN_ENV_CHILD";

TEST(EnvironmentChild, SettingsReadAtFirstUse)
{
    const char* flag = std::getenv(kChildFlag);
    if (!flag) GTEST_SKIP() << "runs only inside EnvironmentSettings.AreReadAtFirstUse";
    std::string root = flag;

    EXPECT_EQ(win::HostPath("C:\\Sky\\x.cfg"), root + "/Sky/x.cfg");
    EXPECT_EQ(win::HostPath("D:\\y"), "/srv/y");
    char buf[256];
    win::GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\sky");  // as given
    EXPECT_EQ(win::HostPath("x.cfg"), root + "/Sky/x.cfg");

    EXPECT_EQ(win::PendingAnswers(), 2u);
    EXPECT_EQ(win::MessageBox(nullptr, "q", "t", win::MB_YESNO), win::IDYES);
    win::PushAnswer("no");  // joins the queue after the environment's answers
    EXPECT_EQ(win::MessageBox(nullptr, "q", "t", win::MB_YESNO), win::IDYES);
    EXPECT_EQ(win::MessageBox(nullptr, "q", "t", win::MB_YESNO), win::IDNO);

    char out[64];
    EXPECT_EQ(win::RegQueryString(win::Hive::CurrentUser, "Software\\K", "V", out, sizeof out), 0);
    EXPECT_STREQ(out, "from env");

    EXPECT_EQ(win::LocalOffsetMinutes(), -90);
    ASSERT_EQ(win::GetDocumentsFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "C:\\Sky\\Docs");
    ASSERT_EQ(win::GetAppDataFolder(buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "E:\\Roaming");
}

TEST(EnvironmentSettings, AreReadAtFirstUse)
{
    if (std::getenv(kChildFlag)) GTEST_SKIP();
    wintest::TempDir dir;
    wintest::MakeDirs(dir / "Sky");
    wintest::WriteHost(dir / "reg.txt", "HKCU\\Software\\K\\V=from env\n");

    std::vector<std::string> env = {
        std::string(kChildFlag) + "=" + dir.path(),
        "SKH_DRIVES=C=" + dir.path() + ";D=/srv",
        "SKH_CWD=C:\\sky",
        "SKH_ANSWERS=yes,yes",
        "SKH_REGISTRY=" + (dir / "reg.txt"),
        "SKH_TZ_MINUTES=-90",
        "SKH_DOCUMENTS=" + dir.path() + "/Sky/Docs",
        "SKH_APPDATA=E:\\Roaming\\",
        "ASAN_OPTIONS=detect_leaks=0",
    };
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        if (s.rfind("SKH_", 0) != 0 && s.rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(s);
    }
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=EnvironmentChild.SettingsReadAtFirstUse";
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

} // namespace
