// The career page's pilot dialogs over the older profile: the application
// and the airline and pilot change write the older profile.cfg, the check
// ride rule is the older airline file's, and Getting Started leads to the
// older application.
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/state/profile.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/admin/startup.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/legacy/common/legacy_env.h"

namespace {

// In these PILOT lines the value after the name marks the current pilot, and the one after it is
// what the tests read back as Spare, 4 for Ann Able. The value after an airline's name marks the
// current airline in the same way, so the dialogs open on Ann Able and Acme.
constexpr char TwoPilots[] = "AIRLINE=Acme,1\nAIRLINE=Zephyr,0\n"
                             "PILOT=1,Ann Able,1,4,19800101,15,3,3\nPILOT=2,Bob Baker,0,0,19810202,7,1,2\n";

// Runs the real dialog procedures against a profile file in the test folder. A test writes and
// reads a profile with Open, plays a script with Run, then checks three places: the legacy::
// globals, the file on disk and the message boxes.
class OlderPilotDialogTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::SetProductFolders("C:\\FSX\\");
        ResetAdminShell();
        legacy::UseOlderShell();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        win::ResetUiScript();
        ::Pilots = ::PilotTable{};
        // The dialogs report the current log's earlier write failures.
        ::Log.Status = 0;
        ::Log.FailureCount = 0;
    }
    // Scripts, queued answers and windows are global to the process, so what a failed test leaves
    // over must not reach the next one.
    void TearDown() override {
        win::ResetUiScript();
        win::ClearAnswers();
        win::ResetWindows();
        LegacyEnv::TearDown();
    }
    // Writes the text and reads it back through the older reader, so that the file and the
    // legacy:: globals agree before a dialog opens. An ASSERT here ends only this helper, not the
    // calling test.
    void Open(const char* profile) {
        Put("Config/profile.cfg", profile);
        ASSERT_EQ(legacy::ReadProfile("profile.cfg"), 1);
    }
    // The script is queued before DialogBox because that call is modal and returns only once the
    // dialog is closed. A script therefore has to end with a step that closes it, such as an
    // accepted click or cancel. A step that failed on the way is reported afterwards.
    void Run(int dialog, win::DLGPROC proc, const char* script) {
        std::string error;
        ASSERT_TRUE(win::AddUiScript(script, true, 1, &error)) << error;
        win::DialogBox(legacy::AdminResources(), win::MAKEINTRESOURCE(dialog), nullptr, proc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    }
    // Keeps the message boxes and skips other kinds of log entry. Comparing the whole vector also
    // proves that no further box appeared.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& e : win::DialogLog())
            if (e.kind == "messagebox") out.push_back(e.caption + " | " + e.text);
        return out;
    }
};

TEST_F(OlderPilotDialogTest, TheApplicationAddsThePilotToTheOlderProfile) {
    Open("AIRLINE=Acme,1\n");
    Run(139, legacy::EmploymentApplicationProc, "dialog 139; set 1018 \"Fay Fox\"; click \"Apply Now\"");
    // With no pilot in the profile nothing is added to the base number 455; the check ride test,
    // with two pilots, gets 459.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Welcome to the Family! | You have been assigned employee number 455."});
    ASSERT_EQ(legacy::Pilots.Count, 1);
    EXPECT_EQ(legacy::Pilots.Pilots[0].Number, 455);
    EXPECT_STREQ(legacy::Pilots.Pilots[0].Name, "Fay Fox");
    EXPECT_EQ(legacy::Pilots.CurrentNumber, 455);
    EXPECT_STREQ(legacy::Pilots.CurrentName, "Fay Fox");
    // The older profile, in the older form, holds the pilot as the current one.
    EXPECT_NE(Get("Config/profile.cfg").find("PILOT=455,Fay Fox,1,"), std::string::npos) << Get("Config/profile.cfg");
    EXPECT_NE(Get("Config/profile.cfg").find("AIRLINE=Acme,1\n"), std::string::npos) << Get("Config/profile.cfg");
    // The dialog has written the file itself, so no unsaved profile change may be left for the
    // pages.
    EXPECT_EQ(profileChanged, 0);
}

