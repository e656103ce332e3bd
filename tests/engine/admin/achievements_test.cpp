// The Achievements page: the career summary, the company figures and when
// the profit file is written, the version-check date, the welcome letter
// and a finished or unfinished contract.
#include "engine/admin/achievements.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/admin/careerevents.h"
#include "engine/admin/concerns.h"
#include "engine/admin/contracts.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/admin/update.h"
#include "engine/core/contract_env.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logbook.h"
#include "engine/state/adminstart.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/references.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/engine/monitor/clean_record.h"

namespace {

const char* const ProfitFile = "C:\\FSX\\Skyhollow\\Data\\Acme_Flights.csv";
// The text ends in a newline because tests append CHECKVERSION= or MSID= lines to it. The number
// after the name marks the pilot in use: a later test gives Ann 0 and Bob 1, and the page names
// Bob.
const std::string Pilot = "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nPILOT=7,Ann Able,1,0,19800101,15,3,3\n";

// A test writes the profile and logbook it needs, calls Visit to have the page fill itself, then
// reads the controls, the files or the log. The page window is made on the first Visit and kept,
// so a second Visit in a test shows what a refill does; the "once per run" state lasts until
// ResetAchievementsPage.
class AchievementsPageTest : public ContractEnv {
protected:
    win::HWND page = nullptr;

