// The windowed programs on a small screen: on a 1024x768 virtual X server
// vexu, admin and admin07 with --window open wholly on the screen, and each
// ends with 0 within 2 s of a SIGINT or a SIGTERM, as its close box would
// end it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/virtual_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A missing file reads as empty, so a program's output can be polled before it has written any.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool OnPath(const std::string& program)
{
    // An unset PATH is taken as an empty one, and then no program is found.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

std::string Output(const std::string& cmd)
{
    // Stays empty when the command cannot be started. Line ends are stripped from the end, so a
    // window id can go straight into the next command.
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Polls every 50 ms on the steady clock, which changes of the system time do not move.
template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    // One last look after the limit, so that something that came true during the final sleep still
    // counts.
    return done();
}

// A program in its own process group, stopped with the test however it ends.
struct Program {
    // Above 0 only while there is a child to stop or reap; -1 before Start and after EndedWithin
    // has reaped it.
    pid_t pid = -1;
    void Start(const std::string& cmd)
    {
        pid = ::fork();
        // Parent and child both call setpgid, so the group exists whichever of them runs first.
        // The shell's "exec" puts the program in the shell's place, so `pid` is the program itself
        // and a signal sent to it does not stop at a shell.
        if (pid == 0) {
            ::setpgid(0, 0);
            ::execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
            // Reached only if the shell could not be run. _exit skips the exit handlers and
            // buffers copied from the test process.
            _exit(127);
        }
        ::setpgid(pid, pid);
    }
    // The exit status once it has ended within `limit`, else -1.
    int EndedWithin(std::chrono::milliseconds limit)
    {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the program still runs, so only its own id means
        // that it ended.
        const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
        if (!ended) return -1;
        // Once reaped, the id may be given to another process, which the destructor must not kill.
        pid = -1;
        // A program killed by a signal gives 128 plus its number, such as 143 for SIGTERM (15),
        // and so cannot pass for a clean 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ~Program()
    {
        // The minus sign sends SIGKILL to the whole group, which takes along children that stayed
        // in it; the wait then leaves no zombie behind.
        if (pid > 0) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};
// `x` is the "DISPLAY=... " prefix of the command. The answer comes as KEY=value lines, and other
// keys are ignored. If the call fails, all fields stay 0, which the test's check of the width
// catches.
Geometry WindowGeometry(const std::string& x, const std::string& id)
{
    Geometry g;
    std::istringstream in(Output(x + "xdotool getwindowgeometry --shell " + id));
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string k = line.substr(0, eq);
        const int v = std::atoi(line.c_str() + eq + 1);
        if (k == "X") g.x = v;
        if (k == "Y") g.y = v;
        if (k == "WIDTH") g.w = v;
        if (k == "HEIGHT") g.h = v;
    }
    return g;
}

struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("skh-windows-" + name + "-" + std::to_string(::getpid())))
    {
        // Clears what an earlier process with the same id may have left.
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The command of each windowed program on a fresh copy of the demo, and
// the title its window is found by.
struct Case {
    const char* name;
    const char* title;
};

// Lays out the files the program needs in the scratch folder before it returns the command, so
// each call wants a fresh Scratch. All output goes to out.txt, which the test reads while the
// program runs.
std::string CommandOf(const std::string& name, const Scratch& s)
{
    const fs::path demo = fs::path(SKH_SOURCE_DIR) / "demo";
    const std::string out = " > '" + (s.dir / "out.txt").string() + "' 2>&1";
    if (name == "admin") {
        const fs::path run = s.dir / "Lockheed Martin" / "Prepar3D V4";
        fs::create_directories(run.parent_path());
        fs::copy(demo, run, fs::copy_options::recursive);
        fs::remove(run / "dll.xml");
        return std::string("'" ADMIN_EXE "' --window --root '") + run.string() + "' --drives 'D=" + s.dir.string() +
               "' --appdata D: --answers yes,ok,yes" + out;
    }
    if (name == "admin07") {
        const fs::path fsx = s.dir / "FS";
        fs::copy(demo, fsx, fs::copy_options::recursive);
        std::ofstream(fsx / "FSX.EXE") << "";
        fs::create_directories(s.dir / "AppData" / "MICROSOFT" / "FSX");
        fs::copy_file(demo / "legacy" / "admin07-modules.xml", s.dir / "AppData" / "MICROSOFT" / "FSX" / "DLL.XML");
        return std::string("'" ADMIN07_EXE "' --window --root '") + fsx.string() + "' --drives 'D=" +
               (s.dir / "AppData").string() + "' --appdata D:" + out;
    }
    // The device beside the simulator, in real time so it keeps running.
    const fs::path root = s.dir / "root";
    fs::copy(demo, root, fs::copy_options::recursive);
    // The 120 s outlast the test's own waits of 30, 5 and 2 s, so the scenario does not end before
    // the signal is sent.
    std::ofstream(s.dir / "hold.scn") << "start 2024-06-03 14:20:00\nwait 120s\n";
    return std::string("env SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='") + (s.dir / "sim.sock").string() +
           "' SKH_MODULE_PATH='" MODULE_DIR "' '" SIMHOST_EXE "' --root '" + root.string() + "' --scenario '" +
           (s.dir / "hold.scn").string() + "' --realtime --launch '" VEXU_EXE "' --root '" + root.string() +
           "' --window" + out;
}

TEST(WindowedPrograms, OpenWhollyOnASmallScreenAndEndOnSigintAndSigterm)
{
    // A machine without these tools skips the test instead of failing it.
    for (const char* program : {"Xvfb", "xdotool"})
        if (!OnPath(program)) GTEST_SKIP() << program << " not found: the real-window test needs it";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start("1024x768x24")) << "Xvfb did not start";
    const std::string x = "DISPLAY=" + display.name + " ";
    const Case cases[] = {{"vexu", "ORVO VEXU"}, {"admin", "Skyhollow"}, {"admin07", "Skyhollow"}};
    for (const Case& c : cases)
        for (int sig : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.name) + (sig == SIGINT ? " SIGINT" : " SIGTERM"));
            // The signal's number is part of the folder's name, so both runs of a program start
            // from their own copy.
            Scratch s(std::string(c.name) + "-" + std::to_string(sig));
            Program p;
            // SDL's system libraries keep a few allocations to the end.
            p.Start("env -u SKH_WINDOW ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + display.name + " " + CommandOf(c.name, s));
            std::string id;
            ASSERT_TRUE(WaitFor(
                [&] {
                    // The search finds nothing until the window is visible, so an empty answer
                    // means to keep waiting. Of several matches the last one is taken.
                    id = Output(x + "xdotool search --onlyvisible --name '" + c.title + "' 2>/dev/null | tail -n 1");
                    return !id.empty();
                },
                30s))
                << "no window\n" << ReadAll(s.dir / "out.txt");
            // The dark device says which key powers it.
            if (std::string(c.name) == "vexu") {
                EXPECT_TRUE(WaitFor([&] { return ReadAll(s.dir / "out.txt").find("ON key") != std::string::npos; }, 5s))
                    << ReadAll(s.dir / "out.txt");
            }
            const Geometry g = WindowGeometry(x, id);
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            EXPECT_GT(g.w, 0);
            // The right edge may touch the screen's: 100 + 924 = 1024 still passes.
            EXPECT_LE(g.x + g.w, 1024) << g.x << "+" << g.w;
            EXPECT_LE(g.y + g.h, 768) << g.y << "+" << g.h;
            // The device is simhost's child: the signal goes to the program
            // that owns the window.
            const pid_t owner = std::string(c.name) == "vexu"
                                    ? pid_t(std::atoi(Output(x + "xdotool getwindowpid " + id).c_str()))
                                    : p.pid;
            // An empty answer from xdotool turns into 0, and kill(0, ...) would signal the test's
            // own process group.
            ASSERT_GT(owner, 0);
            ::kill(owner, sig);
            // The device is not a child of this test, so its exit status cannot be waited for
            // here; the line about it in the output tells instead.
            if (std::string(c.name) == "vexu") {
                EXPECT_TRUE(WaitFor([&] { return ReadAll(s.dir / "out.txt").find("exited with 0") != std::string::npos; },
                                    2s))
                    << ReadAll(s.dir / "out.txt");
            } else {
                // Not ending in time gives -1 and dying of the signal gives 130 or 143, so only a
                // program that handles the signal and returns 0 passes.
                EXPECT_EQ(p.EndedWithin(2s), 0) << ReadAll(s.dir / "out.txt");
            }
        }
}

} // namespace
