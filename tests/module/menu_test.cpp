// The add-on menu: its switches, the release search and the viewer's state.
#include <string>
#include <utility>
#include <vector>

#include "engine/admin/flightlog.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/state/airline.h"
#include "engine/admin/profilepage.h"
#include "engine/core/profile.h"
#include "module/start.h"
#include "platform/panel/loader.h"
#include "module/linkserver.h"
#include "module/menu.h"
#include "module_env.h"
#include "platform/sim/world.h"
#include "platform/win/dialog.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

namespace {

// Holds -1 until a viewer gets WM_INITDIALOG. SetUp restores that, so a 0 or 1 seen by a test was
// recorded by a viewer opened in that same test.
int dialogModeInViewer = -1;

// Stands in for the release viewer: notes the simulator's dialog mode while it is open.
win::INT_PTR WatchingViewer(win::HWND, win::UINT message, win::WPARAM, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        // Pumps the module's connection before the read, so a dialog mode change still waiting
        // there is handled first.
        sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
        dialogModeInViewer = sim::GetSystemStateInt("DialogMode");
        return 1;
    }
    return 0;
}

// Menu events are handed straight to the module's handler, and the release viewer is swapped for
// WatchingViewer, so no test needs a user to close a document.
class MenuTest : public ModuleEnv {
protected:
    void SetUp() override {
        ModuleEnv::SetUp();
        win::ResetWindows();
        dialogModeInViewer = -1;
        ReleaseViewerProc = WatchingViewer;
    }
    // Opening the administrator from the menu changes AdminViewOnly and LogEditAllowed. They are
    // globals outside the fixture, so they go back to 0 and 1 here or later tests would start in
    // view-only mode.
    void TearDown() override {
        win::ResetWindows();
        ReleaseViewerProc = DocumentViewerProc;
        AdminViewOnly = 0;
        LogEditAllowed = 1;
        ModuleEnv::TearDown();
    }
    // Calls OnRecvEvent directly, so the entry's effect has happened when this returns, without a
    // pump. Only the event id is filled in; the other fields stay zero.
    static void Event(unsigned id) {
        sim::RecvEvent e{};
        e.eventId = id;
        OnRecvEvent(&e);
    }
    // Writes the snapshot the release search reads, with the device marked as on. A test that
    // wants the device off must clear deviceOn after this call.
    static void Flight(int number, int sequence, const char* airline, const char* destination) {
        GetDataSnapshot& s = Module.snapshot;
        s.deviceOn = 1;
        s.flightNumber = number;
        s.flightSequence = sequence;
        scpy(s.airline, sizeof s.airline, airline);
        scpy(s.destination, sizeof s.destination, destination);
    }
};

} // namespace

TEST_F(MenuTest, SwitchEntriesRaiseTheirFlags) {
    OpenModule();
    EXPECT_TRUE(Logged("OnRecvOpen Executing..."));
    EXPECT_TRUE(Logged("Menus Added"));
    // One top item and its seven entries, in order (14 is not used).
    const std::vector<std::pair<unsigned, std::string>> menu = {
        {10, "Skyhollow"},
        {12, "Toggle Vexu Window (Ctrl-Shft-6)"},
        {13, "View Dispatch Release"},
        {15, "Toggle Seatbelt Switch (Ctrl-\\)"},
        {16, "Toggle Smoking Switch (Ctrl-])"},
        {17, "Alert Flight Attendant"},
        {18, "Say Again Please (Ctrl-[)"},
        {19, "About Skyhollow"},
    };
    std::vector<std::pair<unsigned, std::string>> seen;
    for (const sim::MenuItem& m : sim::MenuItems()) {
        if (m.client != "Skyhollow") continue;
        seen.emplace_back(m.clientEventId, m.text);
        // Entry 10 is the top item and has parent -1; the other entries hang under 10.
        EXPECT_EQ(m.parentEventId, m.clientEventId == 10 ? -1 : 10) << m.text;
    }
    EXPECT_EQ(seen, menu);
    Event(MenuToggleDevice);
    Event(MenuSeatbelts);
    // Sent twice on purpose: the flag is still 1 afterwards, so the event raises the switch and
    // neither toggles nor counts.
    Event(MenuSeatbelts);
    Event(MenuSmoking);
    Event(MenuAlertAttendant);
    Event(MenuSayAgain);
    // No menu entry has this id, and it must leave the flags alone.
    Event(14);
    const SwitchFlags& f = Module.switches;
    EXPECT_EQ(f.deviceToggle, 1);
    EXPECT_EQ(f.belts, 1);
    EXPECT_EQ(f.smoking, 1);
    EXPECT_EQ(f.alertAttendant, 1);
    EXPECT_EQ(f.sayAgain, 1);
    EXPECT_EQ(f.releaseApproved, 0);
}

