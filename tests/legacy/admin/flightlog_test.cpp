// The older Flight Log page: the rows in both orders, erasing and marking
// through the selection, and what each change leaves in the logbook file.
#include <cstring>
#include <string>
#include <vector>

#include "legacy/admin/careerpages.h"
#include "legacy/admin/flightlogpage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"

using namespace legacy;

namespace {

// Calls made to CountWrite since SetUp. A test that expects no write installs the hook after Store
// and Open, so that only the later clicks are counted.
int Writes = 0;
// Nonzero makes CountWrite answer 0, which the page reports as a failed write; zero lets writes go
// through.
int FailWrites = 0;
int CountWrite(int) {
    ++Writes;
    return FailWrites ? 0 : 1;
}

class FlightLogTest : public LegacyEnv {
protected:
    // The page under test, owned by the fixture. A test that destroys it early sets it back to
    // null, or TearDown would destroy the same handle again.
    win::HWND page = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        ResetLogbook();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        // The page state is a global that outlives the dialog, so a selection or row order from
        // one test would otherwise carry into the next.
        FlightLogPage = FlightLogPageState{};
        Writes = FailWrites = 0;
        LogbookWriteHook = nullptr;
        Pilots.CurrentNumber = 7;
        std::strcpy(Pilots.CurrentName, "Pat Pilot");
        // Lower case on purpose of the checks: the configuration is CAS.cfg and the logbook
        // CAS.log, and the page has to reach both from this spelling.
        std::strcpy(Profile.CurrentAirline, "cas");
        Put("Airlines/CAS.cfg", "NAME=Cascadia Air\nCODE=CAS\nCURRENCY=$\n");
    }
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        LogbookWriteHook = nullptr;
        win::ResetWindows();
        win::ClearAnswers();
        ResetLogbook();
        LegacyEnv::TearDown();
    }

    // A closed, unexported one-hour flight from KSEA; tests change single fields from there. Day
    // 100 of 2026 is 10 April (31 + 28 + 31 = 90 days before it), and InHour 11 with Min 5 is
    // shown as 11:05Z.
    static FlightRecord Flight(int logno, const char* dst) {
        FlightRecord r{};
        r.Logno = logno;
        r.Status = 1;
        r.PilotNo = 7;
        std::memcpy(r.SRC, "KSEA", 5);
        std::snprintf(r.DST, sizeof r.DST, "%s", dst);
        std::memcpy(r.Code, "--", 3);
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.ACID, "N1SK");
        r.ETE = 60;
        r.Minutes = 60;
        r.OutYear = r.InYear = 2026;
        r.OutDay = r.InDay = 100;
        r.OutHour = 10;
        r.InHour = 11;
        r.Min = 5;
        return r;
    }
    // The logbook file as the page finds it.
    static void Store(const std::vector<FlightRecord>& records) {
        // The code picks the file, here Data/CAS.log. It stays set afterwards, so a test that
        // wants another airline in this record must set it after Store.
        std::strcpy(Airline.Code, "CAS");
        Logbook.Count = 0;
        for (const FlightRecord& r : records) Logbook.Records[Logbook.Count++] = r;
        Logbook.Loaded = 1;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(WriteLogBin(0), 0);
        // With the records in memory dropped, rows shown by the page can only come from the file.
        Logbook.Count = 0;
    }
    // The file read again from scratch.
    static std::vector<FlightRecord> Reloaded() {
        // Memory is emptied first, so a change that never reached the file can't pass as saved.
        // This also replaces the global logbook and Airline.Code, so checks on those belong before
        // the call.
        ResetLogbook();
        std::strcpy(Airline.Code, "CAS");
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(LoadLog(), 0);
        return std::vector<FlightRecord>(Logbook.Records, Logbook.Records + Logbook.Count);
    }
    void Open() {
        page = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(136), nullptr,
                                 FlightLogPageProc);
        ASSERT_NE(page, nullptr);
        win::ClearDialogLog();
    }
    int Rows() const { return static_cast<int>(win::SendDlgItemMessage(page, 1000, win::LVM_GETITEMCOUNT, 0, 0)); }
    std::string Cell(int row, int column) const { return ListCellText(page, 1000, row, column); }
    // Takes the row as displayed, not the record's index; the two differ once the order is
    // reversed.
    void Select(int row) {
        win::LVITEM item{};
        item.state = item.stateMask = win::LVIS_SELECTED;
        win::SendDlgItemMessage(page, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                                reinterpret_cast<win::LPARAM>(&item));
    }
    // SendMessage returns only after the page has handled the click, so results can be checked at
    // once, and an answer to a question must be pushed beforehand.
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    std::string Text(int id) const {
        char text[600] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
};

