/*
 * Starts a simulator host in the test process, runs a separate client program against it as a
 * child, and checks what passes between the two over the socket. Each test picks the child's
 * behaviour by its first argument, waits for the record that says the child is set up, then drives
 * the host by frames or polls and collects the exit code. The test must keep calling the host
 * while it waits, because the child needs the host's answers to make progress. Results come back
 * through the host's record log, its client data areas, or a text file the child writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "sim_fixture.h"

extern char** environ;

namespace {

using simtest::SimTest;

// Holds one child at a time: Spawn fills pid_, and WaitExit clears it once the child is reaped.
class SimSocketTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        ASSERT_TRUE(StartSocketHost());
    }
    void TearDown() override {
        // The test on pid_ matters: kill with -1 would signal every process the user may signal. A
        // child left over from a failed test is killed and reaped before the host goes down.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        SimTest::TearDown();
    }
    // The lock-step choice reaches the child through the environment, so it must be set before the
    // spawn and is removed afterwards, or the next child would inherit it.
    void Spawn(std::vector<std::string> args, bool lockstep) {
        if (lockstep) ::setenv("SKH_SIM_LOCKSTEP", "1", 1);
        // The pointers refer to prog and to the by-value args, which both live until posix_spawn
        // returns. The list must end in a null pointer.
        std::vector<char*> argv;
        std::string prog = SIM_TEST_CLIENT;
        argv.push_back(prog.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&pid_, prog.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        ::unsetenv("SKH_SIM_LOCKSTEP");
    }
    // Serves the socket until the client has done its set-up.
    bool WaitReady(const char* client) {
        auto start = std::chrono::steady_clock::now();
        // Generous: the child runs under the sanitizers on a loaded machine.
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            // The whole log is searched on each pass, so a record that arrived before this call
            // also counts, and several clients can be awaited in either order.
            for (const sim::Record& r : sim::Records())
                if (r.kind == "state" && r.name == "TESTREADY" && r.client == client) return true;
            sim::HostPoll(10);
        }
        return false;
    }
    // Returns the child's exit code, -1 if a signal ended it, or -2 if it is still running at the
    // deadline. In the last case pid_ stays set, so TearDown kills the child.
    int WaitExit() {
        auto start = std::chrono::steady_clock::now();
        int status = 0;
        // Generous: the child runs under the sanitizers on a loaded machine.
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            // With WNOHANG the call returns 0 while the child runs, which leaves room to poll the
            // host between checks.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            sim::HostPoll(10);
        }
        return -2;
    }
    pid_t pid_ = -1;
};

TEST_F(SimSocketTest, DataReachesAnotherProcessEveryFrameInLockstep) {
    auto out = std::filesystem::temp_directory_path() / ("skh-sim-data-" + std::to_string(::getpid()) + ".txt");
    sim::SetVarString('A', "TITLE", 0, "Test Jet");
    Spawn({"data", out.string(), "5"}, true);
    ASSERT_TRUE(WaitReady("DATACLIENT"));
    std::vector<int64_t> frameTimes;
    for (int f = 1; f <= 5; ++f) {
        // The value is set before the frame runs, so frame 1 must carry 1001, frame 2 must carry
        // 1002, and so on.
        sim::SetVar('A', "PLANE ALTITUDE", 0, 1000 + f, "feet");
        sim::HostFrame(10);
        frameTimes.push_back(sim::HostSimTimeMs());
    }
    // The file is read only after the child has exited, when its output is complete.
    ASSERT_EQ(WaitExit(), 0);

    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u);
    for (int f = 0; f < 5; ++f) {
        std::istringstream ls(lines[f]);
        long long frameTime = 0, clientNow = 0;
        double alt = 0;
        std::string title;
        ls >> frameTime >> clientNow >> alt;
        // The title comes last on the line because it contains a space; reading it with >> would
        // stop at "Test".
        std::getline(ls >> std::ws, title);
        EXPECT_EQ(frameTime, frameTimes[f]) << f;
        EXPECT_EQ(clientNow, frameTimes[f]) << "the client's clock follows the host";
        EXPECT_EQ(alt, 1001 + f);
        EXPECT_EQ(title, "Test Jet");
    }
    std::filesystem::remove(out);
}

// A link read only on request beside a lock-step one: what the host set
// before a frame is there when the frame arrives, and nothing is read
// before the program asks.
TEST_F(SimSocketTest, ALinkReadOnRequestFindsTheFramesRecordsWhenItAsks) {
    auto out = std::filesystem::temp_directory_path() / ("skh-sim-beside-" + std::to_string(::getpid()) + ".txt");
    sim::Handle writer = nullptr;
    // The host's own client creates the area before the child starts, so the child finds it there.
    ASSERT_EQ(sim::Open(&writer, "HOST WRITER"), sim::kOk);
    sim::MapClientDataNameToID(writer, "TEST_AREA", 44745);
    sim::AddToClientDataDefinition(writer, 48, 0, 16);
    sim::CreateClientData(writer, 44745, 16, 0);
    Spawn({"beside", out.string(), "3"}, true);
    ASSERT_TRUE(WaitReady("BESIDE INPUT"));
    ASSERT_TRUE(WaitReady("BESIDE"));
    for (int f = 0; f < 3; ++f) {
        // All 16 bytes are sent, so the buffer is zeroed to give the text a clean tail.
        char text[16] = {};
        std::snprintf(text, sizeof text, "set%d", f);
        sim::SetClientData(writer, 44745, 48, 0, 0, 16, text);
        sim::HostFrame(10);
    }
    ASSERT_EQ(WaitExit(), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // In each line the first brackets must be empty and the second must hold the text set just
    // before that same frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"0 [] [ set0]", "1 [] [ set1]", "2 [] [ set2]"}));
    std::filesystem::remove(out);
    sim::Close(writer);
}

TEST_F(SimSocketTest, ClientDataFromAnotherProcessArrivesOncePerSet) {
    sim::Handle reader = nullptr;
    ASSERT_EQ(sim::Open(&reader, "READER"), sim::kOk);
    ASSERT_TRUE(sim::IsInProcess(reader));
    sim::MapClientDataNameToID(reader, "TEST_AREA", 44745);
    sim::AddToClientDataDefinition(reader, 48, 0, 16);
    sim::CreateClientData(reader, 44745, 16, 0);
    // The request stands before the child is started, so neither of its two sets can be missed.
    sim::RequestClientData(reader, 44745, 89, 48, sim::ClientDataPeriod::OnSet);

    Spawn({"cdwrite"}, false);
    ASSERT_TRUE(WaitReady("WRITER"));
    ASSERT_EQ(WaitExit(), 0);

    std::vector<std::string> seen;
    // The reader dispatches only now, after both sets. Seeing both texts proves that they were
    // queued one by one and that the second did not replace the first.
    sim::CallDispatch(reader, [](const sim::Recv* m, uint32_t, void* ctx) {
        if (m->kind != sim::RecvKind::ClientData) return;
        auto* d = reinterpret_cast<const sim::RecvClientData*>(m);
        static_cast<std::vector<std::string>*>(ctx)->push_back(reinterpret_cast<const char*>(d->data));
    }, &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

    std::vector<std::string> writes;
    for (const sim::Record& r : sim::Records())
        if (r.kind == "clientdata") writes.push_back(r.client + " " + r.name);
    EXPECT_EQ(writes, (std::vector<std::string>{"WRITER TEST_AREA", "WRITER TEST_AREA"}));
    sim::Close(reader);
}

TEST_F(SimSocketTest, ClientVanishingMidRunLeavesTheHostRunning) {
    sim::Handle writer = nullptr;
    ASSERT_EQ(sim::Open(&writer, "HOSTSIDE"), sim::kOk);
    sim::MapClientDataNameToID(writer, "TEST_AREA", 1);
    sim::AddToClientDataDefinition(writer, 1, 0, 16);
    sim::CreateClientData(writer, 1, 16, 0);

    Spawn({"vanish"}, false);
    ASSERT_TRUE(WaitReady("VANISH"));
    // The two clients are HOSTSIDE and the child; the single menu item is the child's.
    EXPECT_EQ(sim::HostClientCount(), 2);
    ASSERT_EQ(sim::MenuItems().size(), 1u);
    for (int f = 0; f < 10; ++f) {
        sim::SetClientData(writer, 1, 1, 0, 0, 16, "0123456789abcde");
        sim::HostFrame(10);   // must not wait forever for the vanished client
    }
    EXPECT_EQ(WaitExit(), 0);
    // These frames run after the child is reaped and give the host turns to drop it before the
    // counts are checked.
    for (int f = 0; f < 3; ++f) sim::HostFrame(10);
    EXPECT_EQ(sim::HostClientCount(), 1);
    EXPECT_TRUE(sim::MenuItems().empty());
    EXPECT_TRUE(sim::HostRunning());
    bool closed = false;
    for (const sim::Record& r : sim::Records())
        if (r.kind == "close" && r.client == "VANISH") closed = true;
    EXPECT_TRUE(closed);
    sim::Close(writer);
}

// A lock-step client's calls of a frame travel with its ack: the host runs
// them all, in the order made, before the frame ends.
TEST_F(SimSocketTest, AFramesCallsRunInOrderWithinTheFrame) {
    sim::Handle area = nullptr;
    ASSERT_EQ(sim::Open(&area, "AREA"), sim::kOk);
    sim::MapClientDataNameToID(area, "TEST_AREA", 1);
    sim::AddToClientDataDefinition(area, 1, 0, 16);
    sim::CreateClientData(area, 1, 16, 0);
    Spawn({"ticks", "4"}, true);
    ASSERT_TRUE(WaitReady("TICKS"));
    std::vector<std::string> seen;
    for (int f = 0; f < 4; ++f) {
        sim::HostFrame(10);
        // The area is read straight after HostFrame with no poll between, so the child's writes
        // must already have run. The last of a frame's three writes is the one left, as in "f0t2".
        const sim::ClientDataArea* a = sim::FindClientDataArea("TEST_AREA");
        ASSERT_NE(a, nullptr);
        seen.push_back(reinterpret_cast<const char*>(a->bytes.data()));
        // Gains one plus for each write stamped with the current sim time, so writes from earlier
        // frames don't count.
        std::string frame;
        for (const sim::Record& r : sim::Records())
            if (r.kind == "clientdata" && r.client == "TICKS" && r.simTimeMs == sim::HostSimTimeMs()) frame += "+";
        EXPECT_EQ(frame, "+++") << "frame " << f;
    }
    EXPECT_EQ(WaitExit(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"f0t2", "f1t2", "f2t2", "f3t2"}));
    sim::Close(area);
}

TEST_F(SimSocketTest, LockstepClientStopsWaitingWhenTheHostStops) {
    // The child is asked for 1000 frames but gets one, so it can exit with 0 only by noticing that
    // the host stopped.
    Spawn({"data", "/dev/null", "1000"}, true);
    ASSERT_TRUE(WaitReady("DATACLIENT"));
    sim::HostFrame(10);
    sim::StopHost();
    EXPECT_EQ(WaitExit(), 0);
}

// A stop asked while the host holds its frames ends the frame wait at once,
// not at its timeout.
TEST_F(SimSocketTest, ASignalledStopEndsALockstepClientsFrameWait) {
    Spawn({"stopped"}, true);
    ASSERT_TRUE(WaitReady("STOPPED"));
    sim::HostFrame(10);
    // The client is back in its wait for the next frame, which never comes.
    for (int i = 0; i < 10; ++i) sim::HostPoll(10);
    ASSERT_EQ(::kill(pid_, SIGTERM), 0);
    // Zero also shows that the child handled the signal itself: a death by SIGTERM would give -1.
    EXPECT_EQ(WaitExit(), 0);
}

} // namespace
