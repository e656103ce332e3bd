/*
 * Drives the Administrator's dialogs through a simulated window layer and checks what they show,
 * log and leave on disk. The main dialog runs modally, so a timer callback collects the sheet's
 * page titles into a shared list while the dialog still blocks the test. The fixture resets the
 * shell, start and window state and writes a small valid profile, which single tests then remove,
 * damage or extend. The smaller dialogs are mostly created modeless and sent commands directly,
 * and one modal chain is steered by a script queued beforehand.
 */
#include <string>
#include <vector>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pages.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/profile.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"
#include "platform/win/uiscript.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"
#include "engine/state/flightrecord.h"
#include "platform/win/dialog.h"
#include "platform/win/propsheet.h"
#include "platform/win/textfile.h"
#include "platform/win/window.h"

namespace {

// Shared with the timer callback, which has no parameter for test data. Empty after a run means
// that no sheet was seen.
std::vector<std::string> seenTitles;

} // namespace

namespace {

// Ticks that found no sheet since the last Open, which sets it back to 0.
int titleTries = 0;

// Reads the titles of the sheet once it is up; gives up after a while when
// no sheet comes, so the dialog can end.
void ReadSheetTitles(win::HWND, win::UINT, uintptr_t id, win::DWORD) {
    // Runs from a timer because DialogBox does not return until the dialog ends. The first sheet
    // found replaces the list and stops the timer, so later ticks cannot add titles twice.
    for (win::HWND w : win::OpenDialogs()) {
        if (!win::IsPropertySheet(w)) continue;
        seenTitles.clear();
        for (int i = 0; i < win::SheetPageCount(w); ++i) seenTitles.push_back(win::SheetPageTitle(w, i));
        win::KillTimer(nullptr, id);
        return;
    }
    // Ticks come 10 ms apart and the 51st without a sheet stops the timer, so the wait is about
    // half a second.
    if (++titleTries > 50) win::KillTimer(nullptr, id);
}

class AdminMainTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        win::ResetWindows();
        seenTitles.clear();
        LogReady();
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        // The one file that the sheet needs from the start:
        // MissingConfigurationStopsBeforeTheSheet removes it and gets an error instead.
        WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
    }
    void TearDown() override {
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    void Open() {
        titleTries = 0;
        // Must be set before DialogBox, which blocks. With no window the id passed here is ignored
        // and the system picks one, so the callback kills the timer by the id it is given.
        win::SetTimer(nullptr, 0, 10, ReadSheetTitles);
        win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, MainDialogProc);
    }
};

} // namespace

TEST_F(AdminMainTest, SheetShowsItsPagesInOrder) {
    // Starts at 0 so that the 1 expected below can only come from the run.
    Logbook.AmendOnLoad = 0;
    Open();
    EXPECT_EQ(Logbook.AmendOnLoad, 1) << "the Administrator's logbook loads amend older records";
    const std::vector<std::string> eight = {"Achievements",         "Areas of Concern",    "Flight Dispatch",
                                            "Flight Log",           "Profile and Settings", "Airline Definitions",
                                            "Aircraft Characteristics", "Load Maps"};
    EXPECT_EQ(seenTitles, eight);

    // The first run wrote the profile back; MSFS mode comes from it.
    WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\nSUPPORTS=30\n");
    Sim.Msfs = 1;
    seenTitles.clear();
    Open();
    // Stops the test here on a wrong count, since the next line indexes the list. The extra page
    // takes index 5, right after "Profile and Settings", where the first run had "Airline
    // Definitions".
    ASSERT_EQ(seenTitles.size(), 9u);
    EXPECT_EQ(seenTitles[5], "My Fleet");
}

// The tens of the negated code pick the folder (0 Config, 1 Data, 2 Airlines, 3 Aircraft) and the
// units the action (1 create, 2 rename, 3 read, 4 delete). So -23 is Airlines and read. Units
// outside 1 to 4, as in -5 and -40, give no text.
TEST_F(AdminMainTest, FolderTestCodes) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {-1, "I could not create a file in the Skyhollow\\Config folder."},
        {-4, "I could not delete a file in the Skyhollow\\Config folder."},
        {-12, "I could not rename a file in the C:\\FSX\\Skyhollow\\Data\\ folder."},
        {-23, "I could not read a file in the Skyhollow\\Airlines folder."},
        {-34, "I could not delete a file in the Skyhollow\\Aircraft folder."},
        {-5, ""},
        {-40, ""},
        {0, ""},
    };
    // Only the Data message takes its folder from here, and it shows it as a whole path under
    // C:\FSX.
    scpy(Folders.DataFolder, sizeof Folders.DataFolder, "Skyhollow\\Data\\");
    char text[2600];
    // EXPECT_STREQ tells null from "", so a code without a message must still return an empty
    // string.
    for (const Case& k : cases) EXPECT_STREQ(FolderAccessText(k.code, text, sizeof text), k.text) << k.code;
}