TEST_F(OlderPilotDialogTest, TheCheckRideRuleIsTheOlderAirlineFiles) {
    Open(TwoPilots);
    Put("Airlines/ZEPHYR.cfg", "NAME=Zephyr Air\nCHECKRIDE=2\n");
    Put("Airlines/ACME.cfg", "NAME=Acme Air\nCHECKRIDE=0\n");
    // 7 is in neither airline file. Had the dialog loaded the chosen airline into the shared
    // record to learn its rule, the last check of this block would find 2 there.
    legacy::Airline.Checkride = 7;   // what the pages hold stays
    const std::string before = Get("Config/profile.cfg");
    // The answer is queued before the click, since the warning opens while the click is still
    // being handled. Declining must leave both the pilot table and the file as they were.
    Run(139, legacy::EmploymentApplicationProc,
        "dialog 139; set 1018 \"Gus\"; select 1008 \"Zephyr\"; answer no; click \"Apply Now\"");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Warning | Your chosen airline requires that you complete a check ride", 0), 0u);
    EXPECT_EQ(legacy::Pilots.Count, 2);
    EXPECT_EQ(Get("Config/profile.cfg"), before);
    EXPECT_EQ(legacy::Airline.Checkride, 7);

    // An airline without the rule takes the pilot at once: 2 + 2 + 455.
    win::ClearDialogLog();
    // No name is typed this time. The pilot is still added as Gus, so the name from the declined
    // application is kept for the next one.
    Run(139, legacy::EmploymentApplicationProc, "dialog 139; select 1008 \"Acme\"; click \"Apply Now\"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Welcome to the Family! | You have been assigned employee number 459."});
    ASSERT_EQ(legacy::Pilots.Count, 3);
    EXPECT_STREQ(legacy::Pilots.Pilots[2].Name, "Gus");
    EXPECT_EQ(legacy::Pilots.Pilots[0].Spare, 4);   // kept through the round trip
}

TEST_F(OlderPilotDialogTest, ChangeAirlineAndPilotWritesTheOlderProfile) {
    Open(TwoPilots);
    // The two expect steps run before anything is selected and show that the dialog opens on the
    // current pilot and airline.
    Run(140, legacy::ChangeAirlinePilotProc,
        "dialog 140; expect 1009 \"Ann Able\"; expect 1008 \"Acme\"; select 1009 \"Bob Baker\"; "
        "select 1008 \"Zephyr\"; select 1264 \"Cargo\"; click OK");
    EXPECT_EQ(legacy::Pilots.CurrentNumber, 2);
    EXPECT_STREQ(legacy::Pilots.CurrentName, "Bob Baker");
    EXPECT_STREQ(legacy::Profile.CurrentAirline, "Zephyr");
    EXPECT_EQ(legacy::Pilots.Pilots[1].RolePref, 2);
    // Both current marks have to move, not just be added: Zephyr and Bob Baker go from 0 to 1
    // while Acme and Ann Able go from 1 to 0. Two current entries would leave the next read
    // without a clear choice.
    const std::string written = Get("Config/profile.cfg");
    EXPECT_NE(written.find("AIRLINE=Zephyr,1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("AIRLINE=Acme,0\n"), std::string::npos) << written;
    EXPECT_NE(written.find("PILOT=2,Bob Baker,1,0,19810202,7,2,3\n"), std::string::npos) << written;
    EXPECT_NE(written.find("PILOT=1,Ann Able,0,4,"), std::string::npos) << written;
    // The profile the start-up created is updated.
    EXPECT_NE(Get("Config/Qorm.log").find("Profile.cfg Updated\n"), std::string::npos) << Get("Config/Qorm.log");
    EXPECT_EQ(Get("Config/Qorm.log").find("Profile.cfg Created"), std::string::npos) << Get("Config/Qorm.log");

    // Cancel changes nothing.
    Run(140, legacy::ChangeAirlinePilotProc, "dialog 140; select 1009 \"Ann Able\"; cancel");
    EXPECT_EQ(legacy::Pilots.CurrentNumber, 2);
    EXPECT_EQ(Get("Config/profile.cfg"), written);
}

TEST_F(OlderPilotDialogTest, GettingStartedOpensTheOlderApplication) {
    Open("AIRLINE=Acme,1\n");
    // One script serves two dialogs: the first click opens dialog 139 from within 149, and the
    // steps after it act on the inner one.
    Run(149, legacy::GettingStartedProc, "dialog 149; click 1; dialog 139; set 1018 \"Ida Ink\"; click \"Apply Now\"");
    ASSERT_EQ(legacy::Pilots.Count, 1);
    EXPECT_STREQ(legacy::Pilots.Pilots[0].Name, "Ida Ink");
    EXPECT_NE(Get("Config/profile.cfg").find("PILOT=455,Ida Ink,1,"), std::string::npos);

    // Its installer button runs the installer of the folder the older
    // Administrator started in; one that is not there is told.
    std::strcpy(legacy::AdminState.StartFolder, "C:\\FSX\\Skyhollow\\bin");
    win::ClearDialogLog();
    // The cancel after the installer button shows that the dialog stays open when the installer
    // cannot be started.
    Run(149, legacy::GettingStartedProc, "dialog 149; click 1087; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Skyhollow | The installer could not be started (C:\\FSX\\Skyhollow\\bin\\Installer.exe)."});
    // AdminState is global, so the folder set above is taken back.
    legacy::AdminState.StartFolder[0] = '\0';
}

} // namespace
