// The Airline Definitions page: the apply's checks, the airline file it
// writes, selecting, creating and deleting airlines and the airline list.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/admin/airlinepage.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Drives the airline dialog through window messages over a small product tree of profile, airport
// table and airline file. A page test opens the dialog, types into controls by id or clicks, sends
// a property sheet notification, then judges the outcome by the logged message boxes, the text
// shown and the files on disk. The record, pay levels, profile and changed flag are globals shared
// with the page, so they are reset in SetUp, and Reload clears them before it reads a file back.
// Answers to questions and file dialogs have to be pushed before the click or notification that
// raises them.
const char* const ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";
const char* const AcmeFile = "C:\\FSX\\Skyhollow\\Airlines\\ACME.cfg";

class AirlinePageTest : public CoreEnv {
protected:
    // Null while no page is open. A test that destroys the page itself has to set this back to
    // null, because TearDown destroys whatever handle is left here.
    win::HWND page = nullptr;

    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAirlineState();
        ResetAirportState();
        win::ResetWindows();
        win::ResetUiScript();
        LogReady();
        airlineChanged = airlineChangedProfile = 0;
        // KHUB is the only airport in the table, so it is the one home base the apply can accept;
        // the KNOPE case relies on that.
        WriteText("C:\\FSX\\Skyhollow\\Config\\airports.cfg",
                  ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,"
                  "Ground,Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways,Extra Column\n"
                  "KHUB,45.0000,-100.0000,433,11901,1,1,3,Hub Field,0,11901,0,0,0,,18000,180,1,1,,0,US,,,-8,\n");
        // ACME is the airline the page shows on opening. Zephyr has no airline file; it is the
        // list entry that must survive when ACME is deleted.
        WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=ACME,1\nAIRLINE=Zephyr,0\n"
                               "PILOT=1,Ann Able,1,0,19800101,15,3,3\n");
        ASSERT_EQ(ReadProfile("profile.cfg"), 1);
        MakeDir("C:\\FSX\\Skyhollow\\Airlines");
        // The airline as the writer lays it out.
        Airline = AirlineRecord{};
        scpy(Airline.Name, sizeof Airline.Name, "Acme Air");
        scpy(Airline.ShortName, sizeof Airline.ShortName, "ACME");
        scpy(Airline.Code, sizeof Airline.Code, "ACM");
        scpy(Airline.HomeBase, sizeof Airline.HomeBase, "KHUB");
        // Role 2 appears as button 1022 checked, while a click on 1023 stores 1, so the stored
        // numbers do not rise with the button ids.
        Airline.Role = 2;
        // The numbers from here on lie inside the ranges the apply checks, for example 24 drop
        // hours within 1 to 168 and 10000 feet within 6000 to 21000. A test that alters one box
        // can therefore only be refused for that box.
        Airline.DropHours = 24;
        Airline.PolicyLightsAltitude = 10000;
        Airline.PolicyPos = 30;
        Airline.MaxFlights = 10;
        Airline.DefTimeLimit = 120;
        Airline.LandCeiling = 200;
        Airline.LandVisibility = 1000;
        Airline.LandMaxWind = 35;
        Airline.ArrivalMin = Airline.ArrivalMax = 30;
        Airline.GateReady = 30;
        Airline.HoursBetweenMeals = 6;
        Airline.HomeBias = 60;
        // Pay rises strictly, 10 for level 1 at index 0 up to 100 for level 10 at index 9, which
        // satisfies the comparisons of level 1 with 2 and of level 10 with 9.
        for (int k = 0; k < PayLevelCount; ++k) {
            PayLevelTable[k].Pay = 10 * (k + 1);
            std::snprintf(PayLevelTable[k].Name, sizeof PayLevelTable[k].Name, "Rank %d", k + 1);
        }
        // The product's own writer makes the file, so its layout is the one the loader expects.
        // The reset that follows empties the record again, which means whatever a page shows has
        // been read from disk.
        ASSERT_EQ(WriteAirlineDefinition("ACME"), 1);
        ResetAirlineState();
    }
    void TearDown() override {
        // The page goes before the window layer is reset, while its handle still refers to a live
        // window.
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    void Open() {
        // The page is created directly from dialog template 130 with no property sheet around it,
        // so nothing sends it apply or cancel unless a test calls Notify.
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(130), nullptr,
                                 AirlineDefinitionsProc);
        ASSERT_NE(page, nullptr);
    }
    // Plays the part of the property sheet. The message is sent, not posted, so the page has
    // finished its work, including its questions, when this returns and results can be asserted at
    // once.
    void Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    // Replaces the whole text of a control. The edit control reports the change to the page, which
    // is how the tests see airlineChanged go to 1 without simulated key presses.
    void Type(int id, const char* text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    }
    // Sends the command a button would send straight to the page, so what follows is the work of
    // the page's own handler. For a button that opens a dialog, this returns only after that
    // dialog has closed.
    void Click(int id) {
        win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(page, id)));
    }
    std::string Text(int id) {
        char text[260] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    // The airline file read back into the record.
    void Reload(const char* code = "ACME") {
        // Clearing first ensures that an asserted value comes from the file and is not left over
        // from the page. LoadAirline takes no argument, so the code is handed over through the
        // profile's current airline.
        ResetAirlineState();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, code);
        ASSERT_EQ(LoadAirline(), 1);
    }
};

} // namespace

