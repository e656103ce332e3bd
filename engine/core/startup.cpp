/*
 * Finds which simulator the program belongs to and its root folder, then loads the profile and
 * options from there. FindSimulator drives the search: the current directory gives two spellings
 * of a candidate folder, the profile there may settle the simulator, and otherwise registry paths,
 * executables on disk and the user's answers are tried in turn. The steps share Sim and Folders,
 * and each detection step runs only while Sim.InterfaceKind is 0, so an earlier find wins. The
 * root must be set before LoadCfg, which reads from it.
 */
#include "engine/core/startup.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/device/window.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"

win::HWND StartupOwner = nullptr;

// Indexed like Folders.SimPaths, Folders.SimKeys and Sources: FSX, FSX Steam Edition, Prepar3D v2
// to v5, then FS9. A change of order in one has to be made in the others.
const char* const SimValueNames[7] = {"SetupPath", "AppPath", "SetupPath", "SetupPath", "AppPath", "AppPath", "EXE Path"};

namespace {

// Open-file dialog flags.
constexpr unsigned OFN_HIDEREADONLY = 0x4;
constexpr unsigned OFN_SHOWHELP = 0x10;
constexpr unsigned OFN_ENABLEHOOK = 0x20;
constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
constexpr unsigned OFN_EXPLORER = 0x80000;
// With a hook installed the dialog can be resized only when this flag is given.
constexpr unsigned OFN_ENABLESIZING = 0x800000;

// Indexed by text number; each text describes the code that maps to it.
const char* const CommDlgTexts[30] = {
    "",
    "The dialog box could not be created.",                        // 0xFFFF
    "The dialog box structure has an invalid size.",               // 1
    "The dialog box could not be initialised.",                    // 2
    "The dialog box template could not be found.",                 // 3
    "The dialog box was given an invalid instance handle.",        // 4
    "A dialog box string resource could not be loaded.",           // 5
    "A dialog box resource could not be found.",                   // 6
    "A dialog box resource could not be loaded.",                  // 7
    "The dialog box could not lock a resource.",                   // 8
    "The dialog box could not allocate memory.",                   // 9
    "The dialog box could not lock its memory.",                   // 10
    "The dialog box was given no hook procedure.",                 // 11
    "The printer dialog failed to set up.",                        // 0x1001
    "The printer dialog failed to parse its strings.",             // 0x1002
    "The printer dialog could not return the default printer.",    // 0x1003
    "The printer dialog could not load the printer driver.",       // 0x1004
    "The printer driver could not give its device settings.",      // 0x1005
    "The printer dialog could not be initialised.",                // 0x1006
    "The printer dialog found no printers.",                       // 0x1007
    "The printer dialog found no default printer.",                // 0x1008
    "The printer names and device settings do not match.",         // 0x1009
    "The printer dialog could not create a device context.",       // 0x100A
    "The printer could not be found.",                             // 0x100B
    "The font dialog found no fonts.",                             // 0x2001
    "The file dialog could not subclass a list box.",              // 0x3001
    "The file name is not valid.",                                 // 0x3002
    "The file name buffer is too small.",                          // 0x3003
    "",
    "The dialog box failed for an unknown reason.",                // any other
};

// The value name of each is SimValueNames's, under either key.
const InstallKey Sources[7] = {
    {win::Hive::LocalMachine, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath",
     win::Hive::LocalMachine, nullptr, "SetupPath", false, "FSX-Key: %s", nullptr},
    {win::Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath",
     win::Hive::CurrentUser, nullptr, "AppPath", false, "FSXSE-Key: %s", nullptr},
    {win::Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v2", "SetupPath",
     win::Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", "SetupPath", false, "P3D2-Key1: %s",
     "P3D2-Key2: %s"},
    {win::Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v3", "SetupPath",
     win::Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v3", "SetupPath", false, "P3D3-Key1: %s",
     "P3D3-Key2: %s"},
    {win::Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", win::Hive::LocalMachine,
     "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", true, "P3D4-Key1: %s", "P3D4-Key2: %s"},
    {win::Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v5", "AppPath", win::Hive::LocalMachine,
     "Software\\Lockheed Martin\\Prepar3D v5", "AppPath", true, "P3D5-Key1: %s", "P3D5-Key2: %s"},
    {win::Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path",
     win::Hive::CurrentUser, nullptr, "EXE Path", false, "FS9-Key: %s", nullptr},
};

} // namespace

