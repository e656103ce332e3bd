// The pilot and airline dialogs, driven as the pilot drives them.
#include <string>
#include <vector>

#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/core/profile.h"
#include "engine/state/adminstart.h"
#include "engine/state/airline.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

const char* const ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";

// Each test starts from a profile read from disk with three pilots, 1, 7 and 9, of whom Ann Able
// is current, and two airlines, of which Acme is current. The dialogs work on the global tables
// that ReadProfile fills, so the tests check those tables, the dialog flags and, where a dialog
// saves, the file.
class PilotDialogTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        // The shell, start and dialog states are globals that outlive a test, so they are put back
        // before the profile is read.
        ResetAdminShell();
        ResetAdminStart();
        ResetPilotDialogs();
        win::ResetWindows();
        win::ResetUiScript();
        LogReady();
        // The first number after a name marks the current entry. The last four pilot fields are
        // the birthday as year, month and day, the ratings as bits (15 is all four), the flight
        // type preference and the third code, in the order Fields prints them.
        WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nAIRLINE=Zephyr,0\n"
                               "PILOT=1,Ann Able,1,0,19800101,15,3,3\nPILOT=7,Bob Baker,0,0,19810202,7,1,2\n"
                               "PILOT=9,Cy Cole,0,0,19900315,4,2,1\n");
        ASSERT_EQ(ReadProfile("profile.cfg"), 1);
        // Acme takes a new pilot at once, while the 2 for Zephyr makes the application ask about a
        // check ride first.
        WriteText("C:\\FSX\\Skyhollow\\Airlines\\Acme.cfg", "CHECKRIDE=0\n");
        WriteText("C:\\FSX\\Skyhollow\\Airlines\\Zephyr.cfg", "CHECKRIDE=2\n");
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    // Runs a dialog under the steps; what it ended with.
    win::INT_PTR Run(int dialog, win::DLGPROC proc, const std::string& steps) {
        std::string why;
        // The steps are queued first because DialogBox returns only when the dialog has closed, so
        // the steps themselves must close it.
        EXPECT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
        const win::INT_PTR r = win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(dialog), nullptr, proc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        // Clears the script so that no leftover step or answer acts on the next dialog.
        win::ResetUiScript();
        return r;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    void NoPilots() {
        Pilots = PilotTable{};
        // Employee number 0 is a valid id, so "no current pilot" has to be -1.
        Pilots.CurrentId = -1;
    }
};

// One line per pilot lets a single comparison cover six fields. The current mark is not among
// them, so tests check that through CurrentId or the file.
std::string Fields(const PilotEntry& p) {
    return std::to_string(p.Id) + " " + p.Name + " " + std::to_string(p.Birthday) + " " + std::to_string(p.Rating) +
           " " + std::to_string(p.FlightTypePref) + " " + std::to_string(p.ThirdCode);
}

} // namespace

TEST_F(PilotDialogTest, NewPilotIdChecks) {
    struct Case {
        const char* id;
        const char* box;  // "" when accepted
    } cases[] = {
        {"65535", ""},
        {"65536", "Input Error | Employee ID numbers must be from 0 - 65535"},
        {"-1", "Input Error | Employee ID numbers must be from 0 - 65535"},
        {"7", "Input Error | That Employee ID number has already been used"},
        {"abc", ""},  // read as 0, which nobody has
    };
    for (const Case& k : cases) {
        win::ClearDialogLog();
        PilotDialogs.PilotAdded = 0;
        // Three pilots fill slots 0 to 2, so 3 is the first free one. An accepted pilot is written
        // there directly while Count stays 3, so each case reuses the same slot and is checked
        // against the same three ids.
        PilotDialogs.NewPilotSlot = 3;
        // A refused id is emptied; the dialog then stays open for Cancel.
        Run(134, NewPilotProc,
            std::string("dialog 134; set 1093 \"") + k.id + "\"; set 1094 \"Dee Dunn\"; click OK" +
                (k.box[0] ? "; expect 1093 \"\"; click Cancel" : ""));
        if (k.box[0]) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.id;
            EXPECT_EQ(PilotDialogs.PilotAdded, 0) << k.id;
        } else {
            EXPECT_TRUE(Boxes().empty()) << k.id;
            EXPECT_EQ(PilotDialogs.PilotAdded, 1) << k.id;
        }
        // The open flag must drop whether the dialog ended by OK or by Cancel.
        EXPECT_EQ(PilotDialogs.NewOpen, 0);
    }
    // Untouched lists: January, Either and Either, all four ratings.
    EXPECT_EQ(Fields(Pilots.Pilots[3]), "0 Dee Dunn 19820101 15 3 3");
    EXPECT_EQ(Pilots.Count, 3);  // the page counts the new pilot in
}

