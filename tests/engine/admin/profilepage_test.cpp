// The Profile and Settings page: what it shows, the apply and its checks,
// the cancel, and the module's view.
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/profilepage.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/core/options.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/adminstart.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Counted by NoticeVexuReset below, which sits outside the unnamed namespace so that the page's
// code can link to it. Tests use the count to tell whether a save was announced, and how often.
int resetNotices = 0;

} // namespace

// The module's own tells the pilot; here the calls are counted.
void NoticeVexuReset() { ++resetNotices; }

namespace {

const char* const ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";
const char* const OptionsFile = "C:\\FSX\\Skyhollow\\Config\\options.cfg";

// Runs the page as a plain dialog with no property sheet around it, so the tests send the sheet's
// apply and cancel notices themselves. The page works on global profile and option tables, and two
// marks, profileChanged and settingsChanged, decide which of the two files an apply writes.
class ProfilePageTest : public CoreEnv {
protected:
    win::HWND page = nullptr;

    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAdminStart();
        ResetPilotDialogs();
        win::ResetWindows();
        win::ResetUiScript();
        AdminViewOnly = 0;
        resetNotices = 0;
        LogReady();
        WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nAIRLINE=Zephyr,0\n"
                               "PILOT=1,Ann Able,1,0,19800101,15,3,3\nPILOT=2,Bob Baker,0,0,19810202,7,1,2\n");
        ASSERT_EQ(ReadProfile("profile.cfg"), 1);
        Options.OptionsBackupDone = 1;  // no options.bak in these tests
    }
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ResetWindows();
        // A test may leave the view mode on, and as a global it would carry over into tests
        // outside this class.
        AdminViewOnly = 0;
        CoreEnv::TearDown();
    }
    void Open() {
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(107), nullptr, ProfileSettingsProc);
        ASSERT_NE(page, nullptr);
    }
    // Builds the notice a property sheet would send: PSN_APPLY for OK or Apply, PSN_RESET for
    // Cancel.
    void Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    // Typed as the pilot types: the field's mark follows.
    void Type(int id, const char* text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    }
    std::string Text(int id) {
        char text[260] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    // The message goes to the button, which changes its own check state and then tells the page,
    // so check boxes and unit buttons act as under a mouse.
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    bool Checked(int id) { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
    bool Enabled(int id) { return win::IsWindowEnabled(win::GetDlgItem(page, id)) != 0; }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    bool Exists(const char* win) const { return std::filesystem::exists(Host(win)); }
};

} // namespace

TEST(ProfileReading, PercentTextsInTenths) {
    struct Case {
        const char* text;
        int tenths;
    } cases[] = {{"12.34", 123}, {"100.05", 1000}, {"100.1", 1001}, {"-0.05", 0}, {"abc", 0}, {"", 0}, {"5", 50}};
    // Digits past the first decimal are cut, not rounded: 100.05 gives 1000 and stays within the
    // limit of 100.0, while 100.1 gives 1001 and does not. -0.05 is cut to 0, so it is not
    // negative.
    for (const Case& k : cases) EXPECT_EQ(ReadPercentTenths(k.text), k.tenths) << k.text;
    // Numbers too big for an int must keep their side of the range, so that the limit checks still
    // refuse them.
    EXPECT_LT(ReadPercentTenths("-1e30"), 0);
    EXPECT_GT(ReadPercentTenths("1e30"), 1000);
    EXPECT_EQ(LeadingNumber("  42kts"), 42);
    EXPECT_EQ(LeadingNumber("x1"), 0);
}

