// The Flight Log page and Log Entry Details: the rows of the current pilot
// with the totals as of each flight, erasing and marking through the
// selection, the release viewer, the module's view-only page, and the
// result lines and score sheet of one flight.
#include <cstring>
#include <string>
#include <vector>

#include "aircraft_env.h"

#include "engine/admin/flightlog.h"
#include "engine/admin/logdetails.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/dispatchplan.h"
#include "engine/persistence/extendedlog.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/world/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/engine/monitor/clean_record.h"

namespace {

// A path as the program writes it. Tests pass it through Host() before handing it to
// std::filesystem, while WriteText and ReadText take it as it is.
constexpr const char* Data = "C:\\FSX\\Skyhollow\\Data\\";

// Fixture for the log page. A test writes a logbook file with Store, opens the page, selects a row
// and clicks, then reloads the file to see what was really written. Row numbers count the current
// pilot's flights only, while Logbook.Records holds the flights of all pilots, so the two indexes
// often differ.
class FlightLogTest : public AdminAircraftEnv {
protected:
    win::HWND page = nullptr;

    // The resets run after the base SetUp and before any file is written. Pilot 7 and airline Demo
    // then decide which records are shown and which file names are used, such as Demo_7.xlog.
    void SetUp() override {
        AdminAircraftEnv::SetUp();
        MakeDir("C:\\FSX\\Skyhollow\\Data\\Manifests");
        ResetPersistenceState();
        ResetAirlineState();
        ResetCareerState();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        ResetFlightLogPage();
        // A global that decides whether the page may change the logbook. Some tests clear it, so
        // both SetUp and TearDown put it back to 1.
        LogEditAllowed = 1;
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
        Pilots.CurrentId = 7;
        scpy(Pilots.CurrentName, sizeof Pilots.CurrentName, "Pat Pilot");
        Monitor.ComplainerAboard = 0;
        WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO.cfg", "NAME=Demo Air\nCODE=DMO\nSHORTNAME=Demo\nCURRENCY=$\n");
        Logbook.Count = 0;
    }
    // The page is destroyed while its window tables still exist; the script, the windows and the
    // queued answers are cleared after it, so nothing carries over into the next test.
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ResetWindows();
        win::ClearAnswers();
        LogEditAllowed = 1;
        AdminAircraftEnv::TearDown();
    }

    // A closed flight of pilot 7 (or another), logged in zulu time.
    static FlightRecord Flight(int logno, int pilot = 7, const char* dst = "KPDX") {
        FlightRecord r = CleanFlightRecord(logno, 60);
        r.PilotNo = static_cast<uint16_t>(pilot);
        std::strcpy(r.DST, dst);
        std::strcpy(r.ACType, "C208");
        std::strcpy(r.ACID, "N208SK");
        r.Payload = 2400;
        // The sign of the year carries the time base: negative means the flight is shown in zulu,
        // positive in local time. Flight 102 in the rows test turns it positive and shows 01:05L
        // in place of 09:05Z.
        r.OutYear = -2022;
        // Day of the year counted from 1: 31 days of January and 28 of February leave day 3 of
        // March, shown as 03-MAR-22.
        r.OutDay = 62;
        r.OutHour = 9;
        r.LogOutMin = 5;
        r.InYear = 2022;
        r.InDay = 62;
        r.InHour = 10;
        r.Min = 5;
        r.OutYearLocal = r.InYearLocal = 2022;
        r.OutDayLocal = r.InDayLocal = 62;
        r.OutHourLocal = 1;
        r.InHourLocal = 2;
        r.OutMinLocal = r.InMinLocal = 5;
        r.Comment = 0x0440;   // already amended: the page's load leaves it alone
        return r;
    }
    // The logbook on disk, as the page loads it.
    static void Store(const std::vector<FlightRecord>& records) {
        Logbook.Count = static_cast<int>(records.size());
        for (size_t i = 0; i < records.size(); ++i) Logbook.Records[i] = records[i];
        ASSERT_EQ(WriteLogBin(0), 0);
    }
    // Clearing Count first makes sure that the result comes from the file. The call also refills
    // Logbook, and several tests ignore the returned list and use it just for that reload.
    static std::vector<int> StoredLognos() {
        Logbook.Count = 0;
        EXPECT_EQ(LoadLog(), 0);
        std::vector<int> out;
        for (int i = 0; i < Logbook.Count; ++i) out.push_back(Logbook.Records[i].Logno);
        return out;
    }
    // Boxes raised while the page was opening are dropped, so a test sees only those caused by its
    // own clicks. Files and globals the page reads must be in place before this call.
    void Open() {
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(136), nullptr, FlightLogProc);
        ASSERT_NE(page, nullptr);
        win::ClearDialogLog();
    }
    int Rows() const {
        return static_cast<int>(win::SendDlgItemMessage(page, 1000, win::LVM_GETITEMCOUNT, 0, 0));
    }
    std::string Cell(int row, int column) const { return ListCellText(page, 1000, row, column); }
    // One row selected, the others cleared.
    void Select(int row) {
        win::LVITEM none{};
        // A state of zero under the selected mask clears the selection, and item index -1 applies
        // it to every row. Without this step an earlier selection would remain beside the new one.
        none.stateMask = win::LVIS_SELECTED;
        win::SendDlgItemMessage(page, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(&none));
        win::LVITEM item{};
        item.state = item.stateMask = win::LVIS_SELECTED;
        win::SendDlgItemMessage(page, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                                reinterpret_cast<win::LPARAM>(&item));
    }
    // Clicks through the button control itself, so the page receives its command the way a user
    // would cause it.
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)) != 0; }
    // Takes the window as a parameter because the details tests read their own dialog with it.
    std::string Text(win::HWND d, int id) const {
        char text[400] = {};
        win::GetDlgItemText(d, id, text, sizeof text);
        return text;
    }
};

} // namespace

