#include "platform/win/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include "platform/win/win_test_util.h"

namespace {

using wintest::HostListing;
using wintest::ReadHost;
using wintest::TempDir;
using wintest::WriteHost;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.path().empty());
        wintest::MapScratchDrive(dir);
    }
    void TearDown() override
    {
        win::ClearDriveMaps();
        win::SetCurrentFolderSetting("");
    }
    TempDir dir;
};

TEST_F(FilesTest, OpenReadsAndWritesThroughWindowsPaths)
{
    WriteHost(dir / "Sky/Config/Options.cfg", "A=1\r\n");
    FILE* fp = win::OpenFile("C:\\SKY\\config\\options.cfg", "rt");
    ASSERT_NE(fp, nullptr);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, fp), nullptr);
    std::fclose(fp);
    EXPECT_STREQ(line, "A=1\r\n") << "no line-end translation";

    // Writing an existing file in another case overwrites it in place.
    fp = win::OpenFile("C:\\sky\\CONFIG\\OPTIONS.CFG", "w");
    ASSERT_NE(fp, nullptr);
    std::fputs("B=2\n", fp);
    std::fclose(fp);
    EXPECT_EQ(HostListing(dir / "Sky/Config"), std::vector<std::string>{"Options.cfg"});
    EXPECT_EQ(ReadHost(dir / "Sky/Config/Options.cfg"), "B=2\n");

    fp = win::OpenFile("C:\\sky\\config\\Comments.log", "a, ccs=UTF-8");
    ASSERT_NE(fp, nullptr);
    std::fclose(fp);
    EXPECT_TRUE(wintest::HostExists(dir / "Sky/Config/Comments.log")) << "new name keeps its spelling";

    EXPECT_EQ(win::OpenFile("C:\\sky\\missing\\x.cfg", "w"), nullptr) << "folder must exist";
    EXPECT_EQ(win::OpenFile("C:\\sky\\config", "r"), nullptr) << "a folder does not open as a file";
    EXPECT_EQ(win::OpenFile("C:\\sky\\config\\none.cfg", "r"), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, ExistsSizeDeleteAndFolders)
{
    WriteHost(dir / "Data/test.log", "Testing123\n");
    EXPECT_EQ(win::FileExists("C:\\DATA\\TEST.LOG"), 1);
    EXPECT_EQ(win::FileExists("C:\\data"), 0) << "a folder is not a file";
    EXPECT_EQ(win::FolderExists("C:\\data"), 1);
    EXPECT_EQ(win::FolderExists("C:\\data\\test.log"), 0);
    EXPECT_EQ(win::FileSize("c:\\data\\Test.log"), 11);
    EXPECT_EQ(win::FileSize("c:\\data\\none.log"), -1);

    EXPECT_EQ(win::DeleteFile("C:\\data"), 0) << "folders are not deleted as files";
    EXPECT_EQ(win::DeleteFile("C:\\Data\\TEST.log"), 1);
    EXPECT_EQ(win::FileExists("C:\\data\\test.log"), 0);
    EXPECT_EQ(win::DeleteFile("C:\\Data\\TEST.log"), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);

    EXPECT_EQ(win::CreateDirectory("C:\\DATA\\Logs"), 1);
    EXPECT_EQ(win::CreateDirectory("C:\\data\\logs"), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(win::CreateDirectory("C:\\nope\\deeper"), 0) << "one level only";

    // Existing levels are found in their on-disk case; new ones keep theirs.
    EXPECT_EQ(win::CreateDirectories("C:\\data\\LOGS\\Old\\2022\\"), 1);
    EXPECT_TRUE(wintest::HostExists(dir / "Data/Logs/Old/2022"));
    EXPECT_EQ(win::CreateDirectories("C:\\data\\logs\\old"), 1) << "already there";

    EXPECT_EQ(win::RemoveDirectory("C:\\data\\logs\\old"), 0) << "not empty";
    EXPECT_EQ(win::GetLastError(), win::ERROR_DIR_NOT_EMPTY);
    EXPECT_EQ(win::RemoveDirectory("C:\\data\\logs\\old\\2022"), 1);
}

TEST_F(FilesTest, MoveRefusesAnExistingTargetAndMoveReplaceDoesNot)
{
    WriteHost(dir / "Cfg/test.cfg", "new");
    WriteHost(dir / "Cfg/Test1.cfg", "old");

    EXPECT_EQ(win::MoveFile("C:\\cfg\\test.cfg", "C:\\cfg\\test1.CFG"), 0) << "target exists in another case";
    EXPECT_EQ(win::GetLastError(), win::ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadHost(dir / "Cfg/Test1.cfg"), "old");
    EXPECT_EQ(ReadHost(dir / "Cfg/test.cfg"), "new");

    EXPECT_EQ(win::MoveFileReplace("C:\\cfg\\test.cfg", "C:\\cfg\\test1.CFG"), 1);
    EXPECT_EQ(HostListing(dir / "Cfg"), std::vector<std::string>{"Test1.cfg"});
    EXPECT_EQ(ReadHost(dir / "Cfg/Test1.cfg"), "new");

    EXPECT_EQ(win::MoveFile("C:\\cfg\\Test1.cfg", "C:\\cfg\\moved.cfg"), 1);
    EXPECT_EQ(ReadHost(dir / "Cfg/moved.cfg"), "new");
    EXPECT_EQ(win::MoveFile("C:\\cfg\\Test1.cfg", "C:\\cfg\\again.cfg"), 0) << "source gone";
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);

    // Renaming to another case of the same name changes the spelling.
    EXPECT_EQ(win::MoveFile("C:\\cfg\\moved.cfg", "C:\\cfg\\MOVED.cfg"), 1);
    EXPECT_EQ(HostListing(dir / "Cfg"), std::vector<std::string>{"MOVED.cfg"});

    wintest::MakeDirs(dir / "Cfg/Sub");
    EXPECT_EQ(win::MoveFile("C:\\cfg\\sub", "C:\\cfg\\Sub2"), 1) << "folders move too";
    EXPECT_TRUE(wintest::HostExists(dir / "Cfg/Sub2"));
}