TEST_F(ProfilePageTest, OpeningShowsTheProfileAndClearsTheMarks) {
    Sim.Supports = 11;
    // Percentages are kept in tenths, so 123 shows as 12.3.
    Profile.FailurePct = 123;
    Options.HonorOtherGroundServices = 1;
    Options.AutoloadPlnFromSim = 2;
    Options.DisableNoserv = 0;
    Options.ServiceMaxTurbulence = 1;
    Profile.Liquid = 2;
    // Both marks start raised, so finding them at 0 below shows that opening the page clears them.
    profileChanged = settingsChanged = 1;
    Open();
    EXPECT_EQ(Text(1034), "FSX Steam");
    EXPECT_EQ(Text(1008), "Acme");
    EXPECT_EQ(Text(1009), "1 Ann Able");
    EXPECT_EQ(Text(1088), "12.3");
    EXPECT_TRUE(Checked(1355));   // any non-zero shows checked
    EXPECT_FALSE(Checked(1354));  // only 1 shows checked
    EXPECT_TRUE(Checked(1375));   // inverted
    EXPECT_FALSE(Checked(1378));
    EXPECT_TRUE(Checked(1074));
    EXPECT_TRUE(Checked(1083));
    // With two pilots there is room for another and one to spare, so both buttons are on.
    EXPECT_TRUE(Enabled(1019));
    EXPECT_TRUE(Enabled(1020));
    EXPECT_TRUE(Enabled(1087));
    EXPECT_EQ(profileChanged, 0);
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProfilePageTest, PilotButtonsFollowThePilotCount) {
    struct Case {
        int count;
        bool add, remove;
    } cases[] = {{1, true, false}, {2, true, true}, {24, false, true}};
    // The last pilot cannot be removed, so a count of 1 turns off Remove, and 24 fills the table,
    // so it turns off Add.
    for (const Case& k : cases) {
        Pilots.Count = k.count;
        for (int i = 0; i < k.count; ++i) Pilots.Pilots[i].Id = i + 1;
        Open();
        EXPECT_EQ(Enabled(1019), k.add) << k.count;
        EXPECT_EQ(Enabled(1020), k.remove) << k.count;
        win::DestroyWindow(page);
        // Set to null because TearDown destroys any page it still finds here.
        page = nullptr;
    }
}

TEST_F(ProfilePageTest, TheTwentyFourthPilotFillsTheTable) {
    Pilots.Count = PilotMax - 1;
    // The profile filled slots 0 and 1, so the rest up to slot 22 get ids 102 to 122, none of
    // which is the 500 typed below.
    for (int i = 2; i < Pilots.Count; ++i) Pilots.Pilots[i].Id = 100 + i;
    Open();
    std::string why;
    // Queued before the click, because the click runs the new pilot dialog to its end before it
    // returns.
    ASSERT_TRUE(win::AddUiScript("dialog 134; set 1093 \"500\"; set 1094 \"Zed\"; click OK", true, 1, &why)) << why;
    Click(1019);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // The dialog only fills the slot. The page then raises Count from 23 to 24 and fills its pilot
    // list again.
    EXPECT_EQ(Pilots.Count, PilotMax);
    EXPECT_EQ(Pilots.Pilots[PilotMax - 1].Id, 500);
    EXPECT_EQ(win::SendDlgItemMessage(page, 1009, win::CB_GETCOUNT, 0, 0), PilotMax);
    EXPECT_FALSE(Enabled(1019));
    EXPECT_TRUE(Enabled(1020));
    EXPECT_EQ(profileChanged, 1);
}

TEST_F(ProfilePageTest, ApplyChecksEachFieldAndWritesNothingOnAFailure) {
    const std::string before = ReadText(ProfileFile);
    struct Case {
        int id;
        const char* text;
        const char* box;  // "" for an apply that goes through
    } cases[] = {
        {1088, "100.1", "Input Error | Mechanical Failure Percent must be between 0.0 and 100.0"},
        {1010, "-1", "Input Error | Cabin Emergency Percent must be between 0.0 and 100.0"},
        {1031, "1801", "Input Error | Simulator Autosave Interim must be between 30 and 1800 seconds."},
        {1031, "29", "Input Error | Simulator Autosave Interim must be between 30 and 1800 seconds."},
        {1030, "16", "Input Error | Simulator Autosave File Count must be between 0 and 15."},
        {1032, "61", "Input Error | 'Cabin Service Base Minutes' must be between 25 and 60 minutes."},
        {1033, "11", "Input Error | Velocity To Go OUT must be between 1 and 10 kts."},
        {1026, "76", "Input Error | Fixed Wing Aircraft Reserve Fuel must be between 30 and 75 minutes."},
        {1029, "26", "Input Error | Rotary Wing Aircraft Holding Fuel must be between 0 and 25 minutes."},
    };
    // The values lie just outside a limit, such as 29 and 1801 for a range of 30 to 1800. A fresh
    // page for each case puts the other fields back to valid values, so exactly one box is
    // expected.
    for (const Case& k : cases) {
        win::ClearDialogLog();
        Open();
        Type(k.id, k.text);
        Notify(win::PSN_APPLY);
        EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.id << " " << k.text;
        EXPECT_EQ(ReadText(ProfileFile), before);
        EXPECT_FALSE(Exists(OptionsFile));
        // A refused apply keeps its mark, so the pilot can correct the field and apply again.
        EXPECT_TRUE(profileChanged || settingsChanged);
        win::DestroyWindow(page);
        page = nullptr;
    }
    EXPECT_EQ(resetNotices, 0);
}

