// The device in a real window: vexu beside simhost in lock-step on a
// virtual X server shows, pixel for pixel, the frame it saves; a click on
// one of its keys and typing on the keyboard do what the scripted click and
// typing do; the window's close box ends it as a close does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/keys.h"
#include "platform/win/frame.h"
#include "vexu/script.h"
#include "tests/virtual_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A command's standard output, its trailing newline cut.
std::string Output(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The device at the gate, the simulator paced in real time so that a
// person (here xdotool) has time to look and click.
constexpr const char* kHoldScenario = R"(start 2024-06-03 14:20:00
zone -420
aircraft "Boeing 737-800 Cascadia Connect" "SimObjects\Airplanes\B737_800\B737_800.air"
set (A:ATC ID,string) N801CC
set (A:ATC AIRLINE,string) Cascadia Connect
set (A:ATC FLIGHT NUMBER,string) 101
set (A:ATC TYPE,string) Boeing
set (A:ATC MODEL,string) B738
place KSEA 47.4436N 122.3016W 270 elev 433 parking GATE A 10
wait 90s
)";

struct ProgramRun {
    fs::path dir, root, frames;

    explicit ProgramRun(const fs::path& d) : dir(d), root(d / "root"), frames(d / "frames")
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
        std::ofstream(dir / "hold.scn") << kHoldScenario;
    }
    ~ProgramRun()
    {
        std::error_code ec;  // a program's socket may be going at the same moment
        fs::remove_all(dir, ec);
    }

    std::string Command(const std::string& simhostOptions, const std::string& vexuOptions) const
    {
        // SDL's system libraries keep a few allocations to the end of the process.
        return "ASAN_OPTIONS=detect_leaks=0 SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' SKH_MODULE_PATH='" MODULE_DIR
               "' env -u SKH_DRIVES -u SKH_CWD -u SKH_WINDOW '" SIMHOST_EXE "' --root '" + root.string() +
               "' --scenario '" + (dir / "hold.scn").string() + "' " + simhostOptions + " --launch '" VEXU_EXE
               "' --root '" + root.string() + "' --frames '" + frames.string() + "' " + vexuOptions + " > '" +
               (dir / "out.txt").string() + "' 2>&1";
    }
};

// The text of the newest frame saved so far.
std::string NewestFrameText(const fs::path& frames)
{
    std::error_code ec;
    fs::path newest;
    for (const auto& e : fs::directory_iterator(frames, ec))
        // Frames are named by their cycle; the folder's lists are not frames.
        if (e.path().extension() == ".txt" && std::isdigit(static_cast<unsigned char>(e.path().filename().string()[0])) &&
            e.path().filename().string() > newest.filename().string())
            newest = e.path();
    return newest.empty() ? "" : ReadAll(newest);
}

template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