TEST_F(FilesTest, CopyHonoursFailIfExistsAndKeepsTheWriteTime)
{
    WriteHost(dir / "a/src.cfg", "source");
    WriteHost(dir / "a/dst.cfg", "target");
    struct utimbuf t{1646316309, 1646316309};  // 2022-03-03 14:05:09 UTC
    ASSERT_EQ(utime((dir / "a/src.cfg").c_str(), &t), 0);

    EXPECT_EQ(win::CopyFile("C:\\A\\SRC.cfg", "C:\\a\\DST.cfg", 1), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadHost(dir / "a/dst.cfg"), "target");

    EXPECT_EQ(win::CopyFile("C:\\A\\SRC.cfg", "C:\\a\\DST.cfg", 0), 1);
    EXPECT_EQ(ReadHost(dir / "a/dst.cfg"), "source");
    EXPECT_EQ(win::CopyFile("C:\\A\\SRC.cfg", "C:\\a\\new.cfg", 1), 1);
    EXPECT_EQ(ReadHost(dir / "a/new.cfg"), "source");
    EXPECT_EQ(HostListing(dir / "a"), (std::vector<std::string>{"dst.cfg", "new.cfg", "src.cfg"}))
        << "no temporary file left behind";

    win::SystemTime st{};
    ASSERT_EQ(win::GetFileLastWriteUtc("C:\\a\\new.cfg", &st), 1);
    EXPECT_EQ(st.wYear, 2022);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 3);
    EXPECT_EQ(st.wHour, 14);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(st.wSecond, 9);

    EXPECT_EQ(win::CopyFile("C:\\a\\none.cfg", "C:\\a\\x.cfg", 0), 0);
    EXPECT_EQ(win::CopyFile("C:\\a", "C:\\b.cfg", 0), 0) << "a folder is not copied";
    EXPECT_EQ(win::CopyFile("C:\\a\\src.cfg", "C:\\a\\SRC.CFG", 0), 0) << "onto itself";
    EXPECT_EQ(ReadHost(dir / "a/src.cfg"), "source");
}