TEST_F(PilotDialogTest, NewPilotPersonChecks) {
    struct Case {
        const char* steps;
        const char* box;
    } cases[] = {
        {"set 1094 \"\"", "Input Error | You can't leave the pilot name blank"},
        {"set 1153 \"32\"", "Input Error | Invalid Birth Day"},
        {"set 1155 \"2022\"", "Input Error | Invalid Birth Year - must be from 1900 to 2021"},
        {"set 1155 \"1899\"", "Input Error | Invalid Birth Year - must be from 1900 to 2021"},
        {"set 1155 \"2021\"; select 1154 #11; select 1160 \"Cargo\"; uncheck 1159", ""},
    };
    for (const Case& k : cases) {
        win::ClearDialogLog();
        PilotDialogs.PilotAdded = 0;
        PilotDialogs.NewPilotSlot = 3;
        // The steps end at OK in the refused cases too, without the Cancel step that a refused id
        // needs.
        Run(134, NewPilotProc,
            std::string("dialog 134; set 1093 \"40\"; set 1094 \"Eve\"; ") + k.steps + "; click OK");
        EXPECT_EQ(Boxes(), k.box[0] ? std::vector<std::string>{k.box} : std::vector<std::string>{}) << k.steps;
        EXPECT_EQ(PilotDialogs.PilotAdded, k.box[0] ? 0 : 1) << k.steps;
    }
    // Month item #11 counts from 0, so it is December and gives 20211201. Cargo is stored as 2,
    // and unchecking 1159 takes 8 from the ratings, 15 to 7. The third code keeps its default of
    // 3.
    EXPECT_EQ(Fields(Pilots.Pilots[3]), "40 Eve 20211201 7 2 3");
}

TEST_F(PilotDialogTest, NoPilotPastTheTableIsAdded) {
    // PilotMax is one past the last valid index, so the refusal must come before anything is
    // stored in the slot.
    PilotDialogs.NewPilotSlot = PilotMax;
    Run(134, NewPilotProc, "dialog 134; set 1093 \"40\"; set 1094 \"Eve\"; click OK");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | The profile already holds 24 pilots; no more can be added."});
    EXPECT_EQ(PilotDialogs.PilotAdded, 0);
}

TEST_F(PilotDialogTest, DeletingTheSecondOfThreeKeepsTheOthersInOrder) {
    // The current pilot is not offered; nothing chosen finds nobody.
    Run(154, DeletePilotProc, "dialog 154; expect 1162 \"\"; click OK");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | Pilot Not Found"});
    EXPECT_EQ(Pilots.Count, 3);

    win::ClearDialogLog();
    // The answer stands before the click because the confirmation opens while OK is being handled.
    Run(154, DeletePilotProc, "dialog 154; select 1162 \"7 Bob Baker\"; answer yes; click OK");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confirm | You are sure you want to delete Bob Baker?"});
    EXPECT_EQ(PilotDialogs.PilotDeleted, 1);
    ASSERT_EQ(Pilots.Count, 2);
    EXPECT_EQ(Fields(Pilots.Pilots[0]), "1 Ann Able 19800101 15 3 3");
    // Cy Cole moves from slot 2 to slot 1: the table stays packed, with no gap below Count.
    EXPECT_EQ(Fields(Pilots.Pilots[1]), "9 Cy Cole 19900315 4 2 1");

    // No deletes nothing.
    PilotDialogs.PilotDeleted = 0;
    // Item #0 is the first pilot offered, not slot 0. Ann is current and left out, so this is Cy
    // Cole.
    Run(154, DeletePilotProc, "dialog 154; select 1162 #0; answer no; click OK");
    EXPECT_EQ(Pilots.Count, 2);
    EXPECT_EQ(PilotDialogs.PilotDeleted, 0);
}

