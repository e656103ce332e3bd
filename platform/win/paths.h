#pragma once
// Windows paths to host paths.
//
// The engine builds Windows paths ("C:\FSX\Skyhollow\Config\options.cfg");
// only this layer turns them into host paths. A drive letter maps to a host
// folder (default: every drive to "/"); "\" becomes "/"; each component is
// matched case-insensitively against what is on disk, as on Windows.
// "/" is read as "\", "." and ".." are resolved (".." stops at the root),
// and a UNC name "\\server\share\x" maps to "/server/share/x".
//
// Settings (environment, read on first use; the Set* calls override):
//   SKH_DRIVES  "C=/tmp/root;D=/mnt/d"  drive map
//   SKH_CWD     current folder in Windows form ("C:\FSX\Skyhollow\bin")
#include <cstdint>
#include <string>
#include <vector>

namespace win {

// Maps a Windows path to a host path. Components that exist on disk in a
// different case resolve to their on-disk spelling; the rest keep theirs.
// A path without a drive letter is relative to the current folder.
// A path found whole is kept, and given again while it still exists and the
// folders where a case variant was chosen are unchanged, so a file opened
// again costs one stat; the answer is always the one a fresh look-up gives.
std::string HostPath(const char* winPath);
// The same, and whether the answer was one kept for a file missing from a
// folder that is still unchanged (a file looked for again and again).
std::string HostPath(const char* winPath, bool* knownMissing);

// The inverse of the drive map: "/tmp/root/FSX" -> "C:\FSX" when C maps to
// /tmp/root; the longest matching mapping wins. Unmapped drives map to "/",
// so a host path under no mapped folder gets the first unmapped drive from
// C on (C itself when C is not mapped) and maps back to the same place.
std::string WinPath(const std::string& hostPath);

// The absolute Windows form of a path, like GetFullPathNameA: made absolute
// against the current folder, "." and ".." resolved, "/" read as "\". The
// spelling is kept as given.
std::string FullPathName(const char* winPath);

// Changes whenever the drive map or the current folder does, so a caller
// may keep a HostPath result until then.
uint64_t PathSettingsGeneration();
void SetDriveMap(char drive, const std::string& hostFolder); // "" unmaps
void ClearDriveMaps();  // back to the default (every drive to "/")
// A whole map in the SKH_DRIVES form, "C=/tmp/root;D=/mnt/d", added to the
// current one. Relative host folders are taken from the host's current
// folder. 1 when every entry was understood; bad entries are skipped.
int SetDriveMapList(const std::string& list);
// The entries of such a map that are no drive and folder, as written.
std::vector<std::string> BadDriveMapEntries(const std::string& list);
// The mapped drives in that form ("" when none is mapped), for a started
// program's SKH_DRIVES.
std::string DriveMapList();

// Current folder in Windows form, like GetCurrentDirectoryA: returns the
// length written (without NUL), or the size needed when buf is too small.
unsigned GetCurrentDirectory(unsigned size, char* buf);
// Sets the current folder (Windows form); 1 on success, 0 when the folder
// does not exist. The host process's own current folder is not changed.
int SetCurrentDirectory(const char* winPath);
// Sets the current folder as the SKH_CWD setting does: taken as given (made
// absolute), the folder need not exist yet. "" goes back to the host's
// current folder mapped through the drive map.
void SetCurrentFolderSetting(const char* winPath);

} // namespace win