TEST_F(MenuTest, ReleaseOfTheLoggedFlightThenTheLatest) {
    OpenModule();
    // Airline, number, sequence and destination form the file name: ABC, 123, 2 and KJFK give
    // ABC_release_123_2_KJFK.txt.
    Flight(123, 2, "ABC", "KJFK");
    Event(MenuViewRelease);
    EXPECT_TRUE(Logged("Dispatch Release not found - C:\\FSX\\Skyhollow\\Data\\Manifests\\ABC_release_123_2_KJFK.txt"));
    EXPECT_TRUE(Logged("Checking for Dispatch Release via C:\\FSX\\Skyhollow\\Data\\Manifests\\Latest_DispatchRelease.txt"));
    // Neither the flight's own file nor the latest one exists in the fresh tree, so the viewer
    // gets this notice instead of a document.
    EXPECT_STREQ(ReleaseBuffer, "[A Final Copy of the Dispatch Release hasn't been delivered]");
    EXPECT_EQ(dialogModeInViewer, 1);
    // Leaving dialog mode also takes effect through the connection, so one more pump is needed
    // before the state reads 0.
    sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
    EXPECT_EQ(sim::GetSystemStateInt("DialogMode"), 0);

    // A sequence of 0 drops that part from the name, giving ABC_release_123_KJFK.txt. The result
    // -2 means that the latest release was not found either.
    Flight(123, 0, "ABC", "KJFK");
    EXPECT_EQ(FindDispatchRelease(), -2);
    EXPECT_TRUE(Logged("Dispatch Release not found - C:\\FSX\\Skyhollow\\Data\\Manifests\\ABC_release_123_KJFK.txt"));
}

TEST_F(MenuTest, NamesThatAreNoPlainFileNamesOpenNothingOutsideManifests) {
    OpenModule();
    // The airline text becomes part of a path, and "..\" in it would lead out of the Manifests
    // folder.
    Flight(123, 2, "..\\x", "KJFK");
    ResetLogState();
    // The tag is set again after the reset because LogTexts uses it to strip each line.
    scpy(Log.Tag, sizeof Log.Tag, "Skyhollow.DLL:: ");
    EXPECT_EQ(FindDispatchRelease(), -2);
    // No "not found" line may appear: the flight's own name is dropped before any lookup, and the
    // search goes on to the latest release.
    EXPECT_FALSE(LoggedStart("Dispatch Release not found"));
    EXPECT_TRUE(Logged("Checking for Dispatch Release via C:\\FSX\\Skyhollow\\Data\\Manifests\\Latest_DispatchRelease.txt"));

    struct Case {
        const char* text;
        bool plain;
    } cases[] = {{"ABC", true}, {"K-J_1", true}, {"", false}, {"..", false}, {"a/b", false}, {"C:x", false}, {"a b", false}};
    // Letters, digits, hyphen and underscore pass. A dot pair, slash, colon or space makes the
    // part unfit for a file name.
    for (const Case& k : cases) EXPECT_EQ(PlainFileNamePart(k.text), k.plain) << k.text;
}

TEST_F(MenuTest, DeviceOffWithADestinationShowsTheNotice) {
    OpenModule();
    Flight(123, 0, "ABC", "KJFK");
    // Must follow Flight, which sets deviceOn to 1. With the device off the notice is shown and no
    // file is searched for, although a destination is known.
    Module.snapshot.deviceOn = 0;
    Event(MenuViewRelease);
    EXPECT_STREQ(ReleaseBuffer, "[You must be logged into a committed flight on the Vexu to view its dispatch release]");
    EXPECT_FALSE(LoggedStart("Checking for Dispatch Release"));
}

namespace {
// Stays -1 when no property sheet was seen, which lets a test tell "no sheet" from a sheet with
// some number of pages.
int sheetPages = -1;
int sheetTries = 0;

// Counts the pages of the sheet once it is up; gives up after a while when
// no sheet comes, so the dialogs can end.
void CountSheetPages(win::HWND, win::UINT, uintptr_t id, win::DWORD) {
    for (win::HWND w : win::OpenDialogs()) {
        if (!win::IsPropertySheet(w)) continue;
        sheetPages = win::SheetPageCount(w);
        win::KillTimer(nullptr, id);
        return;
    }
    // Ticks come every 10 ms, and the 51st one without a sheet stops the timer.
    if (++sheetTries > 50) win::KillTimer(nullptr, id);
}
// Call this before the event that opens the sheet: the count is taken by timer while that event is
// still being handled.
void WatchForSheet() {
    sheetPages = -1;
    sheetTries = 0;
    // With no window the timer gets its id from the system. The callback receives that id and
    // needs it to stop the timer.
    win::SetTimer(nullptr, 0, 10, CountSheetPages);
}
}  // namespace