TEST_F(PilotDialogTest, ChangePilotProfileEditsTheChosenPilot) {
    // Change twice still lists each month once; OK stores the edits.
    Run(133, ChangePilotProc,
        "dialog 133; expect OK disabled; select 1008 \"7 Bob Baker\"; click Change; click Change; "
        "expect 1092 \"Bob Baker\"; expect 1141 \"February\"; expect 1147 \"Passenger\"; expect 1148 \"Charter\"; "
        "set 1142 \"2022\"; click OK; expect 1142 \"\"; set 1142 \"2021\"; set 1092 \"Bob B\"; check 1146; click OK");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | Invalid Birth Year - must be from 1900 to 2021"});
    // Only the year of the birthday changed. Checking 1146 adds 8 to the ratings, 7 to 15.
    EXPECT_EQ(Fields(Pilots.Pilots[1]), "7 Bob B 20210202 15 1 2");
    // This is the mark that the profile page's apply looks at before it writes the file.
    EXPECT_EQ(profileChanged, 1);
    EXPECT_EQ(PilotDialogs.ChangeOpen, 0);
}

TEST_F(PilotDialogTest, TheFirstApplicationGetsEmployeeNumber455) {
    NoPilots();
    // The spaces around the name are trimmed before it is stored, as the entry below shows.
    Run(139, EmploymentApplicationProc, "dialog 139; set 1018 \"  Fay Fox  \"; click \"Apply Now\"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Welcome to the Family! | You have been assigned employee number 455."});
    ASSERT_EQ(Pilots.Count, 1);
    EXPECT_EQ(Fields(Pilots.Pilots[0]), "455 Fay Fox 19820101 15 3 3");
    // A new number is the highest id plus the pilot count plus 455; with an empty table the first
    // two are 0. The new pilot also becomes the current one.
    EXPECT_EQ(Pilots.CurrentId, 455);
    EXPECT_STREQ(Pilots.CurrentName, "Fay Fox");
    // The application saves the profile itself, so the new pilot is on disk when the dialog
    // closes.
    EXPECT_NE(ReadText(ProfileFile).find("PILOT=455,Fay Fox,1,0,19820101,15,3,3\n"), std::string::npos);
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    EXPECT_EQ(PilotDialogs.ApplicationOpen, 0);
}

TEST_F(PilotDialogTest, ApplicationNumbersChecksAndTheCheckRide) {
    // Pilots 1, 7 and 9: 9 + 3 + 455.
    CsvWritten = 1;
    // Each refusal leaves the dialog open, so one run covers them all. 2010 is refused and 2009
    // passes, as the next complaint is about the day. Day 0 is refused and 31 passes.
    Run(139, EmploymentApplicationProc,
        "dialog 139; set 1018 \"\"; click \"Apply Now\"; set 1018 \"Gus\"; set 1010 \"2010\"; click \"Apply Now\"; "
        "set 1010 \"2009\"; set 1019 \"0\"; click \"Apply Now\"; set 1019 \"31\"; click \"Apply Now\"");
    const std::vector<std::string> told = {"Input Error | You didn't enter your name!",
                                           "Input Error | That can't actually be the year you were born!",
                                           "Input Error | That can't actually be the day you were born!",
                                           "Welcome to the Family! | You have been assigned employee number 467."};
    EXPECT_EQ(Boxes(), told);
    EXPECT_EQ(Pilots.Count, 4);
    EXPECT_EQ(CsvWritten, 1);  // the same airline: its CSV log stands

    // An airline that wants a check ride: No returns with nothing stored.
    win::ClearDialogLog();
    const std::string before = ReadText(ProfileFile);
    // Gus became the current pilot in the first run, so the form now opens with his name.
    Run(139, EmploymentApplicationProc,
        "dialog 139; expect 1018 \"Gus\"; select 1008 \"Zephyr\"; answer no; click \"Apply Now\"");
    ASSERT_EQ(Boxes().size(), 1u);
    // rfind from position 0 finds the text only at the very start, so the rest of the long warning
    // is not compared.
    EXPECT_EQ(Boxes()[0].rfind("Warning | Your chosen airline requires that you complete a check ride", 0), 0u);
    EXPECT_EQ(Pilots.Count, 4);
    EXPECT_EQ(ReadText(ProfileFile), before);
    // The choice of airline outlasts the No, in memory though not in the file, and the change of
    // airline clears the CSV mark.
    EXPECT_STREQ(Profile.CurrentAirline, "Zephyr");
    EXPECT_EQ(CsvWritten, 0);
}

