/*
 * Once UseAdminLog has run, LogMessage has to write to a file named ADMIN_ with date and time and
 * tag its line Admin.EXE.
 */
#include "admin/logbuild.h"

#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/core/log.h"
#include "platform/win/paths.h"

class AdminLogTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
    }
};

TEST_F(AdminLogTest, TheProgramWritesItsOwnFileWithItsTag) {
    UseAdminLog();
    EXPECT_EQ(LogMessage("started"), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\ADMIN_20220303_140509.log");
    const std::vector<std::string> lines = SplitLines(ReadHost(win::HostPath(Log.LogPath)));
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, so earlier ones do not matter.
    EXPECT_EQ(lines.back(), "Admin.EXE:: 14:05:09 started");
}
