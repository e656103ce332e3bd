// The Flight Log page (dialog 136): the current pilot's flights with the
// pilot's totals as of each, and the page's buttons over the logbook.
#include "engine/admin/flightlog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/economics.h"
#include "engine/admin/listview.h"
#include "engine/admin/logdetails.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/admin/vaexport.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/monitor/career.h"
#include "engine/persistence/extendedlog.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/persistence.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"
#include "engine/world/airline.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

// Shows the current pilot's flights in a list with running pay, level and score figures, and
// carries out the buttons that erase, mark, export and view them. Records stay in the shared
// Logbook and are named by index, so drawing and selection both map rows through DisplayOrder. A
// rebuild runs DisplayOrder, then WalkTotals, then AddRow for each row, because the rows read the
// totals table. A button gets its record from ChosenRecord. Changes to the logbook are written by
// StoreLogbook or, for an erasure, by EraseLogRecord itself.
FlightLogPageState FlightLog = {0, 0, -1, 0, 0};
int LogEditAllowed = 1;
// Set once LoadCareerLog has written the CSV copy, since that function runs again whenever the
// page is opened or activated. ResetFlightLogPage leaves it alone.
int CsvWritten = 0;

void ResetFlightLogPage() { FlightLog = {0, 0, -1, 0, 0}; }