    // The engine's state is global, so whatever an earlier test left is reset before the files are
    // written and the profile is read. CsvWritten is cleared by hand here, as the logbook copy
    // test counts on it starting at 0.
    void SetUp() override {
        ContractEnv::SetUp();
        ResetAdminShell();
        ResetAchievementsPage();
        ResetCareerState();
        ResetAirlineState();
        ResetContractOffer();
        win::ResetWindows();
        CsvWritten = 0;
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        WriteText(ProfileFile, Pilot);
        WriteText("C:\\FSX\\Skyhollow\\Airlines\\Acme.cfg", "NAME=Acme Air\n");
        ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    }
    // The reminder callback is cleared here too, so a test that stops at a failed ASSERT cannot
    // pass its dialog on to the next. The page is destroyed while the window layer and the
    // environment still stand.
    void TearDown() override {
        UpdateReminderProc = nullptr;
        ResetAdminStart();
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        ContractEnv::TearDown();
    }
    // The logbook file of pilot 7's clean flights of these lengths.
    void Flights(const std::vector<int>& minutes) {
        // Count is both the next free index and the source of the record's number and day, so
        // flights get numbers 100, 101 and so on, on days 1, 2 and so on of 2022. An empty list
        // writes a logbook without records.
        Logbook.Count = 0;
        for (int m : minutes) {
            FlightRecord r = CleanFlightRecord(100 + Logbook.Count, m);
            r.ETE = static_cast<int16_t>(m > 600 ? 600 : m);
            r.OutYear = 2022;
            r.OutDay = static_cast<int16_t>(1 + Logbook.Count);
            Logbook.Records[Logbook.Count++] = r;
        }
        // Tests that change records after this call WriteLogBin again, so that the file agrees
        // with memory before the visit. A failed ASSERT here leaves only this helper, not the
        // calling test.
        ASSERT_EQ(WriteLogBin(0), 0);
    }
    // Sends the page the notification a property sheet sends when a page becomes active, without
    // building a sheet. The page does its fill inside SendMessage, so the results can be read as
    // soon as this returns.
    void Visit() {
        if (!page) page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1200), nullptr, AchievementsProc);
        ASSERT_NE(page, nullptr);
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = win::PSN_SETACTIVE;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    std::string Text(int id) const {
        char text[1024] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendDlgItemMessage(page, IDC_ACH_LIST, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[512] = {};
            // LB_GETTEXT is given no buffer size, so a list line has to fit in 512 bytes with its
            // terminator.
            win::SendDlgItemMessage(page, IDC_ACH_LIST, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                    reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    std::string ProfileLine(const std::string& key) const {
        // The "=" is part of the match, so a longer key with the same beginning is not taken. The
        // first match is returned whole, key included; an empty string means that the profile has
        // no such line.
        for (const std::string& l : SplitLines(ReadText(ProfileFile)))
            if (l.rfind(key + "=", 0) == 0) return l;
        return "";
    }
    bool Exists(const char* win) const { return std::filesystem::exists(Host(win)); }
};

}  // namespace

TEST(AchievementsFigures, CompanyResultAndVersionRules) {
    // Zero counts as a loss, so "Profit" needs a total above zero. Millions are used only beyond
    // one million: 1000000 stays "1000000.00", while 2500000 becomes "2.500M". A loss keeps its
    // minus sign in both forms.
    struct Money {
        double total;
        const char* text;
    } money[] = {{0, "Loss: 0.00"},          {2500000, "Profit: 2.500M"}, {-2500000, "Loss: -2.500M"},
                 {-500, "Loss: -500.00"},    {1000000, "Profit: 1000000.00"}, {0.5, "Profit: 0.50"}};
    char text[64];
    for (const Money& m : money) {
        CompanyResultText(m.total, text, sizeof text);
        EXPECT_STREQ(text, m.text) << m.total;
    }

    // The running version is 1.8.3, and an equal one is not newer. The parts are compared as
    // numbers from the left: 1.7.9 is older despite its higher patch, and 1.10.2 is newer although
    // "10" sorts before "8" as text.
    struct Version {
        int major, minor, patch, newer;
    } versions[] = {{1, 8, 3, 0}, {1, 8, 4, 1}, {1, 9, 0, 1}, {2, 0, 0, 1}, {1, 7, 9, 0}, {0, 99, 99, 0}, {1, 10, 2, 1}};
    for (const Version& v : versions)
    {
        const int version[3] = {v.major, v.minor, v.patch};
        EXPECT_EQ(NewerThanRunning(version), v.newer != 0) << v.major << "." << v.minor << "." << v.patch;
    }

    // A check is due after more than five days, counted in days of the year. From 2021 day 362 to
    // 2022 day 3 is 365 - 362 + 3 = 6, so it is due; from 2020 day 363 to 2021 day 2 is 366 - 363
    // + 2 = 5, so it is not.
    struct Check {
        int storedYear, storedDay, year, day, due;
    } checks[] = {
        {9999, 999, 2022, 62, 0},  // the pilot asked for no reminders
        {2022, 57, 2022, 62, 0},   // five days ago
        {2022, 56, 2022, 62, 1},   // six days ago
        {2021, 362, 2022, 3, 1},   // six days across the year's end
        {2020, 363, 2021, 2, 0},   // five days across a leap year's end
        {2023, 1, 2022, 62, 0},    // a stored year after this one
        {0, 0, 2022, 62, 1},       // never checked
    };
    for (const Check& c : checks)
        EXPECT_EQ(VersionCheckDue(c.storedYear, c.storedDay, c.year, c.day), c.due) << c.storedYear << "/" << c.storedDay;
}

TEST_F(AchievementsPageTest, SummaryTellsTheLevelAndWhatTheNextNeeds) {
    // Clean flights score 90: with lower score steps the hours decide.
    for (int& score : EmployeeLevels.LevelScore) score = 50;
    // The minutes add up to the hours in the text: 20 + 20 is under one hour and reads "no logged
    // hours", 120 x 600 minutes are 1200 hours and 180 x 600 are 1800. Two flights are the least
    // used here, as a single record gives no summary.
    struct Case {
        std::vector<int> minutes;
        const char* first;   // the summary starts with it
        const char* second;  // and holds it
    } cases[] = {
        {{20, 20},
         "You are pay level 1 (Qualifier - 20/hour) with no logged hours and no score.\n",
         "You need 10 more hours and a level score of 50 to reach the next pay grade (Probationary - 40/hour).\n"},
        // 1200 hours: index 9, the top level.
        {std::vector<int>(120, 600),
         "You are pay level 10 (Ace - 200/hour) with 1200 hours",
         "You've reached the top level in our airline, congratulations on your career!\n"},
        // Index 10 is shown as level 10 with the name and rate of index 9.
        {std::vector<int>(180, 600),
         "You are pay level 10 (Ace - 200/hour) with 1800 hours",
         "You've reached the top level in our airline, congratulations on your career!\n"},
    };
    for (const Case& k : cases) {
        Flights(k.minutes);
        Visit();
        const std::string summary = Text(IDC_ACH_SUMMARY);
        // Matching at position 0 ties the text to the start of the summary but leaves open what
        // follows, such as the score after the hours.
        EXPECT_EQ(summary.rfind(k.first, 0), 0u) << summary;
        EXPECT_NE(summary.find(k.second), std::string::npos) << summary;
    }
    // The top level is reached at index 9.
    Flights(std::vector<int>(120, 600));
    // The loop ended with 1800 hours, so this visit also shows that the level is worked out anew
    // from the logbook and can go down again.
    Visit();
    EXPECT_EQ(PilotTotals.Level, 9);
    EXPECT_EQ(Text(IDC_ACH_EMPLOYED), "Ann Able flying for Acme Air");
    EXPECT_EQ(Text(IDC_ACH_CHANGE), "Change Airline and/or Pilot");
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, IDC_ACH_CHANGE)));
    // With hours, the points for appeals close the summary.
    const std::string summary = Text(IDC_ACH_SUMMARY);
    EXPECT_NE(summary.find(".  You have "), std::string::npos) << summary;
    EXPECT_NE(summary.find(" points for appeals."), std::string::npos) << summary;
}

