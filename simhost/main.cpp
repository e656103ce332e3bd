// simhost: the stand-in simulator program. Starts the world and its socket
// server, loads the root's modules and gauges, optionally starts a client
// program, and flies a scenario on the virtual clock.
//
//   simhost --root <folder> --scenario <file> [--realtime] [--frame-ms 55]
//           [--socket <path>] [--trace <seconds>] [--modules <dll.xml>]
//           [--launch <program> [args...]]
//
// The modules are those of the root's dll.xml, or of the list --modules
// names (a host path, or a Windows path on the root); relative entries are
// taken from the root either way.
//
// Exit: 0 at the scenario's end, 1 on a scenario error (file:line on
// stderr), 2 on a usage or start-up error.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "simhost/runner.h"
#include "simhost/scenario.h"

namespace {

// The default start of the virtual clock when a scenario names none:
// 2024-06-03 15:00:00 UTC.
constexpr int64_t kDefaultStartUtcMs = 1717426800000LL;

// The simulator's main window. Modules find it by its class at load time and
// subclass it; a simulator's main window sees a steady stream of messages
// every frame, and modules do their periodic work from those.
constexpr int kMainWindowMessagesPerFrame = 128;

win::LRESULT MainWindowProc(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
    return win::DefWindowProc(w, m, wp, lp);
}

win::HWND CreateMainWindow() {
    win::WNDCLASS wc{};
    wc.lpfnWndProc = MainWindowProc;
    wc.lpszClassName = "FS98MAIN";
    win::RegisterClass(&wc);
    return win::CreateWindow("FS98MAIN", "Simulator", win::WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, nullptr, nullptr,
                             nullptr, nullptr);
}

void MainWindowFrame(win::HWND w) {
    for (int i = 0; i < kMainWindowMessagesPerFrame && win::IsWindow(w); ++i) win::SendMessage(w, win::WM_TIMER, 1, 0);
}

struct Args {
    std::string root;
    std::string scenario;
    bool realTime = false;
    int frameMs = 55;
    std::string socket;
    std::string modules;
    double traceSec = 0;
    std::vector<std::string> launch;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: simhost --root <folder> --scenario <file> [--realtime] [--frame-ms <1..1000>]\n"
                 "               [--socket <path>] [--trace <seconds>] [--modules <dll.xml>]\n"
                 "               [--launch <program> [args...]]\n");
}

bool ParseArgs(int argc, char** argv, Args* a) {
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        if (k == "--root") {
            if (!value(&a->root)) return false;
        } else if (k == "--scenario") {
            if (!value(&a->scenario)) return false;
        } else if (k == "--realtime") {
            a->realTime = true;
        } else if (k == "--frame-ms") {
            std::string v;
            if (!value(&v)) return false;
            char* end = nullptr;
            long ms = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || ms < 1 || ms > 1000) return false;
            a->frameMs = static_cast<int>(ms);
        } else if (k == "--trace") {
            std::string v;
            if (!value(&v)) return false;
            a->traceSec = std::atof(v.c_str());
            if (a->traceSec <= 0) return false;
        } else if (k == "--modules") {
            if (!value(&a->modules)) return false;
        } else if (k == "--socket") {
            if (!value(&a->socket)) return false;
        } else if (k == "--launch") {
            for (++i; i < argc; ++i) a->launch.push_back(argv[i]);
            if (a->launch.empty()) return false;
        } else {
            std::fprintf(stderr, "simhost: unknown option '%s'\n", k.c_str());
            return false;
        }
    }
    return !a->root.empty() && !a->scenario.empty();
}

// The scenario's answers, for a client program's own message boxes.
std::string ScenarioAnswers(const simhost::Scenario& sc) {
    std::string list;
    for (const simhost::Step& s : sc.steps) {
        if (s.kind != simhost::StepKind::Answer) continue;
        if (!list.empty()) list += ",";
        list += s.text;
    }
    return list;
}

