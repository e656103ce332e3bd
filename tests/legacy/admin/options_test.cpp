// The older Administrator's options page: what it shows, the apply with its
// checks in order, the font question, the cancel and the immediate fields.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/admin/mainwindow.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/admin/vaexport.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/airportrebuild.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/startup.h"
#include "legacy/common/config.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/legacy/common/legacy_env.h"

namespace {

// Percentages are stored in tenths, so 5 is shown as "0.5". The 1 after Acme and after Ann Able
// marks the current airline and pilot. Several tests compare the file with this whole text to
// prove that nothing was written.
constexpr char TwoPilots[] = "AIRLINE=Acme,1\nAIRLINE=Zephyr,0\nBIRDSTRIKEPCT=5\n"
                             "PILOT=1,Ann Able,1,4,19800101,15,3,3\nPILOT=2,Bob Baker,0,0,19810202,7,1,2\n";

// Open writes a profile to disk, reads it into the legacy globals and creates the page from them;
// the tests then type, click and send the sheet's notifications, and check the globals, the file
// and the dialog log. Much of this state is shared by the whole process, so SetUp clears it before
// the test and TearDown puts back the shell's hooks and VaForm afterwards.
class OptionsPageTest : public LegacyEnv {
protected:
    win::HWND page = nullptr;
    VaSettingsForm vaBefore{};

    void SetUp() override {
        LegacyEnv::SetUp();
        // Copied before the older shell is installed, so that TearDown can give back the form as
        // it was.
        vaBefore = VaForm;
        legacy::SetProductFolders("C:\\FSX\\");
        ResetAdminShell();
        // Follows the reset, so that the older shell's hooks are the ones in force when the page
        // opens.
        legacy::UseOlderShell();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        win::ResetUiScript();
    }
    void TearDown() override {
        win::ResetUiScript();
        // The page is still null when a test fails before creating it.
        if (page) win::DestroyWindow(page);
        win::ClearAnswers();
        win::ResetWindows();
        // The older shell's forms go, as they came, with each test.
        ShellSetupInUse = &CurrentShellSetup;
        SaveTargetsInUse = &CurrentSaveTargets;
        ::ScheduleBuild = &CurrentScheduleBuild;
        VaForm = vaBefore;
        LegacyEnv::TearDown();
    }
    void Open(const char* profile = TwoPilots) {
        Put("Config/profile.cfg", profile);
        // Read before the page is created, because the page fills its boxes from the profile in
        // memory.
        ASSERT_EQ(legacy::ReadProfile("profile.cfg"), 1);
        page = win::CreateDialog(legacy::AdminResources(), win::MAKEINTRESOURCE(107), nullptr,
                                 legacy::OptionsPageProc);
        ASSERT_NE(page, nullptr);
    }
    // Typed as the pilot types: the edit's change notification follows.
    void Type(int id, const char* text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    }
    void Click(int id) {
        win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0);
    }
    std::string Text(int id) {
        char text[260] = {};
        // Text beyond 259 characters is cut off to fit the buffer.
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    // The sheet's apply; the page's answer.
    win::LONG_PTR Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
        // A dialog procedure's own return value only says whether it handled the message; the
        // answer to a notification is left in DWLP_MSGRESULT.
        return win::GetWindowLongPtr(page, win::DWLP_MSGRESULT);
    }
    // Searches from the newest record back and passes over dialogs of other kinds. With no message
    // box in the log the result is empty.
    std::string LastBox() const {
        for (auto r = win::DialogLog().rbegin(); r != win::DialogLog().rend(); ++r)
            if (r->kind == "messagebox") return r->text;
        return "";
    }
};

TEST_F(OptionsPageTest, ShowsTheProfile) {
    Open();
    EXPECT_EQ(Text(1008), "Acme");
    EXPECT_EQ(Text(1009), "1 Ann Able");
    EXPECT_EQ(Text(1089), "0.5");
    EXPECT_EQ(Text(1012), "40");
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(page, 1020)));
    // Filling the boxes sends change notifications too, and these must not mark the profile as
    // changed.
    EXPECT_EQ(profileChanged, 0);
    win::DestroyWindow(page);
    // Cleared at once, so that a failing Open does not leave TearDown a window that is already
    // destroyed.
    page = nullptr;
    // One pilot: nobody to delete.
    Open("AIRLINE=Acme,1\nPILOT=1,Ann Able,1,0,19800101,15,3,3\n");
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, 1020)));
}