TEST_F(FlightLogTest, RowsFollowTheOrderButton) {
    FlightRecord open = Flight(103, "KBOI");
    open.Status = 0;
    FlightRecord sent = Flight(102, "KGEG");
    sent.Exported = 1;
    Store({Flight(101, "KPDX"), sent, open});
    Open();
    EXPECT_EQ(Text(1101), "Pat Pilot flying for Cascadia Air");
    EXPECT_EQ(Text(1328), "Oldest First");
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, 0), "101");
    EXPECT_EQ(Cell(0, 1), "Closed");
    EXPECT_EQ(Cell(0, 4), "10-APR-26");
    EXPECT_EQ(Cell(0, 6), "11:05Z");
    EXPECT_EQ(Cell(0, 7), "B738 N1SK");
    // Pay, level and hours as of each flight: an hour at $20 each.
    EXPECT_EQ(Cell(0, 11), "$20");
    EXPECT_EQ(Cell(1, 11), "$21");   // the total less the total before
    EXPECT_EQ(Cell(0, 12), "1");
    // Hours add up over the flights: 60 + 60 minutes give 2 at the second row.
    EXPECT_EQ(Cell(1, 14), "2");
    EXPECT_EQ(Cell(0, 15), "--");
    EXPECT_EQ(Cell(1, 1), "Sent");
    EXPECT_EQ(Cell(2, 1), "Open");
    EXPECT_EQ(Cell(2, 6), "--:--");
    EXPECT_EQ(Cell(2, 10), "--");

    // Installed only now, so the write made by Store isn't counted.
    LogbookWriteHook = CountWrite;
    Click(1328);
    EXPECT_EQ(Text(1328), "Oldest Last");
    EXPECT_EQ(Cell(0, 0), "103");
    EXPECT_EQ(Cell(2, 0), "101");
    EXPECT_EQ(Writes, 0);   // the order is no change of the logbook
}

TEST_F(FlightLogTest, ErasingTheTopRowOldestLastRemovesTheNewestRecord) {
    Store({Flight(101, "KPDX"), Flight(102, "KGEG"), Flight(103, "KBOI")});
    Open();
    Click(1328);
    // With three records shown oldest last, row 0 is record 2, flight 103. Taking the row for the
    // index would erase 101 instead.
    Select(0);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Erase Log Entry | You are sure you want to erase flight 103 KSEA to KBOI?"});
    EXPECT_EQ(Rows(), 2);
    const std::vector<FlightRecord> left = Reloaded();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Logno, 101);
    EXPECT_EQ(left[1].Logno, 102);
}

TEST_F(FlightLogTest, ButtonsWithoutASelectionOrWithoutEntriesAskNothing) {
    Store({Flight(101, "KPDX"), Flight(102, "KGEG")});
    Open();
    // One pass for each row order; the click at the end of the body switches it.
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        win::ClearDialogLog();
        Click(1087);
        Click(1088);
        Click(1260);
        // The outer parentheses keep the commas of the list from splitting the macro's arguments.
        EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{
                                      "Details | Click on a flight number to select it first",
                                      "Details | Click on a flight number to select it first",
                                      "Unmark Exported | Click on a flight number to select it first"}));
        Click(1328);
    }
    EXPECT_EQ(Reloaded().size(), 2u);

    win::DestroyWindow(page);
    page = nullptr;
    Store({});
    Open();
    Click(1087);
    Click(1088);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Details | You don't have any log entries yet.",
                                                         "Mark Exported | You don't have any log entries yet."}));
}

TEST_F(FlightLogTest, ErasingTheOnlyRecordLeavesTheHeader) {
    Store({Flight(101, "KPDX")});
    Open();
    Select(0);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_EQ(Rows(), 0);
    const std::string file = Get("Data/CAS.log");
    // ASSERT, since the lines below index into the string.
    ASSERT_EQ(file.size(), 5u);
    EXPECT_EQ(file[0], 'A');
    EXPECT_EQ(file[1], LogbookVersion);
    EXPECT_TRUE(Reloaded().empty());
}