TEST(VexuWindow, ShowsItsFramesTakesClicksAndKeysAndClosesLikeTheScript)
{
    for (const char* program : {"Xvfb", "xdotool", "import"})
        if (!OnPath(program)) GTEST_SKIP() << program << " not found: the real-window test needs it";
#ifndef XCLOSE_EXE
    GTEST_SKIP() << "the X11 library was not found at build time: the real-window test needs it";
#else
    VirtualDisplay display;
    ASSERT_TRUE(display.Start("1280x1024x24")) << "Xvfb did not start";
    const std::string x = "DISPLAY=" + display.name + " ";

    // The same steps by script: ON, then "abc" typed once the login page is
    // there, then a quit, on the virtual clock.
    ProgramRun scripted(fs::temp_directory_path() / ("skh-window-scripted-" + std::to_string(::getpid())));
    ASSERT_EQ(std::system(scripted.Command("", "--do \"100 key ON; 400 type abc; 450 quit\" --final-frame end").c_str()),
              0)
        << ReadAll(scripted.dir / "out.txt");
    const std::string scriptedEnd = ReadAll(scripted.frames / "00000450-end.txt");
    ASSERT_NE(scriptedEnd.find("ABC"), std::string::npos) << scriptedEnd;

    // With a window the same lock-step run saves the same frames and logs.
    ProgramRun windowed(fs::temp_directory_path() / ("skh-window-windowed-" + std::to_string(::getpid())));
    ASSERT_EQ(std::system((x + windowed.Command("", "--window --do \"100 key ON; 400 type abc; 450 quit\" "
                                                    "--final-frame end"))
                              .c_str()),
              0)
        << ReadAll(windowed.dir / "out.txt");
    for (const auto& e : fs::directory_iterator(scripted.frames))
        EXPECT_EQ(ReadAll(windowed.frames / e.path().filename()), ReadAll(e.path())) << e.path().filename();
    // The simulator's answer to the air-file request comes in a frame of the
    // host's own timing, with or without a window; every other line agrees.
    auto steadyLines = [](const std::string& log) {
        std::istringstream in(log);
        std::string out;
        for (std::string line; std::getline(in, line);)
            if (line.find("AirFile from SimConnect") == std::string::npos) out += line + "\n";
        return out;
    };
    for (const auto& e : fs::directory_iterator(scripted.root / "Skyhollow" / "Data" / "Logs"))
        EXPECT_EQ(steadyLines(ReadAll(windowed.root / "Skyhollow" / "Data" / "Logs" / e.path().filename())),
                  steadyLines(ReadAll(e.path())))
            << e.path().filename();

    ProgramRun shown(fs::temp_directory_path() / ("skh-window-shown-" + std::to_string(::getpid())));
    const std::string cmd = x + shown.Command("--realtime", "--window --frame-every 10 --do \"50 frame first\" "
                                                            "--final-frame end");
    // The programs stop with the test, however it ends.
    struct Background {
        pid_t pid = -1;
        void Stop()
        {
            if (pid > 0) {
                ::kill(-pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
                pid = -1;
            }
        }
        ~Background() { Stop(); }
    } host;
    host.pid = ::fork();
    if (host.pid == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::setpgid(host.pid, host.pid);
    std::string id;
    const fs::path first = shown.frames / "00000050-first.png";
    ASSERT_TRUE(WaitFor(
        [&] {
            id = Output(x + "xdotool search --name 'ORVO VEXU' 2>/dev/null | head -n 1");
            return !id.empty() && fs::exists(first);
        },
        30s))
        << "no real window or no first frame\n" << ReadAll(shown.dir / "out.txt");

    // The device is off and still: the window shows the saved frame exactly.
    const fs::path shot = shown.dir / "shot.png";
    win::Surface saved, real;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::system((x + "import -window " + id + " '" + shot.string() + "' 2>/dev/null").c_str());
            return win::LoadPngFile(shot.string(), &real) && win::LoadPngFile(first.string(), &saved) &&
                   real.width == saved.width && real.height == saved.height;
        },
        10s))
        << "no screenshot of the window";
    size_t differing = 0;
    for (size_t i = 0; i < saved.rgba.size(); i += 4)
        if (saved.rgba[i] != real.rgba[i] || saved.rgba[i + 1] != real.rgba[i + 1] || saved.rgba[i + 2] != real.rgba[i + 2])
            ++differing;
    EXPECT_EQ(differing, 0u) << "pixels of the real window that differ from the saved frame";

    // A click on the ON key in the real window turns the device on, as the
    // scripted click does; the login page follows its self-test.
    const DeviceKey& on = DeviceKeys[KeyByLabel("ON")];
    std::system((x + "xdotool mousemove --window " + id + " " + std::to_string(on.x + on.width / 2) + " " +
                 std::to_string(on.y + on.height / 2) + " click 1")
                    .c_str());
    EXPECT_TRUE(WaitFor([&] { return NewestFrameText(shown.frames).find("LOGIN>") != std::string::npos; }, 30s))
        << NewestFrameText(shown.frames);

    // Keys typed on the keyboard reach the scratchpad.
    std::system((x + "xdotool type --delay 50 abc").c_str());
    EXPECT_TRUE(WaitFor([&] { return NewestFrameText(shown.frames).find("ABC") != std::string::npos; }, 15s))
        << NewestFrameText(shown.frames);

    // The close box ends the program normally, on the page the script ends on.
    std::system((x + "'" XCLOSE_EXE "' " + id).c_str());
    EXPECT_TRUE(WaitFor([&] { return ReadAll(shown.dir / "out.txt").find("exited with 0") != std::string::npos; }, 20s))
        << ReadAll(shown.dir / "out.txt");
    host.Stop();
    std::string end;
    for (const auto& e : fs::directory_iterator(shown.frames))
        if (e.path().filename().string().find("-end.txt") != std::string::npos) end = ReadAll(e.path());
    EXPECT_EQ(end, scriptedEnd);
#endif
}

TEST(VexuWindow, WithoutADisplayTheWindowSettingLeavesTheRunHeadless)
{
    ProgramRun run(fs::temp_directory_path() / ("skh-window-headless-" + std::to_string(::getpid())));
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                            run.Command("", "--window --do \"100 key ON; 300 frame on; 310 quit\"");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(run.dir / "out.txt");
    const std::string out = ReadAll(run.dir / "out.txt");
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(ReadAll(run.frames / "00000300-on.txt").find("SELF-TEST"), std::string::npos);
}

} // namespace
