// The programs as a user meets them: their help, their options as
// documented, their exit codes, the device's clock when it runs free beside
// a real-time simulator, and the scenario's device steps reaching it.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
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
#include <utility>
#include <vector>

#include "demo_run.h"

namespace fs = std::filesystem;

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

using demorun::ReadAll;

// The result of one finished program. Real exit statuses run from 0 to 255, so -1 cannot be
// mistaken for one, but it doesn't tell a timeout from a crash.
struct Ran {
    int code = -1;  // exit status; -1 killed (timeout or signal)
    std::string out, err;
};

// Starts argv with extra environment (an empty value removes the variable)
// and its output in files of dir.
pid_t Start(const std::vector<std::string>& argv, const Env& env, const fs::path& dir, const std::string& tag,
            const fs::path& cwd = {}) {
    // The tag names the output files. Programs running at the same time need different tags, and
    // using a tag again overwrites the earlier output.
    const fs::path out = dir / (tag + ".out"), err = dir / (tag + ".err");
    // The child gets a copy of every unwritten stdio buffer. Without this flush, text the test had
    // pending could come out twice, once from each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Runs before the program is started, so a relative argv[0] is resolved from cwd. A failed
        // setup leaves by _exit, which skips the test process's own exit handlers in the child.
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) _exit(126);
        // Applied in order, so a later entry for the same name wins. Tests rely on this when they
        // append to SimEnv. As an empty value removes the variable, one cannot be set to empty
        // this way.
        for (const auto& [k, v] : env) {
            if (v.empty()) ::unsetenv(k.c_str());
            else ::setenv(k.c_str(), v.c_str(), 1);
        }
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
        // execv wants writable pointers and a closing nullptr. The strings belong to argv, which
        // stays alive through the call.
        std::vector<char*> a;
        for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        ::execv(a[0], a.data());
        // Reached only if execv failed. The 127 differs from the codes these tests expect, so a
        // missing program doesn't look like a proper refusal.
        _exit(127);
    }
    return pid;
}

// Polls until the program ends or its time runs out, then reads its output files, which are
// complete by then. It also reaps the process, so call it once for each pid Start returned.
Ran Wait(pid_t pid, const fs::path& dir, const std::string& tag, int timeoutSec) {
    Ran r;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSec);
    // With WNOHANG, waitpid returns 0 while the child is still running and its pid once it has
    // ended.
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        // After the kill, a blocking waitpid collects the process, so no zombie stays behind and
        // status holds the signal. The result is then -1.
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir / (tag + ".out"));
    r.err = ReadAll(dir / (tag + ".err"));
    return r;
}

// Each call reuses the tag "run", so the next one overwrites run.out and run.err. A program that
// has to keep running beside another is started with Start and its own tag.
Ran RunFor(const std::vector<std::string>& argv, const Env& env, const fs::path& dir, int timeoutSec = 60) {
    return Wait(Start(argv, env, dir, "run"), dir, "run", timeoutSec);
}

