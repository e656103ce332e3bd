// The older Airline Definitions page: selecting, creating and deleting
// airline files, the apply's checks in their order, and what the file and
// the profile hold afterwards.
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/airlinepage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"

using namespace legacy;

namespace {

// Each test drives the real dialog procedure through window messages: it opens the page, queues
// the answers for message boxes and file pickers, clicks or types by control id, and sends the
// sheet's apply or reset. The outcome is then read from the message log, the airline file, Profile
// and the global Airline. These are shared globals, so the fixture rebuilds them before each test.
// An answer has to be queued before the click that asks for it, because the click returns only
// when its handler is done.
constexpr char CasFile[] =
    "NAME=Cascadia Air\nSHORTNAME=CASC\nDISPLAYNAME=CASCADIA\nATCNAME=Cascadia\nCODE=CAS\nROLE=2\nCHECKRIDE=1\n"
    "MAINTENANCE=B\nSTRICTMODE=2\nDROPHOURS=24\nMAXFLIGHTS=20\nDEFTIMELIMIT=90\nETEDENYMIN=15\nTRANSITION=18000\n"
    "PAXPCT=20\nSPECIALPCT=5\nLANDCEILING=300\nLANDVISIBILITY=1500\nLANDMAXWIND=30\nCHARTERPCT=50\nCHARTERMAX=8\n"
    "ARRIVALMIN=10\nARRIVALMAX=30\nGATEREADY=15\nAUTOSERVICE=10\nNEEDCT=1\nPOLICYLIGHTS=1\nCURRENCY=$\n"
    "PREFERREDFO=Bob\nPAYLEVEL=0,25,Trainee\n";
// Opening line of a file the page has written. CasFile starts with NAME= instead, so finding this
// line at the top proves the apply replaced the file.
constexpr char Written[] = "; Skyhollow airline definition";

class AirlinePageTest : public LegacyEnv {
protected:
    // Null until Open succeeds; TearDown destroys the window only when there is one.
    win::HWND page = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        // The page's state and the changed flags are globals that outlive the window, so edits
        // from an earlier test would otherwise carry over.
        AirlinePage = AirlinePageState{};
        airlineChanged = airlineChangedProfile = profileChanged = 0;
        AdminState.FoVoiceCount = 2;
        std::strcpy(AdminState.FoVoices[0], "Ann");
        // Bob has to be among the voices: CasFile names him in PREFERREDFO, and the select test
        // expects him in control 1008.
        std::strcpy(AdminState.FoVoices[1], "Bob");
        AdminState.FaVoiceCount = 1;
        std::strcpy(AdminState.FaVoices[0], "Cleo");
        Put("Airlines/CAS.cfg", CasFile);
        std::strcpy(Profile.Airlines[0], "CAS");
        // OTHER is listed without a file being put for it. It shows whether changes to CAS leave
        // its neighbour in the list alone.
        std::strcpy(Profile.Airlines[1], "OTHER");
        Profile.AirlineCount = 2;
        std::strcpy(Profile.CurrentAirline, "CAS");
    }
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        win::ClearAnswers();
        airlineChanged = airlineChangedProfile = 0;
        LegacyEnv::TearDown();
    }

    void Open() {
        page = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(130), nullptr, AirlinePageProc);
        ASSERT_NE(page, nullptr);
    }
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    // "Select Airline" on CAS.cfg.
    void SelectCas() {
        // Queued first, since the click opens the file picker at once. The page takes the
        // airline's name, CAS, from the file name in this path.
        win::PushAnswer("file:C:\\FSX\\Skyhollow\\Airlines\\CAS.cfg");
        Click(1058);
        ASSERT_EQ(Text(1099), "CAS");
        // Tests compare the whole message log, so it must hold only what comes after the
        // selection.
        win::ClearDialogLog();
    }
    void Type(int id, const std::string& text) { win::SetDlgItemText(page, id, text.c_str()); }
    std::string Text(int id) const {
        char text[300] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    bool Checked(int id) const { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
    // The sheet's apply; true when the page let the sheet close.
    bool Apply() {
        win::NMHDR hdr{};
        hdr.code = win::PSN_APPLY;
        // Only the code is filled in; the page is told of the apply the way a property sheet would
        // tell it.
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&hdr));
        // A dialog procedure's own return value only says that the message was handled; the answer
        // to the sheet is left in DWLP_MSGRESULT.
        return win::GetWindowLongPtr(page, win::DWLP_MSGRESULT) == win::PSNRET_NOERROR;
    }
    // rfind with position 0 can match only at the very start, so the line appearing further down
    // would not count.
    bool CasWritten() const { return Get("Airlines/CAS.cfg").rfind(Written, 0) == 0; }
};

