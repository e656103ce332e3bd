#include "platform/win/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <thread>

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/paths.h"
#include "platform/win/text_util.h"

extern char** environ;

namespace win {

namespace {

// What is known of one process: its identity (id and start time, so a
// reused id is never taken for it) and, once it has ended, its code.
struct ProcessRecord {
    int pid = 0;
    uint64_t start = 0;
    bool child = false;       // started here: ours to collect
    bool ended = false;
    bool codeKnown = false;
    DWORD code = 0;
};

enum class ObjectKind { Process, Snapshot };

struct SnapshotEntry {
    DWORD pid, ppid, threads;
    std::string name;
};

}  // namespace

struct KernelObject {
    ObjectKind kind = ObjectKind::Process;
    DWORD access = 0;
    std::shared_ptr<ProcessRecord> process;
    std::vector<SnapshotEntry> entries;
    size_t next = 0;
};

namespace {

std::vector<std::shared_ptr<ProcessRecord>> g_records;
std::set<KernelObject*> g_handles;
std::deque<ProcessStart> g_starts;
constexpr size_t kMaxStarts = 64;
constexpr size_t kMaxCommandLine = 32766;   // 32767 with its terminator
DWORD g_waitLimitMs = 0;
bool g_foreverLogged = false;

struct Stat {
    char state = '?';
    int ppid = 0;
    long threads = 0;
    uint64_t start = 0;
};

bool ReadStat(int pid, Stat* out) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* fp = std::fopen(path, "r");
    if (!fp) return false;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, fp);
    std::fclose(fp);
    buf[n] = '\0';
    const char* close = std::strrchr(buf, ')');
    if (!close || close[1] != ' ') return false;
    // Fields after the name: state(3) ppid(4) ... num_threads(20) ... starttime(22).
    const char* p = close + 2;
    out->state = *p;
    int field = 3;
    while (*p && field < 22) {
        while (*p && *p != ' ') ++p;
        while (*p == ' ') ++p;
        ++field;
        if (field == 4) out->ppid = std::atoi(p);
        if (field == 20) out->threads = std::atol(p);
        if (field == 22) out->start = std::strtoull(p, nullptr, 10);
    }
    return field == 22;
}

// The process's executable file name: argv[0]'s last part, which a
// started program carries whole (the kernel's short name is cut at 15).
bool ExecutableName(int pid, std::string* name) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    FILE* fp = std::fopen(path, "r");
    if (!fp) return false;
    char cmd[4096];
    const size_t m = std::fread(cmd, 1, sizeof cmd - 1, fp);
    std::fclose(fp);
    cmd[m] = '\0';
    if (m == 0) return false;  // kernel threads have none
    const char* slash = std::strrchr(cmd, '/');
    *name = slash ? slash + 1 : cmd;
    return true;
}

// The real user of a process, -1 when unknown.
long ProcessUser(int pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", pid);
    FILE* fp = std::fopen(path, "r");
    if (!fp) return -1;
    char line[256];
    long uid = -1;
    while (std::fgets(line, sizeof line, fp))
        if (std::strncmp(line, "Uid:", 4) == 0) {
            uid = std::strtol(line + 4, nullptr, 10);
            break;
        }
    std::fclose(fp);
    return uid;
}

