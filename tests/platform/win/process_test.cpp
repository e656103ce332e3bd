// Processes on real host processes: command lines split by the Windows
// rules and never given to a shell, started programs that see their
// arguments, folder and settings, ending with a code, waits with a bound,
// the snapshot, and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/settings.h"
#include "platform/win/shell.h"
#include "win_test_util.h"

namespace {

using namespace wintest;

// The program flag says whether the first part is read as a program name. There a quote just opens
// or closes a group, so "C:\a b"c d gives C:\a bc and then d. Elsewhere backslashes are special
// before a quote: a\\\"b has three, which leave one backslash and a literal quote, a\"b, while the
// two in a\\b stay two.
TEST(CommandLine, SplitsByTheWindowsRules) {
    struct Case {
        const char* text;
        bool program;
        std::vector<std::string> want;
    } cases[] = {
        {R"("C:\Tools\Make rwys.exe" /Water "a;b")", true, {R"(C:\Tools\Make rwys.exe)", "/Water", "a;b"}},
        {R"(C:\bin\x.exe  one	two)", true, {R"(C:\bin\x.exe)", "one", "two"}},
        {R"( />260 /Water /Jetway)", false, {"/>260", "/Water", "/Jetway"}},
        {R"(-skh -rtfolder="C:\MR\ " -writeto="C:\SKYHOLLOW\CONFIG ")", false,
         {"-skh", R"(-rtfolder=C:\MR\ )", R"(-writeto=C:\SKYHOLLOW\CONFIG )"}},
        {R"(a\\b "c\\" d)", false, {R"(a\\b)", R"(c\)", "d"}},          // 2n backslashes before a quote: n
        {R"(\"x\" a\\\"b)", false, {R"("x")", R"(a\"b)"}},              // 2n+1: n and a literal quote
        {R"("" "a""b" x)", false, {"", R"(a"b)", "x"}},                  // empty argument, "" inside a group
        {R"("unclosed group)", false, {"unclosed group"}},
        {R"("C:\a b"c d)", true, {R"(C:\a bc)", "d"}},                   // no escapes in the program name
        {"   ", false, {}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(win::SplitCommandLine(c.text, c.program), c.want);
    }
}

TEST(CommandLine, QuotedArgumentsSplitBackUnchanged) {
    const std::vector<std::string> args = {"", "plain", "two words", R"(trail\)", R"(C:\dir with\)", R"(q"uote)",
                                           R"(\\"\)", "tab\there", R"(a;b & c | "d")"};
    std::string line;
    for (const std::string& a : args) line += win::QuoteArgument(a) + " ";
    EXPECT_EQ(win::SplitCommandLine(line, false), args);
}

// Each test gets its own scratch folder, mapped as drive C, and reaches the started programs
// through the environment: SKH_RECORD_FILE is where the recorder leaves what it saw, and
// SKH_PROCESS_ROOT bounds which processes are listed. A test has to wait for the recorder to end
// before it reads the record.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        MapScratchDrive(dir_);
        setenv("SKH_PROCESS_ROOT", dir_.path().c_str(), 1);
        setenv("SKH_SIM_SOCKET", (dir_ / "sim.sock").c_str(), 1);
        setenv("SKH_RECORD_FILE", (dir_ / "record.txt").c_str(), 1);
        MakeDirs(dir_ / "Work");
        MakeDirs(dir_ / "FSX/Skyhollow/bin");
        // The wait limit and the list of starts belong to the test process and outlast a test, so
        // both are reset here; a count of starts would otherwise include those of earlier tests.
        win::SetProcessWaitLimit(0);
        win::ClearProcessStarts();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, with its program perhaps still running. Such
        // leftovers are ended by name, while SKH_PROCESS_ROOT still names the scratch folder.
        for (const char* exe : {"KORIVX.exe", "Make rwys.exe", "rec.exe"})
            for (int pid : win::FindProcesses(exe)) win::TerminateProcessId(pid, 1);
        unsetenv("SKH_PROCESS_ROOT");
        unsetenv("SKH_SIM_SOCKET");
        unsetenv("SKH_RECORD_FILE");
        unsetenv("SKH_RECORD_EXIT");
        win::SetProcessWaitLimit(0);
    }
    // A built program copied to a Windows path of the scratch drive.
    void Install(const char* built, const std::string& rel) {
        const std::string target = dir_ / rel;
        MakeDirs(target.substr(0, target.find_last_of('/')));
        std::filesystem::copy_file(built, target, std::filesystem::copy_options::overwrite_existing);
    }
    // Each line is split at its first blank: "arg 2 a;b" gives the key arg and the value "2 a;b",
    // and a line without a blank gives an empty value. Keys such as arg and env repeat, hence the
    // multimap, which keeps equal keys in the order they were added, so Values can check the order
    // of arguments too.
    std::multimap<std::string, std::string> Record() {
        std::multimap<std::string, std::string> r;
        std::istringstream in(ReadHost(dir_ / "record.txt"));
        std::string line;
        while (std::getline(in, line)) {
            const size_t sp = line.find(' ');
            r.emplace(line.substr(0, sp), sp == std::string::npos ? "" : line.substr(sp + 1));
        }
        return r;
    }
    static std::vector<std::string> Values(const std::multimap<std::string, std::string>& r, const std::string& k) {
        std::vector<std::string> v;
        for (auto [it, end] = r.equal_range(k); it != end; ++it) v.push_back(it->second);
        return v;
    }
    bool Listed(const char* exe, int pid) {
        win::HANDLE snap = win::CreateToolhelp32Snapshot(win::TH32CS_SNAPPROCESS, 0);
        EXPECT_NE(snap, win::INVALID_HANDLE_VALUE);
        win::PROCESSENTRY32 e{};
        e.dwSize = sizeof e;
        bool found = false;
        // The name and the id must both match, so another copy of the program does not count. The
        // walk goes on after a match, because the check below wants the error that marks the end
        // of the list, and it has to be read before CloseHandle can change it.
        for (win::BOOL ok = win::Process32First(snap, &e); ok; ok = win::Process32Next(snap, &e))
            if (std::string(e.szExeFile) == exe && int(e.th32ProcessID) == pid) found = true;
        EXPECT_EQ(win::GetLastError(), win::ERROR_NO_MORE_FILES);
        win::CloseHandle(snap);
        return found;
    }
    TempDir dir_;
};

