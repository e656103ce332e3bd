#include "engine/core/log.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/clock.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

LogState Log;
char LogBuffer[512];
const char BuildDate[] = __DATE__;
const char BuildTime[] = __TIME__;

namespace {

constexpr int LongText = 4000;        // texts from here on are cut
constexpr int LongLineLimit = 3999;   // a cut line's length before its "\n"
constexpr char LongMark[] = "MBWHSC WF(4000+) ";

void Stamp(char* out, size_t size, const char* format) {
    struct tm t = win::LocalTm();
    if (std::strftime(out, size, format, &t) == 0) out[0] = '\0';
}

bool IsAbsolute(const char* folder) {
    if (folder[0] == '\\' && folder[1] == '\\') return true;
    return folder[0] && folder[1] == ':' && folder[2] == '\\';
}

// <data folder>[\]Logs\ in front of a file name; the data folder is placed
// under the root unless it is absolute.
void LogsFolder(char* out, int size, bool addSlash) {
    out[0] = '\0';
    if (!IsAbsolute(Folders.DataFolder)) scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, Folders.DataFolder);
    if (addSlash) AddTrailingBackslash(out, size);
    BoundedCat(out, size, "Logs\\");
}

// copy > 1 numbers a log started in the same second as an earlier one, so a
// re-run on the same clock (a scenario's virtual start) keeps the last log.
void BuildPaths(bool addSlash, int copy = 1) {
    char stamp[40];
    Stamp(stamp, sizeof stamp, "%Y%m%d_%H%M%S");
    if (copy > 1) {
        char n[16];
        std::snprintf(n, sizeof n, "_%d", copy);
        BoundedCat(stamp, sizeof stamp, n);
    }
    char folder[sizeof Log.LogPath];
    LogsFolder(folder, sizeof folder, addSlash);
    scpy(Log.LogPath, sizeof Log.LogPath, folder);
    BoundedCat(Log.LogPath, sizeof Log.LogPath, Log.Prefix);
    BoundedCat(Log.LogPath, sizeof Log.LogPath, stamp);
    BoundedCat(Log.LogPath, sizeof Log.LogPath, ".log");
    scpy(Log.TrackLogPath, sizeof Log.TrackLogPath, folder);
    BoundedCat(Log.TrackLogPath, sizeof Log.TrackLogPath, "DR_");
    BoundedCat(Log.TrackLogPath, sizeof Log.TrackLogPath, stamp);
    BoundedCat(Log.TrackLogPath, sizeof Log.TrackLogPath, ".log");
}

constexpr int MaxCopies = 99;

void BuildFreshPaths() {
    BuildPaths(true);
    for (int copy = 2; copy <= MaxCopies && win::FileExists(Log.LogPath); ++copy) BuildPaths(true, copy);
}

// The log is opened for every line; mapping its Windows path to the host's
// walks the folders each time, so the mapping is kept while the path and
// the drive map stay the same (and only once an open through it worked).
struct HostLogPath {
    char winPath[sizeof Log.LogPath];
    uint64_t generation;
    std::string host;
};
HostLogPath LogHost;

FILE* OpenLog(const char* mode) {
    const uint64_t generation = win::PathSettingsGeneration();
    const bool known = LogHost.generation == generation && std::strcmp(LogHost.winPath, Log.LogPath) == 0;
    if (!known) {
        LogHost.host = win::HostPath(Log.LogPath);
        std::memcpy(LogHost.winPath, Log.LogPath, sizeof LogHost.winPath);
        LogHost.generation = generation;
    }
    FILE* fp = win::OpenHostFile(LogHost.host, mode);
    if (!fp) LogHost.generation = 0;
    return fp;
}

