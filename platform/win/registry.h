#pragma once
// The registry, read-only: a small text file named by the setting
// SKH_REGISTRY (empty registry when unset). One value per line:
//   HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\10.0\SetupPath=C:\FSX
// Hives: HKLM, HKCU (also HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER). Lines
// starting with ';' or '#' are comments. Key and value names compare
// case-insensitively. A key "opens" when any value lies under it.
#include <string>

namespace win {

enum class Hive { LocalMachine, CurrentUser };

// 1 when the key exists (opens), 0 otherwise.
int RegKeyExists(Hive hive, const char* key);
// Reads a string value: 0 success (copied, bounded, NUL-terminated),
// 2 when the key or the value does not exist (ERROR_FILE_NOT_FOUND).
int RegQueryString(Hive hive, const char* key, const char* value, char* out, unsigned size);

void SetRegistryFile(const std::string& hostPath);  // "" = empty registry
void ReloadRegistry();

} // namespace win
