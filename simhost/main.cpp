// simhost: the stand-in simulator program. Starts the world and its socket
// server, loads the root's modules and gauges, optionally starts a client
// program, and flies a scenario on the virtual clock. See Usage() for the
// options and the exit codes.
//
// The modules are those of the root's dll.xml, or of the list --modules
// names (a host path, or a Windows path on the root); relative entries are
// taken from the root either way.
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/panel/loader.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/host.h"
#include "platform/sim/ring.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "platform/win/textfile.h"
#include "platform/win/window.h"
#include "simhost/devicescript.h"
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
    // The frame's own stream of timer messages: nothing to do, as in the
    // default handling, a hundred times a frame.
    if (m == win::WM_TIMER && lp == 0) return 0;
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

// A message sent to a window that one of them destroyed does nothing.
void MainWindowFrame(win::HWND w) {
    if (!win::IsWindow(w)) return;
    for (int i = 0; i < kMainWindowMessagesPerFrame; ++i) win::SendMessage(w, win::WM_TIMER, 1, 0);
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
    bool objectRemoval = true;   // the "ACONTAIN.DLL" module
    std::string deviceScript;    // run against the device gauge
    std::string gaugeFrames;     // where the device gauge's frames go
    int gaugeFrameEvery = 0;
    bool sameCpu = true;         // a lock-step program shares simhost's CPU
};

// Exit codes.
constexpr int kExitEnd = 0;         // the scenario's end
constexpr int kExitScenario = 1;    // a scenario error, the scenario file's included
constexpr int kExitStart = 2;       // usage or start-up: options, root, socket, modules, --launch
constexpr int kExitClient = 3;      // the launched program failed (exit status or signal)
constexpr int kExitSignal = 4;      // stopped by SIGINT or SIGTERM

constexpr char kUsageLines[] =
    "usage: simhost --root <folder> --scenario <file> [--realtime] [--frame-ms <1..1000>]\n"
    "               [--socket <path>] [--trace <seconds>] [--modules <dll.xml>] [--no-object-removal]\n"
    "               [--device-script <file>] [--gauge-frames <folder>] [--gauge-frame-every <cycles>]\n"
    "               [platform settings] [--launch <program> [args...]]\n";

void Usage(FILE* to) {
    std::fputs(kUsageLines, to);
    std::fprintf(to,
                 "\n"
                 "The stand-in simulator: flies a scenario on the virtual clock with the root's modules\n"
                 "loaded. The scenario format is in simhost/SCENARIO.md.\n"
                 "\n"
                 "  --root <folder>          the simulator's folder: drive C: and the current folder\n"
                 "  --scenario <file>        the scenario to fly\n"
                 "  --realtime               pace the frames against the wall clock (default: as fast as it runs)\n"
                 "  --frame-ms <1..1000>     a frame's length in ms (default 55)\n"
                 "  --socket <path>          the socket clients find the simulator on (also --sim-socket,\n"
                 "                           SKH_SIM_SOCKET; default /tmp/skh-sim-<uid>.sock)\n"
                 "  --trace <seconds>        a trace line at that interval\n"
                 "  --modules <dll.xml>      the module list (default: the root's dll.xml)\n"
                 "  --no-object-removal      leave out the simulator's object-removal module ACONTAIN.DLL\n"
                 "  --device-script <file>   the device program's script run against the loaded device\n"
                 "                           gauge (\"ACARS\"): key and type steps click its keys, frame\n"
                 "                           steps save its frames; cycles are 25 a second of the clock\n"
                 "  --gauge-frames <folder>  where the device gauge's frames go: <cycle>-<name>.png and .txt\n"
                 "  --gauge-frame-every <n>  also a gauge frame (<cycle>-cycle) every n cycles\n"
                 "  --launch <program> ...   start a client program in the root folder; the rest of the\n"
                 "                           line is its command (a relative program and its path\n"
                 "                           options are taken from here); it is stopped (SIGTERM) at the end\n"
                 "  --same-cpu <0|1>         1: a lock-step program launched runs on simhost's CPU (1)\n"
                 "  -h, --help               this text\n"
                 "\n"
                 "A launched program runs in lock-step with the frames when SKH_SIM_LOCKSTEP=1 (or\n"
                 "--sim-lockstep 1 before --launch). Listed modules are also looked for in SKH_MODULE_PATH\n"
                 "and in this build's module folder.\n"
                 "\n"
                 "Exit: 0 at the scenario's end, 1 on a scenario error (an empty or unreadable scenario\n"
                 "file, or a folder, included), 2 on a usage or start-up error (a listed module or the\n"
                 "launched program that cannot start included), 3 when the launched program failed,\n"
                 "4 when stopped by SIGINT or SIGTERM.\n"
                 "\n"
                 "Platform settings:\n%s",
                 win::CommandLineSettingsHelp().c_str());
}