TEST_F(AchievementsPageTest, EnoughHoursButTooLowAScoreAsksForTheScore) {
    EmployeeLevels.LevelScore[0] = 101;  // no score reaches it
    // Twelve hours are more than the ten the first step asks for, so only the score can hold the
    // pilot back.
    Flights({360, 360});
    Logbook.Records[0].Carried16 = 3;  // spent on an earlier appeal
    ASSERT_EQ(WriteLogBin(0), 0);
    Options.QpMinimumToAppeal = 7;
    Visit();
    // The points shown are what CareerEvents gives for the logbook, less the minimum of 7 and the
    // 3 already spent. The expected value is calculated so that the test does not depend on how
    // many points a clean flight earns.
    const int points = CareerEvents(Logbook.Count) - 7 - 3;
    EXPECT_NE(Text(IDC_ACH_SUMMARY).find(".  You have " + std::to_string(points) + " points for appeals."),
              std::string::npos)
        << Text(IDC_ACH_SUMMARY);
    EXPECT_NE(Text(IDC_ACH_SUMMARY).find("You need to improve your level score to 101 to advance to the next pay grade "
                                         "(Probationary - 40/hour).\n"),
              std::string::npos)
        << Text(IDC_ACH_SUMMARY);
}

TEST_F(AchievementsPageTest, OneRecordEmptiesTheSummaryAndShowsTheWelcomeLetter) {
    struct Letter {
        int disableZir;
        size_t lines;
        const char* second;
    } letters[] = {{1, 20, "Welcome, Ann Able, to your new career with Acme Air!"},
                   {0, 19, "Congratulations and welcome to Acme Air."}};
    Flights({60});
    for (const Letter& k : letters) {
        Options.DisableZirFeatures = k.disableZir;
        // A stale entry is planted before each visit. The exact line counts below would be off if
        // the letter were added to the old list instead of replacing it.
        CareerEventList.Count = 1;  // left by an earlier walk
        std::strcpy(CareerEventList.Entries[0].Text, "Another airline's entry");
        Visit();
        EXPECT_EQ(Text(IDC_ACH_SUMMARY), "");
        const std::vector<std::string> lines = Lines();
        // This has to be an ASSERT, since the lines below index up to 14. That line is the same in
        // both letters, while the second line tells them apart.
        ASSERT_EQ(lines.size(), k.lines);
        EXPECT_EQ(lines[1], k.second);
        EXPECT_EQ(lines[14], "Acme Air Chief Pilot's Office.");
    }

    // The airline's own letter, cut to 20 lines.
    std::string own;
    for (int i = 1; i <= 25; ++i) own += "Line " + std::to_string(i) + "\n";
    // DisableZirFeatures is still 0 from the loop's last turn, so the airline's file takes the
    // place of the 19-line letter. It is picked up by a plain revisit, without a reset.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\ACME_Welcome.txt", own);
    Visit();
    const std::vector<std::string> mine = Lines();
    ASSERT_EQ(mine.size(), 20u);
    EXPECT_EQ(mine.back(), "Line 20");
}

