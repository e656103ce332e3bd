/*
 * Settles which simulator the Administrator works with and where its root folder lies, then loads
 * what the pages need. Detection moves from silent evidence to the pilot: the configuration of the
 * current folder, install paths from the registry, executables, questions, and last a file
 * chooser. Sim.SimVersion at 0 means nothing is settled yet, and the later stages test it before
 * they run. Results are left in the shared Sim, Folders and AdminStart, so InitializeInterface
 * must finish detection before it builds the title, voice lists and fleet. A second group of
 * functions turns the simulator's configuration file into the list of SimObjects folders.
 */
#include "engine/admin/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/admin/fields.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/simlink/connect.h"
#include "engine/state/adminstart.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"

win::HWND AdminOwner = nullptr;

namespace {

// Stored in the SimPaths order: FSX, FSX Steam Edition, P3D v2..v5, FS2004.
const InstallKey Keys[7] = {
    {win::Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath",
     win::Hive::LocalMachine, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath", false,
     "Found FSX Registry key (1)\n", "Found FSX Registry key (2)\n"},
    {win::Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath",
     win::Hive::CurrentUser, nullptr, nullptr, false, "Found FSX-SE Registry key\n", nullptr},
    {win::Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v2", "SetupPath",
     win::Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", "SetupPath", false,
     "Found P3D2 Registry key (1)\n", "Found P3D2 Registry key(2)\n"},
    {win::Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v3", "SetupPath",
     win::Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v3", "SetupPath", false,
     "Found P3D3 Registry key(1)\n", "Found P3D3 Registry key(2)\n"},
    {win::Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", win::Hive::LocalMachine,
     "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", true, "Found P3D4 Registry key(1)\n",
     "Found P3D4 Registry key(2)\n"},
    {win::Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v5", "AppPath", win::Hive::LocalMachine,
     "Software\\Lockheed Martin\\Prepar3D v5", "AppPath", true, "Found P3D5 Registry key(1)\n",
     "Found P3D5 Registry key(2)\n"},
    {win::Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path",
     win::Hive::CurrentUser, nullptr, nullptr, false, nullptr, nullptr},
};

// Filled by ReadInstallKeys and read again by LogDiscovery at the end of detection, so it has to
// outlive both calls.
const char* ValueNames[7];

void ReadInstallKeys() { ReadSimInstallKeys(Keys, false, ValueNames); }

// Both fields move together; 0 puts detection back to the unsettled state that Unsettled tests.
void SetSimType(int type) {
    Sim.SimVersion = type;
    Sim.InterfaceKind = type;
}

void SetRoot(const char* folder) { scpy(Folders.RootFolder, sizeof Folders.RootFolder, folder); }

// Each stage that sets a type switches off the later stages guarded by this test.
bool Unsettled() { return Sim.SimVersion == 0; }

// One registry path and what a match on it means. A p3d of 0 leaves Sim.P3dVersion alone and
// writes no Prepar3D information; Prepar3D v2 is held as 1, the value ReadSimObjectFolders expects
// for it.
struct RegistryMatch {
    int index;
    int simType;
    int p3d;
    const char* name;
};

// The comparison order; a later match overrides an earlier one.
const RegistryMatch Matches[7] = {
    {SIMPATH_FSX, 10, 0, "FSX"},   {SIMPATH_FSXSE, 10, 0, "FSXSE"}, {SIMPATH_P3D4, 10, 4, "P3D4"},
    {SIMPATH_P3D5, 10, 5, "P3D5"}, {SIMPATH_P3D3, 10, 3, "P3D3"},   {SIMPATH_P3D2, 10, 1, "P3D2"},
    {SIMPATH_FS9, 9, 0, "FS9"},
};

// The loop goes on after a match. If the FSX and P3D4 entries hold the same path, FSX is applied
// first and P3D4 then replaces type and log line. The caller tries the folder with and without its
// trailing "\", because the comparison is exact and a registry path may have either form.
void MatchRegistry(const char* candidate, bool parenthesised, std::string& line) {
    for (const RegistryMatch& m : Matches) {
        const char* path = Folders.SimPaths[m.index];
        // The blank test keeps an entry without a path from matching a blank candidate.
        if (!path[0] || std::strcmp(candidate, path) != 0) continue;
        SetSimType(m.simType);
        if (m.p3d) Sim.P3dVersion = m.p3d;
        SetRoot(candidate);
        LoadCfg();
        char text[2400];
        std::snprintf(text, sizeof text,
                      parenthesised ? "%s detected in (%s) via registry entry." : "%s detected in %s via registry entry.",
                      m.name, candidate);
        line = text;
        if (m.p3d) WriteP3dInfo();
    }
}

// Which Prepar3D runs where only its executable says so: the pilot is
// asked; four No answers leave the version at 0.
void AskP3dVersion() {
    static const struct {
        const char* question;
        int version;
    } Asked[4] = {{"Are you using P3D Version 5?", 5},
                  {"Are you using P3D Version 4?", 4},
                  {"Are you using P3D Version 3?", 3},
                  {"Are you using P3D Version 2?", 1}};
    // The first Yes ends the questions. Version 2 is stored as 1, as in Matches.
    for (const auto& q : Asked) {
        if (win::MessageBox(AdminOwner, q.question, "Prepar3d Detected", win::MB_YESNO) != win::IDYES) continue;
        Sim.P3dVersion = q.version;
        WriteP3dInfo();
        return;
    }
    Sim.P3dVersion = 0;
    win::MessageBox(AdminOwner, "No valid Prepar3d version found.", "Prepar3d Mis-detected", win::MB_OK);
}

// The executables of a simulator in folder A (which ends in "\"). The
// short pass looks for FSX.EXE and FS9.EXE only.
bool FindExecutables(const AdminDetection& how, const char* a, const char* via, bool cutModules, bool shortPass,
                     std::string& line) {
    char text[2400];
    // Tested before the others, so a folder holding both PREPAR3D.EXE and FSX.EXE counts as
    // Prepar3D.
    if (!shortPass && FilePresent(a, "PREPAR3D.EXE", false)) {
        SetSimType(10);
        SetRoot(a);
        LoadCfg();
        // The executable's name is the same for each version, so the number has to come from
        // LoadP3dInfo. When that gives 0, the program asks the pilot and the module takes version
        // 3.
        if (LoadP3dInfo(Folders.RootFolder) == 0) {
            if (how.askP3dVersion) {
                AskP3dVersion();
            } else {
                Sim.P3dVersion = 3;
                WriteP3dInfo();
            }
        }
        std::snprintf(text, sizeof text, "P3D(%d) detected in %s via %s.", Sim.P3dVersion, a, via);
        line = text;
        return true;
    }
    // The short pass never looks for the Steam file, so it leaves the mark as it found it instead
    // of clearing what it could not set again.
    if (!shortPass) Sim.Steam = 0;
    struct Exe {
        const char* file;
        int steam;
        int type;
        const char* form;
    };
    // The order decides: a Steam folder that also holds FSX.EXE is recognised by FSXSECONFIG.EXE
    // first. Each form takes the folder and then the via text.
    const Exe exes[3] = {{"FSXSECONFIG.EXE", 1, 10, "FSXSE detected in %s via %s."},
                         {"FSX.EXE", 0, 10, "FSX detected in %s via %s."},
                         {"FS9.EXE", 0, 9, "FS9 detected in %s via %s."}};
    for (const Exe& e : exes) {
        if (shortPass && e.steam) continue;
        // A fresh copy for each row, so the cut made for FS9.EXE touches neither the caller's
        // folder nor another row.
        char folder[2048];
        scpy(folder, sizeof folder, a);
        // "C:\FS9\MODULES\" becomes "C:\FS9\", and that shortened folder is both searched and kept
        // as the root. The match relies on the caller having upper-cased the path.
        if (e.type == 9 && cutModules) {
            // A current folder inside FS2004's module folder.
            if (char* modules = std::strstr(folder, "MODULES")) *modules = '\0';
        }
        if (!FilePresent(folder, e.file, false)) continue;
        if (e.steam) Sim.Steam = 1;
        SetSimType(e.type);
        SetRoot(folder);
        LoadCfg();
        std::snprintf(text, sizeof text, e.form, folder, via);
        line = text;
        return true;
    }
    return false;
}

// place is the question's position in the series of eight; MSFS takes 1 and the rows of Questions
// follow from 2.
bool Ask(int place, const char* question) {
    char title[64];
    std::snprintf(title, sizeof title, "Simulator not found - %d/8", place);
    return win::MessageBox(AdminOwner, question, title, win::MB_YESNO) == win::IDYES;
}

// Asked in this order after MSFS. As in Matches, the Prepar3D number of version 2 is 1.
const SimQuestion Questions[7] = {
    {"Are you using P3D (Version 5)?", SIMPATH_P3D5, 10, 0, 5, "P3D5 specified in %s."},
    {"Are you using P3D (Version 4)?", SIMPATH_P3D4, 10, 0, 4, "P3D4 specified in %s."},
    {"Are you using FSX (Boxed)?", SIMPATH_FSX, 10, 0, 0, "FSX specified in %s."},
    {"Are you using FSX (Steam Edition)?", SIMPATH_FSXSE, 10, 1, 0, "FSXSE specified in %s."},
    {"Are you using P3D (Version 3)?", SIMPATH_P3D3, 10, 0, 3, "P3D3 specified in %s."},
    {"Are you using P3D (Version 2)?", SIMPATH_P3D2, 10, 0, 1, "P3D2 specified in %s."},
    {"Are you using FS9?", SIMPATH_FS9, 9, 0, 0, "FS9 specified in %s."},
};

// 1 settled, 0 the pilot cancelled or answered No throughout.
int AskSimulator(const AdminDetection& how, std::string& line) {
    char text[2400];
    if (Ask(1, "Are you using MSFS (MSFS 2020)?")) {
        // Set before any folder is chosen, so cancelling the first chooser returns 0 with MSFS
        // mode already in force.
        SetSimType(10);
        Sim.P3dVersion = 0;
        Sim.Msfs = 1;
        if (!BrowseFolder("Path to MSFS Installation")) return 0;
        scpy(AdminStart.MsfsFolder, sizeof AdminStart.MsfsFolder, AdminShell.SharedPath);
        // This second folder is optional: it is blanked first, so a cancel leaves it empty rather
        // than at an earlier choice, and the start-up goes on.
        AdminStart.MakeRunwaysFolder[0] = '\0';
        if (BrowseFolder("Path to MakeRunways Output files"))
            scpy(AdminStart.MakeRunwaysFolder, sizeof AdminStart.MakeRunwaysFolder, AdminShell.SharedPath);
        LoadCfg();
        if (how.msfsFoldersToProfile) {
            // Copied after LoadCfg, so that the folders just chosen are what Profile ends up
            // holding.
            scpy(Profile.SoRoot, sizeof Profile.SoRoot, AdminStart.MsfsFolder);
            scpy(Profile.MrRoot, sizeof Profile.MrRoot, AdminStart.MakeRunwaysFolder);
        }
        SetOptionsForMsfs();
        std::snprintf(text, sizeof text, "MSFS specified in %s.", AdminStart.MsfsFolder);
        line = text;
        return 1;
    }
    // The seven after MSFS.
    if (!AskSimulatorQuestions(Questions, 7, 2, 8, AdminOwner, text, sizeof text)) return 0;
    line = text;
    return 1;
}

// The name after the second-to-last "\" up to the next one.
void SetRootFolderName(const char* a, const char* b) {
    // For "C:\GAMES\FSX\" end steps back over the last "\" and start walks back to the one after
    // GAMES, which gives "FSX".
    const char* root = Folders.RootFolder;
    size_t end = std::strlen(root);
    if (end && root[end - 1] == '\\') --end;
    size_t start = end;
    while (start > 0 && root[start - 1] != '\\') --start;
    char name[260] = {};
    const size_t n = end - start;
    std::memcpy(name, root + start, n < sizeof name - 1 ? n : sizeof name - 1);
    // A drive root such as "D:\" yields only "D:", too short for a name. The longer of the two
    // candidate folders is used instead, a when they are equally long.
    if (std::strlen(name) < 3) scpy(name, sizeof name, std::strlen(a) >= std::strlen(b) ? a : b);
    scpy(Folders.RootFolderName, sizeof Folders.RootFolderName, name);
}

// tail must begin with its own "\". When the folder cannot be found, out is left untouched.
bool AppDataFile(const char* tail, char* out, size_t size) {
    char appData[260] = {};
    if (!win::GetAppDataFolder(appData, sizeof appData)) return false;
    scpy(out, size, appData);
    BoundedCat(out, size, tail);
    return true;
}

} // namespace

