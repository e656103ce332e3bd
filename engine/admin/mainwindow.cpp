/*
 * Runs the Administrator from its hidden main dialog: the whole session, from loading the
 * configuration to cleaning up, takes place inside that dialog's WM_INITDIALOG. An AdminShellSetup
 * supplies the pages and the functions for each step, so the same path can serve another setup.
 * After the configuration and folder checks pass, a modal property sheet is built from the page
 * table, and its closing lets the main dialog finish. The progress window works apart from this
 * through the shared Progress state, and the remaining dialogs stand alone.
 */
#include "engine/admin/mainwindow.h"

#include <string>
#include <vector>

#include <cstdio>
#include <cstring>

#include "engine/admin/fleet.h"
#include "engine/admin/pages.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/state/adminstart.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/simkind.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"
#include "platform/win/propsheet.h"
#include "platform/win/textfile.h"
#include "platform/win/window.h"

// The sheet shows its pages in this order. The last value marks a page that appears only when
// Sim.Msfs is set. No entry names a callback, so RunPropertySheet gives these pages PageCallback.
const AdminPage AdminPages[AdminPageCount] = {
    {1200, "Achievements", AchievementsProc, false},
    {1210, "Areas of Concern", AreasOfConcernProc, false},
    {162, "Flight Dispatch", FlightDispatchProc, false},
    {136, "Flight Log", FlightLogProc, false},
    {107, "Profile and Settings", ProfileSettingsProc, false},
    {1832, "My Fleet", MyFleetProc, true},
    {130, "Airline Definitions", AirlineDefinitionsProc, false},
    {131, "Aircraft Characteristics", AircraftCharacteristicsProc, false},
    {155, "Load Maps", LoadMapsProc, false},
};

// Shared by the progress functions and ProgressWindowProc. A null Window means that no progress
// window is open.
ProgressWindowState Progress;

namespace {

win::HINSTANCE Resources() { return win::ResourceModule("admin"); }

int LoadCurrentConfig() { return LoadCfg(); }
int TestCurrentFolders() { return TestFolderAccess(); }

// Falls back to the built-in setup when ShellSetupInUse is null, so callers can use the result
// without a check.
const AdminShellSetup& Setup() { return ShellSetupInUse ? *ShellSetupInUse : CurrentShellSetup; }

// A user file the Administrator could not read is named in a dialog, once.
void ShowRefusals(const std::vector<win::FileRefusal>& refusals) {
    if (refusals.empty()) return;
    const std::string text = win::RefusalsMessage(refusals);
    // Logged before the message box, which blocks until it is answered.
    Setup().log(text.c_str());
    win::MessageBox(AdminShell.MainWindow, text.c_str(), "Skyhollow", win::MB_OK);
}

// Gives a single refusal the form the listener needs, so later refusals are shown in the same way
// as the standing ones.
void ShowRefusal(const win::FileRefusal& why) { ShowRefusals({why}); }

} // namespace

// The null entry is the optional opening hook, which MainDialogProc tests before calling. The
// other functions are called without a test and must be set.
const AdminShellSetup CurrentShellSetup = {AdminPages,        AdminPageCount,     "admin",
                                           AdminStart.Title,  LoadCurrentConfig,  TestCurrentFolders,
                                           FolderAccessText,  ListAirlineFiles,   nullptr,
                                           LogMessage};
const AdminShellSetup* ShellSetupInUse = &CurrentShellSetup;

const char* FolderAccessText(int code, char* out, int size) {
    static const char* const Steps[4] = {"create", "rename", "read", "delete"};
    out[0] = '\0';
    const int group = (-code) / 10;
    const int step = (-code) % 10;
    if (code >= 0 || step < 1 || step > 4 || group > 3) return out;
    char folder[2400];
    switch (group) {
    case 0: scpy(folder, sizeof folder, "Skyhollow\\Config"); break;
    case 1:
        // A colon in second place means that the data folder carries its own drive and is shown as
        // it stands. Otherwise it is appended to the root folder.
        if (Folders.DataFolder[0] && Folders.DataFolder[1] == ':') {
            scpy(folder, sizeof folder, Folders.DataFolder);
        } else {
            scpy(folder, sizeof folder, Folders.RootFolder);
            BoundedCat(folder, sizeof folder, Folders.DataFolder);
        }
        break;
    case 2: scpy(folder, sizeof folder, "Skyhollow\\Airlines"); break;
    default: scpy(folder, sizeof folder, "Skyhollow\\Aircraft"); break;
    }
    std::snprintf(out, size, "I could not %s a file in the %s folder.", Steps[step - 1], folder);
    return out;
}