TEST_F(AdminMainTest, MissingConfigurationStopsBeforeTheSheet) {
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\profile.cfg"));
    Open();
    EXPECT_TRUE(seenTitles.empty());
    bool told = false;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.caption == "Configuration Error") told = true;
    EXPECT_TRUE(told);
}

// A user file the Administrator cannot read whole is named in its dialog,
// with the reason, and left byte for byte as it was.
TEST_F(AdminMainTest, FilesThatCannotBeReadWholeAreNamedInADialogAndKept) {
    std::string utf16;
    // Puts a zero byte after each character, which is little-endian UTF-16 for ASCII: 'L' becomes
    // 4C 00.
    for (char c : std::string("LOGROOT=Skyhollow\\Data\\\n")) utf16 += std::string{c, '\0'};
    // The reason is only a part of the message. The garbage passes its length, 7, because it holds
    // zero bytes and would otherwise be cut after the first two.
    const struct {
        const char* kind;
        std::string bytes;
        const char* reason;
    } kinds[] = {
        {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C", 7), "it is not text"},
        {"cut short", "; This file is wri", "could be read in it"},
        {"empty", "", "it is empty"},
        {"UTF-16 without a mark", utf16, "it is UTF-16 without a byte-order mark"},
    };
    for (const char* file : {"options.cfg", "profile.cfg"}) {
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(file) + ", " + k.kind);
            ResetOptions();
            ResetProfileState();
            win::ForgetTextFiles();
            win::ClearDialogLog();
            LogReady();
            // Every round writes good copies of all the files first, so that the one overwritten
            // below is the only damaged file.
            WriteText("C:\\FSX\\Skyhollow\\Config\\profile.cfg", "LOGROOT=Skyhollow\\Data\\\nDISPATCHER=A. B\n");
            WriteText("C:\\FSX\\Skyhollow\\Config\\base.cfg", "LOGROOT=Skyhollow\\Data\\\n");
            WriteText("C:\\FSX\\Skyhollow\\Config\\options.cfg", "DISABLE_GEAR=1\n");
            WriteText("C:\\FSX\\Skyhollow\\Config\\options.bak", "the backup\n");
            const std::string path = std::string("C:\\FSX\\Skyhollow\\Config\\") + file;
            WriteText(path, k.bytes);
            Open();
            int shown = 0;
            // Path and reason must stand in the same box, and exactly one such box may appear.
            for (const win::DialogRecord& r : win::DialogLog())
                if (r.kind == "messagebox" && r.text.find(Host(path).string()) != std::string::npos &&
                    r.text.find(k.reason) != std::string::npos)
                    ++shown;
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(ReadText(path), k.bytes) << "byte for byte";
            // A damaged options file must not replace the earlier backup either.
            if (std::string(file) == "options.cfg") {
                EXPECT_EQ(ReadText("C:\\FSX\\Skyhollow\\Config\\options.bak"), "the backup\n") << "and its backup";
            }
        }
    }
    win::ForgetTextFiles();
}

TEST_F(AdminMainTest, RefusedFolderEndsTheAdministratorAndCleansUp) {
    // A folder where the test file goes: creating it fails.
    WriteText("C:\\FSX\\Skyhollow\\Config\\test.cfg\\keep", "x");
    // The folder to return to. The process is then moved elsewhere, so finding C:\FSX at the end
    // proves that the dialog went back.
    scpy(AdminStart.CurrentFolder, sizeof AdminStart.CurrentFolder, "C:\\FSX");
    win::SetCurrentDirectory("C:\\FSX\\Skyhollow");
    win::HWND main =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(157), nullptr, MainDialogProc);
    EXPECT_TRUE(seenTitles.empty());
    const char* text = "I could not create a file in the Skyhollow\\Config folder.";
    bool told = false;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.caption == "Permissions Error" && r.text == text) told = true;
    EXPECT_TRUE(told);
    EXPECT_TRUE(Logged(text));
    // Holds both when creation returned null and when the window was made and then destroyed.
    EXPECT_FALSE(main && win::IsWindow(main));
    char cwd[260] = {};
    win::GetCurrentDirectory(sizeof cwd, cwd);
    EXPECT_STREQ(cwd, "C:\\FSX");
}

TEST_F(AdminMainTest, AboutShowsTheVersion) {
    win::HWND about = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(103), nullptr, AboutProc);
    ASSERT_NE(about, nullptr);
    char text[200] = {};
    win::GetDlgItemText(about, 1262, text, sizeof text);
    // rfind with position 0 matches only at the start, so the build details after the bracket are
    // left open.
    EXPECT_EQ(std::string(text).rfind("Skyhollow Version 01.08.03 (Built ", 0), 0u) << text;
    win::DestroyWindow(about);
}