TEST_F(ProfilePageTest, AValidApplyWritesBothFilesAndTellsOfTheReset) {
    Open();
    // Passes the limit because it is cut to 1000 tenths, which is also what the file must hold.
    Type(1088, "100.05");
    Type(1031, "1800");
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Profile.FailurePct, 1000);
    const std::string profile = ReadText(ProfileFile);
    EXPECT_NE(profile.find("FAILUREPCT=1000\n"), std::string::npos);
    EXPECT_NE(profile.find("AIRLINE=Acme,1\nAIRLINE=Zephyr,0\n"), std::string::npos);
    EXPECT_NE(profile.find("PILOT=1,Ann Able,1,0,19800101,15,3,3\nPILOT=2,Bob Baker,0,0,19810202,7,1,2\n"),
              std::string::npos);
    EXPECT_NE(ReadText(OptionsFile).find("SIM_AUTOSAVE_SECONDS=1800"), std::string::npos);
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    // Two files were written, yet the reset is told once per apply.
    EXPECT_EQ(resetNotices, 1);
    EXPECT_EQ(profileChanged, 0);
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_EQ(Options.OptionsOverwriteAllowed, 0);  // restored

    // Nothing marked: nothing happens.
    std::filesystem::remove(Host(OptionsFile));
    Notify(win::PSN_APPLY);
    EXPECT_FALSE(Exists(OptionsFile));
    EXPECT_EQ(resetNotices, 1);
}

TEST_F(ProfilePageTest, OnlyTheMarkedFileIsWritten) {
    const std::string before = ReadText(ProfileFile);
    Open();
    Type(1033, "7");  // a changed go-out speed marks the settings alone
    Notify(win::PSN_APPLY);
    EXPECT_EQ(ReadText(ProfileFile), before);
    EXPECT_NE(ReadText(OptionsFile).find("VELOCITY_TO_GO_OUT=7"), std::string::npos);
    EXPECT_FALSE(Logged("Profile.cfg Updated"));
}

TEST_F(ProfilePageTest, ALongFolderSurvivesAnApply) {
    const std::string backup = "D:\\Flight Simulation\\Prepar3D v5 Academic Edition\\Skyhollow\\Airline Backups\\";
    // Keeps the sample longer than 63 characters, since a shorter one would not show a folder name
    // cut to a 64-byte buffer.
    ASSERT_GT(backup.size(), 63u);
    scpy(Folders.BackupFolder, sizeof Folders.BackupFolder, backup.c_str());
    Open();
    Click(1061);  // any profile change
    Notify(win::PSN_APPLY);
    EXPECT_STREQ(Folders.BackupFolder, backup.c_str());
    EXPECT_NE(ReadText(ProfileFile).find("BACKUP=" + backup + "\n"), std::string::npos);
}

TEST_F(ProfilePageTest, CheckBoxesStoreTheirOwnValues) {
    Options.HonorOtherGroundServices = 1;
    Options.AutoloadPlnFromSim = 3;
    Options.ServiceMaxTurbulence = 1;
    Options.DisablePaxServiceCount = 1;
    Open();
    Click(1378);  // checked: 2
    Click(1376);  // inverted: checked stores 0
    Notify(win::PSN_APPLY);
    // An apply stores what every box shows, touched or not. Both options started at 1 but just one
    // box was clicked, so the other goes from 1 to 2 by the apply alone.
    EXPECT_EQ(Options.HonorOtherGroundServices, 2);
    // A value of 3 opens unchecked, and the apply replaces it with the 0 of an unchecked box.
    EXPECT_EQ(Options.AutoloadPlnFromSim, 0);
    EXPECT_EQ(Options.ServiceMaxTurbulence, 2);
    EXPECT_EQ(Options.DisablePaxServiceCount, 0);
    EXPECT_TRUE(Exists(OptionsFile));
}