TEST_F(AirlinePageTest, OpeningShowsTheCurrentAirline) {
    Open();
    EXPECT_EQ(Text(1099), "ACME");
    EXPECT_EQ(Text(1096), "Acme Air");
    EXPECT_EQ(Text(1012), "KHUB");
    EXPECT_EQ(Text(1048), "30");
    EXPECT_EQ(Text(1072), "100");
    EXPECT_EQ(Text(1079), "Rank 10");
    EXPECT_EQ(win::IsDlgButtonChecked(page, 1022), win::BST_CHECKED);
    // Filling the boxes on opening also changes their text, yet it must not count as an edit by
    // the user.
    EXPECT_EQ(airlineChanged, 0);
}

TEST_F(AirlinePageTest, AFailedCheckShowsItsMessageAndWritesNothing) {
    // The whole file is kept as text, so a write that touched any other field would show as well.
    const std::string before = ReadHost(Host(AcmeFile));
    // Values sit just outside the limits where possible: 29 is refused as a flight length while 30
    // passes in the next test, and the last rank name has 20 characters against a limit of 19. Pay
    // level 1 at 30 exceeds level 2 at 20, and level 10 at 80 is below level 9 at 90. Only the
    // position interval and the lights altitude put the stored value back into their box.
    struct Case {
        int id;
        const char* typed;
        const char* message;
        const char* shownAfter;  // nullptr: the typed text stays
    } cases[] = {
        {1016, "29", "'Default Flight Length' is in minutes and can't be between 1 and 30.", nullptr},
        {1016, "-5", "'Default Flight Length' is in minutes and can't be between 1 and 30.", nullptr},
        {1016, "961", "'Default Flight Length' is in minutes and can't be more than 960.", nullptr},
        {1033, "-2", "'Load Factor' must be between -1 and 100%.", nullptr},
        {1033, "101", "'Load Factor' must be between -1 and 100%.", nullptr},
        {1048, "5", "'Position Report Interval' must be either 0, or between 10 minutes and 70 minutes.", "30"},
        {1011, "5000", "'Landing Lights Altitude' must be between 6000 feet and 21000 feet.", "10000"},
        {1049, "169", "Scheduled Flight 'Drop Hours' must be between 1 and 168.", nullptr},
        {1012, "KNOPE", "'Home Hub ID' KNOPE not found in airport database.", nullptr},
        {1063, "30", "'Pay Level 1' must be between 1 and 1000, and\nlower than Pay Level 2.", nullptr},
        {1072, "80", "'Pay Level 10' must be between 1 and 1000, and\nabove Pay Level 9.", nullptr},
        {1096, "Acme, Inc", "'Official Name' can't hold ',', ':' or '='.", nullptr},
        {1079, "Ace=1", "'Pay Level 10' can't hold ',', ':' or '='.", nullptr},
        {1079, "Twentycharacterrank1", "'Pay Level 10' can hold at most 19 characters.", nullptr},
    };
    for (const Case& k : cases) {
        Open();
        win::ClearDialogLog();
        Type(k.id, k.typed);
        EXPECT_EQ(airlineChanged, 1) << k.typed;
        Notify(win::PSN_APPLY);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Airline Definition Error | " + std::string(k.message)}) << k.typed;
        EXPECT_EQ(Text(k.id), k.shownAfter ? k.shownAfter : k.typed);
        // A refused apply leaves the change pending, so the flag has to stay set.
        EXPECT_EQ(airlineChanged, 1) << k.typed;
        EXPECT_EQ(ReadHost(Host(AcmeFile)), before) << k.typed;
        win::DestroyWindow(page);
        page = nullptr;
        // The flag is a global that outlives the page. Left at 1, it would let the next case pass
        // its check after typing even if the edit had not been noticed.
        airlineChanged = 0;
    }
}