TEST_F(MenuTest, EventElevenOpensTheAdministrator) {
    OpenModule();
    WriteFile("FSX.EXE", "");
    WriteFile("Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
    WriteFile("Skyhollow\\Data\\keep", "");
    WatchForSheet();
    Event(MenuAdministrator);
    EXPECT_TRUE(Logged("FSX detected in C:\\FSX\\ via EXE."));
    EXPECT_TRUE(Logged("Completed InitializeInterface()"));
    EXPECT_EQ(sheetPages, 8);
    EXPECT_EQ(AdminViewOnly, 1);
    EXPECT_EQ(LogEditAllowed, 0) << "the module only views the logbook";
    sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
    EXPECT_EQ(sim::GetSystemStateInt("DialogMode"), 0);
}

TEST_F(MenuTest, RefusedFolderInTheSimulatorEndsOnlyTheAdministrator) {
    OpenModule();
    WriteFile("FSX.EXE", "");
    WriteFile("Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
    // Writing a file below test.cfg turns test.cfg into a folder, so no file of that name can be
    // created.
    WriteFile("Skyhollow\\Config\\test.cfg\\keep", "");  // the test file cannot be made
    WatchForSheet();
    Event(MenuAdministrator);
    EXPECT_EQ(sheetPages, -1);
    bool told = false;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.caption == "Permissions Error") told = true;
    EXPECT_TRUE(told);
    // A posted quit would end the message loop of the simulator that hosts the module, not just
    // the administrator.
    EXPECT_FALSE(win::QuitPosted());
    EXPECT_EQ(sim::GetSystemStateInt("DialogMode"), 0);
}

TEST_F(MenuTest, ProfileApplyInTheSimulatorTellsOfTheDeviceReset) {
    OpenModule();
    WriteFile("Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nPILOT=1,Ann Able,1\n");
    ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    ASSERT_EQ(panel::LoadModule(TEST_GAUGE_FILE, "VEXUB"), 1);
    // Binds the gauge's data call; the reset notice stays silent while that call is unbound.
    CallGetData();
    Profile.NoWarning = 0;
    Options.OptionsBackupDone = 1;
    AdminViewOnly = 1;
    win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(107), nullptr, ProfileSettingsProc);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, 1088)));
    win::SendMessage(win::GetDlgItem(page, 1031), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>("600"));
    // Cleared after the page is created, so the single record expected below must come from the
    // apply.
    win::ClearDialogLog();
    // The page stands alone without a property sheet around it, so the test sends the apply
    // notification itself.
    win::PSHNOTIFY n{};
    n.hdr.hwndFrom = page;
    n.hdr.code = win::PSN_APPLY;
    win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    ASSERT_EQ(win::DialogLog().size(), 1u);
    EXPECT_EQ(win::DialogLog()[0].text, "You must reset the Vexu (RST key) for it to pick up any changes");
    EXPECT_EQ(Options.SimAutosaveSeconds, 600);
    win::DestroyWindow(page);
    AdminViewOnly = 0;
}

TEST_F(MenuTest, DispatchPageTakesTheDepartureAndTypeFromTheBoundGauge) {
    OpenModule();
    // Starts non-empty so that the check for "" proves the call clears the buffer when it returns
    // 0.
    char text[32] = "x";
    // No gauge bound: nothing to report.
    EXPECT_EQ(AdminGaugeAirport(text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(panel::LoadModule(TEST_GAUGE_FILE, "VEXUB"), 1);
    CallGetData();
    EXPECT_EQ(AdminGaugeAirport(text, sizeof text), 1);
    EXPECT_STREQ(text, "KSEA");
    EXPECT_EQ(AdminGaugeAircraftType(text, sizeof text), 1);
    EXPECT_STREQ(text, "B738");

    // A home base unlike the gauge's airport: KSEA on the page can then only have come from the
    // gauge.
    scpy(Airline.HomeBase, sizeof Airline.HomeBase, "KBFI");
    win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(162), nullptr, FlightDispatchProc);
    ASSERT_NE(page, nullptr);
    char departure[16] = "";
    win::GetDlgItemText(page, 1018, departure, sizeof departure);
    EXPECT_STREQ(departure, "KSEA");
    win::DestroyWindow(page);
}
