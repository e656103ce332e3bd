// The older Administrator's Flight Log page.
#include "legacy/admin/flightlogpage.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/listview.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/timetext.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"

namespace legacy {

// State shared by the page and its dialogs. Rows is the row count of the last fill, OldestLast
// picks the display order, and Selected carries a record index into the details dialog, where a
// negative value means no flight.
FlightLogPageState FlightLogPage = {0, 0, -1};

namespace {

// The profile's airline as this page loaded it. The airline record is the
// airline page's too: the page swaps its own in while it works (the
// logbook's file is named by it) and puts the other back after.
LegacyAirline LogAirline;
// A scope guard. The member initialiser copies Airline into kept before the constructor body
// overwrites it, so the other page's airline is never lost. The destructor first stores whatever
// the page did to Airline back into LogAirline, then restores kept.
struct OwnAirline {
    LegacyAirline kept = Airline;
    OwnAirline() { Airline = LogAirline; }
    ~OwnAirline() {
        LogAirline = Airline;
        Airline = kept;
    }
    // A copy would run the destructor twice and put a stale airline back, so copying is ruled out.
    OwnAirline(const OwnAirline&) = delete;
    OwnAirline& operator=(const OwnAirline&) = delete;
};

// Control ids need to be unique only within one dialog, so 1000 and 1106 can serve again in the
// details dialog below.
enum : int {
    IdList = 1000,
    IdViewDetails = 1106,
    IdExplanation = 1104,
    IdHeader = 1101,
    IdErase = 1087,
    IdMarkExported = 1088,
    IdMarkUnexported = 1260,
    IdExport = 1261,
    IdOrder = 1328,
};

// Log Entry Details.
constexpr int IdDetailsHeader = 1106;
constexpr int IdDetailsLines[3] = {1107, 1108, 1109};
constexpr int IdDetailsList = 1000;

constexpr char NoEntries[] = "You don't have any log entries yet.";
constexpr char SelectFirst[] = "Click on a flight number to select it first";

// The position here is the column index that AddRow writes to, from 0 for Flt to 15 for CD. Moving
// or inserting a column means renumbering the cells there.
constexpr ListColumn Columns[] = {
    {"Flt", 32},    {"Status", 50},  {"From", 50},    {"To", 50},  {"Date", 70}, {"Depart", 50},
    {"Arrive", 50}, {"Aircraft", 100}, {"Payload", 50}, {"PAX", 33}, {"Grd", 33}, {"Pay", 40},
    {"Lvl", 30},    {"LS", 30},      {"LH", 30},      {"CD", 30},
};

constexpr char Explanation[] =
    "Explanation of columns to the right of 'PAX':\n'Grd' is the flight score - use 'View Details' to see how it was "
    "computed.  'Pay' is the amount paid and 'Lvl' is your pay grade for the flight.\n 'LS' is the score average for "
    "that level as of each flight. 'LH' is the number of accumulated hours as of each flight, 'CD' is the result "
    "code:\nCP=Cancel/Pilot CW=Cancel/Weather CM=Cancel/Mech CR=Cancel/Reassigned\n DW=Delay/Weather DM=Delay/Mech "
    "DP=Delay/Pilot AW=Alternate/Weather AM=Alternate/Mech XX=Crashed.";

// The usable record count, clamped to 0..LogbookMax so that loops over Records and Figures stay
// inside their arrays whatever Count holds.
int Records() { return Logbook.Count < 0 ? 0 : (Logbook.Count > LogbookMax ? LogbookMax : Logbook.Count); }

// With OldestLast set the mapping is mirrored: of 5 records, row 0 shows record 4 and row 4 shows
// record 0. The result is valid only for rows 0 to Records() - 1.
int RecordOfRow(int row) { return FlightLogPage.OldestLast ? Records() - 1 - row : row; }

// The pilot's standing as of each of the pilot's closed records, from one
// walk over the logbook.
struct RowFigures {
    // False until the walk reaches the record; the other fields mean nothing while it is false.
    bool counted;
    int score, pay, level, levelAverage, hours;
};
// Indexed by record, not by row, so the display order does not affect it.
RowFigures Figures[LogbookMax];

// Called by CareerLevelWalk for record k, while Career and ScoreSheet hold the standing as of that
// record. Career.Earnings is a running total, so the pay for one flight is the difference from the
// previous call: totals of 500 and then 820 give a pay of 320. The context points to the previous
// total, which FormatLogRow starts at 0.
void NoteFigures(int k, void* context) {
    int& earningsBefore = *static_cast<int*>(context);
    Figures[k] = {true,
                  ScoreSheet.Final,
                  Career.Earnings - earningsBefore,
                  CareerRowOf(Career.Level) + 1,
                  Career.LevelAverage < 0 ? 0 : Career.LevelAverage,
                  Career.Hours};
    // Must follow the subtraction above, or each pay would come out as 0.
    earningsBefore = Career.Earnings;
}

// The order of the tests decides the word. An open record says so whatever its other fields hold,
// and a nonzero Check hides the export state, so marking such a record as exported does not change
// its Status cell.
const char* StatusWord(const FlightRecord& r) {
    if (r.Status == 0) return "Open";
    if (r.Check == 63) return "Skill";
    if (r.Check != 0) return "Check";
    if (r.Exported == 1) return "Sent";
    if (r.Exported == 2) return "Already Sent";
    return "Closed";
}

void AddRow(win::HWND list, int row, int k) {
    const FlightRecord& r = Logbook.Records[k];
    char text[96];
    std::snprintf(text, sizeof text, "%d", r.Logno);
    ListSetCell(list, row, 0, text, true);
    ListSetCell(list, row, 1, StatusWord(r), false);
    ListSetCell(list, row, 2, r.SRC, false);
    ListSetCell(list, row, 3, r.DST, false);
    // GetTimeText leaves its result in the shared DateText and TimeText. The departure cells must
    // be filled before the arrival call below overwrites both.
    GetTimeText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
    ListSetCell(list, row, 4, DateText, false);
    ListSetCell(list, row, 5, TimeText, false);
    if (r.Status == 0) {
        ListSetCell(list, row, 6, "--:--", false);
    } else {
        GetTimeText(r.InYear, r.InDay, r.InHour, r.Min);
        ListSetCell(list, row, 6, TimeText, false);
    }
    std::snprintf(text, sizeof text, "%s %s", r.ACType, r.ACID);
    ListSetCell(list, row, 7, text, false);
    std::snprintf(text, sizeof text, "%d", r.Payload);
    ListSetCell(list, row, 8, text, false);
    std::snprintf(text, sizeof text, "%d", r.PAX);
    ListSetCell(list, row, 9, text, false);
    // Another pilot's or an open record has no standing of its own.
    const RowFigures& f = Figures[k];
    if (!f.counted) {
        for (int c = 10; c <= 14; ++c) ListSetCell(list, row, c, "--", false);
    } else {
        std::snprintf(text, sizeof text, "%d", f.score);
        ListSetCell(list, row, 10, text, false);
        // The currency comes from Airline, so the page's own airline has to be swapped in while
        // rows are built.
        std::snprintf(text, sizeof text, "%s%d", Airline.Currency, f.pay);
        ListSetCell(list, row, 11, text, false);
        std::snprintf(text, sizeof text, "%d", f.level);
        ListSetCell(list, row, 12, text, false);
        std::snprintf(text, sizeof text, "%d", f.levelAverage);
        ListSetCell(list, row, 13, text, false);
        std::snprintf(text, sizeof text, "%d", f.hours);
        ListSetCell(list, row, 14, text, false);
    }
    ListSetCell(list, row, 15, r.Code, false);
}

// Boxes and dialogs belong to the shell's main window rather than the page, so the whole shell is
// disabled while one is open.
win::HWND Owner() { return AdminShell.MainWindow; }
void Tell(const char* text, const char* caption) { win::MessageBox(Owner(), text, caption, win::MB_OK); }

// Rebuilds the list from the logbook in memory without reading the file. The list is emptied first
// because FormatLogRow only fills rows. The career figures are worked out again after the fill,
// since the walk inside it uses the same Career record; an empty logbook passes -1 as the last
// index.
void Refresh(win::HWND page) {
    win::HWND list = win::GetDlgItem(page, IdList);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    FlightLogPage.Rows = FormatLogRow(list);
    CareerLevel(Records() - 1);
    GradeFromScore(Career.LevelAverage);
}

// A change goes to the file at once; the pilot hears when it did not.
void Store(win::HWND page) {
    // The table shows the change even when the write below fails, because the record in memory has
    // already been altered.
    Refresh(page);
    if (WriteLogBin(0) < 0)
        Tell("The logbook could not be written; the change is not saved.", "Flight Log");
}

// The record of the selected row, or -1 after telling the pilot why not.
int Chosen(win::HWND page, const char* emptyCaption, const char* unselectedCaption) {
    if (Records() == 0 || FlightLogPage.Rows == 0) {
        Tell(NoEntries, emptyCaption);
        return -1;
    }
    const int index = SelectedLogRecord(win::GetDlgItem(page, IdList));
    if (index < 0) Tell(SelectFirst, unselectedCaption);
    return index;
}

// The profile's airline and its logbook; a logbook that cannot be read
// leaves the table empty, never the records of an airline read before.
void LoadPageData() {
    char code[AirlineCodeSize];
    CurrentAirlineCode(code, sizeof code);
    // LoadAirline has to come before LoadLog, as the logbook's file is found through the airline.
    LoadAirline(code);
    if (LoadLog() < 0) Logbook.Count = 0;
}

// The form must hold exactly two %s, filled with the pilot's name and then the airline's.
void SetHeader(win::HWND page, const char* form) {
    char text[200];
    std::snprintf(text, sizeof text, form, Pilots.CurrentName, Airline.Name);
    win::SetDlgItemText(page, IdHeader, text);
}

void CaptionOrder(win::HWND page) {
    win::SetDlgItemText(page, IdOrder, FlightLogPage.OldestLast ? "Oldest Last" : "Oldest First");
}

// The columns are set before Refresh so that the rows have cells to fill. The View Details and
// Erase buttons are enabled even for an empty logbook; Chosen answers a click in that case.
void OpenPage(win::HWND page) {
    LoadPageData();
    SetHeader(page, "%s flying for %s");
    win::HWND list = win::GetDlgItem(page, IdList);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    ListSetColumns(list, Columns, static_cast<int>(sizeof Columns / sizeof Columns[0]));
    win::SendMessage(list, win::LVM_SETEXTENDEDLISTVIEWSTYLE, win::LVS_EX_FULLROWSELECT, win::LVS_EX_FULLROWSELECT);
    Refresh(page);
    win::SetDlgItemText(page, IdExplanation, Explanation);
    Enable(page, IdViewDetails, true);
    Enable(page, IdErase, true);
    CaptionOrder(page);
}

// The question quotes the record straight from its slot, so it is built before the erase shifts
// the table. Any answer but Yes leaves the logbook alone.
void EraseEntry(win::HWND page) {
    const int index = Chosen(page, "Details", "Details");
    if (index < 0) return;
    const FlightRecord& r = Logbook.Records[index];
    char question[160];
    std::snprintf(question, sizeof question, "You are sure you want to erase flight %d %s to %s?", r.Logno, r.SRC,
                  r.DST);
    if (win::MessageBox(Owner(), question, "Erase Log Entry", win::MB_YESNO) != win::IDYES) return;
    EraseLogRecord(index);
    Store(page);
}

// Takes 1 to mark or 0 to unmark, the value stored in Exported. For a closed record with Check 0,
// StatusWord then gives "Sent" or "Closed".
void Mark(win::HWND page, int exported) {
    const int index = exported ? Chosen(page, "Mark Exported", "Details") : Chosen(page, "Details", "Unmark Exported");
    if (index < 0) return;
    Logbook.Records[index].Exported = static_cast<int8_t>(exported);
    Store(page);
}

void ViewDetails(win::HWND page) {
    // DialogBox passes no argument here, so the index travels in FlightLogPage.Selected and
    // LogEntryDetailsProc reads it on WM_INITDIALOG.
    FlightLogPage.Selected = Chosen(page, "Details", "Details");
    if (FlightLogPage.Selected < 0) return;
    win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(137), Owner(), LogEntryDetailsProc);
}

void Export(win::HWND page) {
    // Cleared before the dialog so that a flag left from earlier cannot cause a write. The logbook
    // is stored only if the flag is set once the dialog has closed.
    VaExportMarked = 0;
    win::DialogBox(AdminResources(), win::MAKEINTRESOURCE(158), Owner(), VaExportProc);
    if (VaExportMarked) {
        VaExportMarked = 0;
        Store(page);
    }
}

// The page again over the files: becoming active, or the shell's refresh.
void Reload(win::HWND page) {
    LoadPageData();
    SetHeader(page, "Log for %s flying for %s");
    Refresh(page);
}

void FlipOrder(win::HWND page) {
    // The flag is flipped before the refill because RecordOfRow reads it for every row. A refill
    // is needed since later selections are mapped with the new order.
    FlightLogPage.OldestLast = !FlightLogPage.OldestLast;
    CaptionOrder(page);
    Refresh(page);
}

} // namespace

