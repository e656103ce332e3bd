/*
 * Runs the older Administrator on the shared shell by handing it tables of pages, start-up steps
 * and save functions. WinMain checks the platform, lets StartAdministrator settle the folders,
 * installs the tables through UseOlderShell and then creates the main window. While that window is
 * being created, a callback of this build listens to the sheet and records in SheetOpened that it
 * came up. The fonts made for the shell live until WinMain ends.
 */
#include "legacy/admin/sheet.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/admin/print.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/aircraftpage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/admin/startup.h"
#include "legacy/admin/vasettings.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"
#include "platform/win/propsheet.h"
#include "platform/win/sysinfo.h"
#include "platform/win/window.h"

namespace legacy {

namespace {

// CreateFonts fills these handles and WinMain deletes them; null means not made yet.
struct {
    win::HFONT Tahoma = nullptr;
    win::HFONT Arial = nullptr;
} Fonts;

void CreateFonts(win::HWND mainWindow) {
    win::HDC dc = win::GetDC(mainWindow);
    // A font that already exists is kept, so a second call neither replaces nor leaks a handle.
    if (!Fonts.Tahoma) Fonts.Tahoma = CreatePointFont(dc, "Tahoma", 90, 0, 0, 1);
    if (!Fonts.Arial) Fonts.Arial = CreatePointFont(dc, "Arial", 90, 0, 0, 1);
    if (dc) win::ReleaseDC(mainWindow, dc);
}

int LoadConfiguration() { return LoadCfg(); }
int TestFolders() { return TestFolderAccess(); }
// The root is read when the shell calls this, so StartAdministrator has to have set it by then.
int ListAirlines() { return ListAirlineFiles(AdminState.Root); }

} // namespace

bool SaveProfileLogged(int32_t* mark, const char* logged) {
    // SaveProfile writes the `logged` line itself, and only on success, so a failure leaves just
    // the message built below in the log.
    if (SaveProfile(logged) < 0) {
        char text[FolderSize + 96];
        std::snprintf(text, sizeof text, "%sprofile.cfg could not be written; your changes are kept.", Folders.Config);
        LogMessage(text);
        win::MessageBox(AdminShell.MainWindow, text, "Skyhollow", win::MB_OK);
        return false;
    }
    if (mark) *mark = 0;
    return true;
}

namespace {

bool SaveProfileMarked(int32_t* mark) { return SaveProfileLogged(mark, "Profile.cfg Created"); }

// The definition with the aircraft page's load-map mark, cleared once written.
int WriteAircraftDefinition(const char* name, int) {
    const int r = SaveAircraftDefinition(name, "", AircraftPage.WriteLoadMap);
    // A result of 0 or less keeps the mark, so the next write still asks for the load map.
    if (r > 0) AircraftPage.WriteLoadMap = 0;
    return r;
}

// Set once the main window went on to the sheet (it opens none after a
// refusal).
bool SheetOpened = false;

// Notes that the sheet came up, then passes every notification on, so the shell's own callback
// still does its work.
int OlderSheetCallback(win::HWND sheet, win::UINT notification, win::LPARAM value) {
    if (notification == win::PSCB_INITIALIZED) SheetOpened = true;
    return SheetCallback(sheet, notification, value);
}

const SaveTargets OlderSaveTargets = {"Save changes to base options?", SaveProfileMarked, WriteAirlineDefinition,
                                      WriteAircraftDefinition, nullptr};

} // namespace

win::HINSTANCE AdminResources() { return win::ResourceModule(AdminResourceModule); }

win::UINT CreatePageCallback(win::HWND, win::UINT notification, win::PROPSHEETPAGE*) {
    // For PSPCB_CREATE a zero would stop the page from being made.
    return notification == win::PSPCB_CREATE ? 1 : 0;
}

// The numbers are dialog templates in AdminResourceModule. RefreshCareerPages finds 1200, 1210 and
// 136 again by their text, so a number changed here must change there too.
const AdminPage SheetPages[SheetPageCount] = {
    {1200, "Achievements", AchievementsPageProc, false},
    {1210, "Areas of Concern", AreasOfConcernPageProc, false},
    {162, "Flight Dispatch", FlightDispatchPageProc, false},
    {136, "Flight Log", FlightLogPageProc, false},
    {107, "Options for All Airlines", OptionsPageProc, false, CreatePageCallback},
    {130, "Airline Definitions", AirlinePageProc, false},
    {131, "Aircraft Characteristics", AircraftPageProc, false},
    {155, "Load Maps", LoadMapsPageProc, false, CreatePageCallback},
};

const AdminShellSetup ShellSetup = {SheetPages,  SheetPageCount,    AdminResourceModule,
                                    AdminState.WindowTitle, LoadConfiguration, TestFolders,
                                    FolderAccessText, ListAirlines, CreateFonts, LogMessage};

// WinMain calls this before the main window exists, and ConfirmSaveChanges calls it again each
// time, so the question always goes to the older writers.
void UseOlderShell() {
    ShellSetupInUse = &ShellSetup;
    SaveTargetsInUse = &OlderSaveTargets;
    // The current dialogs the older pages open read the older files.
    UseOlderScheduleDialog();
    UseOlderVaSettings();
}

void ConfirmSaveChanges(int ask, int kind) {
    UseOlderShell();
    ::ConfirmSaveChanges(ask, kind, 0);
}

const char* FolderAccessText(int code, char* out, int size) {
    static const char* const Steps[4] = {"create", "rename", "read", "delete"};
    if (!out || size <= 0) return "";
    out[0] = '\0';
    // The tens of the negated code pick the folder and the units the step: -23 gives group 2 and
    // step 3, "read" in the Airlines folder. Codes such as -10 (step 0), -15 (step 5) or -41
    // (group 4) leave the text empty.
    const int group = (-code) / 10;
    const int step = (-code) % 10;
    if (code >= 0 || step < 1 || step > 4 || group > 3) return out;
    const char* const folders[4] = {Folders.Config, Folders.Data, Folders.Airlines, Folders.Aircraft};
    std::snprintf(out, size, "I could not %s a file in the %s folder.", Steps[step - 1], folders[group]);
    return out;
}

void RefreshCareerPages() {
    for (win::HWND w : win::OpenDialogs()) {
        if (!win::IsPropertySheet(w)) continue;
        for (int i = 0; i < win::SheetPageCount(w); ++i) {
            win::HWND p = win::SheetPage(w, i);
            if (!p) continue;
            const std::string name = win::DialogName(p);
            if (name == "1200") ShowCareerSummary(p);
            else if (name == "1210") ShowAreasOfConcern(p);
            else if (name == "136") ShowLogHeader(p);
        }
    }
}

bool AdministratorOpened() { return SheetOpened; }

int WinMain() {
    win::OSVERSIONINFO version{};
    // GetVersionEx refuses a structure whose size field is not set beforehand.
    version.dwOSVersionInfoSize = sizeof version;
    if (!win::GetVersionEx(&version) ||
        (version.dwPlatformId != win::VER_PLATFORM_WIN32_WINDOWS && version.dwPlatformId != win::VER_PLATFORM_WIN32_NT)) {
        win::MessageBox(nullptr, "Must run under 32-bit windows", "Initialization Error", win::MB_OK);
        return 0;
    }
    // Has to come before the window: it sets the root, the folders and the title that the shell's
    // steps use.
    StartAdministrator();
    UseOlderShell();
    SheetOpened = false;
    const win::PFNPROPSHEETCALLBACK before = SheetCallbackInUse;
    // Swapped in only around the main window's creation; the callback found here is put back
    // afterwards.
    SheetCallbackInUse = OlderSheetCallback;
    win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(157), nullptr, MainDialogProc);
    SheetCallbackInUse = before;
    if (Fonts.Tahoma) win::DeleteObject(Fonts.Tahoma);
    if (Fonts.Arial) win::DeleteObject(Fonts.Arial);
    // Cleared so that a later CreateFonts makes new fonts instead of keeping deleted handles.
    Fonts.Tahoma = Fonts.Arial = nullptr;
    return 1;
}

} // namespace legacy
