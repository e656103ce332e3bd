#include "platform/win/process.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/win/paths.h"

namespace win {

namespace {

void ReapChildren() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// The process's executable file name: argv[0]'s last part, which a
// started program carries whole (the kernel's short name is cut at 15).
bool ExecutableName(int pid, std::string* name, char* state) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* fp = std::fopen(path, "r");
    if (!fp) return false;
    char buf[512];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, fp);
    std::fclose(fp);
    buf[n] = '\0';
    const char* close = std::strrchr(buf, ')');
    *state = close && close[1] == ' ' ? close[2] : '?';

    std::snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    fp = std::fopen(path, "r");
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

int ErrnoToShell(int e) {
    switch (e) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM: return 8;
    case ENOEXEC: return 11;
    default: return 5;
    }
}

}  // namespace

// SKH_PROCESS_ROOT (a host folder) limits the walk to programs started from
// inside it, so tests running side by side do not see each other's.
bool InScope(int pid) {
    const char* root = std::getenv("SKH_PROCESS_ROOT");
    if (!root || !*root) return true;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/exe", pid);
    char exe[4096];
    const ssize_t n = readlink(path, exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = '\0';
    return std::strncmp(exe, root, std::strlen(root)) == 0;
}

std::vector<int> FindProcesses(const char* name) {
    std::vector<int> out;
    if (!name || !*name) return out;
    ReapChildren();
    DIR* d = opendir("/proc");
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (!end || *end || pid <= 0) continue;
        std::string exe;
        char state = '?';
        if (!ExecutableName(static_cast<int>(pid), &exe, &state)) continue;
        if (state == 'Z' || state == 'X') continue;
        if (exe == name && InScope(static_cast<int>(pid))) out.push_back(static_cast<int>(pid));
    }
    closedir(d);
    return out;
}

int ProcessAlive(int pid) { return pid > 0 && kill(pid, 0) == 0 ? 1 : 0; }

int ShellOpen(const char* program, const char* workingFolder, int* pid) {
    if (pid) *pid = 0;
    if (!program || !*program) return 2;
    const std::string exe = HostPath(program);
    const std::string dir = workingFolder && *workingFolder ? HostPath(workingFolder) : std::string();
    struct stat st {};
    if (stat(exe.c_str(), &st) != 0) return ErrnoToShell(errno);
    if (!dir.empty() && stat(dir.c_str(), &st) != 0) return 3;

    // The child reports a failed exec through a pipe that closes on success.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 8;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return 8;
    }
    if (child == 0) {
        close(fds[0]);
        if (!dir.empty() && chdir(dir.c_str()) != 0) {
            const int e = errno;
            (void)!write(fds[1], &e, sizeof e);
            _exit(127);
        }
        const char* slash = std::strrchr(exe.c_str(), '/');
        char* const argv[] = {const_cast<char*>(slash ? slash + 1 : exe.c_str()), nullptr};
        execv(exe.c_str(), argv);
        const int e = errno;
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
        return ErrnoToShell(childErrno);
    }
    if (pid) *pid = static_cast<int>(child);
    return 42;
}

int TerminateProcessId(int pid, int exitCode) {
    (void)exitCode;
    if (pid <= 0 || kill(pid, SIGKILL) != 0) return 0;
    // Our own child is reaped at once so it leaves no zombie behind.
    waitpid(pid, nullptr, 0);
    return 1;
}

} // namespace win
