// The pilot dialogs of the older career page, on the current
// Administrator's dialogs.
#include "legacy/admin/pilotdialogs.h"

#include <cstring>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/state/profile.h"
#include "legacy/admin/optionspage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "platform/win/dialog.h"

namespace legacy {

namespace {

// The profile's airline list and current airline into the shell's, and back.
void AirlinesToShell() {
    const int count = Profile.AirlineCount < 0 ? 0 : Profile.AirlineCount;
    ::Profile.AirlineCount = count < AirlineNameMax ? (count < AirlineListMax ? count : AirlineListMax) : AirlineNameMax;
    for (int i = 0; i < ::Profile.AirlineCount; ++i)
        scpy(::Profile.Airlines[i], sizeof ::Profile.Airlines[i], Profile.Airlines[i]);
    scpy(::Profile.CurrentAirline, sizeof ::Profile.CurrentAirline, Profile.CurrentAirline);
}

void AirlineFromShell() {
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, ::Profile.CurrentAirline);
}

void TablesFromShell() {
    PilotsFromShell();
    AirlineFromShell();
}

// The save targets in use when the forwarded dialog began; the dialog's
// own profile write takes the older tables back before it writes them.
const SaveTargets* outerTargets = nullptr;
SaveTargets forwardedTargets{};

// These dialogs change the profile the start-up made: the log says so.
bool SaveTakenBack(int32_t* mark) {
    TablesFromShell();
    return SaveProfileLogged(mark, "Profile.cfg Updated");
}

// The CHECKRIDE value of the chosen airline's older file; the airline the
// pages hold stays as it is.
int OlderCheckRide() {
    const LegacyAirline kept = Airline;
    char code[AirlineCodeSize];
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, ::Profile.CurrentAirline);
    CurrentAirlineCode(code, sizeof code);
    int value = 0;
    Airline = LegacyAirline{};
    if (LoadAirline(code) == 1) value = Airline.Checkride;
    Airline = kept;
    return value;
}

// The older career pages read the older tables: they are refreshed once
// the tables are back.
int refreshWanted = 0;
void NoteRefresh() { refreshWanted = 1; }

// Messages the dialog sends itself while handling one come back here inside
// the outer call: only the outer one hands the tables over and takes them
// back.
int forwarding = 0;

win::INT_PTR Forward(win::DLGPROC proc, win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (forwarding) return proc(d, message, wParam, lParam);
    ++forwarding;
    PilotsToShell();
    AirlinesToShell();
    outerTargets = SaveTargetsInUse;
    forwardedTargets = *outerTargets;
    forwardedTargets.saveProfile = SaveTakenBack;
    SaveTargetsInUse = &forwardedTargets;
    const PilotDialogForm keptForm = PilotForm;
    PilotForm = {OlderCheckRide, NoteRefresh};
    const win::INT_PTR result = proc(d, message, wParam, lParam);
    PilotForm = keptForm;
    SaveTargetsInUse = outerTargets;
    TablesFromShell();
    --forwarding;
    if (refreshWanted) {
        refreshWanted = 0;
        RefreshCareerPages();
    }
    return result;
}

} // namespace

win::INT_PTR EmploymentApplicationProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return Forward(::EmploymentApplicationProc, d, message, wParam, lParam);
}

win::INT_PTR ChangeAirlinePilotProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    return Forward(::ChangeAirlinePilotProc, d, message, wParam, lParam);
}

// The current dialog but for its two buttons: the application is the older
// one's and the installer the older product folder's.
win::INT_PTR GettingStartedProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message == win::WM_COMMAND && win::LOWORD(wParam) == 1) {
        win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(139), AdminShell.MainWindow, EmploymentApplicationProc);
        win::EndDialog(d, 1);
        return 1;
    }
    if (message == win::WM_COMMAND && win::LOWORD(wParam) == 1087) {
        StartInstaller(d);
        return 1;
    }
    return ::GettingStartedProc(d, message, wParam, lParam);
}

} // namespace legacy
