#pragma once
// Windows paths to host paths.
//
// The engine builds Windows paths ("C:\FSX\Skyhollow\Config\options.cfg");
// only this layer turns them into host paths. A drive letter maps to a host
// folder (default: every drive to "/"); "\" becomes "/"; each component is
// matched case-insensitively against what is on disk, as on Windows.
//
// Settings (environment, read on first use; the Set* calls override):
//   SKH_DRIVES  "C=/tmp/root;D=/mnt/d"  drive map
//   SKH_CWD     current folder in Windows form ("C:\FSX\Skyhollow\bin")
#include <string>

namespace win {

// Maps a Windows path to a host path. Components that exist on disk in a
// different case resolve to their on-disk spelling; the rest keep theirs.
// A path without a drive letter is relative to the current folder.
std::string HostPath(const char* winPath);

// The inverse of the drive map: "/tmp/root/FSX" -> "C:\FSX" when C maps to
// /tmp/root. Falls back to drive C over "/" for unmapped host paths.
std::string WinPath(const std::string& hostPath);

void SetDriveMap(char drive, const std::string& hostFolder);
void ClearDriveMaps();  // back to the default (every drive to "/")

// Current folder in Windows form, like GetCurrentDirectoryA: returns the
// length written (without NUL), or the size needed when buf is too small.
unsigned GetCurrentDirectory(unsigned size, char* buf);
// Sets the current folder (Windows form); 1 on success, 0 when the folder
// does not exist.
int SetCurrentDirectory(const char* winPath);

} // namespace win