volatile std::sig_atomic_t StopAsked = 0;
void OnStop(int) { StopAsked = 1; }
// A child has changed state: the frame loop then looks at the launched
// program, instead of asking the system every frame.
volatile std::sig_atomic_t ChildSignalled = 1;
void OnChild(int) { ChildSignalled = 1; }

// False with a message naming the fault.
bool ParseArgs(int argc, char** argv, Args* a) {
    auto bad = [](const std::string& opt, const std::string& v, const char* want) {
        std::fprintf(stderr, "simhost: %s: '%s' is not %s\n", opt.c_str(), v.c_str(), want);
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        std::string v;
        bool inlineValue = false;
        const size_t eq = k.find('=');
        if (k.rfind("--", 0) == 0 && eq != std::string::npos && k != "--launch") {
            v = k.substr(eq + 1);
            k = k.substr(0, eq);
            inlineValue = true;
        }
        auto value = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= argc) {
                std::fprintf(stderr, "simhost: %s needs a value\n", k.c_str());
                return false;
            }
            v = argv[++i];
            return true;
        };
        if (k == "--root" || k == "--scenario" || k == "--modules" || k == "--socket") {
            if (!value()) return false;
            if (v.empty()) return bad(k, v, "a path");
            (k == "--root" ? a->root : k == "--scenario" ? a->scenario : k == "--modules" ? a->modules : a->socket) = v;
        } else if (k == "--device-script" || k == "--gauge-frames") {
            if (!value()) return false;
            if (v.empty()) return bad(k, v, "a path");
            (k == "--device-script" ? a->deviceScript : a->gaugeFrames) = v;
        } else if (k == "--gauge-frame-every") {
            if (!value()) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 100000000) return bad(k, v, "a number of cycles (1 or more)");
            a->gaugeFrameEvery = static_cast<int>(n);
        } else if (k == "--realtime" && !inlineValue) {
            a->realTime = true;
        } else if (k == "--no-object-removal" && !inlineValue) {
            a->objectRemoval = false;
        } else if (k == "--frame-ms") {
            if (!value()) return false;
            char* end = nullptr;
            long ms = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || ms < 1 || ms > 1000) return bad(k, v, "a frame length of 1..1000 ms");
            a->frameMs = static_cast<int>(ms);
        } else if (k == "--same-cpu") {
            if (!value()) return false;
            if (v != "0" && v != "1") return bad(k, v, "0 or 1");
            a->sameCpu = v == "1";
        } else if (k == "--trace") {
            if (!value()) return false;
            char* end = nullptr;
            a->traceSec = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(a->traceSec > 0)) return bad(k, v, "a number of seconds above 0");
        } else if (k == "--launch") {
            for (++i; i < argc; ++i) a->launch.push_back(argv[i]);
            if (a->launch.empty()) {
                std::fprintf(stderr, "simhost: --launch needs a program\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "simhost: unknown option '%s'\n", argv[i]);
            return false;
        }
    }
    if (a->root.empty() || a->scenario.empty()) {
        std::fprintf(stderr, "simhost: %s\n", a->root.empty() ? "--root is needed" : "--scenario is needed");
        return false;
    }
    return true;
}

