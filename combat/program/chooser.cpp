/*
 * Works out which flight simulator the program belongs to and records its folder, version and kind
 * in Chooser. ChooseSimulator goes from strong evidence to weak and stops at the first hit:
 * registry paths against the current directory, known executables in that folder or above a
 * MODULES folder, and at last questions to the user, with a file dialog if no path is known. Paths
 * are compared as plain text, so both sides must be upper-case with a closing backslash. Call
 * ResetChooser before a fresh search, since the probes skip paths already filled.
 */
#include "combat/program/chooser.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/program/logs.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"

namespace kvx {

ChooserState Chooser;

namespace {

constexpr const char* ProgramName = "KORIVX";
// The open-file hook's boxes carry the title of the shared routine it copies.
constexpr const char* HookTitle = "VIVAD Arar";

std::string Upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 0x7F can be; hence the
    // cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// An empty text stays empty, since a lone backslash would mean the root of the drive.
std::string WithBackslash(std::string s) {
    if (!s.empty() && s.back() != '\\') s += '\\';
    return s;
}

// out must hold 260 bytes. A text of 260 characters or more is dropped whole, because a path cut
// short would name some other folder; 259 still fit.
void Keep(char* out, const std::string& s) { std::snprintf(out, 260, "%s", s.size() < 260 ? s.c_str() : ""); }

// A registry path, upper-cased with a closing backslash; logs when found.
bool Probe(win::Hive hive, const char* key, const char* value, char* out, const char* found) {
    // A path found earlier stands, and returning true also keeps the caller from trying its
    // fallback key.
    if (out[0]) return true;
    char buf[260];
    if (win::RegQueryString(hive, key, value, buf, sizeof buf) != 0 || !buf[0]) return false;
    Keep(out, WithBackslash(Upper(buf)));
    if (found) LogMessage(found);
    return true;
}

// Where two keys exist for one simulator, the second is asked only when the first gives nothing.
// Wow6432Node is where 64-bit Windows keeps the keys of 32-bit programs.
void RunProbes() {
    using win::Hive;
    const char* fsx = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
    if (!Probe(Hive::CurrentUser, fsx, "AppPath", Chooser.fsxPath, "Found FSX Registry key (1)\n"))
        Probe(Hive::LocalMachine, fsx, "SetupPath", Chooser.fsxPath, "Found FSX Registry key (2)\n");
    Probe(Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0",
          "AppPath", Chooser.fsxsePath, "Found FSX-SE Registry key\n");
    if (!Probe(Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v2", "SetupPath",
               Chooser.p3d2Path, "Found P3D2 Registry key (1)\n"))
        Probe(Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", "SetupPath", Chooser.p3d2Path,
              "Found P3D2 Registry key(2)\n");
    if (!Probe(Hive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v3", "SetupPath",
               Chooser.p3d3Path, "Found P3D3 Registry key(1)\n"))
        Probe(Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v3", "SetupPath", Chooser.p3d3Path,
              "Found P3D3 Registry key(2)\n");
    if (!Probe(Hive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v4", "SetupPath", Chooser.p3d4Path, nullptr))
        Probe(Hive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v4", "AppPath", Chooser.p3d4Path, nullptr);
    Probe(Hive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path",
          Chooser.fs9Path, nullptr);
}

struct Sim {
    // Only goes into the note; the choice itself rests on path and the three numbers.
    const char* name;        // as the notes name it
    // Points into Chooser, so it shows what the probes stored there and is an empty text when they
    // found nothing.
    char* path;              // its registry path
    int32_t version, p3d, steam;
};

void Take(const Sim& s, const std::string& folder) {
    Keep(Chooser.simFolder, folder);
    Chooser.version = s.version;
    Chooser.p3d = s.p3d;
    Chooser.steam = s.steam;
}

// fmt must contain exactly one %s, which takes the folder.
void Note(const char* fmt, const std::string& folder) {
    std::snprintf(Chooser.note, sizeof Chooser.note, fmt, folder.c_str());
}

// The four executables, in their order; true when one is in the folder.
bool ByExe(const std::string& folder, const std::string& fs9Folder, const char* how) {
    struct Exe {
        const char* file;
        int32_t version, p3d, steam;
        const char* note;
    };
    // The order decides when a folder holds several of these files: with both PREPAR3D.EXE and
    // FSX.EXE present, the first wins.
    const Exe exes[] = {
        {"PREPAR3D.EXE", 10, 1, 0, "P3D(%d) detected in %s via %s."},
        {"FSXSECONFIG.EXE", 10, 0, 1, "FSXSE detected in %s via %s."},
        {"FSX.EXE", 10, 0, 0, "FSX detected in %s via %s."},
        {"FS9.EXE", 9, 0, 0, "FS9 detected in %s via %s."},
    };
    for (const Exe& e : exes) {
        const std::string in = e.version == 9 ? fs9Folder : folder;
        // The file name is simply appended, so the folder must already end in a backslash.
        if (!win::FileExists((in + e.file).c_str())) continue;
        Keep(Chooser.simFolder, in);
        Chooser.version = e.version;
        Chooser.p3d = e.p3d;
        Chooser.steam = e.steam;
        // The P3D note has a %d ahead of its two texts, so it needs an argument more than the
        // others; a changed note must keep its form.
        if (e.p3d)
            std::snprintf(Chooser.note, sizeof Chooser.note, e.note, Chooser.p3d, in.c_str(), how);
        else
            std::snprintf(Chooser.note, sizeof Chooser.note, e.note, in.c_str(), how);
        return true;
    }
    return false;
}

std::string LastFolderName(const std::string& folder) {
    std::string f = folder;
    while (!f.empty() && f.back() == '\\') f.pop_back();
    const size_t cut = f.find_last_of("\\:");
    return cut == std::string::npos ? f : f.substr(cut + 1);
}

} // namespace

void ResetChooser() { std::memset(&Chooser, 0, sizeof Chooser); }

int OpenFileHook(win::HWND dialog, unsigned message, long, long lParam) {
    if (message == win::WM_INITDIALOG) {
        // The hook's window is a child of the chooser's own.
        win::HWND box = win::GetParent(dialog);
        win::RECT r{};
        if (box && win::GetWindowRect(box, &r)) {
            // Centres the box on the main screen: a box 600 wide on a screen of 1920 starts at
            // 660.
            const int x = (win::GetSystemMetrics(win::SM_CXSCREEN) - (r.right - r.left)) / 2;
            const int y = (win::GetSystemMetrics(win::SM_CYSCREEN) - (r.bottom - r.top)) / 2;
            win::SetWindowPos(box, nullptr, x, y, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER);
        }
        return 1;
    }
    if (message == win::WM_NOTIFY && lParam) {
        const auto* n = reinterpret_cast<const win::OFNOTIFY*>(lParam);
        if (n->code == win::CDN_HELP) {
            win::MessageBox(dialog, "Got the Help button notify.", HookTitle, win::MB_OK);
            return 1;
        }
        if (n->code == win::CDN_SHAREVIOLATION) {
            win::MessageBox(dialog, "Got a sharing violation notify.", HookTitle, win::MB_OK);
            return 1;
        }
    }
    // 0 leaves the message to the dialog's own handling.
    return 0;
}

// Returns 1 only when a file was chosen. folderOut may be null; otherwise it gets the folder with
// its closing backslash, so C:\FSX\FSX.EXE gives C:\FSX\.
int BrowseForFile(win::HWND owner, const char* title, char* fileOut, unsigned fileSize, const char* filter,
                  char* folderOut, unsigned folderSize) {
    // Tested first because the next line already writes one byte.
    if (fileSize == 0) return 0;
    // The dialog takes the buffer's content as its first suggestion, so it must start as an empty
    // text.
    fileOut[0] = '\0';
    win::OpenFileName ofn;
    ofn.owner = owner;
    ofn.file = fileOut;
    ofn.fileSize = fileSize;
    ofn.filter = filter;
    ofn.initialDir = "C:\\";
    ofn.title = title;
    ofn.flags = win::OFN_EXPLORER | win::OFN_ENABLEHOOK | win::OFN_FILEMUSTEXIST | win::OFN_HIDEREADONLY;
    ofn.hook = OpenFileHook;
    if (win::GetOpenFileName(&ofn) != 1) {
        // An error code of 0 means the user cancelled, which needs no message.
        const unsigned err = win::CommDlgExtendedError();
        if (err != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "The file chooser failed (error %u).", err);
            win::MessageBox(owner, text, ProgramName, win::MB_OK);
        }
        return 0;
    }
    std::string folder = fileOut;
    const size_t cut = folder.find_last_of('\\');
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    if (folderOut && folderSize) std::snprintf(folderOut, folderSize, "%s", folder.c_str());
    return 1;
}

void ChooseSimulator() {
    RunProbes();
    // The question list further down picks from this array by index, so a change of order here
    // must be made in that list too. RunProbes has to come first to fill the paths.
    Sim sims[] = {
        {"FSX", Chooser.fsxPath, 10, 0, 0},     {"FSXSE", Chooser.fsxsePath, 10, 0, 1},
        {"P3D4", Chooser.p3d4Path, 10, 1, 0},   {"P3D3", Chooser.p3d3Path, 10, 1, 0},
        {"P3D2", Chooser.p3d2Path, 10, 1, 0},   {"FS9", Chooser.fs9Path, 9, 0, 0},
    };

    char cwdBuf[260];
    const unsigned n = win::GetCurrentDirectory(sizeof cwdBuf, cwdBuf);
    std::string cwd = Upper(n > 0 && n < sizeof cwdBuf ? cwdBuf : "");
    // A program started in C:\FSX\SKYHOLLOW\BIN is cut back to C:\FSX\. The search relies on the
    // text being upper-case already.
    const size_t bin = cwd.find("SKYHOLLOW\\BIN");
    if (bin != std::string::npos) cwd.resize(bin);
    cwd = WithBackslash(cwd);
    std::string bare = cwd;
    if (!bare.empty()) bare.pop_back();

    bool decided = false;
    for (const Sim& s : sims) {
        // The first test matters: if the current directory could not be read, cwd is empty and
        // would otherwise equal the path of a simulator that was not found.
        if (s.path[0] && cwd == s.path) {
            Take(s, cwd);
            Note((std::string(s.name) + " detected in %s via registry entry.").c_str(), cwd);
            decided = true;
            break;
        }
    }
    if (!decided) {
        for (const Sim& s : sims) {
            if (s.path[0] && bare == s.path) {
                Take(s, cwd);
                Note((std::string(s.name) + " detected in (%s) via registry entry.").c_str(), bare);
                decided = true;
                break;
            }
        }
    }
    // Reached when no registry path fits, for example with a copied installation that has no keys.
    if (!decided) decided = ByExe(cwd, cwd, "EXE");
    if (!decided) {
        // A program started from the simulator's modules folder: the
        // executables lie in the folder above it.
        const std::string modules = "MODULES\\";
        if (cwd.size() > modules.size() && cwd.compare(cwd.size() - modules.size(), modules.size(), modules) == 0) {
            const std::string above = cwd.substr(0, cwd.size() - modules.size());
            decided = ByExe(above, above, "DLL");
        }
    }
    if (!decided) {
        const char* questions[] = {"Are you using FSX (Boxed)?", "Are you using FSX (Steam Edition)?",
                                   "Are you using P3D (Version 2)?", "Are you using P3D (Version 3)?",
                                   "Are you using P3D (Version 4)?", "Are you using FS9?"};
        // The questions' order: FSX, FSXSE, P3D2, P3D3, P3D4, FS9.
        const int order[] = {0, 1, 4, 3, 2, 5};
        // A No moves on to the next question and the first Yes ends the loop. After six times No
        // the version stays as it was and the folder is not set here.
        for (int q = 0; q < 6 && !decided; ++q) {
            char caption[48];
            std::snprintf(caption, sizeof caption, "Simulator not found - %d/6", q + 1);
            if (win::MessageBox(nullptr, questions[q], caption, win::MB_YESNO) != win::IDYES) continue;
            // Question 3 asks for P3D version 2: order[2] is 4, and sims[4] is P3D2.
            const Sim& s = sims[order[q]];
            Take(s, s.path);
            Note((std::string(s.name) + " specified in %s.").c_str(), s.path);
            decided = true;
            // The answer settles version and kind, but the registry may have held no path for it.
            // The user then has to point to the executable.
            if (!Chooser.simFolder[0]) {
                char file[260];
                char folder[260];
                if (BrowseForFile(nullptr, "Please browse and select your simulator - FS9.EXE, FSX.EXE or PREPAR3D.EXE",
                                  file, sizeof file, ".EXE files\0*.EXE\0\0", folder, sizeof folder) == 1) {
                    Keep(Chooser.simFolder, folder);
                    Note("Simulator specified in %s", Chooser.simFolder);
                } else {
                    // Cancelled: the folder stays empty and the note is cleared, so no detection
                    // is logged, while the version and kind from the answer remain.
                    Chooser.note[0] = '\0';
                }
            }
        }
    }
    if (Chooser.note[0]) LogMessage(Chooser.note);
    Keep(Chooser.rootName, LastFolderName(Chooser.simFolder));
    LogF("Root Folder is %s", Chooser.rootName);
    if (Chooser.steam == 1) {
        char appData[260];
        // Steam becomes 2 when this settings file exists, which marks the Steam Edition as
        // installed beside the boxed FSX.
        if (win::GetAppDataFolder(appData, sizeof appData) == 1 &&
            win::FileExists((std::string(appData) + "\\MICROSOFT\\FSX-SE\\FSX_SE.CFG").c_str())) {
            Chooser.steam = 2;
            LogMessage("FSX/FSXSE Dual Install Location Detected");
        }
    }
    LogF("KORIV %d.%d.%d Initializing", 0, 8, 44);
    LogF("Simulator Version=%d P3D=%d Steam=%d", Chooser.version, Chooser.p3d, Chooser.steam);
    win::Srand(static_cast<unsigned>(win::Time()));
}

} // namespace kvx