// Between lines the log stays open, each line flushed to the file as it is
// written, so a program that dies has lost none. It is opened again when its
// name, the drive map or the day changes, after a failed write, and when the
// file was removed under it.
//
// Asking the file's link count before every line costs as much as half the
// write, so where it can the log has the kernel tell it instead: an inotify
// watch on the open file raises a real-time signal at the logging thread
// whenever the file's links change, and only the line after such a signal
// asks. An unlink made by the logging thread itself queues the signal before
// the unlink returns, so the very next line sees it; one made elsewhere is
// seen as soon as the signal lands, no later than the window between a link
// query and its write. Where the watch cannot be had, every line asks.
struct KeptLog {
    FILE* fp = nullptr;
    char winPath[sizeof Log.LogPath] = {};
    uint64_t generation = 0;
    int day = 0;
    int watchFd = -1;        // the inotify descriptor, -1 while every line asks
    int watch = -1;          // its watch on the kept file
    // The watch of the file kept before, emptied but still open: closing an
    // inotify descriptor waits for the kernel to retire its marks, which
    // takes milliseconds, so it is closed at the next reopen instead.
    int retiredFd = -1;
    pthread_t owner{};       // the thread the watch's signal goes to
    bool watchWanted = false;   // a forked child sets up a watch of its own
};
KeptLog Kept;

// A caller that writes many lines in one go holds the log: its lines are
// gathered here and go to the kept file in one write when the holder lets
// go (or the buffer fills, or the kept file is about to be closed).
struct HeldLog {
    int depth;
    size_t len;
    int lines;   // gathered lines, each one lost should the write fail
};
HeldLog Held;
char HeldBuffer[1 << 16];
bool FlushHeld();

bool PollEachLine = false;   // a test's forced fallback
bool Unloading = false;      // past the release below: lines left ask
int InstalledSignal = 0;

// Set by the signal: the next line asks the link count.
std::atomic<bool> LookAgain{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnLogSignal(int) { LookAgain.store(true, std::memory_order_relaxed); }

bool SigioTaken = false;   // SIGIO was at its default and says "look again" too

bool IsOurs(const struct sigaction& sa) {
    return (sa.sa_flags & SA_SIGINFO) == 0 && sa.sa_handler == OnLogSignal;
}

// The real-time signal the watch raises, installed once on one the program
// has left alone (default disposition, not blocked by this thread, which a
// program waiting for it with sigwait would do); 0 when there is none.
int LogSignal() {
    struct sigaction cur{};
    if (InstalledSignal && ::sigaction(InstalledSignal, nullptr, &cur) == 0 && IsOurs(cur)) return InstalledSignal;
    InstalledSignal = 0;
    sigset_t blocked;
    if (::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0) return 0;
    for (int sig = SIGRTMAX; sig >= SIGRTMIN; --sig) {
        if (::sigaction(sig, nullptr, &cur) != 0) continue;
        if ((cur.sa_flags & SA_SIGINFO) || cur.sa_handler != SIG_DFL || sigismember(&blocked, sig)) continue;
        struct sigaction ours{};
        ours.sa_handler = OnLogSignal;
        ours.sa_flags = SA_RESTART;
        sigemptyset(&ours.sa_mask);
        if (::sigaction(sig, &ours, nullptr) != 0) continue;
        InstalledSignal = sig;
        // A full queue of real-time signals makes the kernel send SIGIO in
        // their place, which by default would end the program: left at its
        // default, it says "look again" too.
        if (!SigioTaken && ::sigaction(SIGIO, nullptr, &cur) == 0 && !(cur.sa_flags & SA_SIGINFO) &&
            cur.sa_handler == SIG_DFL && ::sigaction(SIGIO, &ours, nullptr) == 0)
            SigioTaken = true;
        return sig;
    }
    return 0;
}

void DropWatch() {
    if (Kept.watchFd >= 0) ::close(Kept.watchFd);
    Kept.watchFd = -1;
    if (Kept.retiredFd >= 0) ::close(Kept.retiredFd);
    Kept.retiredFd = -1;
}

// Lets go of the watch as the kept file closes: its mark goes now (the
// kernel finishes that on its own), its descriptor, quiet, at the next one.
void RetireWatch() {
    if (Kept.watchFd < 0) return;
    if (Kept.retiredFd >= 0) ::close(Kept.retiredFd);
    const int flags = ::fcntl(Kept.watchFd, F_GETFL);
    if (flags < 0 || ::fcntl(Kept.watchFd, F_SETFL, flags & ~O_ASYNC) != 0 ||
        ::inotify_rm_watch(Kept.watchFd, Kept.watch) != 0) {
        ::close(Kept.watchFd);
        Kept.retiredFd = -1;
    } else {
        Kept.retiredFd = Kept.watchFd;
    }
    Kept.watchFd = -1;
}

// A child shares the parent's watch descriptor, whose signal goes to the
// parent: it lets go of its copy (without touching the shared owner) and
// sets up its own at its next line. The parent's held lines are the
// parent's to write. Only async-signal-safe calls here.
void AfterFork() {
    Held.len = 0;
    Held.lines = 0;
    if (Kept.retiredFd >= 0) ::close(Kept.retiredFd);
    Kept.retiredFd = -1;
    if (Kept.watchFd < 0) return;
    ::close(Kept.watchFd);
    Kept.watchFd = -1;
    Kept.watchWanted = true;
}

bool HandleFork() {
    static bool handled = false;
    if (!handled) handled = ::pthread_atfork(nullptr, nullptr, AfterFork) == 0;
    return handled;
}

// Removals on a network or user-space file system can be made where this
// kernel does not see them: there every line asks.
bool SeenLocally(int fd) {
    struct statfs fs{};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x6969:       // NFS
    case 0x517B:       // SMB
    case 0xFF534D42:   // CIFS
    case 0xFE534D42:   // SMB2
    case 0x65735546:   // FUSE
    case 0x01021997:   // 9P
    case 0x00C36400:   // Ceph
    case 0x5346414F:   // AFS
    case 0x73757245:   // Coda
    case 0x01161970:   // GFS2
    case 0x7461636F:   // OCFS2
    case 0x0BD00BD0:   // Lustre
        return false;
    default:
        return true;
    }
}

