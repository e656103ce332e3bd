#pragma once
// Processes on real host processes: the snapshot walk by executable name,
// opening, ending, waiting for and querying a process, starting programs
// (the create-process form and the shell's open), and ending one's own.
//
// A program is the host file at the mapped Windows path (paths.h); it is
// executed directly, never through a shell, with argv[0] set to its file
// name as on disk ("KORIVX.exe"), which is the executable name the
// snapshot reports. Executable names compare exactly, case included.
// Process ids are the host's.
//
// A started program inherits the environment and, in it, the platform
// settings of this process as they stand: the drive map (SKH_DRIVES), its
// working folder in Windows form (SKH_CWD) and a time zone set here
// (SKH_TZ_MINUTES), beside what is already in the environment (the
// simulator socket, lock-step, ...).
//
// With the setting SKH_PROCESS_ROOT (a host folder) the walks see only
// programs under that folder, so tests running side by side do not see
// each other's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

using DWORD = uint32_t;
using BOOL = int;

struct KernelObject;
using HANDLE = KernelObject*;
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(intptr_t(-1));

constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD SYNCHRONIZE = 0x00100000;
constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFF;

// ---- Snapshot --------------------------------------------------------------
constexpr DWORD TH32CS_SNAPPROCESS = 0x2;
struct PROCESSENTRY32 {
    DWORD dwSize;               // sizeof(PROCESSENTRY32), set by the caller
    DWORD th32ProcessID;
    DWORD th32ParentProcessID;
    DWORD cntThreads;
    char szExeFile[260];        // the executable's file name, cut to fit
};
// Every live process (zombies excluded) at the moment of the call; this
// process's own ended children are collected first. flags must hold
// TH32CS_SNAPPROCESS. INVALID_HANDLE_VALUE on failure.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// 0 with ERROR_NO_MORE_FILES at the end, ERROR_BAD_LENGTH for a dwSize
// that is too small.
BOOL Process32First(HANDLE snapshot, PROCESSENTRY32* entry);
BOOL Process32Next(HANDLE snapshot, PROCESSENTRY32* entry);

// ---- One process -----------------------------------------------------------
// Null on failure: ERROR_INVALID_PARAMETER when there is no such process,
// ERROR_ACCESS_DENIED for another user's process (as for a protected one).
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// Ends the process at once; the exit-code query then reports exitCode.
// Needs PROCESS_TERMINATE. A process that has already ended: 0 with
// ERROR_ACCESS_DENIED.
BOOL TerminateProcess(HANDLE process, DWORD exitCode);
// STILL_ACTIVE while it runs, else its code: the code it exited with, the
// code it was ended with here, or 128 + the signal that killed it. A
// process that was neither started nor ended here and has gone leaves no
// code: 0 with ERROR_ACCESS_DENIED.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
// WAIT_OBJECT_0 once the process has ended, WAIT_TIMEOUT after `ms` on the
// real clock, WAIT_FAILED for a bad handle. INFINITE is held to the wait
// limit (below), logged once on stderr.
DWORD WaitForSingleObject(HANDLE object, DWORD ms);
BOOL CloseHandle(HANDLE object);
// The bound on a wait for ever: SKH_PROCESS_WAIT_MS, default 600000 ms.
void SetProcessWaitLimit(DWORD ms);   // 0 goes back to the setting
DWORD ProcessWaitLimit();
// Ends this process with the code (the host keeps its low 8 bits); open
// files are flushed.
[[noreturn]] void ExitProcess(DWORD exitCode);

// ---- Starting programs -----------------------------------------------------
constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
struct STARTUPINFO {
    DWORD cb;
    DWORD dwFlags;
    uint16_t wShowWindow;
};
struct PROCESS_INFORMATION {
    HANDLE hProcess;            // all access; close it with CloseHandle
    DWORD dwProcessId;
};
// The create-process form. Without applicationName the program is the
// first part of commandLine (quoted, or up to the first blank: a path with
// blanks must be quoted; ".exe" is added to a name without an extension)
// and the rest are its arguments; with applicationName, the whole command
// line is the arguments (callers do not repeat the program in it). The
// arguments are split by the Windows quoting rules. currentDirectory
// (Windows form) is the child's working folder, else this process's
// current folder. 1 started, else 0 with ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NOT_ENOUGH_MEMORY,
// ERROR_BAD_EXE_FORMAT or ERROR_INVALID_PARAMETER (no program, a command
// line of 32767 characters or more: the limit counts its terminator).
BOOL CreateProcess(const char* applicationName, const char* commandLine, const char* currentDirectory,
                   const STARTUPINFO* startup, PROCESS_INFORMATION* info);

// The shell's execute for a program: verb "open" (or null), parameters
// split as above, the working folder (Windows form; null: the current
// folder) and the show mode, which is recorded. Returns above 32 when
// started (the process id in *pid, when given), else 2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 11 bad format,
// 31 a verb other than "open".
int ShellExecute(const char* verb, const char* file, const char* parameters, const char* directory, int showCmd,
                 int* pid = nullptr);
// A program file this process wrote (a download) becomes startable, as any
// program file is on Windows: on the host its owner may execute it. True
// when done.
bool AllowProgramStart(const char* winPath);
// Opens a program with no parameters in the working folder, minimised
// without the focus: ShellExecute("open", ...).
int ShellOpen(const char* program, const char* workingFolder, int* pid);

// What was started here, the last 64 starts, oldest first.
struct ProcessStart {
    std::string program;                 // host path executed
    std::vector<std::string> arguments;  // argv[1..]
    std::string folder;                  // host working folder
    int showCmd = -1;                    // -1: none given
    int processId = 0;
};
std::vector<ProcessStart> ProcessStarts();
void ClearProcessStarts();

// ---- By name and id --------------------------------------------------------
// Ids of the live processes whose executable file name is exactly name.
std::vector<int> FindProcesses(const char* name);
// 1 when the process exists and may be opened for termination.
int ProcessAlive(int pid);
// Opens and ends one process with the code. 1 ended, 0 it could not be
// opened or ended.
int TerminateProcessId(int pid, int exitCode);

// ---- Command lines ---------------------------------------------------------
// Splits by the Windows rules: blanks and tabs separate; "..." groups;
// 2n backslashes before a quote give n and the quote groups, 2n+1 give n
// and a literal quote; other backslashes are literal; "" inside a group is
// a literal quote. With firstIsProgram the first part is a program name:
// quoted up to the next quote, else up to the first blank, no escapes.
std::vector<std::string> SplitCommandLine(std::string_view text, bool firstIsProgram);
// One argument written so that SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view arg);

} // namespace win
