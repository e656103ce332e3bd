/*
 * Puts the Skyhollow menu into the simulator and answers its clicks, and gives other code a few
 * values read from the gauge. AddSkyhollowMenu runs when the connection opens; DispatchProc then
 * hands each event to OnRecvEvent. A switch item only raises a flag in Module.switches, which
 * SendClientStatus carries to the device, while the others open dialogs. Whatever depends on the
 * flight calls CallGetData first and then reads Module.snapshot, so the order of those two steps
 * matters. FindDispatchRelease relies on its caller for that refresh.
 */
#include "module/menu.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/admin/flightlog.h"
#include "engine/admin/logdetails.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/startup.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "module/linkserver.h"
#include "module/modulestate.h"
#include "module/start.h"
#include "platform/sim/simconnect.h"
#include "platform/win/dialog.h"
#include "platform/win/window.h"


// ViewRelease opens its dialog with whatever procedure this pointer holds, so assigning it
// replaces the viewer's behaviour.
win::INT_PTR (*ReleaseViewerProc)(win::HWND, win::UINT, win::WPARAM, win::LPARAM) = DocumentViewerProc;

namespace {

struct MenuEntry {
    unsigned id;
    const char* text;
};

const MenuEntry Entries[7] = {
    {MenuToggleDevice, "Toggle Vexu Window (Ctrl-Shft-6)"},
    {MenuViewRelease, "View Dispatch Release"},
    {MenuSeatbelts, "Toggle Seatbelt Switch (Ctrl-\\)"},
    {MenuSmoking, "Toggle Smoking Switch (Ctrl-])"},
    {MenuAlertAttendant, "Alert Flight Attendant"},
    {MenuSayAgain, "Say Again Please (Ctrl-[)"},
    {MenuAbout, "About Skyhollow"},
};

bool configLoadedOnce = false;

void DialogMode(int on) { sim::SetSystemState(Module.simConnect, "DialogMode", static_cast<uint32_t>(on), 0.0f, nullptr); }

// A colon as second character marks DataFolder as a full path, as in "D:\Data\"; otherwise it is
// appended to RootFolder. No separator is added between the parts, so the folder strings must end
// with their own.
void DataPath(char* out, size_t size, const char* tail) {
    if (Folders.DataFolder[0] && Folders.DataFolder[1] == ':') {
        scpy(out, size, Folders.DataFolder);
    } else {
        scpy(out, size, Folders.RootFolder);
        BoundedCat(out, size, Folders.DataFolder);
    }
    BoundedCat(out, size, tail);
}

// Overwrites any release text already in the buffer, so the viewer shows either a release or a
// notice.
void Notice(const char* text) { scpy(ReleaseBuffer, sizeof ReleaseBuffer, text); }

void ViewRelease() {
    DialogMode(1);
    CallGetData();
    if (!configLoadedOnce) {
        configLoadedOnce = true;
        LoadCfg();
    }
    const GetDataSnapshot& s = Module.snapshot;
    int found = 0;
    bool searched = false;
    // Three cases: a flight on a running device is searched for by name; a destination without
    // such a flight gets only a notice; with no destination at all, the search cannot build a name
    // and goes to the latest release file.
    if (s.flightNumber > 0 && s.deviceOn && s.airline[0]) {
        found = FindDispatchRelease();
        searched = true;
    } else if (s.destination[0]) {
        Notice("[You must be logged into a committed flight on the Vexu to view its dispatch release]");
    } else {
        found = FindDispatchRelease();
        searched = true;
    }
    if (searched) {
        if (found < 0) Notice("[A Final Copy of the Dispatch Release hasn't been delivered]");
        else if (ReleaseFlightNumber == 0) Notice("[Dispatch Release not available until flight selected in Vexu]");
    }
    // Only the release of the flight at hand may be approved: the one the
    // device holds, else the one committed last in this run.
    const int current = s.flightNumber > 0 && s.deviceOn ? s.flightNumber : ReleaseView.CommittedFlight;
    // With flight 12 on the device, a loaded release for 12 gives 12, while one for 15 gives -1.
    // The comparison is needed because FindDispatchRelease also returns 1 for its fallback file,
    // which may belong to another flight.
    ReleaseView.FlightNumber = found > 0 && ReleaseFlightNumber > 0 && ReleaseFlightNumber == current ? current : -1;
    // The dialog is modal: the call returns only once the viewer is closed, and dialog mode has to
    // last until then.
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(160), Module.ownerWindow, ReleaseViewerProc);
    DialogMode(0);
}

} // namespace

// The release-approved switch the device reads through GetSwitches.
int ReleaseApprovedSwitch() { return Module.switches.releaseApproved ? 1 : 0; }
// Unlike the menu's flags, this one is not cleared by SendClientStatus, so it holds until it is
// set again.
void SetReleaseApprovedSwitch(int on) { Module.switches.releaseApproved = on ? 1 : 0; }

// Reads the variable through the calculator's integer result; the stage stays 0 when the panel
// service is absent.
int LiveFlightStage() {
    int stage = 0;
    if (Module.panels && Module.panels->execute_calculator_code)
        Module.panels->execute_calculator_code("(L:ZODADURAZ,number)", nullptr, &stage, nullptr);
    return stage;
}

int DeviceHoldsFlight() {
    if (!Module.getData) return 0;
    CallGetData();
    return Module.snapshot.deviceOn ? 1 : 0;
}