// ---------------------------------------------------------------- rows

TEST_F(FlightLogTest, RowsAreTheCurrentPilotsWithTheirResults) {
    FlightRecord open = Flight(104);
    // Status 0 is an open flight: it shows no arrival time, no grade and no pay.
    open.Status = 0;
    FlightRecord local = Flight(102);
    local.OutYear = 2022;
    FlightRecord check = Flight(103);
    // The Check value picks the text of the destination column: 0x13 shows "Check", 0x81 "Skill"
    // and 0x80 "Mission", in place of KPDX.
    check.Check = 0x13;
    FlightRecord skill = Flight(105);
    skill.Check = 0x81;
    skill.ContractNo = 1;
    FlightRecord mission = Flight(106);
    mission.Check = 0x80;
    mission.ContractNo = 2;
    FlightRecord sent = Flight(107);
    // VaState 1 reads "Sent" and 2 reads "Already Sent"; both replace "Closed" in the status
    // column.
    sent.VaState = 1;
    FlightRecord present = Flight(108);
    present.VaState = 2;
    Store({Flight(101), Flight(900, 8, "KBOI"), local, check, open, skill, mission, sent, present});
    Open();
    EXPECT_EQ(Text(page, 1101), "Pat Pilot flying for Demo Air");
    ASSERT_EQ(Rows(), 8);
    EXPECT_EQ(FlightLog.ShownCount, 8);

    struct Row {
        const char* flight;
        const char* status;
        const char* to;
        const char* depart;
        const char* arrive;
    };
    const Row rows[] = {
        {"101", "Closed", "KPDX", "09:05Z", "10:05Z"},
        {"102", "Closed", "KPDX", "01:05L", "02:05L"},
        {"103", "Closed", "Check", "09:05Z", "10:05Z"},
        {"104", "Open", "KPDX", "09:05Z", "  --:--"},
        {"105", "Closed", "Skill", "09:05Z", "10:05Z"},
        {"106", "Closed", "Mission", "09:05Z", "10:05Z"},
        {"107", "Sent", "KPDX", "09:05Z", "10:05Z"},
        {"108", "Already Sent", "KPDX", "09:05Z", "10:05Z"},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Cell(i, 0), rows[i].flight) << i;
        EXPECT_EQ(Cell(i, 1), rows[i].status) << i;
        EXPECT_EQ(Cell(i, 2), "KSEA") << i;
        EXPECT_EQ(Cell(i, 3), rows[i].to) << i;
        EXPECT_EQ(Cell(i, 5), rows[i].depart) << i;
        EXPECT_EQ(Cell(i, 6), rows[i].arrive) << i;
    }
    EXPECT_EQ(Cell(0, 4), "03-MAR-22");
    EXPECT_EQ(Cell(0, 7), "C208 N208SK");
    EXPECT_EQ(Cell(0, 8), "2400");
    EXPECT_EQ(Cell(0, 9), "100");
    EXPECT_EQ(Cell(0, 16), "--");
    // The open flight: no grade and nothing paid, its totals those before it.
    EXPECT_EQ(Cell(3, 10), "--");
    EXPECT_EQ(Cell(3, 11), "$0");
    // The open flight 104 adds nothing, so its running total equals that of flight 103 in the row
    // above.
    EXPECT_EQ(Cell(3, 14), Cell(2, 14));
    EXPECT_NE(Cell(0, 10), "--");
    EXPECT_NE(Cell(0, 11), "$0");
}

