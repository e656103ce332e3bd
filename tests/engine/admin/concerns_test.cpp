// The Areas of Concern page and the Appeal Penalties dialog: the balance's
// word, the summary and the line for a pilot without concerns, and appeals
// that cost points, are free, are refused or are called off.
#include "engine/admin/concerns.h"

#include <string>
#include <vector>

#include "engine/admin/careerevents.h"
#include "engine/admin/flightlog.h"
#include "engine/admin/logdetails.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/core/profile.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/engine/monitor/clean_record.h"

namespace {

const char* const ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";
const std::string Pilot = "LOGROOT=Skyhollow\\Data\\\nAIRLINE=Acme,1\nPILOT=7,Ann Able,1,0,19800101,15,3,3\n";

// Drives the concerns page and the appeal dialog through window messages. SetUp clears the
// globals, writes a profile and an airline file and reads them in; a test then fills the logbook
// with Flights, sets Options and FlightLog, opens a window and reads its controls back. Message
// boxes take their answers from a queue, so an answer is pushed before the click that raises the
// box. The pilot and airline names in the files are the ones the expected texts show.
class ConcernsTest : public CoreEnv {
protected:
    win::HWND window = nullptr;

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetAdminShell();
        ResetCareerState();
        ResetAirlineState();
        ResetOptions();
        ResetLogbookState();
        win::ResetWindows();
        win::ClearAnswers();
        CsvWritten = 0;
        AppealOpen = 0;
        FlightLog = FlightLogPageState{0, 0, -1, 0, 0};
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        WriteText(ProfileFile, Pilot);
        WriteText("C:\\FSX\\Skyhollow\\Airlines\\Acme.cfg", "NAME=Acme Air\n");
        // Comes last, once the files it reads exist and after the resets, which would otherwise
        // clear what it loads.
        ASSERT_EQ(ReadProfile("profile.cfg"), 1);
    }
    void TearDown() override {
        LogEditAllowed = 0;
        win::ResetUiScript();
        if (window) win::DestroyWindow(window);
        win::ClearAnswers();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    // Clean flights of pilot 7; a landing speed makes a damage penalty.
    static void Flights(const std::vector<int>& minutes, int landSpeed = -150) {
        // Starts a fresh logbook each time, with flight numbers from 100 and days from 1. The list
        // of minutes may not be empty, since the landing speed goes on the record at Count - 1;
        // earlier records keep their clean landing.
        Logbook.Count = 0;
        for (int m : minutes) {
            FlightRecord r = CleanFlightRecord(100 + Logbook.Count, m);
            r.OutYear = 2022;
            r.OutDay = static_cast<int16_t>(1 + Logbook.Count);
            Logbook.Records[Logbook.Count++] = r;
        }
        Logbook.Records[Logbook.Count - 1].LandSpeed = static_cast<int16_t>(landSpeed);
    }
    // Writes the logbook to disk first, then shows the page. The window is kept between visits, so
    // a test can see whether text from an earlier visit survives. Without a build the page gets
    // PSN_SETACTIVE, the notice a property sheet sends when a page is about to become active; with
    // one it is filled directly.
    void VisitPage(const ConcernsPageBuild* build = nullptr) {
        ASSERT_EQ(WriteLogBin(0), 0);
        if (!window)
            window = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(IDD_AREAS_OF_CONCERN), nullptr,
                                       AreasOfConcernProc);
        ASSERT_NE(window, nullptr);
        if (build) {
            ShowAreasOfConcern(window, *build);
            return;
        }
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = window;
        n.hdr.code = win::PSN_SETACTIVE;
        win::SendMessage(window, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    // Replaces any window left open. The dialog fills its list while it is created, so the
    // selected record and the point options have to be set before this call.
    void OpenAppeal() {
        if (window) win::DestroyWindow(window);
        window = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(IDD_APPEAL_PENALTIES), nullptr,
                                   AppealPenaltiesProc);
        ASSERT_NE(window, nullptr);
    }
    win::HWND List() const { return win::GetDlgItem(window, IDC_APPEAL_LIST); }
    // Takes a row counted from 0, while the first column shows numbers from 1. stateMask names the
    // bits to change and state gives their new values, so both are needed.
    void Select(int row) {
        win::LVITEM item{};
        item.stateMask = win::LVIS_SELECTED;
        item.state = win::LVIS_SELECTED;
        win::SendMessage(List(), win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row), reinterpret_cast<win::LPARAM>(&item));
    }
    // SendMessage returns after the click has been handled, so a test can check the outcome on its
    // next line.
    void Click(int id) { win::SendMessage(win::GetDlgItem(window, id), win::BM_CLICK, 0, 0); }
    std::string Text(int id) const {
        char text[1024] = {};
        win::GetDlgItemText(window, id, text, sizeof text);
        return text;
    }
    // LB_GETTEXT takes no buffer size, so a line has to fit in 512 bytes with its terminator.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendDlgItemMessage(window, IDC_AOC_LIST, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[512] = {};
            win::SendDlgItemMessage(window, IDC_AOC_LIST, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                    reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Reads the sheet left by the last ScoreFlight call, so a flight has to be scored again after
    // a change.
    static bool SheetHas(const std::string& name) {
        for (int i = 0; i < ScoreSheet.Count; ++i)
            if (ScoreSheet.Items[i].Text == name) return true;
        return false;
    }
};

}  // namespace