TEST_F(ProfilePageTest, LoadingNoticesAndTheAutosaveRule) {
    struct Case {
        std::vector<int> clicks;
        const char* files;
        const char* box;
    } cases[] = {
        {{1078}, "3", "Notice | Note:  'Simulate Load' is ineffective without 'Suppress Auto-Payload' checked."},
        {{1082}, "3", "Notice | Note:  'Prompt for PAX count' is ineffective without 'Suppress Auto-Payload' checked."},
        {{1377}, "0", "Input Error | Simulator Autosave Files must be greater than 0 to enable Autosave IN."},
        {{1077, 1078, 1082, 1377}, "3", ""},
    };
    for (const Case& k : cases) {
        win::ClearDialogLog();
        // The file from an earlier case must not pass for one written by this case.
        std::filesystem::remove(Host(OptionsFile));
        Open();
        // Box 1077 is 'Suppress Auto-Payload'. The last case checks it along with the two that
        // depend on it and has 3 autosave files, so nothing is left to complain about.
        for (int id : k.clicks) Click(id);
        Type(1030, k.files);
        Notify(win::PSN_APPLY);
        if (k.box[0]) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{k.box});
            // A notice stops the apply just as an input error does: nothing is written.
            EXPECT_FALSE(Exists(OptionsFile));
        } else {
            EXPECT_TRUE(Boxes().empty());
            EXPECT_TRUE(Exists(OptionsFile));
        }
        win::DestroyWindow(page);
        page = nullptr;
        // The boxes open from these globals. A value left at 1 would open checked, and the next
        // case's click would then clear it.
        Profile.NoLoad = Profile.SimLoad = Profile.PaxPrompt = 0;
        Options.SimAutosaveWhenIn = 0;
    }
}