// Totals are accumulated in order of flying, whichever way the list is sorted. The test records
// the columns oldest first, turns the list round and expects each flight to keep its own values.
TEST_F(FlightLogTest, PayLevelAndTotalsAreThoseAsOfEachFlightInBothOrders) {
    for (int i = 0; i < EmployeeLevelCount; ++i) {
        // Level thresholds at 1, 2, 3 hours and so on, with no score required. A pilot with 0
        // whole hours is at level 1, with 8 hours at level 9 and with 9 at level 10; 10 hours
        // still show 10.
        EmployeeLevels.Hours[i] = i + 1;
        EmployeeLevels.LevelScore[i] = 0;
    }
    // Hours after each: 0, 8, 9, 10.
    std::vector<FlightRecord> records;
    // Running totals of 30, 480, 540 and 600 minutes, shown as whole hours.
    const int minutes[] = {30, 450, 60, 60};
    for (int i = 0; i < 4; ++i) {
        FlightRecord r = Flight(201 + i);
        r.Minutes = minutes[i];
        r.ETE = static_cast<int16_t>(minutes[i]);
        records.push_back(r);
        // Another pilot's flight in the middle. Its minutes must not enter the totals of pilot 7,
        // and it shifts the later records against their rows.
        if (i == 1) records.push_back(Flight(950, 8));
    }
    Store(records);
    Open();
    ASSERT_EQ(Rows(), 4);
    const char* const levels[] = {"1", "9", "10", "10"};
    const char* const hours[] = {"0", "8", "9", "10"};
    std::vector<std::string> pay;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell(i, 12), levels[i]) << i;
        EXPECT_EQ(Cell(i, 14), hours[i]) << i;
        // Pay is not compared with fixed amounts, only kept so that the reversed list can be held
        // against it.
        pay.push_back(Cell(i, 11));
    }
    Click(1328);
    EXPECT_EQ(Text(page, 1328), "Oldest Last");
    ASSERT_EQ(Rows(), 4);
    for (int i = 0; i < 4; ++i) {
        // Flight 201 + i has moved from row i to row 3 - i.
        EXPECT_EQ(Cell(3 - i, 0), std::to_string(201 + i));
        EXPECT_EQ(Cell(3 - i, 12), levels[i]) << i;
        EXPECT_EQ(Cell(3 - i, 14), hours[i]) << i;
        EXPECT_EQ(Cell(3 - i, 11), pay[i]) << i;
    }
    Click(1328);
    EXPECT_EQ(Text(page, 1328), "Oldest First");
}

// ---------------------------------------------------------------- buttons

TEST_F(FlightLogTest, EraseRemovesTheSelectedPilotsRecordFromLogbookAndExtendedLog) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO_Routes.cfg", "TICKET=KSEA,KPDX,0,500,100,200,300,1,1,1,1\n");
    Store({Flight(301), Flight(900, 8), Flight(302), Flight(901, 8), Flight(303)});
    // The economics of each record, pilot 7's file.
    ExtendedLog.Count = 5;
    for (int i = 0; i < 5; ++i) {
        ExtendedLog.Records[i] = ExtendedLogRecord{};
        ExtendedLog.Records[i].FlightNo = static_cast<uint16_t>(Logbook.Records[i].Logno);
        ExtendedLog.Records[i].Marker = ExtendedLogMarker;
    }
    AirlineHasRoutes = 1;
    ASSERT_EQ(WriteLogExtended(), 0);
    // Makes the table in memory unusable after writing, so the records must be read from the file
    // again.
    ExtendedLog.Count = -1;

    Open();
    Click(1328);   // newest first: 303, 302, 301
    ASSERT_EQ(Rows(), 3);
    // With the newest first, row 1 is flight 302, which sits at index 2 of the logbook. Using the
    // row as an index would remove flight 900 of the other pilot.
    Select(1);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_EQ(MessageBoxes().front(), "Erase Log Entry | You are sure you want to erase flight 302 KSEA to KPDX?");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "303");
    EXPECT_EQ(Cell(1, 0), "301");
    EXPECT_EQ(StoredLognos(), (std::vector<int>{301, 900, 901, 303}));
    // Forces the reload below to prove the state of the file. Index 2 went, so 901 and 303 have
    // moved up to 2 and 3.
    ExtendedLog.Count = -1;
    ASSERT_EQ(LoadLogExtended(), 0);
    ASSERT_EQ(ExtendedLog.Count, 4);
    EXPECT_EQ(ExtendedLog.Records[2].FlightNo, 901);
    EXPECT_EQ(ExtendedLog.Records[3].FlightNo, 303);
    EXPECT_TRUE(std::filesystem::exists(Host(std::string(Data) + "Demo_Flights.csv")));

    // No answer Yes: nothing goes.
    Select(0);
    win::PushAnswer("no");
    Click(1087);
    EXPECT_EQ(StoredLognos(), (std::vector<int>{301, 900, 901, 303}));
}