TEST_F(AirlinePageTest, AcceptedValuesAreWrittenAndReadBack) {
    // Covers the ends of each range: 30 and 960 minutes, -1 and 100 percent, 10 and 70 minutes,
    // together with the special value 0 that turns up below the lower limit for the length and the
    // position interval.
    struct Case {
        const char* length;
        const char* load;
        const char* pos;
    } cases[] = {{"0", "-1", "0"}, {"30", "100", "10"}, {"960", "0", "70"}};
    for (const Case& k : cases) {
        Open();
        win::ClearDialogLog();
        Type(1096, "Acme Airways");
        Type(1016, k.length);
        Type(1033, k.load);
        Type(1048, k.pos);
        Click(1023);  // Cargo, at once
        Notify(win::PSN_APPLY);
        EXPECT_TRUE(Boxes().empty()) << k.length;
        EXPECT_EQ(airlineChanged, 0);
        win::DestroyWindow(page);
        page = nullptr;
        Reload();
        EXPECT_STREQ(Airline.Name, "Acme Airways");
        EXPECT_EQ(Airline.DefTimeLimit, std::atoi(k.length));
        EXPECT_EQ(Airline.LoadAvg, std::atoi(k.load));
        EXPECT_EQ(Airline.PolicyPos, std::atoi(k.pos));
        EXPECT_EQ(Airline.Role, 1);
        // The pay levels were not touched on the page; they have to come through the rewrite of
        // the file unchanged.
        EXPECT_EQ(PayLevelTable[9].Pay, 100);
        EXPECT_STREQ(PayLevelTable[9].Name, "Rank 10");
    }
}

// The apply copies boxes into the record one after another and stops at the first refusal. The
// name is copied, the length 29 is refused, and the record is left with the new name and the old
// 120 minutes. Cancel then finds the change still pending, and the pushed yes writes the record in
// that mixed state.
TEST_F(AirlinePageTest, CancelAfterAFailedApplyWritesTheFieldsAlreadyRead) {
    Open();
    Type(1096, "Acme Two");
    Type(1016, "29");
    Notify(win::PSN_APPLY);
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(airlineChanged, 0);
    Reload();
    EXPECT_STREQ(Airline.Name, "Acme Two");  // read before the failed check
    EXPECT_EQ(Airline.DefTimeLimit, 120);    // refused, the stored value stays
}