// SKH_PROCESS_ROOT (a host folder) limits the walks to programs started
// from inside it.
bool InScope(int pid) {
    std::string root = EnvSetting("SKH_PROCESS_ROOT");
    if (root.empty()) return true;
    // "/tmp/a" holds "/tmp/a/x.exe", not "/tmp/ab/x.exe".
    if (root.back() != '/') root += '/';
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/exe", pid);
    char exe[4096];
    const ssize_t n = readlink(path, exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = '\0';
    return std::strncmp(exe, root.c_str(), root.size()) == 0;
}

void Ended(ProcessRecord* r, int status) {
    r->ended = true;
    if (r->codeKnown) return;
    r->codeKnown = true;
    if (WIFEXITED(status)) r->code = DWORD(WEXITSTATUS(status));
    else if (WIFSIGNALED(status)) r->code = DWORD(128 + WTERMSIG(status));
    else r->code = 1;
}

// Brings a record up to date; true while the process runs.
bool Running(ProcessRecord* r) {
    if (r->ended) return false;
    if (r->child) {
        int status = 0;
        const pid_t got = waitpid(r->pid, &status, WNOHANG);
        if (got == r->pid) {
            Ended(r, status);
            return false;
        }
        if (got == 0) return true;
        // Collected by someone else: fall back to the process list.
    }
    Stat st;
    if (!ReadStat(r->pid, &st) || st.start != r->start || st.state == 'Z' || st.state == 'X') {
        r->ended = true;
        return false;
    }
    return true;
}

// Our children are collected as they end (never another's, such as the
// program simhost launched), and what nobody refers to is forgotten.
void Collect() {
    for (auto& r : g_records) Running(r.get());
    g_records.erase(std::remove_if(g_records.begin(), g_records.end(),
                                   [](const std::shared_ptr<ProcessRecord>& r) {
                                       return r.use_count() == 1 && (r->ended || !r->child);
                                   }),
                    g_records.end());
}

std::shared_ptr<ProcessRecord> RecordOf(int pid, uint64_t start) {
    for (auto& r : g_records)
        if (r->pid == pid && r->start == start && !r->ended) return r;
    auto r = std::make_shared<ProcessRecord>();
    r->pid = pid;
    r->start = start;
    g_records.push_back(r);
    return r;
}

KernelObject* Live(HANDLE h) {
    return h && h != INVALID_HANDLE_VALUE && g_handles.count(h) ? h : nullptr;
}

KernelObject* LiveProcess(HANDLE h, DWORD need) {
    KernelObject* o = Live(h);
    if (!o || o->kind != ObjectKind::Process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!(o->access & need)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return o;
}

HANDLE NewProcessHandle(std::shared_ptr<ProcessRecord> r, DWORD access) {
    auto* o = new KernelObject;
    o->kind = ObjectKind::Process;
    o->access = access;
    o->process = std::move(r);
    g_handles.insert(o);
    return o;
}

// ---- starting ----------------------------------------------------------------

enum class StartFault { None, FileNotFound, PathNotFound, Denied, NoMemory, BadFormat };

StartFault FaultOfErrno(int e) {
    switch (e) {
    case ENOENT: return StartFault::FileNotFound;
    case ENOTDIR: return StartFault::PathNotFound;
    case ENOMEM: case EAGAIN: return StartFault::NoMemory;
    case ENOEXEC: case ELIBBAD: return StartFault::BadFormat;
    default: return StartFault::Denied;
    }
}

bool IsFolder(const std::string& host) {
    struct stat st {};
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& host) {
    const size_t slash = host.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : host.substr(0, slash);
}

struct StartRequest {
    std::string winProgram;
    std::vector<std::string> arguments;
    std::string winFolder;     // "" = the current folder
    int showCmd = -1;
};

// Forks and executes the program directly. The child reports a failed exec
// through a pipe that closes on success.
StartFault Spawn(const StartRequest& q, int* pidOut) {
    *pidOut = 0;
    const std::string exe = HostPath(q.winProgram.c_str());
    struct stat st {};
    if (stat(exe.c_str(), &st) != 0)
        return errno == ENOENT && !IsFolder(ParentOf(exe)) ? StartFault::PathNotFound : FaultOfErrno(errno);
    if (S_ISDIR(st.st_mode)) return StartFault::Denied;

    std::string winFolder = q.winFolder;
    if (winFolder.empty()) {
        char cwd[4096];
        const unsigned n = GetCurrentDirectory(sizeof cwd, cwd);
        if (n == 0 || n >= sizeof cwd) return StartFault::PathNotFound;
        winFolder = cwd;
    } else {
        winFolder = FullPathName(winFolder.c_str());
    }
    const std::string dir = HostPath(winFolder.c_str());
    if (!IsFolder(dir)) return StartFault::PathNotFound;

    // Everything the child needs is built before the fork.
    const char* slash = std::strrchr(exe.c_str(), '/');
    std::vector<std::string> argvText;
    argvText.push_back(slash ? slash + 1 : exe);
    for (const std::string& a : q.arguments) argvText.push_back(a);
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envText;
    int zone = 0;
    const bool zoneSet = TimeZoneOverride(&zone);
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "SKH_DRIVES=", 11) != 0 && std::strncmp(*e, "SKH_CWD=", 8) != 0 &&
            !(zoneSet && std::strncmp(*e, "SKH_TZ_MINUTES=", 15) == 0))
            envText.push_back(*e);
    if (zoneSet) envText.push_back("SKH_TZ_MINUTES=" + std::to_string(zone));
    const std::string drives = DriveMapList();
    if (!drives.empty()) envText.push_back("SKH_DRIVES=" + drives);
    envText.push_back("SKH_CWD=" + winFolder);
    std::vector<char*> envp;
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return StartFault::NoMemory;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return StartFault::NoMemory;
    }
    if (child == 0) {
        close(fds[0]);
        // No descriptor of this process (sockets, logs) goes to the program.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        int e = 0;
        if (chdir(dir.c_str()) != 0) e = errno == ENOENT ? ENOTDIR : errno;
        if (!e) {
            execve(exe.c_str(), argv.data(), envp.data());
            e = errno;
        }
        (void)!write(fds[1], &e, sizeof e);
        _exit(127);
    }
    close(fds[1]);
    int childErrno = 0;
    ssize_t got;
    do {
        got = read(fds[0], &childErrno, sizeof childErrno);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    if (got == static_cast<ssize_t>(sizeof childErrno)) {
        waitpid(child, nullptr, 0);
        return FaultOfErrno(childErrno);
    }
    Stat cst;
    auto r = std::make_shared<ProcessRecord>();
    r->pid = child;
    r->start = ReadStat(child, &cst) ? cst.start : 0;
    r->child = true;
    g_records.push_back(r);
    *pidOut = child;

    ProcessStart rec;
    rec.program = exe;
    rec.arguments = q.arguments;
    rec.folder = dir;
    rec.showCmd = q.showCmd;
    rec.processId = child;
    g_starts.push_back(std::move(rec));
    while (g_starts.size() > kMaxStarts) g_starts.pop_front();
    return StartFault::None;
}