void ReadSimObjectFolders() {
    // Has to come first: ConfigurationLine asks IsIgnoredFolder about each folder while the files
    // below are being read.
    LoadIgnoreRules();
    const char* tail = "\\MICROSOFT\\FSX\\FSX.CFG";
    // With no Prepar3D version this is FSX, and only the dual-install mark (Steam at 2) selects
    // FSX_SE.CFG; a plain Steam install reads FSX.CFG. A version without a case here reads
    // nothing.
    switch (Sim.P3dVersion) {
    case 0: tail = Sim.Steam == 2 ? "\\MICROSOFT\\FSX-SE\\FSX_SE.CFG" : "\\MICROSOFT\\FSX\\FSX.CFG"; break;
    case 1: tail = "\\LOCKHEED MARTIN\\PREPAR3D V2\\PREPAR3D.CFG"; break;
    case 3: tail = "\\LOCKHEED MARTIN\\PREPAR3D V3\\PREPAR3D.CFG"; break;
    case 4: tail = "\\LOCKHEED MARTIN\\PREPAR3D V4\\PREPAR3D.CFG"; break;
    case 5: tail = "\\LOCKHEED MARTIN\\PREPAR3D V5\\PREPAR3D.CFG"; break;
    default: return;
    }
    char path[600];
    if (AppDataFile(tail, path, sizeof path)) ReadSimConfiguration(path);
    // These versions keep one add-on list for the user and one for the whole machine. Both are
    // read, whether or not the first was found.
    if (Sim.P3dVersion == 4 || Sim.P3dVersion == 5) {
        const bool v4 = Sim.P3dVersion == 4;
        if (AppDataFile(v4 ? "\\LOCKHEED MARTIN\\PREPAR3D V4\\ADD-ONS.CFG" : "\\LOCKHEED MARTIN\\PREPAR3D V5\\ADD-ONS.CFG",
                        path, sizeof path)) {
            LogF("Looking for %s\n", path);
            ReadAddOnsCfg(path);
        }
        const char* common = v4 ? "C:\\PROGRAMDATA\\LOCKHEED MARTIN\\PREPAR3D V4\\ADD-ONS.CFG"
                                : "C:\\PROGRAMDATA\\LOCKHEED MARTIN\\PREPAR3D V5\\ADD-ONS.CFG";
        LogF("Looking for %s\n", common);
        ReadAddOnsCfg(common);
    }
}