TEST_F(AirlinePageTest, SelectShowsTheFileAndApplyWritesWhatTheReaderReadsBack) {
    Open();
    EXPECT_EQ(Text(1099), "(No Airline File Loaded)");
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, 1087)));
    SelectCas();
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(page, 1087)));
    EXPECT_EQ(Text(1096), "Cascadia Air");
    EXPECT_EQ(Text(1016), "90");
    // PAYLEVEL=0,25,Trainee is index, amount and title: index 0 is the first level, with its title
    // in 1050 and its rate in 1063.
    EXPECT_EQ(Text(1050), "Trainee");
    EXPECT_EQ(Text(1063), "25");
    EXPECT_TRUE(Checked(1022));
    EXPECT_TRUE(Checked(1026));
    EXPECT_TRUE(Checked(1052));
    EXPECT_TRUE(Checked(1030));
    EXPECT_TRUE(Checked(1051));
    EXPECT_FALSE(Checked(1046));
    EXPECT_EQ(Text(1008), "Bob");

    Click(1061);   // medical
    Type(1016, "45");
    Type(1073, "Pilot One");
    EXPECT_TRUE(Apply());
    EXPECT_TRUE(MessageBoxes().empty()) << MessageBoxes()[0];
    ASSERT_TRUE(CasWritten());

    // Keeps what the page applied, then clears the global, so that every value checked below can
    // only have come from the file.
    const LegacyAirline shown = Airline;
    Airline = LegacyAirline{};
    ASSERT_EQ(LoadAirline("CAS"), 1);
    EXPECT_STREQ(Airline.Name, "Cascadia Air");
    EXPECT_STREQ(Airline.ShortName, "CASC");
    // CasFile had ROLE=2 and no specialization line; both values of 1 are expected after the
    // medical click.
    EXPECT_EQ(Airline.Role, 1);
    EXPECT_EQ(Airline.Specialization, 1);
    EXPECT_EQ(Airline.Maintenance, 1);
    EXPECT_EQ(Airline.StrictMode, 2);
    EXPECT_EQ(Airline.NeedCt, 1);
    EXPECT_EQ(Airline.DefTimeLimit, 45);
    EXPECT_EQ(Airline.DropHours, 24);
    EXPECT_EQ(Airline.Transition, 18000);
    EXPECT_STREQ(Airline.PreferredFo, "Bob");
    EXPECT_STREQ(Airline.Currency, "$");
    // CasFile sets only level 0, so the other levels are compared with the page's copy instead of
    // fixed values.
    for (int k = 0; k < PayLevelCount; ++k) {
        EXPECT_EQ(Airline.Pay[k].Amount, shown.Pay[k].Amount) << k;
        EXPECT_STREQ(Airline.Pay[k].Title, shown.Pay[k].Title) << k;
    }
    EXPECT_STREQ(Airline.Pay[3].Title, "Pilot One");
}

// Each case changes one field of an otherwise acceptable airline, so the message identifies the
// check that refused it. Values sit at the edges: 29 minutes is refused and 30 accepted, and a
// rate of 0 is refused for levels 1 and 2 but accepted for level 3 (1065).
TEST_F(AirlinePageTest, EachCheckRefusesItsFirstBadValueAndWritesNothing) {
    struct Case {
        int id;
        const char* text;
        const char* message;   // nullptr: accepted
    } cases[] = {
        {1016, "29", "'Default Flight Length' is in minutes and can't be less than 30."},
        {1016, "30", nullptr},
        {1017, "33", "'Max Flights Presented' must be between 0 and 32"},
        {1043, "49", "'Minimum Ceiling' must be between 50 and 5000"},
        {1018, "61", "'Pilots must arrive no earlier than' must be between 5 and 60"},
        {1063, "0", "'Pay Level 1' must be between 1 and 200"},
        {1064, "0", "'Pay Level 2' must be between 1 and 200"},
        {1065, "0", nullptr},
        {1072, "0", nullptr},
        {1096, "Cascadia, Inc", "'Official Name' can't hold ',', ':', '=' or a tab."},
        {1097, "CA\tS", "'Short Name' can't hold ',', ':', '=' or a tab."},
        {1077, "Chief:Eagle", "'Pay Level 8' can't hold ',', ':', '=' or a tab."},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        // An accepted case has rewritten the file, which would make CasWritten true for the next
        // one. Selecting again also replaces the bad value left on the page.
        Put("Airlines/CAS.cfg", CasFile);
        SelectCas();
        Type(c.id, c.text);
        const bool closed = Apply();
        if (c.message) {
            EXPECT_FALSE(closed);
            // Comparing the whole list proves that a refusal shows one box and no second
            // complaint.
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{std::string("Airline Definition Error | ") + c.message});
            EXPECT_FALSE(CasWritten());
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(MessageBoxes().empty());
            EXPECT_TRUE(CasWritten());
        }
    }
    for (int level = 1; level <= PayLevelCount; ++level) {
        SCOPED_TRACE(level);
        Put("Airlines/CAS.cfg", CasFile);
        SelectCas();
        Type(1062 + level, "201");   // the rate boxes are 1063..1072
        EXPECT_FALSE(Apply());
        // The lower bound changes after level 2: level 2 reads "between 1 and 200", level 3
        // "between 0 and 200".
        const std::string message = "Airline Definition Error | 'Pay Level " + std::to_string(level) +
                                    "' must be between " + (level <= 2 ? "1" : "0") + " and 200";
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{message});
        EXPECT_FALSE(CasWritten());
    }
}