TEST_F(FlightLogTest, ExportedMarksAreKeptInTheFile) {
    Store({Flight(101, "KPDX"), Flight(102, "KGEG")});
    Open();
    Select(1);
    Click(1088);
    EXPECT_EQ(Cell(1, 1), "Sent");
    std::vector<FlightRecord> stored = Reloaded();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Exported, 0);
    EXPECT_EQ(stored[1].Exported, 1);

    win::DestroyWindow(page);
    page = nullptr;
    // Opened afresh so that the page itself has to read the stored mark before removing it.
    Open();
    Select(1);
    Click(1260);
    EXPECT_EQ(Reloaded()[1].Exported, 0);
}

TEST_F(FlightLogTest, AFailedWriteIsTold) {
    Store({Flight(101, "KPDX")});
    Open();
    // Set after Store, whose own write has to succeed.
    LogbookWriteHook = CountWrite;
    FailWrites = 1;
    Select(0);
    Click(1088);
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"Flight Log | The logbook could not be written; the change is not saved."});
    EXPECT_EQ(Reloaded()[0].Exported, 0);
}

TEST_F(FlightLogTest, ThePageWorksOnTheProfilesAirlineAndLeavesTheEditedOneAlone) {
    Store({Flight(101, "KPDX"), Flight(102, "KGEG")});
    // The airline page's record, another airline's.
    Airline = LegacyAirline{};
    std::strcpy(Airline.Name, "Other Air");
    std::strcpy(Airline.Code, "OTH");
    Open();
    EXPECT_STREQ(Airline.Code, "OTH");
    EXPECT_EQ(Text(1101), "Pat Pilot flying for Cascadia Air");
    Select(0);
    win::PushAnswer("yes");
    Click(1087);
    EXPECT_STREQ(Airline.Name, "Other Air");
    // A page that saved under the edited airline's code would have created this file.
    EXPECT_FALSE(Exists("Data/OTH.log"));
    ASSERT_EQ(Reloaded().size(), 1u);
}

TEST_F(FlightLogTest, DetailsShowTheSelectedFlightsScoreSheet) {
    FlightRecord open = Flight(102, "KGEG");
    open.Status = 0;
    Store({Flight(101, "KPDX"), open});
    Open();
    Click(1328);   // oldest last: row 1 is record 0
    Select(1);
    Click(1106);
    // Selected holds the record's index, not the row: of two records shown oldest last, row 1 is
    // record 0. The details dialog created below takes its flight from it.
    EXPECT_EQ(FlightLogPage.Selected, 0);

    win::HWND d = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(137), nullptr, LogEntryDetailsProc);
    ASSERT_NE(d, nullptr);
    char text[200] = {};
    win::GetDlgItemText(d, 1106, text, sizeof text);
    EXPECT_STREQ(text, "Flight 101 from KSEA to KPDX");
    ASSERT_GT(win::SendDlgItemMessage(d, 1000, win::LB_GETCOUNT, 0, 0), 2);
    // LB_GETTEXT is given no buffer size, so text must be large enough for the whole line.
    win::SendDlgItemMessage(d, 1000, win::LB_GETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    EXPECT_EQ(std::string(text).rfind("Base Score", 0), 0u) << text;
    win::DestroyWindow(d);

    // Set directly, without the page, to reach the open flight; its list holds a single line in
    // place of a score.
    FlightLogPage.Selected = 1;
    d = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(137), nullptr, LogEntryDetailsProc);
    ASSERT_EQ(win::SendDlgItemMessage(d, 1000, win::LB_GETCOUNT, 0, 0), 1);
    win::SendDlgItemMessage(d, 1000, win::LB_GETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    EXPECT_STREQ(text, "(The flight is still open)");
    win::DestroyWindow(d);
}

// Works on the records in memory alone, with no page. Of 101, 102, 103 at indexes 0 to 2, erasing
// index 0 leaves 102, 103; indexes 3 and -1 are refused with -1 and change nothing.
TEST_F(FlightLogTest, EraseLogRecordMovesTheLaterRecordsDown) {
    for (int i = 0; i < 3; ++i) Logbook.Records[Logbook.Count++] = Flight(101 + i, "KPDX");
    EXPECT_EQ(EraseLogRecord(3), -1);
    EXPECT_EQ(EraseLogRecord(-1), -1);
    EXPECT_EQ(EraseLogRecord(0), 1);
    ASSERT_EQ(Logbook.Count, 2);
    EXPECT_EQ(Logbook.Records[0].Logno, 102);
    EXPECT_EQ(Logbook.Records[1].Logno, 103);
    // The slot vacated at the end is cleared, not left as a second copy of 103.
    EXPECT_EQ(Logbook.Records[2].Logno, 0);
}

} // namespace
