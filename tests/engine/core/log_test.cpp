#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/core_env.h"
#include "platform/win/paths.h"

class LogTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        win::SetCurrentDirectory("C:\\FSX\\Skyhollow\\bin");
    }
    std::vector<std::string> RawLines() const { return SplitLines(ReadHost(win::HostPath(Log.LogPath))); }
};

TEST_F(LogTest, CreateLogNamesTheFileAndWritesTheFirstTwoLines) {
    ASSERT_EQ(CreateLog(), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log");
    EXPECT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log")));
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("VEXU.EXE:: 14:05:09 Log-32 Initialization, version 1.8.3.0 (") + BuildDate + " " +
                            BuildTime + ")");
    EXPECT_EQ(lines[1], "VEXU.EXE:: 14:05:09 Running from: C:\\FSX\\Skyhollow\\bin");

    // Only the first call of a run creates a file.
    win::AdvanceVirtualClock(5000);
    EXPECT_EQ(CreateLog(), -1);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log");
}

TEST_F(LogTest, ARunInTheSameSecondKeepsTheEarlierLogAndARestampFollowsTheClock) {
    const char* first = "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log";
    ASSERT_EQ(CreateLog(), 0);
    ASSERT_EQ(LogMessage("first run"), 0);
    // A re-run on the same virtual start.
    ResetLogState();
    ASSERT_EQ(CreateLog(), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509_2.log");
    EXPECT_NE(ReadHost(Host(first)).find("first run"), std::string::npos);

    // The clock is set after the log was started: the name follows it.
    EXPECT_EQ(RestampLog(), 0);
    win::AdvanceVirtualClock(3600000);
    ASSERT_EQ(LogMessage("second run"), 0);
    EXPECT_EQ(RestampLog(), 1);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_150509.log");
    EXPECT_STREQ(Log.TrackLogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\DR_20220303_150509.log");
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509_2.log")));
    EXPECT_NE(ReadHost(win::HostPath(Log.LogPath)).find("second run"), std::string::npos);
    ASSERT_EQ(LogMessage("after the rename"), 0);
    EXPECT_NE(ReadHost(win::HostPath(Log.LogPath)).find("after the rename"), std::string::npos);
}

TEST_F(LogTest, CreateLogRefusals) {
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C");
    EXPECT_EQ(CreateLog(), -2);
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "D");
    EXPECT_EQ(CreateLog(), -3);
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "Nowhere\\");
    EXPECT_EQ(CreateLog(), -4);
    EXPECT_STREQ(Log.LogPath, "");
}

TEST_F(LogTest, EachLineCarriesTheTagAndTime) {
    ASSERT_EQ(CreateLog(), 0);
    win::AdvanceVirtualClock(61000);
    EXPECT_EQ(LogMessage("Hello"), 0);
    EXPECT_EQ(LogMessage("Ends in a line feed\n"), 0);
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "VEXU.EXE:: 14:06:10 Hello");
    EXPECT_EQ(lines[3], "VEXU.EXE:: 14:06:10 Ends in a line feed");
    const std::string raw = ReadHost(win::HostPath(Log.LogPath));
    EXPECT_EQ(raw.find("feed\n\n"), std::string::npos);
}

TEST_F(LogTest, RepeatsOfTheLastTwoTextsAreDropped) {
    struct Case {
        std::vector<std::string> sent;
        std::vector<std::string> written;
        std::vector<int> results;
    };
    const Case cases[] = {
        {{"A", "A", "A"}, {"A"}, {0, -2, -2}},
        {{"A", "B", "A", "B"}, {"A", "B"}, {0, 0, -2, -2}},
        {{"A", "B", "C", "A"}, {"A", "B", "C", "A"}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ResetLogState();
        win::AdvanceVirtualClock(1000);  // a new file for each case
        std::vector<int> results;
        for (const std::string& s : c.sent) results.push_back(LogMessage(s.c_str()));
        EXPECT_EQ(LogTexts(), c.written);
        EXPECT_EQ(results, c.results);
    }
}

TEST_F(LogTest, NothingIsWrittenBeforeTheConfigurationIsLoaded) {
    Folders.ConfigLoaded = 0;
    EXPECT_EQ(LogMessage("too early"), -1);
    EXPECT_EQ(Log.Status, 1);
    EXPECT_EQ(Log.FailureCount, 1);
    EXPECT_STREQ(Log.LogPath, "");

    Folders.ConfigLoaded = 1;
    EXPECT_EQ(LogMessage("in time"), 0);
    EXPECT_EQ(Log.Status, 0);
    EXPECT_EQ(Log.FailureCount, 0);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"in time"});
}

