#pragma once
// The program log: one plain-text file per run in <data folder>\Logs.
#include <cstdio>

struct LogState {
    char LogPath[260];
    char TrackLogPath[260];
    char LastText[4096];
    char TextBeforeLast[4096];
    int Status;        // 1 text before configuration, 2 open failed, 4 write failed
    int FailureCount;
    char Tag[32];      // "VEXU.EXE:: " by default; each deliverable sets its own
    char Prefix[16];   // "VEXU_" by default
};
extern LogState Log;

// The program's version, written into the log's first line.
constexpr int VersionMajor = 1;
constexpr int VersionMinor = 8;
constexpr int VersionBuild = 3;
constexpr int VersionRevision = 0;
extern const char BuildDate[];  // __DATE__ of the build
extern const char BuildTime[];  // __TIME__ of the build

// The shared 512-byte message buffer.
extern char LogBuffer[512];

// Starts the run's log <prefix><yyyymmdd_hhmmss>.log on the program's clock;
// a name already taken gets _2, _3, ... so no earlier log is replaced.
int CreateLog();
// Renames the open log (and its track log) to the present time on the
// program's clock, for a program whose clock was set after the log was
// started. 1 renamed, 0 the name holds, -1 no log or the rename failed.
int RestampLog();
int LogMessage(const char* text);
// The checks LogMessage makes before it writes anything: 0 when a text
// would be written, -1 when not (the refusal counted as LogMessage counts
// it). A caller that would format a text only to have it refused asks first.
int LogGate();
// Between these the log stays open and its lines go out together at the
// release (the file is complete again once the last holder lets go). For a
// caller that writes many lines at once; holds nest.
void HoldLogOpen();
void ReleaseLog();
int WriteLogBuf(int keep);
int FlushLogBuf();
void FputsBoth(const char* text, FILE* f1, FILE* f2);

// Formats into LogBuffer (bounded, 511 characters) and flushes it.
int LogF(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// For tests: on, every line asks the kept log's link count, as where the
// kernel cannot tell the log of a removal; off, the log watches again.
void SetLogLinkPolling(bool on);
// True while the kernel tells the kept log of a removal.
bool LogWatchesRemoval();

// Back to the state of a new run: no path, empty repeat memory, status 0,
// the device program's tag and prefix.
void ResetLogState();