win::INT_PTR MainDialogProc(win::HWND dialog, win::UINT message, win::WPARAM, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: {
        ReportWriteFailure();
        // Set before anything else opens a window, because the message boxes here and the progress
        // window use it as their owner.
        AdminShell.MainWindow = dialog;
        // Both builds of the Administrator amend older logbook records as
        // they load them.
        Logbook.AmendOnLoad = 1;
        const AdminShellSetup& setup = Setup();
        if (setup.opening) setup.opening(dialog);
        const int loaded = setup.loadConfig();
        // What was refused before the sheet (the module's start, this load)
        // is shown now; what is refused later, as it happens.
        ShowRefusals(win::StandingRefusals());
        // Installed after the standing refusals were shown, so that those are not reported a
        // second time.
        const win::RefusalListener before = win::SetRefusalListener(ShowRefusal);
        // The destructor puts the former listener back on each return from this block, the early
        // one included.
        struct Restore {
            win::RefusalListener listener;
            ~Restore() { win::SetRefusalListener(listener); }
        } restore{before};
        if (loaded < 0) {
            win::MessageBox(dialog, "Did not find configurations files.  Have you installed Skyhollow yet?",
                            "Configuration Error", win::MB_OK);
            return 1;
        }
        const int access = setup.testFolders();
        // Only 1 is success: a code outside the table is a failure too.
        if (access != 1) {
            char text[2600];
            setup.folderText(access, text, sizeof text);
            // Covers codes that have no text: an access result of 0 gives "The product folders
            // could not be checked (0)."
            if (!text[0]) std::snprintf(text, sizeof text, "The product folders could not be checked (%d).", access);
            win::MessageBox(dialog, text, "Permissions Error", win::MB_OK);
            setup.log(text);
            // The program ends here; inside the simulator only the
            // Administrator ends, never the simulator's own loop.
            if (!AdminViewOnly) win::PostQuitMessage(0);
        } else {
            // The airline list is read and the current selection emptied before the sheet creates
            // its pages.
            setup.listAirlines();
            AdminShell.CurrentAirline[0] = '\0';
            AdminShell.CurrentAircraft[0] = '\0';
            // Returns only when the sheet has been closed, so the cleanup below marks the end of
            // the session.
            RunPropertySheet(dialog);
        }
        // The sheet would end at once after a refusal: the window goes either
        // way, so no hidden Administrator stays behind in the simulator.
        win::DestroyWindow(dialog);
        // Must follow DestroyWindow: Windows refuses to unregister a class while a window of it
        // still exists.
        win::UnregisterClass("Skyhollow Administrator", nullptr);
        // The fleet lives as long as the Administrator.
        FreeFleetTable();
        // Goes back to the folder noted at the start, if one was noted.
        if (AdminStart.CurrentFolder[0]) win::SetCurrentDirectory(AdminStart.CurrentFolder);
        return 1;
    }
    case win::WM_CLOSE:
        win::DestroyWindow(dialog);
        return 1;
    default:
        return 0;
    }
}

namespace {
win::HWND RunningSheet = nullptr;  // the sheet RunPropertySheet runs
} // namespace

// Can be pointed at another callback; null means SheetCallback. A replacement that does not pass
// its calls on to SheetCallback leaves RunningSheet null, and CloseAdministrator then does
// nothing.
win::PFNPROPSHEETCALLBACK SheetCallbackInUse = SheetCallback;

int SheetCallback(win::HWND sheet, win::UINT notification, win::LPARAM) {
    // The sheet's handle is first known here, and the change flags of a former session are reset
    // at the same moment.
    if (notification == win::PSCB_INITIALIZED) {
        profileChanged = airlineChanged = aircraftChanged = 0;
        RunningSheet = sheet;
    }
    return 0;
}

