// The airport table rebuild: MakeRunways (optional) then the scenery
// scanner, each started from its full path with its arguments as an array
// and waited for; a scanner that ends normally leaves the airport table
// unloaded so the next lookup reads the new airports.cfg.
#include "engine/admin/airportrebuild.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/state/airports.h"
#include "engine/world/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"

namespace {

constexpr char FailedTitle[] = "Rebuild Airports Failed";
constexpr char CheckTitle[] = "Skyhollow Airport Database Check";

bool Discovery() { return Options.EnableDiscoveryLogging != 0; }

// Logs the text, then blocks on an error box that has no owner window. Each use is followed by the
// end of the rebuild.
void Fail(const char* text) {
    LogMessage(text);
    win::MessageBox(nullptr, text, FailedTitle, win::MB_OK | win::MB_ICONERROR);
}

// The install folder of the configured simulator, "" when none is known.
const char* ConfiguredSimFolder() {
    switch (Sim.Supports) {
    case 1: return Folders.SimPaths[SIMPATH_FS9];
    case 10: return Folders.SimPaths[SIMPATH_FSX];
    case 11: return Folders.SimPaths[SIMPATH_FSXSE];
    case 20: return Folders.SimPaths[SIMPATH_P3D2];
    case 21: return Folders.SimPaths[SIMPATH_P3D3];
    case 22: return Folders.SimPaths[SIMPATH_P3D4];
    case 23: return Folders.SimPaths[SIMPATH_P3D5];
    default: return "";
    }
}

// Removes all trailing backslashes, not just one, so a drive root "C:\" becomes "C:" and text of
// nothing but backslashes becomes empty. The parts appended afterwards bring their own leading
// backslash.
void StripTrailingBackslash(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '\\') text[--n] = '\0';
}

// A path holding a quote could never be handed over whole; it is refused
// rather than bent.
bool RefuseQuoted(const char* path) {
    if (!std::strchr(path, '"')) return false;
    const std::string text = std::string("The path ") + path + " holds a quote and cannot be used.";
    Fail(text.c_str());
    return true;
}

// The argument text handed to argv[0]: argv[1..], each quoted as needed.
std::string ArgumentText(const std::vector<std::string>& argv) {
    // argv[0] is left out because RunAndWait hands the program path to CreateProcess on its own;
    // an argv of one entry gives an empty line.
    std::string line;
    for (size_t i = 1; i < argv.size(); ++i) {
        if (i > 1) line += ' ';
        line += win::QuoteArgument(argv[i]);
    }
    return line;
}

// Step 3: MakeRunways. 1 go on to the scanner, 0 stop.
int RunMakeRunways(const char* folder) {
    char path[600];
    scpy(path, sizeof path, folder);
    MakeUpper(path);
    AddTrailingBackslash(path, sizeof path);
    BoundedCat(path, sizeof path, "Makerwys.exe");
    if (Discovery()) {
        LogF("pathname 0: %s", path);
        LogF("FSRoot: %s", Folders.RootFolder);
    }
    // Two leading backslashes mark a network path. The test comes before the file check, so such a
    // program is neither looked for nor started from here. OK means the pilot has run it by hand
    // and the scanner may go on, Cancel ends the rebuild.
    if (path[0] == '\\' && path[1] == '\\') {
        const char* text =
            "\nMakerwys.exe appears to be on a network path and must be executed manually\non the remote PC.\n"
            "Press OK when Makerwys has finished, or Cancel if you decide to not run it.";
        LogMessage(text);
        return win::MessageBox(nullptr, text, "Makerwys on Network", win::MB_OKCANCEL) == win::IDOK ? 1 : 0;
    }
    if (RefuseQuoted(path)) return 0;
    if (!win::FileExists(path)) {
        char text[700];
        std::snprintf(text, sizeof text, "Could not find the Makerwys.exe file here: %s", path);
        Fail(text);
        return 0;
    }
    if (Discovery()) LogF("Attempting to execute: %s", path);
    std::vector<std::string> argv = {path};
    if (Sim.Msfs) {
        argv.push_back("/Water");
    } else {
        argv.insert(argv.end(), {"/>260", "/Water", "/Jetway"});
    }
    // Its result is not looked at: the scanner tells whether the rebuild
    // worked. It runs in the MakeRunways folder, where it writes.
    uint32_t code = 0;
    // With no waitMs given the wait has no limit, so the scanner does not start until MakeRunways
    // has ended. A failed start is only logged and still returns 1.
    if (!RunAndWait(argv, folder, &code)) LogF("Makerwys.exe could not be started: %s", path);
    if (Discovery()) {
        char current[2048] = "";
        win::GetCurrentDirectory(sizeof current, current);
        LogF("Resetting current directory to: %s", current);
    }
    return 1;
}