pid_t Launch(const std::vector<std::string>& cmd, const std::string& root, const std::string& answers) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (::chdir(root.c_str()) != 0) _exit(127);
    if (!answers.empty() && !std::getenv("SKH_ANSWERS")) ::setenv("SKH_ANSWERS", answers.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& s : cmd) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    std::fprintf(stderr, "simhost: cannot start '%s': %s\n", cmd[0].c_str(), std::strerror(errno));
    _exit(127);
}

void StopChild(pid_t pid) {
    if (pid <= 0) return;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, &args)) {
        Usage();
        return 2;
    }
    char real[PATH_MAX];
    struct stat st {};
    if (!::realpath(args.root.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "simhost: no root folder '%s'\n", args.root.c_str());
        return 2;
    }
    std::string root = real;
    // A simulator runs in its own folder, and the modules it loads take that
    // folder for their root: the root is drive C: and the current folder,
    // unless the drive map is set from outside.
    const char* drives = std::getenv("SKH_DRIVES");
    const char* cwd = std::getenv("SKH_CWD");
    if (!drives || !*drives) win::SetDriveMap('C', root);
    if (!cwd || !*cwd) win::SetCurrentDirectory(win::WinPath(root).c_str());

    simhost::Scenario sc;
    simhost::ScenarioError err;
    if (!simhost::LoadScenario(args.scenario, &sc, &err) || !simhost::ValidateScenario(sc, &err)) {
        std::fprintf(stderr, "simhost: %s\n", err.Text().c_str());
        return 1;
    }
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);

    sim::HostOptions ho;
    ho.socketPath = args.socket;
    ho.startUtcMs = sc.hasStart ? sc.startUtcMs : kDefaultStartUtcMs;
    ho.realTime = args.realTime;
    if (!sim::StartHost(ho)) {
        std::fprintf(stderr, "simhost: cannot start the simulator host (socket '%s')\n",
                     args.socket.c_str());
        return 2;
    }
    std::fprintf(stderr, "simhost: socket %s\n", sim::HostSocketPath().c_str());

    simhost::Runner run;
    run.out = stdout;
    run.traceSec = args.traceSec;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});

    win::HWND mainWindow = CreateMainWindow();
    int modules = args.modules.empty() ? panel::LoadAddons(root.c_str())
                                       : panel::LoadAddonsFrom(args.modules.c_str(), root.c_str());
    for (const std::string& l : panel::LoaderLog()) std::fprintf(stderr, "simhost: %s\n", l.c_str());
    if (modules >= 0) std::fprintf(stderr, "simhost: %d module(s) loaded from dll.xml\n", modules);

    pid_t child = -1;
    if (!args.launch.empty()) {
        int before = sim::HostClientCount();
        child = Launch(args.launch, root, ScenarioAnswers(sc));
        if (child < 0) {
            std::fprintf(stderr, "simhost: cannot start '%s'\n", args.launch[0].c_str());
        } else {
            // Give the program time to connect before the first frame.
            for (int i = 0; i < 100 && sim::HostClientCount() <= before; ++i) {
                sim::HostPoll(100);
                int status = 0;
                if (::waitpid(child, &status, WNOHANG) == child) {
                    std::fprintf(stderr, "simhost: '%s' exited before connecting\n", args.launch[0].c_str());
                    child = -1;
                    break;
                }
            }
        }
    }

    double dt = args.frameMs / 1000.0;
    int r = 1;
    while (r == 1) {
        r = simhost::RunFrame(&run, dt);
        sim::HostFrame(static_cast<uint32_t>(args.frameMs));
        panel::PanelFrame();
        MainWindowFrame(mainWindow);
        sim::HostPoll(0);
    }
    if (r < 0) std::fprintf(stderr, "simhost: %s\n", run.error.Text().c_str());

    simhost::EndRun(&run);
    // Modules may have subclassed the main window: it goes while their code
    // is still loaded.
    if (win::IsWindow(mainWindow)) win::DestroyWindow(mainWindow);
    panel::UnloadAddons();
    StopChild(child);
    sim::StopHost();
    return r < 0 ? 1 : 0;
}