// Posts a press of Cancel and returns at once. The sheet closes later in its own message loop,
// after which RunPropertySheet returns and MainDialogProc does its cleanup. Without a running
// sheet nothing happens.
void CloseAdministrator() {
    if (RunningSheet && win::IsWindow(RunningSheet))
        win::PostMessage(RunningSheet, win::PSM_PRESSBUTTON, win::PSBTN_CANCEL, 0);
}

win::UINT PageCallback(win::HWND, win::UINT notification, win::PROPSHEETPAGE*) {
    // Windows creates the page only if the answer to PSPCB_CREATE is not zero. The value is
    // ignored for the other notifications.
    return notification == win::PSPCB_CREATE ? 1 : 0;
}

void RunPropertySheet(win::HWND owner) {
    const AdminShellSetup& setup = Setup();
    const win::HINSTANCE resources = win::ResourceModule(setup.resources);
    constexpr int MaxPages = 16;
    win::PROPSHEETPAGE pages[MaxPages] = {};
    win::UINT count = 0;
    // The array has a fixed size, so usable pages beyond the sixteenth are left out. A page
    // skipped below takes no slot, because count moves on only when an entry is filled.
    for (int i = 0; i < setup.pageCount && count < MaxPages; ++i) {
        const AdminPage& p = setup.pages[i];
        if (p.msfsOnly && !Sim.Msfs) continue;
        win::PROPSHEETPAGE& page = pages[count++];
        page.dwSize = sizeof page;
        // Without PSP_USETITLE the tab takes its caption from the dialog template, not from the
        // page table. PSP_USECALLBACK is needed for pfnCallback to be called.
        page.dwFlags = win::PSP_USECALLBACK;
        page.hInstance = resources;
        page.pszTemplate = win::MAKEINTRESOURCE(p.dialog);
        page.pfnDlgProc = p.proc;
        page.lParam = 0;
        page.pfnCallback = p.callback ? p.callback : PageCallback;
    }
    win::PROPSHEETHEADER header{};
    header.dwSize = sizeof header;
    header.dwFlags = win::PSH_PROPSHEETPAGE | win::PSH_USECALLBACK | win::PSH_NOCONTEXTHELP | win::PSH_USEHICON;
    header.hwndParent = owner;
    header.hInstance = resources;
    header.pszCaption = setup.title;
    header.nPages = count;
    header.nStartPage = 0;
    // The array is local, which is enough because PropertySheet does not return before the sheet
    // has closed.
    header.ppsp = pages;
    header.pfnCallback = SheetCallbackInUse ? SheetCallbackInUse : SheetCallback;
    win::PropertySheet(&header);
    // The handle is dead now; clearing it keeps CloseAdministrator from posting to it.
    RunningSheet = nullptr;
}

// Returns the tooltip window, or null if the dialog, text or control is missing or the window
// cannot be created. The dialog owns the tip, so Windows destroys the two together.
win::HWND ShowTip(int controlId, win::HWND dialog, const char* text) {
    if (!dialog || !text) return nullptr;
    win::HWND control = win::GetDlgItem(dialog, controlId);
    if (!control) return nullptr;
    win::HWND tip = win::CreateWindowEx(0, win::TOOLTIPS_CLASS, nullptr,
                                        win::WS_POPUP | win::TTS_ALWAYSTIP | win::TTS_BALLOON, 0, 0, 0, 0, dialog,
                                        nullptr, nullptr, nullptr);
    if (!tip) return nullptr;
    win::TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    // TTF_IDISHWND says that uId below is a window handle and not a number. TTF_SUBCLASS lets the
    // tip watch the control's mouse messages by itself, so the dialog need not relay them.
    ti.uFlags = win::TTF_IDISHWND | win::TTF_CENTERTIP | win::TTF_SUBCLASS;
    ti.hwnd = dialog;
    ti.uId = reinterpret_cast<uintptr_t>(control);
    ti.lpszText = text;
    win::SendMessage(tip, win::TTM_ADDTOOL, 0, reinterpret_cast<win::LPARAM>(&ti));
    return tip;
}

