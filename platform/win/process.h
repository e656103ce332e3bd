#pragma once
// Processes: the snapshot walk by executable name, the shell's "open" verb
// for a program file, and ending one process. Executable names compare
// exactly, case included. Process ids are the host's.
#include <vector>

namespace win {

// Ids of the live processes whose executable file name is exactly name
// (zombies excluded); the caller's own finished children are reaped first.
// With the setting SKH_PROCESS_ROOT only programs under that host folder.
std::vector<int> FindProcesses(const char* name);
// 1 when the process exists and may be signalled (opened for termination).
int ProcessAlive(int pid);
// Opens a program (Windows path) with the shell's "open" verb, no
// parameters, in the given working folder (Windows path), minimised and
// without the focus. Returns the shell's result: above 32 started (the new
// process id in *pid), else 2 file not found, 3 path not found, 5 access
// denied, 8 out of memory, 11 bad format.
int ShellOpen(const char* program, const char* workingFolder, int* pid);
// Ends the process (the host gives no exit code to choose; the code is
// logged by callers). 1 ended, 0 it could not be opened.
int TerminateProcessId(int pid, int exitCode);

} // namespace win