TEST_F(AirlinePageTest, DeletingTheShownAirlineRemovesItsFileAndListEntryButNotItsSchedule) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\ACME_schedule.txt", "; schedule\n");
    Open();
    win::PushAnswer("yes");
    Click(1057);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Delete Airline | Are you sure you want to remove ACME from Skyhollow?"});
    EXPECT_FALSE(std::filesystem::exists(Host(AcmeFile)));
    EXPECT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines\\ACME_schedule.txt")));
    // The list is checked in the profile file, not in memory, which shows that the deletion was
    // also saved.
    const std::string profile = ReadHost(Host(ProfileFile));
    EXPECT_EQ(profile.find("AIRLINE=ACME"), std::string::npos);
    EXPECT_NE(profile.find("AIRLINE=Zephyr"), std::string::npos);
    EXPECT_EQ(Text(1099), "");
    EXPECT_EQ(Text(1096), "");

    // Nothing shown now: a second delete asks for a selection.
    win::ClearDialogLog();
    Click(1057);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Delete Airline | You must select an airline before you delete it"});
    win::ClearDialogLog();
    Click(1087);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Schedule | You must select an airline first"});
}

TEST_F(AirlinePageTest, ACreatedAirlineNeedsACodeTheFolderCanTake) {
    Open();
    // Answers are taken in order: yes to basing the new airline on an existing one, then the file
    // to copy from. The fields come from ACME, but the code box gets a placeholder.
    win::PushAnswers("yes,file:C:\\FSX\\Skyhollow\\Airlines\\ACME.cfg");
    Click(1056);
    EXPECT_EQ(Text(1099), "(newname)");
    EXPECT_EQ(Text(1096), "Acme Air");
    // The placeholder itself is refused, so an airline cannot be saved before it is named.
    // Separators and dots are refused because the code becomes part of a file name.
    struct Case {
        const char* code;
        const char* box;
    } refused[] = {
        {"(newname)", "Write Airline | You must supply a valid airline name."},
        {"..\\x", "Write Airline | An airline code may hold only letters, digits, '_' and '-'."},
        {"a/b", "Write Airline | An airline code may hold only letters, digits, '_' and '-'."},
    };
    for (const Case& k : refused) {
        win::ClearDialogLog();
        Type(1099, k.code);
        Notify(win::PSN_APPLY);
        EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.code;
        EXPECT_EQ(airlineChanged, 1);
    }
    // The code with two dots would have landed one folder above Airlines. Both cases are looked
    // for because the writer puts file names in upper case.
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\x.cfg")));
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\X.cfg")));

    win::ClearDialogLog();
    Type(1099, "New_Air-2");
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(Boxes().empty());
    // The file name is in upper case while the profile keeps the code as typed, and the reload
    // below finds the file by the typed form.
    EXPECT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines\\NEW_AIR-2.cfg")));
    // Based on an existing airline: listed at once.
    EXPECT_NE(ReadHost(Host(ProfileFile)).find("AIRLINE=New_Air-2"), std::string::npos);
    Reload("New_Air-2");
    EXPECT_STREQ(Airline.Name, "Acme Air");
}

TEST_F(AirlinePageTest, SelectingAFileStripsItsExtensionWhateverItsCase) {
    ASSERT_EQ(WriteAirlineDefinition("ZED"), 1);  // the blank record, as ZED
    // The writer gives its files a lower case extension, so the upper case one has to be made by
    // renaming.
    std::filesystem::rename(Host("C:\\FSX\\Skyhollow\\Airlines\\ZED.cfg"),
                            Host("C:\\FSX\\Skyhollow\\Airlines\\ZED.CFG"));
    Open();
    win::PushAnswer("file:C:\\FSX\\Skyhollow\\Airlines\\ZED.CFG");
    Click(1058);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Text(1099), "ZED");
    EXPECT_EQ(Text(1096), "");
    // The shell's current airline follows the selection made on this page.
    EXPECT_STREQ(AdminShell.CurrentAirline, "ZED");

    // A name the folder's files cannot have is never opened.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\Bad.Name.cfg", "SHORTNAME=B\n");
    // Only the last extension is stripped, which leaves Bad.Name. The dot that remains is not
    // allowed in a code, so the selection is refused and ZED stays shown.
    win::PushAnswer("file:C:\\FSX\\Skyhollow\\Airlines\\Bad.Name.cfg");
    Click(1058);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unexpected Error | The airline configuration (Bad.Name) was not found"});
    EXPECT_EQ(Text(1099), "ZED");
}

