// The device program's entry on Linux: settles the root folder and the
// unattended input from the command line, then runs WinMain. See Usage()
// for the options.
//
// Exit: 0 after a quit (the script's, SIGTERM or SIGINT, closing the window) or when
// the simulator ends the run; 1 when the program cannot run (no window, the
// wrong system); 2 on a usage error or a root without the product.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/usernotice.h"
#include "engine/core/log.h"
#include "engine/device/keys.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "platform/win/window.h"
#include "vexu/script.h"
#include "vexu/shell.h"

namespace {

volatile std::sig_atomic_t StopAsked = 0;
std::string FinalFrame;
bool Lockstep = false;      // SKH_SIM_LOCKSTEP=1: the timers follow the simulator's frames
bool LogOnRealClock = false; // the log was named before the first frame set the clock

// The frame wait ends too: the host holds its frames while it stops us.
void OnTerm(int) {
    StopAsked = 1;
    sim::InterruptLockstepWait();
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: vexu [--root <folder>] [--script <file>] [--do \"<step>; ...\"] [--frames <folder>]\n"
                 "            [--frame-every <cycles>] [--final-frame <name>] [platform settings]\n"
                 "\n"
                 "The cockpit device. It finds the simulator on its socket (SKH_SIM_SOCKET) and runs\n"
                 "free on the real clock, or in lock-step with simhost's frames (SKH_SIM_LOCKSTEP=1).\n"
                 "\n"
                 "  --root <folder>          product folder (drive C:); the program runs in its Skyhollow\\bin\n"
                 "  --script <file>          unattended steps, one a line: \"<cycle> key|type|click|frame|quit ...\"\n"
                 "  --do \"<step>; ...\"       the same steps on the command line, ';' between\n"
                 "  --frames <folder>        where frames are saved, <cycle>-<name>.png and .txt, with\n"
                 "                           frames.txt (each frame's page) and pages.txt (the pages reached)\n"
                 "  --frame-every <cycles>   also a frame every that many engine cycles (25 a second)\n"
                 "  --final-frame <name>     a last frame as the window closes\n"
                 "  -h, --help               this text\n"
                 "\n"
                 "Each option also takes its value after '=' (--root=demo). Script steps are described\n"
                 "in the README (\"The device program\"); the scenario's key and type steps\n"
                 "(simhost/SCENARIO.md) reach the device as well.\n"
                 "\n"
                 "Platform settings:\n%s",
                 win::CommandLineSettingsHelp().c_str());
}

// The simulator ends the run, or has gone: the window closes.
void SimulatorGone() {
    std::fprintf(stderr, "vexu: the simulator has gone\n");
    if (Vexu.Window) win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
    CloseScenarioInput();
    sim::Close(SimLink.Handle);
    SimLink.Handle = nullptr;
    SimLink.SimConnectOpen = 0;
}

// A lock-step client runs its timers up to each simulator frame's time and
// then waits for the next frame, so the device sees the scenario's clock.
// The clock is stepped timer by timer inside a frame: jumping straight to
// the frame's time would fold the frame's 10 ms ticks into one late tick.
// Free-running, the timers keep the real clock whatever the frame rate.
bool InFrame = false;
int64_t FrameTimeMs = 0;

bool DeviceIdle(uint64_t nextDue) {
    if (StopAsked) {
        StopAsked = 0;
        Vexu.CloseUnasked = 1;
        if (Vexu.Window) win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
        return true;
    }
    if (!SimLink.Handle || sim::IsInProcess(SimLink.Handle)) return false;
    OpenScenarioInput();
    if (!Lockstep) {
        if (sim::IsConnected(SimLink.Handle)) return false;  // GetMessage waits for the next timer
        SimulatorGone();
        return true;
    }
    if (InFrame) {
        if (nextDue != 0) {
            const int64_t dueMs = win::NowUtcMs() + static_cast<int64_t>(nextDue - win::GetTickCount64());
            if (dueMs <= FrameTimeMs) return false;  // the loop moves the clock to that tick
        }
        const int64_t rest = FrameTimeMs - win::NowUtcMs();
        if (rest > 0) win::AdvanceVirtualClock(rest);
        InFrame = false;
    }
    if (sim::LockstepWait(SimLink.Handle, &FrameTimeMs, 200, false)) {
        InFrame = true;
        ReadScenarioInput();
        if (LogOnRealClock) {
            LogOnRealClock = false;
            RestampLog();
        }
        return true;
    }
    if (!sim::IsConnected(SimLink.Handle)) SimulatorGone();
    return true;
}

// The value of --name <value> or --name=<value> at argv[i], taken out of
// argv. *missing when the option is there without a value.
bool TakeValue(int& argc, char** argv, int i, const char* name, std::string* out, bool* missing) {
    const size_t n = std::strlen(name);
    int used = 0;
    if (std::strcmp(argv[i], name) == 0) {
        if (i + 1 >= argc) {
            *missing = true;
            return false;
        }
        *out = argv[i + 1];
        used = 2;
    } else if (std::strncmp(argv[i], name, n) == 0 && argv[i][n] == '=') {
        *out = argv[i] + n + 1;
        used = 1;
    } else {
        return false;
    }
    for (int k = i; k + used <= argc; ++k) argv[k] = argv[k + used];
    argc -= used;
    return true;
}

bool ReadFile(const std::string& path, std::string* out) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

bool PositiveInt(const std::string& v, int* out) {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end || n < 1 || n > 100000000) return false;
    *out = static_cast<int>(n);
    return true;
}