bool HasExtension(const std::string& winPath) {
    const size_t sep = winPath.find_last_of("\\/:");
    const size_t dot = winPath.rfind('.');
    return dot != std::string::npos && (sep == std::string::npos || dot > sep);
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// ---- snapshot -------------------------------------------------------------------

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
    if (!(flags & TH32CS_SNAPPROCESS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    Collect();
    DIR* d = opendir("/proc");
    if (!d) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    auto* o = new KernelObject;
    o->kind = ObjectKind::Snapshot;
    while (dirent* e = readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (!end || *end || pid <= 0 || pid > INT32_MAX) continue;
        Stat st;
        std::string name;
        if (!ReadStat(int(pid), &st) || st.state == 'Z' || st.state == 'X') continue;
        if (!ExecutableName(int(pid), &name) || !InScope(int(pid))) continue;
        o->entries.push_back({DWORD(pid), DWORD(st.ppid), DWORD(st.threads), name});
    }
    closedir(d);
    g_handles.insert(o);
    return o;
}

namespace {
BOOL SnapshotEntryAt(HANDLE snapshot, PROCESSENTRY32* entry, bool first) {
    KernelObject* o = Live(snapshot);
    if (!o || o->kind != ObjectKind::Snapshot || !entry) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (entry->dwSize < sizeof(PROCESSENTRY32)) {
        SetLastError(ERROR_BAD_LENGTH);
        return 0;
    }
    if (first) o->next = 0;
    if (o->next >= o->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return 0;
    }
    const SnapshotEntry& s = o->entries[o->next++];
    entry->th32ProcessID = s.pid;
    entry->th32ParentProcessID = s.ppid;
    entry->cntThreads = s.threads;
    const size_t n = std::min(s.name.size(), sizeof entry->szExeFile - 1);
    std::memcpy(entry->szExeFile, s.name.data(), n);
    entry->szExeFile[n] = '\0';
    return 1;
}
}  // namespace

BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry) { return SnapshotEntryAt(snapshot, entry, true); }
BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry) { return SnapshotEntryAt(snapshot, entry, false); }

// ---- one process -------------------------------------------------------------------

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
    Collect();
    const int pid = int(processId);
    Stat st;
    if (pid <= 0 || !ReadStat(pid, &st) || st.state == 'Z' || st.state == 'X') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Another user's process is out of reach, even for a privileged caller.
    const long uid = ProcessUser(pid);
    if (uid < 0 || uid != long(getuid()) || (kill(pid, 0) != 0 && errno == EPERM)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return NewProcessHandle(RecordOf(pid, st.start), access);
}