// An entry point outside the page procedure, so it swaps the airline in itself. A null page is
// ignored.
void ShowLogHeader(win::HWND page) {
    if (!page) return;
    OwnAirline own;
    Reload(page);
}

// Appends to what the list holds, so the caller empties it first. Returns the number of rows
// written.
int FormatLogRow(win::HWND list) {
    const int rows = Records();
    // The walk marks only the records it visits; without this reset, figures from an earlier fill
    // would show beside other records after an erase or a reload.
    for (int k = 0; k < rows; ++k) Figures[k].counted = false;
    int earnings = 0;
    CareerLevelWalk(rows - 1, NoteFigures, &earnings);
    for (int row = 0; row < rows; ++row) AddRow(list, row, RecordOfRow(row));
    return rows;
}

// Returns a record index, not a row, or -1 when nothing is selected. It scans every row without
// stopping, so the lowest selected row on screen wins. The list must still match the current
// record count and order.
int SelectedLogRecord(win::HWND list) {
    const int rows = Records();
    int chosen = -1;
    for (int row = 0; row < rows; ++row)
        if (win::SendMessage(list, win::LVM_GETITEMSTATE, static_cast<win::WPARAM>(row), win::LVIS_SELECTED) &
            win::LVIS_SELECTED)
            chosen = row;
    return chosen < 0 ? -1 : RecordOfRow(chosen);
}