// 12.34 is stored as 123 and shown again as "12.3", the second decimal being lost. Both ends of
// the range are accepted: 0, and 100 as 1000. A refused entry leaves the 5 that came from the
// profile.
TEST_F(OptionsPageTest, PercentagesInTenths) {
    const struct {
        const char* typed;
        bool accepted;
        int stored;
        const char* shown;
    } cases[] = {
        {"12.34", true, 123, "12.3"}, {"100", true, 1000, "100.0"}, {"0", true, 0, "0.0"},
        {"100.1", false, 5, nullptr}, {"-1", false, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The fixture is renewed by hand for each case, since an accepted value would otherwise
        // stay in the profile and the file for the next one.
        TearDown();
        SetUp();
        Open();
        Type(1088, "2.5");  // read before the bird strike field
        Type(1089, c.typed);
        EXPECT_EQ(profileChanged, 1);
        const win::LONG_PTR answer = Notify(win::PSN_APPLY);
        // Holds in the refused cases too: the fields are stored one by one, so those read before
        // the failing one are already in memory, though not in the file.
        EXPECT_EQ(legacy::Profile.FailurePct, 25);
        EXPECT_EQ(legacy::Profile.BirdStrikePct, c.stored);
        if (c.accepted) {
            EXPECT_EQ(answer, win::PSNRET_NOERROR);
            EXPECT_EQ(profileChanged, 0);
            // The line end is part of the search, so that 123 does not match a longer number.
            EXPECT_NE(Get("Config/profile.cfg").find("BIRDSTRIKEPCT=" + std::to_string(c.stored) + "\n"),
                      std::string::npos);
            win::DestroyWindow(page);
            // A new page shows the stored value and not the text that was typed.
            page = win::CreateDialog(legacy::AdminResources(), win::MAKEINTRESOURCE(107), nullptr,
                                     legacy::OptionsPageProc);
            EXPECT_EQ(Text(1089), c.shown);
        } else {
            // The field's message; nothing written, the sheet kept open.
            EXPECT_EQ(LastBox(), "Bird Strike Percent must be between 0.0 and 100.0");
            EXPECT_EQ(answer, win::PSNRET_INVALID_NOCHANGEPAGE);
            EXPECT_EQ(Get("Config/profile.cfg"), TwoPilots);
            EXPECT_EQ(profileChanged, 1);
        }
    }
}

TEST_F(OptionsPageTest, LongStoredFoldersSurviveAnApply) {
    // Longer than the page's 63 characters, as a hand-edited profile may hold.
    const std::string logs = "D:\\Pilots\\" + std::string(90, 'L') + "\\";
    const std::string backups = "D:\\Pilots\\" + std::string(80, 'B') + "\\";
    Open((std::string(TwoPilots) + "LOGROOT=" + logs + "\nBACKUP=" + backups + "\n").c_str());
    // The folder boxes are left alone; another field is changed to give the apply something to
    // write.
    Type(1089, "1");
    ASSERT_EQ(Notify(win::PSN_APPLY), win::PSNRET_NOERROR);
    // The apply must not take the shortened text of an untouched box for the folder.
    EXPECT_EQ(legacy::Folders.Data, logs);
    EXPECT_EQ(legacy::Folders.Backup, backups);
    EXPECT_NE(Get("Config/profile.cfg").find("LOGROOT=" + logs + "\n"), std::string::npos);
}

// The two fixed fonts and an empty name pass without a question. The comparison minds case, so
// "courier new" is asked about. A "no" stops the whole apply, and the unrelated change typed
// beside the font is not written either.
TEST_F(OptionsPageTest, FontQuestion) {
    const struct {
        const char* font;
        const char* answer;  // "" : no question expected
        bool written;
    } cases[] = {
        {"Courier New", "", true}, {"Fixedsys", "", true}, {"", "", true},
        {"courier new", "no", false}, {"Arial", "yes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        TearDown();
        SetUp();
        Open();
        Type(1090, "1");  // a change to apply
        Type(1018, c.font);
        // Queued only where a question is expected, so no unused answer is left behind.
        if (c.answer[0]) win::PushAnswer(c.answer);
        Notify(win::PSN_APPLY);
        // The log is tested for empty first, because back() on an empty one is undefined.
        const bool asked = !win::DialogLog().empty() && win::DialogLog().back().caption == "Which font?";
        EXPECT_EQ(asked, c.answer[0] != '\0');
        EXPECT_EQ(Get("Config/profile.cfg") != TwoPilots, c.written);
        EXPECT_STREQ(legacy::Profile.Font, c.written ? c.font : "");
    }
}

TEST_F(OptionsPageTest, ApplyStoresTheRestAndWarnsOfThePaxPrompt) {
    Open();
    win::SendDlgItemMessage(page, 1008, win::CB_SETCURSEL, 1, 0);
    // Setting a combo box's selection from code sends no notification, so the one a user's choice
    // would cause is sent by hand.
    win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(1008, win::CBN_SELENDOK),
                     reinterpret_cast<win::LPARAM>(win::GetDlgItem(page, 1008)));
    // The airline is taken over as soon as it is chosen, before the apply.
    EXPECT_STREQ(legacy::Profile.CurrentAirline, "Zephyr");
    Click(1082);  // the PAX prompt without Suppress Auto-Payload
    Type(1011, "7");
    Type(1092, "33");
    Notify(win::PSN_APPLY);
    EXPECT_EQ(LastBox(), "Note:  'Prompt for PAX count' is ineffective without 'Supress Auto-Payload' checked");
    // The box is only a warning: the setting is stored and written all the same.
    EXPECT_EQ(legacy::Profile.PaxPrompt, 1);
    EXPECT_EQ(legacy::Profile.PaxTiming[0][0], 7);
    EXPECT_EQ(legacy::Profile.PreloadPct[0], 33);
    const std::string written = Get("Config/profile.cfg");
    EXPECT_NE(written.find("Zephyr"), std::string::npos);
    EXPECT_NE(written.find("PAXPROMPT=1"), std::string::npos);
}

TEST_F(OptionsPageTest, SeaplanesAndUnitsAreStoredAtOnce) {
    Open();
    Click(1083);
    EXPECT_EQ(legacy::Profile.Seaplanes, 1);
    Click(1066);
    EXPECT_EQ(legacy::Profile.Distance, 0);
    // The two distance units exclude each other, so choosing one must untick the other.
    EXPECT_EQ(win::IsDlgButtonChecked(page, 1064), win::BST_UNCHECKED);
    Click(1061);
    EXPECT_EQ(legacy::Profile.Weight, 0);
    // Stored in memory only; the mark is what makes a later apply or cancel deal with the file.
    EXPECT_EQ(profileChanged, 1);
}

TEST_F(OptionsPageTest, CancelAsksBeforeWriting) {
    Open();
    Notify(win::PSN_RESET);  // nothing changed: no question
    EXPECT_TRUE(win::DialogLog().empty());
    Type(1089, "7");
    Notify(win::PSN_APPLY);
    Type(1089, "8");
    win::PushAnswer("no");
    Notify(win::PSN_RESET);
    EXPECT_EQ(LastBox(), "Save changes to base options?");
    // The file keeps the applied 7.0 as 70; the 8 that was typed and then declined is not in it.
    EXPECT_NE(Get("Config/profile.cfg").find("BIRDSTRIKEPCT=70\n"), std::string::npos);
    win::PushAnswer("yes");
    Type(1089, "9");
    // Typing 9 amounts to 90 tenths, the same as the value set here, so the file must hold 90
    // whether the cancel takes it from the box or from memory.
    legacy::Profile.BirdStrikePct = 90;
    Notify(win::PSN_RESET);
    EXPECT_NE(Get("Config/profile.cfg").find("BIRDSTRIKEPCT=90\n"), std::string::npos);
}

TEST_F(OptionsPageTest, AFailedWriteKeepsTheChangeAndSaysSo) {
    Open();
    Type(1089, "3");
    // Without its folder the profile cannot be written, which forces the failure.
    std::filesystem::remove_all(sim / "Skyhollow" / "Config");
    EXPECT_EQ(Notify(win::PSN_APPLY), win::PSNRET_INVALID_NOCHANGEPAGE);
    EXPECT_EQ(LastBox(), "C:\\FSX\\Skyhollow\\Config\\profile.cfg could not be written; your changes are kept.");
    // The mark stays, so the user can apply again once the cause is gone.
    EXPECT_EQ(profileChanged, 1);
}

TEST_F(OptionsPageTest, PilotDialogsWorkOnTheOlderTable) {
    Open();
    std::string error;
    // A new pilot at the table's end, then the first one deleted.
    ASSERT_TRUE(win::AddUiScript("dialog 134; set 1093 \"7\"; set 1094 \"Cy Cole\"; click \"OK\"", true, 1, &error))
        << error;
    // The script is registered first because the dialog runs inside the click.
    Click(1019);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // An ASSERT, since the lines below index the third pilot.
    ASSERT_EQ(legacy::Pilots.Count, 3);
    EXPECT_EQ(legacy::Pilots.Pilots[2].Number, 7);
    EXPECT_STREQ(legacy::Pilots.Pilots[2].Name, "Cy Cole");
    // The 4 in Ann Able's profile line. The dialog does not offer this field, so adding a pilot
    // must carry it along unchanged.
    EXPECT_EQ(legacy::Pilots.Pilots[0].Spare, 4);  // kept through the round trip
    EXPECT_EQ(profileChanged, 1);
    EXPECT_EQ(win::SendDlgItemMessage(page, 1009, win::CB_GETCOUNT, 0, 0), 3);

    // Deleting offers every pilot but the current one (1).
    ASSERT_TRUE(win::AddUiScript("dialog 154; select 1162 \"2 Bob Baker\"; answer yes; click \"OK\"", true, 1,
                                 &error))
        << error;
    Click(1020);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    ASSERT_EQ(legacy::Pilots.Count, 2);
    // The pilots after the deleted one move up: Cy Cole goes from index 2 to index 1 and leaves no
    // gap.
    EXPECT_STREQ(legacy::Pilots.Pilots[1].Name, "Cy Cole");
    EXPECT_EQ(legacy::Pilots.CurrentNumber, 1);

    // A full table takes no new pilot.
    legacy::Pilots.Count = legacy::PilotMax;
    Click(1019);
    EXPECT_EQ(LastBox(), "The profile already holds 8 pilots; no more can be added.");
}

TEST_F(OptionsPageTest, WeatherOptionsMarkThePageAndApplyWritesThem) {
    Open();
    std::string error;
    // Cancelled: nothing to apply.
    ASSERT_TRUE(win::AddUiScript("dialog 163; cancel", true, 1, &error)) << error;
    Click(1330);
    EXPECT_EQ(profileChanged, 0);
    ASSERT_TRUE(win::AddUiScript("dialog 163; set 1019 \"MYSRC\"; set 1018 \"D:\\\\Wx\"; ok", true, 1, &error))
        << error;
    Click(1330);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // The dialog's OK only marks the page; the file is written by the apply that follows.
    EXPECT_EQ(profileChanged, 1);
    EXPECT_EQ(Notify(win::PSN_APPLY), win::PSNRET_NOERROR);
    EXPECT_NE(Get("Config/profile.cfg").find("METARTYPE=MYSRC\n"), std::string::npos) << Get("Config/profile.cfg");
}

TEST_F(OptionsPageTest, InstallerAndRebuildButtons) {
    Open();
    // The installer from the folder the program started in, with "two",
    // not waited for.
    const std::filesystem::path calls = root / "calls.txt";
    ::setenv("SKH_SCANNER_LOG", calls.c_str(), 1);
    std::filesystem::create_directories(sim / "Skyhollow" / "bin");
    std::filesystem::copy_file(SKH_SCANNER_STANDIN, sim / "Skyhollow" / "bin" / "Installer.exe");
    // The copied program needs the right to execute, or the start would fail.
    std::filesystem::permissions(sim / "Skyhollow" / "bin" / "Installer.exe", std::filesystem::perms::owner_all);
    // Without a backslash at the end; the page adds it, as the path in the failure message shows.
    std::strcpy(legacy::AdminState.StartFolder, "C:\\FSX\\Skyhollow\\bin");
    Click(1087);
    std::string line;
    // The program runs on its own after the click, so its log is polled for up to 200 times 10 ms,
    // about two seconds, until a line appears.
    for (int i = 0; i < 200 && line.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(calls);
        std::getline(in, line);
    }
    EXPECT_EQ(line, "Installer.exe | two");
    // Without the program the pilot is told.
    std::filesystem::remove(sim / "Skyhollow" / "bin" / "Installer.exe");
    Click(1087);
    EXPECT_EQ(LastBox(), "The installer could not be started (C:\\FSX\\Skyhollow\\bin\\Installer.exe).");
    ::unsetenv("SKH_SCANNER_LOG");

    // The rebuild runs over the simulator's scenery and says what it found.
    std::strcpy(legacy::AdminState.Root, "C:\\FSX\\");
    legacy::AdminState.SimKind = 10;
    // No pause and a short wait for the extractor keep the test quick.
    legacy::RebuildOptions.PauseMs = 0;
    legacy::RebuildOptions.ExtractorWaitMs = 100;
    Click(1097);
    // The options are shared by the process, so the defaults return before the checks.
    legacy::RebuildOptions = legacy::RebuildSettings{};
    // Searching backwards from position 0 can only match at the start, so this tests how the log
    // begins.
    EXPECT_EQ(Get("Config/Buildlog.txt").rfind("Starting Airport Rebuild with dirmax at 32768", 0), 0u);
    bool told = false;
    // The whole log is searched, since the rebuild may show other boxes after this one.
    for (const win::DialogRecord& r : win::DialogLog())
        told |= r.kind == "messagebox" && r.text.rfind("No FS airports were found in", 0) == 0;
    EXPECT_TRUE(told);
}

} // namespace
