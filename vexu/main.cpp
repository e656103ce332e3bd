// The device program's entry on Linux: settles the root folder and the
// unattended input from the command line, then runs WinMain.
//   vexu [--root <host folder>] [--script <file>] [--do "<step>; ..."]
//        [--frames <host folder>] [--frame-every <cycles>] [--final-frame <name>]
// plus the platform settings every program takes (--answers, --tz, ...).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "platform/win/window.h"
#include "vexu/script.h"
#include "vexu/shell.h"

namespace {

volatile std::sig_atomic_t StopAsked = 0;
std::string FinalFrame;

void OnTerm(int) { StopAsked = 1; }

// A lock-step client runs its timers up to each simulator frame's time and
// then waits for the next frame, so the device sees the scenario's clock.
// The clock is stepped timer by timer inside a frame: jumping straight to
// the frame's time would fold the frame's 10 ms ticks into one late tick.
bool InFrame = false;
int64_t FrameTimeMs = 0;

bool LockstepIdle(uint64_t nextDue) {
    if (StopAsked) {
        StopAsked = 0;
        if (Vexu.Window) win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
        return true;
    }
    if (!SimLink.Handle || sim::IsInProcess(SimLink.Handle)) return false;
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
        return true;
    }
    if (!sim::IsConnected(SimLink.Handle)) {
        std::fprintf(stderr, "vexu: the simulator has gone\n");
        if (Vexu.Window) win::PostMessage(Vexu.Window, win::WM_CLOSE, 0, 0);
        SimLink.Handle = nullptr;
        SimLink.SimConnectOpen = 0;
    }
    return true;
}

bool TakeValue(int& argc, char** argv, int i, const char* name, std::string* out) {
    const size_t n = std::strlen(name);
    int used = 0;
    if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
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
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

// --root <host folder>: that folder becomes drive C: and the program runs
// from the product's bin folder on it.
bool ApplyRoot(const std::string& value) {
    std::error_code ec;
    const std::filesystem::path host = std::filesystem::absolute(value, ec);
    win::SetDriveMap('C', ec ? value : host.string());
    if (!win::SetCurrentDirectory("C:\\Skyhollow\\bin")) {
        std::fprintf(stderr, "vexu: no Skyhollow\\bin folder under %s\n", value.c_str());
        return false;
    }
    return true;
}

bool ParseArgs(int& argc, char** argv) {
    for (int i = 1; i < argc;) {
        std::string v;
        std::string error;
        if (TakeValue(argc, argv, i, "--root", &v)) {
            if (!ApplyRoot(v)) return false;
        } else if (TakeValue(argc, argv, i, "--script", &v)) {
            std::string text;
            if (!ReadFile(v, &text)) {
                std::fprintf(stderr, "vexu: cannot read script %s\n", v.c_str());
                return false;
            }
            if (!ParseScript(text, &error)) {
                std::fprintf(stderr, "vexu: %s: %s\n", v.c_str(), error.c_str());
                return false;
            }
        } else if (TakeValue(argc, argv, i, "--do", &v)) {
            if (!ParseScript(v, &error)) {
                std::fprintf(stderr, "vexu: --do: %s\n", error.c_str());
                return false;
            }
        } else if (TakeValue(argc, argv, i, "--frames", &v)) {
            std::error_code ec;
            Script.framesFolder = std::filesystem::absolute(v, ec).string();
        } else if (TakeValue(argc, argv, i, "--frame-every", &v)) {
            Script.frameEvery = std::atoi(v.c_str());
        } else if (TakeValue(argc, argv, i, "--final-frame", &v)) {
            FinalFrame = v;
        } else {
            std::fprintf(stderr, "vexu: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    win::ApplyCommandLineSettings(argc, argv);
    if (!ParseArgs(argc, argv)) return 2;
    std::signal(SIGTERM, OnTerm);
    ResetVexuState();
    Vexu.AfterTick = RunScriptTick;
    win::SetIdleHook(LockstepIdle);
    // The last frame is written as the window closes, while it still stands.
    struct FinalFrameOnClose {
        static void Save() {
            if (!FinalFrame.empty()) SaveFrame(FinalFrame);
        }
    };
    Vexu.BeforeClose = FinalFrameOnClose::Save;
    return WinMain(win::ResourceModule("vexu"), nullptr, "", win::SW_SHOWNORMAL);
}