// The values sit on both sides of each limit. Above zero a limit belongs to the better word, as
// 200 is above average and 199 average; below zero it belongs to the worse one, as -149 is below
// average and -150 needs work.
TEST(ConcernsWords, BalanceWordBands) {
    struct Case {
        int balance;
        const char* word;
    } cases[] = {
        {600, "This is outstanding!"},         {599, "This is excellent."},
        {400, "This is excellent."},           {399, "This is above average."},
        {200, "This is above average."},       {199, "This is average."},
        {0, "This is average."},               {-1, "This is below average."},
        {-149, "This is below average."},      {-150, "Your flight skills need work."},
        {-249, "Your flight skills need work."}, {-250, "You need to improve your performance quickly."},
    };
    for (const Case& k : cases) EXPECT_STREQ(BalanceWord(k.balance), k.word) << k.balance;
}

TEST_F(ConcernsTest, APilotWithoutConcernsIsToldByHoursAndBuild) {
    // With this build, 150 hours (2 * 4500 minutes) bring the plain line that the page otherwise
    // gives at 200 hours; without it the same 150 hours get the line ending in "Yet."
    const ConcernsPageBuild older = {CareerEvents, true};
    struct Case {
        std::vector<int> minutes;
        const ConcernsPageBuild* build;
        const char* line;
    } cases[] = {
        {{4500, 4500}, nullptr, "Congratulations!  Acme Air hasn't found anything to complain about.  Yet."},
        {{6000, 6000}, nullptr, "Congratulations!  Acme Air has nothing to complain about."},
        {{4500, 4500}, &older, "Congratulations!  Acme Air has nothing to complain about."},
    };
    for (const Case& k : cases) {
        Flights(k.minutes);
        VisitPage(k.build);
        EXPECT_EQ(Lines(), std::vector<std::string>{k.line});
        EXPECT_EQ(Text(IDC_AOC_EMPLOYED), "Ann Able flying for Acme Air");
    }
    // Reads what the last case left on the page, so that case has to stay one of 150 hours. An
    // rfind from position 0 that returns 0 means the text starts with the phrase.
    const std::string summary = Text(IDC_AOC_SUMMARY);
    EXPECT_EQ(summary.rfind("You are pay level ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" with 150 total hours and a level score of "), std::string::npos) << summary;
    EXPECT_NE(summary.find(").\nThese are areas of your piloting skills that Acme Air believes need improvement.\n"
                           "Your current Quality Point balance is "),
              std::string::npos)
        << summary;
}

TEST_F(ConcernsTest, ConcernsAreTheEntriesThatCostPoints) {
    Flights({60, 60, 60});
    std::strcpy(Logbook.Records[1].Code, "XX");
    VisitPage();
    // The page leaves its walk in CareerEventList, so the expected lines are picked from there:
    // the entries below zero, in list order. There must be at least one, since a page without
    // concerns shows its congratulations instead.
    std::vector<std::string> costly;
    for (int i = 0; i < CareerEventList.Count; ++i)
        if (CareerEventList.Entries[i].Points < 0) costly.push_back(CareerEventList.Entries[i].Text);
    ASSERT_FALSE(costly.empty());
    EXPECT_EQ(Lines(), costly);
}

TEST_F(ConcernsTest, NobodyEmployedKeepsTheSummaryAndSaysSo) {
    Pilots = PilotTable{};
    Pilots.CurrentId = -1;
    Flights({60, 60});
    VisitPage();
    // The marker text shows whether the second visit touches the summary. It has to stay, while
    // the employment line and the list get their messages for a pilot without an airline.
    win::SetDlgItemText(window, IDC_AOC_SUMMARY, "earlier");
    VisitPage();
    EXPECT_EQ(Text(IDC_AOC_EMPLOYED), "You are not yet employed by an airline.");
    EXPECT_EQ(Text(IDC_AOC_SUMMARY), "earlier");
    EXPECT_EQ(Lines(), std::vector<std::string>{"(Any areas where you are not performing well are be shown here -- "
                                                "hopefully there will be none)"});
}

TEST_F(ConcernsTest, AFreeAppealAsksOnlyAndRemovesThePenaltyForGood) {
    // At 0 points per penalty point an appeal is free: the list has no points column, the question
    // names no price, and Carried16, which holds the points spent, stays 0.
    Options.QpPerPenaltyPoint = 0;
    Flights({60, 60}, -750);
    FlightLog.SelectedRecord = 1;
    ScoreFlight(1);
    ASSERT_TRUE(SheetHas("Damage: L"));
    OpenAppeal();
    EXPECT_EQ(AppealOpen, 1);
    EXPECT_EQ(win::ListViewColumnCount(List()), 2);
    EXPECT_EQ(Text(IDC_APPEAL_LINE1), "Click on an item to appeal it.  Once a penalty has been removed");
    EXPECT_EQ(Text(IDC_APPEAL_LINE2), "the change is permanent - it cannot be undone.");
    ASSERT_EQ(win::ListViewItemCount(List()), 2);
    EXPECT_EQ(ListCellText(window, IDC_APPEAL_LIST, 0, 0), "1");
    EXPECT_EQ(ListCellText(window, IDC_APPEAL_LIST, 0, 1), "Damage: L");
    EXPECT_EQ(ListCellText(window, IDC_APPEAL_LIST, 1, 0), "2");
    EXPECT_EQ(ListCellText(window, IDC_APPEAL_LIST, 1, 1), "PAXCOM: Hard Landing");

    Select(0);
    win::PushAnswer("yes");
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Confirm Appeal | Are you sure you want to appeal 'Damage: L'?"});
    EXPECT_EQ(AppealOpen, 0);
    EXPECT_EQ(FlightLog.LogChanged, 1);
    EXPECT_EQ(Logbook.Records[1].Carried16, 0);
    // Scoring again shows that the appeal is kept in the record itself: the damage penalty is
    // gone, and the hard landing from the same touchdown remains.
    ScoreFlight(1);
    EXPECT_FALSE(SheetHas("Damage: L"));
    EXPECT_TRUE(SheetHas("PAXCOM: Hard Landing"));
    EXPECT_EQ(Logbook.Records[0].Carried[0], 0);  // only the shown flight
}

TEST_F(ConcernsTest, ACostedAppealNeedsThePointsAndRecordsThem) {
    Options.QpPerPenaltyPoint = 2;
    Flights({60, 60}, -750);
    FlightLog.SelectedRecord = 1;
    // Worked out first, since both minimums below are set from it: the balance less the minimum
    // gives the points available, and the penalty costs 10 * 2 = 20.
    const int balance = CareerEvents(Logbook.Count);

    // 19 points available for a penalty of -10: refused, nothing changes.
    Options.QpMinimumToAppeal = balance - 19;
    OpenAppeal();
    EXPECT_EQ(win::ListViewColumnText(List(), 2), "Points");
    EXPECT_EQ(ListCellText(window, IDC_APPEAL_LIST, 0, 2), "20");
    EXPECT_EQ(Text(IDC_APPEAL_LINE2), "the change is permanent.  You have 19 points available.");
    Select(0);
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Appeal Denied | You don't have enough points to erase that penalty"});
    EXPECT_EQ(AppealOpen, 1);
    EXPECT_EQ(Logbook.Records[1].Carried16, 0);
    EXPECT_EQ(FlightLog.LogChanged, 0);

    // 20 available: the points go on the flight and count as spent.
    win::ClearDialogLog();
    Options.QpMinimumToAppeal = balance - 20;
    OpenAppeal();
    Select(0);
    win::PushAnswer("yes");
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Confirm Appeal | Are you sure you want to spend 20 points to appeal 'Damage: L'?"});
    EXPECT_EQ(Logbook.Records[1].Carried16, 20);
    // Refreshes the totals so that CountTotal takes in the 20 points now on the flight. The points
    // left must then be the same as for the old balance with 20 spent.
    GetPilotTotals(Logbook.Count - 1);
    EXPECT_EQ(AppealPointsAvailable(CareerEvents(Logbook.Count), PilotTotals.CountTotal), AppealPointsAvailable(balance, 20));
}

TEST_F(ConcernsTest, NoSelectionAndNoLeaveTheFlightAlone) {
    Options.QpPerPenaltyPoint = 1;
    Flights({60, 60}, -750);
    FlightLog.SelectedRecord = 1;
    const FlightRecord before = Logbook.Records[1];
    OpenAppeal();
    // A click without a selection gives a hint and leaves the dialog open, whereas a no to the
    // question closes it. Neither may touch the record, which is compared byte for byte with the
    // copy.
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Confirm Appeal | You must select a penalty by clicking on its "
                                                       "item number first"});
    EXPECT_EQ(AppealOpen, 1);

    Select(0);
    win::PushAnswer("no");
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(AppealOpen, 0);
    EXPECT_EQ(std::memcmp(&before, &Logbook.Records[1], sizeof before), 0);
    EXPECT_EQ(FlightLog.LogChanged, 0);

    // Done closes it as well; a flight outside the logbook lists nothing.
    FlightLog.SelectedRecord = 5;
    OpenAppeal();
    EXPECT_EQ(win::ListViewItemCount(List()), 0);
    Click(win::IDOK);
    EXPECT_EQ(AppealOpen, 0);
}

