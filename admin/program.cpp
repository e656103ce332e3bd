#include "admin/program.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "admin/modulelist.h"
#include "engine/admin/achievements.h"
#include "engine/admin/airportrebuild.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/admin/startup.h"
#include "engine/admin/update.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/usernotice.h"
#include "engine/groundops/channels.h"
#include "engine/persistence/logbook.h"
#include "engine/state/adminstart.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "platform/net/wininet.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/gdi.h"
#include "platform/win/propsheet.h"
#include "platform/win/random.h"
#include "platform/win/clock.h"
#include "platform/win/sysinfo.h"
#include "platform/win/window.h"

namespace {

// The options the "msfs" word turns on before the options file is read.
int OptionSet::*const MsfsOptions[] = {
    &OptionSet::DisablePaxServiceCount, &OptionSet::DispatchRequiresMinFuel,  &OptionSet::EnableEngineFailureInCat,
    &OptionSet::EnableMsd,              &OptionSet::EnableNewAirportIds,      &OptionSet::EnablePersonalOxygen,
    &OptionSet::HardOilTreated,         &OptionSet::RespectClosedAirfields,   &OptionSet::RespectCustoms,
    &OptionSet::RespectPrivateAirfields, &OptionSet::UseTatForHazardsAloft,   &OptionSet::EnableTdzNiceLanding,
};

void Show(const char* text, const char* caption) { LoggedBox(AdminShell.MainWindow, text, caption); }

// 0 the start-up goes on; 1 the rebuild failed and the program ends.
int CheckAirportTable() {
    char station[8] = "KSEA";
    if (LSA(station, 1, 10, 1000) >= 1) return 0;
    LogMessage("APDB-IA()");
    const char* title = "Skyhollow Airport Database Check";
    if (win::MessageBox(AdminShell.MainWindow,
                        "Unable to Load Airport Database.\nClick 'OK' to rebuild,\nor 'Cancel' to skip and exit.",
                        title, win::MB_OKCANCEL) != win::IDOK) {
        // Skipped: the pages that need the table say so themselves.
        LogMessage("Airport database rebuild skipped.");
        return 0;
    }
    const int answer =
        win::MessageBox(AdminShell.MainWindow, "Click 'Yes' to run MakeRwys.exe before rebuilding.\n", title, win::MB_YESNO);
    if (LastDitchRecoveryOfFSRoot(answer)) return 0;
    Show("Skyhollow was unable to Build the Airport Database and will stop now.\n", title);
    return 1;
}

// After an installer's start: the pilot's configuration, airline and log.
void LoadAfterInstaller() {
    LogMessage("We appear to be running from an Skyhollow Installer.");
    if (LoadCfg() < 0) {
        LogMessage("No CFG file loaded.");
    } else {
        LogMessage("CFG file loaded.");
        scpy(AdminShell.CurrentAirline, sizeof AdminShell.CurrentAirline, Profile.CurrentAirline);
        MakeUpper(AdminShell.CurrentAirline);
        std::snprintf(LogBuffer, sizeof LogBuffer, "Attempting to load: %s", AdminShell.CurrentAirline);
        FlushLogBuf();
        if (Profile.CurrentAirline[0]) {
            LoadAirline();
            LoadLog();
        }
        UpdateProfile();
    }
    LoadOptions();
    WriteOptions("");
}

bool Present(const char* folder, const char* name) {
    char path[2400];
    scpy(path, sizeof path, folder);
    BoundedCat(path, sizeof path, name);
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

// The installer ran outside a simulator folder: which simulator it serves.
// True when an answer changed it.
bool AskOutOfSimInstallation() {
    for (const char* exe : {"prepar3d.exe", "fsx.exe", "fsx-se.exe", "fs9.exe"})
        if (Present(Folders.RootFolder, exe)) return false;
    const char* title = "Out of Sim Installation";
    auto yes = [&](const char* q) { return win::MessageBox(AdminShell.MainWindow, q, title, win::MB_YESNO) == win::IDYES; };
    if (yes("Is this installation supporting MSFS?")) {
        Sim.Msfs = 1;
        if (!BrowseFolder("Path to MSFS Installation")) return true;
        scpy(Profile.SoRoot, sizeof Profile.SoRoot, AdminShell.SharedPath);
        Profile.MrRoot[0] = '\0';
        if (BrowseFolder("Path to MakeRunways Output files"))
            scpy(Profile.MrRoot, sizeof Profile.MrRoot, AdminShell.SharedPath);
        return true;
    }
    for (int version : {5, 4}) {
        char question[80], browse[64];
        std::snprintf(question, sizeof question, "Is this installation supporting P3D Version %d?", version);
        if (!yes(question)) continue;
        Sim.P3dVersion = version;
        std::snprintf(browse, sizeof browse, "Path to P3D%d Installation", version);
        if (BrowseFolder(browse)) {
            scpy(Profile.SoRoot, sizeof Profile.SoRoot, AdminShell.SharedPath);
            scpy(Profile.MrRoot, sizeof Profile.MrRoot, AdminShell.SharedPath);
        }
        return true;
    }
    return false;
}

// The fix-pack installer of this version, left by the product installer.
bool RemoveFixPack() {
    char path[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow\\Data\\Updates\\Skyhollow_Fixpack_%d%02d%02d.exe",
                  Folders.RootFolder, VersionMajor, VersionMinor, VersionBuild);
    if (!win::FileExists(path)) {
        // The program ends without a window: said where the user looks too.
        TellUser("Update file not found.");
        return false;
    }
    win::DeleteFile(path);
    LogMessage("Update file deleted.");
    return true;
}

void DeleteWebWeather() {
    char path[2400];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Data\\Metars\\wx.txt");
    if (win::DeleteFile(path)) LogF("%s deleted.", path);
}

void ClearWeatherCache() {
    DeleteWebWeather();
    char folder[2400];
    scpy(folder, sizeof folder, Folders.RootFolder);
    BoundedCat(folder, sizeof folder, "Skyhollow\\Data\\Metars\\");
    const struct {
        const char* mask;
        const char* line;
    } Masks[3] = {{"JEP_*.txt", "%d JEP WX files removed."},
                  {"NOAA_*.txt", "%d NOAA WX files removed."},
                  {"metar_*.txt", "%d Sim metar files removed."}};
    for (const auto& m : Masks) {
        const int n = DeleteFilesByMask(folder, m.mask);
        if (n > 0) LogF(m.line, n);
    }
}

void OpenInternet() {
    AdminInternet = net::InternetOpen("Skyhollow", net::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!AdminInternet) {
        LogMessage("The Internet session could not be opened.");
        return;
    }
    const unsigned connect = 3000, receive = 8000;
    net::InternetSetOption(AdminInternet, net::INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    net::InternetSetOption(AdminInternet, net::INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

void CloseInternet() {
    if (AdminInternet) net::InternetCloseHandle(AdminInternet);
    AdminInternet = nullptr;
}

} // namespace

bool ApplyCommandWord(const char* commandLine) {
    const char* line = commandLine ? commandLine : "";
    if (std::strcmp(line, "msfs") == 0) {
        Sim.Msfs = 1;
        Sim.Supports = 30;
        for (int OptionSet::*option : MsfsOptions) Options.*option = 1;
        SetOptionsForMsfs();
        AdminStart.CommandWord = 1;
        LogMessage("MS Flag noticed - expecting MSFS installation.");
        return true;
    }
    if (std::strcmp(line, "update") == 0) {
        AdminStart.CommandWord = 1;
        LogMessage("Update Flag noticed.");
        return true;
    }
    return false;
}

int InitializeAdministrator() {
    // Steps 1-9: the detection the module's start-up shares.
    if (!DetectAdminSimulator(ProgramDetection)) return 0;
    LogF("Simulator Version=%d MSFS=%d P3D=%d Steam=%d", Sim.SimVersion, Sim.Msfs, Sim.P3dVersion, Sim.Steam);
    if (Options.AutoscanAircraftOnStart == 1) ReadSimObjectFolders();
    if (CheckAirportTable()) return 1;
    if (Sim.SimVersion == 10 && !Sim.Msfs && CheckModuleList() == 1) return 1;
    SetAdminTitle();
    // The stand-alone program loads no sound library.
    if (!Sim.Msfs) LogMessage("GaugeSound is NOT ready!");
    ScanVoiceFolders();
    LoadAdminFleet();
    if (AdminStart.CommandWord) LoadAfterInstaller();
    win::Srand(static_cast<unsigned>(win::Time()));
    return 0;
}

// Set once the main window went on to the sheet: it opens none when the
// configuration files or the product folders fail it.
bool SheetOpened = false;

int AdminSheetCallback(win::HWND sheet, win::UINT message, win::LPARAM value) {
    if (message == win::PSCB_INITIALIZED) {
        SheetOpened = true;
        SheetCallback(sheet, message, value);
    } else if (message == win::PSCB_PRECREATE && value) {
        // The extended template (second word 0xFFFF) keeps its style after
        // the version, signature, help id and extended style.
        unsigned char* t = reinterpret_cast<unsigned char*>(value);
        uint16_t second = 0;
        std::memcpy(&second, t + 2, sizeof second);
        unsigned char* styleAt = second == 0xFFFF ? t + 12 : t;
        uint32_t style = 0;
        std::memcpy(&style, styleAt, sizeof style);
        style |= win::WS_MINIMIZEBOX;
        std::memcpy(styleAt, &style, sizeof style);
    }
    return 0;
}

int DeleteFilesByMask(const char* folder, const char* mask) {
    char pattern[256];
    std::snprintf(pattern, sizeof pattern, "%s%s", folder, mask);
    // The folder part for each name found, as cut above.
    const char* slash = std::strrchr(pattern, '\\');
    const size_t folderLength = slash ? static_cast<size_t>(slash - pattern + 1) : 0;
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return 0;
    int deleted = 0;
    do {
        if (fd.isDirectory || std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
        std::string path(pattern, folderLength);
        path += fd.cFileName;
        if (win::DeleteFile(path.c_str())) ++deleted;
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    return deleted;
}

AdminRunEnd RunAdministrator(const char* commandLine) {
    win::INITCOMMONCONTROLSEX icc{sizeof icc, 0};
    win::InitCommonControlsEx(&icc);
    win::OSVERSIONINFO version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!win::GetVersionEx(&version) ||
        (version.dwPlatformId != win::VER_PLATFORM_WIN32_WINDOWS && version.dwPlatformId != win::VER_PLATFORM_WIN32_NT)) {
        win::MessageBox(nullptr, "Must run under 32-bit windows", "Initialization Error", win::MB_OK);
        return AdminRunRefused;
    }
    const bool update = commandLine && std::strcmp(commandLine, "update") == 0;
    ApplyCommandWord(commandLine);
    if (InitializeAdministrator()) return AdminRunEnded;
    if (update && !Sim.Msfs && AskOutOfSimInstallation()) {
        // The sheet reads the profile again as it opens: the answers are
        // kept there, or they would be lost. Both name a SimConnect
        // simulator, also where the start-up settled none.
        Sim.SimVersion = Sim.InterfaceKind = 10;
        Sim.Supports = SupportsFromSimKind();
        int32_t mark = 1;
        SaveProfileFile(&mark);
    }
    if (update && !RemoveFixPack()) return AdminRunEnded;
    ClearWeatherCache();
    OpenInternet();
    FetchLatestVersion();
    UpdateReminderProc = UpdateAvailableProc;
    SheetCallbackInUse = AdminSheetCallback;
    SheetOpened = false;
    win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, MainDialogProc);
    CloseInternet();
    DeleteWebWeather();
    return SheetOpened ? AdminRunDone : AdminRunNoSheet;
}

int WinMain(win::HINSTANCE, win::HINSTANCE, const char* commandLine, int) {
    return RunAdministrator(commandLine) == AdminRunRefused ? 0 : 1;
}

// The program runs beside no gauge and without the module: these are its
// own forms of what the module does inside the simulator.

// No device gauge is bound here: no airport, no aircraft type.
int AdminGaugeAirport(char* icao, int size) {
    if (icao && size > 0) icao[0] = '\0';
    return 0;
}
int AdminGaugeAircraftType(char* type, int size) {
    if (type && size > 0) type[0] = '\0';
    return 0;
}

// Without a bound GetData there is no device to tell of a reset.
void NoticeVexuReset() {}

// The program does not load the sound library (the start-up logs so).
void LoadAdminSoundLibrary() {}

// Media Control plays here as in the module, through MCI alone: without
// the sound library "voice" is an MCI alias like "music".
int SoundOpen(const char* path, const char* channel) {
    return ModuleMciSoundOpen(path, channel);
}