TEST_F(AchievementsPageTest, ProfitFileIsWrittenAtEveryFill) {
    // The company figures depend on this routes file; the end of the test deletes it and finds
    // them empty.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\Acme_Routes.cfg", "TICKET=KSEA,KPDX,0,200,100,200,30,90,140,210,250\n");
    Flights({60, 60});
    Visit();
    EXPECT_EQ(Text(IDC_ACH_COMPANY), "Company Data");
    EXPECT_EQ(Text(IDC_ACH_REPUTATION).rfind("Reputation: ", 0), 0u);
    const std::string result = Text(IDC_ACH_PROFIT);
    ASSERT_TRUE(Exists(ProfitFile));

    // The same logbook again: the deleted file is written again, the
    // figures are the same.
    std::filesystem::remove(Host(ProfitFile));
    Visit();
    EXPECT_TRUE(Exists(ProfitFile));
    // An equal figure also shows that totals start afresh at each fill; added to the visit before,
    // they would have grown.
    EXPECT_EQ(Text(IDC_ACH_PROFIT), result);

    // Another pilot of the airline: the crew is paid at another level.
    std::filesystem::remove(Host(ProfitFile));
    // The pilot in use changes only in the file. No ReadProfile follows, so the name expected
    // below shows that the visit reads the profile again.
    WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nPILOT=7,Ann Able,0,0,19800101,15,3,3\n"
                           "PILOT=8,Bob Best,1,0,19800101,15,3,3\n");
    Visit();
    EXPECT_TRUE(Exists(ProfitFile));
    EXPECT_EQ(Text(IDC_ACH_EMPLOYED), "Bob Best flying for Acme Air");

    // Without routes the company figures are emptied.
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Airlines\\Acme_Routes.cfg"));
    Visit();
    EXPECT_EQ(Text(IDC_ACH_COMPANY), "");
    EXPECT_EQ(Text(IDC_ACH_PROFIT), "");
}

TEST_F(AchievementsPageTest, VersionCheckDateIsRenewedOncePerRun) {
    Flights({60, 60});
    // The simulator's date in this environment is day 62 of 2022, so day 50 is twelve days old and
    // due.
    WriteText(ProfileFile, Pilot + "CHECKVERSION=2022,50\n");
    Visit();
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=2022,62");
    EXPECT_TRUE(Logged("Profile.cfg Updated"));

    // Later visits of the run leave it alone.
    WriteText(ProfileFile, Pilot + "CHECKVERSION=2022,40\n");
    Visit();
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=2022,40");

    // A pilot who wants no reminders keeps 9999.
    ResetAchievementsPage();
    WriteText(ProfileFile, Pilot + "CHECKVERSION=9999,999\n");
    Visit();
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=9999,999");

    // Outside the simulator there is no zulu clock: the system's UTC date.
    ResetAchievementsPage();
    // With the simulator's variables gone, the page has to use the system clock, which is fixed
    // here so that the result does not depend on the day of the run. 10 March 2023 is day 31 + 28
    // + 10 = 69.
    ClearStandInVars();
    int64_t ms = 0;
    win::ParseUtcIso("2023-03-10T08:00:00Z", &ms);
    win::UseVirtualClock(ms);
    WriteText(ProfileFile, Pilot + "CHECKVERSION=2022,50\n");
    Visit();
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=2023,69");
}

TEST_F(AchievementsPageTest, OnlyACompletedContractIsCongratulatedAndCleared) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    scpy(ContractOffer.Origin, sizeof ContractOffer.Origin, "KSEA");
    // Both cases use the same contract and the same MSID line; only the amount delivered by the
    // first flight differs. 200 leaves the contract open, 500 completes it.
    struct Case {
        int delivered;
        bool complete;
    } cases[] = {{200, false}, {500, true}};
    for (const Case& k : cases) {
        // The dialog log and the logbook gather entries, so both are emptied for each case; the
        // check for exactly one message box relies on it.
        win::ClearDialogLog();
        Logbook.Count = 0;
        Flown(5, 1, 1, 0, k.delivered);
        Flown(5, 2, 1, 0, 0);
        for (int i = 0; i < Logbook.Count; ++i) Logbook.Records[i].Logno = 200 + i;
        ASSERT_EQ(WriteLogBin(0), 0);
        WriteText(ProfileFile, Pilot + "MSID=5,1,1,2022062,1405\n");
        Visit();
        if (k.complete) {
            EXPECT_EQ(MessageBoxes(),
                      std::vector<std::string>{"Contracts | Congratulations on the successful completion of Contract #5-1"});
            EXPECT_EQ(ProfileMsid(), "");
            // The contract has to be gone from memory as well as from the file, and -1 is the
            // value that stands for none.
            EXPECT_EQ(Profile.Msid[0], -1);
        } else {
            EXPECT_TRUE(MessageBoxes().empty());
            EXPECT_EQ(ProfileMsid(), "MSID=5,1,1,2022062,1405");
        }
    }
}

