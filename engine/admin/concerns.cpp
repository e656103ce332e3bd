// The Areas of Concern page and the Appeal Penalties dialog.
#include "engine/admin/concerns.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/careerevents.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/flightlog.h"
#include "engine/admin/listview.h"
#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/career.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/airline.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"

// Fills a property page with the career entries that cost points, and runs the dialog where points
// are spent to lift a penalty from one flight. Both start with a career walk, which returns the
// balance and leaves its entries and totals in shared state for the code after it. That makes the
// order matter: the log is loaded, its records counted, the career walked, and then the totals are
// read. The page is refilled at each activation. The appeal dialog takes its own snapshot on
// opening and edits the flight record in memory once the pilot confirms.
const ConcernsPageBuild CurrentConcernsBuild = {CareerEvents, false};
int AppealOpen = 0;
win::HWND ConcernsWindow = nullptr;

namespace {

void AddLine(win::HWND page, const char* text) {
    win::SendDlgItemMessage(page, IDC_AOC_LIST, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
}

void Summary(win::HWND page, int balance) {
    const PilotTotalsState& t = PilotTotals;
    // Level counts from 0 and is shown plus one; the index is held to 0..9 for PayLevelTable. With
    // hours and a score, a Level of 12 reads row 9 and is shown as 10.
    const int i = t.Level < 0 ? 0 : (t.Level > 9 ? 9 : t.Level);
    char text[1024];
    if (t.TotalHours < 1 || t.LevelAverage < 0) {
        std::snprintf(text, sizeof text,
                      "You are pay level %d (%s - %d/hour) with no logged hours and no score.\nThese are areas of your "
                      "piloting skills that %s believes need improvement.\nYour current Quality Point balance is %d. %s",
                      t.Level + 1, PayLevelTable[i].Name, PayLevelTable[i].Pay, Airline.Name, balance,
                      BalanceWord(balance));
    } else {
        // The career walk leaves the grade of the last promotion in GradeText, so the grade for
        // the level average has to be worked out again just before it is printed.
        GradeFromScore(t.LevelAverage);
        std::snprintf(text, sizeof text,
                      "You are pay level %d (%s - %d/hour) with %d total hours and a level score of %d (%s).\nThese are "
                      "areas of your piloting skills that %s believes need improvement.\nYour current Quality Point "
                      "balance is %d. %s",
                      t.Level >= 10 ? 10 : t.Level + 1, PayLevelTable[i].Name, PayLevelTable[i].Pay, t.TotalHours,
                      t.LevelAverage, GradeText, Airline.Name, balance, BalanceWord(balance));
    }
    win::SetDlgItemText(page, IDC_AOC_SUMMARY, text);
}

// ---- Appeal Penalties ------------------------------------------------------

// The penalties of the shown flight as the dialog opened: the score sheet
// is scored again by every career walk, so the rows keep their own copy.
struct AppealRow {
    char Text[ScoreTextSize];
    int Cost;
    int32_t Mask[2];
};
// Row n of the list view is Rows[n], because Count grows only when a row is added to both.
// RemovePenalty uses the selected index directly, so anything that sorts or filters the list view
// must keep the two in step.
struct AppealDialogState {
    AppealRow Rows[ScoreItemMax];
    int Count;
    int Record;     // the logbook index of the flight, -1 none
    int Available;  // points the pilot may spend
};
AppealDialogState Appeal;

// The product is taken in 64 bits and then held to 0..INT32_MAX. A penalty of -15 at 20 points
// each costs 300; a rate of 0 makes every cost 0.
int CostOf(int points) {
    const int64_t cost = static_cast<int64_t>(std::llabs(points)) * Options.QpPerPenaltyPoint;
    if (cost > INT32_MAX) return INT32_MAX;
    if (cost < 0) return 0;
    return static_cast<int>(cost);
}

void OpenAppeal(win::HWND d) {
    ReportWriteFailure();
    AppealOpen = 1;
    const int records = LogbookRecords();
    const int balance = CareerEvents(records);
    // Must follow the career walk and come before CountTotal is read, since that total is what
    // earlier appeals have cost.
    GetPilotTotals(records - 1);
    Appeal.Available = AppealPointsAvailable(balance, PilotTotals.CountTotal);

    win::SetDlgItemText(d, IDC_APPEAL_LINE1, "Click on an item to appeal it.  Once a penalty has been removed");
    char text[160];
    // A rate of 0 means appeals are free, so the points sentence here and the Points column below
    // are both left out.
    if (Options.QpPerPenaltyPoint != 0)
        std::snprintf(text, sizeof text, "the change is permanent.  You have %d points available.", Appeal.Available);
    else
        scpy(text, sizeof text, "the change is permanent - it cannot be undone.");
    win::SetDlgItemText(d, IDC_APPEAL_LINE2, text);

    win::HWND list = win::GetDlgItem(d, IDC_APPEAL_LIST);
    win::SendMessage(list, win::LVM_SETEXTENDEDLISTVIEWSTYLE, win::LVS_EX_FULLROWSELECT, win::LVS_EX_FULLROWSELECT);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    static const ListColumn columns[] = {{"Item", 32}, {"Reason", 215}, {"Points", 50}};
    ListSetColumns(list, columns, Options.QpPerPenaltyPoint != 0 ? 3 : 2);

    Appeal.Count = 0;
    // An index outside the logbook becomes -1. The dialog then stays open with an empty list, and
    // RemovePenalty answers with its request to select a penalty.
    Appeal.Record = FlightLog.SelectedRecord >= 0 && FlightLog.SelectedRecord < records ? FlightLog.SelectedRecord : -1;
    if (Appeal.Record < 0) return;
    // Has to run after CareerEvents above, because that walk scores other flights into the same
    // ScoreSheet.
    ScoreFlight(Appeal.Record);
    for (int i = 0; i < ScoreSheet.Count && i < ScoreItemMax; ++i) {
        const ScoreItem& item = ScoreSheet.Items[i];
        // Lists items of kind 1 that have a text and a real negative score. ScoreNoPoints is
        // tested by itself so that the marker is never priced as a penalty.
        if (!item.Text[0] || item.Kind != 1 || item.Points >= 0 || item.Points == ScoreNoPoints) continue;
        AppealRow& row = Appeal.Rows[Appeal.Count];
        scpy(row.Text, sizeof row.Text, item.Text);
        row.Cost = CostOf(item.Points);
        // The masks are copied now because they are what RemovePenalty later sets in the flight
        // record, when ScoreSheet may hold another flight.
        row.Mask[0] = item.Waiver[0];
        row.Mask[1] = item.Waiver[1];
        char cell[32];
        std::snprintf(cell, sizeof cell, "%d", Appeal.Count + 1);
        ListSetCell(list, Appeal.Count, 0, cell, true);
        ListSetCell(list, Appeal.Count, 1, row.Text, false);
        if (Options.QpPerPenaltyPoint != 0) {
            std::snprintf(cell, sizeof cell, "%d", row.Cost);
            ListSetCell(list, Appeal.Count, 2, cell, false);
        }
        ++Appeal.Count;
    }
}

void CloseAppeal(win::HWND d) {
    AppealOpen = 0;
    win::EndDialog(d, win::IDOK);
}

void RemovePenalty(win::HWND d) {
    // Searching from -1 begins at the first row; a result of -1 means nothing is selected.
    const int row = static_cast<int>(win::SendDlgItemMessage(d, IDC_APPEAL_LIST, win::LVM_GETNEXTITEM,
                                                             static_cast<win::WPARAM>(-1), win::LVNI_SELECTED));
    if (row < 0 || row >= Appeal.Count || Appeal.Record < 0) {
        win::MessageBox(AdminShell.MainWindow, "You must select a penalty by clicking on its item number first",
                        "Confirm Appeal", win::MB_OK);
        return;
    }
    const AppealRow& item = Appeal.Rows[row];
    // A refusal returns without closing, so the pilot can pick a cheaper penalty. A cost equal to
    // the available points is accepted.
    if (Appeal.Available < item.Cost) {
        win::MessageBox(AdminShell.MainWindow, "You don't have enough points to erase that penalty", "Appeal Denied",
                        win::MB_OK);
        return;
    }
    FlightRecord& r = Logbook.Records[Appeal.Record];
    // The record keeps the spent points in 16 bits: an appeal whose cost
    // would not fit is refused rather than recorded short.
    if (static_cast<int64_t>(r.Carried16) + item.Cost > INT16_MAX) {
        // With 32500 points already on the flight, a cost of 300 gives 32800, above the limit of
        // 32767.
        win::MessageBox(AdminShell.MainWindow, "That penalty costs more points than this flight can record",
                        "Appeal Denied", win::MB_OK);
        return;
    }
    char question[160];
    if (Options.QpPerPenaltyPoint != 0)
        std::snprintf(question, sizeof question, "Are you sure you want to spend %d points to appeal '%s'?", item.Cost,
                      item.Text);
    else
        std::snprintf(question, sizeof question, "Are you sure you want to appeal '%s'?", item.Text);
    if (win::MessageBox(AdminShell.MainWindow, question, "Confirm Appeal", win::MB_YESNO) == win::IDYES) {
        // The bits are added with OR so that those set by earlier appeals on the same flight stay
        // set.
        r.Carried[0] |= item.Mask[0];
        r.Carried[1] |= item.Mask[1];
        r.Carried16 = static_cast<int16_t>(r.Carried16 + item.Cost);
        // The change so far is only in memory; this flag marks the log as changed.
        FlightLog.LogChanged = 1;
    }
    // Reached after Yes and No alike, so one opening settles at most one appeal. Available is not
    // reduced here; OpenAppeal works it out again next time.
    CloseAppeal(d);
}

}  // namespace

// Tested from the top down, so each limit belongs to the better word: -149 is still below average,
// -150 needs work, and -250 falls through to the last line.
const char* BalanceWord(int balance) {
    if (balance >= 600) return "This is outstanding!";
    if (balance >= 400) return "This is excellent.";
    if (balance >= 200) return "This is above average.";
    if (balance >= 0) return "This is average.";
    if (balance >= -149) return "This is below average.";
    if (balance >= -249) return "Your flight skills need work.";
    return "You need to improve your performance quickly.";
}

// A balance of 450 with a minimum of 200 and 100 already spent leaves 150. The result may be
// negative, and the 64-bit sum is clamped rather than wrapped.
int AppealPointsAvailable(int balance, int spent) {
    const int64_t a = static_cast<int64_t>(balance) - Options.QpMinimumToAppeal - spent;
    if (a > INT32_MAX) return INT32_MAX;
    if (a < INT32_MIN) return INT32_MIN;
    return static_cast<int>(a);
}

void ShowAreasOfConcern(win::HWND page) { ShowAreasOfConcern(page, CurrentConcernsBuild); }

void ShowAreasOfConcern(win::HWND page, const ConcernsPageBuild& build) {
    if (!page) return;
    char saved[sizeof Profile.CurrentAirline];
    // Kept across the loads below and put back at the end, so that showing the page leaves the
    // profile's current airline as it was.
    scpy(saved, sizeof saved, Profile.CurrentAirline);

    LoadAirline();
    if (Options.Percentnode > 0) LoadNodes();
    const bool logLoaded = LoadCareerLog();
    const int records = LogbookRecords();
    // Needs the log loaded and counted first. Without a walk the balance is 0 and CareerEventList
    // keeps its earlier entries.
    const int balance = build.career ? build.career(records) : 0;

    if (Pilots.Count < 1 || Pilots.CurrentId == -1) {
        win::SetDlgItemText(page, IDC_AOC_EMPLOYED, "You are not yet employed by an airline.");
    } else {
        char text[160];
        std::snprintf(text, sizeof text, "%s flying for %s", Pilots.CurrentName, Airline.Name);
        win::SetDlgItemText(page, IDC_AOC_EMPLOYED, text);
        GetPilotTotals(records - 1);
        // No summary of this logbook: none of another either.
        if (logLoaded && records >= 2)
            Summary(page, balance);
        else
            win::SetDlgItemText(page, IDC_AOC_SUMMARY, "");
    }

    win::SendDlgItemMessage(page, IDC_AOC_LIST, win::LB_RESETCONTENT, 0, 0);
    int shown = 0;
    for (int i = 0; i < CareerEventList.Count && i < CareerEventMax; ++i) {
        // Entries with zero or positive points are no concern and are skipped.
        if (CareerEventList.Entries[i].Points >= 0) continue;
        AddLine(page, CareerEventList.Entries[i].Text);
        ++shown;
    }
    // The list is never left empty: without a pilot name it explains itself, and otherwise the
    // wording depends on the build flag or on reaching 200 hours.
    if (shown == 0) {
        char text[256];
        if (!Pilots.CurrentName[0])
            scpy(text, sizeof text,
                 "(Any areas where you are not performing well are be shown here -- hopefully there will be none)");
        else if (build.alwaysNothingToComplain || PilotTotals.TotalHours >= 200)
            std::snprintf(text, sizeof text, "Congratulations!  %s has nothing to complain about.", Airline.Name);
        else
            std::snprintf(text, sizeof text, "Congratulations!  %s hasn't found anything to complain about.  Yet.",
                          Airline.Name);
        AddLine(page, text);
    }

    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, saved);
}

win::INT_PTR AreasOfConcernProc(win::HWND page, win::UINT message, win::WPARAM, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        // The page is filled on activation instead of at WM_INITDIALOG, so returning to the tab
        // shows the logbook as it is now.
        if (hdr && hdr->code == win::PSN_SETACTIVE) {
            ShowAreasOfConcern(page);
            ConcernsWindow = page;
        }
        // A dialog procedure passes its notification result through DWLP_MSGRESULT; 0 accepts the
        // activation.
        win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, 0);
        return 1;
    }
    case win::WM_COMMAND:
    case win::WM_HELP: return 1;
    default: return 0;
    }
}

win::INT_PTR AppealPenaltiesProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    std::snprintf(LogBuffer, sizeof LogBuffer, "DlgAppeal message = %d", static_cast<int>(message));
    switch (message) {
    case win::WM_INITDIALOG:
        OpenAppeal(d);
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        if (win::HIWORD(wParam) != win::BN_CLICKED) return 1;
        if (id == IDC_APPEAL_REMOVE) RemovePenalty(d);
        else if (id == win::IDOK || id == win::IDCANCEL) CloseAppeal(d);
        return 1;
    }
    default: return 0;
    }
}
