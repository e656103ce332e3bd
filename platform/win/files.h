#pragma once
// Files and folders over Windows paths. Every call maps its paths through
// HostPath. Results follow the Win32 calls they stand in for: nonzero (1) on
// success, 0 on failure.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/win/errors.h"
#include "platform/win/types.h"

namespace win {

// Every call below that fails also sets GetLastError (errors.h).

// fopen over a Windows path. For a file being created ("w", "a"), the folder
// must exist; the new file's name keeps the given spelling. The text-mode
// letter "t" and a ", ccs=..." tail are accepted and ignored: no line-end
// translation is made, so readers see CRLF files as they are.
FILE* OpenFile(const char* winPath, const char* mode);
// The same over a path HostPath already mapped (a caller opening one file
// many times maps it once).
FILE* OpenHostFile(const std::string& hostPath, const char* mode);

int FileExists(const char* winPath);       // 1 when a regular file is there
int FolderExists(const char* winPath);     // 1 when a folder is there
int DeleteFile(const char* winPath);
// Files and folders; a change of case only ("a.cfg" to "A.CFG") renames.
int MoveFile(const char* from, const char* to);         // fails when `to` exists
int MoveFileReplace(const char* from, const char* to);  // replaces `to` atomically
// The copy goes to a temporary file beside `to` first, so a failed copy
// never leaves half a file; the source's last-write time is kept.
int CopyFile(const char* from, const char* to, int failIfExists);
int CreateDirectory(const char* winPath);   // one level; 0 if it exists or fails
int CreateDirectories(const char* winPath); // every missing level; 1 when it exists after
int RemoveDirectory(const char* winPath);   // an empty folder only
// Last-write time of a file or folder in UTC; 1 when it exists.
int GetFileLastWriteUtc(const char* winPath, SystemTime* out);
int64_t FileSize(const char* winPath);      // -1 when missing

// Writes a whole file safely: the text goes to a temporary file beside the
// target, is flushed, and is renamed over the target. 1 on success; on
// failure the old file is untouched and 0 is returned.
int WriteFileAtomic(const char* winPath, const std::string& content);

// Helper for writers that produce a file with stdio: open a temporary file
// beside the target, write to it, then CommitAtomic renames it over the
// target (or AbortAtomic removes it).
struct AtomicFile {
    FILE* fp = nullptr;
    std::string tempHost;
    std::string targetHost;
    // A text file ("w", "a", WriteFileAtomic) lands in the encoding its
    // target was read in (textfile.h); a binary one ("wb") as written.
    bool text = true;
};
int BeginAtomic(const char* winPath, AtomicFile* out, const char* mode = "w");
int CommitAtomic(AtomicFile* f);   // closes and renames; 1 on success
void AbortAtomic(AtomicFile* f);   // closes and removes the temporary file

// With the writer on, a commit (and a copy that may replace its target)
// checks and writes the bytes at once but hands the sync, the rename over
// the target and the folder's sync to a writer thread, so the caller does
// not wait for the disk. The files are as durable as before, just a little
// later: until the writer is done the target keeps its old contents, as if
// the commit had not begun. Whatever looks at a file still in the writer's
// hands through these calls waits for it first; the program's exit waits
// for them all. A sync or rename that fails there leaves the old file and
// is told on stderr.
void UseCommitWriter(bool on);
bool CommitWriterOn();
void WaitForCommits();   // every commit handed over is finished
// Waits while the writer still has this file (a path HostPath mapped), for
// callers that look at it with host calls of their own.
void WaitForHostFile(const std::string& hostPath);

// Find-first / find-next over a pattern with '*' and '?' in the last
// component ("C:\FSX\Skyhollow\Airlines\*.cfg"); case-insensitive. As on
// Windows, "name.*" also matches "name", "*.*" matches every name, and "."
// and ".." are listed (except in a drive's root) when the pattern matches
// them. Entries come in case-insensitive name order; names of 260
// characters or more are not listed.
struct FindData {
    char cFileName[260];
    int isDirectory;
    int64_t size;
};
struct FindState;
using FindHandle = FindState*;
FindHandle FindFirstFile(const char* winPattern, FindData* out); // nullptr when none
int FindNextFile(FindHandle h, FindData* out);                    // 0 when done
void FindClose(FindHandle h);

} // namespace win