TEST_F(ProcessTest, StartedProgramSeesItsArgumentsFolderAndSettings) {
    Install(SKH_RECORDER, "Tools/Make rwys.exe");
    setenv("SKH_RECORD_EXIT", "5", 1);
    // The inherited variable says 60 while the override says -420; the child must be given the
    // override.
    setenv("SKH_TZ_MINUTES", "60", 1);
    win::SetTimeZoneMinutes(-420);
    // Settings given on this program's command line go on to the child too.
    WriteHost(dir_ / "reg.txt", "HKLM\\Software\\K\\V=yes\n");
    std::vector<std::string> given = {"me", "--registry", dir_ / "reg.txt", "--documents", "C:\\Docs",
                                      "--appdata=C:\\Roam"};
    // argv points into the strings of given, which therefore must stay unchanged while it is in
    // use. It ends with a null pointer, as the argv of main does.
    std::vector<char*> argv;
    for (std::string& a : given) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(given.size());
    ASSERT_EQ(win::ApplyCommandLineSettings(argc, argv.data()), 0);
    win::PROCESS_INFORMATION pi{};
    ASSERT_EQ(win::CreateProcess(nullptr, R"("C:\Tools\Make rwys.exe" /Water "a;b")", "C:\\Work", nullptr, &pi), 1);
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, 10000), win::WAIT_OBJECT_0);
    win::DWORD code = 0;
    ASSERT_EQ(win::GetExitCodeProcess(pi.hProcess, &code), 1);
    EXPECT_EQ(code, 5u);
    win::CloseHandle(pi.hProcess);
    // These settings are not among those TearDown resets, so they are undone here. The child has
    // already ended, so its record is not affected.
    win::ClearTimeZoneOverride();
    unsetenv("SKH_TZ_MINUTES");
    win::SetRegistryFile("");
    win::SetDocumentsFolder("");
    win::SetAppDataFolder("");
    for (const char* v : {"SKH_REGISTRY", "SKH_DOCUMENTS", "SKH_APPDATA"}) unsetenv(v);

    const auto r = Record();
    EXPECT_EQ(Values(r, "argc"), std::vector<std::string>{"3"});
    EXPECT_EQ(Values(r, "arg"), (std::vector<std::string>{"0 Make rwys.exe", "1 /Water", "2 a;b"}));
    EXPECT_EQ(Values(r, "cwd"), std::vector<std::string>{dir_ / "Work"});
    const std::vector<std::string> env = Values(r, "env");
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_DRIVES C=" + dir_.path()), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_CWD C:\\Work"), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_SIM_SOCKET " + (dir_ / "sim.sock")), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_TZ_MINUTES -420"), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_REGISTRY " + (dir_ / "reg.txt")), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_DOCUMENTS C:\\Docs"), env.end());
    EXPECT_NE(std::find(env.begin(), env.end(), "SKH_APPDATA C:\\Roam"), env.end());
}

