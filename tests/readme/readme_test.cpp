// The README's commands as a user copies them: every code block of its
// sections and every command of its Programs table, run as written by bash
// from a checkout's top folder (the demo folder copied, build/demo standing
// for this build's programs), each checked for its exit code and the frame
// or file the README says it leaves. A block the test does not know fails
// it, so a command added to the README gets its check here.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "demo/demo_checks.h"

namespace fs = std::filesystem;

namespace {

using demorun::ReadAll;

struct Block {
    int line = 0;          // the README line of its first command
    std::string section;   // the heading it stands under
    std::string text;      // the commands, as bash reads them
};

// The indented code blocks of the README, under their headings.
std::vector<Block> CodeBlocks(const std::string& readme) {
    std::vector<Block> out;
    std::istringstream in(readme);
    std::string line, heading;
    bool previousBlank = true, inBlock = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("#", 0) == 0) heading = line;
        const bool code = line.rfind("    ", 0) == 0 && (inBlock || previousBlank);
        if (code) {
            if (!inBlock) out.push_back({n, heading, ""});
            out.back().text += line.substr(4) + "\n";
        }
        inBlock = code;
        previousBlank = line.find_first_not_of(' ') == std::string::npos;
    }
    return out;
}

// The Programs table: each row's program and the command spans of its
// "how a user starts it" column.
std::map<std::string, std::vector<std::string>> ProgramRows(const std::string& readme) {
    std::map<std::string, std::vector<std::string>> rows;
    const size_t at = readme.find("\n## Programs\n");
    if (at == std::string::npos) return rows;
    std::istringstream in(readme.substr(at + 1));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("## ", 0) != 0) {
        if (line.rfind("| `", 0) != 0) continue;
        // Cells split on '|' that is not escaped.
        std::vector<std::string> cells(1);
        for (size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|' && line[i - 1] != '\\') cells.emplace_back();
            else cells.back() += line[i];
        }
        if (cells.size() < 3) continue;
        const size_t b0 = cells[0].find_first_not_of(' '), e0 = cells[0].find_last_not_of(' ');
        if (b0 == std::string::npos) continue;
        const std::string program = cells[0].substr(b0, e0 - b0 + 1);
        rows[program];
        const std::string how = cells[2];
        for (size_t b = how.find('`'); b != std::string::npos; b = how.find('`', b + 1)) {
            const size_t e = how.find('`', b + 1);
            if (e == std::string::npos) break;
            std::string span = how.substr(b + 1, e - b - 1);
            for (size_t k; (k = span.find("\\|")) != std::string::npos;) span.replace(k, 2, "|");
            if (span.rfind("build/demo/", 0) == 0 || span.rfind("--launch ", 0) == 0)
                rows[program].push_back(span);
            b = e;
        }
    }
    return rows;
}

struct Ran {
    int code = -1;   // -1: killed by the test's timeout
    std::string out;
};

// Runs the commands with bash in the workspace, its own process group; at
// the timeout the group gets `stop` (SIGINT: the Ctrl-C the README offers)
// and, 20 s later, SIGKILL.
Ran RunCommands(const fs::path& work, const std::string& commands, const std::string& tag, int timeoutSec,
                int stop = SIGKILL) {
    const fs::path log = work / (tag + ".log");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        if (::chdir(work.c_str()) != 0) _exit(126);
        for (const char* v : {"SKH_DRIVES", "SKH_CWD", "SKH_MODULE_PATH", "SKH_SIM_LOCKSTEP", "SKH_UI_FRAMES",
                              "SKH_UI_SCRIPT", "SKH_UI", "SKH_ANSWERS", "SKH_VIRTUAL_CLOCK", "SKH_KORIVX_FRAMES",
                              "SKH_WINDOW", "DISPLAY", "WAYLAND_DISPLAY"})
            ::unsetenv(v);
        ::setenv("SKH_SIM_SOCKET", (work / "sim.sock").c_str(), 1);
        ::setenv("SKH_PROCESS_ROOT", work.c_str(), 1);
        ::setenv("HOME", (work / "home").c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(126);
        ::execl("/bin/bash", "bash", "-e", "-c", commands.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::setpgid(pid, pid);
    Ran r;
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSec);
    bool stopped = false;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        const auto now = std::chrono::steady_clock::now();
        if (!stopped && now > until) {
            ::kill(-pid, stop);
            stopped = true;
        } else if (stopped && now > until + std::chrono::seconds(20)) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stopped && stop == SIGKILL) r.code = -1;
    r.out = ReadAll(log);
    return r;
}