// The file holds two records for this airline while the table in memory holds five foreign ones.
// Erasing from the table and writing it back would leave four records in the file; the test
// expects exactly one, flight 311.
TEST_F(FlightLogTest, EraseWorksOnThisAirlinesExtendedLogNotOneLeftInMemory) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO_Routes.cfg", "TICKET=KSEA,KPDX,0,500,100,200,300,1,1,1,1\n");
    Store({Flight(311), Flight(312)});
    AirlineHasRoutes = 1;
    ExtendedLog.Count = 2;
    for (int i = 0; i < 2; ++i) {
        ExtendedLog.Records[i] = ExtendedLogRecord{};
        ExtendedLog.Records[i].FlightNo = static_cast<uint16_t>(311 + i);
        ExtendedLog.Records[i].Marker = ExtendedLogMarker;
    }
    ASSERT_EQ(WriteLogExtended(), 0);
    // What another airline's economics left in the table.
    ExtendedLog.Count = 5;
    for (int i = 0; i < 5; ++i) ExtendedLog.Records[i].FlightNo = static_cast<uint16_t>(1 + i);

    Open();
    Select(1);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_EQ(StoredLognos(), std::vector<int>{311});
    ExtendedLog.Count = -1;
    ASSERT_EQ(LoadLogExtended(), 0);
    ASSERT_EQ(ExtendedLog.Count, 1);
    EXPECT_EQ(ExtendedLog.Records[0].FlightNo, 311);
}

// The logbook has two records and the extended log one, so index 1 has no partner. The logbook
// record still goes, the extended file must stay identical byte for byte, and the refusal is
// written to the program log.
TEST_F(FlightLogTest, EraseWithoutAnExtendedRecordRemovesOnlyTheLogbookRecord) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO_Routes.cfg", "TICKET=KSEA,KPDX,0,500,100,200,300,1,1,1,1\n");
    Store({Flight(401), Flight(402)});
    ExtendedLog.Count = 1;
    ExtendedLog.Records[0] = ExtendedLogRecord{};
    ExtendedLog.Records[0].FlightNo = 401;
    ExtendedLog.Records[0].Marker = ExtendedLogMarker;
    AirlineHasRoutes = 1;
    ASSERT_EQ(WriteLogExtended(), 0);
    // Taken before the page opens, to be compared with the file after the erase.
    const std::string xlog = ReadText(std::string(Data) + "Demo_7.xlog");
    Open();
    Select(1);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_EQ(StoredLognos(), std::vector<int>{401});
    EXPECT_EQ(ReadText(std::string(Data) + "Demo_7.xlog"), xlog);
    bool logged = false;
    for (const std::string& l : LogTexts())
        logged = logged || l.find("Request to delete Extended Log record 1 of 1 records cannot occur.") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Runs every button through three states of the logbook: empty, holding only another pilot's
// flight, and holding a flight of this pilot with no row selected. Titles are part of the
// comparison because they differ between buttons.
TEST_F(FlightLogTest, ButtonsNeedARowAndTellWhyNot) {
    struct Case {
        int button;
        const char* empty;
        const char* othersOnly;  // the logbook holds another pilot's flight alone
        const char* unselected;
    };
    const char* const none = "Details | You don't have any log entries yet.";
    const char* const select = "Details | Click on a flight number to select it first";
    const Case cases[] = {
        // Erasing asks for a selection whenever the logbook holds records.
        {1087, none, select, select},
        {1088, "Mark Exported | You don't have any log entries yet.", "Mark Exported | You don't have any log entries yet.",
         select},
        {1260, none, none, "Unmark Exported | Click on a flight number to select it first"},
        {1106, none, none, select},
        {1340, "Dispatch Release | You don't have any log entries yet.",
         "Dispatch Release | You don't have any log entries yet.",
         "Dispatch Release | Click on a flight number to select it first"},
    };
    // The second argument is a pointer to a member of Case, so one lambda serves all three passes
    // and each pass names the column of expected texts it wants.
    auto press = [this](const Case& c, const char* Case::*expected) {
        win::ClearDialogLog();
        Click(c.button);
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.*expected}) << c.button;
    };
    // No logbook file: an empty logbook.
    Open();
    for (const Case& c : cases) press(c, &Case::empty);
    win::DestroyWindow(page);
    Store({Flight(900, 8)});
    Open();
    for (const Case& c : cases) press(c, &Case::othersOnly);
    win::DestroyWindow(page);
    Store({Flight(900, 8), Flight(501)});
    Open();
    for (const Case& c : cases) press(c, &Case::unselected);
}