// The launched program runs in the root folder, so a relative program and
// the values of its path options are taken from where simhost was started,
// as the user typed them there. A bare name is left to the PATH search.
void ResolveLaunchPaths(std::vector<std::string>* cmd, const std::string& startDir) {
    static const char* const kPathOptions[] = {"--root",      "--script",        "--frames",     "--registry",
                                               "--resources", "--trust-store",   "--publisher-key",
                                               "--ui-script", "--ui-frames",     "--sim-socket"};
    auto absolute = [&](std::string* v) {
        if (!v->empty() && (*v)[0] != '/') *v = startDir + "/" + *v;
    };
    if (cmd->empty()) return;
    if ((*cmd)[0].find('/') != std::string::npos) absolute(&(*cmd)[0]);
    for (size_t i = 1; i < cmd->size(); ++i) {
        std::string& a = (*cmd)[i];
        for (const char* o : kPathOptions) {
            const size_t n = std::strlen(o);
            if (a == o && i + 1 < cmd->size()) {
                absolute(&(*cmd)[++i]);
                break;
            }
            if (a.size() > n + 1 && a.compare(0, n, o) == 0 && a[n] == '=') {
                std::string v = a.substr(n + 1);
                absolute(&v);
                a = std::string(o) + "=" + v;
                break;
            }
        }
    }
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

// A lock-step pair takes turns, one side waiting while the other works: on
// one CPU a hand-over is a plain switch, across two it wakes a sleeping CPU,
// which costs more than most frames. The launched program inherits the mask.
void ShareOneCpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) < 2) return;
    int cpu = ::sched_getcpu();
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &set)) {
        cpu = 0;
        while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &set)) ++cpu;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (::sched_setaffinity(0, sizeof one, &one) == 0) sim::ring::NoteCpus();
}

pid_t Launch(const std::vector<std::string>& cmd, const std::string& root, const std::string& answers,
             bool lockstep, const simhost::Scenario& sc) {
    // The program's own start time, for a lock-step program's clock: its
    // log is named and stamped on the scenario's clock from the first line.
    char clock[64] = "";
    if (lockstep) {
        win::SystemTime t{};
        win::SystemTimeFromUtcMs(sim::HostSimTimeMs(), &t);
        std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.wYear, t.wMonth, t.wDay, t.wHour,
                      t.wMinute, t.wSecond, t.wMilliseconds);
    }
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    if (::chdir(root.c_str()) != 0) _exit(127);
    if (!answers.empty() && !std::getenv("SKH_ANSWERS")) ::setenv("SKH_ANSWERS", answers.c_str(), 1);
    if (clock[0] && !std::getenv("SKH_VIRTUAL_CLOCK")) ::setenv("SKH_VIRTUAL_CLOCK", clock, 1);
    // The scenario's zone is the simulator's local time, the program's too.
    if (sc.hasZone) ::setenv("SKH_TZ_MINUTES", std::to_string(sc.zoneMinutes).c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& s : cmd) argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    std::fprintf(stderr, "simhost: cannot start '%s': %s\n", cmd[0].c_str(), std::strerror(errno));
    _exit(127);
}

std::string StatusText(int status) {
    char text[64];
    if (WIFEXITED(status)) std::snprintf(text, sizeof text, "exited with %d", WEXITSTATUS(status));
    else if (WIFSIGNALED(status)) std::snprintf(text, sizeof text, "died of signal %d (%s)", WTERMSIG(status),
                                                strsignal(WTERMSIG(status)));
    else std::snprintf(text, sizeof text, "ended (status %d)", status);
    return text;
}

// The launched program. Its end is reported once, as it happens; a failure
// (a non-zero exit, or a signal simhost did not send) fails the run.
struct Child {
    pid_t pid = -1;
    std::string name;
    bool failed = false;