win::INT_PTR ProgressWindowProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        Progress.Window = dialog;
        Progress.Aborted = 0;
        // Steps must be set before the window is created, which OpenProgress does. The range
        // travels in a 16-bit half of the parameter.
        win::SendDlgItemMessage(dialog, 1216, win::PBM_SETRANGE, 0, win::MAKELPARAM(0, Progress.Steps));
        win::SetDlgItemText(dialog, 102, Progress.Caption);
        return 1;
    }
    if (message == win::WM_COMMAND && win::LOWORD(wParam) == win::IDCANCEL) {
        // Stays set until the next progress window is initialised, so a long job can still see the
        // cancellation after the window has gone.
        Progress.Aborted = 1;
        win::DestroyWindow(dialog);
        Progress.Window = nullptr;
        return 1;
    }
    return 0;
}

void OpenProgress(const char* caption, int steps) {
    scpy(Progress.Caption, sizeof Progress.Caption, caption);
    // Limited to what the 16-bit range can hold: 70000 becomes 65535 and -3 becomes 0.
    Progress.Steps = static_cast<uint16_t>(steps > 65535 ? 65535 : steps < 0 ? 0 : steps);
    // An open window is kept, along with the caption and range it was given when it was created.
    // Progress.Window is set by the dialog procedure during WM_INITDIALOG, not from the value
    // returned here.
    if (!Progress.Window)
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(148), AdminShell.MainWindow,
                          ProgressWindowProc);
}

void SetProgress(int position) {
    // After a cancel the window is null, so a job that goes on reporting does no harm here.
    if (Progress.Window) win::SendDlgItemMessage(Progress.Window, 1216, win::PBM_SETPOS, position, 0);
}

void CloseProgress() {
    if (Progress.Window) win::DestroyWindow(Progress.Window);
    Progress.Window = nullptr;
}

win::INT_PTR GettingStartedProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    case 1:
        // The application dialog runs to its end first; this one then closes with 1, whatever the
        // outcome. Cancel closes it with 0.
        win::DialogBox(Resources(), win::MAKEINTRESOURCE(139), AdminShell.MainWindow, EmploymentApplicationProc);
        win::EndDialog(dialog, 1);
        return 1;
    case 1087: {
        // The installer from the product's folder, never from wherever the
        // current folder happens to be.
        char program[2400];
        scpy(program, sizeof program, Folders.RootFolder);
        BoundedCat(program, sizeof program, "Skyhollow\\Installer.exe");
        win::PROCESS_INFORMATION info{};
        // A missing file and a failed start lead to the same message, which names the full path.
        // The dialog stays open in both cases and after a successful start.
        if (win::FileExists(program) && win::CreateProcess(program, "two", nullptr, nullptr, &info)) {
            win::CloseHandle(info.hProcess);
        } else {
            char text[2600];
            std::snprintf(text, sizeof text, "The installer could not be started (%s).", program);
            LogMessage(text);
            win::MessageBox(dialog, text, "Skyhollow", win::MB_OK);
        }
        return 1;
    }
    case win::IDCANCEL:
        win::EndDialog(dialog, 0);
        return 1;
    default:
        return 0;
    }
}

win::INT_PTR AboutProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        char version[160];
        // Each part is padded to two digits, so version 3, 7, 12 reads 03.07.12.
        std::snprintf(version, sizeof version, "Skyhollow Version %02d.%02d.%02d (Built %s %s)", VersionMajor,
                      VersionMinor, VersionBuild, BuildDate, BuildTime);
        win::SetDlgItemText(dialog, 1262, version);
        win::SetDlgItemText(dialog, 1018,
                            "Skyhollow: an airline career for the desktop simulator.\r\n\r\n"
                            "Thanks to everyone who flew the early releases and sent their logs.");
        return 1;
    }
    if (message == win::WM_COMMAND && (win::LOWORD(wParam) == win::IDOK || win::LOWORD(wParam) == win::IDCANCEL)) {
        win::EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}