// The signal goes to this thread, which must not block it.
bool AimWatchHere(int watchFd, int sig) {
    sigset_t blocked;
    if (::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0 || sigismember(&blocked, sig)) return false;
    struct f_owner_ex owner{F_OWNER_TID, static_cast<pid_t>(::gettid())};
    return ::fcntl(watchFd, F_SETOWN_EX, &owner) == 0;
}

// Watches the kept file itself (through its descriptor, so not whatever now
// has its name). The signal number and owner are set before the descriptor
// turns asynchronous, so a plain SIGIO is never raised.
void WatchKept() {
    Kept.watchWanted = false;
    if (PollEachLine || Unloading || Kept.watchFd >= 0) return;
    const int fd = fileno(Kept.fp);
    const int sig = LogSignal();
    if (sig == 0 || !SeenLocally(fd)) return;
    const int watchFd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watchFd < 0) return;
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    const int flags = ::fcntl(watchFd, F_GETFL);
    const int watch = ::inotify_add_watch(watchFd, self, IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
    if (watch < 0 || flags < 0 ||
        ::fcntl(watchFd, F_SETSIG, sig) != 0 || !AimWatchHere(watchFd, sig) ||
        ::fcntl(watchFd, F_SETFL, flags | O_ASYNC) != 0) {
        ::close(watchFd);
        return;
    }
    if (!HandleFork()) {
        ::close(watchFd);
        return;
    }
    Kept.watchFd = watchFd;
    Kept.watch = watch;
    Kept.owner = ::pthread_self();
    // A removal between the open and the watch is seen by the next line.
    LookAgain.store(true, std::memory_order_relaxed);
}

// Empties the watch's queue, so that it never fills and drops the events
// (and signals) of later changes. False once the watch is gone.
bool DrainWatch() {
    alignas(struct inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(Kept.watchFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 && errno == EAGAIN;
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + at);
            if (ev->mask & IN_IGNORED) return false;
            at += static_cast<ssize_t>(sizeof *ev + ev->len);
        }
    }
}