TEST_F(FilesTest, AtomicWritesReplaceWholeOrNotAtAll)
{
    WriteHost(dir / "Data/Logbook.log", "old contents");

    // Aborted: the old file stays and the temporary file is gone.
    win::AtomicFile f;
    ASSERT_EQ(win::BeginAtomic("C:\\data\\LOGBOOK.LOG", &f), 1);
    std::fputs("half a new file", f.fp);
    win::AbortAtomic(&f);
    EXPECT_EQ(ReadHost(dir / "Data/Logbook.log"), "old contents");
    EXPECT_EQ(HostListing(dir / "Data"), std::vector<std::string>{"Logbook.log"});
    win::AbortAtomic(&f);  // twice is harmless
    EXPECT_EQ(win::CommitAtomic(&f), 0) << "nothing to commit after an abort";

    // Committed: the target (found in its own case) holds the new text.
    ASSERT_EQ(win::BeginAtomic("C:\\data\\logbook.log", &f), 1);
    std::fputs("new contents", f.fp);
    EXPECT_EQ(ReadHost(dir / "Data/Logbook.log"), "old contents") << "untouched until commit";
    EXPECT_EQ(win::CommitAtomic(&f), 1);
    EXPECT_EQ(ReadHost(dir / "Data/Logbook.log"), "new contents");
    EXPECT_EQ(HostListing(dir / "Data"), std::vector<std::string>{"Logbook.log"});

    // Append mode starts from what the file holds.
    ASSERT_EQ(win::BeginAtomic("C:\\data\\logbook.log", &f, "a"), 1);
    std::fputs(" + more", f.fp);
    EXPECT_EQ(win::CommitAtomic(&f), 1);
    EXPECT_EQ(ReadHost(dir / "Data/Logbook.log"), "new contents + more");

    EXPECT_EQ(win::WriteFileAtomic("C:\\Data\\options.bak", "K=V\n"), 1);
    EXPECT_EQ(ReadHost(dir / "Data/options.bak"), "K=V\n");
    EXPECT_EQ(win::WriteFileAtomic("C:\\Data\\options.bak", ""), 1);
    EXPECT_EQ(ReadHost(dir / "Data/options.bak"), "");

    EXPECT_EQ(win::WriteFileAtomic("C:\\NoFolder\\x.cfg", "x"), 0);
    EXPECT_EQ(win::BeginAtomic("C:\\Data", &f), 0) << "a folder is no target";
    EXPECT_EQ(win::BeginAtomic("C:\\Data\\y.cfg", &f, "r"), 0) << "reading is not writing";
    EXPECT_EQ(f.fp, nullptr);
}

// With the commit writer, a file handed over is read back with its new
// contents through every call that looks at it, a copy of it copies the new
// contents, and a listing shows no temporary file.
TEST_F(FilesTest, TheCommitWriterFinishesAFileBeforeAnythingLooksAtIt)
{
    WriteHost(dir / "Sky/Data/Demo.log", "old");
    auto Read = [](const char* path) {
        std::string got;
        if (FILE* fp = win::OpenFile(path, "rb")) {
            char buf[8192];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) got.append(buf, n);
            std::fclose(fp);
        }
        return got;
    };
    win::UseCommitWriter(true);
    for (int round = 0; round < 50; ++round) {
        const std::string text = "new " + std::to_string(round) + std::string(4096, 'x');
        ASSERT_EQ(win::WriteFileAtomic("C:\\Sky\\Data\\Demo.log", text), 1);
        switch (round % 4) {
        case 0: {
            FILE* fp = win::OpenFile("C:\\Sky\\Data\\Demo.log", "rb");
            ASSERT_NE(fp, nullptr);
            std::string got(text.size() + 1, '\0');
            got.resize(std::fread(got.data(), 1, got.size(), fp));
            std::fclose(fp);
            EXPECT_EQ(got, text);
            break;
        }
        case 1:
            EXPECT_EQ(win::FileSize("C:\\Sky\\Data\\Demo.log"), static_cast<int64_t>(text.size()));
            break;
        case 2:
            ASSERT_EQ(win::CopyFile("C:\\Sky\\Data\\Demo.log", "C:\\Sky\\Data\\Demo.log_backup", 0), 1);
            ASSERT_EQ(win::CopyFile("C:\\Sky\\Data\\Demo.log_backup", "C:\\Sky\\Data\\Copy.log", 0), 1);
            EXPECT_EQ(Read("C:\\Sky\\Data\\Copy.log"), text);
            break;
        case 3: {
            win::FindData fd;
            win::FindHandle h = win::FindFirstFile("C:\\Sky\\Data\\*", &fd);
            ASSERT_NE(h, nullptr);
            int names = 0;
            do {
                EXPECT_EQ(std::string(fd.cFileName).find("skhtmp"), std::string::npos) << fd.cFileName;
                ++names;
            } while (win::FindNextFile(h, &fd));
            win::FindClose(h);
            EXPECT_GE(names, 1);
            break;
        }
        }
    }
    win::UseCommitWriter(false);   // waits for what is left
    EXPECT_EQ(ReadHost(dir / "Sky/Data/Demo.log").substr(0, 7), "new 49x");
    EXPECT_EQ(HostListing(dir / "Sky/Data"), (std::vector<std::string>{"Copy.log", "Demo.log", "Demo.log_backup"}));
}

