// The combat program's entry on Linux: platform settings from the command
// line, then WinMain. The engine starts it with no arguments from the
// product's bin folder; it finds the simulator on its socket.
//
// Exit: 0 after a normal end (the window closed, the mission watchdog), 1
// when the window cannot be made or no simulator came, 2 on a usage error.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "combat/program/services.h"
#include "combat/program/shell.h"
#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/frame.h"
#include "platform/win/settings.h"
#include "platform/win/window.h"

namespace {

volatile std::sig_atomic_t StopAsked = 0;
bool Lockstep = false;
bool InFrame = false;
int64_t FrameTimeMs = 0;

// The frame wait ends too: the host holds its frames while it stops us.
void OnTerm(int) {
    StopAsked = 1;
    sim::InterruptLockstepWait();
}

std::string FramesFolder;
uint64_t Ticks = 0;
bool SawRows = false, SawFiring = false;

// The main window as a PNG and as text (its list's rows, one a line).
void SaveFrame(const char* name) {
    if (FramesFolder.empty() || !korivx::Shell.Window) return;
    char stem[64];
    std::snprintf(stem, sizeof stem, "%08llu-%s", static_cast<unsigned long long>(Ticks), name);
    const std::string base = FramesFolder + "/" + stem;
    win::Surface picture;
    if (win::PresentWindow(korivx::Shell.Window, &picture)) win::SaveSurfacePng(picture, base + ".png");
    std::string text = win::ControlDump(korivx::Shell.List) + "\n";
    win::SaveTextFile(base + ".txt", text);
    std::printf("korivx: frame %s\n%s", stem, text.c_str());
    std::fflush(stdout);
}

void AfterRefresh(int firing) {
    Ticks += 129;
    if (!SawRows && korivx::Shell.List && win::SendMessage(korivx::Shell.List, win::LVM_GETITEMCOUNT, 0, 0) > 0) {
        SawRows = true;
        SaveFrame("status-first");
    }
    if (!SawFiring && firing > 0) {
        SawFiring = true;
        SaveFrame("status-firing");
    }
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: korivx [platform settings]\n"
                 "\n"
                 "The combat program: it recognises a mission's armed objects in the simulator, lets\n"
                 "them choose targets and fire, and reports hits through the combat module. The\n"
                 "engine starts it as Skyhollow\\bin\\KORIVX.exe; it finds the simulator on its socket\n"
                 "(SKH_SIM_SOCKET) and runs free on the real clock, or in lock-step with simhost's\n"
                 "frames (SKH_SIM_LOCKSTEP=1). It ends itself 200 ticks after the combat module's\n"
                 "first reply unless the mission variable is 99 or more. With no simulator on its\n"
                 "socket it waits 30 s for one, then ends (exit 1).\n"
                 "\n"
                 "  --frames <folder>        status-list frames, <ticks>-<name>.png and .txt: the first\n"
                 "                           list with rows, the first one showing \"Firing\", the last\n"
                 "                           (or SKH_KORIVX_FRAMES in the environment)\n"
                 "  -h, --help               this text\n"
                 "\n"
                 "Platform settings:\n%s",
                 win::CommandLineSettingsHelp().c_str());
}

// Lock-step: the 7 ms timers run up to each simulator frame's time, one by
// one, then the program waits for the next frame.
bool ProgramIdle(uint64_t nextDue) {
    if (StopAsked) {
        StopAsked = 0;
        if (korivx::Shell.Window) win::PostMessage(korivx::Shell.Window, win::WM_CLOSE, 0, 0);
        return true;
    }
    sim::Handle h = kvx::SimClient.handle;
    if (!h || sim::IsInProcess(h) || !Lockstep) return false;
    if (InFrame) {
        if (nextDue != 0) {
            const int64_t dueMs = win::NowUtcMs() + static_cast<int64_t>(nextDue - win::GetTickCount64());
            if (dueMs <= FrameTimeMs) return false;
        }
        const int64_t rest = FrameTimeMs - win::NowUtcMs();
        if (rest > 0) win::AdvanceVirtualClock(rest);
        InFrame = false;
    }
    if (sim::LockstepWait(h, &FrameTimeMs, 200, false)) {
        InFrame = true;
        return true;
    }
    if (!sim::IsConnected(h)) {
        // The simulator has gone: the program ends as its window closes.
        std::fprintf(stderr, "korivx: the simulator has gone\n");
        sim::Close(h);
        kvx::SimClient.handle = nullptr;
        kvx::SimClient.open = 0;
        if (korivx::Shell.Window) win::PostMessage(korivx::Shell.Window, win::WM_CLOSE, 0, 0);
    }
    return true;
}

// Started by hand before the simulator, the program waits for it a while
// (its link is made once, at the start) instead of asking its questions and
// then waiting for ever on nothing.
constexpr int kSimulatorWaitSeconds = 30;

bool WaitForSimulator() {
    if (sim::SimulatorListening()) return true;
    std::fprintf(stderr, "korivx: waiting for the simulator on %s (at most %d s)\n", sim::SimSocketPath().c_str(),
                 kSimulatorWaitSeconds);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSimulatorWaitSeconds);
    while (std::chrono::steady_clock::now() < until) {
        if (StopAsked) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (sim::SimulatorListening()) return true;
    }
    std::fprintf(stderr, "korivx: no simulator came on %s in %d s; giving up\n", sim::SimSocketPath().c_str(),
                 kSimulatorWaitSeconds);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int end = win::StartCommandLine(argc, argv, "korivx", Usage); end >= 0) return end;
    // Started by the engine the program has no command line: the frames
    // folder can come from the environment instead.
    if (const char* env = std::getenv("SKH_KORIVX_FRAMES"); env && env[0]) {
        std::error_code ec;
        std::filesystem::create_directories(env, ec);
        FramesFolder = std::filesystem::absolute(env, ec).string();
    }
    for (int i = 1; i < argc;) {
        const char* a = argv[i];
        std::string value;
        int used = 0;
        if (std::strcmp(a, "--frames") == 0 && i + 1 >= argc) {
            std::fprintf(stderr, "korivx: --frames needs a folder\nkorivx: see korivx --help\n");
            return 2;
        }
        if (std::strcmp(a, "--frames") == 0) {
            value = argv[i + 1];
            used = 2;
        } else if (std::strncmp(a, "--frames=", 9) == 0) {
            value = a + 9;
            used = 1;
        } else {
            ++i;
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(value, ec);
        FramesFolder = std::filesystem::absolute(value, ec).string();
        for (int k = i; k + used <= argc; ++k) argv[k] = argv[k + used];
        argc -= used;
    }
    if (argc > 1) {
        std::fprintf(stderr, "korivx: unknown option '%s'\nkorivx: see korivx --help\n", argv[1]);
        return 2;
    }
    const char* ls = std::getenv("SKH_SIM_LOCKSTEP");
    Lockstep = ls && std::strcmp(ls, "1") == 0;
    std::signal(SIGTERM, OnTerm);
    if (!WaitForSimulator()) return 1;
    win::SetIdleHook(ProgramIdle);
    korivx::Shell.AfterRefresh = AfterRefresh;
    korivx::Shell.BeforeClose = [] { SaveFrame("status-last"); };
    const int r = korivx::WinMain(nullptr, nullptr, "", win::SW_SHOWMINNOACTIVE);
    return r == 1 ? 0 : 1;
}