TEST_F(LogTest, WithoutRootOrDispatchersNothingIsCounted) {
    Folders.RootFolder[0] = '\0';
    EXPECT_EQ(LogMessage("nowhere to go"), -1);
    EXPECT_EQ(Log.Status, 0);
    EXPECT_EQ(Log.FailureCount, 0);
}

TEST_F(LogTest, TheFirstWriteNamesTheLogAndTheTrackLog) {
    EXPECT_EQ(LogMessage("first"), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log");
    EXPECT_STREQ(Log.TrackLogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\DR_20220303_140509.log");
}

TEST_F(LogTest, DataFolderPlacement) {
    struct Case {
        const char* data;
        const char* path;
    };
    const Case cases[] = {
        {"D:\\Logs\\Sim\\", "D:\\Logs\\Sim\\Logs\\VEXU_20220303_140509.log"},
        {"Skyhollow\\Data\\", "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log"},
        {"Skyhollow\\Data", "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140509.log"},  // "\" added
    };
    MakeDir("D:\\Logs\\Sim\\Logs");
    for (const Case& c : cases) {
        ResetLogState();
        scpy(Folders.DataFolder, sizeof Folders.DataFolder, c.data);
        EXPECT_EQ(CreateLog(), 0) << c.data;
        EXPECT_STREQ(Log.LogPath, c.path);
        std::filesystem::remove(Host(c.path));  // the next case starts in the same second
    }
}

TEST_F(LogTest, LongTextsAreCut) {
    ASSERT_EQ(CreateLog(), 0);
    const std::string text(5000, 'L');
    EXPECT_EQ(LogMessage(text.c_str()), 0);
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 4u);
    // The repeat memory holds 4095 characters; the copy reports its overrun first.
    EXPECT_EQ(lines[2], "VEXU.EXE:: 14:05:09 scpy_s() overrun - ds=4096, ss=5000 - f400=" + std::string(366, 'L'));
    const std::string head = "VEXU.EXE:: 14:05:09 MBWHSC WF(4000+) ";
    EXPECT_EQ(lines[3].size(), 3999u);
    EXPECT_EQ(lines[3].substr(0, head.size()), head);
    EXPECT_EQ(lines[3].substr(head.size()), std::string(3999 - head.size(), 'L'));

    // 3999 characters are written whole; 4000 are cut.
    const std::string shorter(3999, 'S');
    EXPECT_EQ(LogMessage(shorter.c_str()), 0);
    EXPECT_EQ(RawLines().back().size(), 20 + 3999u);
    const std::string edge(4000, 'E');
    EXPECT_EQ(LogMessage(edge.c_str()), 0);
    EXPECT_EQ(RawLines().back().size(), 3999u);
}

TEST_F(LogTest, LogBufferCalls) {
    ASSERT_EQ(CreateLog(), 0);
    LogBuffer[0] = '\0';
    EXPECT_EQ(FlushLogBuf(), -1);
    scpy(LogBuffer, sizeof LogBuffer, "kept");
    EXPECT_EQ(WriteLogBuf(1), 0);
    EXPECT_STREQ(LogBuffer, "kept");
    EXPECT_EQ(FlushLogBuf(), -2);  // a repeat, but the buffer is cleared all the same
    EXPECT_STREQ(LogBuffer, "");
    EXPECT_EQ(LogF("Pilot: %d %s", 7, "A N OTHER"), 0);
    EXPECT_EQ(LogTexts().back(), "Pilot: 7 A N OTHER");
}

TEST_F(LogTest, AFailedOpenIsCountedAndTheNextWriteTriesANewName) {
    ASSERT_EQ(CreateLog(), 0);
    std::filesystem::remove_all(Host("C:\\FSX\\Skyhollow\\Data\\Logs"));
    EXPECT_EQ(LogMessage("lost"), -1);
    EXPECT_EQ(Log.Status, 2);
    EXPECT_EQ(Log.FailureCount, 1);
    EXPECT_STREQ(Log.LogPath, "");

    MakeDir("C:\\FSX\\Skyhollow\\Data\\Logs");
    win::AdvanceVirtualClock(2000);
    EXPECT_EQ(LogMessage("back"), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\VEXU_20220303_140511.log");
    EXPECT_EQ(Log.Status, 0);
    EXPECT_EQ(Log.FailureCount, 0);
}

TEST_F(LogTest, EachDeliverableSetsItsTagAndPrefix) {
    scpy(Log.Tag, sizeof Log.Tag, "QORM.GAU:: ");
    scpy(Log.Prefix, sizeof Log.Prefix, "QORM_");
    EXPECT_EQ(LogMessage("gauge"), 0);
    EXPECT_STREQ(Log.LogPath, "C:\\FSX\\Skyhollow\\Data\\Logs\\QORM_20220303_140509.log");
    EXPECT_EQ(RawLines().back(), "QORM.GAU:: 14:05:09 gauge");
}

TEST_F(LogTest, FputsBothSkipsAMissingFile) {
    FILE* a = std::tmpfile();
    ASSERT_NE(a, nullptr);
    FputsBoth("release line\n", a, nullptr);
    std::rewind(a);
    char buf[32] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, a), nullptr);
    EXPECT_STREQ(buf, "release line\n");
    std::fclose(a);
}