TEST_F(ConcernsTest, AShortLogbookLeavesNoEarlierSummary) {
    Flights({60, 60});
    VisitPage();
    ASSERT_EQ(Text(IDC_AOC_SUMMARY).rfind("You are pay level ", 0), 0u);
    // One flight is too few for a summary, and the window is the one from before, so the page has
    // to clear the old text itself. With nobody employed it leaves the summary alone instead.
    Flights({60});
    VisitPage();
    EXPECT_EQ(Text(IDC_AOC_EMPLOYED), "Ann Able flying for Acme Air");
    EXPECT_EQ(Text(IDC_AOC_SUMMARY), "");
}

TEST_F(ConcernsTest, AnAppealTheFlightCannotRecordIsRefused) {
    Options.QpPerPenaltyPoint = 2;
    Flights({60, 60}, -750);
    // Carried16 is a 16-bit field: 32762 + 20 is 32782, above its limit of 32767. The appeal has
    // to be refused before anything is stored, and the queued yes stays unused because the
    // question is not asked.
    Logbook.Records[1].Carried16 = INT16_MAX - 5;
    FlightLog.SelectedRecord = 1;
    Options.QpMinimumToAppeal = -100000;  // points enough
    const FlightRecord before = Logbook.Records[1];
    OpenAppeal();
    Select(0);
    win::PushAnswer("yes");
    Click(IDC_APPEAL_REMOVE);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Appeal Denied | That penalty costs more points than this flight can record"});
    EXPECT_EQ(std::memcmp(&before, &Logbook.Records[1], sizeof before), 0);
    EXPECT_EQ(FlightLog.LogChanged, 0);
    EXPECT_EQ(AppealOpen, 1);
}