namespace {

constexpr int IdList = 1000;
constexpr int IdHeader = 1101;
constexpr int IdExplanation = 1104;
constexpr int IdErase = 1087;
constexpr int IdMarkExported = 1088;
constexpr int IdMarkUnexported = 1260;
constexpr int IdViewDetails = 1106;
constexpr int IdExport = 1261;
constexpr int IdOrder = 1328;
constexpr int IdViewRelease = 1340;

// The whole logbook for the profit export.
constexpr int WholeLogbook = 4096;
// Characters of a line read in one go; ReadReleaseLines adds two bytes for the newline and the
// terminator.
constexpr int ReleaseLineMax = 255;
constexpr int ReleaseTextMax = 32768;
// A release text shorter than this counts as missing: 33 characters are replaced by the notice, 34
// are shown.
constexpr size_t ReleaseMinimum = 34;

constexpr char NoEntries[] = "You don't have any log entries yet.";
constexpr char SelectFirst[] = "Click on a flight number to select it first";

// Titles and widths in display order. AddRow fills the cells by number, 0 for Flt to 16 for CD, so
// a column added or moved here needs the same change there.
constexpr ListColumn Columns[] = {
    {"Flt", 36},      {"Status", 44}, {"From", 48}, {"To", 48}, {"Date", 66}, {"Depart", 48},
    {"Arrive", 48},   {"Aircraft", 131}, {"Payload", 50}, {"PAX", 33}, {"Grd", 30}, {"Pay", 50},
    {"Lvl", 27},      {"LS", 30},     {"LH", 30},   {"AV", 30}, {"CD", 30},
};

constexpr char Explanation[] =
    "Explanation of columns to the right of 'PAX':\n'Grd' is the flight score - use 'View Details' to see how it "
    "was computed.  'Pay' is the amount paid and 'Lvl' is the pay grade for the flight.\n 'LS' is the score for "
    "the level, 'LH' is the total number of hours, 'AV' is the average total score as of each flight. 'CD' is the "
    "result code:\nCE=Canceled/Emergency   CM=Canceled/Mech   CP=Canceled/Pilot   CR=Canceled/Reassigned   "
    "CW=Canceled/WX   DM=Delayed/Mech\nDP=Delayed/Pilot   DW=Delayed/WX   AE=Diverted/Emergency   "
    "AM=Diverted/Mech   AO=Diverted/Other   AW=Diverted/WX   XX=Crashed.";

// The pilot's totals as of each record, from one walk over the logbook.
struct RecordTotals {
    int PayTotal;   // dollars, as GetPilotTotals returns them
    int Level;
    int LevelScore;
    int Hours;
    int Average;
    // The score of this flight alone; 0 when the walk did not count the record and it is open or
    // another pilot's.
    int Score;
};
// Indexed by logbook record, not by row, and filled for other pilots' records too. It is out of
// date after a change to the logbook until FormatLogRow runs again.
RecordTotals Totals[LogbookMax];

int CurrentPilot() { return Pilots.CurrentId & 0xFFFF; }

bool PilotsRecord(int k) { return Logbook.Records[k].PilotNo == CurrentPilot(); }

// Record indexes in display order, the current pilot's only.
int DisplayOrder(int* out) {
    // The caller's array needs room for LogbookMax entries, since one pilot may own the whole
    // logbook.
    const int n = LogbookRecords();
    int rows = 0;
    for (int i = 0; i < n; ++i) {
        // With three records, newest first visits 2, 1, 0 and the other order 0, 1, 2. A change of
        // NewestFirst must be followed by a rebuild of the list, or a selected row would resolve
        // to the wrong record.
        const int k = FlightLog.NewestFirst ? n - 1 - i : i;
        if (PilotsRecord(k)) out[rows++] = k;
    }
    return rows;
}

// Goes through the logbook in record order and copies the figures after each step. PilotTotals is
// shared, so it is read right after AddPilotTotalsRecord, before the next step can change it.
void WalkTotals() {
    PilotTotalsWalk w;
    BeginPilotTotals(w);
    for (int k = 0; k < LogbookRecords(); ++k) {
        const int added = AddPilotTotalsRecord(w, k);
        RecordTotals& t = Totals[k];
        // Rounds a positive total to the nearest dollar: 12349 cents give 123 and 12350 give 124.
        t.PayTotal = static_cast<int>((w.PayCents + 50) / 100);
        t.Level = PilotTotals.Level;
        t.LevelScore = PilotTotals.LevelAverage;
        t.Hours = w.Hours;
        t.Average = PilotTotals.AverageScore;
        const FlightRecord& r = Logbook.Records[k];
        // A closed flight of this pilot that the walk did not add is scored on its own, so its Grd
        // cell still has a value.
        t.Score = added ? PilotTotals.LastScore : (r.Status > 0 && PilotsRecord(k) ? ScoreFlight(k) : 0);
    }
}

// VaState counts for Status 1 alone: a record with Status 0 reads Open whatever its VaState.
const char* StatusWord(const FlightRecord& r) {
    if (r.Status == 0) return "Open";
    if (r.Status == 1 && r.VaState == 1) return "Sent";
    if (r.Status == 1 && r.VaState == 2) return "Already Sent";
    return "Closed";
}

// Check 0 shows the destination. Otherwise bit 0x80 decides: 0x01 gives Check, while 0x81 gives
// Skill with ContractNo 1 and Mission with 2.
const char* ToText(const FlightRecord& r) {
    if (r.Check == 0) return r.DST;
    if (!(r.Check & 0x80)) return "Check";
    return r.ContractNo <= 1 ? "Skill" : "Mission";
}

void AddRow(win::HWND list, int row, int k, int previous) {
    const FlightRecord& r = Logbook.Records[k];
    const RecordTotals& t = Totals[k];
    char text[96];
    std::snprintf(text, sizeof text, "%d", r.Logno);
    ListSetCell(list, row, 0, text, true);
    ListSetCell(list, row, 1, StatusWord(r), false);
    ListSetCell(list, row, 2, r.SRC, false);
    ListSetCell(list, row, 3, ToText(r), false);
    // The texts land in the shared Times, so the out stamp must be in its cells before the in
    // stamp overwrites it below.
    LogStampTexts(r, false);
    ListSetCell(list, row, 4, Times.DateText, false);
    ListSetCell(list, row, 5, Times.TimeText, false);
    if (r.Status == 0) {
        ListSetCell(list, row, 6, "  --:--", false);
    } else {
        LogStampTexts(r, true);
        ListSetCell(list, row, 6, Times.TimeText, false);
    }
    std::snprintf(text, sizeof text, "%s %s", r.ACType, r.ACID);
    ListSetCell(list, row, 7, text, false);
    std::snprintf(text, sizeof text, "%d", r.Payload);
    ListSetCell(list, row, 8, text, false);
    std::snprintf(text, sizeof text, "%d", r.PAX);
    ListSetCell(list, row, 9, text, false);
    if (r.Status <= 0) scpy(text, sizeof text, "--");
    else std::snprintf(text, sizeof text, "%d", t.Score);
    ListSetCell(list, row, 10, text, false);
    // The pay is the difference of two rounded totals and can be a dollar off the flight's own
    // rounded pay: totals of 100.40 and 200.80 are kept as 100 and 201, so the second flight shows
    // 101.
    const int before = previous >= 0 ? Totals[previous].PayTotal : 0;
    std::snprintf(text, sizeof text, "%s%d", Airline.Currency, t.PayTotal - before);
    ListSetCell(list, row, 11, text, false);
    // Level counts from 0 but is shown from 1, up to 10: 0 shows 1, while 9 and 10 both show 10.
    std::snprintf(text, sizeof text, "%d", t.Level + 1 > 10 ? 10 : t.Level + 1);
    ListSetCell(list, row, 12, text, false);
    std::snprintf(text, sizeof text, "%d", t.LevelScore);
    ListSetCell(list, row, 13, text, false);
    std::snprintf(text, sizeof text, "%d", t.Hours);
    ListSetCell(list, row, 14, text, false);
    std::snprintf(text, sizeof text, "%d", t.Average);
    ListSetCell(list, row, 15, text, false);
    ListSetCell(list, row, 16, r.Code, false);
}

win::HWND Owner() { return AdminShell.MainWindow; }

void Tell(const char* text, const char* caption) { win::MessageBox(Owner(), text, caption, win::MB_OK); }

// The record of the selected row, or -1 after telling the pilot why not.
// Erasing calls the logbook empty only when it holds no record at all; the
// other buttons when it holds none of this pilot's.
int ChosenRecord(win::HWND page, const char* emptyCaption, const char* unselectedCaption,
                 bool anyRecordCounts = false) {
    // ShownCount is the row count of the last rebuild. This return leaves SelectedRecord as it
    // was, so callers must go by the returned value.
    if (LogbookRecords() == 0 || (!anyRecordCounts && FlightLog.ShownCount == 0)) {
        Tell(NoEntries, emptyCaption);
        return -1;
    }
    FlightLog.SelectedRecord = SelectedLogRecord(win::GetDlgItem(page, IdList));
    if (FlightLog.SelectedRecord < 0) Tell(SelectFirst, unselectedCaption);
    return FlightLog.SelectedRecord;
}

void RefreshList(win::HWND page) {
    win::HWND list = win::GetDlgItem(page, IdList);
    // FormatLogRow does not clear the list, so the old rows go first.
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    FormatLogRow(list);
    // The rebuild has just used PilotTotals for its walk, so the totals are set for the whole
    // logbook again before the grade is taken from them. An empty logbook passes -1.
    GetPilotTotals(LogbookRecords() - 1);
    GradeFromScore(PilotTotals.LevelAverage);
}

// A change made by the page or a dialog it opened goes to the file.
void StoreLogbook(win::HWND page) {
    RefreshList(page);
    WriteLogBin(0);
}

// The airline, its nodes and the logbook, with the run's first CSV copy.
void LoadPageData() {
    LoadAirline();
    if (Options.Percentnode > 0) LoadNodes();
    // The result can be ignored: a failed load leaves Count at 0 and the page shows no rows.
    LoadCareerLog();
}

void SetHeader(win::HWND page) {
    char text[200];
    std::snprintf(text, sizeof text, "%s flying for %s", Pilots.CurrentName, Airline.Name);
    win::SetDlgItemText(page, IdHeader, text);
}

// The caption names the order now in use, not the one a click would bring.
void CaptionOrderButton(win::HWND page) {
    win::SetDlgItemText(page, IdOrder, FlightLog.NewestFirst ? "Oldest Last" : "Oldest First");
}

void OpenPage(win::HWND page) {
    ReportWriteFailure();
    LoadPageData();
    SetHeader(page);
    win::HWND list = win::GetDlgItem(page, IdList);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    // The columns must exist before RefreshList puts cells into them.
    ListSetColumns(list, Columns, static_cast<int>(sizeof Columns / sizeof Columns[0]));
    win::SendMessage(list, win::LVM_SETEXTENDEDLISTVIEWSTYLE, win::LVS_EX_FULLROWSELECT, win::LVS_EX_FULLROWSELECT);
    RefreshList(page);
    win::SetDlgItemText(page, IdExplanation, Explanation);
    Enable(page, IdViewDetails, true);
    // The handlers of these buttons test LogEditAllowed again, so a command that arrives despite a
    // disabled button changes nothing.
    for (int id : {IdMarkExported, IdMarkUnexported, IdExport, IdErase}) Enable(page, id, LogEditAllowed != 0);
    CaptionOrderButton(page);
}

void EraseEntry(win::HWND page) {
    if (!LogEditAllowed) return;
    const int index = ChosenRecord(page, "Details", "Details", true);
    if (index < 0) return;
    const FlightRecord& r = Logbook.Records[index];
    char question[160];
    std::snprintf(question, sizeof question, "You are sure you want to erase flight %d %s to %s?", r.Logno, r.SRC,
                  r.DST);
    if (win::MessageBox(Owner(), question, "Erase Log Entry", win::MB_YESNO) != win::IDYES) return;
    EraseLogRecord(index);
    // EraseLogRecord has already written the files, so a redraw is enough here.
    RefreshList(page);
}

void MarkExport(win::HWND page, int state) {
    if (!LogEditAllowed) return;
    const int index = state ? ChosenRecord(page, "Mark Exported", "Details")
                            : ChosenRecord(page, "Details", "Unmark Exported");
    if (index < 0) return;
    // With 1 a record of Status 1 reads Sent; with 0 it reads Closed again, also when it was
    // Already Sent.
    Logbook.Records[index].VaState = static_cast<int8_t>(state);
    StoreLogbook(page);
}

// Runs a dialog of the page; what it changed in the logbook goes to the file.
void RunLogDialog(win::HWND page, int id, win::DLGPROC proc) {
    // Cleared first so that a mark left from earlier cannot cause a write. DialogBox returns after
    // the dialog has ended, so the test below sees what the dialog set.
    FlightLog.LogChanged = 0;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(id), Owner(), proc);
    if (FlightLog.LogChanged) {
        StoreLogbook(page);
        FlightLog.LogChanged = 0;
    }
}

