#pragma once
// Shell folders. Documents and application data are Windows paths given by
// the settings SKH_DOCUMENTS and SKH_APPDATA (Windows or host form; a host
// form starts with "/" and is mapped back through the drive map each time it
// is asked for). The default is the host home folder mapped back through the
// drive map: $HOME/Documents and $HOME/AppData/Roaming; without HOME,
// "C:\Users\Pilot\Documents" and "C:\Users\Pilot\AppData\Roaming".
// Program Files: SKH_PROGRAMFILES, default "C:\Program Files".
#include <string>

namespace win {

// 1 and the folder (Windows form, no trailing "\") in out; 0 when unknown
// or when it does not fit (out is then empty).
int GetDocumentsFolder(char* out, unsigned size);
int GetAppDataFolder(char* out, unsigned size);
int GetProgramFilesFolder(char* out, unsigned size);

// Override the settings ("" goes back to the default).
void SetDocumentsFolder(const std::string& folder);
void SetAppDataFolder(const std::string& folder);

// Like GetComputerNameA: *size is the buffer size in, the length out; 0 and
// the size needed in *size when it does not fit. SKH_COMPUTERNAME, else the
// host name upper-cased.
int GetComputerName(char* out, unsigned* size);

} // namespace win