// A checkout's top folder: demo/ as the source tree has it, build/demo
// standing for this build (whose programs sit where the demo build's do).
fs::path Workspace(const std::string& name) {
    const fs::path work = fs::temp_directory_path() / ("skh-readme-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(work);
    fs::create_directories(work / "build");
    fs::create_directories(work / "home");
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", work / "demo", fs::copy_options::recursive);
    fs::create_directory_symlink(SKH_BINARY_DIR, work / "build" / "demo");
    return work;
}

// A file the run leaves; a '*' in its name stands for any characters (a
// frame's cycle). Its text must hold `has` when given.
struct Left {
    std::string path;
    std::string has;
};

void ExpectLeft(const fs::path& work, const Left& l, const std::string& output) {
    fs::path file = work / l.path;
    if (l.path.find('*') != std::string::npos) {
        const fs::path folder = file.parent_path();
        const std::string name = file.filename().string(), head = name.substr(0, name.find('*')),
                          tail = name.substr(name.find('*') + 1);
        file.clear();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) {
            const std::string n = e.path().filename().string();
            if (n.size() >= head.size() + tail.size() && n.rfind(head, 0) == 0 && n.ends_with(tail)) file = e.path();
        }
    }
    ASSERT_TRUE(!file.empty() && fs::exists(file)) << "the README names " << l.path << "\n" << output;
    if (!l.has.empty()) {
        EXPECT_NE(ReadAll(file).find(l.has), std::string::npos) << file << " lacks " << l.has;
    }
}

// What a block does, found by a text only it holds.
struct Expected {
    Expected(std::string k, int t, int c, std::vector<Left> l, int s = SIGKILL, bool f = false, std::string r = "")
        : key(std::move(k)), timeoutSec(t), code(c), left(std::move(l)), stop(s), flightLogged(f), root(std::move(r)) {}
    std::string key;
    int timeoutSec;
    int code;
    std::vector<Left> left;
    int stop;            // SIGINT: the run goes on until stopped (real time)
    bool flightLogged;   // the logbook of `root` holds flight 101, closed, alone
    std::string root;
};

const std::string kFlightComplete = "Flight 101 has been logged.";