void ViewDetails(win::HWND page) {
    if (FlightLog.DetailsOpen) return;
    // The index is not passed on; ChosenRecord has left it in FlightLog.SelectedRecord.
    if (ChosenRecord(page, "Details", "Details") < 0) return;
    RunLogDialog(page, 137, LogEntryDetailsProc);
}

void Export(win::HWND page) {
    if (!LogEditAllowed) return;
    // Answering No goes on to the VA export, which is also where an airline without routes goes
    // directly, with no question.
    if (AirlineHasRoutes == 1 &&
        win::MessageBox(Owner(),
                        "Click \"Yes\" if you want to export your flight profit/loss data to a .csv file.\nClick "
                        "\"No\" if you want to export your flights to your VA.",
                        "Export Question", win::MB_YESNO) == win::IDYES) {
        ExportProfit(WholeLogbook);
        return;
    }
    if (VaExport.Busy) return;
    RunLogDialog(page, 158, VaExportProc);
}

void FlipOrder(win::HWND page) {
    FlightLog.NewestFirst = !FlightLog.NewestFirst;
    CaptionOrderButton(page);
    RefreshList(page);
}

// The release text of a flight, whole lines only, at most the viewer's size.
void ReadReleaseLines(const char* path, char* out, size_t size) {
    out[0] = '\0';
    FILE* fp = path[0] ? win::OpenFile(path, "r") : nullptr;
    if (!fp) return;
    size_t used = 0;
    char line[ReleaseLineMax + 2];
    while (std::fgets(line, sizeof line, fp)) {
        const size_t n = std::strlen(line);
        // Stops before a line that would not fit together with its terminator: with size 32768 and
        // 32700 used, 67 characters still fit and 68 do not.
        if (used + n + 1 > size) break;
        // The terminator is copied too, so the text is complete after each line; the next line
        // overwrites that terminator.
        std::memcpy(out + used, line, n + 1);
        used += n;
    }
    std::fclose(fp);
}