// The whole file, and whether it was there.
bool ReadWhole(const char* path, std::string* out) {
    out->clear();
    // Binary mode keeps the line endings as they are on disk, so the text can be compared byte for
    // byte with a later read.
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, fp)) > 0) out->append(block, n);
    std::fclose(fp);
    return true;
}

// The table the scanner left starts with the header line the loader wants.
bool TableReadable(const char* path) {
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    char line[4096] = "";
    // Only the first line is read, up to 4095 characters, and the header may stand anywhere in it.
    // An empty file fails, as fgets then returns null.
    const bool ok = std::fgets(line, sizeof line, fp) && std::strstr(line, AirportsHeader);
    std::fclose(fp);
    return ok;
}

} // namespace

// argv must hold at least the program path. *code is written only once the program has started, so
// a caller that needs a value after a failed start sets its own first.
int RunAndWait(const std::vector<std::string>& argv, const char* folder, uint32_t* code, uint32_t waitMs) {
    const std::string line = ArgumentText(argv);
    win::PROCESS_INFORMATION info{};
    if (!win::CreateProcess(argv[0].c_str(), line.c_str(), folder, nullptr, &info)) return 0;
    const win::DWORD waited = win::WaitForSingleObject(info.hProcess, waitMs);
    win::DWORD exit = 0;
    // A process still running after a timeout reports STILL_ACTIVE; that or a failed query becomes
    // 0xFFFFFFFF, which reads as -1 once cast to int. A program that really ends with code 259 is
    // reported the same way.
    if (!win::GetExitCodeProcess(info.hProcess, &exit) || exit == win::STILL_ACTIVE) exit = uint32_t(-1);
    win::CloseHandle(info.hProcess);
    *code = exit;
    // Both 1 and -1 count as true, so a plain test for zero asks only whether the program started.
    return waited == win::WAIT_TIMEOUT ? -1 : 1;
}