void ScanVoiceFolders() {
    char pattern[2400];
    scpy(pattern, sizeof pattern, Folders.RootFolder);
    // No separator is put in between, so RootFolder must end in "\" here and in LoadAdminFleet.
    BoundedCat(pattern, sizeof pattern, "Skyhollow\\sound\\*");
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return;
    do {
        // The limit of 66 counts the prefix as well, so the rest fits its 66-byte slot with room
        // to spare. "FO_ANNA" adds "ANNA" to the first officers; a full list ignores further names
        // while the other can still grow.
        if (!fd.isDirectory || std::strlen(fd.cFileName) >= 66) continue;
        const bool fo = std::strncmp(fd.cFileName, "FO_", 3) == 0;
        const bool fa = std::strncmp(fd.cFileName, "FA_", 3) == 0;
        if (fo && AdminStart.FirstOfficerCount < VoiceListMax)
            scpy(AdminStart.FirstOfficers[AdminStart.FirstOfficerCount++], 66, fd.cFileName + 3);
        else if (fa && AdminStart.AttendantCount < VoiceListMax)
            scpy(AdminStart.Attendants[AdminStart.AttendantCount++], 66, fd.cFileName + 3);
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
}

void LoadAdminFleet() {
    char folder[2400];
    scpy(folder, sizeof folder, Folders.RootFolder);
    // This folder serves the log line alone; ScanAllAircraft is not given it. In MSFS mode the
    // bare root is logged.
    if (Sim.SimVersion == 9) BoundedCat(folder, sizeof folder, "Aircraft");
    else if (Sim.SimVersion == 10 && !Sim.Msfs) BoundedCat(folder, sizeof folder, "SimObjects\\Airplanes");
    LogF("Scanning for all aircraft in: %s", folder);
    // The slow scan runs only when the saved fleet could not be loaded.
    if (!LoadMyAircraft()) ScanAllAircraft();
    AdminStart.FleetLoaded = 1;
    LogF("Aircraft Loaded: %d", FleetCount() - 1);
}

// Uses RootFolderName, so outside MSFS mode it must follow DetectAdminSimulator.
void SetAdminTitle() {
    std::snprintf(AdminStart.Title, sizeof AdminStart.Title, "Skyhollow %d.%d.%d Administrator - %s", VersionMajor,
                  VersionMinor, VersionBuild, Sim.Msfs ? "Microsoft Flight Simulator" : Folders.RootFolderName);
}

namespace {

// One line of the configuration: a SimObjectPaths key adds its folder.
void ConfigurationLine() {
    // The field reader keeps its place in the shared Reader, so it is set back to the start for
    // each new line.
    Reader.Position = 0;
    GetFieldLong(1);
    // Fourteen is the length of "SIMOBJECTPATHS", so a numbered key such as "SIMOBJECTPATHS.0"
    // passes while shorter keys beginning with SIMO do not.
    if (std::strlen(Reader.Token) < 14 || std::strncmp(Reader.Token, "SIMO", 4) != 0) return;
    ++Reader.Position;
    GetFieldLong(1);
    // A value counts only with "SIMOBJECTS\" somewhere in it, as in
    // "D:\ADDON\SIMOBJECTS\AIRPLANES".
    if (!std::strstr(Reader.Token, "SIMOBJECTS\\") || IsIgnoredFolder(Reader.Token)) return;
    char folder[520];
    scpy(folder, sizeof folder, Reader.Token);
    // The count has already moved on, so the folder just added, now with its "\", is at count - 1.
    if (AddSimObjectFolder(folder)) LogF("SimObject Path Added: %s\n", AdminStart.AddOnFolderList[AdminStart.AddOnFolderCount - 1]);
}

// A wide character in the local code page: Latin-1 passes, others become '?'.
char Narrow(unsigned unit) { return unit < 256 ? static_cast<char>(unit) : '?'; }

} // namespace

// Does not look for duplicates: a folder given twice takes two slots.
bool AddSimObjectFolder(const char* folder) {
    if (AdminStart.AddOnFolderCount >= AddOnFolderMax) {
        // The mark limits this message to one, however many folders follow.
        if (!AdminStart.AddOnFolderRefused) LogF("SimObject path list full, not added: %s", folder);
        AdminStart.AddOnFolderRefused = 1;
        return false;
    }
    // A path cut to the list's 259 characters would name another folder.
    const size_t len = std::strlen(folder);
    // Counts the "\" that is still to be added: 258 characters without one become 259 and fit,
    // while 259 without one would need 260 and are refused. The slot's last byte is for the
    // terminator.
    if (len && len + (folder[len - 1] == '\\' ? 0 : 1) > 259) {
        LogF("SimObject path too long, not added: %s", folder);
        return false;
    }
    char* slot = AdminStart.AddOnFolderList[AdminStart.AddOnFolderCount];
    scpy(slot, 260, folder);
    AddTrailingBackslash(slot, 260);
    ++AdminStart.AddOnFolderCount;
    return true;
}

// Each line passes through the shared LongLine, where ConfigurationLine reads its fields. A line
// longer than MaxChars arrives in pieces, and each piece is counted and parsed as a line of its
// own.
int ReadSimConfigurationText(const unsigned char* data, size_t size) {
    constexpr size_t MaxChars = LongLineSize - 1;
    int lines = 0;
    size_t pos = 0;
    const bool wide = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    LogMessage(wide ? "Simulator's CFG file is Unicode.\n" : "Simulator's CFG file is not Unicode.\n");
    if (wide) pos = 2;
    while (pos < size) {
        size_t n = 0;
        if (wide) {
            // Wide lines of at most 8191 characters; an odd last byte is dropped.
            while (pos + 1 < size && n < MaxChars) {
                // The low byte comes first: 53 00 gives 0x0053, the letter S.
                const unsigned unit = data[pos] | (data[pos + 1] << 8);
                pos += 2;
                LongLine[n++] = Narrow(unit);
                if (unit == '\n') break;
            }
            // A single byte left over can never form a character. Without this jump to the end the
            // inner loop would take nothing and the outer loop would never finish.
            if (pos + 1 >= size) pos = size;
        } else {
            while (pos < size && n < MaxChars) {
                const char ch = static_cast<char>(data[pos++]);
                LongLine[n++] = ch;
                if (ch == '\n') break;
            }
        }
        LongLine[n] = '\0';
        if (n == 0) continue;
        // Counted before the test for empty lines, so the returned number includes the wide lines
        // that are skipped.
        ++lines;
        // Empty wide lines are skipped.
        if (wide && (LongLine[0] == '\n' || (LongLine[0] == '\r' && LongLine[1] == '\n'))) {
            if (Profile.ConfigLogLevel > 2) LogMessage("Null Line!");
            continue;
        }
        ConfigurationLine();
    }
    return lines;
}

int ReadSimConfiguration(const char* winPath) {
    // A file that cannot be opened gives -1, while an empty one gives 0 lines.
    FILE* fp = win::OpenFile(winPath, "rb");
    if (!fp) return -1;
    LogF("Processing Configuration: %s", winPath);
    std::string bytes;
    char block[65536];
    size_t got;
    // Configuration files are small; a runaway one is read up to a bound.
    while ((got = std::fread(block, 1, sizeof block, fp)) > 0 && bytes.size() < (64u << 20))
        bytes.append(block, got);
    std::fclose(fp);
    const int lines = ReadSimConfigurationText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    LogMessage("Finished with that Configuration file.\n");
    LogF("Configuration Closed - %d lines read.\n", lines);
    return lines;
}

// The module takes version 3 for an unmarked PREPAR3D.EXE, looks for all executables in its second
// pass, and still detects in MSFS mode.
const AdminDetection ModuleDetection = {false, false, false, false, true};
// The stand-alone program can start from the product's bin folder and asks for an unknown Prepar3D
// version. With MSFS already set it skips detection and questions.
const AdminDetection ProgramDetection = {true, true, true, true, false};

// Shared by both start-ups. A return of 0 comes before the folder name, the dual-install test and
// the "Initializing" line, so none of these has happened then.
int DetectAdminSimulator(const AdminDetection& how) {
    // 1-2
    if (!Sim.Msfs) ReadInstallKeys();
    // Type and root are cleared together, so the tests below see what this run finds and nothing
    // from an earlier one.
    SetSimType(0);
    Folders.RootFolder[0] = '\0';

    // 3: the current folder, kept for the shell, and the two candidates.
    char cwd[256] = {};
    // When the path does not fit, the call returns the size it needs instead of a usable path; the
    // candidate is then left blank.
    if (win::GetCurrentDirectory(sizeof cwd, cwd) >= sizeof cwd) cwd[0] = '\0';
    scpy(AdminStart.CurrentFolder, sizeof AdminStart.CurrentFolder, cwd);
    char a[2048], b[2048];
    scpy(a, sizeof a, cwd);
    // Upper-cased to match the stored install paths and the literals searched for below.
    // AdminStart.CurrentFolder has already kept the original spelling.
    MakeUpper(a);
    AddTrailingBackslash(a, sizeof a);
    // "D:\FSX\SKYHOLLOW\BIN\" becomes "D:\FSX\". This must happen before b is copied from a, so
    // that both candidates name the same folder.
    if (how.cutAtProductBin) {
        // Run from the product's bin folder: the root is the folder above it.
        if (char* bin = std::strstr(a, "SKYHOLLOW\\BIN")) *bin = '\0';
    }
    scpy(b, sizeof b, a);
    const size_t lb = std::strlen(b);
    if (lb && b[lb - 1] == '\\') b[lb - 1] = '\0';
    scpy(Folders.CurrentDir1, sizeof Folders.CurrentDir1, a);
    scpy(Folders.CurrentDir2, sizeof Folders.CurrentDir2, b);

    // 4 (the install paths are kept upper-cased as read), 5
    SetRoot(a);
    // A negative result means no configuration was loaded with the first form of the path, so the
    // form without "\" is tried.
    if (LoadCfg() < 0) {
        SetRoot(b);
        LoadCfg();
    }
    LogMessage("Loaded-0");
    if (Sim.Msfs) SetOptionsForMsfs();

    std::string line;
    // 6
    if (Unsettled() && !Sim.Msfs) {
        if (LoadP3dInfo(a) < 1) LoadP3dInfo(b);
    }
    // 7-10: the module also in MSFS mode, when the profile has not recorded
    // the simulator; the program takes the installer's word for it.
    const bool detect = how.detectInMsfsMode || !Sim.Msfs;
    if (Unsettled() && detect) {
        // Both calls run even if the first one matches, so a match on b has the last word.
        MatchRegistry(a, false, line);
        MatchRegistry(b, true, line);
    }
    if (Unsettled() && detect) FindExecutables(how, a, "EXE", false, false, line);
    // Covers a start from FS2004's module folder, which the first pass does not cut away.
    if (Unsettled() && detect) FindExecutables(how, a, "DLL", true, how.shortDllPass, line);
    if (Unsettled() && detect) {
        // Nothing settled: the start-up ends with the root it reached, whose
        // files the Administrator goes on with.
        if (!AskSimulator(how, line)) return 0;
    }
    // 11
    if (!Folders.RootFolder[0]) {
        char chosen[260] = {};
        if (!BrowseForFile(AdminOwner,
                           "Please browse and select your simulator - FS9.EXE, FSX.EXE, FSXSE.EXE or PREPAR3D.EXE",
                           chosen, sizeof chosen, "*.EXE", ".EXE files\0*.EXE\0\0"))
            return 0;
        // Here the root comes from the pilot's file, and LoadCfg must follow as it does for a root
        // found by the other stages.
        SetRoot(Folders.ChosenFileFolder);
        AddTrailingBackslash(Folders.RootFolder, sizeof Folders.RootFolder);
        LoadCfg();
        line = std::string("Simulator specified in ") + Folders.RootFolder;
    }
    // 12-14
    SetRootFolderName(a, b);
    if (Options.EnableDiscoveryLogging && !Sim.Msfs) LogDiscovery(ValueNames, false, a, b);
    if (!line.empty()) LogMessage(line.c_str());
    LogF("Root Folder is %s", Folders.RootFolderName);
    // 15
    char dual[600];
    // The value 2 marks FSX and its Steam Edition side by side, and ReadSimObjectFolders later
    // picks the configuration file by it.
    if (Sim.Steam && AppDataFile("\\MICROSOFT\\FSX-SE\\FSX_SE.CFG", dual, sizeof dual) && win::FileExists(dual)) {
        Sim.Steam = 2;
        LogMessage("FSX/FSXSE Dual Install Location Detected");
    }
    // 16
    LogF("Administrator %d.%d.%d Initializing", VersionMajor, VersionMinor, VersionBuild);
    return 1;
}

void InitializeInterface(int quiet) {
    // A quiet start and an unsettled simulator both stop here, leaving what detection has stored.
    if (!DetectAdminSimulator(ModuleDetection) || quiet) return;
    LogF("Simulator Version=%d MSFS=%d P3D=%d Steam=%d", Sim.SimVersion, Sim.Msfs, Sim.P3dVersion, Sim.Steam);
    // Comes before LoadAdminFleet, so the list of SimObjects folders is filled by the time
    // aircraft are loaded.
    if (Options.AutoscanAircraftOnStart == 1) ReadSimObjectFolders();
    SetAdminTitle();
    LoadAdminSoundLibrary();
    ScanVoiceFolders();
    LoadAdminFleet();
    CheckSimInterface(0);
    LogMessage("Completed InitializeInterface()");
    // Seeds the generator behind win::Rand, from which the flight plan import draws weekdays.
    win::Srand(static_cast<unsigned>(win::Time()));
}

void CloseAdminSimLink() {
    // Makes a second call harmless: the handle is null after the first.
    if (!SimLink.Handle) return;
    sim::Close(SimLink.Handle);
    // Handle and both marks are reset together, so no part of the state still shows an open link.
    SimLink.Handle = nullptr;
    SimLink.SimConnectOpen = 0;
    SimLink.Connected = 0;
}