TEST_F(ProcessTest, ApplicationNameTakesTheWholeLineAsArgumentsAndTheShellRecordsItsShowMode) {
    Install(SKH_RECORDER, "Tools/Makerwys.exe");
    win::PROCESS_INFORMATION pi{};
    win::STARTUPINFO si{sizeof si, win::STARTF_USESHOWWINDOW, 7};
    // With an application name given, nothing in the line is taken as the program: />260 becomes
    // argument 1. The path differs in case from the installed name, yet the record shows the name
    // as it is on disk.
    ASSERT_EQ(win::CreateProcess("C:\\TOOLS\\MAKERWYS.EXE", " />260 /Water /Jetway", nullptr, &si, &pi), 1);
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, 10000), win::WAIT_OBJECT_0);
    win::CloseHandle(pi.hProcess);
    EXPECT_EQ(Values(Record(), "arg"),
              (std::vector<std::string>{"0 Makerwys.exe", "1 />260", "2 /Water", "3 /Jetway"}));
    EXPECT_EQ(Values(Record(), "cwd"), std::vector<std::string>{dir_.path()});   // the current folder

    int pid = 0;
    // ShellExecute reports success with a value above 32. This second program is not waited for,
    // as the checks below use the list of starts and not its record.
    EXPECT_GT(win::ShellExecute("open", "C:\\Tools\\Makerwys.exe", "two", "C:\\Work", 3, &pid), 32);
    ASSERT_GT(pid, 0);
    const std::vector<win::ProcessStart> starts = win::ProcessStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].showCmd, 7);
    EXPECT_EQ(starts[1].showCmd, 3);
    EXPECT_EQ(starts[1].arguments, std::vector<std::string>{"two"});
    EXPECT_EQ(starts[1].folder, dir_ / "Work");
    EXPECT_EQ(starts[1].processId, pid);
}

TEST_F(ProcessTest, NothingInACommandLineReachesAShell) {
    Install(SKH_RECORDER, "Tools/rec.exe");
    // A program path holding shell text names no file at all.
    win::PROCESS_INFORMATION pi{};
    // The quote after rec.exe closes the group and the blank after the semicolon ends the name, so
    // the program looked for is C:\Tools\rec.exe; with the semicolon, which does not exist.
    EXPECT_EQ(win::CreateProcess(nullptr, R"("C:\Tools\rec.exe"; touch x"; touch y & touch z)", "C:\\Work", nullptr,
                                 &pi), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::ShellExecute("open", "C:\\Tools\\rec.exe\"; touch x", nullptr, "C:\\Work", 1), 2);
    EXPECT_EQ(win::ShellExecute("open", "C:\\Tools\\rec.exe", nullptr, "C:\\Work\"; touch x", 1), 3);
    // Arguments holding it are handed over as text.
    ASSERT_EQ(win::CreateProcess("C:\\Tools\\rec.exe", R"("; touch x" `touch y` $(touch z) & touch w)", "C:\\Work",
                                 nullptr, &pi), 1);
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, 10000), win::WAIT_OBJECT_0);
    win::CloseHandle(pi.hProcess);
    EXPECT_EQ(Values(Record(), "arg"),
              (std::vector<std::string>{"0 rec.exe", "1 ; touch x", "2 `touch", "3 y`", "4 $(touch", "5 z)", "6 &",
                                        "7 touch", "8 w"}));
    for (const char* f : {"x", "y", "z", "w", "Work/x", "Work/y", "Work/z", "Work/w"})
        EXPECT_FALSE(HostExists(dir_ / f)) << f;
}

