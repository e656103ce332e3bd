#pragma once
// Shell folders. Documents and application data are Windows paths given by
// the settings SKH_DOCUMENTS and SKH_APPDATA (Windows or host form); the
// default is the host home folder mapped back through the drive map.
namespace win {

// 1 and the folder (Windows form, no trailing "\") in out; 0 when unknown.
int GetDocumentsFolder(char* out, unsigned size);
int GetAppDataFolder(char* out, unsigned size);

} // namespace win
