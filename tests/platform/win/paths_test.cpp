#include "platform/win/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/win_test_util.h"

namespace {

using wintest::TempDir;

// Sets a file's or folder's times an hour back, as files installed long
// before a flight have: answers that depend on them are then kept.
void Settle(const std::string& host)
{
    struct timespec t[2];
    clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= 3600;
    t[1] = t[0];
    utimensat(AT_FDCWD, host.c_str(), t, 0);
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        wintest::MakeDirs(dir / "FSX/Skyhollow/Config");
        wintest::MakeDirs(dir / "FSX/Skyhollow/bin");
        wintest::MakeDirs(dir / "FSX/Skyhollow/Data");
        wintest::WriteHost(dir / "FSX/Skyhollow/Config/Options.cfg", "x");
        wintest::MakeDirs(dir / "FSX/Case");
        wintest::MakeDirs(dir / "FSX/case");
        wintest::MapScratchDrive(dir);
    }
    void TearDown() override
    {
        win::ClearDriveMaps();
        win::SetCurrentFolderSetting("");
    }
    TempDir dir;
};

TEST_F(PathsTest, ComponentsMatchTheDiskWithoutRegardToCase)
{
    const std::string r = dir.path();
    struct Case {
        const char* win;
        std::string host;
    } cases[] = {
        {"C:\\fsx\\SKYHOLLOW\\config\\options.CFG", r + "/FSX/Skyhollow/Config/Options.cfg"},
        {"c:\\FSX", r + "/FSX"},
        {"C:\\fsx\\skyhollow\\", r + "/FSX/Skyhollow/"},
        // Once a level is missing the rest keep their spelling, so new
        // files and folders can be created under the resolved part.
        {"C:\\FSX\\SKYHOLLOW\\Config\\new.CFG", r + "/FSX/Skyhollow/Config/new.CFG"},
        {"C:\\fsx\\NewFolder\\Sub\\file.txt", r + "/FSX/NewFolder/Sub/file.txt"},
        // "/" reads as "\", "." and ".." are resolved, ".." stops at the root.
        {"C:/fsx/skyhollow/../SKYHOLLOW/./data", r + "/FSX/Skyhollow/Data"},
        {"C:\\..\\..\\fsx", r + "/FSX"},
        {"C:\\FSX\\\\Skyhollow", r + "/FSX/Skyhollow"},
        // Two entries differing only in case: the exact one wins, else the
        // first in byte order.
        {"C:\\FSX\\case", r + "/FSX/case"},
        {"C:\\FSX\\CASE", r + "/FSX/Case"},
        {"C:\\", r},
    };
    for (const auto& c : cases) EXPECT_EQ(win::HostPath(c.win), c.host) << c.win;
    EXPECT_EQ(win::HostPath(""), "");
    EXPECT_EQ(win::HostPath(nullptr), "");
}