namespace {

// Asks the bound gauge afresh; false while none has been bound.
bool AskBoundGauge() {
    if (!Module.getData) return false;
    CallGetData();
    // The binding is tested again because it may be gone after the call, and the snapshot should
    // then not be used.
    return Module.getData != nullptr;
}

// An empty text counts as no answer and gives 0.
int CopyGaugeText(const char* text, char* out, int size) {
    scpy(out, size, text);
    return out[0] ? 1 : 0;
}

} // namespace

int AdminGaugeAirport(char* icao, int size) {
    if (!icao || size <= 0) return 0;
    // Emptied before the gauge is asked, so the caller finds a terminated empty string on failure.
    icao[0] = '\0';
    return AskBoundGauge() ? CopyGaugeText(Module.snapshot.currentAirport, icao, size) : 0;
}

int AdminGaugeAircraftType(char* type, int size) {
    if (!type || size <= 0) return 0;
    type[0] = '\0';
    return AskBoundGauge() ? CopyGaugeText(Module.snapshot.aircraftType, type, size) : 0;
}

// Dots, colons and slashes are refused along with empty text, so a name like "..\x" cannot lead
// the path to another folder.
bool PlainFileNamePart(const char* text) {
    if (!text || !text[0]) return false;
    for (const char* p = text; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (!std::isalnum(ch) && ch != '_' && ch != '-') return false;
    }
    return true;
}

void AddSkyhollowMenu() {
    LogMessage("OnRecvOpen Executing...");
    sim::Handle h = Module.simConnect;
    const sim::Result top = sim::MenuAddItem(h, "Skyhollow", MenuTop, 0);
    if (top != sim::kOk) LogF("ERROR: Creating Skyhollow Menu Item, error = %d", static_cast<int>(top));
    sim::Result last = sim::kOk;
    for (const MenuEntry& e : Entries) last = sim::MenuAddSubItem(h, MenuTop, e.text, e.id, 0);
    LogMessage(last == sim::kOk ? "Menus Added" : "ERROR: Menus failed to add from Skyhollow.dll");
}

void OnRecvEvent(const sim::RecvEvent* event) {
    if (!event) return;
    SwitchFlags& f = Module.switches;
    // The flags are set, not counted: two clicks before the next reply reach the device as one.
    switch (event->eventId) {
    case MenuToggleDevice: f.deviceToggle = 1; break;
    case MenuSeatbelts: f.belts = 1; break;
    case MenuSmoking: f.smoking = 1; break;
    case MenuAlertAttendant: f.alertAttendant = 1; break;
    case MenuSayAgain: f.sayAgain = 1; break;
    case MenuViewRelease: ViewRelease(); break;
    case MenuAbout:
        DialogMode(1);
        win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(103), Module.ownerWindow, AboutProc);
        DialogMode(0);
        break;
    case MenuAdministrator:
        // A window with this title means the administrator is already open, so no second one is
        // created.
        if (win::FindWindow(nullptr, "Skyhollow")) break;
        InitializeInterface(0);
        // Inside the simulator the profile page is mostly a view.
        AdminViewOnly = 1;
        LogEditAllowed = 0;
        DialogMode(1);
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), Module.simWindow, MainDialogProc);
        DialogMode(0);
        break;
    default: break;
    }
}

int FindDispatchRelease() {
    const GetDataSnapshot& s = Module.snapshot;
    // Each check clears this instead of returning, so the log names every missing field and the
    // fallback file is still tried.
    bool usable = true;
    if (!s.airline[0]) {
        LogMessage("No airline specified for Dispatch Release request.");
        usable = false;
    }
    if (s.flightNumber < 1) {
        LogMessage("Flight number is invalid for Dispatch Release request.");
        usable = false;
    }
    if (!s.destination[0]) {
        LogMessage("No destination specified for Dispatch Release request.");
        usable = false;
    }
    // The names come from another module: only plain names go into a path.
    if (usable && (!PlainFileNamePart(s.airline) || !PlainFileNamePart(s.destination))) {
        LogMessage("Dispatch Release request names an airline or destination that is no plain file name.");
        usable = false;
    }
    char path[2400];
    if (usable) {
        char tail[400];
        // Airline "ABC", flight 12 and destination "XYZ" give "ABC_release_12_XYZ.txt"; with
        // sequence 2 the name becomes "ABC_release_12_2_XYZ.txt".
        if (s.flightSequence < 1)
            std::snprintf(tail, sizeof tail, "Manifests\\%s_release_%d_%s.txt", s.airline, s.flightNumber, s.destination);
        else
            std::snprintf(tail, sizeof tail, "Manifests\\%s_release_%d_%d_%s.txt", s.airline, s.flightNumber,
                          s.flightSequence, s.destination);
        DataPath(path, sizeof path, tail);
        if (ReadRelease(path, ReleaseBuffer, sizeof ReleaseBuffer) > 0) return 1;
        LogF("Dispatch Release not found - %s", path);
    }
    // Reached both when no name could be built and when the named file gave no text.
    DataPath(path, sizeof path, "Manifests\\Latest_DispatchRelease.txt");
    LogF("Checking for Dispatch Release via %s", path);
    if (ReadRelease(path, ReleaseBuffer, sizeof ReleaseBuffer) > 0) return 1;
    LogMessage("Latest Dispatch Release not loaded.");
    return -2;
}
