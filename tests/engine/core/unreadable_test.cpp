// A configuration file that is there but cannot be read is the pilot's: the
// run goes on with defaults in memory and neither the file nor its backup is
// replaced. Permission bits do not stop root, so as root the run under test
// is a child that has dropped to an unprivileged user.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/state/usernotices.h"
#include "options_env.h"

namespace {

class UnreadableConfig : public OptionsEnv {
protected:
    // Runs body as a user the file modes apply to; its exit status (0 = all
    // checks held), or -1 when no such user can be had.
    int RunUnprivileged(const std::function<int()>& body) {
        uid_t uid = ::getuid();
        gid_t gid = ::getgid();
        if (uid == 0) {
            const passwd* pw = ::getpwnam("nobody");
            if (!pw) return -1;
            uid = pw->pw_uid;
            gid = pw->pw_gid;
            for (const auto& e : fs::recursive_directory_iterator(drive))
                if (::lchown(e.path().c_str(), uid, gid) != 0) return -1;
            if (::chown(drive.c_str(), uid, gid) != 0) return -1;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::getuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                _exit(90);
            _exit(body());
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -2;
        return WEXITSTATUS(status);
    }

    void Lock(const std::string& name) { ASSERT_EQ(::chmod((config / name).c_str(), 0), 0); }
};

TEST_F(UnreadableConfig, OptionsFileAndBackupAreLeftAsTheyAre) {
    const std::string mine = "; the pilot's own\nDISABLE_GEAR=1\n";
    const std::string backup = "; last run's backup\n";
    WriteConfig("options.cfg", mine);
    WriteConfig("options.bak", backup);
    Lock("options.cfg");
    const int status = RunUnprivileged([&] {
        if (std::fopen((config / "options.cfg").c_str(), "r")) return 91;  // the mode does not hold
        if (LoadOptions() != -1) return 1;
        if (Options.DisableGear != 0 || Options.OptionKeyCount != 0) return 2;  // defaults in memory
        if (WriteOptions("") != -1) return 3;  // nor later in the run
        if (LoadOptions() != -1) return 4;     // read again, said once
        if (UserNotices.Count != 1) return 5;  // for the terminal too
        if (std::string(UserNotices.Lines[0]).find((config / "options.cfg").string() +
                                                   " cannot be read: it cannot be opened (Permission denied)") ==
            std::string::npos)
            return 6;
        return 0;
    });
    if (status == -1) GTEST_SKIP() << "running as root and no 'nobody' user to drop to";
    ASSERT_NE(status, 91) << "the file's mode does not keep this user out";
    EXPECT_EQ(status, 0);
    ::chmod((config / "options.cfg").c_str(), 0644);
    EXPECT_EQ(ReadConfig("options.cfg"), mine);
    EXPECT_EQ(ReadConfig("options.bak"), backup);
    int said = 0;
    for (const std::string& l : LogTexts()) said += l.rfind("ERROR - Unable to open options: ", 0) == 0;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(LoggedStarting("ERROR - Unable to open options: C:\\FSX\\Skyhollow\\Config\\Options.cfg (" +
                               (config / "options.cfg").string() +
                               ": it cannot be opened (Permission denied))"));
    EXPECT_FALSE(LoggedStarting("C:\\FSX\\Skyhollow\\Config\\options"));  // no "... written" line
}

TEST_F(UnreadableConfig, ProfileIsLeftAndBaseIsUsedInMemory) {
    const std::string mine = "LOGROOT=Skyhollow\\Data\\\nPILOT=1,Jordan Avery,1,0,19850412,15,3,3\n";
    WriteConfig("profile.cfg", mine);
    WriteConfig("base.cfg", "LOGROOT=Skyhollow\\Data\\\nCABINPCT=9\n");
    WriteConfig("options.cfg", "DISABLE_GEAR=1\n");
    Lock("profile.cfg");
    const int status = RunUnprivileged([&] {
        if (std::fopen((config / "profile.cfg").c_str(), "r")) return 91;
        if (LoadCfg() != 1) return 1;
        if (Profile.CabinPct != 9) return 2;
        return 0;
    });
    if (status == -1) GTEST_SKIP() << "running as root and no 'nobody' user to drop to";
    ASSERT_NE(status, 91) << "the file's mode does not keep this user out";
    EXPECT_EQ(status, 0);
    ::chmod((config / "profile.cfg").c_str(), 0644);
    EXPECT_EQ(ReadConfig("profile.cfg"), mine);
    EXPECT_TRUE(Logged("ERROR: Unable to open CFG file (C:\\FSX\\Skyhollow\\Config\\profile.cfg)"));
}

TEST_F(UnreadableConfig, MissingFilesAreStillWrittenFresh) {
    WriteConfig("base.cfg", "LOGROOT=Skyhollow\\Data\\\nCABINPCT=9\n");
    EXPECT_EQ(LoadCfg(), 1);
    EXPECT_TRUE(ConfigHas("profile.cfg"));
    EXPECT_TRUE(ConfigHas("options.cfg"));
    EXPECT_TRUE(ConfigHas("options.bak"));
}

} // namespace