TEST_F(ProcessTest, EndlessProgramTimesOutThenEndsWithTheChosenCode) {
    Install(SKH_ENDLESS, "FSX/Skyhollow/bin/KORIVX.exe");
    int pid = 0;
    ASSERT_GT(win::ShellOpen("C:\\FSX\\Skyhollow\\bin\\KORIVX.exe", "C:\\FSX\\Skyhollow\\bin", &pid), 32);
    // ShellOpen gives back an id and no handle, so one is opened with the rights that the wait,
    // the exit code and the ending need.
    win::HANDLE h = win::OpenProcess(win::PROCESS_TERMINATE | win::PROCESS_QUERY_INFORMATION | win::SYNCHRONIZE, 0,
                                     win::DWORD(pid));
    ASSERT_NE(h, nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(win::WaitForSingleObject(h, 100), win::WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(100));
    win::DWORD code = 0;
    ASSERT_EQ(win::GetExitCodeProcess(h, &code), 1);
    EXPECT_EQ(code, win::STILL_ACTIVE);
    EXPECT_TRUE(Listed("KORIVX.exe", pid));
    EXPECT_EQ(win::ProcessAlive(pid), 1);

    ASSERT_EQ(win::TerminateProcess(h, 9), 1);
    // No wait stands between the ending and this query, so TerminateProcess may return only once
    // the code can be read.
    ASSERT_EQ(win::GetExitCodeProcess(h, &code), 1);
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(win::WaitForSingleObject(h, 0), win::WAIT_OBJECT_0);
    EXPECT_FALSE(Listed("KORIVX.exe", pid));
    EXPECT_TRUE(win::FindProcesses("KORIVX.exe").empty());
    // The 3 must not replace the 9 already recorded.
    EXPECT_EQ(win::TerminateProcess(h, 3), 0);           // already ended
    EXPECT_EQ(win::GetExitCodeProcess(h, &code), 1);
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(win::CloseHandle(h), 1);
    EXPECT_EQ(win::CloseHandle(h), 0);
    EXPECT_EQ(win::WaitForSingleObject(h, 0), win::WAIT_FAILED);
}

TEST_F(ProcessTest, AWaitForEverIsHeldToTheLimit) {
    Install(SKH_ENDLESS, "FSX/Skyhollow/bin/KORIVX.exe");
    win::PROCESS_INFORMATION pi{};
    ASSERT_EQ(win::CreateProcess("C:\\FSX\\Skyhollow\\bin\\KORIVX.exe", "", nullptr, nullptr, &pi), 1);
    // INFINITE would hang the test on a program that never ends; with the limit set, the wait must
    // give up after about 150 ms. The upper bound of 5 s is loose so that a slow machine still
    // passes.
    win::SetProcessWaitLimit(150);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, win::INFINITE), win::WAIT_TIMEOUT);
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_GE(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(win::TerminateProcess(pi.hProcess, 0), 1);
    win::CloseHandle(pi.hProcess);
}