void ViewRelease(win::HWND page) {
    // ReleaseView holds a single text, so a second viewer is refused while one is open.
    if (ReleaseView.ViewerOpen) return;
    const int index = ChosenRecord(page, "Dispatch Release", "Dispatch Release");
    if (index < 0) return;
    const FlightRecord& r = Logbook.Records[index];
    char path[2600] = "";
    // Names from the record and the airline file must stay inside Manifests.
    if (SafeFileNamePart(Airline.ShortName) && SafeFileNamePart(r.DST)) {
        char name[256];
        // For airline ABC and flight 12 to KDEN, Seq 3 gives ABC_release_12_3_KDEN.txt and Seq 0
        // gives ABC_release_12_KDEN.txt.
        if (r.Seq != 0)
            std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%d_%s.txt", Airline.ShortName, r.Logno, r.Seq,
                          r.DST);
        else
            std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%s.txt", Airline.ShortName, r.Logno, r.DST);
        DispatchDataFolder(path, sizeof path);
        // A path that did not fit is dropped; ReadReleaseLines then leaves the text empty and the
        // notice takes its place.
        if (BoundedCat(path, sizeof path, name) != 1) path[0] = '\0';
    } else {
        LogF("View Release refused: \"%s\" or \"%s\" cannot name a file.", Airline.ShortName, r.DST);
    }
    static_assert(ReleaseTextMax <= ReleaseTextSize, "the viewer holds the whole release");
    ReadReleaseLines(path, ReleaseView.Text, ReleaseTextMax);
    if (std::strlen(ReleaseView.Text) < ReleaseMinimum)
        scpy(ReleaseView.Text, sizeof ReleaseView.Text, "[Dispatch Release not available]");
    // A logged flight's release is never approved from here.
    ReleaseView.FlightNumber = -1;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(160), Owner(), DocumentViewerProc);
}

} // namespace

