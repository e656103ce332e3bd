// The kept log learns of its file's removal from the kernel where it can,
// and asks before every line where it cannot: either way a removed file is
// opened again by name and a renamed one keeps its lines.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/core_env.h"
#include "engine/core/log.h"
#include "platform/win/paths.h"

namespace {

// Runs body in a forked child and returns its exit code (-1 if it did not
// exit).
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

sigset_t RealTimeSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&set, sig);
    return set;
}

void ProgramsOwnHandler(int) {}

} // namespace

class LogRemovalTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
    }
    void TearDown() override {
        SetLogLinkPolling(false);
        CoreEnv::TearDown();
    }
    std::string PathOf(const char* winPath) const { return win::HostPath(winPath); }
    std::vector<std::string> Lines(const std::string& host) const { return SplitLines(ReadHost(host)); }
    // The lines after the two a new log starts with.
    std::vector<std::string> Written(const std::string& host) const {
        std::vector<std::string> out;
        for (const std::string& l : Lines(host))
            if (l.find("Log-32 Initialization") == std::string::npos && l.find("Running from:") == std::string::npos)
                out.push_back(l);
        return out;
    }
    static std::string Line(const std::string& text) { return "VEXU.EXE:: 14:05:09 " + text; }
};

// Each change to the file under the log, with the kernel told of it and
// with every line asking, by this process and by another.
TEST_F(LogRemovalTest, ARemovedFileIsOpenedAgainByNameAndARenamedOneKeepsItsLines) {
    struct Case {
        const char* name;
        // Acts on the log's host path; the renamed name is given.
        std::function<void(const std::string& path, const std::string& moved)> change;
        std::vector<std::string> atName;    // the log's name after the next line
        std::vector<std::string> atMoved;   // the renamed file after it
    };
    const Case cases[] = {
        {"removed here",
         [](const std::string& path, const std::string&) { std::filesystem::remove(path); },
         {Line("next")}, {}},
        {"removed by another process",
         [](const std::string& path, const std::string&) {
             ASSERT_EQ(InChild([&] { return ::unlink(path.c_str()) == 0 ? 0 : 1; }), 0);
         },
         {Line("next")}, {}},
        {"renamed",
         [](const std::string& path, const std::string& moved) { std::filesystem::rename(path, moved); },
         {}, {Line("next")}},
        {"renamed by another process, then removed here",
         [](const std::string& path, const std::string& moved) {
             ASSERT_EQ(InChild([&] { return ::rename(path.c_str(), moved.c_str()) == 0 ? 0 : 1; }), 0);
             ASSERT_EQ(LogMessage("to the moved file"), 0);
             std::filesystem::remove(moved);
         },
         {Line("next")}, {}},
    };
    for (const bool polling : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (polling ? ", every line asking" : ", told by the kernel"));
            ResetLogState();
            SetLogLinkPolling(polling);
            ASSERT_EQ(CreateLog(), 0);
            EXPECT_EQ(LogWatchesRemoval(), !polling);
            const std::string path = PathOf(Log.LogPath);
            const std::string moved = path + ".moved";
            c.change(path, moved);
            ASSERT_EQ(LogMessage("next"), 0);
            EXPECT_EQ(Written(path), c.atName);
            EXPECT_EQ(Written(moved), c.atMoved);
            // A log opened again starts without the first two lines.
            if (c.atMoved.empty()) {
                EXPECT_EQ(Lines(path), c.atName);
            }
            std::filesystem::remove(path);
            std::filesystem::remove(moved);
        }
    }
}

// Each reopen watches the new file; the watch of the one before is let go
// of, so the descriptors do not pile up over many reopens.
TEST_F(LogRemovalTest, EachFileOpenedAgainIsWatchedAndOldWatchesDoNotPileUp) {
    auto inotifyDescriptors = [] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (std::filesystem::read_symlink(e.path(), ec).string() == "anon_inode:inotify") ++n;
        }
        return n;
    };
    const int before = inotifyDescriptors();
    ASSERT_EQ(CreateLog(), 0);
    ASSERT_TRUE(LogWatchesRemoval());
    const std::string path = PathOf(Log.LogPath);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(InChild([&] { return ::unlink(path.c_str()) == 0 ? 0 : 1; }), 0);
        const std::string text = "round " + std::to_string(round);   // a repeated text is not logged
        ASSERT_EQ(LogMessage(text.c_str()), 0);
        EXPECT_EQ(Lines(path), std::vector<std::string>{Line(text)});
        EXPECT_TRUE(LogWatchesRemoval());
        EXPECT_LE(inotifyDescriptors() - before, 2);
    }
    ResetLogState();
    EXPECT_EQ(inotifyDescriptors(), before);
    std::filesystem::remove(path);
}