TEST_F(AirlinePageTest, ListingTheFolderAddsAirlineFilesUpToSixtyFour) {
    // ACME is listed already (in another case); a file without SHORTNAME is
    // no airline.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\acme_routes.cfg", "ROUTE=1\n");
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\Bravo.cfg", "NAME=Bravo\nSHORTNAME=BRV\n");
    // Only Bravo is new. The count goes from 2 to 3, with Zephyr kept although it has no file in
    // the folder.
    EXPECT_EQ(ListAirlineFiles(), 1);
    ASSERT_EQ(Profile.AirlineCount, 3);
    EXPECT_STREQ(Profile.Airlines[2], "Bravo");
    EXPECT_EQ(AirlineListChanged, 1);

    for (int i = 0; i < 70; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "C:\\FSX\\Skyhollow\\Airlines\\AL%02d.cfg", i);
        WriteText(name, "SHORTNAME=X\n");
    }
    // The list holds 64 names and 3 are taken, so 61 of the 70 files fit: AL00 lands at index 3
    // and AL60 at index 63. The remaining files are left out and the return value counts only
    // those added.
    EXPECT_EQ(ListAirlineFiles(), 61);
    EXPECT_EQ(Profile.AirlineCount, 64);
    EXPECT_STREQ(Profile.Airlines[63], "AL60");
}

TEST_F(AirlinePageTest, ALongCodeIsWrittenAndItsScheduleOpenedUnderItsWholeName) {
    const char Long[] = "Northern_Territories_Air_Co";  // 27 characters
    const std::string longFile = std::string("C:\\FSX\\Skyhollow\\Airlines\\") + Long + ".cfg";
    ASSERT_EQ(WriteAirlineDefinition(Long), 1);
    WriteText(std::string("C:\\FSX\\Skyhollow\\Airlines\\") + "NORTHERN_TERRITORIES_AIR_CO_schedule.txt",
              "FLIGHT=1,KHUB,KHUB,0,0800,0\n");
    Open();
    win::PushAnswer("file:" + longFile);
    Click(1058);
    ASSERT_EQ(Text(1099), Long);

    // The schedule dialog gets the whole code and finds its file.
    Schedule.Count = 0;
    std::string why;
    // The script has to be in place before the click, because the schedule dialog is modal and the
    // click would not return until something closes it.
    ASSERT_TRUE(win::AddUiScript("dialog 132; cancel", true, 1, &why)) << why;
    Click(1087);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // Drops the finished script before the test goes on to answer its next dialogs with pushed
    // answers.
    win::ResetUiScript();
    EXPECT_EQ(Schedule.Count, 1);

    // Changed, then another airline selected: Yes writes the whole code's
    // file, the question shows 24 characters.
    Click(1023);
    win::ClearDialogLog();
    // The file is chosen first and the question about saving comes after it, so the answers are
    // pushed in that order.
    win::PushAnswers("file:C:\\FSX\\Skyhollow\\Airlines\\ACME.cfg,yes");
    Click(1058);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confirm | Airline Northern_Territories_Air was changed, save the changes?"});
    // The shortened name is for display only. Used as a file name, it would have created a second
    // airline file next to the real one.
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines\\Northern_Territories_Air.cfg")));
    EXPECT_EQ(Text(1099), "ACME");
    Reload(Long);
    EXPECT_EQ(Airline.Role, 1);
}