// A negative OutYear selects the plain stamp fields, with the sign taken off the year; otherwise
// the local fields are used. The result stays in Times until the next call.
void LogStampTexts(const FlightRecord& r, bool in) {
    if (r.OutYear < 0) {
        if (in) GetTimeText(std::abs(r.InYear), r.InDay, r.InHour, r.Min);
        else GetTimeText(-r.OutYear, r.OutDay, r.OutHour, r.LogOutMin);
        return;
    }
    if (in) GetTimeText(r.InYearLocal, r.InDayLocal, r.InHourLocal, r.InMinLocal);
    else GetTimeText(r.OutYearLocal, r.OutDayLocal, r.OutHourLocal, r.OutMinLocal);
    const size_t n = std::strlen(Times.TimeText);
    // The length test keeps an empty text from being indexed before its start.
    if (n > 0 && Times.TimeText[n - 1] == 'Z') Times.TimeText[n - 1] = 'L';
}

bool LoadCareerLog() {
    // A logbook not read leaves none: the pages never show (nor an edit
    // writes) the records of the airline loaded before.
    if (LoadLog() < 0) {
        Logbook.Count = 0;
        return false;
    }
    // Comes after the load has succeeded, so a failed load does not use up the one copy.
    if (Options.AutoAirlineLog > 0 && !CsvWritten) {
        WriteLogText();
        CsvWritten = 1;
    }
    return true;
}

