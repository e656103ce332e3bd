#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
struct KeptLog {
    FILE* fp;
    char winPath[sizeof Log.LogPath];
    uint64_t generation;
    int day;
};
KeptLog Kept;

void CloseKept() {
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

// The kept file while its name and day hold and it has not been removed.
FILE* KeptFile(int day) {
    if (!Kept.fp) return nullptr;
    if (Kept.day != day || Kept.generation != win::PathSettingsGeneration() ||
        std::strcmp(Kept.winPath, Log.LogPath) != 0 || !KeptFileLinked()) {
        CloseKept();
        return nullptr;
    }
    return Kept.fp;
}

// A caller that writes many lines in one go holds the log open: the lines
// then go out together when it lets go, instead of one open, write and
// close each.
struct HeldLog {
    int depth;
    FILE* fp;
    char winPath[sizeof Log.LogPath];
};
HeldLog Held;
char HeldBuffer[1 << 16];

void CloseHeld() {
    if (!Held.fp) return;
    const bool ok = std::fflush(Held.fp) == 0;
    if (std::fclose(Held.fp) != 0 || !ok) {
        Log.Status |= 4;
        ++Log.FailureCount;
    }
    Held.fp = nullptr;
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

struct InitialLog {
    InitialLog() { ResetLogState(); }
} initialLog;

} // namespace

void HoldLogOpen() { ++Held.depth; }

void ReleaseLog() {
    if (Held.depth > 0 && --Held.depth == 0) CloseHeld();
}

void ResetLogState() {
    Held.depth = 0;
    CloseHeld();
    CloseKept();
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
    FILE* fp = held && Held.fp && std::strcmp(Held.winPath, Log.LogPath) == 0 ? Held.fp : nullptr;
    if (!held) fp = KeptFile(day);
    if (!fp) {
        CloseHeld();
        CloseKept();
        fp = OpenLog("a");
        if (!fp) fp = OpenLog("w");
        if (!fp) {
            Log.Status |= 2;
            ++Log.FailureCount;
            Log.LogPath[0] = '\0';
            return -1;
        }
        if (held) {
            std::setvbuf(fp, HeldBuffer, _IOFBF, sizeof HeldBuffer);
            Held.fp = fp;
            std::memcpy(Held.winPath, Log.LogPath, sizeof Held.winPath);
        } else {
            ::fcntl(fileno(fp), F_SETFD, FD_CLOEXEC);   // not for programs it starts
            Kept.fp = fp;
            std::memcpy(Kept.winPath, Log.LogPath, sizeof Kept.winPath);
            Kept.generation = win::PathSettingsGeneration();
            Kept.day = day;
        }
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
        if (std::fputs(line, fp) < 0) {
            Log.Status |= 4;
            ++Log.FailureCount;
        } else {
            Log.Status = 0;
            Log.FailureCount = 0;
        }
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
