#pragma once
// The older Administrator's start-up: which simulator it administers and
// where that lives, the module's entry in FSX's module list, the voice
// folders and the installed aircraft, the FSUIPC link and the seed.
#include <string>

namespace legacy {

// The version the start-up logs and the title shows.
constexpr int AdminVersionMajor = 1;
constexpr int AdminVersionMinor = 2;
constexpr int AdminVersionBuild = 0;
constexpr int AdminBeta = 6;

// Every step in order; the results are in AdminState.
void StartAdministrator();

// The sound folder's "?O_name" (first officer) and "?A_name" (flight
// attendant) sub-folders add their names to the voice lists. 0.
int ScanVoiceFolders(const char* folder);
// Each sub-folder's aircraft.cfg (one level) adds an entry to the installed
// aircraft, matched against the product's definitions. 0.
int ScanInstalledAircraft(const char* folder);
// Blanks at the end of text removed in place; the first character stays.
void TrimTrailingBlanks(char* text);
// profile.cfg written; "Profile.cfg Created" logged once it was. The
// writer's result.
int SaveProfile(const char* logged = "Profile.cfg Created");

// What the module-list step did.
enum ModuleListResult {
    ModuleListMissing = 0,    // no DLL.XML to read: nothing done
    ModuleListHasModule = 1,  // it names the module already: left alone
    ModuleListAdded = 2,      // the block was added, the old list kept as DLLXML.BAK
    ModuleListNoEndTag = 3,   // no closing line to put the block before: left alone, the pilot told
    ModuleListOtherKind = 4,  // a document of another type than Launch: left alone, the pilot told
    ModuleListFailed = -1,    // the backup or the new list could not be written: the old list stays
};
// The module's entry in FSX's DLL.XML (application data folder), with the
// old leftover Skyhollow\bin\Admin.dll removed from the root.
int RegisterModule();
// The list's text with each line holding "/SimBase.Document" replaced by
// the module's block and the closing line, ending as the list's first line
// does; every other line as it was. *replaced: how many lines were.
std::string AddModuleBlock(const std::string& text, int* replaced);
// The Type attribute of the list's SimBase.Document element as written,
// "" without one.
std::string ModuleListKind(const std::string& text);
// True when a line of the text names the module's path.
bool NamesModule(const std::string& text);

// The product folders: Config, Airlines and Aircraft under root +
// "Skyhollow\"; Data and Backup as the profile's relative defaults.
void SetProductFolders(const char* root);

} // namespace legacy