const std::vector<Expected>& SectionCommands() {
    static const std::vector<Expected> table = {
        {"--scenario demo/Administrator.scn --ui-frames build/admin-frames", 120, 0,
         {{"build/admin-frames/admin-1-achievements.png", ""}, {"build/admin-frames/admin-8-load-maps.png", ""},
          {"build/admin-frames/admin-11-flight-committed.png", ""}, {"build/admin-frames/admin-9-applied.png", ""},
          {"build/admin-run/Skyhollow/Config/options.cfg", "SIM_AUTOSAVE_SECONDS=600"},
          {"build/admin-run/Skyhollow/Data/Manifests/Cascadia Connect_release_101_KPDX.txt", ""}}},
        {"--script build/admin-run/device-resume.script", 600, 0,
         {{"build/admin-run-frames/00000200-resume-flight.txt", "Resume"},
          {"build/admin-run-frames/00110150-flight-complete.txt", kFlightComplete}},
         SIGKILL, true, "build/admin-run"},
        {"--realtime --launch build/demo/vexu/vexu", 30, 4,
         {{"build/window-run/Skyhollow/Data/Logs/VEXU_*.log", ""}}, SIGINT},
        {"--ui-script demo/admin-program.uiscript", 180, 0,
         {{"build/adm/Lockheed Martin/Prepar3D V4/dll.xml", "Skyhollow.dll"},
          {"build/adm/Lockheed Martin/Prepar3D V4/dll.xml", "Koriv.dll"},
          {"build/adm/Lockheed Martin/Prepar3D V4/Skyhollow/Data/Cascadia Connect.log", ""}}},
        {"build/demo/simhost/simhost --root build/fly --scenario demo/KSEA_KPDX.scn\n", 300, 0, {}},
        {"--frame-every 1500", 600, 0,
         {{"build/frames/00001500-cycle.png", ""}, {"build/frames/00110150-flight-complete.txt", kFlightComplete},
          {"build/fly/UIres/nobrief.htm", "DISPATCH RELEASE"}},
         SIGKILL, true, "build/fly"},
        {"--gauge-frames build/gauge-frames", 600, 0,
         {{"build/gauge-frames/00000200-preflight-menu.png", ""},
          {"build/gauge-frames/00110150-flight-complete.txt", kFlightComplete},
          {"build/gauge-frames/pages.txt", "\t30\tFlight Complete"},
          {"build/gauge-frames/frames.txt", "00110150-flight-complete\t30\t"}},
         SIGKILL, true, "build/gauge-run"},
        {"--gauge-frames build/qorm-frames", 600, 0,
         {{"build/qorm-frames/00000200-dispatch-online.png", ""}, {"build/qorm-frames/00038200-load-complete.png", ""},
          {"build/qorm-frames/00110150-flight-complete.txt", kFlightComplete}},
         SIGKILL, true, "build/qorm-run"},
        {"--gauge-frames build/legacy-frames", 600, 0,
         {{"build/legacy-frames/*-flight-complete.txt", kFlightComplete},
          {"build/legacy-frames/*-deboarded.png", ""},
          {"build/legacy-run/Skyhollow/Data/CCX.log", ""},
          {"build/legacy-run/Skyhollow/Config/Qorm.log", "SimConnect Initialized Successfully"}}},
        {"--gauge-frames build/legacy9-frames", 600, 0,
         {{"build/legacy9-run/Skyhollow/Config/Qorm.log", "FS9 FSUIPC Initialized Successfully"},
          {"build/legacy9-frames/*-flight-complete.txt", kFlightComplete}}},
        {"--ui-script demo/legacy/admin07.uiscript", 180, 0,
         {{"build/a07-frames/admin07-1-achievements.png", ""}, {"build/a07-frames/admin07-3-applied.png", ""},
          {"build/a07/AppData/MICROSOFT/FSX/DLL.XML", "Skyhollow"}}},
        {"--ui-script demo/legacy/admin07-dispatch.uiscript", 600, 0,
         {{"build/ldx-frames/admin/dispatch-4-log.txt", "Open"},
          {"build/ldx-frames/*-flight-complete.txt", kFlightComplete},
          {"build/ldx/FS/Skyhollow/Data/CCX.log", ""}}},
    };
    return table;
}

bool Skipped(const Block& b, std::string* why) {
    // The set-up and the workflows: they build this very tree.
    if (b.text.rfind(".ci/", 0) == 0 || b.text.rfind("cmake ", 0) == 0) {
        *why = "a build command";
        return true;
    }
    return false;
}

// A usage line: the program it names is where it says.
bool IsUsageLine(const Block& b) { return b.text.find(" [") != std::string::npos && b.text.find('<') != std::string::npos; }

class ReadmeSection : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> Sections() {
    std::vector<std::string> out;
    for (const Block& b : CodeBlocks(ReadAll(fs::path(SKH_SOURCE_DIR) / "README.md")))
        if (out.empty() || out.back() != b.section) out.push_back(b.section);
    return out;
}

std::string TestName(const std::string& heading) {
    std::string name;
    for (char c : heading)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name.empty() ? "Top" : name;
}