// When the real-time signals' queue is full the kernel sends SIGIO in their
// place: a program whose log is watched survives it, and its next line
// still sees a removal.
TEST_F(LogRemovalTest, ASigioInPlaceOfTheWatchSignalEndsNothing) {
    ASSERT_EQ(InChild([&] {
                  if (CreateLog() != 0 || !LogWatchesRemoval()) return 1;
                  const std::string path = PathOf(Log.LogPath);
                  if (::raise(SIGIO) != 0 || ::unlink(path.c_str()) != 0) return 2;
                  if (LogMessage("after") != 0) return 3;
                  return Lines(path) == std::vector<std::string>{Line("after")} ? 0 : 4;
              }),
              0);
}

// A forked child shares the parent's watch: its own lines must neither miss
// a removal nor take the parent's signal away from it.
TEST_F(LogRemovalTest, AForkedChildAndItsParentBothSeeARemoval) {
    ASSERT_EQ(CreateLog(), 0);
    ASSERT_TRUE(LogWatchesRemoval());
    const std::string path = PathOf(Log.LogPath);
    ASSERT_EQ(InChild([&] {
                  if (LogMessage("child before") != 0 || ::unlink(path.c_str()) != 0) return 1;
                  return LogMessage("child after") == 0 ? 0 : 2;
              }),
              0);
    EXPECT_EQ(Lines(path), std::vector<std::string>{Line("child after")});
    ASSERT_EQ(LogMessage("parent after"), 0);
    EXPECT_EQ(Lines(path), (std::vector<std::string>{Line("child after"), Line("parent after")}));
}

// The log written from a thread other than the one that opened it: the
// signal then goes to the writing thread. The opening thread blocks it, so
// a signal left aimed there would never be seen.
TEST_F(LogRemovalTest, ARemovalIsSeenByTheThreadThatWrites) {
    ASSERT_EQ(CreateLog(), 0);
    const std::string path = PathOf(Log.LogPath);
    const sigset_t rt = RealTimeSignals();
    sigset_t before;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &rt, &before), 0);
    bool watched = false;
    int wrote = -1;
    std::thread writer([&] {
        ::pthread_sigmask(SIG_UNBLOCK, &rt, nullptr);
        LogMessage("from the writer");
        watched = LogWatchesRemoval();
        std::filesystem::remove(path);
        wrote = LogMessage("after the removal");
    });
    writer.join();
    ASSERT_EQ(::pthread_sigmask(SIG_SETMASK, &before, nullptr), 0);
    EXPECT_TRUE(watched);
    EXPECT_EQ(wrote, 0);
    EXPECT_EQ(Lines(path), std::vector<std::string>{Line("after the removal")});
}

// A program that has taken every real-time signal keeps its handlers; the
// log then asks before every line and still sees a removal.
TEST_F(LogRemovalTest, WithNoSignalLeftTheProgramsHandlersStayAndEveryLineAsks) {
    ASSERT_EQ(CreateLog(), 0);
    const int code = InChild([&] {
        struct sigaction own{};
        own.sa_handler = ProgramsOwnHandler;
        sigemptyset(&own.sa_mask);
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) ::sigaction(sig, &own, nullptr);
        ResetLogState();
        if (CreateLog() != 0) return 1;
        if (LogWatchesRemoval()) return 2;
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
            struct sigaction now{};
            if (::sigaction(sig, nullptr, &now) != 0 || now.sa_handler != ProgramsOwnHandler) return 3;
        }
        const std::string ownPath = win::HostPath(Log.LogPath);
        if (::unlink(ownPath.c_str()) != 0) return 4;
        if (LogMessage("after the removal") != 0) return 5;
        return SplitLines(ReadHost(ownPath)) == std::vector<std::string>{Line("after the removal")} ? 0 : 6;
    });
    EXPECT_EQ(code, 0);
}

// A hold gathers its lines for the file already open: they go, with the
// lines after the release, to that file even once it has another name, and
// nothing is opened by the old name.
TEST_F(LogRemovalTest, AHoldWritesToTheFileAlreadyOpen) {
    ASSERT_EQ(CreateLog(), 0);
    const std::string path = PathOf(Log.LogPath);
    const std::string moved = path + ".moved";
    std::filesystem::rename(path, moved);
    HoldLogOpen();
    ASSERT_EQ(LogMessage("held one"), 0);
    ASSERT_EQ(LogMessage("held two"), 0);
    ReleaseLog();
    ASSERT_EQ(LogMessage("after the release"), 0);
    EXPECT_EQ(Written(moved), (std::vector<std::string>{Line("held one"), Line("held two"), Line("after the release")}));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::remove(moved);
}