// Gives each test an empty folder and a socket path inside it, so programs of different tests
// cannot find each other's simulator or files.
class Programs : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name together keep tests apart even when they run in
        // parallel processes.
        dir = fs::temp_directory_path() / ("skh-programs-" + std::to_string(::getpid()) + "-" + t->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        socket = (dir / "sim.sock").string();
    }
    // Runs after failures too, so the programs' output survives only in the assertion messages.
    void TearDown() override { fs::remove_all(dir); }

    // A copy of the demo product folder; without its module list unless asked.
    fs::path Root(bool modules = false, const std::string& name = "root") {
        // The copy throws if its files already exist, so a test that needs a second folder passes
        // another name.
        const fs::path root = dir / name;
        fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
        // With the list gone, simhost finds none in the product folder and the test doesn't depend
        // on built modules.
        if (!modules) fs::remove(root / "dll.xml");
        return root;
    }
    // Replaces a file of that name. The name may contain subfolders, but they must exist. The
    // temporary stream closes at the end of its statement, so the text is on disk when the path is
    // returned.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    // Points a program at this test's socket and removes the other listed settings, which might
    // otherwise be inherited from the user's shell. Entries a test appends take precedence over
    // these.
    Env SimEnv(bool lockstep) const {
        return {{"SKH_SIM_SOCKET", socket}, {"SKH_SIM_LOCKSTEP", lockstep ? "1" : ""}, {"SKH_DRIVES", ""},
                {"SKH_CWD", ""}, {"SKH_VIRTUAL_CLOCK", ""}, {"SKH_MODULE_PATH", ""}};
    }
    // Polls fifty times a second, so 20 seconds are 1000 tries. It sees only that the path exists,
    // which is enough because the test's folder started empty.
    bool WaitForSocket(int seconds) const {
        for (int i = 0; i < seconds * 50; ++i) {
            struct stat st {};
            if (::stat(socket.c_str(), &st) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    fs::path dir;
    std::string socket;
};

TEST_F(Programs, HelpListsEveryOptionAndExitsZero) {
    // The settings that simhost, the device and the Administrator share. They are appended to each
    // one's own options, so a new shared setting has to be added only here.
    const std::vector<std::string> settings = {"--drives", "--cwd", "--registry", "--documents", "--appdata",
                                               "--programfiles", "--computername", "--answers", "--tz-minutes",
                                               "--virtual-clock", "--sim-socket", "--sim-lockstep", "--module-path",
                                               "--resources"};
    struct Program {
        std::string exe;
        std::vector<std::string> options;
    };
    std::vector<std::string> simhost = {"--root", "--scenario", "--realtime", "--frame-ms", "--socket",
                                        "--trace", "--modules", "--launch", "--same-cpu", "SCENARIO.md", "SKH_SIM_LOCKSTEP"};
    std::vector<std::string> vexu = {"--root", "--script", "--do", "--frames", "--frame-every", "--final-frame"};
    simhost.insert(simhost.end(), settings.begin(), settings.end());
    vexu.insert(vexu.end(), settings.begin(), settings.end());
    std::vector<std::string> admin = {"--root", "msfs", "update", "--ui-script"};
    admin.insert(admin.end(), settings.begin(), settings.end());
    const Program programs[] = {{SIMHOST_EXE, simhost}, {VEXU_EXE, vexu}, {MAKE_BITMAPS_EXE, {"<folder>", "--gauge"}},
                                {MAKE_VOICE_PACK_EXE, {"<Sound folder>", "--force"}}, {ADMIN_EXE, admin},
                                {KORIVX_EXE, {"--frames"}},
                                {DEMO_SUMMARY_EXE, {"<product copy>", "<frames folder>", "Exit:"}}};
    for (const Program& p : programs)
        for (const char* flag : {"--help", "-h"}) {
            // Names the program and flag in a failure, since the assertions are the same for all
            // of them.
            SCOPED_TRACE(p.exe + " " + flag);
            const Ran r = RunFor({p.exe, flag}, {}, dir);
            EXPECT_EQ(r.code, 0) << r.err;
            // The usage text has to be the very start of standard output; a complaint printed
            // before it would fail.
            EXPECT_EQ(r.out.rfind("usage: ", 0), 0u) << r.out;
            // A plain substring search, which shows that the help mentions the option but not what
            // it says about it.
            for (const std::string& o : p.options) EXPECT_NE(r.out.find(o), std::string::npos) << o;
        }
}

TEST_F(Programs, BadUsageNamesTheFaultAndExitsTwo) {
    // A valid root and scenario, so that in the rows that use both the one bad option is left as
    // the reason to refuse.
    const fs::path root = Root();
    const fs::path scn = Write("a.scn", "wait 1s\n");
    // A command line and a fragment its error output must contain. Where the fragment has quotes,
    // as in "'fast'", the message has to quote the offending value.
    struct Case {
        std::vector<std::string> argv;
        std::string says;
    } cases[] = {
        {{SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--frame-ms", "fast"}, "'fast'"},
        {{SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--trace", "-1"}, "'-1'"},
        {{SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--tz", "east"}, "east"},
        {{SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--warp"}, "'--warp'"},
        {{SIMHOST_EXE, "--root", (dir / "nowhere").string(), "--scenario", scn.string()}, "nowhere"},
        {{VEXU_EXE, "--root", root.string(), "--frame-every", "often"}, "'often'"},
        {{VEXU_EXE, "--root", root.string(), "--script", dir.string()}, dir.string()},
        {{VEXU_EXE, "--root", root.string(), "--do", "5 jump"}, "5 jump"},
        {{VEXU_EXE, "--root", (dir / "nowhere").string()}, "nowhere"},
        {{VEXU_EXE, "--sim-lockstep", "maybe"}, "maybe"},
        {{VEXU_EXE, "--colour"}, "'--colour'"},
        // Neither a product folder nor a simulator: nothing to wait for.
        {{VEXU_EXE}, "no --root and no simulator on " + socket},
        {{MAKE_BITMAPS_EXE, (dir / "nowhere").string()}, "nowhere"},
        {{MAKE_BITMAPS_EXE, "--colour"}, "'--colour'"},
        {{MAKE_BITMAPS_EXE, "--gauge", (dir / "nowhere").string()}, "nowhere"},
        {{MAKE_VOICE_PACK_EXE, "--bogus"}, "'--bogus'"},
        {{MAKE_VOICE_PACK_EXE, (dir / "nowhere").string()}, "nowhere"},
        {{MAKE_VOICE_PACK_EXE}, "usage: "},
        {{ADMIN_EXE, "--root", (dir / "nowhere").string()}, "nowhere"},
        {{ADMIN_EXE, "--root"}, "--root needs a folder"},
        {{ADMIN_EXE, "--colour"}, "'--colour'"},
        {{KORIVX_EXE, "--frames"}, "--frames needs a folder"},
        {{DEMO_SUMMARY_EXE, root.string()}, "usage: demo_summary"},
    };
    for (const Case& c : cases) {
        // A program called without arguments would otherwise have its path printed twice.
        SCOPED_TRACE(c.argv[0] + " " + (c.argv.size() > 1 ? c.argv.back() : ""));
        // The short limit matters for the device, which could wait for a simulator instead of
        // refusing. A program that hangs is killed and gives -1, not 2.
        const Ran r = RunFor(c.argv, SimEnv(false), dir, 20);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }

    // A variable that cannot be read stops the program as its option does.
    const struct {
        std::string name, value, says;
    } variables[] = {
        {"SKH_TZ_MINUTES", "abc", "SKH_TZ_MINUTES: value not understood: abc"},
        {"SKH_SIM_LOCKSTEP", "yes", "SKH_SIM_LOCKSTEP: value not understood: yes"},
        {"SKH_DRIVES", "C=" + root.string() + ";Q", "SKH_DRIVES: drive map entry not understood: Q\n"},
    };
    // Each variable is tried with simhost and with the device, six runs in all.
    for (const auto& v : variables)
        for (const std::vector<std::string>& argv : {std::vector<std::string>{SIMHOST_EXE, "--root", root.string(),
                                                                               "--scenario", scn.string()},
                                                     std::vector<std::string>{VEXU_EXE, "--root", root.string()}}) {
            SCOPED_TRACE(argv[0] + " " + v.name + "=" + v.value);
            Env env = SimEnv(false);
            // SimEnv already lists some of these names with an empty value. The entry added here
            // comes later, so the bad value is what the program sees.
            env.push_back({v.name, v.value});
            const Ran r = RunFor(argv, env, dir, 20);
            EXPECT_EQ(r.code, 2) << r.err;
            EXPECT_NE(r.err.find(v.says), std::string::npos) << r.err;
        }
}

TEST_F(Programs, VoicePackWritesOnlyWhereToldAndKeepsAnEditedPack) {
    // Neither the help nor an unknown option writes anything, here or in
    // the current folder.
    for (const char* arg : {"--help", "--bogus"}) {
        SCOPED_TRACE(arg);
        const Ran r = RunFor({MAKE_VOICE_PACK_EXE, arg}, {}, dir);
        EXPECT_EQ(r.code, std::string(arg) == "--help" ? 0 : 2) << r.err;
        // The program runs in the test's own current folder. If it took the argument for a folder
        // name, that folder would appear here.
        EXPECT_FALSE(fs::exists(fs::current_path() / arg));
        int entries = 0;
        // The run's own .out and .err files are the only ones allowed; anything else counts.
        for (const auto& e : fs::directory_iterator(dir)) entries += e.path().extension() != ".out" &&
                                                                     e.path().extension() != ".err";
        EXPECT_EQ(entries, 0);
    }
    // Three runs on one folder: the first creates the pack, the second must refuse because
    // files.cfg has been edited, and the third replaces it because of --force.
    const fs::path sound = dir / "Sound";
    fs::create_directories(sound);
    Ran r = RunFor({MAKE_VOICE_PACK_EXE, sound.string()}, {}, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(fs::exists(sound / "FO_DEMO" / "files.cfg"));
    // Stands for the user's edit. The exact bytes are compared after the refused run and again
    // after the forced one.
    Write("Sound/FO_DEMO/files.cfg", "; mine\n");
    r = RunFor({MAKE_VOICE_PACK_EXE, sound.string()}, {}, dir);
    // The refusal has to name the option that would allow the overwrite, and the next check shows
    // the edit was left alone.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(sound / "FO_DEMO" / "files.cfg"), "; mine\n");
    r = RunFor({MAKE_VOICE_PACK_EXE, "--force", sound.string()}, {}, dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(ReadAll(sound / "FO_DEMO" / "files.cfg"), "; mine\n");
}

TEST_F(Programs, EveryDocumentedOptionIsAcceptedBothWays) {
    const fs::path root = Root();
    // Parsing is what matters here: the run has to accept the file and still end with 0.
    Write("registry.txt", "HKLM\\Software\\Skyhollow\\Seen=yes\n");
    // The listed X.dll does not exist, but the entry is disabled, so simhost doesn't try to load
    // it. An enabled entry without its file ends the run with 2, as ExitCodesSayHowTheRunEnded
    // shows.
    Write("modules.xml", "<SimBase.Document><Launch.Addon><Name>X</Name><Disabled>True</Disabled>"
                         "<Path>X.dll</Path></Launch.Addon></SimBase.Document>\n");
    const fs::path scn = Write("a.scn", "wait 1s\nkey ON\ntype ksea\n");
    const fs::path script = Write("device.script", "2 key ON\n");
    // Given to simhost and to the device alike. It mixes the two spellings, a name followed by its
    // value and a name joined to it by an equals sign.
    const std::vector<std::string> settings = {
        "--drives", "D=" + dir.string(), "--cwd", "C:\\", "--registry", (dir / "registry.txt").string(),
        "--documents", dir.string(), "--appdata", dir.string(), "--programfiles", "C:\\Programs",
        "--computername", "PILOT", "--answers", "yes,no", "--tz-minutes", "60", "--tz=60", "--module-path",
        dir.string(), "--resources", (fs::path(SKH_SOURCE_DIR) / "resources").string()};
    // The socket goes to simhost as --socket and to the device as --sim-socket; both must name the
    // same path, or the two would never meet.
    std::vector<std::string> host = {SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--realtime",
                                     "--frame-ms", "20", "--socket=" + socket, "--trace", "0.5", "--modules",
                                     (dir / "modules.xml").string(), "--sim-lockstep", "1"};
    host.insert(host.end(), settings.begin(), settings.end());
    // The script file and --do are given together: the file switches the device on, and --do takes
    // the frame and quits.
    std::vector<std::string> device = {VEXU_EXE, "--root", root.string(), "--script", script.string(), "--do",
                                       "40 frame last; 50 quit", "--frames", (dir / "frames").string(),
                                       "--frame-every", "20", "--final-frame=end", "--sim-socket", socket,
                                       "--virtual-clock", "2024-06-03T14:20:00Z"};
    device.insert(device.end(), settings.begin(), settings.end());
    // Must come after all of simhost's own options, because what follows --launch is the launched
    // program's command line.
    host.push_back("--launch");
    host.insert(host.end(), device.begin(), device.end());
    Ran r = RunFor(host, SimEnv(false), dir);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("phase 00:00:00 trace "), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("exited with 0"), std::string::npos) << r.err;
    // The frame --do asked for at cycle 40, while the next line checks the one --frame-every 20
    // takes by itself at cycle 20.
    EXPECT_TRUE(fs::exists(dir / "frames" / "00000040-last.png"));
    EXPECT_TRUE(fs::exists(dir / "frames" / "00000020-cycle.png"));

    // The same settings in the environment, with the variable's names.
    const Env env = {{"SKH_DRIVES", "D=" + dir.string()},   {"SKH_TZ_MINUTES", "60"},
                     {"SKH_SIM_SOCKET", socket},             {"SKH_SIM_LOCKSTEP", "1"},
                     {"SKH_VIRTUAL_CLOCK", "2024-06-03T14:20:00Z"}, {"SKH_MODULE_PATH", dir.string()},
                     {"SKH_RESOURCES", (fs::path(SKH_SOURCE_DIR) / "resources").string()},
                     {"SKH_ANSWERS", "yes"},                 {"SKH_CWD", ""}};
    // Otherwise frames left by the first run could be taken for the second's.
    fs::remove_all(dir / "frames");
    r = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--launch", VEXU_EXE, "--root",
             root.string(), "--do", "30 quit", "--final-frame", "end", "--frames", (dir / "frames").string()},
            env, dir);
    EXPECT_EQ(r.code, 0) << r.err;
    // The device quits at cycle 30, so the final frame carries that number and the name given to
    // it.
    EXPECT_TRUE(fs::exists(dir / "frames" / "00000030-end.png")) << r.err;
}

// A lock-step program shares simhost's one CPU unless --same-cpu 0 says
// otherwise; a free-running one keeps every CPU.
TEST_F(Programs, ALockStepProgramRunsOnSimhostsCpu) {
    // Child processes inherit this CPU set. With a single CPU in it, sharing and not sharing would
    // look the same, so the test is skipped.
    cpu_set_t mine;
    CPU_ZERO(&mine);
    ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
    if (CPU_COUNT(&mine) < 2) GTEST_SKIP() << "one CPU only";
    const fs::path root = Root();
    const fs::path scn = Write("a.scn", "wait 2s\n");
    // One way to start the program, with what it must find: a single CPU when one is true, several
    // when it is false.
    struct Case {
        const char* what;
        bool lockstep;
        std::vector<std::string> option;
        bool one;
    } cases[] = {
        {"lock-step", true, {}, true},
        {"lock-step, --same-cpu 0", true, {"--same-cpu", "0"}, false},
        {"free-running", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> argv = {SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string()};
        argv.insert(argv.end(), c.option.begin(), c.option.end());
        // The program tells its CPUs and ends before connecting.
        for (const char* a : {"--launch", "/bin/sh", "-c", "grep Cpus_allowed_list /proc/self/status > cpus.txt"})
            argv.push_back(a);
        const Ran r = RunFor(argv, SimEnv(c.lockstep), dir);
        // The shell ends without connecting to simhost, which counts as a failed launch, so 2 is
        // the expected result in all three cases.
        EXPECT_EQ(r.code, 2) << r.err;
        const std::string list = ReadAll(root / "cpus.txt");
        ASSERT_NE(list.find("Cpus_allowed_list:"), std::string::npos) << list;
        // Several CPUs are written as a range or list such as 0-3 or 0,2, a single one as a bare
        // number. Without a comma or dash, exactly one CPU is allowed.
        const std::string cpus = list.substr(list.find(':') + 1);
        const bool one = cpus.find_first_of(",-") == std::string::npos;
        EXPECT_EQ(one, c.one) << cpus;
        // A leftover file would let the next case pass or fail on this one's CPUs.
        fs::remove(root / "cpus.txt");
    }
    // Only a value other than 0 or 1 is new here: simhost must refuse it and name the option.
    const Ran bad = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--same-cpu", "2"},
                           SimEnv(true), dir);
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--same-cpu"), std::string::npos) << bad.err;
}

TEST_F(Programs, ExitCodesSayHowTheRunEnded) {
    const fs::path root = Root();
    const fs::path scn = Write("a.scn", "wait 2s\n");
    const fs::path longScn = Write("long.scn", "wait 8s\n");
    // The entry is enabled and its file is absent, so loading it has to fail.
    Write("missing.xml", "<SimBase.Document><Launch.Addon><Name>Gone</Name><Disabled>False</Disabled>"
                         "<Path>Gone.dll</Path></Launch.Addon></SimBase.Document>\n");
    // Quoted for the shell, since one case passes it inside an sh -c command.
    const std::string vexu = std::string("'") + VEXU_EXE + "' --root '" + root.string() + "'";
    // The tail is appended to a common simhost command line, so it may end with --launch and a
    // whole program.
    struct Case {
        const char* what;
        std::vector<std::string> tail;
        int code;
        std::string says;
    } cases[] = {
        {"a listed module that is not there", {"--modules", (dir / "missing.xml").string()}, 2,
         "1 of 1 listed module(s) could not be loaded"},
        {"a module list that is not there", {"--modules", (dir / "nowhere.xml").string()}, 2, "nowhere.xml"},
        {"a program that cannot start", {"--launch", (dir / "no-such-program").string()}, 2, "cannot start"},
        {"a program that ends at once", {"--launch", "/bin/sh", "-c", "exit 3"}, 2, "exited before connecting"},
        {"the device quits by its script", {"--launch", VEXU_EXE, "--root", root.string(), "--do", "10 quit"}, 0,
         "exited with 0"},
        {"the device stopped at the scenario's end", {"--launch", VEXU_EXE, "--root", root.string()}, 0,
         "exited with 0"},
        // The launched shell dies once its device program has connected.
        {"the client program dies",
         {"--realtime", "--launch", "/bin/sh", "-c", vexu + " & sleep 3; kill -SEGV $$"}, 3, "died of signal 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dying client sleeps 3 seconds before it kills itself, and that run is in real time.
        // The 2-second scenario would be over by then, so this case gets the 8-second one.
        std::vector<std::string> argv = {SIMHOST_EXE, "--root", root.string(), "--scenario",
                                         (c.code == 3 ? longScn : scn).string()};
        argv.insert(argv.end(), c.tail.begin(), c.tail.end());
        const Ran r = RunFor(argv, SimEnv(false), dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }

    // SIGTERM ends a run with 4; the device beside it sees the simulator go
    // and ends with 0. Started by hand in lock-step, the device's log is
    // named on the simulator's clock once the first frame has set it.
    Env env = SimEnv(true);
    // An offset of 0 makes local time equal to UTC, so the log's name can be predicted from the
    // scenario's 14:20 start wherever the test runs.
    env.push_back({"SKH_TZ_MINUTES", "0"});
    // The device runs above used root. A new copy keeps their logs out of the count below.
    const fs::path fresh = Root(false, "fresh");
    const pid_t host = Start({SIMHOST_EXE, "--root", fresh.string(), "--scenario",
                              Write("hour.scn", "start 2024-06-03 14:20:00\nwait 1h\n").string(), "--realtime"},
                             env, dir, "host");
    // The device has to find the socket when it starts, so it is not launched before this.
    ASSERT_TRUE(WaitForSocket(20));
    const pid_t device = Start({VEXU_EXE, "--root", fresh.string()}, env, dir, "device");
    // Gives the device time to connect and receive a frame before the simulator is stopped. The
    // scenario lasts an hour, so it cannot end by itself in the meantime.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(host, SIGTERM);
    // The host was sent the signal and is collected first. The device gets none and has to notice
    // the loss of the simulator by itself.
    const Ran h = Wait(host, dir, "host", 20);
    const Ran d = Wait(device, dir, "device", 20);
    EXPECT_EQ(h.code, 4) << h.err;
    EXPECT_NE(h.err.find("stopped by a signal"), std::string::npos) << h.err;
    EXPECT_EQ(d.code, 0) << d.err;
    EXPECT_NE(d.err.find("the simulator has gone"), std::string::npos) << d.err;
    int logs = 0;
    for (const auto& e : fs::directory_iterator(fresh / "Skyhollow" / "Data" / "Logs")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("VEXU_", 0) != 0) continue;
        ++logs;
        // Compared only up to the minute, because the seconds depend on when the device opened its
        // log.
        EXPECT_EQ(name.rfind("VEXU_20240603_1420", 0), 0u) << name;
        // The closing line shows that the device shut down in order rather than being cut off.
        EXPECT_NE(ReadAll(e.path()).find("Shutdown Complete"), std::string::npos) << name;
    }
    EXPECT_EQ(logs, 1);
}

// A run that cannot do its job ends non-zero with a line saying why: no
// product folder, a simulator socket another simulator holds, a device with
// no simulator, an Administrator with no configuration, a combat program
// that waits for a simulator that does not come.
TEST_F(Programs, AFailedRunEndsNonZeroSayingWhy) {
    const fs::path root = Root();
    const fs::path scn = Write("a.scn", "wait 1s\n");
    // An empty folder to run the programs in, so that anything they create there can be noticed.
    fs::create_directories(dir / "empty");
    struct Case {
        const char* what;
        std::vector<std::string> argv;
        int code;
        std::string says;
    } cases[] = {
        {"a root that is no product folder", {SIMHOST_EXE, "--root", (dir / "empty").string(), "--scenario", scn.string()},
         2, "is no product folder"},
        {"the device with no simulator running", {VEXU_EXE, "--root", root.string(), "--do", "25 key ON"}, 1,
         "vexu: no simulator is running on " + socket},
        {"the Administrator in a folder that is no product", {ADMIN_EXE}, 1, "admin: the Administrator did not open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Started in the empty folder. The Administrator gets no --root here, so it finds no
        // product where it runs.
        const Ran r = Wait(Start(c.argv, SimEnv(false), dir, "run", dir / "empty"), dir, "run", 60);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "empty" / "Skyhollow")) << "nothing written where the programs ran";

    // A second simulator on the first one's socket.
    const pid_t first = Start({SIMHOST_EXE, "--root", root.string(), "--scenario", Write("long.scn", "wait 1h\n").string(),
                               "--realtime"},
                              SimEnv(false), dir, "first");
    // The first simulator must hold the socket before the second starts, or the second could take
    // it and run normally.
    ASSERT_TRUE(WaitForSocket(20));
    // Uses the tag "run" while the first one writes to "first", so their outputs stay separate.
    const Ran second = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string()}, SimEnv(false), dir);
    ::kill(first, SIGTERM);
    Wait(first, dir, "first", 20);
    EXPECT_EQ(second.code, 2) << second.err;
    EXPECT_NE(second.err.find("the socket '" + socket + "' is in use by another simulator"), std::string::npos)
        << second.err;

    // The combat program started by hand before any simulator says what it
    // waits for, and gives up within a minute.
    const auto a = std::chrono::steady_clock::now();
    // The limit of 90 seconds is longer than the 60 checked next, so a program that gives up late
    // is reported as late instead of being killed at the mark.
    const Ran combat = Wait(Start({KORIVX_EXE}, SimEnv(false), dir, "combat", dir / "empty"), dir, "combat", 90);
    EXPECT_LT(std::chrono::steady_clock::now() - a, std::chrono::seconds(60));
    EXPECT_EQ(combat.code, 1) << combat.err;
    EXPECT_NE(combat.err.find("korivx: waiting for the simulator on " + socket), std::string::npos) << combat.err;
    EXPECT_NE(combat.err.find("korivx: no simulator came on " + socket), std::string::npos) << combat.err;
    EXPECT_FALSE(fs::exists(dir / "empty" / "Skyhollow")) << "no preferences written where it ran";
}

// A relative program given to --launch, the paths of its options and the
// module list are the user's, from the folder simhost was started in (the
// launched program itself runs in the root).
TEST_F(Programs, RelativePathsAreTakenFromWhereSimhostStarted) {
    // Keeps dll.xml this time, because the test moves a copy of it to another folder and loads
    // modules from there.
    Root(true, "copy");
    Write("a.scn", "wait 2s\n");
    fs::create_directories(dir / "lists");
    fs::copy_file(dir / "copy" / "dll.xml", dir / "lists" / "dll.xml");
    // Relative to dir, the folder simhost is started in below. The same text would lead elsewhere
    // from the root, where the launched program runs.
    const std::string vexu = fs::relative(VEXU_EXE, dir).string();
    const Ran r = Wait(Start({SIMHOST_EXE, "--root", "copy", "--scenario", "a.scn", "--modules", "lists/dll.xml",
                              "--launch", vexu, "--root", "copy", "--frames", "frames", "--do", "5 frame start; 10 quit"},
                             SimEnv(true), dir, "run", dir),
                       dir, "run", 60);
    EXPECT_EQ(r.code, 0) << r.err;
    // The message shows the full path, which proves that the relative one was resolved from dir.
    EXPECT_NE(r.err.find("module(s) loaded from " + (dir / "lists" / "dll.xml").string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("exited with 0"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir / "frames" / "00000005-start.png"));
    // A frames folder here would mean the device had taken its relative option from its own
    // working folder, the root.
    EXPECT_FALSE(fs::exists(dir / "copy" / "frames"));
}

// SIGTERM in the middle of a flight ends the device at once: nobody is
// there to answer the question a closed window asks, so none is asked.
TEST_F(Programs, SigtermMidFlightEndsTheDeviceWithoutAsking) {
    const fs::path root = Root(true);
    std::string scenario, steps;
    std::istringstream scn(ReadAll(root / "KSEA_KPDX.scn"));
    // Takes the scenario up to its 30-minute wait, which is left out and replaced below by a short
    // one, so the run ends while loading is in progress.
    for (std::string line; std::getline(scn, line) && line != "wait 30m";) scenario += line + "\n";
    // The device script up to the loading, which the run's end interrupts.
    std::istringstream script(ReadAll(root / "device.script"));
    // Keeps the steps whose leading cycle number is at most 825, dropping blank lines and
    // comments. At 25 cycles a second, cycle 825 is 33 seconds, which fits into the 40-second
    // wait.
    for (std::string line; std::getline(script, line);)
        if (!line.empty() && line[0] != '#' && std::atoi(line.c_str()) <= 825) steps += line + "\n";
    Env env = SimEnv(true);
    env.push_back({"SKH_MODULE_PATH", MODULE_DIR});
    // Removes any prepared answers inherited from the shell, so an answer from there cannot hide
    // that a question was asked.
    env.push_back({"SKH_ANSWERS", ""});
    const Ran r = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", Write("gate.scn", scenario + "wait 40s\n").string(),
                          "--frame-ms", "1000", "--launch", VEXU_EXE, "--root", root.string(), "--script",
                          Write("device.script", steps).string(), "--frames", (dir / "frames").string()},
                         env, dir, 120);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("'" VEXU_EXE "' exited with 0"), std::string::npos) << r.err;
    // Shows the device really had reached the loading page, so the end came in the middle of a
    // flight.
    EXPECT_NE(ReadAll(dir / "frames" / "00000825-loading.txt").find("Load Progress"), std::string::npos);
}

// Free-running, the device's 10 ms timer keeps the real clock however slow
// the simulator's frames are: 25 engine cycles a second.
TEST_F(Programs, FreeRunningDeviceKeepsTheRealClockBesideASlowRealTimeSimulator) {
    // Only the device's timing is tested, so no modules are needed.
    const fs::path root = Root();
    // Frames of 500 ms give two a second, far fewer than the device's 25 cycles, so a device paced
    // by the simulator would be plainly slow.
    const pid_t host = Start({SIMHOST_EXE, "--root", root.string(), "--scenario",
                              Write("slow.scn", "wait 1h\n").string(), "--realtime", "--frame-ms", "500"},
                             SimEnv(false), dir, "host");
    ASSERT_TRUE(WaitForSocket(20));
    const Ran d = RunFor({VEXU_EXE, "--root", root.string(), "--frames", (dir / "frames").string(), "--do",
                       "25 frame a; 75 frame b; 76 quit"},
                      SimEnv(false), dir, 40);
    ::kill(host, SIGTERM);
    Wait(host, dir, "host", 20);
    // Checked only after the host has been stopped and collected, so a failure here doesn't leave
    // a simulator running for an hour.
    ASSERT_EQ(d.code, 0) << d.err;
    EXPECT_NE(ReadAll(dir / "run.out").find("== frame b (cycle 75)"), std::string::npos);
    // The times at which the two text files were written serve as the clock, so no timing by the
    // device itself is relied on.
    const auto a = fs::last_write_time(dir / "frames" / "00000025-a.txt");
    const auto b = fs::last_write_time(dir / "frames" / "00000075-b.txt");
    const double seconds = std::chrono::duration<double>(b - a).count();
    // 50 cycles are 2 s; a loaded machine may run the timer late, never early.
    EXPECT_GE(seconds, 1.8);
    EXPECT_LE(seconds, 4.0);
}

// A frame meant to show a page the device is not on is named after the page
// it shows, and the demo's summary says which page the device ended on.
TEST_F(Programs, FramesAreNamedAfterThePageTheyShowAndTheSummarySaysWhatWasReached) {
    const fs::path root = Root();
    // Five seconds are 125 cycles, so the quit at cycle 80 comes well before the scenario's end.
    const fs::path scn = Write("short.scn", "start 2024-06-03 14:20:00\nwait 5s\n");
    const fs::path frames = dir / "frames";
    // The number after a frame's name is the page it is meant to show. At cycle 60 the device is
    // still on a page without a number, so the request for page 30 must be reported, while the one
    // for -1 is met.
    const Ran r = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--launch", VEXU_EXE,
                          "--root", root.string(), "--frames", frames.string(), "--do",
                          "25 key ON; 60 frame flight-complete 30; 70 frame selftest -1; 80 quit"},
                         SimEnv(true), dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("vexu: frame 'flight-complete' was to show page 30, the device shows page -1"),
              std::string::npos) << r.err;
    // No file may carry the name of a page that wasn't reached, or the picture would claim
    // something untrue.
    for (const auto& e : fs::directory_iterator(frames))
        EXPECT_EQ(e.path().filename().string().find("flight-complete"), std::string::npos) << e.path();
    EXPECT_TRUE(fs::exists(frames / "00000070-selftest.png"));
    // The list separates its columns with tabs; the frame's name is followed by the page it really
    // showed.
    const std::string shown = ReadAll(frames / "frames.txt");
    EXPECT_NE(shown.find("00000070-selftest\t-1\t"), std::string::npos) << shown;
    EXPECT_NE(ReadAll(frames / "pages.txt").find("\t-1\t"), std::string::npos);

    const Ran summary = RunFor({DEMO_SUMMARY_EXE, root.string(), frames.string()}, {}, dir);
    // The summary does its work but exits with 1, because the device never got to Flight Complete.
    EXPECT_EQ(summary.code, 1) << summary.out;
    EXPECT_NE(summary.out.find("The demo did not end at Flight Complete: the device's last page was "),
              std::string::npos) << summary.out;
    // No flight was flown, so the summary must not speak of a closed one.
    EXPECT_EQ(summary.out.find("closed"), std::string::npos) << summary.out;
}

// The scenario's key and type steps reach the device program: in lock-step
// the device is powered on and the typed text stands on its scratchpad.
TEST_F(Programs, ScenarioDeviceStepsReachTheDevice) {
    const fs::path root = Root();
    // Each step begins with its own delay. The last line adds a second after the typing, so the
    // text can reach the screen before the run ends.
    const fs::path scn = Write("keys.scn", "start 2024-06-03 14:20:00\n+1s key ON\n+2s type ksea\n+1s\n");
    // No script or --do is given to the device, so the power key and the text can come only from
    // the scenario.
    const Ran r = RunFor({SIMHOST_EXE, "--root", root.string(), "--scenario", scn.string(), "--launch", VEXU_EXE,
                       "--root", root.string(), "--frames", (dir / "frames").string(), "--final-frame", "end"},
                      SimEnv(true), dir);
    ASSERT_EQ(r.code, 0) << r.err;
    // The final frame's cycle number is not known in advance, so the file is found by its ending.
    // If there is none, grid stays empty and the check below fails.
    std::string grid;
    // The final frame's text grid (frames.txt and pages.txt list the frames and pages).
    for (const auto& e : fs::directory_iterator(dir / "frames"))
        if (e.path().filename().string().size() > 8 && e.path().filename().string().ends_with("-end.txt"))
            grid = ReadAll(e.path());
    // The scenario types in lower case and the device shows capitals.
    EXPECT_NE(grid.find("KSEA"), std::string::npos) << grid;
}

} // namespace
