#pragma once
// The registry, read-only: a small text file named by the setting
// SKH_REGISTRY (empty registry when unset). One value per line:
//   HKLM\Software\Microsoft\Microsoft Games\Flight Simulator\10.0\SetupPath=C:\FSX
// Hives: HKLM, HKCU (also HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER). Lines
// starting with ';' or '#' are comments. Key and value names compare
// case-insensitively. A key "opens" when any value or subkey lies under it;
// a line without "=" ("HKCU\Software\Vendor\App") names a key that has no
// values. "HIVE\key\=data" is the key's default value (value name ""). When
// a value is given twice, the last line wins.
#include <string>

namespace win {

enum class Hive { LocalMachine, CurrentUser };

// 1 when the key exists (opens), 0 otherwise.
int RegKeyExists(Hive hive, const char* key);
// Reads a string value: 0 success (copied, bounded, NUL-terminated),
// 2 when the key or the value does not exist (ERROR_FILE_NOT_FOUND),
// 234 (ERROR_MORE_DATA) when it does not fit; out is then left empty rather
// than holding a cut path. A null value name reads the default value; a null
// out only tests that the value exists.
int RegQueryString(Hive hive, const char* key, const char* value, char* out, unsigned size);

void SetRegistryFile(const std::string& hostPath);  // "" = empty registry
void ReloadRegistry();

} // namespace win