// The airline changes while the page is open, and ShowLogHeader must reload the rows for the new
// one. Rows left from Demo could otherwise be marked and written under the name of the other
// airline.
TEST_F(FlightLogTest, AnAirlineWithoutALogbookShowsNoRowsAndGetsNoneWritten) {
    Store({Flight(551), Flight(552)});
    Open();
    ASSERT_EQ(Rows(), 2);
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\OTHER.cfg", "NAME=Other Air\nCODE=OTH\nSHORTNAME=Other\n");
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Other");
    ShowLogHeader(page);
    // The header names the airline selected in the Administrator.
    EXPECT_EQ(Text(page, 1101), "Log for Pat Pilot flying for Other");
    EXPECT_EQ(Rows(), 0) << "the last airline's flights are not this one's";
    // The list is empty here, so there is nothing to select; the click must end in the message and
    // must not create a log file.
    Select(0);
    win::ClearDialogLog();
    Click(1088);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Mark Exported | You don't have any log entries yet."});
    EXPECT_FALSE(std::filesystem::exists(Host(std::string(Data) + "Other.log")));
}

// Row 0 is flight 601, but in the logbook it has index 1 behind the flight of pilot 8. Checking
// both records shows that the mark went to the right one.
TEST_F(FlightLogTest, MarkExportedAndUnexportedAreWritten) {
    Store({Flight(900, 8), Flight(601)});
    Open();
    Select(0);
    Click(1088);
    EXPECT_EQ(Cell(0, 1), "Sent");
    // Called for the reload alone, so that the state checked next is what the file holds.
    StoredLognos();
    EXPECT_EQ(Logbook.Records[1].VaState, 1);
    EXPECT_EQ(Logbook.Records[0].VaState, 0);
    // Selected again so that this step does not depend on the selection outliving the first click.
    Select(0);
    Click(1260);
    EXPECT_EQ(Cell(0, 1), "Closed");
    StoredLognos();
    EXPECT_EQ(Logbook.Records[1].VaState, 0);
}

TEST_F(FlightLogTest, ReleaseOfTheFlightOrNotAvailable) {
    FlightRecord leg = Flight(702);
    // A sequence number other than zero becomes part of the release file name: flight 702 with 2
    // reads Demo_release_702_2_KPDX.txt, while flight 701 has no such part.
    leg.Seq = 2;
    Store({Flight(701), leg});
    WriteText(std::string(Data) + "Manifests\\Demo_release_702_2_KPDX.txt",
              "DISPATCH RELEASE\nFLIGHT 702 KSEA KPDX\nFUEL 2400 LBS\n");
    // The file exists but is too short to be a release, so the viewer shows the same notice as for
    // a missing one.
    WriteText(std::string(Data) + "Manifests\\Demo_release_701_KPDX.txt", "short\n");
    Open();
    struct Case {
        int row;
        const char* text;
    };
    const Case cases[] = {
        {1, "DISPATCH RELEASE\nFLIGHT 702 KSEA KPDX\nFUEL 2400 LBS\n"},
        {0, "[Dispatch Release not available]"},
    };
    for (const Case& c : cases) {
        Select(c.row);
        // The dispatched flight's release may be up for approval; a logged
        // one never is, whatever the viewer showed before.
        ReleaseView.FlightNumber = 702;
        std::string why;
        // The script must be registered before the click, because it operates the viewer that the
        // click opens. It expects control 3 to be disabled and closes the viewer with OK.
        ASSERT_TRUE(win::AddUiScript("dialog 160; expect 3 disabled; ok", true, 1, &why)) << why;
        Click(1340);
        // The 702 set above must be gone. For row 1 the logged flight has that very number, so the
        // reset cannot hinge on the numbers being different.
        EXPECT_EQ(ReleaseView.FlightNumber, -1) << c.row;
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        EXPECT_STREQ(ReleaseView.Text, c.text) << c.row;
    }
    // A missing file reads as no release.
    std::filesystem::remove(Host(std::string(Data) + "Manifests\\Demo_release_702_2_KPDX.txt"));
    Select(1);
    std::string why;
    ASSERT_TRUE(win::AddUiScript("dialog 160; ok", true, 1, &why)) << why;
    Click(1340);
    win::ResetUiScript();
    EXPECT_STREQ(ReleaseView.Text, "[Dispatch Release not available]");
}

TEST_F(FlightLogTest, AReleaseNameThatWouldLeaveManifestsIsNotRead) {
    // Joined onto the Manifests folder, the two parent steps in this SHORTNAME lead to the folder
    // that contains Data. The release file is written at just that place, so a lookup that
    // followed the name would find it and show its text.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO.cfg",
              "NAME=Demo Air\nCODE=DMO\nSHORTNAME=..\\..\\Leak\nCURRENCY=$\n");
    WriteText("C:\\FSX\\Skyhollow\\Leak_release_711_KPDX.txt", "NOT A RELEASE OF THIS FOLDER, LONG ENOUGH TO SHOW\n");
    Store({Flight(711)});
    Open();
    Select(0);
    std::string why;
    ASSERT_TRUE(win::AddUiScript("dialog 160; ok", true, 1, &why)) << why;
    Click(1340);
    win::ResetUiScript();
    EXPECT_STREQ(ReleaseView.Text, "[Dispatch Release not available]");
}