// Reads one install path: upper-cased with a trailing "\", empty when the
// key opens without the value. True when the key opened.
bool ReadInstallPath(win::Hive hive, const char* key, const char* value, char* out) {
    // Cleared first, so a missing key and a missing value both leave an empty path; only the
    // return value tells them apart. The caller's buffer must hold 260 characters.
    out[0] = '\0';
    if (!win::RegKeyExists(hive, key)) return false;
    char buf[260];
    if (win::RegQueryString(hive, key, value, buf, sizeof buf) == 0 && buf[0]) {
        scpy(out, 260, buf);
        // MatchRegistry compares with strcmp against the upper-cased current directory, so case
        // and the final "\" have to agree.
        MakeUpper(out);
        AddTrailingBackslash(out, 260);
    }
    return true;
}

void ReadSimInstallKeys(const InstallKey keys[7], bool withPath, const char* usedValues[7]) {
    for (int i = 0; i < 7; ++i) {
        const InstallKey& k = keys[i];
        char* path = Folders.SimPaths[i];
        scpy(Folders.SimKeys[i], sizeof Folders.SimKeys[i], k.key);
        if (usedValues) usedValues[i] = k.value;
        const char* found = k.found;
        // An opened key without the value ends the search for Prepar3D v2 and v3 but not for v4
        // and v5, whose entries in Sources set fallbackWhenEmpty and go on to the local machine
        // key.
        const bool opened = ReadInstallPath(k.hive, k.key, k.value, path);
        // No path: the second key, where there is one (a first key that
        // opened without the value counts only with fallbackWhenEmpty).
        if (!path[0] && k.fallback && (k.fallbackWhenEmpty || !opened)) {
            // The key text follows the key that was read, for the later lines.
            scpy(Folders.SimKeys[i], sizeof Folders.SimKeys[i], k.fallback);
            if (usedValues) usedValues[i] = k.fallbackValue;
            found = k.fallbackFound;
            ReadInstallPath(k.fallbackHive, k.fallback, k.fallbackValue, path);
        }
        // found doubles as the log text, so an entry with a null one still fills its path but logs
        // nothing.
        if (!path[0] || !found) continue;
        if (withPath)
            LogF(found, path);
        else
            LogMessage(found);
    }
}