TEST_F(AirlinePageTest, LevelNamesAreCutToSixteenCharacters) {
    Open();
    SelectCas();
    Type(1079, "Senior Chief Captain");   // 20 characters
    EXPECT_TRUE(Apply());
    EXPECT_STREQ(Airline.Pay[9].Title, "Senior Chief Cap");
    // CasFile has no level 9, so 200 is the amount the page already held; it equals the upper
    // limit and still passes.
    EXPECT_NE(Get("Airlines/CAS.cfg").find("PAYLEVEL=9,200,Senior Chief Cap\n"), std::string::npos);
}

TEST_F(AirlinePageTest, AssignedParkingNeedsTheProfilesGateRule) {
    Open();
    SelectCas();
    Click(1036);
    EXPECT_FALSE(Apply());
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Airline Definition Error | 'Assigned Parking?' can't be checked unless 'Require "
                                       "an FS Parking Location' is checked on Options for All Airlines tab"});
    // The refusal also clears the box, which is why the second click below checks it again instead
    // of turning it off.
    EXPECT_FALSE(Checked(1036));
    EXPECT_FALSE(CasWritten());
    // Set while the page is open: the rule is looked up at the apply, not when the page opens.
    Profile.RequireGate = 1;
    Click(1036);
    EXPECT_TRUE(Apply());
    EXPECT_NE(Get("Airlines/CAS.cfg").find("ASSIGNGATES=1\n"), std::string::npos);
}

TEST_F(AirlinePageTest, DeletingRemovesTheFileAndTheProfileEntry) {
    Open();
    Click(1057);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Delete Airline | You must select an airline before you delete it"});
    SelectCas();
    win::PushAnswer("yes");
    Click(1057);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Delete Airline | Are you sure you want to remove CAS from Skyhollow?"});
    EXPECT_FALSE(Exists("Airlines/CAS.cfg"));
    // The entry is blanked in place and OTHER keeps index 1, so a used list can have empty slots
    // before its end.
    EXPECT_STREQ(Profile.Airlines[0], "");
    EXPECT_STREQ(Profile.Airlines[1], "OTHER");
    // No apply was sent; the delete itself saves the profile.
    const std::string profile = Get("Config/profile.cfg");
    EXPECT_NE(profile.find("AIRLINE=OTHER"), std::string::npos);
    EXPECT_EQ(profile.find("AIRLINE=CAS"), std::string::npos);
    EXPECT_EQ(Text(1099), "");
    EXPECT_EQ(Text(1096), "");
}

TEST_F(AirlinePageTest, ANewAirlineNeedsANameOfItsOwn) {
    Open();
    // Declines basing the new airline on an existing one. The name then stays at its placeholder,
    // which the apply refuses.
    win::PushAnswer("no");
    Click(1056);
    EXPECT_EQ(Text(1099), "(newname)");
    EXPECT_FALSE(Apply());
    EXPECT_EQ(MessageBoxes().back(), "Write Airline | You must supply a valid airline name");
    EXPECT_FALSE(Exists("Config/profile.cfg"));
    EXPECT_FALSE(Exists("Airlines/(newname).cfg"));
    EXPECT_FALSE(CasWritten());
}