// LogEditAllowed 0 greys the buttons that change the logbook and leaves the details, release and
// sort order buttons usable. The flag is set before the page is opened.
TEST_F(FlightLogTest, TheModuleOnlyViewsTheLogbook) {
    Store({Flight(801)});
    for (int allowed : {0, 1}) {
        LogEditAllowed = allowed;
        Open();
        for (int id : {1087, 1088, 1260, 1261}) EXPECT_EQ(Enabled(id), allowed == 1) << id << " " << allowed;
        for (int id : {1106, 1340, 1328}) EXPECT_TRUE(Enabled(id)) << id;
        win::DestroyWindow(page);
        // Cleared so that TearDown does not destroy the same window a second time.
        page = nullptr;
    }
    // Even a click that reaches a greyed button changes nothing.
    LogEditAllowed = 0;
    Open();
    Select(0);
    // Sent directly to the page, which bypasses the disabled button. The page procedure has to
    // refuse the command by itself.
    win::SendMessage(page, win::WM_COMMAND, 1088, 0);
    StoredLognos();
    EXPECT_EQ(Logbook.Records[0].VaState, 0);
}

// ---------------------------------------------------------------- Log Entry Details

class LogDetailsTest : public FlightLogTest {
protected:
    win::HWND details = nullptr;
    // The dialog has to go first, because the base TearDown resets the window tables.
    void TearDown() override {
        if (details) win::DestroyWindow(details);
        FlightLogTest::TearDown();
    }
    // Fills only the table in memory; a test that needs the file calls Store as well. The index
    // counts logbook records, not rows of the page, and must be set before the dialog is created.
    void Show(const std::vector<FlightRecord>& records, int index) {
        Logbook.Count = static_cast<int>(records.size());
        for (size_t i = 0; i < records.size(); ++i) Logbook.Records[i] = records[i];
        FlightLog.SelectedRecord = index;
        details = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(137), nullptr,
                                    LogEntryDetailsProc);
        ASSERT_NE(details, nullptr);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // The five result lines from top to bottom. The last control id is out of sequence.
        for (int id : {1107, 1108, 1109, 1110, 1837}) out.push_back(Text(details, id));
        return out;
    }
    std::vector<std::string> Sheet() const {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendDlgItemMessage(details, 1000, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is given no buffer size, so the buffer has to be larger than the longest
            // line of the sheet.
            char text[200] = {};
            win::SendDlgItemMessage(details, 1000, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                    reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Compares whole lines, trailing blanks included, which is why the expected texts end in a
    // space.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
};

// The kind of flight decides both the header and what the five lines contain. Lines with nothing
// to say must be empty, so the comparison always covers all five.
TEST_F(LogDetailsTest, HeaderAndResultLinesByKindOfFlight) {
    FlightRecord weather = Flight(11);
    std::strcpy(weather.Code, "CW");
    FlightRecord normal = Flight(12);
    normal.Seq = 3;
    normal.AvgGS = 150;
    // Fuel burn, landing speed and stage number are stored negative here and must be shown without
    // the sign: 300, 150 and #3.
    normal.FuelBurn = -300;
    normal.LandSpeed = -150;
    normal.AssignedNo = 4412;
    normal.ContractNo = 9;
    normal.ContractSeq = 2;
    normal.ContractStageNo = -3;
    FlightRecord mission = Flight(13);
    mission.Check = 0x80;
    mission.ContractNo = 5;
    mission.HitsSustained = 2;
    mission.TargetsDamaged = 7;
    FlightRecord ride = Flight(14);
    ride.Check = 0x32;
    FlightRecord open = Flight(15);
    open.Status = 0;
    struct Case {
        FlightRecord record;
        const char* header;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {weather,
         "Flight 11-0 from KSEA to KPDX alternate NONE - Status: CLOSED",
         {"Flight Canceled due to adverse weather", "", "", "", ""}},
        {normal,
         "Flight 12-3 from KSEA to KPDX alternate NONE - Status: CLOSED",
         {"Departed 03-MAR-22 09:05Z Arrived 03-MAR-22 10:05Z ETE 1:00 ATE 1:00",
          "Aircraft C208/N208SK Ground Speed 150 Fuel Burn 300 ",
          "Payload 2400 Min.G 0.90 Max.G 1.20 Landing Speed 150 FPM", "VA: DMO4412 Flags: 100 PAX",
          "Contract #9-2 Stage #3 "}},
        {mission,
         "Mission No 5",
         {"Departed 03-MAR-22 09:05Z Arrived 03-MAR-22 10:05Z Time 1:00", "Aircraft C208/N208SK",
          "Hits Sustained: 2", "Targets Damaged: 7", ""}},
        {ride,
         "Flight Check for C208 - Cumulative Status",
         {"Departed 03-MAR-22 09:05Z Arrived 03-MAR-22 10:05Z Time 1:00", "Aircraft C208/N208SK Landings: 2",
          "Steep Turn Complete /  Stall Complete", "", ""}},
        {open,
         "Flight 15-0 from KSEA to KPDX alternate NONE - Status: ACTIVE",
         {"(Flight is Awaiting PIC)", "", "", "", "No contract associated with this flight"}},
    };
    // Supplies the airline code DMO that precedes the assigned number in "DMO4412".
    LoadAirline();
    for (const Case& c : cases) {
        // The flight of pilot 8 at index 0 would show up in the header if the dialog ignored the
        // selected index.
        Show({Flight(900, 8), c.record}, 1);
        EXPECT_EQ(Text(details, 1106), c.header);
        EXPECT_EQ(Lines(), c.lines) << c.header;
        EXPECT_EQ(FlightLog.DetailsOpen, 1);
        // Command 1 is IDOK. It clears DetailsOpen, and the test then destroys the window itself.
        win::SendMessage(details, win::WM_COMMAND, 1, 0);
        EXPECT_EQ(FlightLog.DetailsOpen, 0);
        win::DestroyWindow(details);
        details = nullptr;
    }
}

TEST_F(LogDetailsTest, ScoreSheetShowsPenaltiesBonusesAndGrades) {
    FlightRecord hard = Flight(21);
    // One hard landing is enough for a penalty of 10, and a penalty is what enables the appeal
    // button 1343. The bonus for a smooth flight is still listed beside it.
    hard.LandSpeed = -800;   // passengers complain of the landing
    Show({hard}, 0);
    const std::vector<std::string> sheet = Sheet();
    ASSERT_FALSE(sheet.empty());
    EXPECT_TRUE(Has(sheet, "PAXCOM: Hard Landing (-10) ")) << sheet.front();
    EXPECT_TRUE(Has(sheet, "PAXCOM: Smooth Flight! (+5) "));
    EXPECT_EQ(sheet.front().rfind("Base Score  = 85 ", 0), 0u) << sheet.front();
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(details, 1343))) << "a closed flight with a penalty";
    win::DestroyWindow(details);

    // The module never appeals; a clean flight has nothing to appeal.
    LogEditAllowed = 0;
    Show({hard}, 0);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(details, 1343)));
    win::DestroyWindow(details);
    LogEditAllowed = 1;
    Show({Flight(22)}, 0);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(details, 1343)));
}