TEST_F(AchievementsPageTest, CustomsListsReloadAndTellOfCutEntries) {
    // The first line has 5 + 195 = 200 characters and is kept as 5 + 66 = 71. The second is short
    // and has to load as a separate entry, not be lost behind the cut one.
    WriteText("C:\\FSX\\Skyhollow\\Config\\customs_preclearance.txt", "KSEA=" + std::string(195, 'P') + "\nKPDX=1\n");
    Flights({60, 60});
    Visit();
    EXPECT_EQ(References.PreclearanceCount, 2);
    EXPECT_EQ(std::string(References.Preclearance[0]), "KSEA=" + std::string(66, 'P'));
    int tags = 0;
    for (const std::string& l : LogTexts())
        if (l.find("SSF F101") != std::string::npos) ++tags;
    // Two lines were read and one was cut, so a single tag shows that the short line is not
    // reported.
    EXPECT_EQ(tags, 1);
    EXPECT_TRUE(Logged("C:\\FSX\\Skyhollow\\Config\\customs_exceptions.txt not loaded."));
}

TEST_F(AchievementsPageTest, NoPilotOpensGettingStarted) {
    // SetUp has already read a profile with pilot 7, so the visit must also drop the name it held
    // before.
    WriteText(ProfileFile, "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\n");
    Flights({60, 60});
    Visit();
    // The writer put in its default pilot this run: the pilot still has to
    // seek employment, and the page names nobody.
    EXPECT_EQ(Text(IDC_ACH_EMPLOYED), "");
    EXPECT_EQ(Profile.DefaultPilotCreated, 0);  // dropped after Getting Started
}

TEST_F(AchievementsPageTest, NewerVersionOfferCanStopTheReminders) {
    // The stand-alone program's reminder: dialog 165 opens as the date is
    // renewed, and its "Don't remind me again" is what the profile keeps.
    Flights({60, 60});
    WriteText(ProfileFile, Pilot + "CHECKVERSION=2022,50\n");
    AdminStart.LatestVersion[0] = 1;
    AdminStart.LatestVersion[1] = 10;
    AdminStart.LatestVersion[2] = 2;
    UpdateReminderProc = UpdateAvailableProc;
    std::string why;
    // The script is queued before the visit because the dialog opens and closes inside it. It
    // first checks the text of control 1333, with both versions, and then clicks 1087.
    ASSERT_TRUE(win::AddUiScript("expect 1333 \"Your current version is 1.8.3 and the latest version is 1.10.2.\"; "
                                 "click 1087",
                                 true, 1, &why))
        << why;
    Visit();
    UpdateReminderProc = nullptr;
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    // Steps left over would mean that the dialog never opened, which the script alone does not
    // report as a failure.
    EXPECT_EQ(win::PendingUiSteps(), 0u);
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=9999,999");
    win::ResetUiScript();
}

TEST_F(AchievementsPageTest, TheNewestClosedFlightGivesTheCurrentAirport) {
    struct Case {
        const char* at;  // where the newest closed flight ended
        const char* current;
    } cases[] = {{"KBFI", "KBFI"}, {"", "KPDX"}};
    for (const Case& k : cases) {
        // Record 2 is open, so record 1 is the newest closed flight. With its AtAirport empty the
        // answer is KPDX: neither the older flight's KLAX nor the open flight's KSFO may be used.
        Flights({60, 60, 60});
        std::strcpy(Logbook.Records[1].AtAirport, k.at);
        std::strcpy(Logbook.Records[0].AtAirport, "KLAX");
        Logbook.Records[2].Status = 0;  // still open
        std::strcpy(Logbook.Records[2].AtAirport, "KSFO");
        ASSERT_EQ(WriteLogBin(0), 0);
        // Set anew for each case, so a visit that leaves the airport untouched shows up as KSEA.
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
        Visit();
        EXPECT_STREQ(CurrentAirport.Icao, k.current) << k.at;
    }
}

namespace {
int remindersShown = 0;
// Stands in for the update dialog: the pilot asks for no more reminders.
win::INT_PTR NoMoreReminders(win::HWND d, win::UINT message, win::WPARAM, win::LPARAM) {
    // Everything is done while the dialog starts up, and ending it there closes it with no input
    // from the test. Other messages are left to the default handling.
    if (message != win::WM_INITDIALOG) return 0;
    ++remindersShown;
    // Only the profile in memory is changed. The 9999,999 reaches the file through the page's own
    // write, so that write has to come after the dialog.
    Profile.CheckVersion[0] = 9999;
    Profile.CheckVersion[1] = 999;
    win::EndDialog(d, win::IDOK);
    return 1;
}
}  // namespace