namespace {

void ReadRegistry() { ReadSimInstallKeys(Sources, true, nullptr); }

// One install folder and the Sim values it stands for. A p3d of 0 means not Prepar3D; version 2 is
// held as 1, while 3 to 5 keep their own numbers.
struct SimMatch {
    int index;        // into Folders.SimPaths
    int simType;
    int steam;
    int p3d;
    const char* name; // for the note
};

// The comparison order: FS2004, FSX, FSX Steam Edition, Prepar3D v2..v5.
const SimMatch Matches[7] = {
    {SIMPATH_FS9, 9, 0, 0, "FS9"},     {SIMPATH_FSX, 10, 0, 0, "FSX"},   {SIMPATH_FSXSE, 10, 1, 0, "FSXSE"},
    {SIMPATH_P3D2, 10, 0, 1, "P3D2"},  {SIMPATH_P3D3, 10, 0, 3, "P3D3"}, {SIMPATH_P3D4, 10, 0, 4, "P3D4"},
    {SIMPATH_P3D5, 10, 0, 5, "P3D5"},
};

// A nonzero type ends the search, since Undetected tests InterfaceKind; FindSimulator passes 0 to
// start it.
void SetSimType(int type) {
    Sim.SimVersion = type;
    Sim.InterfaceKind = type;
}

void SetRoot(const char* folder) { scpy(Folders.RootFolder, sizeof Folders.RootFolder, folder); }

// A root found from the simulator's own folder: every path is built as root
// + folder, so the root needs its final "\".
void SetFolderRoot(const char* folder) {
    SetRoot(folder);
    // An empty folder stays empty instead of becoming "\", which would name the top of the current
    // drive.
    if (Folders.RootFolder[0]) AddTrailingBackslash(Folders.RootFolder, sizeof Folders.RootFolder);
}

bool Undetected() { return Sim.InterfaceKind == 0; }

bool MatchRegistry(const char* candidate, bool parenthesised, char* note, int noteSize) {
    bool matched = false;
    // The loop does not stop at a match: if two entries hold the same folder, the later one in
    // Matches overwrites the type, version and note.
    for (const SimMatch& m : Matches) {
        const char* path = Folders.SimPaths[m.index];
        if (!path[0] || std::strcmp(candidate, path) != 0) continue;
        SetSimType(m.simType);
        Sim.Steam = m.steam;
        Sim.P3dVersion = m.p3d;
        SetRoot(candidate);
        LoadCfg();
        std::snprintf(note, noteSize,
                      parenthesised ? "%s detected in (%s) via registry entry." : "%s detected in %s via registry entry.",
                      m.name, Folders.RootFolder);
        if (m.p3d) WriteP3dInfo();
        matched = true;
    }
    return matched;
}

} // namespace

bool AskSimulatorQuestions(const SimQuestion* questions, int count, int firstPlace, int total, win::HWND owner,
                           char* note, int noteSize) {
    // Stops at the first Yes; if all are answered No, Sim and the root are left as they were.
    // firstPlace and total serve the title, so a list can be part of a longer series: firstPlace 1
    // with i at 2 and a total of 7 shows "3/7".
    for (int i = 0; i < count; ++i) {
        const SimQuestion& q = questions[i];
        char title[64];
        std::snprintf(title, sizeof title, "Simulator not found - %d/%d", firstPlace + i, total);
        if (win::MessageBox(owner, q.text, title, win::MB_YESNO) != win::IDYES) continue;
        Sim.Msfs = 0;
        SetSimType(q.simType);
        Sim.Steam = q.steam;
        Sim.P3dVersion = q.p3d;
        // The path is empty when the registry gave none for this simulator. FindSimulator then
        // sees an empty root and asks the user to browse for it.
        SetRoot(Folders.SimPaths[q.index]);
        LoadCfg();
        std::snprintf(note, static_cast<size_t>(noteSize), q.note, Folders.RootFolder);
        if (q.p3d) WriteP3dInfo();
        return true;
    }
    return false;
}

void LogDiscovery(const char* const valueNames[7], bool fs9Tagged, const char* first, const char* second) {
    static const char* const Forms[7] = {"FSX %s", "FSXSE %s", "P3D2 %s", "P3D3 %s", "P3D4 %s", "P3D5 %s", "FS9 %s"};
    for (int i = 0; i < 7; ++i) LogF(Forms[i], Folders.SimKeys[i]);
    for (int i = 0; i < 7; ++i) LogF(i == 6 && !fs9Tagged ? " %s" : Forms[i], valueNames[i] ? valueNames[i] : "");
    LogF("CurDir %s", first);
    LogF("CurDir2 %s", second);
    for (int i = 0; i < 7; ++i) LogF(Forms[i], Folders.SimPaths[i]);
}