// Works in stages that can each end with 0: find the MakeRunways folder, run MakeRunways if asked,
// check the scanner's paths, run the scanner, check its table. The airport table in memory is
// reset only after the last one.
int LastDitchRecoveryOfFSRoot(int answer) {
    char folder[2048];
    scpy(folder, sizeof folder, Profile.MrRoot);
    // A path under two characters counts as not set. With Sim.Msfs and the root "C:\SIM" the
    // fallback is "C:\SIM\Skyhollow\MR\"; other simulators use the root itself.
    if (std::strlen(folder) < 2) {
        scpy(folder, sizeof folder, Folders.RootFolder);
        if (Sim.Msfs && folder[0]) {
            AddTrailingBackslash(folder, sizeof folder);
            BoundedCat(folder, sizeof folder, "Skyhollow\\MR\\");
        }
        LogF("RAD() MR %s", folder);
    }
    if (std::strlen(folder) > 2) AddTrailingBackslash(folder, sizeof folder);

    // Skipped when a folder is already known; otherwise it goes on until one turns up or the pilot
    // presses Cancel, with no limit on attempts.
    for (int attempt = 1; std::strlen(folder) < 2; ++attempt) {
        const char* question = attempt == 1
                                   ? "MRroot directory not found.\nPress Ok to search, or Cancel to stop the process."
                                   : "The MRroot path does not exist.\nPress OK to attempt to find it again and "
                                     "continue,\nor Cancel to cancel the process.";
        if (win::MessageBox(nullptr, question, CheckTitle, win::MB_OKCANCEL) != win::IDOK) return 0;
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, ConfiguredSimFolder());
        if (Folders.RootFolder[0]) {
            MakeUpper(Folders.RootFolder);
            LoadCfg();
            scpy(folder, sizeof folder, Profile.MrRoot);
            if (std::strlen(folder) < 2) scpy(folder, sizeof folder, Folders.RootFolder);
            if (std::strlen(folder) > 2) AddTrailingBackslash(folder, sizeof folder);
        } else {
            LogMessage("LastDitchRecoveryOfFSRoot() failed.");
        }
        if (Discovery()) LogF("MRroot (%d): %s", attempt, folder);
    }

    if (answer == win::IDYES || answer == win::IDOK) {
        if (!RunMakeRunways(folder)) return 0;
    }

    // The scanner in the product's bin folder, its output in Config.
    char root[2048];
    scpy(root, sizeof root, Folders.RootFolder);
    // strstr is case-sensitive, so the root is put in capitals before the test below. Without
    // that, a root already ending in "Skyhollow\bin" would get the subfolder twice.
    MakeUpper(root);
    StripTrailingBackslash(root);
    char path[2400];
    scpy(path, sizeof path, root);
    if (Discovery()) LogF("pathname 1: %s", path);
    if (!std::strstr(path, "\\SKYHOLLOW\\BIN")) BoundedCat(path, sizeof path, "\\SKYHOLLOW\\BIN");
    BoundedCat(path, sizeof path, "\\RidazezUzirezo.exe");
    char output[2400];
    scpy(output, sizeof output, Folders.RootFolder);
    StripTrailingBackslash(output);
    BoundedCat(output, sizeof output, "\\SKYHOLLOW\\CONFIG");
    if (Discovery()) {
        LogF("MRRoot: %s", folder);
        LogF("FSRoot: %s", Folders.RootFolder);
        LogF("pathname 2: %s", path);
        LogF("HomeSave: %s", output);
    }
    if (RefuseQuoted(path) || RefuseQuoted(folder) || RefuseQuoted(output)) return 0;
    if (!win::FileExists(path)) {
        char text[2600];
        std::snprintf(text, sizeof text, "Could not find the RidazezUzirezo.exe file here: %s", path);
        Fail(text);
        return 0;
    }
    const std::vector<std::string> argv = {path, "-skh", std::string("-rtfolder=") + folder,
                                           std::string("-writeto=") + output};
    if (Discovery()) LogF("cmd parameters: %s", ArgumentText(argv).c_str());
    // The table as it was, put back whole if the scanner fails or leaves
    // one the loader cannot read.
    const std::string table = std::string(output) + "\\airports.cfg";
    std::string before;
    // Has to be read before the scanner runs, as the scanner writes to this same file. The flag
    // keeps a missing table apart from an empty one.
    const bool hadTable = ReadWhole(table.c_str(), &before);
    uint32_t code = 0;
    int result = RunAndWait(argv, nullptr, &code) ? static_cast<int>(code) : -1;
    // Any code but 0 is a scanner that did not finish its work.
    const bool readable = result == 0 && TableReadable(table.c_str());
    if (!readable) {
        std::string after;
        // Writes only if the file cannot be read or differs from the copy, so a scanner that
        // failed before touching the table causes no write.
        if (hadTable && (!ReadWhole(table.c_str(), &after) || after != before) &&
            !win::WriteFileAtomic(table.c_str(), before))
            LogF("The old airport table could not be put back: %s", table.c_str());
        char text[2600];
        if (result != 0)
            std::snprintf(text, sizeof text,
                          "RidazezUzirezo could not build the airports database.  Returned %d when called.", result);
        else
            std::snprintf(text, sizeof text, "RidazezUzirezo did not write a readable airports database: %s",
                          table.c_str());
        Fail(text);
        return 0;
    }
    // Reached only with a readable new table; after a failure the airports in memory stay as they
    // were.
    AirportTable.Count = 0;
    AirportTable.LoadStatus = 0;
    AirportTable.FileFailed = 0;
    return 1;
}

int AirportDatabaseCheck(win::HWND owner, const char* caller, const char* title) {
    LogF("APDB-%s()", caller ? caller : "");
    return AirportRebuildOffer(owner, title ? title : CheckTitle);
}

int AirportRebuildOffer(win::HWND owner, const char* caption) {
    if (win::MessageBox(owner, "Unable to Load Airport Database.\nClick 'OK' to rebuild.", caption,
                        win::MB_OKCANCEL) != win::IDOK)
        return -1;
    // No does not cancel: it only skips MakeRunways, and the scanner still runs.
    const int answer =
        win::MessageBox(owner, "Click 'Yes' to run MakeRwys.exe before rebuilding.\n", CheckTitle, win::MB_YESNO);
    return LastDitchRecoveryOfFSRoot(answer) == 1 ? 1 : 0;
}