// Each section's blocks run in order in one workspace: a later block may go
// on from an earlier one's copy, as the README's reader does.
TEST_P(ReadmeSection, EveryCommandRunsAsWrittenAndLeavesWhatItSays) {
    const std::string readme = ReadAll(fs::path(SKH_SOURCE_DIR) / "README.md");
    const fs::path work = Workspace(TestName(GetParam()));
    int n = 0;
    for (const Block& b : CodeBlocks(readme)) {
        if (b.section != GetParam()) continue;
        SCOPED_TRACE("README line " + std::to_string(b.line) + ":\n" + b.text);
        std::string why;
        if (Skipped(b, &why)) continue;
        if (IsUsageLine(b)) {
            const std::string program = b.text.substr(0, b.text.find(' '));
            EXPECT_EQ(::access((work / program).c_str(), X_OK), 0) << "the usage line names " << program;
            continue;
        }
        const Expected* e = nullptr;
        for (const Expected& x : SectionCommands())
            if (b.text.find(x.key) != std::string::npos) {
                EXPECT_EQ(e, nullptr) << "two checks fit this block";
                e = &x;
            }
        ASSERT_NE(e, nullptr) << "a README command with no check in tests/readme: add what it leaves";
        const Ran r = RunCommands(work, b.text, "block-" + std::to_string(++n), e->timeoutSec, e->stop);
        EXPECT_EQ(r.code, e->code) << r.out;
        for (const Left& l : e->left) ExpectLeft(work, l, r.out);
        if (e->flightLogged) demorun::ExpectDemoFlightLogged(work / e->root);
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeSection, ::testing::ValuesIn(Sections()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return TestName(p.param); });


// The Programs table's commands, `<copy>` a fresh copy of demo/ made as the
// table says, the other places filled in and the optional parts left out.
struct RowRun {
    RowRun(std::string p, std::map<std::string, std::string> f, std::string b, int c, std::vector<Left> l,
           bool logged = false)
        : program(std::move(p)), fill(std::move(f)), before(std::move(b)), code(c), left(std::move(l)),
          flightLogged(logged) {}
    std::string program;            // the row's first cell
    std::map<std::string, std::string> fill;
    std::string before;             // commands the row's text asks for first
    int code;
    std::vector<Left> left;
    bool flightLogged;
};

std::string Filled(std::string command, const RowRun& row) {
    // Optional parts: "[...]", nested once at most.
    for (size_t b; (b = command.find(" [")) != std::string::npos;) {
        int depth = 0;
        size_t e = b + 1;
        for (; e < command.size(); ++e) {
            if (command[e] == '[') ++depth;
            if (command[e] == ']' && --depth == 0) break;
        }
        command.erase(b, e + 1 - b);
    }
    for (const auto& [place, value] : row.fill)
        for (size_t k; (k = command.find(place)) != std::string::npos;) command.replace(k, place.size(), value);
    return command;
}

const std::vector<RowRun>& TableRuns() {
    static const std::map<std::string, std::string> copy = {{"<copy>", "build/copy"}};
    static const std::vector<RowRun> runs = {
        {"`simhost`", {{"<copy>", "build/copy"}, {"<file>", "demo/KSEA_KPDX.scn"}}, "", 0, {}},
        // Beside simhost: the simhost row's command with this one after it.
        {"`vexu`", {{"<copy>", "build/copy"}, {"<file>", "demo/KSEA_KPDX.scn"}}, "", 0,
         {{"build/copy/Skyhollow/Data/Logs/VEXU_*.log", ""}}},
        // On a plain copy it asks to create the simulator's module list;
        // answered No, it ends with 1, saying so.
        {"`admin`", copy, "", 1, {}},
        {"`Vexub` gauge module", {{"<copy>", "build/copy"}, {"<folder>", "build/frames"}}, "", 0,
         {{"build/frames/00110150-flight-complete.txt", kFlightComplete}}, true},
        {"`Qorm` gauge module", {{"<copy>", "build/copy"}, {"<folder>", "build/frames"}}, "", 0,
         {{"build/frames/00110150-flight-complete.txt", kFlightComplete}}, true},
        {"`Qorm` gauge module, older generation", {{"<copy>", "build/copy"}, {"<file>", "demo/legacy/KSEA_KPDX.scn"}},
         "", 0, {{"build/copy/Skyhollow/Config/Qorm.log", "SimConnect Initialized Successfully"}}},
        // No FSX.EXE or FS9.EXE in a plain copy: it asks, and ends with 1.
        {"`admin07`", copy, "", 1, {}},
        {"`Qorm9` gauge module", {{"<copy>", "build/copy"}, {"<file>", "build/fs9.scn"}},
         "{ echo 'simulator fs2004'; cat demo/legacy/KSEA_KPDX.scn; } > build/fs9.scn\n", 0,
         {{"build/copy/Skyhollow/Config/Qorm.log", "FS9 FSUIPC Initialized Successfully"}}},
        // The summary of a gauge run: its pages are noted as the device's are.
        {"`demo_summary`", {{"<copy>", "build/copy"}, {"<frames folder>", "build/frames"}},
         "build/demo/simhost/simhost --root build/copy --scenario demo/KSEA_KPDX.scn --modules build/copy/gauge/dll.xml "
         "--device-script demo/device.script --gauge-frames build/frames --answers yes\n",
         0, {}},
        {"`make_voice_pack`", {{"[--force] ", ""}, {"<Sound folder>", "build/copy/sound"}},
         "mkdir -p build/copy/sound\n", 0, {{"build/copy/sound/Loading/files.cfg", ""}}},
    };
    return runs;
}

void PrintTo(const RowRun& r, std::ostream* os) { *os << r.program; }

class ReadmeTable : public ::testing::TestWithParam<RowRun> {};

TEST_P(ReadmeTable, TheRowsCommandRunsOnAFreshCopy) {
    const RowRun& row = GetParam();
    const auto rows = ProgramRows(ReadAll(fs::path(SKH_SOURCE_DIR) / "README.md"));
    ASSERT_TRUE(rows.count(row.program)) << row.program << " is no longer a row of the Programs table";
    const std::vector<std::string>& spans = rows.at(row.program);
    ASSERT_FALSE(spans.empty()) << row.program << " has no command to copy";
    std::string command = spans.front();
    if (command.rfind("--launch ", 0) == 0) {
        ASSERT_TRUE(rows.count("`simhost`"));
        command = Filled(rows.at("`simhost`").front(), row) + " " + command;
    }
    command = Filled(command, row);
    const fs::path work = Workspace("table-" + TestName(row.program));
    SCOPED_TRACE(command);
    const Ran r = RunCommands(work, "rm -rf build/copy build/frames && cp -r demo build/copy\n" + row.before + command + "\n",
                              "row", 600);
    EXPECT_EQ(r.code, row.code) << r.out;
    for (const Left& l : row.left) ExpectLeft(work, l, r.out);
    if (row.flightLogged) demorun::ExpectDemoFlightLogged(work / "build/copy");
    if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeTable, ::testing::ValuesIn(TableRuns()),
                         [](const ::testing::TestParamInfo<RowRun>& p) { return TestName(p.param.program); });

// Every check here still has its command in the README, and every row of
// the Programs table with a command of the build is run above.
TEST(ReadmeChecks, EachCheckFindsItsCommandAndEachRowIsRun) {
    const std::string readme = ReadAll(fs::path(SKH_SOURCE_DIR) / "README.md");
    const std::vector<Block> blocks = CodeBlocks(readme);
    for (const Expected& x : SectionCommands()) {
        int found = 0;
        for (const Block& b : blocks) found += b.text.find(x.key) != std::string::npos;
        EXPECT_EQ(found, 1) << x.key;
    }
    for (const auto& [program, spans] : ProgramRows(readme)) {
        if (spans.empty()) continue;   // started by the build's targets or by the engine
        bool run = false;
        for (const RowRun& r : TableRuns()) run = run || r.program == program;
        EXPECT_TRUE(run) << program << ": a command of the Programs table that tests/readme does not run";
    }
}

}  // namespace