// A module is unloaded with its log, so nothing may be left to call into
// it: no watch to raise the signal, and the signal back at its default with
// whatever was still pending discarded (which only ignoring it does).
struct SignalRelease {
    ~SignalRelease() {
        FlushHeld();   // a hold never let go of, at the program's end
        Unloading = true;
        DropWatch();
        struct sigaction cur{};
        if (SigioTaken && ::sigaction(SIGIO, nullptr, &cur) == 0 && IsOurs(cur)) {
            struct sigaction back{};
            sigemptyset(&back.sa_mask);
            back.sa_handler = SIG_DFL;
            ::sigaction(SIGIO, &back, nullptr);
            SigioTaken = false;
        }
        if (!InstalledSignal || ::sigaction(InstalledSignal, nullptr, &cur) != 0 || !IsOurs(cur)) return;
        struct sigaction to{};
        sigemptyset(&to.sa_mask);
        to.sa_handler = SIG_IGN;
        ::sigaction(InstalledSignal, &to, nullptr);
        to.sa_handler = SIG_DFL;
        ::sigaction(InstalledSignal, &to, nullptr);
        InstalledSignal = 0;
    }
} signalRelease;

// Held lines still to go are written first: they belong to this file.
void CloseKept() {
    FlushHeld();
    RetireWatch();
    if (Kept.fp) std::fclose(Kept.fp);
    Kept.fp = nullptr;
}

// False once the kept file has no name left. Only the link count is asked
// for: a query of the file's times makes the file system stamp the next
// write's time afresh, which costs that write an inode update.
bool KeptFileLinked() {
    struct statx sx{};
    if (::statx(fileno(Kept.fp), "", AT_EMPTY_PATH, STATX_NLINK, &sx) == 0 && (sx.stx_mask & STATX_NLINK))
        return sx.stx_nlink != 0;
    struct stat st{};
    return ::fstat(fileno(Kept.fp), &st) == 0 && st.st_nlink != 0;
}

// True unless the kept file has lost its last name. Asks only when the
// watch's signal came, when another thread writes (the signal went to the
// one before), or without a watch.
bool KeptStillLinked() {
    if (Kept.watchFd >= 0 && ::pthread_equal(Kept.owner, ::pthread_self())) {
        if (!LookAgain.load(std::memory_order_relaxed)) return true;
    } else if (Kept.watchFd >= 0) {
        const int sig = LogSignal();
        if (sig == 0 || ::fcntl(Kept.watchFd, F_SETSIG, sig) != 0 || !AimWatchHere(Kept.watchFd, sig))
            DropWatch();
        else
            Kept.owner = ::pthread_self();
    }
    if (Kept.watchFd >= 0) {
        // Cleared before the drain and the query, so a change after the
        // query raises it again.
        LookAgain.store(false, std::memory_order_relaxed);
        if (!DrainWatch()) DropWatch();
    }
    if (!KeptFileLinked()) return false;
    if (Kept.watchWanted) WatchKept();
    return true;
}

// The kept file while its name and day hold and it has not been removed.
FILE* KeptFile(int day) {
    if (!Kept.fp) return nullptr;
    if (Kept.day != day || Kept.generation != win::PathSettingsGeneration() ||
        std::strcmp(Kept.winPath, Log.LogPath) != 0 || !KeptStillLinked()) {
        CloseKept();
        return nullptr;
    }
    return Kept.fp;
}

// A line's "HH:MM:SS " and day, formatted again only when the second or the
// time-zone setting changes.
struct LineStamp {
    bool valid;
    int64_t utcSecond;
    bool zoneFixed;
    int zoneMinutes;
    int day;
    char text[16];
};
LineStamp Stamped;

const LineStamp& StampNow() {
    const int64_t ms = win::NowUtcMs();
    const int64_t second = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    int minutes = 0;
    const bool fixed = win::TimeZoneOverride(&minutes);
    if (Stamped.valid && Stamped.utcSecond == second && Stamped.zoneFixed == fixed &&
        (!fixed || Stamped.zoneMinutes == minutes))
        return Stamped;
    struct tm now = win::LocalTm();
    if (std::strftime(Stamped.text, sizeof Stamped.text, "%H:%M:%S ", &now) == 0) Stamped.text[0] = '\0';
    Stamped.day = now.tm_year * 1000 + now.tm_yday;
    // The second the text shows, which the clock may have just passed.
    const long offset = now.tm_gmtoff;
    Stamped.utcSecond = static_cast<int64_t>(timegm(&now)) - offset;
    Stamped.zoneFixed = fixed;
    Stamped.zoneMinutes = minutes;
    Stamped.valid = true;
    return Stamped;
}