enum class Parsed { Run, Help, Fault };

Parsed ParseArgs(int& argc, char** argv, bool* haveRoot) {
    for (int i = 1; i < argc;) {
        std::string v;
        std::string error;
        bool missing = false;
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") return Parsed::Help;
        if (TakeValue(argc, argv, i, "--root", &v, &missing)) {
            if (!win::ApplyRootFolder("vexu", v)) return Parsed::Fault;
            *haveRoot = true;
        } else if (TakeValue(argc, argv, i, "--script", &v, &missing)) {
            std::string text;
            if (!ReadFile(v, &text)) {
                std::fprintf(stderr, "vexu: --script: cannot read '%s'\n", v.c_str());
                return Parsed::Fault;
            }
            if (!ParseScript(text, &error)) {
                std::fprintf(stderr, "vexu: %s: %s\n", v.c_str(), error.c_str());
                return Parsed::Fault;
            }
        } else if (TakeValue(argc, argv, i, "--do", &v, &missing)) {
            if (!ParseScript(v, &error)) {
                std::fprintf(stderr, "vexu: --do: %s\n", error.c_str());
                return Parsed::Fault;
            }
        } else if (TakeValue(argc, argv, i, "--frames", &v, &missing)) {
            std::error_code ec;
            Script.framesFolder = std::filesystem::absolute(v, ec).string();
        } else if (TakeValue(argc, argv, i, "--frame-every", &v, &missing)) {
            if (!PositiveInt(v, &Script.frameEvery)) {
                std::fprintf(stderr, "vexu: --frame-every: '%s' is not a number of cycles (1 or more)\n", v.c_str());
                return Parsed::Fault;
            }
        } else if (TakeValue(argc, argv, i, "--final-frame", &v, &missing)) {
            if (v.empty() || v.find('/') != std::string::npos) {
                std::fprintf(stderr, "vexu: --final-frame: '%s' is not a frame name\n", v.c_str());
                return Parsed::Fault;
            }
            FinalFrame = v;
        } else if (missing) {
            std::fprintf(stderr, "vexu: %s needs a value\n", arg.c_str());
            return Parsed::Fault;
        } else {
            std::fprintf(stderr, "vexu: unknown option '%s'\n", arg.c_str());
            return Parsed::Fault;
        }
    }
    return Parsed::Run;
}

} // namespace

int main(int argc, char** argv) {
    if (const int end = win::StartCommandLine(argc, argv, "vexu", Usage); end >= 0) return end;
    bool haveRoot = false;
    const Parsed parsed = ParseArgs(argc, argv, &haveRoot);
    if (parsed == Parsed::Help) {
        Usage(stdout);
        return 0;
    }
    if (parsed == Parsed::Fault) {
        std::fprintf(stderr, "vexu: see vexu --help\n");
        return 2;
    }
    if (!haveRoot && !sim::SimulatorListening()) {
        // It would wait for a simulator behind a window nobody sees.
        std::fprintf(stderr,
                     "vexu: no --root and no simulator on %s: start simhost first, or give the product folder "
                     "(vexu --help)\n",
                     sim::SimSocketPath().c_str());
        return 2;
    }
    const char* ls = std::getenv("SKH_SIM_LOCKSTEP");
    Lockstep = ls && std::strcmp(ls, "1") == 0;
    LogOnRealClock = Lockstep && !win::VirtualClockActive();
    std::signal(SIGTERM, OnTerm);
    std::signal(SIGINT, OnTerm);
    // The logbook, its backup and the flight's records are synced and put in
    // place beside the engine's cycles, not inside them.
    win::UseCommitWriter(true);
    ResetVexuState();
    Vexu.AfterTick = RunScriptTick;
    win::SetIdleHook(DeviceIdle);
    // The last frame is written as the window closes, while it still stands.
    struct FinalFrameOnClose {
        static void Save() {
            if (!FinalFrame.empty()) SaveFrame(FinalFrame);
        }
    };
    Vexu.BeforeClose = FinalFrameOnClose::Save;
    // A window with no script stays dark until someone presses ON: say
    // which key powers it and where it is.
    const char* windowed = std::getenv("SKH_WINDOW");
    if (windowed && std::strcmp(windowed, "1") == 0 && Script.steps.empty()) {
        const DeviceKey& on = DeviceKeys[KeyByLabel("ON")];
        std::fprintf(stderr, "vexu: the device is off: click its ON key (at %d,%d in the window) to power it\n",
                     on.x + on.width / 2, on.y + on.height / 2);
    }
    const int r = WinMain(win::ResourceModule("vexu"), nullptr, "", win::SW_SHOWNORMAL);
    CloseScenarioInput();
    win::WaitForCommits();
    FlushUserNotices(stderr);
    if (r == 1 && Vexu.QuitCode == 1) {
        std::fprintf(stderr, "vexu: no simulator is running on %s: the device shut down\n", sim::SimSocketPath().c_str());
        return 1;
    }
    return r == 1 ? 0 : 1;
}