TEST_F(ConcernsTest, AnAppealCalledOffCanBeOpenedAgainFromTheFlightsDetails) {
    LogEditAllowed = 1;  // the stand-alone program
    Options.QpPerPenaltyPoint = 0;
    Flights({60, 60}, -750);
    FlightLog.SelectedRecord = 1;
    const FlightRecord before = Logbook.Records[1];
    window = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(137), nullptr, LogEntryDetailsProc);
    ASSERT_NE(window, nullptr);
    const int appealButton = 1343;
    ASSERT_TRUE(win::IsWindowEnabled(win::GetDlgItem(window, appealButton)));

    std::string why;
    // The appeal dialog opens and closes within the click on the details window, so its steps are
    // queued beforehand as a script. The answer stands ahead of the last click, which is the one
    // that raises the question.
    ASSERT_TRUE(win::AddUiScript("dialog 168; row 1340 #0; answer no; click 1342", true, 1, &why)) << why;
    Click(appealButton);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    EXPECT_EQ(AppealOpen, 0);
    EXPECT_EQ(std::memcmp(&before, &Logbook.Records[1], sizeof before), 0);
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(window, appealButton)));

    // Opened again, the penalty is still there to appeal.
    ASSERT_TRUE(win::AddUiScript("dialog 168; row 1340 #0; answer yes; click 1342", true, 1, &why)) << why;
    Click(appealButton);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    EXPECT_NE(Logbook.Records[1].Carried[0] | Logbook.Records[1].Carried[1], 0);
}