// Changes only the table in memory; the caller writes the file. Returns 1, or -1 for an index out
// of range.
int EraseLogRecord(int index) {
    const int count = Records();
    if (index < 0 || index >= count) return -1;
    const FlightRecord& r = Logbook.Records[index];
    // Logged before the shift, because r refers to the slot and would name the next flight
    // afterwards.
    LogF("Erasing log record %d: flight %d from %s to %s", index, r.Logno, r.SRC, r.DST);
    // Closes the gap and keeps the order. Erasing index 1 of 4 moves record 2 to 1 and 3 to 2,
    // then slot 3 is blanked and Count becomes 3.
    for (int i = index; i + 1 < count; ++i) Logbook.Records[i] = Logbook.Records[i + 1];
    Logbook.Records[count - 1] = FlightRecord{};
    Logbook.Count = count - 1;
    return 1;
}

// The score list is emptied before anything else, so the early returns leave no lines from another
// flight.
void FormatLogDetails(win::HWND d, int index) {
    win::SendDlgItemMessage(d, IdDetailsList, win::LB_RESETCONTENT, 0, 0);
    if (index < 0 || index >= Records()) {
        win::SetDlgItemText(d, IdDetailsHeader, "(No flight selected)");
        return;
    }
    const FlightRecord& r = Logbook.Records[index];
    char text[200];
    // Seq counts from 0: a Seq of 1 reads "leg 2", while 0 leaves the leg out.
    if (r.Seq > 0)
        std::snprintf(text, sizeof text, "Flight %d leg %d from %s to %s", r.Logno, r.Seq + 1, r.SRC, r.DST);
    else
        std::snprintf(text, sizeof text, "Flight %d from %s to %s", r.Logno, r.SRC, r.DST);
    win::SetDlgItemText(d, IdDetailsHeader, text);
    GetTimeText(r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
    std::snprintf(text, sizeof text, "Out %s %s in %s %s", DateText, TimeText, r.ACType, r.ACID);
    win::SetDlgItemText(d, IdDetailsLines[0], text);
    std::snprintf(text, sizeof text, "Payload %d, %d passengers", r.Payload, r.PAX);
    win::SetDlgItemText(d, IdDetailsLines[1], text);
    std::snprintf(text, sizeof text, "Block time %d minutes (planned %d), result code %s", r.Minutes, r.ETE, r.Code);
    win::SetDlgItemText(d, IdDetailsLines[2], text);
    if (r.Status != 1) {
        win::SendDlgItemMessage(d, IdDetailsList, win::LB_ADDSTRING, 0,
                                reinterpret_cast<win::LPARAM>("(The flight is still open)"));
        return;
    }
    // Fills the shared ScoreSheet for this record, so it has to run just before the lines are
    // read. The loop is bounded by ScoreLineMax as well as Count.
    ScoreFlight(index);
    for (int i = 0; i < ScoreSheet.Count && i < ScoreLineMax; ++i) {
        std::snprintf(text, sizeof text, "%-31s %4d", ScoreSheet.Lines[i].Text, ScoreSheet.Lines[i].Points);
        win::SendDlgItemMessage(d, IdDetailsList, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
    }
}

// OK and Cancel, which the Escape key also sends, close the dialog alike, since nothing in it can
// be edited.
win::INT_PTR LogEntryDetailsProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG: FormatLogDetails(d, FlightLogPage.Selected); return 1;
    case win::WM_COMMAND:
        if (win::LOWORD(wParam) == win::IDOK || win::LOWORD(wParam) == win::IDCANCEL) win::EndDialog(d, win::IDOK);
        return 1;
    case win::WM_CLOSE: win::EndDialog(d, win::IDOK); return 1;
    default: return 0;
    }
}