    void Ended(int status, bool stoppedByUs) {
        pid = -1;
        const bool ok = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                        (stoppedByUs && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        if (!ok) failed = true;
        std::fprintf(stderr, "simhost: '%s' %s\n", name.c_str(), StatusText(status).c_str());
    }
    // Looks without waiting, once a child has signalled.
    void Check() {
        if (pid <= 0 || !ChildSignalled) return;
        ChildSignalled = 0;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) Ended(status, false);
    }
    // SIGTERM, then SIGKILL after 10 s: a program saving its last frame and
    // logs can take seconds on a busy machine. The simulator answers it
    // meanwhile: a program whose messages went unread would wait on a full
    // socket and never get to its end.
    void Stop() {
        Check();
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return Ended(status, true);
            sim::HostPoll(50);
        }
        std::fprintf(stderr, "simhost: '%s' did not stop on SIGTERM; killed\n", name.c_str());
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
        failed = true;
    }
};

// Enabled entries of the module list; -1 when there is no list.
int ListedModules(const std::string& listPath) {
    std::vector<panel::AddonEntry> list;
    if (panel::ReadAddonFile(listPath.c_str(), &list) < 0) return -1;
    int n = 0;
    for (const panel::AddonEntry& a : list) n += a.disabled ? 0 : 1;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    // The modules and gauges share this process's record of refused files;
    // whichever of them reads one, its user reads this terminal.
    win::SetRefusalTerminal(stderr);
    for (int i = 1; i < argc && std::strcmp(argv[i], "--launch") != 0; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            Usage(stdout);
            return kExitEnd;
        }
    // The platform settings are simhost's up to --launch; the rest is the
    // launched program's command line as it stands.
    int own = 1;
    while (own < argc && std::strcmp(argv[own], "--launch") != 0) ++own;
    std::vector<char*> rest(argv + own, argv + argc);
    char* saved = argv[own < argc ? own : argc];
    argv[own] = nullptr;
    int ownArgc = own;
    const int settingFaults = win::ApplyCommandLineSettings(ownArgc, argv);
    argv[own] = saved;
    std::vector<char*> all(argv, argv + ownArgc);
    all.insert(all.end(), rest.begin(), rest.end());
    all.push_back(nullptr);
    Args args;
    if (settingFaults != 0 || !ParseArgs(static_cast<int>(all.size()) - 1, all.data(), &args)) {
        std::fprintf(stderr, "%ssimhost: see simhost --help\n", kUsageLines);
        return kExitStart;
    }
    // Paths given on the command line are the user's, from where simhost
    // was started; the root becomes the simulator's own folder.
    char started[PATH_MAX];
    const std::string startDir = ::getcwd(started, sizeof started) ? started : ".";
    if (!args.modules.empty() && args.modules[0] != '/') args.modules = startDir + "/" + args.modules;
    ResolveLaunchPaths(&args.launch, startDir);
    char real[PATH_MAX];
    struct stat st {};
    if (!::realpath(args.root.c_str(), real) || ::stat(real, &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "simhost: --root: no folder '%s'\n", args.root.c_str());
        return kExitStart;
    }
    std::string root = real;
    // A folder with neither a module list nor the product in it is no product
    // folder: a flight there would have nothing of the product and still end
    // as a success.
    if (args.modules.empty() && ListedModules(root + "/dll.xml") < 0) {
        if (!std::filesystem::is_directory(root + "/Skyhollow")) {
            std::fprintf(stderr,
                         "simhost: --root: '%s' is no product folder (no dll.xml, no Skyhollow folder): give a copy of "
                         "demo/, or a module list with --modules\n",
                         args.root.c_str());
            return kExitStart;
        }
        std::fprintf(stderr, "simhost: no module list at %s/dll.xml: flying with no modules\n", root.c_str());
    }
    // A simulator runs in its own folder, and the modules it loads take that
    // folder for their root: the root is drive C: and the current folder,
    // unless the drive map is set from outside.
    const char* drives = std::getenv("SKH_DRIVES");
    const char* cwd = std::getenv("SKH_CWD");
    if (!drives || !*drives) win::SetDriveMap('C', root);
    if (!cwd || !*cwd) win::SetCurrentDirectory(win::WinPath(root).c_str());
    // The modules this build made are found without a setting, after the
    // folders given.
    {
        const char* extra = std::getenv("SKH_MODULE_PATH");
        std::string path = extra && *extra ? std::string(extra) + ":" + SKH_BUILT_MODULES : SKH_BUILT_MODULES;
        ::setenv("SKH_MODULE_PATH", path.c_str(), 1);
    }

    simhost::Scenario sc;
    simhost::ScenarioError err;
    if (!simhost::LoadScenario(args.scenario, &sc, &err)) {
        std::fprintf(stderr, "simhost: %s\n", err.Text().c_str());
        return kExitScenario;
    }
    if (!simhost::ValidateScenario(sc, &err)) {
        std::fprintf(stderr, "simhost: %s\n", err.Text().c_str());
        return kExitScenario;
    }
    if (sc.hasZone) win::SetTimeZoneMinutes(sc.zoneMinutes);
    simhost::GaugeScript gaugeScript;
    const bool drivesGauge = !args.deviceScript.empty() || !args.gaugeFrames.empty() || args.gaugeFrameEvery > 0;
    if (!args.deviceScript.empty()) {
        std::ifstream in(args.deviceScript, std::ios::binary);
        struct stat ss {};
        if (!in || ::stat(args.deviceScript.c_str(), &ss) != 0 || !S_ISREG(ss.st_mode)) {
            std::fprintf(stderr, "simhost: --device-script: cannot read '%s'\n", args.deviceScript.c_str());
            return kExitStart;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        if (!simhost::ParseDeviceScript(text.str(), &gaugeScript.steps, &why)) {
            std::fprintf(stderr, "simhost: --device-script: %s: %s\n", args.deviceScript.c_str(), why.c_str());
            return kExitStart;
        }
    }
    if (!args.gaugeFrames.empty()) {
        std::error_code ec;
        gaugeScript.framesFolder = std::filesystem::absolute(args.gaugeFrames, ec).string();
    }
    gaugeScript.frameEvery = args.gaugeFrameEvery;

    // An FS2004 scenario: no SimConnect for anyone, FSUIPC answers as FS2004.
    if (sc.fs2004) {
        sim::SetSimConnectRefused(true);
        fsuipc::SetServedSimulator(fsuipc::SIM_FS2004);
        std::fprintf(stderr, "simhost: simulator FS2004 (no SimConnect, FSUIPC on)\n");
    }
    sim::HostOptions ho;
    ho.socketPath = args.socket;
    ho.startUtcMs = sc.hasStart ? sc.startUtcMs : kDefaultStartUtcMs;
    ho.realTime = args.realTime;
    // FS2004 has no SimConnect for programs either: no socket to reach.
    ho.listen = !sc.fs2004;
    errno = 0;
    if (!sim::StartHost(ho)) {
        const std::string socketPath = args.socket.empty() ? sim::SimSocketPath() : args.socket;
        if (errno == EADDRINUSE)
            std::fprintf(stderr, "simhost: the socket '%s' is in use by another simulator (--socket names another)\n",
                         socketPath.c_str());
        else
            std::fprintf(stderr, "simhost: cannot start the simulator host (socket '%s')\n", socketPath.c_str());
        return kExitStart;
    }
    if (ho.listen) std::fprintf(stderr, "simhost: socket %s\n", sim::HostSocketPath().c_str());
    else std::fprintf(stderr, "simhost: no SimConnect socket\n");
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    struct sigaction childAction{};
    childAction.sa_handler = OnChild;
    childAction.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&childAction.sa_mask);
    sigaction(SIGCHLD, &childAction, nullptr);

    simhost::Runner run;
    run.out = stdout;
    run.traceSec = args.traceSec;
    simhost::BeginRun(&run, sc, simhost::ModelParams{});

    win::HWND mainWindow = CreateMainWindow();
    // The simulator starts in front; a scenario's "keyboard background"
    // puts another program's window there.
    win::SetForegroundWindow(mainWindow);
    // The simulator's own modules come before those of the list.
    bool startFailed = false;
    if (args.objectRemoval && panel::LoadModule(SKH_ACONTAIN_MODULE, "ACONTAIN") != 1) {
        std::fprintf(stderr, "simhost: cannot load the object-removal module %s\n", SKH_ACONTAIN_MODULE);
        startFailed = true;
    }
    const std::string listPath = args.modules.empty() ? root + "/dll.xml" : args.modules;
    const int listed = ListedModules(listPath);
    int modules = args.modules.empty() ? panel::LoadAddons(root.c_str())
                                       : panel::LoadAddonsFrom(args.modules.c_str(), root.c_str());
    for (const std::string& l : panel::LoaderLog()) std::fprintf(stderr, "simhost: %s\n", l.c_str());
    if (modules >= 0) std::fprintf(stderr, "simhost: %d module(s) loaded from %s\n", modules, listPath.c_str());
    if (!args.modules.empty() && listed < 0) {
        std::fprintf(stderr, "simhost: --modules: cannot read '%s'\n", args.modules.c_str());
        startFailed = true;
    } else if (listed > 0 && modules < listed) {
        std::fprintf(stderr, "simhost: %d of %d listed module(s) could not be loaded\n", listed - modules, listed);
        startFailed = true;
    }

    if (!startFailed && drivesGauge && !panel::FindGauge("ACARS")) {
        std::fprintf(stderr, "simhost: the device script and gauge frames need the device gauge (\"ACARS\"), and no "
                             "loaded module has it\n");
        startFailed = true;
    }

    Child child;
    if (!startFailed && !args.launch.empty()) {
        child.name = args.launch[0];
        const char* ls = std::getenv("SKH_SIM_LOCKSTEP");
        int before = sim::HostClientCount();
        if (args.sameCpu && ls && std::strcmp(ls, "1") == 0) ShareOneCpu();
        child.pid = Launch(args.launch, root, ScenarioAnswers(sc), ls && std::strcmp(ls, "1") == 0, sc);
        if (child.pid < 0) {
            std::fprintf(stderr, "simhost: cannot start '%s': %s\n", child.name.c_str(), std::strerror(errno));
            startFailed = true;
        } else {
            // Give the program time to connect before the first frame.
            for (int i = 0; i < 100 && sim::HostClientCount() <= before && child.pid > 0; ++i) {
                sim::HostPoll(100);
                // Without a socket there is nothing to wait on: the time still passes.
                if (!ho.listen) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                child.Check();
            }
            if (child.pid < 0) {
                std::fprintf(stderr, "simhost: '%s' exited before connecting\n", child.name.c_str());
                startFailed = true;
            } else if (sim::HostClientCount() <= before) {
                std::fprintf(stderr, "simhost: '%s' has not connected in 10 s; flying without it\n",
                             child.name.c_str());
            }
        }
    }

    double dt = args.frameMs / 1000.0;
    int r = startFailed ? 0 : 1;
    while (r == 1 && !StopAsked) {
        r = simhost::RunFrame(&run, dt);
        sim::HostFrame(static_cast<uint32_t>(args.frameMs));
        if (drivesGauge) simhost::RunGaugeKeys(&gaugeScript, run.simSec);
        panel::PanelFrame();
        if (drivesGauge) simhost::RunGaugeFrames(&gaugeScript, run.simSec);
        MainWindowFrame(mainWindow);
        sim::HostPoll(0);
        child.Check();
    }
    if (r < 0) std::fprintf(stderr, "simhost: %s\n", run.error.Text().c_str());
    if (StopAsked) std::fprintf(stderr, "simhost: stopped by a signal\n");

    // The program beside the flight ends first, while the simulator and its
    // modules still answer what it says on its way out.
    child.Stop();
    simhost::EndRun(&run);
    // Modules may have subclassed the main window: it goes while their code
    // is still loaded.
    if (win::IsWindow(mainWindow)) win::DestroyWindow(mainWindow);
    panel::UnloadAddons();
    sim::StopHost();
    if (startFailed) return kExitStart;
    if (r < 0) return kExitScenario;
    if (StopAsked) return kExitSignal;
    if (child.failed) return kExitClient;
    return kExitEnd;
}