// A path looked up before gives the answer a fresh look-up would, whatever
// happened on disk since.
TEST_F(PathsTest, RepeatedLookUpsFollowTheDisk)
{
    const std::string r = dir.path();
    wintest::WriteHost(dir / "FSX/Sound/Clip.wav", "x");
    wintest::MakeDirs(dir / "FSX/Sound/Mix");
    wintest::MakeDirs(dir / "FSX/Sound/Data");
    for (const char* p : {"FSX/Sound/Clip.wav", "FSX/Sound", "FSX", ""}) Settle(dir / p);
    auto twice = [](const char* win) {
        const std::string first = win::HostPath(win);
        EXPECT_EQ(win::HostPath(win), first) << win;
        return first;
    };

    EXPECT_EQ(twice("C:\\fsx\\SOUND\\clip.WAV"), r + "/FSX/Sound/Clip.wav");
    EXPECT_EQ(win::FileExists("C:\\fsx\\SOUND\\clip.WAV"), 1);

    // A later entry that matches better changes the answer: the exact
    // spelling, or a case variant first in byte order.
    EXPECT_EQ(twice("C:\\FSX\\Sound\\data"), r + "/FSX/Sound/Data");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\MIX"), r + "/FSX/Sound/Mix");
    wintest::MakeDirs(dir / "FSX/Sound/data");
    wintest::MakeDirs(dir / "FSX/Sound/MIx");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\data"), r + "/FSX/Sound/data");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\MIX"), r + "/FSX/Sound/MIx");

    // Created after a miss: found.
    EXPECT_EQ(twice("C:\\FSX\\Sound\\new.wav"), r + "/FSX/Sound/new.wav");
    EXPECT_EQ(win::FileExists("C:\\FSX\\Sound\\new.wav"), 0);
    wintest::WriteHost(dir / "FSX/Sound/NEW.wav", "x");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\new.wav"), r + "/FSX/Sound/NEW.wav");
    EXPECT_EQ(win::FileExists("C:\\FSX\\Sound\\new.wav"), 1);
    EXPECT_EQ(twice("C:\\FSX\\Sound\\Loading\\pax.wav"), r + "/FSX/Sound/Loading/pax.wav");
    wintest::WriteHost(dir / "FSX/Sound/LOADING/Pax.wav", "x");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\Loading\\pax.wav"), r + "/FSX/Sound/LOADING/Pax.wav");

    // Renamed or removed: not found.
    ASSERT_EQ(std::rename((dir / "FSX/Sound/Clip.wav").c_str(), (dir / "FSX/Sound/Other.wav").c_str()), 0);
    EXPECT_EQ(win::FileExists("C:\\fsx\\SOUND\\clip.WAV"), 0);
    EXPECT_EQ(twice("C:\\fsx\\SOUND\\clip.WAV"), r + "/FSX/Sound/clip.WAV");
    EXPECT_EQ(twice("C:\\fsx\\SOUND\\OTHER.wav"), r + "/FSX/Sound/Other.wav");
    ASSERT_EQ(std::remove((dir / "FSX/Sound/Other.wav").c_str()), 0);
    EXPECT_EQ(win::FileExists("C:\\fsx\\SOUND\\OTHER.wav"), 0);

    // A folder swapped for another of the same name in another case.
    ASSERT_EQ(std::rename((dir / "FSX/Sound").c_str(), (dir / "FSX/Old").c_str()), 0);
    wintest::WriteHost(dir / "FSX/SOUND/NEW.wav", "x");
    EXPECT_EQ(twice("C:\\FSX\\Sound\\new.wav"), r + "/FSX/SOUND/NEW.wav");

    // A new drive map is a new answer.
    TempDir other;
    wintest::WriteHost(other / "FSX/Sound/new.wav", "x");
    win::SetDriveMap('C', other.path());
    EXPECT_EQ(twice("C:\\FSX\\Sound\\NEW.wav"), other.path() + "/FSX/Sound/new.wav");
}