win::INT_PTR FlightLogPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Other messages leave before the guard is built, so the airline is not copied back and forth
    // for them.
    if (message != win::WM_INITDIALOG && message != win::WM_NOTIFY && message != win::WM_COMMAND) return 0;
    if (message == win::WM_COMMAND && win::HIWORD(wParam) != win::BN_CLICKED) return 0;
    // Lives until the procedure returns, so the message boxes and modal dialogs opened below also
    // run with this page's airline.
    OwnAirline own;
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        // Rereads the files on each activation, so the page picks up changes written elsewhere; a
        // change that could not be written is replaced by what the file holds.
        if (hdr && hdr->code == win::PSN_SETACTIVE) Reload(page);
        // The answer to a notification goes through DWLP_MSGRESULT, where 0 accepts the
        // activation; the return value of 1 only says that the message was handled.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, 0);
        return 1;
    }
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case IdErase: EraseEntry(page); return 1;
        case IdMarkExported: Mark(page, 1); return 1;
        case IdMarkUnexported: Mark(page, 0); return 1;
        case IdViewDetails: ViewDetails(page); return 1;
        case IdExport: Export(page); return 1;
        case IdOrder: FlipOrder(page); return 1;
        default: return 0;
        }
    default: return 0;
    }
}

} // namespace legacy