// Held open, the log writes the same lines (tag, time, repeats dropped) and
// the file is whole again at the release; a new path while held is opened
// afresh, and the mapping follows a change of the drive map.
TEST_F(LogTest, HeldLogWritesTheSameLines) {
    ASSERT_EQ(CreateLog(), 0);
    HoldLogOpen();
    HoldLogOpen();
    LogMessage("one");
    LogMessage("two");
    LogMessage("one");   // a repeat of the text before last: dropped
    LogMessage("three");
    ReleaseLog();
    LogMessage("four");
    ReleaseLog();
    LogMessage("five");
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 7u);
    const std::vector<std::string> want = {"one", "two", "three", "four", "five"};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i + 2], "VEXU.EXE:: 14:05:09 " + want[i]);
    EXPECT_EQ(Log.Status, 0);

    // The same Windows path on another host folder: the next line goes there.
    const std::filesystem::path other = MakeTemp();
    std::filesystem::create_directories(other / "FSX" / "Skyhollow" / "Data" / "Logs");
    win::SetDriveMap('C', other.string());
    LogMessage("six");
    EXPECT_EQ(ReadHost(other / "FSX" / "Skyhollow" / "Data" / "Logs" / "VEXU_20220303_140509.log"),
              "VEXU.EXE:: 14:05:09 six\n");
    std::error_code ec;
    std::filesystem::remove_all(other, ec);
}