// A file missing from a folder untouched for long, looked for again and
// again, is found as soon as it is there, in whatever case; so is one in a
// folder made where none was.
TEST_F(PathsTest, AMissingFileIsFoundOnceItIsThere)
{
    const std::string r = dir.path();
    wintest::MakeDirs(dir / "FSX/Lists");
    for (const char* p : {"FSX/Lists", "FSX", ""}) Settle(dir / p);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(win::HostPath("C:\\FSX\\lists\\Ground.txt"), r + "/FSX/Lists/Ground.txt");
        EXPECT_EQ(win::FileExists("C:\\FSX\\lists\\Ground.txt"), 0);
        EXPECT_EQ(win::HostPath("C:\\FSX\\Lists\\Sub\\x.txt"), r + "/FSX/Lists/Sub/x.txt");
    }
    wintest::WriteHost(dir / "FSX/Lists/GROUND.txt", "x");
    EXPECT_EQ(win::HostPath("C:\\FSX\\lists\\Ground.txt"), r + "/FSX/Lists/GROUND.txt");
    EXPECT_EQ(win::FileExists("C:\\FSX\\lists\\Ground.txt"), 1);
    Settle(dir / "FSX/Lists");
    EXPECT_EQ(win::HostPath("C:\\FSX\\Lists\\Sub\\x.txt"), r + "/FSX/Lists/Sub/x.txt");
    wintest::WriteHost(dir / "FSX/Lists/SUB/X.txt", "x");
    EXPECT_EQ(win::HostPath("C:\\FSX\\Lists\\Sub\\x.txt"), r + "/FSX/Lists/SUB/X.txt");
    // Removed again, with the folder's times set back as they were.
    ASSERT_EQ(std::remove((dir / "FSX/Lists/GROUND.txt").c_str()), 0);
    Settle(dir / "FSX/Lists");
    EXPECT_EQ(win::FileExists("C:\\FSX\\lists\\Ground.txt"), 0);
    EXPECT_EQ(win::HostPath("C:\\FSX\\lists\\Ground.txt"), r + "/FSX/Lists/Ground.txt");
}

// A reader that looks for a file again and again is answered from what is
// kept of its folder, and sees the file as soon as it is there.
TEST_F(PathsTest, AFileKeptAsMissingFailsToOpenUntilItIsWritten)
{
    wintest::MakeDirs(dir / "FSX/Lists");
    for (const char* p : {"FSX/Lists", "FSX", ""}) Settle(dir / p);
    for (const char* mode : {"r", "rb", "r", "r+"}) {
        EXPECT_EQ(win::OpenFile("C:\\FSX\\lists\\Ground.txt", mode), nullptr) << mode;
        EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND) << mode;
    }
    wintest::WriteHost(dir / "FSX/Lists/ground.TXT", "KSEA 5 7\n");
    FILE* fp = win::OpenFile("C:\\FSX\\lists\\Ground.txt", "r");
    ASSERT_NE(fp, nullptr);
    char line[32] = "";
    EXPECT_NE(std::fgets(line, sizeof line, fp), nullptr);
    EXPECT_STREQ(line, "KSEA 5 7\n");
    std::fclose(fp);
}

TEST_F(PathsTest, DriveMapsAndDefaults)
{
    win::ClearDriveMaps();
    EXPECT_EQ(win::HostPath("D:\\nowhere\\x"), "/nowhere/x");  // every drive over "/"

    EXPECT_EQ(win::SetDriveMapList("C=" + dir.path() + "; d:=/srv/d/ ;bad;Q="), 0)
        << "bad entries are reported";
    EXPECT_EQ(win::HostPath("C:\\fsx"), dir.path() + "/FSX");
    EXPECT_EQ(win::HostPath("D:\\y\\z"), "/srv/d/y/z");
    EXPECT_EQ(win::HostPath("E:\\z"), "/z");
    EXPECT_EQ(win::HostPath("Q:\\z"), "/z");
    // UNC names hang under the host root.
    EXPECT_EQ(win::HostPath("\\\\server\\share\\f.txt"), "/server/share/f.txt");

    win::SetDriveMap('d', "");
    EXPECT_EQ(win::HostPath("D:\\y"), "/y");
}

TEST_F(PathsTest, RelativePathsUseTheCurrentFolder)
{
    const std::string r = dir.path();
    win::SetCurrentFolderSetting("C:\\FSX\\Skyhollow\\BIN");
    struct Case {
        const char* win;
        std::string host;
    } cases[] = {
        {"options.cfg", r + "/FSX/Skyhollow/bin/options.cfg"},
        {"..\\config\\OPTIONS.cfg", r + "/FSX/Skyhollow/Config/Options.cfg"},
        {".\\", r + "/FSX/Skyhollow/bin/"},
        {"\\fsx\\case", r + "/FSX/case"},         // rooted on the current drive
        {"C:..\\data", r + "/FSX/Skyhollow/Data"},  // drive-relative, same drive
        {"D:file.txt", "/file.txt"},               // drive-relative, other drive
    };
    for (const auto& c : cases) EXPECT_EQ(win::HostPath(c.win), c.host) << c.win;
}