bool FilePresent(const char* folder, const char* name, bool separator) {
    char path[2400];
    scpy(path, sizeof path, folder);
    if (separator) AddTrailingBackslash(path, sizeof path);
    BoundedCat(path, sizeof path, name);
    // Opening stands in for an existence test, so a file that is there but cannot be opened for
    // reading counts as absent.
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

namespace {

bool Ask(const char* title, const char* question) {
    return win::MessageBox(StartupOwner, question, title, win::MB_YESNO) == win::IDYES;
}

// Executables in the first candidate. The bin-folder start (EXE notes) and
// the simulator-folder start (DLL notes) differ in the questions asked.
bool FindExecutables(const char* candidate, bool fromBin, char* note, int noteSize) {
    const char* via = fromBin ? "EXE" : "DLL";
    // The bin start passes a folder that already ends in "\"; the other may not, so the separator
    // is added for the tests and, through SetFolderRoot, for the root.
    const bool sep = !fromBin;
    auto root = [fromBin](const char* folder) { fromBin ? SetRoot(folder) : SetFolderRoot(folder); };
    if (FilePresent(candidate, "PREPAR3D.EXE", sep)) {
        SetSimType(10);
        root(candidate);
        LoadCfg();
        int version = LoadP3dVersion();
        // The user is asked when the loaded version is below 1. No to each question gives 1, the
        // value Matches uses for Prepar3D v2.
        if (fromBin && version < 1) {
            if (Ask("Prepar3d Detected", "Are you using P3D Version 5?")) version = 5;
            else if (Ask("Prepar3d Detected", "Are you using P3D Version 4?")) version = 4;
            else if (Ask("Prepar3d Detected", "Are you using P3D Version 3?")) version = 3;
            else version = 1;
        } else if (!fromBin && version == 0) {
            if (Ask("Prepar3d Detected", "Are you using P3D Version 4?")) version = 4;
            else if (Ask("Prepar3d Detected", "Are you using P3D Version 3?")) version = 3;
            else version = 1;
            Sim.P3dVersion = version;
            WriteP3dInfo();
        }
        Sim.P3dVersion = version;
        std::snprintf(note, noteSize, "P3D(%d) detected in %s via %s.", version, Folders.RootFolder, via);
        return true;
    }
    Sim.Steam = 0;
    // Tested before FSX.EXE, which the Steam edition has as well; the other order would take it
    // for the boxed one.
    if (FilePresent(candidate, "FSXSECONFIG.EXE", sep)) {
        Sim.Steam = 1;
        SetSimType(10);
        root(candidate);
        LoadCfg();
        std::snprintf(note, noteSize, "FSXSE detected in %s via %s.", Folders.RootFolder, via);
        return true;
    }
    if (FilePresent(candidate, "FSX.EXE", sep)) {
        SetSimType(10);
        root(candidate);
        LoadCfg();
        std::snprintf(note, noteSize, "FSX detected in %s via %s.", Folders.RootFolder, via);
        return true;
    }
    char folder[2048];
    // Works on a copy since the text is cut: "C:\FS9\MODULES" becomes "C:\FS9\". The upper-case
    // search fits the upper-cased current directory.
    scpy(folder, sizeof folder, candidate);
    if (!fromBin) {
        // Started from the simulator's module folder.
        if (char* modules = std::strstr(folder, "MODULES")) *modules = '\0';
    }
    if (FilePresent(folder, "FS9.EXE", sep)) {
        SetSimType(9);
        root(folder);
        LoadCfg();
        std::snprintf(note, noteSize, "FS9 detected in %s via %s.", Folders.RootFolder, via);
        return true;
    }
    return false;
}

// The numbers are the path index, type, Steam flag and Prepar3D version; they match those in
// Matches and have to be kept in step with it. The order here is the order of asking.
const SimQuestion Questions[7] = {
    {"Are you using FSX (Boxed)?", SIMPATH_FSX, 10, 0, 0, "FSX specified in %s."},
    {"Are you using FSX (Steam Edition)?", SIMPATH_FSXSE, 10, 1, 0, "FSXSE specified in %s."},
    {"Are you using P3D (Version 2)?", SIMPATH_P3D2, 10, 0, 1, "P3D2 specified in %s."},
    {"Are you using P3D (Version 3)?", SIMPATH_P3D3, 10, 0, 3, "P3D3 specified in %s."},
    {"Are you using P3D (Version 5)?", SIMPATH_P3D5, 10, 0, 5, "P3D5 specified in %s."},
    {"Are you using P3D (Version 4)?", SIMPATH_P3D4, 10, 0, 4, "P3D4 specified in %s."},
    {"Are you using FS9?", SIMPATH_FS9, 9, 0, 0, "FS9 specified in %s."},
};

void RootFolderName() {
    char work[2048];
    scpy(work, sizeof work, Folders.RootFolder);
    size_t len = std::strlen(work);
    // Without this the text after the last "\" would be empty. "C:\GAMES\FSX\" gives "FSX", and
    // "C:\" gives "C:" as no separator is left.
    if (len && work[len - 1] == '\\') work[--len] = '\0';
    const char* slash = std::strrchr(work, '\\');
    scpy(Folders.RootFolderName, sizeof Folders.RootFolderName, slash ? slash + 1 : work);
}

// One round of the folder test: create, rename, read back, delete.
int TestOneFolder(const char* folder, const char* first, const char* second, int base, bool dataCodes) {
    char a[2400], b[2400];
    scpy(a, sizeof a, folder);
    BoundedCat(a, sizeof a, first);
    scpy(b, sizeof b, folder);
    BoundedCat(b, sizeof b, second);

    FILE* fp = win::OpenFile(a, "w");
    // base keeps the two tests apart: the configuration folder reports -1 to -4 and the data
    // folder, with base 10, -11 to -14. Step 1 stands for creating, writing and closing.
    if (!fp) return -(base + 1);
    const bool written = std::fputs("Testing123\n", fp) >= 0;
    // Buffered text may reach the disk only at the close, so a full disk can show up here rather
    // than in fputs. The close comes first in the condition, so the file is closed after a failed
    // write too.
    if (std::fclose(fp) != 0 || !written) return -(base + 1);

    // A leftover from an interrupted run would make the rename fail, as MoveFile does not replace
    // an existing file.
    if (win::FileExists(b)) win::DeleteFile(b);
    if (!win::MoveFile(a, b)) return -(base + 2);

    fp = win::OpenFile(b, "r");
    // For the data folder a renamed file that cannot be reopened shares the rename's code, -12;
    // the configuration folder gives -3.
    if (!fp) return dataCodes ? -(base + 2) : -(base + 3);
    char line[64] = {};
    const bool same = std::fgets(line, sizeof line, fp) && std::strcmp(line, "Testing123\n") == 0;
    std::fclose(fp);
    if (!same) return -(base + 3);

    win::DeleteFile(b);
    // DeleteFile's result is not looked at; a file that still opens is what shows the delete
    // failed.
    fp = win::OpenFile(b, "r");
    if (fp) {
        std::fclose(fp);
        return -(base + 4);
    }
    return 0;
}

} // namespace

int LoadCfg() {
    int r = ReadProfile("profile.cfg");
    if (r >= 0) {
        LogMessage("LoadOptions-3.5");
    } else {
        // A profile.cfg that is there but unreadable is the pilot's: the run
        // takes base.cfg in memory and leaves the file as it is.
        const bool keepProfile = r == -2;
        // Reuses r, so whether profile.cfg was unreadable has to be noted before this call.
        r = ReadProfile("base.cfg");
        // Leaves before the options and economics are loaded, so a failed root loads neither and
        // FindSimulator can try its second spelling.
        if (r < 0) return r;
        if (!keepProfile) WriteCfg("profile.cfg");
        LogMessage("LoadOptions-3");
    }
    LoadOptions();
    LoadEconomics();
    return r;
}

void FindSimulator() {
    if (Folders.RootFolder[0] == '\0') {
        SetSimType(0);
        char cwd[2048] = {};
        const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
        // GetCurrentDirectory returns the size it needs when the buffer is too small, so a result
        // of 2048 or more means the buffer holds no usable path.
        if (n >= sizeof cwd) cwd[0] = '\0';
        MakeUpper(cwd);
        char* first = Folders.CurrentDir1;
        char* second = Folders.CurrentDir2;
        scpy(first, sizeof Folders.CurrentDir1, cwd);
        Folders.ProductFolderFound = 0;
        // Started in "C:\FSX\SKYHOLLOW\BIN", the first candidate becomes "C:\FSX\".
        if (char* bin = std::strstr(first, "SKYHOLLOW\\BIN")) {
            *bin = '\0';
            Folders.ProductFolderFound = 1;
        }
        scpy(second, sizeof Folders.CurrentDir2, first);
        if (Folders.ProductFolderFound) AddTrailingBackslash(first, sizeof Folders.CurrentDir1);
        // The two candidates are the same folder with and without the final "\": "C:\FSX\" pairs
        // with "C:\FSX", and "C:\FSX\MODULES" with "C:\FSX\MODULES\". The one that ends in "\" is
        // the one that can equal a registry path.
        const size_t len1 = std::strlen(first);
        if (len1 == 0 || first[len1 - 1] != '\\') {
            AddTrailingBackslash(second, sizeof Folders.CurrentDir2);
        } else {
            const size_t len2 = std::strlen(second);
            if (len2 && second[len2 - 1] == '\\') second[len2 - 1] = '\0';
        }

        if (!Folders.ConfigLoaded) {
            SetRoot(first);
            if (LoadCfg() < 0) {
                SetRoot(second);
                LoadCfg();
            }
            LogMessage("Configuration Loaded");
        }
    }

    LogF("VEXU.EXE %d.%d.%d (%s %s) Initializing", VersionMajor, VersionMinor, VersionBuild, BuildDate, BuildTime);

    if (Sim.Msfs) {
        LogF("MSFS Detected - root Folder is %s", Folders.RootFolder);
        SetOptionsForMsfs();
        return;
    }

    char note[2400] = {};
    const char* first = Folders.CurrentDir1;
    const char* second = Folders.CurrentDir2;

    // A simulator that is already known skips this, so the registry is not read on that path and
    // SimPaths is not filled here.
    if (Undetected()) ReadRegistry();
    if (Undetected() && Folders.ProductFolderFound) MatchRegistry(first, false, note, sizeof note);
    if (Undetected()) MatchRegistry(second, true, note, sizeof note);
    if (Undetected() && Folders.ProductFolderFound) FindExecutables(first, true, note, sizeof note);
    if (Undetected()) FindExecutables(first, false, note, sizeof note);
    if (Undetected()) {
        // No to all seven ends the search with InterfaceKind still 0, and the root folder's name
        // is then not worked out.
        if (!AskSimulatorQuestions(Questions, 7, 1, 7, StartupOwner, note, sizeof note)) return;
    }

    if (Folders.RootFolder[0] == '\0') {
        char chosen[260] = {};
        if (!BrowseForFile(StartupOwner, "Please browse and select your simulator - FS9.EXE, FSX.EXE or PREPAR3D.EXE",
                           chosen, sizeof chosen, "*.EXE", ".EXE files\0*.EXE\0\0"))
            return;
        SetRoot(Folders.ChosenFileFolder);
        LoadCfg();
        std::snprintf(note, sizeof note, "Simulator specified in %s", Folders.RootFolder);
    }

    RootFolderName();
    LogMessage("LoadOptions-1");
    LoadOptions();

    // Follows LoadOptions because the switch is one of the options.
    if (Options.EnableDiscoveryLogging) LogDiscovery(SimValueNames, true, Folders.CurrentDir1, Folders.CurrentDir2);

    if (note[0]) LogMessage(note);
    LogF("Root Folder is %s", Folders.RootFolderName);
}

int TestFolderAccess() {
    char config[2400];
    scpy(config, sizeof config, Folders.RootFolder);
    BoundedCat(config, sizeof config, Folders.ConfigFolder);
    int r = TestOneFolder(config, "test.cfg", "test1.cfg", 0, false);
    if (r < 0) return r;

    char data[2400] = {};
    // A second character of ":" marks a full path: "D:\DATA" is used as it is, while "DATA" is
    // joined to the root.
    if (Folders.DataFolder[0] && Folders.DataFolder[1] == ':') {
        scpy(data, sizeof data, Folders.DataFolder);
    } else {
        scpy(data, sizeof data, Folders.RootFolder);
        BoundedCat(data, sizeof data, Folders.DataFolder);
    }
    AddTrailingBackslash(data, sizeof data);
    r = TestOneFolder(data, "test.log", "test1.log", 10, true);
    if (r < 0) return r;
    return 1;
}

int GetMyDocuments() {
    char folder[260] = {};
    if (!win::GetDocumentsFolder(folder, sizeof folder) || !folder[0]) return -1;
    scpy(Folders.DocumentsFolder, sizeof Folders.DocumentsFolder, folder);
    return 1;
}

int BrowseForFile(win::HWND owner, const char* title, char* fileOut, int fileOutSize, const char* initialFile,
                  const char* filter) {
    char file[260] = {};
    char fileTitle[260] = {};
    scpy(file, sizeof file, initialFile ? initialFile : "");
    win::OpenFileName ofn;
    ofn.owner = owner;
    ofn.file = file;
    ofn.fileSize = sizeof file;
    ofn.fileTitle = fileTitle;
    ofn.fileTitleSize = sizeof fileTitle;
    ofn.filter = filter;
    ofn.initialDir = "C:\\";
    ofn.title = title;
    ofn.flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    ofn.hook = OfnHook;
    if (!win::GetOpenFileName(&ofn)) {
        // Cancel also comes back as failure, but with code 0, for which CommDlgErrorBox shows
        // nothing.
        CommDlgErrorBox(win::CommDlgExtendedError(), owner);
        return 0;
    }
    if (fileOut && fileOutSize > 0) {
        const char* name = fileTitle[0] ? fileTitle : file;
        if (!fileTitle[0]) {
            if (const char* slash = std::strrchr(file, '\\')) name = slash + 1;
        }
        scpy(fileOut, fileOutSize, name);
    }
    char folder[260];
    scpy(folder, sizeof folder, file);
    // Keeps the "\", as the caller uses the folder as a root: "C:\FSX\FSX.EXE" gives "C:\FSX\".
    if (char* slash = std::strrchr(folder, '\\')) slash[1] = '\0';
    else folder[0] = '\0';
    scpy(Folders.ChosenFileFolder, sizeof Folders.ChosenFileFolder, folder);
    return 1;
}

int CommDlgErrorTextId(unsigned code) {
    if (code == 0xFFFF) return 1;
    // Ids follow the order of CommDlgTexts, so a text added there moves these offsets. Code 3
    // gives 4.
    if (code >= 1 && code <= 11) return static_cast<int>(code) + 1;
    // 0x1003 gives 2 + 13 = 15, the text about returning the default printer.
    if (code >= 0x1001 && code <= 0x100B) return static_cast<int>(code - 0x1001) + 13;
    if (code == 0x2001) return 24;
    if (code >= 0x3001 && code <= 0x3003) return static_cast<int>(code - 0x3001) + 25;
    // Codes outside the ranges, 0 included, get the last text; CommDlgErrorBox returns early on 0.
    return 29;
}

void CommDlgErrorBox(unsigned code, win::HWND owner, const char* caption) {
    if (code == 0) return;
    win::MessageBox(owner, CommDlgTexts[CommDlgErrorTextId(code)], caption, win::MB_OK);
}