TEST_F(FilesTest, AtomicWriteKeepsTheTargetsPermissions)
{
    WriteHost(dir / "p/ro.cfg", "x");
    ASSERT_EQ(chmod((dir / "p/ro.cfg").c_str(), 0640), 0);
    ASSERT_EQ(win::WriteFileAtomic("C:\\p\\ro.cfg", "y"), 1);
    struct stat st;
    ASSERT_EQ(stat((dir / "p/ro.cfg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

std::vector<std::string> Find(const char* pattern)
{
    std::vector<std::string> names;
    win::FindData fd;
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return names;
    do names.push_back(fd.cFileName);
    while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    return names;
}

TEST_F(FilesTest, FindFirstMatchesWildcardsWithoutRegardToCase)
{
    for (const char* n : {"Alpha.cfg", "beta.CFG", "gamma.txt", "README", "a1.cfg", "ab.cfg", "abc.cfg"})
        WriteHost(dir / (std::string("Air/") + n), "12345");
    wintest::MakeDirs(dir / "Air/Sub");
    using V = std::vector<std::string>;
    struct Case {
        const char* pattern;
        V names;
    } cases[] = {
        {"C:\\air\\*.cfg", V{"a1.cfg", "ab.cfg", "abc.cfg", "Alpha.cfg", "beta.CFG"}},
        {"C:\\AIR\\A?.CFG", V{"a1.cfg", "ab.cfg"}},
        {"C:\\air\\*a*.c?g", V{"a1.cfg", "ab.cfg", "abc.cfg", "Alpha.cfg", "beta.CFG"}},
        {"C:\\air\\*.*", V{".", "..", "a1.cfg", "ab.cfg", "abc.cfg", "Alpha.cfg", "beta.CFG", "gamma.txt",
                           "README", "Sub"}},
        {"C:\\air\\readme.*", V{"README"}},  // ".*" also matches no extension
        {"C:\\air\\*.", V{".", "..", "README", "Sub"}},
        {"C:\\air\\gamma.txt", V{"gamma.txt"}},
        {"C:\\air\\*.bgl", V{}},
        {"C:\\none\\*.*", V{}},
        {"C:\\air\\", V{}},
        {"C:\\*", V{"Air"}},  // a drive's root lists no "." or ".."
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.pattern), c.names) << c.pattern;

    win::SetCurrentFolderSetting("C:\\Air");
    EXPECT_EQ(Find("g*"), V{"gamma.txt"}) << "relative to the current folder";

    win::FindData fd;
    win::FindHandle h = win::FindFirstFile("C:\\air\\s*", &fd);
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(fd.cFileName, "Sub");
    EXPECT_EQ(fd.isDirectory, 1);
    EXPECT_EQ(win::FindNextFile(h, &fd), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_NO_MORE_FILES);
    win::FindClose(h);
    h = win::FindFirstFile("C:\\air\\alpha.cfg", &fd);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(fd.isDirectory, 0);
    EXPECT_EQ(fd.size, 5);
    win::FindClose(h);
}

} // namespace