TEST_F(PathsTest, CurrentFolderGetAndSet)
{
    char buf[64];
    ASSERT_EQ(win::SetCurrentDirectory("c:\\fsx\\SKYHOLLOW\\bin\\"), 1);
    // The given spelling is kept, as Windows does; the length comes back.
    EXPECT_EQ(win::GetCurrentDirectory(sizeof buf, buf), 20u);
    EXPECT_STREQ(buf, "C:\\fsx\\SKYHOLLOW\\bin");
    EXPECT_EQ(win::GetCurrentDirectory(20, buf), 21u) << "too small: the size needed";

    ASSERT_EQ(win::SetCurrentDirectory("..\\Config"), 1);
    win::GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\fsx\\SKYHOLLOW\\Config");

    EXPECT_EQ(win::SetCurrentDirectory("C:\\FSX\\Missing"), 0);
    EXPECT_EQ(win::SetCurrentDirectory("C:\\FSX\\Skyhollow\\Config\\Options.cfg"), 0) << "a file";
    win::GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\fsx\\SKYHOLLOW\\Config") << "unchanged by a failed set";

    win::SetCurrentDirectory("C:\\");
    win::GetCurrentDirectory(sizeof buf, buf);
    EXPECT_STREQ(buf, "C:\\");
}

TEST_F(PathsTest, UnsetCurrentFolderIsTheHostOneMappedBack)
{
    win::SetCurrentFolderSetting("");
    char host[4096];
    ASSERT_NE(getcwd(host, sizeof host), nullptr);
    char buf[4096];
    ASSERT_GT(win::GetCurrentDirectory(sizeof buf, buf), 0u);
    EXPECT_EQ(std::string(buf), win::WinPath(host));
    EXPECT_EQ(win::HostPath(buf), host);
}

TEST_F(PathsTest, WinPathTakesTheLongestMappingAndRoundTrips)
{
    const std::string r = dir.path();
    win::SetDriveMap('D', r + "/FSX");
    struct Case {
        std::string host;
        const char* win;
    } cases[] = {
        {r, "C:\\"},
        {r + "/FSX/Skyhollow/Config/Options.cfg", "D:\\Skyhollow\\Config\\Options.cfg"},
        {r + "/FSX", "D:\\"},
        {r + "/FSXOther/a", "C:\\FSXOther\\a"},  // a mapping covers whole components only
        {r + "/FSX/./Case/../case", "D:\\case"},
        {"/usr/lib", "E:\\usr\\lib"},  // first unmapped drive, which maps to "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win::WinPath(c.host), c.win) << c.host;
        if (wintest::HostExists(c.host) && c.host.find("/.") == std::string::npos) {
            EXPECT_EQ(win::HostPath(c.win), c.host) << c.win;
        }
    }
    win::ClearDriveMaps();
    EXPECT_EQ(win::WinPath("/usr/lib"), "C:\\usr\\lib");
    EXPECT_EQ(win::WinPath("/"), "C:\\");
}

TEST_F(PathsTest, FullPathNameKeepsSpellingAndResolvesDots)
{
    win::SetCurrentFolderSetting("C:\\FSX\\Skyhollow\\bin");
    EXPECT_EQ(win::FullPathName("..\\Config\\a.cfg"), "C:\\FSX\\Skyhollow\\Config\\a.cfg");
    EXPECT_EQ(win::FullPathName("d:/Sim/./x/../fsx.exe"), "D:\\Sim\\fsx.exe");
    EXPECT_EQ(win::FullPathName("C:\\FSX\\"), "C:\\FSX\\");
    EXPECT_EQ(win::FullPathName("\\\\srv\\share\\a"), "\\\\srv\\share\\a");
}

} // namespace