// The whole line to the kept file, so it is in the file when this returns.
bool WriteKept(const char* line, size_t len) {
    const int fd = fileno(Kept.fp);
    while (len > 0) {
        const ssize_t n = ::write(fd, line, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        line += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

// The held lines to the kept file; on a failed write each of them is
// counted as a lost line. False then.
bool FlushHeld() {
    if (Held.len == 0) return true;
    const bool ok = Kept.fp && WriteKept(HeldBuffer, Held.len);
    const int lines = Held.lines;
    Held.len = 0;
    Held.lines = 0;
    if (ok) {
        Log.Status = 0;
        Log.FailureCount = 0;
    } else {
        Log.Status |= 4;
        Log.FailureCount += lines;
    }
    return ok;
}

struct InitialLog {
    InitialLog() { ResetLogState(); }
} initialLog;

} // namespace

void SetLogLinkPolling(bool on) {
    PollEachLine = on;
    if (on) DropWatch();
    else if (Kept.fp) Kept.watchWanted = true;
}

bool LogWatchesRemoval() { return Kept.watchFd >= 0; }

void HoldLogOpen() { ++Held.depth; }

void ReleaseLog() {
    if (Held.depth > 0 && --Held.depth == 0 && !FlushHeld()) CloseKept();
}

void ResetLogState() {
    Held.depth = 0;
    CloseKept();
    Held.len = 0;
    Held.lines = 0;
    DropWatch();
    std::memset(&Log, 0, sizeof Log);
    std::strcpy(Log.Tag, "VEXU.EXE:: ");
    std::strcpy(Log.Prefix, "VEXU_");
    LogBuffer[0] = '\0';
}

int CreateLog() {
    if (Log.LogPath[0]) return -1;
    if (std::strlen(Folders.RootFolder) < 2) return -2;
    if (std::strlen(Folders.DataFolder) < 2) return -3;

    BuildFreshPaths();
    FILE* fp = win::OpenFile(Log.LogPath, "w");
    if (!fp) {
        Log.LogPath[0] = '\0';
        Log.TrackLogPath[0] = '\0';
        return -4;
    }
    std::fclose(fp);

    char text[2100];
    std::snprintf(text, sizeof text, "Log-32 Initialization, version %d.%d.%d.%d (%s %s)\n", VersionMajor,
                  VersionMinor, VersionBuild, VersionRevision, BuildDate, BuildTime);
    LogMessage(text);
    char cwd[2048];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    if (n == 0 || n >= sizeof cwd) cwd[0] = '\0';
    std::snprintf(text, sizeof text, "Running from: %s", cwd);
    LogMessage(text);
    return 0;
}

int RestampLog() {
    if (!Log.LogPath[0]) return -1;
    char oldLog[sizeof Log.LogPath];
    char oldTrack[sizeof Log.TrackLogPath];
    scpy(oldLog, sizeof oldLog, Log.LogPath);
    scpy(oldTrack, sizeof oldTrack, Log.TrackLogPath);
    // Already named for this second (a numbered copy included): kept.
    for (int copy = 1; copy <= MaxCopies; ++copy) {
        BuildPaths(true, copy);
        if (std::strcmp(Log.LogPath, oldLog) == 0) return 0;
    }
    BuildFreshPaths();
    if (!win::MoveFile(oldLog, Log.LogPath)) {
        scpy(Log.LogPath, sizeof Log.LogPath, oldLog);
        scpy(Log.TrackLogPath, sizeof Log.TrackLogPath, oldTrack);
        return -1;
    }
    if (win::FileExists(oldTrack)) win::MoveFile(oldTrack, Log.TrackLogPath);
    return 1;
}

int LogGate() {
    if (!Folders.ConfigLoaded) {
        Log.Status |= 1;
        ++Log.FailureCount;
        return -1;
    }
    if (Folders.RootFolder[0] == '\0' && Profile.DispatcherCount == 0) return -1;
    return 0;
}

int LogMessage(const char* text) {
    if (!text) text = "";
    if (LogGate() != 0) return -1;

    char copy[sizeof Log.LastText];
    scpy(copy, sizeof copy, text);
    if (std::strcmp(copy, Log.LastText) == 0 || std::strcmp(copy, Log.TextBeforeLast) == 0) return -2;
    // Only the texts themselves move: the two are compared as strings.
    const size_t copyLen = std::strlen(copy);
    std::memcpy(Log.TextBeforeLast, Log.LastText, std::strlen(Log.LastText) + 1);
    std::memcpy(Log.LastText, copy, copyLen + 1);

    const LineStamp& stamp = StampNow();
    const char* when = stamp.text;
    const int day = stamp.day;

    if (!Log.LogPath[0]) BuildPaths(false);

    const bool held = Held.depth > 0;
    FILE* fp = KeptFile(day);
    if (!fp) {
        CloseKept();
        fp = OpenLog("a");
        if (!fp) fp = OpenLog("w");
        if (!fp) {
            Log.Status |= 2;
            ++Log.FailureCount;
            Log.LogPath[0] = '\0';
            return -1;
        }
        ::fcntl(fileno(fp), F_SETFD, FD_CLOEXEC);   // not for programs it starts
        Kept.fp = fp;
        std::memcpy(Kept.winPath, Log.LogPath, sizeof Kept.winPath);
        Kept.generation = win::PathSettingsGeneration();
        Kept.day = day;
        HandleFork();
        WatchKept();
    }

    char line[sizeof Log.LastText + 64];
    const size_t tagLen = strnlen(Log.Tag, sizeof Log.Tag - 1);
    const size_t whenLen = std::strlen(when);
    std::memcpy(line, Log.Tag, tagLen);
    std::memcpy(line + tagLen, when, whenLen);
    int len = static_cast<int>(tagLen + whenLen);
    line[len] = '\0';
    if (static_cast<int>(std::strlen(text)) >= LongText) {
        len += std::snprintf(line + len, sizeof line - len, "%s", LongMark);
        int room = LongLineLimit - len;
        if (room < 0) room = 0;
        std::memcpy(line + len, copy, static_cast<size_t>(room));
        len += room;
        line[len] = '\0';
    } else {
        std::memcpy(line + len, copy, copyLen + 1);
        len += static_cast<int>(copyLen);
    }
    if (len == 0 || line[len - 1] != '\n') {
        line[len++] = '\n';
        line[len] = '\0';
    }

    if (held) {
        // The status tells of a line once it is in the file, at the flush.
        if (Held.len + static_cast<size_t>(len) > sizeof HeldBuffer && !FlushHeld()) {
            CloseKept();
            Log.Status |= 4;   // this line is lost with the ones before it
            ++Log.FailureCount;
            return 0;
        }
        std::memcpy(HeldBuffer + Held.len, line, static_cast<size_t>(len));
        Held.len += static_cast<size_t>(len);
        ++Held.lines;
        return 0;
    }
    if (!WriteKept(line, static_cast<size_t>(len))) {
        CloseKept();
        Log.Status |= 4;
        ++Log.FailureCount;
    } else {
        Log.Status = 0;
        Log.FailureCount = 0;
    }
    return 0;
}

int WriteLogBuf(int keep) {
    // LogMessage may reuse the LogBuffer, so it gets a copy.
    char text[sizeof LogBuffer];
    std::memcpy(text, LogBuffer, sizeof text);
    text[sizeof text - 1] = '\0';
    const int r = LogMessage(text);
    if (!keep) LogBuffer[0] = '\0';
    return r;
}

int FlushLogBuf() {
    if (LogBuffer[0] == '\0') return -1;
    return WriteLogBuf(0);
}

void FputsBoth(const char* text, FILE* f1, FILE* f2) {
    if (!text) return;
    if (f1) std::fputs(text, f1);
    if (f2) std::fputs(text, f2);
}

int LogF(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(LogBuffer, sizeof LogBuffer, fmt, ap);
    va_end(ap);
    return FlushLogBuf();
}