TEST_F(ProcessTest, StartFailuresGiveTheirCodes) {
    WriteHost(dir_ / "Tools/notes.exe", "not a program");       // not executable
    // The literal is split after \x7f because E is a hexadecimal digit and would be read as part
    // of the escape.
    WriteHost(dir_ / "Tools/broken.exe", "\x7f" "ELF garbage");
    // With the execute bit set the start gets past the refusal that stops notes.exe, and fails on
    // the content instead.
    chmod((dir_ / "Tools/broken.exe").c_str(), 0755);
    Install(SKH_RECORDER, "Tools/rec.exe");
    // Every case goes through both calls: shell is what ShellExecute returns, error what
    // CreateProcess leaves as the last error. A missing file in an existing folder gives 2, while
    // a missing folder gives 3, whether it is in the program path or is the start folder.
    struct Case {
        const char* file;
        const char* folder;
        int shell;
        unsigned error;
    } cases[] = {
        {"C:\\Tools\\missing.exe", nullptr, 2, win::ERROR_FILE_NOT_FOUND},
        {"C:\\NoSuch\\rec.exe", nullptr, 3, win::ERROR_PATH_NOT_FOUND},
        {"C:\\Tools\\rec.exe", "C:\\NoSuchFolder", 3, win::ERROR_PATH_NOT_FOUND},
        {"C:\\Tools\\notes.exe", nullptr, 5, win::ERROR_ACCESS_DENIED},
        {"C:\\Tools", nullptr, 5, win::ERROR_ACCESS_DENIED},
        {"C:\\Tools\\broken.exe", nullptr, 11, win::ERROR_BAD_EXE_FORMAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starting from -1 shows that a failed start really writes 0 here.
        int pid = -1;
        EXPECT_EQ(win::ShellExecute(nullptr, c.file, nullptr, c.folder, 1, &pid), c.shell);
        EXPECT_EQ(pid, 0);
        win::PROCESS_INFORMATION pi{};
        EXPECT_EQ(win::CreateProcess(c.file, "", c.folder, nullptr, &pi), 0);
        EXPECT_EQ(win::GetLastError(), c.error);
        EXPECT_EQ(pi.hProcess, nullptr);
    }
    EXPECT_EQ(win::ShellExecute("print", "C:\\Tools\\rec.exe", nullptr, nullptr, 1), 31);
    win::PROCESS_INFORMATION pi{};
    EXPECT_EQ(win::CreateProcess(nullptr, "   ", nullptr, nullptr, &pi), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::CreateProcess("C:\\Tools\\rec.exe", std::string(40000, 'a').c_str(), nullptr, nullptr, &pi), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    // The limit of 32767 counts the terminator.
    EXPECT_EQ(win::CreateProcess("C:\\Tools\\rec.exe", std::string(32767, 'a').c_str(), nullptr, nullptr, &pi), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    // 32766 characters and the terminator make exactly 32767, the longest line taken; one more was
    // refused above.
    ASSERT_EQ(win::CreateProcess("C:\\Tools\\rec.exe", std::string(32766, 'a').c_str(), nullptr, nullptr, &pi), 1);
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, 10000), win::WAIT_OBJECT_0);
    win::CloseHandle(pi.hProcess);
    // A name without an extension is the .exe.
    ASSERT_EQ(win::CreateProcess(nullptr, "C:\\Tools\\rec x", nullptr, nullptr, &pi), 1);
    EXPECT_EQ(win::WaitForSingleObject(pi.hProcess, 10000), win::WAIT_OBJECT_0);
    win::CloseHandle(pi.hProcess);
    // The record holds the last run alone, so the long argument of the run before does not show
    // up.
    EXPECT_EQ(Values(Record(), "arg"), (std::vector<std::string>{"0 rec.exe", "1 x"}));
}

TEST_F(ProcessTest, AnotherUsersOrAMissingProcessCannotBeOpened) {
    win::SetLastError(0);
    EXPECT_EQ(win::OpenProcess(win::PROCESS_TERMINATE, 0, 0), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::OpenProcess(win::PROCESS_TERMINATE, 0, 0x7FFFFFF0), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);

    pid_t other = -1;
    // The refusal needs a process of another user. Root can make one: the child changes its user
    // id and sleeps, for about 30 s (300 times 0.1 s) should the parent not end it. Other users
    // fall back on process 1, and the test is skipped where that one is their own or cannot be
    // looked up.
    if (getuid() == 0) {
        other = fork();
        if (other == 0) {
            if (setuid(65534) != 0) _exit(1);
            for (int i = 0; i < 300; ++i) usleep(100000);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const int target = other > 0 ? other : 1;
    if (other < 0 && getuid() == 0) GTEST_SKIP() << "no process of another user";
    struct stat first {};
    if (other < 0 && (stat("/proc/1", &first) != 0 || first.st_uid == getuid()))
        GTEST_SKIP() << "the first process is this user's own";
    // For root the system itself would normally allow a signal to this process, so the refusal has
    // to come from the tested code.
    EXPECT_EQ(win::OpenProcess(win::PROCESS_TERMINATE, 0, win::DWORD(target)), nullptr);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::ProcessAlive(target), 0);
    EXPECT_EQ(win::TerminateProcessId(target, 9), 0);
    if (other > 0) {
        // The tested calls must not have ended the child, so it is killed directly and then
        // collected, leaving no zombie.
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
    }
}

TEST_F(ProcessTest, OtherChildrenOfTheProcessAreLeftToTheirOwner) {
    const pid_t mine = fork();
    // The child ends at once and stays a zombie until its parent collects it. Listing processes
    // must not do that, for example with a waitpid for any child: the status would be gone and the
    // waitpid below would fail.
    if (mine == 0) _exit(17);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    win::FindProcesses("KORIVX.exe");
    win::CloseHandle(win::CreateToolhelp32Snapshot(win::TH32CS_SNAPPROCESS, 0));
    int status = 0;
    ASSERT_EQ(waitpid(mine, &status, 0), mine);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 17);
}

// The scope holds the folder's own programs, not those of a folder whose
// name merely begins the same.
TEST_F(ProcessTest, ScopeIsAFolderNotANamePrefix) {
    // The path under FSX2 begins with the text of FSX, so comparing the bare strings would list
    // the program. It can still be started, since the scope limits what is listed, not what may be
    // started.
    Install(SKH_ENDLESS, "FSX2/KORIVX.exe");
    setenv("SKH_PROCESS_ROOT", (dir_ / "FSX").c_str(), 1);
    win::PROCESS_INFORMATION pi{};
    ASSERT_EQ(win::CreateProcess("C:\\FSX2\\KORIVX.exe", "", nullptr, nullptr, &pi), 1);
    EXPECT_FALSE(Listed("KORIVX.exe", int(pi.dwProcessId)));
    setenv("SKH_PROCESS_ROOT", (dir_ / "FSX2").c_str(), 1);
    EXPECT_TRUE(Listed("KORIVX.exe", int(pi.dwProcessId)));
    EXPECT_EQ(win::TerminateProcess(pi.hProcess, 1), 1);
    win::CloseHandle(pi.hProcess);
}

TEST_F(ProcessTest, SnapshotWantsItsEntrySize) {
    win::HANDLE snap = win::CreateToolhelp32Snapshot(win::TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snap, win::INVALID_HANDLE_VALUE);
    win::PROCESSENTRY32 e{};
    // e.dwSize is still 0 here; Listed sets it before its first call for this reason.
    EXPECT_EQ(win::Process32First(snap, &e), 0);
    EXPECT_EQ(win::GetLastError(), win::ERROR_BAD_LENGTH);
    EXPECT_EQ(win::WaitForSingleObject(snap, 0), win::WAIT_FAILED);   // not a process
    win::CloseHandle(snap);
    EXPECT_EQ(win::CreateToolhelp32Snapshot(0, 0), win::INVALID_HANDLE_VALUE);
}

TEST(ExitProcess, EndsTheProcessWithItsCodeAndFlushesFiles) {
    TempDir dir;
    const std::string file = dir / "log.txt";
    const pid_t child = fork();
    if (child == 0) {
        // The file is never closed and its line is still in the stdio buffer, which a bare _exit
        // would lose; the parent finds it only if ExitProcess flushes.
        FILE* f = std::fopen(file.c_str(), "w");
        std::fputs("last line\n", f);
        win::ExitProcess(7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(ReadHost(file), "last line\n");
}

} // namespace