TEST_F(AirlinePageTest, ANewAirlineBasedOnAnotherIsWrittenAndListed) {
    Open();
    // Two answers in the order they are asked for: yes to basing it on another airline, then the
    // file to copy from.
    win::PushAnswers("yes,file:C:\\FSX\\Skyhollow\\Airlines\\CAS.cfg");
    Click(1056);
    EXPECT_EQ(Text(1099), "(newname)");
    EXPECT_EQ(Text(1096), "Cascadia Air");
    Type(1099, "NEWAIR");
    Type(1096, "New Air");
    EXPECT_TRUE(Apply());
    EXPECT_TRUE(Exists("Airlines/NEWAIR.cfg"));
    // The airline copied from must stay as it was; only NEWAIR.cfg is written.
    EXPECT_FALSE(CasWritten());
    EXPECT_NE(Get("Airlines/NEWAIR.cfg").find("NAME=New Air\n"), std::string::npos);
    EXPECT_NE(Get("Airlines/NEWAIR.cfg").find("DEFTIMELIMIT=90\n"), std::string::npos);
    EXPECT_NE(Get("Config/profile.cfg").find("AIRLINE=NEWAIR"), std::string::npos);
}

TEST_F(AirlinePageTest, ANewAirlineIsListedOnlyWhenItsFileIsWritten) {
    // An apply refused after the name was read, then the sheet cancelled.
    for (const char* answer : {"no", "yes"}) {
        SCOPED_TRACE(answer);
        // The second round needs a fresh page. "no" runs first because it leaves neither file nor
        // list entry behind for "yes" to trip over.
        if (page) win::DestroyWindow(page);
        Open();
        win::PushAnswers("yes,file:C:\\FSX\\Skyhollow\\Airlines\\CAS.cfg");
        Click(1056);
        Type(1099, "NEWAIR");
        // One below the minimum of 30, so the apply fails with the new name already typed.
        Type(1016, "29");
        EXPECT_FALSE(Apply());
        EXPECT_STREQ(Profile.Airlines[2], "");
        // Answers the question the reset raises about saving the pending changes.
        win::PushAnswer(answer);
        win::NMHDR hdr{};
        hdr.code = win::PSN_RESET;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&hdr));
        const bool saved = std::string(answer) == "yes";
        EXPECT_EQ(Exists("Airlines/NEWAIR.cfg"), saved);
        // No profile names an airline without a file, nor leaves out one it wrote.
        EXPECT_EQ(Exists("Config/profile.cfg") && Get("Config/profile.cfg").find("AIRLINE=NEWAIR") != std::string::npos,
                  saved);
        // CAS and OTHER, plus NEWAIR only when it was saved.
        EXPECT_EQ(Profile.AirlineCount, saved ? 3 : 2);
    }
}

TEST_F(AirlinePageTest, ANewAirlineIsRefusedWhenTheProfileListIsFull) {
    // Fills every slot. CAS is no longer listed, but its file is still there to copy from.
    for (int i = 0; i < AirlineListMax; ++i) std::snprintf(Profile.Airlines[i], sizeof Profile.Airlines[i], "AL%d", i);
    Profile.AirlineCount = AirlineListMax;
    Open();
    win::PushAnswers("yes,file:C:\\FSX\\Skyhollow\\Airlines\\CAS.cfg");
    Click(1056);
    Type(1099, "NEWAIR");
    EXPECT_FALSE(Apply());
    EXPECT_EQ(MessageBoxes().back(), "Write Airline | The profile already lists 64 airlines; delete one before adding NEWAIR.");
    EXPECT_FALSE(Exists("Airlines/NEWAIR.cfg"));
}

TEST_F(AirlinePageTest, ListAirlineFilesAddsTheAirlineFilesNotListed) {
    Put("Airlines/NEWAIR.cfg", "NAME=New Air\nSHORTNAME=NEW\n");
    Put("Airlines/notes.cfg", "; not an airline\n");
    // Leaves only CAS listed; OTHER now lies past the count, and its slot is the one NEWAIR takes.
    // The result counts additions: CAS is already listed and notes.cfg holds no airline, so it is
    // 1.
    Profile.AirlineCount = 1;
    EXPECT_EQ(ListAirlineFiles("C:\\FSX\\"), 1);
    ASSERT_EQ(Profile.AirlineCount, 2);
    EXPECT_STREQ(Profile.Airlines[1], "NEWAIR");
}

} // namespace