int FormatLogRow(win::HWND list) {
    static int order[LogbookMax];
    const int rows = DisplayOrder(order);
    FlightLog.ShownCount = rows;
    // Must run before the rows are added, since AddRow reads Totals for the record and the one
    // before it.
    WalkTotals();
    for (int row = 0; row < rows; ++row) {
        // The record before is the neighbour in the logbook, not the row above, so the pay is the
        // same in both display orders. For record 0 it is -1, which AddRow takes as a total of 0.
        const int k = order[row];
        // The pay of a flight is its total less the total before it.
        AddRow(list, row, k, k - 1);
    }
    return rows;
}

// Works out the row order anew, which fits the list as long as neither the logbook nor NewestFirst
// has changed since the last rebuild. With several rows selected, the topmost counts.
int SelectedLogRecord(win::HWND list) {
    static int order[LogbookMax];
    const int rows = DisplayOrder(order);
    for (int row = 0; row < rows; ++row)
        if (win::SendMessage(list, win::LVM_GETITEMSTATE, static_cast<win::WPARAM>(row), win::LVIS_SELECTED) &
            win::LVIS_SELECTED)
            return order[row];
    return -1;
}

void EraseLogRecord(int index) {
    if (index < 0 || index >= LogbookRecords()) return;
    // The extended log is kept record for record beside the logbook: this
    // airline's and pilot's file is read before a removal (the table may
    // hold another's), so the two never fall out of step.
    if (AirlineHasRoutes == 1) LoadLogExtended();
    bool extendedRemoved = false;
    if (AirlineHasRoutes == 1 && ExtendedLog.Count >= 0) {
        const FlightRecord& r = Logbook.Records[index];
        // An extended log that is too short has nothing to remove; the logbook record is still
        // deleted below.
        if (index >= ExtendedLog.Count) {
            LogF("Request to delete Extended Log record %d of %d records cannot occur.", index, ExtendedLog.Count);
        } else {
            // The reference points into the logbook, so the record is logged here, before
            // DeleteLogRecord takes it out.
            LogF("Deleting Extended Log record %d.  Flight# %d from %s to %s - status = %d.", index, r.Logno, r.SRC,
                 r.DST, r.Status);
            extendedRemoved = DeleteExtendedRecord(index) == 1;
        }
    }
    DeleteLogRecord(index);
    WriteLogBin(0);
    if (extendedRemoved) {
        WriteLogExtended();
        ExportProfit(index);
    }
}

void ShowLogHeader(win::HWND page) {
    if (!page) return;
    char text[200];
    // Set before LoadPageData runs, so the airline's name is taken from Profile and not from the
    // data about to be loaded.
    std::snprintf(text, sizeof text, "Log for %s flying for %s", Pilots.CurrentName, Profile.CurrentAirline);
    win::SetDlgItemText(page, IdHeader, text);
    LoadPageData();
    RefreshList(page);
}

win::INT_PTR FlightLogProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG: OpenPage(page); return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        // The property sheet sends this when the page is about to become active, so the list is
        // loaded again for the pilot and airline current at that moment.
        if (hdr && hdr->code == win::PSN_SETACTIVE) ShowLogHeader(page);
        return 0;
    }
    case win::WM_HELP: return 1;
    case win::WM_COMMAND:
        switch (win::LOWORD(wParam)) {
        case IdErase: EraseEntry(page); return 1;
        case IdMarkExported: MarkExport(page, 1); return 1;
        case IdMarkUnexported: MarkExport(page, 0); return 1;
        case IdViewDetails: ViewDetails(page); return 1;
        case IdExport: Export(page); return 1;
        case IdOrder: FlipOrder(page); return 1;
        case IdViewRelease: ViewRelease(page); return 1;
        default: return 0;
        }
    default: return 0;
    }
}