// A record with status 0 has no score yet, so the list box shows the plan in its place. The lines
// are checked by position because their order is part of the result.
TEST_F(LogDetailsTest, AFlightNotStartedListsItsPlan) {
    FlightRecord zulu = Flight(31);
    zulu.Status = 0;
    // Without an arrival year the scheduled arrival line is left out and the fuel line moves up to
    // index 2. The end of the test sets the year and finds the arrival there.
    zulu.InYear = 0;
    zulu.TakeoffFuel = 1800;
    zulu.TakeoffWeight = -1;
    zulu.ETE = 95;
    zulu.AssignedNo = 77;
    Profile.Weight = 1;
    LoadAirline();
    Show({zulu}, 0);
    const std::vector<std::string> sheet = Sheet();
    ASSERT_GE(sheet.size(), 8u);
    EXPECT_EQ(sheet[0], "This Flight has not started.");
    EXPECT_EQ(sheet[1], "Scheduled Departure (Zulu): 09:05");
    EXPECT_EQ(sheet[2].rfind("Estimated Fuel Requirement: ", 0), 0u) << sheet[2];
    EXPECT_NE(sheet[2].find("1800"), std::string::npos) << sheet[2];
    // The 95 minutes of ETE as hours and minutes.
    EXPECT_EQ(sheet[3], "Estimated Time Enroute (Block): 01:35");
    EXPECT_EQ(sheet[4], "(Block Time based on zero winds.)");
    EXPECT_EQ(sheet[5], "(No alternate assigned.)");
    EXPECT_EQ(sheet[6], "Scheduled Passengers: 100");
    EXPECT_EQ(sheet[7], "Scheduled Payload: 2400");
    EXPECT_EQ(sheet.back(), "The VA Flight ID is: DMO77");
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(details, 1343)));
    win::DestroyWindow(details);

    zulu.InYear = 2022;
    Show({zulu}, 0);
    EXPECT_EQ(Sheet()[2], "Scheduled Arrival (Zulu): 10:05");
}