TEST_F(PilotDialogTest, ApplicationRefusedWhenTheTableIsFull) {
    Pilots.Count = PilotMax;
    // Gives all 24 slots different ids, 1 to 24, as in a real full table.
    for (int i = 0; i < PilotMax; ++i) Pilots.Pilots[i].Id = i + 1;
    Run(139, EmploymentApplicationProc, "dialog 139; set 1018 \"Hal\"; click \"Apply Now\"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | The profile already holds 24 pilots; no more can be added."});
    EXPECT_EQ(Pilots.Count, PilotMax);

    // An id past 65535 is refused too.
    Pilots.Count = 1;
    // 65200 + 1 + 455 is 65656, which is over 65535. Count is 1, so the ids left in the later
    // slots play no part.
    Pilots.Pilots[0].Id = 65200;
    win::ClearDialogLog();
    Run(139, EmploymentApplicationProc, "dialog 139; set 1018 \"Hal\"; click \"Apply Now\"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | No employee number from 0 to 65535 is left for a new pilot."});
    EXPECT_EQ(Pilots.Count, 1);
}

TEST_F(PilotDialogTest, ChangeAirlineAndPilotTakesTheLaterOfTwoNames) {
    // Pilots 7 and 9 now share a name. The list shows names alone, so choosing the first Bob
    // Baker, row 1, still finds pilot 9, the later match.
    scpy(Pilots.Pilots[2].Name, sizeof Pilots.Pilots[2].Name, "Bob Baker");
    // The three flags start at the opposite of what OK must leave in them, so each check below
    // shows a change.
    AirlineEchoOn = 0;
    CsvWritten = 1;
    DispatchRefresh = 0;
    Run(140, ChangeAirlinePilotProc,
        "dialog 140; expect 1009 \"Ann Able\"; expect 1264 \"Either\"; select 1009 #1; select 1008 \"Zephyr\"; "
        "select 1264 \"Cargo\"; click OK");
    EXPECT_EQ(Pilots.CurrentId, 9);
    EXPECT_STREQ(Profile.CurrentAirline, "Zephyr");
    EXPECT_EQ(Pilots.Pilots[2].FlightTypePref, 2);
    EXPECT_EQ(AirlineEchoOn, 1);
    EXPECT_EQ(CsvWritten, 0);
    EXPECT_EQ(DispatchRefresh, 1);
    EXPECT_NE(ReadText(ProfileFile).find("AIRLINE=Zephyr,1\n"), std::string::npos);
    // The current mark moves to pilot 9 in the file as well as in memory.
    EXPECT_NE(ReadText(ProfileFile).find("PILOT=9,Bob Baker,1,"), std::string::npos);
    EXPECT_EQ(PilotDialogs.AirlinePilotOpen, 0);
}

TEST_F(PilotDialogTest, ChangeTwiceListsEachMonthOnce) {
    // Opened without DialogBox or a script, so the test can count the list entries while the
    // dialog is up.
    win::HWND d =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(133), nullptr, ChangePilotProc);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(PilotDialogs.ChangeOpen, 1);
    for (int i = 0; i < 2; ++i) win::SendMessage(d, win::WM_COMMAND, win::MAKEWPARAM(1087, win::BN_CLICKED), 0);
    // The lists must be emptied before each fill, or the second Change would leave 24 months and 6
    // flight types.
    EXPECT_EQ(win::SendDlgItemMessage(d, 1141, win::CB_GETCOUNT, 0, 0), 12);
    EXPECT_EQ(win::SendDlgItemMessage(d, 1147, win::CB_GETCOUNT, 0, 0), 3);
    // The list opens on the current pilot.
    char name[40] = {};
    win::GetDlgItemText(d, 1092, name, sizeof name);
    EXPECT_STREQ(name, "Ann Able");
    win::DestroyWindow(d);
}