// A write that fails loses its line: each lost line is counted, also when
// the lines were gathered under a hold, and a gathered line that has not
// reached the file yet does not clear an earlier failure.
TEST_F(LogTest, HeldLinesThatFailToReachTheFileAreEachCounted) {
    ASSERT_EQ(CreateLog(), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No byte more fits in the file: every write from here on fails.
        ::signal(SIGXFSZ, SIG_IGN);
        const auto size = std::filesystem::file_size(win::HostPath(Log.LogPath));
        const struct rlimit limit{static_cast<rlim_t>(size), static_cast<rlim_t>(size)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        LogMessage("lost 1");
        if (Log.Status != 4 || Log.FailureCount != 1) ::_exit(3);
        HoldLogOpen();
        LogMessage("lost 2");
        LogMessage("lost 3");
        LogMessage("lost 4");
        if (Log.Status != 4) ::_exit(4);
        ReleaseLog();
        if (Log.Status != 4) ::_exit(5);
        ::_exit(Log.FailureCount == 4 ? 0 : 10 + Log.FailureCount);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(RawLines().size(), 2u);
}

// Before the configuration is read nothing is written and every refused
// text is counted: the gate a caller asks first counts the same way.
TEST_F(LogTest, GateCountsRefusalsAsTheLogDoes) {
    Folders.ConfigLoaded = 0;
    EXPECT_EQ(LogGate(), -1);
    EXPECT_EQ(LogMessage("x"), -1);
    EXPECT_EQ(Log.FailureCount, 2);
    EXPECT_EQ(Log.Status & 1, 1);
    Folders.ConfigLoaded = 1;
    EXPECT_EQ(LogGate(), 0);
    EXPECT_EQ(Log.FailureCount, 2);
}

// A line is in the file once LogMessage returns: a program killed right
// after it has lost nothing.
TEST_F(LogTest, ALineLoggedBeforeTheProgramIsKilledIsInTheFile) {
    ASSERT_EQ(CreateLog(), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogMessage("the last words");
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "VEXU.EXE:: 14:05:09 the last words");
}

// The log stays open between lines, but a file removed under it is not
// written to: the next line goes to the name, as it would with the file
// opened for each line.
TEST_F(LogTest, AFileRemovedUnderTheLogIsOpenedAgainByName) {
    ASSERT_EQ(CreateLog(), 0);
    const std::string path = win::HostPath(Log.LogPath);
    std::filesystem::remove(path);
    ASSERT_EQ(LogMessage("after the removal"), 0);
    EXPECT_EQ(RawLines(), std::vector<std::string>{"VEXU.EXE:: 14:05:09 after the removal"});

    std::filesystem::remove(path);
    { std::ofstream(path) << "replaced\n"; }
    ASSERT_EQ(LogMessage("after the replacement"), 0);
    EXPECT_EQ(RawLines(), (std::vector<std::string>{"replaced", "VEXU.EXE:: 14:05:09 after the replacement"}));

    // Into the next day: the same name, the lines go on.
    win::AdvanceVirtualClock(24 * 3600 * 1000);
    ASSERT_EQ(LogMessage("the next day"), 0);
    EXPECT_EQ(RawLines().back(), "VEXU.EXE:: 14:05:09 the next day");
}

// A line takes the time of its own second, in the zone of the moment, also
// when the clock is set back or the zone changes within a second.
TEST_F(LogTest, EachLineTakesTheTimeOfItsSecondAndZone) {
    ASSERT_EQ(CreateLog(), 0);
    struct Step {
        int64_t advanceMs;
        int zoneMinutes;
        const char* text;
        const char* line;
    };
    const Step steps[] = {
        {999, 0, "late in the second", "VEXU.EXE:: 14:05:09 late in the second"},
        {1, 0, "the next second", "VEXU.EXE:: 14:05:10 the next second"},
        {0, 90, "another zone", "VEXU.EXE:: 15:35:10 another zone"},
        {0, 0, "back in the zone", "VEXU.EXE:: 14:05:10 back in the zone"},
    };
    for (const Step& s : steps) {
        win::AdvanceVirtualClock(s.advanceMs);
        win::SetTimeZoneMinutes(s.zoneMinutes);
        ASSERT_EQ(LogMessage(s.text), 0);
        EXPECT_EQ(RawLines().back(), s.line);
    }
    // A clock started again earlier.
    int64_t ms = 0;
    win::ParseUtcIso("2022-03-03T09:00:00Z", &ms);
    win::UseVirtualClock(ms);
    ASSERT_EQ(LogMessage("set back"), 0);
    EXPECT_EQ(RawLines().back(), "VEXU.EXE:: 09:00:00 set back");
}