TEST_F(ProfilePageTest, FontsOtherThanTheTwoAreAskedAbout) {
    struct Case {
        const char* font;
        const char* answer;  // "" when nothing is asked
        bool stored;
    } cases[] = {{"courier new", "no", false}, {"Arial", "yes", true}, {"Courier New", "", true}, {"", "", true}};
    // The font name is compared with upper and lower case told apart, so "courier new" is asked
    // about and "Courier New" is not. An empty name is taken without a question.
    for (const Case& k : cases) {
        win::ClearDialogLog();
        Profile.Font[0] = '\0';
        Open();
        Type(1018, k.font);
        // Marks the profile in every case, so the apply has work to do whatever the font field
        // did.
        Type(1088, "1");
        // Queued only where a question is expected, so no answer is left over for the next case.
        if (k.answer[0]) win::PushAnswer(k.answer);
        Notify(win::PSN_APPLY);
        EXPECT_EQ(Boxes().size(), k.answer[0] ? 1u : 0u) << k.font;
        EXPECT_EQ(Profile.Font == std::string(k.font), k.stored) << k.font;
        // Answering No stops the apply, so the mark stays up along with the old font.
        EXPECT_EQ(profileChanged == 0, k.stored) << k.font;
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(ProfilePageTest, SelectionsAndUnitsActAtOnce) {
    Open();
    // Found by its text, so the test does not depend on where the simulator stands in the list.
    win::ControlUserSelect(win::GetDlgItem(page, 1034), win::ControlFindItem(win::GetDlgItem(page, 1034), "MSFS 2020"));
    EXPECT_EQ(Sim.Supports, 30);
    win::ControlUserSelect(win::GetDlgItem(page, 1009), 1);
    EXPECT_EQ(Pilots.CurrentId, 2);
    EXPECT_STREQ(Pilots.CurrentName, "Bob Baker");
    CsvWritten = 1;
    win::ControlUserSelect(win::GetDlgItem(page, 1008), 1);
    EXPECT_STREQ(Profile.CurrentAirline, "Zephyr");
    // The CSV log belongs to the airline, so choosing another one clears its written mark, with no
    // apply needed.
    EXPECT_EQ(CsvWritten, 0);
    EXPECT_EQ(profileChanged, 1);

    Click(1065);
    // A unit button stores its value as it is clicked. Its neighbours in the row go off, as the
    // next two checks show.
    EXPECT_EQ(Profile.Distance, 1);
    EXPECT_TRUE(Checked(1065));
    EXPECT_FALSE(Checked(1064));
    Click(1071);
    EXPECT_EQ(Profile.Liquid, 3);
    Click(1061);
    EXPECT_EQ(Profile.Weight, 0);
    EXPECT_TRUE(Checked(1061));
}

TEST_F(ProfilePageTest, UnitButtonsLeaveARowWithAnUnknownValue) {
    Open();
    Profile.Liquid = 1;
    Profile.Distance = 0;
    // The first call gives each row a known button, so the second call has something to leave
    // alone.
    SetUnitButtons(page);
    Profile.Liquid = 7;
    Profile.Distance = -1;
    Profile.Weight = 5;
    SetUnitButtons(page);
    // Liquid 1 had checked 1072 and distance 0 had checked 1066. The values 7 and -1 match no
    // button, so both stay, as does the weight button from the opening.
    EXPECT_TRUE(Checked(1072));
    EXPECT_TRUE(Checked(1066));
    EXPECT_TRUE(Checked(1060));
    EXPECT_FALSE(Checked(1061));
}

TEST_F(ProfilePageTest, CancelOffersWhatIsInMemory) {
    Open();
    Type(1088, "55.5");  // the text is not read on cancel
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confirm | Save changes to Profile?"});
    // The typed 55.5 would have been 555. The file gets the 0 in memory, since cancel saves the
    // tables without reading the fields.
    EXPECT_NE(ReadText(ProfileFile).find("FAILUREPCT=0\n"), std::string::npos);
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    EXPECT_EQ(resetNotices, 1);
    EXPECT_EQ(profileChanged, 0);

    // No keeps the value in memory, writes nothing and clears the mark.
    win::ClearDialogLog();
    // A settings field this time, so just the settings question is asked. The profile mark was
    // cleared by the save above.
    Type(1032, "30");
    win::PushAnswer("no");
    Notify(win::PSN_RESET);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confirm | Save changes to Settings?"});
    EXPECT_FALSE(Exists(OptionsFile));
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_EQ(resetNotices, 1);
}

TEST_F(ProfilePageTest, AFailedProfileWriteKeepsTheOldFileAndTellsThePilot) {
    const std::string before = ReadText(ProfileFile);
    Open();
    Type(1088, "50");
    // Files may grow no further than the old profile: the new one cannot be
    // written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Just the soft limit is lowered. The hard limit stays, so the process may raise it again
    // afterwards.
    rlimit small = old;
    small.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &small);
    Notify(win::PSN_APPLY);
    // Lifted before the checks, so the limit does not hamper the test's own output.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadText(ProfileFile), before);
    bool told = false;
    for (const std::string& b : Boxes())
        if (b == "Skyhollow | profile.cfg could not be written; your changes are kept.") told = true;
    EXPECT_TRUE(told);
    // The mark survives the failed write, so a later apply tries again, and no reset is announced
    // for a file that was not replaced.
    EXPECT_EQ(profileChanged, 1);
    EXPECT_EQ(resetNotices, 0);
}

TEST_F(ProfilePageTest, TheModuleShowsMostOfThePageAsAView) {
    // Set before opening, because the page turns its controls off as it opens.
    AdminViewOnly = 1;
    Open();
    for (int id : {1008, 1009, 1015, 1019, 1020, 1330, 1006, 1088, 1018, 1092, 1011, 1026, 1029, 1014, 1077, 1067, 1377})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {1034, 1060, 1071, 1032, 1030, 1031, 1033, 1356, 1083, 1365, 1087, 1097, 1818})
        EXPECT_TRUE(Enabled(id)) << id;
    win::DestroyWindow(page);
    page = nullptr;
    AdminViewOnly = 0;
    // In MSFS mode the installer button is off even when the page is not a view.
    Sim.Msfs = 1;
    Open();
    EXPECT_FALSE(Enabled(1087));
}

TEST_F(ProfilePageTest, TheInstallerStartsFromTheProductFolderOrTellsWhy) {
    Open();
    // The test folder holds no Installer.exe, so the start fails and the box names the full path
    // that was tried.
    Click(1087);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Skyhollow | The installer could not be started (C:\\FSX\\Skyhollow\\Installer.exe)."});
}