BOOL TerminateProcess(HANDLE process, DWORD exitCode) {
    KernelObject* o = LiveProcess(process, PROCESS_TERMINATE);
    if (!o) return 0;
    ProcessRecord* r = o->process.get();
    if (!Running(r) || kill(r->pid, SIGKILL) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    r->codeKnown = true;
    r->code = exitCode;
    if (r->child) {
        int status = 0;
        if (waitpid(r->pid, &status, 0) == r->pid) r->ended = true;
    }
    // Another's process goes as soon as the signal lands.
    for (int i = 0; i < 200 && Running(r); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    r->ended = true;
    return 1;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    KernelObject* o = LiveProcess(process, PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION);
    if (!o || !exitCode) return 0;
    ProcessRecord* r = o->process.get();
    if (Running(r)) {
        *exitCode = STILL_ACTIVE;
        return 1;
    }
    if (!r->codeKnown) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    *exitCode = r->code;
    return 1;
}

DWORD WaitForSingleObject(HANDLE object, DWORD ms) {
    KernelObject* o = LiveProcess(object, SYNCHRONIZE);
    if (!o) return WAIT_FAILED;
    if (ms == INFINITE) {
        ms = ProcessWaitLimit();
        if (!g_foreverLogged) {
            g_foreverLogged = true;
            std::fprintf(stderr, "[process] a wait without end is held to %u ms\n", ms);
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int pause = 1;
    for (;;) {
        if (!Running(o->process.get())) return WAIT_OBJECT_0;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return WAIT_TIMEOUT;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(pause, left + 1)));
        pause = std::min(pause * 2, 20);
    }
}

BOOL CloseHandle(HANDLE object) {
    KernelObject* o = Live(object);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    g_handles.erase(o);
    delete o;
    Collect();
    return 1;
}

void SetProcessWaitLimit(DWORD ms) { g_waitLimitMs = ms; }

DWORD ProcessWaitLimit() {
    if (g_waitLimitMs) return g_waitLimitMs;
    const std::string v = EnvSetting("SKH_PROCESS_WAIT_MS");
    char* end = nullptr;
    const unsigned long n = std::strtoul(v.c_str(), &end, 10);
    if (!v.empty() && end && !*end && n > 0 && n < INFINITE) return DWORD(n);
    return 600000;
}

void ExitProcess(DWORD exitCode) {
    std::fflush(nullptr);
    std::exit(int(exitCode & 0xFF));
}

// ---- starting ---------------------------------------------------------------------

BOOL CreateProcess(const char* applicationName, const char* commandLine, const char* currentDirectory,
                   const STARTUPINFO* startup, PROCESS_INFORMATION* info) {
    if (info) *info = PROCESS_INFORMATION{nullptr, 0};
    const std::string_view cmd = commandLine ? commandLine : "";
    if (cmd.size() > kMaxCommandLine) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    StartRequest q;
    if (applicationName && *applicationName) {
        q.winProgram = applicationName;
        q.arguments = SplitCommandLine(cmd, false);
    } else {
        std::vector<std::string> parts = SplitCommandLine(cmd, true);
        if (parts.empty() || parts[0].empty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        q.winProgram = parts[0];
        if (!HasExtension(q.winProgram)) q.winProgram += ".exe";
        q.arguments.assign(parts.begin() + 1, parts.end());
    }
    if (currentDirectory && *currentDirectory) q.winFolder = currentDirectory;
    if (startup && (startup->dwFlags & STARTF_USESHOWWINDOW)) q.showCmd = startup->wShowWindow;
    int pid = 0;
    switch (Spawn(q, &pid)) {
    case StartFault::None: break;
    case StartFault::FileNotFound: SetLastError(ERROR_FILE_NOT_FOUND); return 0;
    case StartFault::PathNotFound: SetLastError(ERROR_PATH_NOT_FOUND); return 0;
    case StartFault::Denied: SetLastError(ERROR_ACCESS_DENIED); return 0;
    case StartFault::NoMemory: SetLastError(ERROR_NOT_ENOUGH_MEMORY); return 0;
    case StartFault::BadFormat: SetLastError(ERROR_BAD_EXE_FORMAT); return 0;
    }
    if (info) {
        info->hProcess = NewProcessHandle(g_records.back(), PROCESS_ALL_ACCESS);
        info->dwProcessId = DWORD(pid);
    }
    return 1;
}

int ShellExecute(const char* verb, const char* file, const char* parameters, const char* directory, int showCmd,
                 int* pid) {
    if (pid) *pid = 0;
    if (verb && *verb) {
        std::string v = verb;
        for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (v != "open") return 31;
    }
    if (!file || !*file) return 2;
    const std::string_view params = parameters ? parameters : "";
    if (params.size() > kMaxCommandLine) return 8;
    StartRequest q;
    q.winProgram = file;
    q.arguments = SplitCommandLine(params, false);
    if (directory && *directory) q.winFolder = directory;
    q.showCmd = showCmd;
    int started = 0;
    switch (Spawn(q, &started)) {
    case StartFault::None: break;
    case StartFault::FileNotFound: return 2;
    case StartFault::PathNotFound: return 3;
    case StartFault::Denied: return 5;
    case StartFault::NoMemory: return 8;
    case StartFault::BadFormat: return 11;
    }
    if (pid) *pid = started;
    return 42;
}

bool AllowProgramStart(const char* winPath) {
    if (!winPath || !*winPath) return false;
    const std::string host = HostPath(winPath);
    struct stat st {};
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return chmod(host.c_str(), (st.st_mode & 07777) | S_IXUSR) == 0;
}

int ShellOpen(const char* program, const char* workingFolder, int* pid) {
    constexpr int kShowMinimisedNoActivate = 7;
    return ShellExecute("open", program, nullptr, workingFolder, kShowMinimisedNoActivate, pid);
}

std::vector<ProcessStart> ProcessStarts() { return {g_starts.begin(), g_starts.end()}; }
void ClearProcessStarts() { g_starts.clear(); }

// ---- by name and id -----------------------------------------------------------

std::vector<int> FindProcesses(const char* name) {
    std::vector<int> out;
    if (!name || !*name) return out;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return out;
    PROCESSENTRY32 e{};
    e.dwSize = sizeof e;
    for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e))
        if (std::strcmp(e.szExeFile, name) == 0) out.push_back(int(e.th32ProcessID));
    CloseHandle(snap);
    return out;
}

int ProcessAlive(int pid) {
    if (pid <= 0) return 0;
    HANDLE h = OpenProcess(PROCESS_TERMINATE, 0, DWORD(pid));
    if (!h) return 0;
    CloseHandle(h);
    return 1;
}

int TerminateProcessId(int pid, int exitCode) {
    if (pid <= 0) return 0;
    HANDLE h = OpenProcess(PROCESS_TERMINATE, 0, DWORD(pid));
    if (!h) return 0;
    const BOOL ok = TerminateProcess(h, DWORD(exitCode));
    CloseHandle(h);
    return ok ? 1 : 0;
}

// ---- command lines ----------------------------------------------------------------

std::vector<std::string> SplitCommandLine(std::string_view text, bool firstIsProgram) {
    std::vector<std::string> out;
    const size_t n = text.size();
    size_t i = 0;
    if (firstIsProgram) {
        while (i < n && Blank(text[i])) ++i;
        if (i < n) {
            std::string prog;
            bool quoted = false;
            for (; i < n && (quoted || !Blank(text[i])); ++i) {
                if (text[i] == '"') quoted = !quoted;
                else prog += text[i];
            }
            out.push_back(prog);
        }
    }
    for (;;) {
        while (i < n && Blank(text[i])) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !Blank(text[i]))) {
            const char c = text[i];
            if (c == '\\') {
                size_t b = 0;
                while (i < n && text[i] == '\\') {
                    ++b;
                    ++i;
                }
                if (i < n && text[i] == '"') {
                    arg.append(b / 2, '\\');
                    if (b % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(b, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < n && text[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += c;
            ++i;
        }
        out.push_back(std::move(arg));
    }
    return out;
}

std::string QuoteArgument(std::string_view arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
            out += '"';
        } else {
            out.append(backslashes, '\\');
            out += c;
        }
        backslashes = 0;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace win