TEST_F(AirlinePageTest, ABlankNewAirlineIsWrittenWithTheChoicesItShows) {
    Reload();
    Airline.Role = 1;  // the shown airline: Medical, Required, Marginal, hard
    Airline.Specialization = 1;
    Airline.Checkride = Airline.Maintenance = Airline.StrictMode = Airline.NeedCt = 2;
    ASSERT_EQ(WriteAirlineDefinition("ACME"), 1);
    Open();
    // Answering no starts from an empty record, so the choices set on ACME above must not carry
    // over to the new airline.
    win::PushAnswer("no");
    Click(1056);
    EXPECT_EQ(Text(1099), "(newname)");
    EXPECT_EQ(win::IsDlgButtonChecked(page, 1022), win::BST_CHECKED);
    // Supplies the numbers, the hub and ten rising pay levels so that the apply gets past its
    // checks and writes the file.
    const std::pair<int, const char*> typed[] = {
        {1099, "Blank"}, {1049, "24"},   {1017, "10"},   {1043, "200"},  {1044, "1000"}, {1045, "35"},
        {1018, "30"},    {1019, "30"},   {1024, "30"},   {1012, "KHUB"}, {1063, "10"},   {1064, "20"},
        {1065, "30"},    {1066, "40"},   {1067, "50"},   {1068, "60"},   {1069, "70"},   {1070, "80"},
        {1071, "90"},    {1072, "100"},
    };
    for (const auto& [id, text] : typed) Type(id, text);
    win::ClearDialogLog();
    Notify(win::PSN_APPLY);
    // This box is a note and not a refusal; the file is written all the same, as the next check
    // shows.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Airline Definition Note | Setting 'Landing Lights Off Above...' has no "
                                                "effect\nwhen 'Landing Lights On Below...' is not enabled."});
    ASSERT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines\\BLANK.cfg")));
    Reload("Blank");
    EXPECT_EQ(Airline.Role, 2);
    EXPECT_EQ(Airline.Specialization, 0);
    EXPECT_EQ(Airline.Checkride, 0);
    EXPECT_EQ(Airline.Maintenance, 0);
    EXPECT_EQ(Airline.StrictMode, 0);
    EXPECT_EQ(Airline.NeedCt, 0);
}

TEST_F(AirlinePageTest, InnerPayLevelsAreStoredUnchecked) {
    // Only levels 1 and 10 are held against their neighbours.
    Open();
    Type(1065, "900");  // level 3 above level 4
    Type(1070, "5");    // level 8 below level 7
    win::ClearDialogLog();
    // The edits leave levels 1 and 2 at 10 and 20 and levels 9 and 10 at 90 and 100, so both pairs
    // that are checked still hold.
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(Boxes().empty());
    win::DestroyWindow(page);
    page = nullptr;
    Reload();
    // Level n is stored at index n - 1, so level 3 is read at 2 and level 8 at 7.
    EXPECT_EQ(PayLevelTable[2].Pay, 900);
    EXPECT_EQ(PayLevelTable[7].Pay, 5);
}

TEST_F(AirlinePageTest, CreateModeLastsUntilThePageIsLoadedAgain) {
    Open();
    win::PushAnswer("no");
    Click(1056);
    Type(1099, "First");
    // Gives eight boxes a first value of 30; the lines below then replace those that need another
    // number.
    for (int id : {1049, 1017, 1043, 1044, 1045, 1018, 1019, 1024}) Type(id, "30");
    Type(1049, "24");
    Type(1017, "10");
    Type(1043, "200");
    Type(1044, "1000");
    Type(1012, "KHUB");
    // The ten pay boxes have consecutive ids: k = 0 types 10 into 1063 and k = 9 types 100 into
    // 1072.
    for (int k = 0; k < 10; ++k) Type(1063 + k, std::to_string(10 * (k + 1)).c_str());
    Notify(win::PSN_APPLY);
    ASSERT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines\\FIRST.cfg")));
    ASSERT_EQ(airlineChanged, 0);
    // Still creating: the code box stays editable and an edit of it counts.
    const auto style = win::GetWindowLongPtr(win::GetDlgItem(page, 1099), win::GWL_STYLE);
    EXPECT_EQ(style & win::ES_READONLY, 0);
    // Emptying the code after a successful apply has to mark the page as changed, and the next
    // apply must judge the code afresh instead of keeping the one just written.
    Type(1099, "");
    EXPECT_EQ(airlineChanged, 1);
    win::ClearDialogLog();
    Notify(win::PSN_APPLY);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Write Airline | You must supply a valid airline name."});
}