TEST_F(AchievementsPageTest, TheReminderOpensWhenTheDateIsRenewedAndANewerVersionIsOut) {
    Flights({60, 60});
    struct Case {
        const char* stored;
        int latest[3];
        bool shown;
        const char* after;
    } cases[] = {
        {"2022,50", {1, 9, 0}, true, "CHECKVERSION=9999,999"},  // kept by the profile write
        {"2022,50", {1, 8, 3}, false, "CHECKVERSION=2022,62"},  // the running version
        {"2022,60", {1, 9, 0}, false, "CHECKVERSION=2022,60"},  // checked two days ago
    };
    for (const Case& k : cases) {
        // The date is checked once per run, so without this reset only the first case would be
        // tested.
        ResetAchievementsPage();
        UpdateReminderProc = NoMoreReminders;
        for (int i = 0; i < 3; ++i) AdminStart.LatestVersion[i] = k.latest[i];
        remindersShown = 0;
        WriteText(ProfileFile, Pilot + "CHECKVERSION=" + k.stored + "\n");
        Visit();
        EXPECT_EQ(remindersShown, k.shown ? 1 : 0) << k.stored;
        EXPECT_EQ(ProfileLine("CHECKVERSION"), k.after) << k.stored;
    }
    // The module's build has no reminder.
    ResetAchievementsPage();
    UpdateReminderProc = nullptr;
    remindersShown = 0;
    AdminStart.LatestVersion[0] = 2;
    WriteText(ProfileFile, Pilot + "CHECKVERSION=2022,50\n");
    Visit();
    EXPECT_EQ(ProfileLine("CHECKVERSION"), "CHECKVERSION=2022,62");
}

TEST_F(AchievementsPageTest, CompanyFiguresAreThisLogbooksOwn) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\Acme_Routes.cfg", "TICKET=KSEA,KPDX,0,200,100,200,30,90,140,210,250\n");
    // A one-flight logbook has no summary, yet its reputation is its own,
    // not what an earlier walk over another logbook left.
    for (const std::vector<int>& minutes : {std::vector<int>{60}, std::vector<int>{}}) {
        Flights(minutes);
        // 97 stands for the result of another logbook. Both the single flight and the empty
        // logbook must replace it with their own figure, 1.
        PilotTotals.ReputationTally = 97;
        PilotTotals.Standing = 97;
        Visit();
        EXPECT_EQ(Text(IDC_ACH_REPUTATION), "Reputation: 1") << minutes.size() << " flights";
    }

    // A profit file that could not be written shows no figure; the next
    // visit tries again.
    Flights({60, 60});
    std::filesystem::remove(Host(ProfitFile));
    // A folder at the file's path makes the write fail. The answer is queued beforehand because
    // the visit does not return until the message box it raises is answered.
    MakeDir(ProfitFile);
    win::PushAnswer("continue");
    Visit();
    EXPECT_EQ(Text(IDC_ACH_COMPANY), "Company Data");
    EXPECT_EQ(Text(IDC_ACH_PROFIT), "");
    std::filesystem::remove_all(Host(ProfitFile));
    Visit();
    EXPECT_TRUE(Exists(ProfitFile));
    EXPECT_EQ(Text(IDC_ACH_PROFIT).rfind("Profit: ", 0), 0u) << Text(IDC_ACH_PROFIT);
}

TEST_F(AchievementsPageTest, TheLogbookCopyIsWrittenOnceARunByEitherCareerPage) {
    Options.AutoAirlineLog = 1;
    Flights({60, 60});
    Visit();
    Visit();
    // This window is not the fixture's page, so TearDown does not know it and the test destroys it
    // itself.
    win::HWND concerns = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(IDD_AREAS_OF_CONCERN),
                                           nullptr, AreasOfConcernProc);
    ASSERT_NE(concerns, nullptr);
    ShowAreasOfConcern(concerns);
    win::DestroyWindow(concerns);
    int copies = 0;
    for (const std::string& l : LogTexts())
        if (l.find("WriteLogText deleted: ") != std::string::npos) ++copies;
    // Three fills, two of this page and one of the other, leave a single copy in the log.
    // CsvWritten is the mark the two pages share, so whichever comes first keeps the other from
    // writing again.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(CsvWritten, 1);
}