TEST_F(AdminMainTest, TipsAttachToTheirControls) {
    win::HWND about = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(103), nullptr, AboutProc);
    ASSERT_NE(about, nullptr);
    win::HWND tip = ShowTip(1262, about, "The version of this build.");
    ASSERT_NE(tip, nullptr);
    // The tip must be bound to control 1262 and carry the given text.
    EXPECT_NE(win::TooltipDump(tip).find("1262: \"The version of this build.\""), std::string::npos) << win::TooltipDump(tip);
    EXPECT_EQ(ShowTip(4242, about, "nobody"), nullptr);  // no such control
    EXPECT_EQ(ShowTip(1262, nullptr, "no dialog"), nullptr);
    win::DestroyWindow(about);
}

TEST_F(AdminMainTest, ProgressWindowShowsItsStepsAndCancelMarksTheAbort) {
    // Steps and caption are read as the window is created, so they are set first. Aborted starts
    // at a stale 1 to show that a new window clears it.
    Progress.Steps = 40;
    scpy(Progress.Caption, sizeof Progress.Caption, "Searching for Flights");
    Progress.Aborted = 1;
    win::HWND w = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(148), nullptr, ProgressWindowProc);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Progress.Window, w);
    EXPECT_EQ(Progress.Aborted, 0);
    char text[100] = {};
    win::GetDlgItemText(w, 102, text, sizeof text);
    EXPECT_STREQ(text, "Searching for Flights");
    win::SendDlgItemMessage(w, 1216, win::PBM_SETPOS, 25, 0);
    EXPECT_EQ(win::SendDlgItemMessage(w, 1216, win::PBM_GETPOS, 0, 0), 25);
    EXPECT_NE(win::ControlDump(win::GetDlgItem(w, 1216)).find("range=0..40 pos=25"), std::string::npos)
        << win::ControlDump(win::GetDlgItem(w, 1216));
    // Cancel both marks the abort and destroys the window, so the handle in Progress must be null
    // afterwards.
    win::SendMessage(w, win::WM_COMMAND, win::MAKEWPARAM(win::IDCANCEL, win::BN_CLICKED), 0);
    EXPECT_EQ(Progress.Aborted, 1);
    EXPECT_EQ(Progress.Window, nullptr);
    EXPECT_FALSE(win::IsWindow(w));
}

TEST_F(AdminMainTest, GettingStartedLeadsToTheApplication) {
    ReadProfile("profile.cfg");
    // Emptied after the profile is read, so the single pilot found at the end is the one entered
    // in the dialog.
    Pilots.Count = 0;
    std::string why;
    // Queued before the modal call: button 1 of dialog 149 opens dialog 139, where the name is
    // entered and applied.
    ASSERT_TRUE(win::AddUiScript("dialog 149; click 1; dialog 139; set 1018 \"Ida Ivy\"; click \"Apply Now\"", true, 1,
                                 &why))
        << why;
    EXPECT_EQ(win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(149), nullptr, GettingStartedProc), 1);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    ASSERT_EQ(Pilots.Count, 1);
    EXPECT_STREQ(Pilots.Pilots[0].Name, "Ida Ivy");
}

TEST_F(AdminMainTest, InstallerStartsFromTheProductFolderOrTellsWhy) {
    win::HWND w = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(149), nullptr, GettingStartedProc);
    ASSERT_NE(w, nullptr);
    win::ClearProcessStarts();
    // No installer exists yet, so the click must name the whole path in one message and start
    // nothing.
    win::SendMessage(w, win::WM_COMMAND, win::MAKEWPARAM(1087, win::BN_CLICKED), 0);
    ASSERT_EQ(win::DialogLog().size(), 1u);
    EXPECT_EQ(win::DialogLog()[0].text, "The installer could not be started (C:\\FSX\\Skyhollow\\Installer.exe).");
    EXPECT_TRUE(win::ProcessStarts().empty());

    // Started by its whole path, whatever the current folder is.
    WriteText("C:\\FSX\\Skyhollow\\Installer.exe", "#!/bin/sh\nexit 0\n");
    // The stub is a shell script run by the host, so it needs execute permission there.
    std::filesystem::permissions(Host("C:\\FSX\\Skyhollow\\Installer.exe"), std::filesystem::perms::owner_all);
    MakeDir("C:\\Elsewhere");
    win::SetCurrentDirectory("C:\\Elsewhere");
    win::ClearDialogLog();
    win::SendMessage(w, win::WM_COMMAND, win::MAKEWPARAM(1087, win::BN_CLICKED), 0);
    EXPECT_TRUE(win::DialogLog().empty());
    ASSERT_EQ(win::ProcessStarts().size(), 1u);
    EXPECT_EQ(win::ProcessStarts()[0].program, Host("C:\\FSX\\Skyhollow\\Installer.exe").string());
    EXPECT_EQ(win::ProcessStarts()[0].arguments, std::vector<std::string>{"two"});
    win::DestroyWindow(w);
}