// The file and the table are filled alike, since the dialog edits the selected record in memory
// and the change must also reach the disk. The neighbouring record has to keep its 0.
TEST_F(LogDetailsTest, ANewVaNumberIsStoredInTheLogbookFile) {
    Store({Flight(900, 8), Flight(41)});
    Show({Flight(900, 8), Flight(41)}, 1);
    std::string why;
    ASSERT_TRUE(win::AddUiScript("dialog 164; set 1334 \"1234\"; click Change; ok", true, 1, &why)) << why;
    // In this dialog 1087 opens the number entry; on the log page the same id is the erase button.
    win::SendMessage(details, win::WM_COMMAND, 1087, 0);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    EXPECT_EQ(Logbook.Records[1].AssignedNo, 1234);
    StoredLognos();
    EXPECT_EQ(Logbook.Records[1].AssignedNo, 1234);
    EXPECT_EQ(Logbook.Records[0].AssignedNo, 0);

    // Cancelled: the number stays.
    ASSERT_TRUE(win::AddUiScript("dialog 164; set 1334 \"77\"; click Change; cancel", true, 1, &why)) << why;
    win::SendMessage(details, win::WM_COMMAND, 1087, 0);
    win::ResetUiScript();
    EXPECT_EQ(Logbook.Records[1].AssignedNo, 1234);
}

// Recalculating needs the economics of the same flight. The button appears only when the flight is
// closed and the extended record at the same index carries the same flight number. No extended log
// is written here, so the table in memory is what gets compared.
TEST_F(LogDetailsTest, RecalculationIsOfferedOnlyForAFlightWithItsEconomics) {
    ExtendedLog.Count = 2;
    ExtendedLog.Records[0] = ExtendedLogRecord{};
    ExtendedLog.Records[0].FlightNo = 51;
    ExtendedLog.Records[1] = ExtendedLogRecord{};
    ExtendedLog.Records[1].FlightNo = 99;   // another flight's
    FlightRecord open = Flight(51);
    open.Status = 0;
    struct Case {
        const char* what;
        FlightRecord record;
        int index;
        bool shown;
    };
    const Case cases[] = {
        {"its own record", Flight(51), 0, true},
        {"an open flight", open, 0, false},
        {"a record of another flight", Flight(52), 1, false},
        {"past the extended log", Flight(53), 2, false},
    };
    for (const Case& c : cases) {
        std::vector<FlightRecord> records = {Flight(60), Flight(61), Flight(62)};
        records[static_cast<size_t>(c.index)] = c.record;
        Show(records, c.index);
        // Reads the style bit of the button itself. IsWindowVisible would also depend on whether
        // the parent dialog is shown.
        const auto style = win::GetWindowLongPtr(win::GetDlgItem(details, 1088), win::GWL_STYLE);
        EXPECT_EQ((style & win::WS_VISIBLE) != 0, c.shown) << c.what;
        win::DestroyWindow(details);
        details = nullptr;
    }
}

TEST_F(LogDetailsTest, RecalculationIsOfferedByThisAirlinesExtendedLog) {
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO_Routes.cfg", "TICKET=KSEA,KPDX,0,500,100,200,300,1,1,1,1\n");
    LoadAirline();
    // A precondition: the routes file must have been recognised, or the extended log would play no
    // part in the test.
    ASSERT_EQ(AirlineHasRoutes, 1);
    ExtendedLog.Count = 1;
    ExtendedLog.Records[0] = ExtendedLogRecord{};
    ExtendedLog.Records[0].FlightNo = 99;
    ExtendedLog.Records[0].Marker = ExtendedLogMarker;
    ASSERT_EQ(WriteLogExtended(), 0);
    // The file says 99 and the memory now says 51. The flight shown is 51, so the button would
    // appear if the stale table were trusted; it stays hidden only when the file is read again.
    ExtendedLog.Records[0].FlightNo = 51;   // another airline's table, flight 51 by chance
    Show({Flight(51)}, 0);
    const auto style = win::GetWindowLongPtr(win::GetDlgItem(details, 1088), win::GWL_STYLE);
    EXPECT_EQ(style & win::WS_VISIBLE, 0);
}

TEST_F(LogDetailsTest, AnAppealWithoutEnoughPointsIsRefusedAndTheDialogCloses) {
    FlightRecord hard = Flight(71);
    hard.LandSpeed = -800;
    // Set high enough that the pilot falls short. The same number has to turn up in the message.
    Options.QpMinimumToAppeal = 1000;
    Show({hard}, 0);
    // The button is enabled by the penalty alone; the points are checked only when it is pressed.
    ASSERT_TRUE(win::IsWindowEnabled(win::GetDlgItem(details, 1343)));
    win::ClearDialogLog();
    win::SendMessage(details, win::WM_COMMAND, 1343, 0);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Appeal Denied | Sorry but you don't have enough points to currently appeal "
                                       "anything.\nYou need a minimum of 1000 Quality Points to lodge an appeal."});
    EXPECT_EQ(FlightLog.DetailsOpen, 0);
    // Put back by hand, since Options is not among the things this fixture resets.
    Options.QpMinimumToAppeal = 0;
}
