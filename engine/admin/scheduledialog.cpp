// The Airline Schedule dialog (132): lists, sorts, edits, prints and saves
// the schedule of the airline on the Airline Definitions page, and the
// Remove Hub dialog (146). Edits stay in memory until "Save".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/admin/hubgenerator.h"
#include "engine/admin/listview.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/print.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/admin/trafficimport.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

int ScheduleChanged = 0;
char ScheduleAirlineName[64] = "";

// The initialiser is positional, so its order must follow the struct. The two null entries are
// EditorOpening and EditorClosed: with this table the hub and import dialogs need no copying in or
// out around them, and RunEditor skips both calls.
const ScheduleDialogBuild CurrentScheduleBuild = {LoadSchedule, WriteSchedule, HubScheduleProc, ImportFlightplansProc,
                                                  ClearTrafficImportLists, nullptr, nullptr, CopyAirport};
const ScheduleDialogBuild* ScheduleBuild = &CurrentScheduleBuild;

// Kept for the run: key 1 ascending at start; opening goes back to key 1
// and keeps the direction.
int ScheduleSortKey = 1;
int ScheduleSortAscending = 1;

const char ScheduleNoteLines[] =
    "Notes:  Weekday codes are:  M=Monday T=Tuesday W=Wednesday R=Thursday F=Friday  S=Saturday U=Sunday.\n"
    "        Mileage is printed after each destination. 'Min A/C' is the minimum sized aircraft volume class\n"
    "        required for the flight, 'All' means any sized aircraft.\n";

void SortByColumn(int column) {
    // Columns past 4 share key 1. With key 2 in force, a click on column 7 sorts by flight number
    // ascending, and a second click there finds key 1 in force and turns the direction round.
    const int key = column >= 0 && column <= 4 ? column + 1 : 1;
    if (key == ScheduleSortKey) {
        ScheduleSortAscending = !ScheduleSortAscending;
    } else {
        ScheduleSortKey = key;
        ScheduleSortAscending = 1;
    }
}

namespace {

constexpr int ListId = 1000;
constexpr int TitleId = 1112;
// Indexed by MinSizeClass, 0 to 4. The two tables differ just at 0, which the list shows as "None"
// and the printout as "All", so the callers bring the class into range before they index.
const char* const ClassNames[5] = {"None", "Small", "Medium", "Large", "Heavy"};
const char* const PrintClassNames[5] = {"All", "Small", "Medium", "Large", "Heavy"};

const char* const NoteLines = ScheduleNoteLines;

win::HWND List(win::HWND d) { return win::GetDlgItem(d, ListId); }

void EnableSave(win::HWND d, bool on) { win::EnableWindow(win::GetDlgItem(d, 1), on ? 1 : 0); }

// Gives a negative, zero or positive result for ascending order; SortSchedule turns the sense
// round for descending. The number keys compare twice instead of subtracting, so extreme values
// can't overflow. An unknown key falls back to the flight number.
int Compare(const ScheduleEntry& a, const ScheduleEntry& b, int key) {
    switch (key) {
    case 2: return std::strcmp(a.From, b.From);
    case 3: return std::strcmp(a.To, b.To);
    case 4: return (a.MinSizeClass > b.MinSizeClass) - (a.MinSizeClass < b.MinSizeClass);
    // A negative time, shown as an empty cell, is less than 0000, so flights without a time come
    // first in ascending order.
    case 5: return (a.DepartureTime > b.DepartureTime) - (a.DepartureTime < b.DepartureTime);
    default: return (a.FlightNumber > b.FlightNumber) - (a.FlightNumber < b.FlightNumber);
    }
}

void SetCell(win::HWND list, int row, int column, const char* text, bool insert) {
    ListSetCell(list, row, column, text, insert);
}

void InsertColumns(win::HWND list) {
    static constexpr ListColumn Columns[11] = {{"Flight", 50},   {"From", 50},     {"To", 50},    {"Min A/C", 60},
                                               {"Time", 50},     {"Weekdays", 70}, {"Leg 2", 50}, {"Leg 3", 50},
                                               {"Leg 4", 50},    {"Leg 5", 50},    {"Leg 6", 50}};
    ListSetColumns(list, Columns, 11);
}

} // namespace

// Uses one index for both the list row and the schedule entry, so it is right only while the list
// and Schedule.Entries stand in the same order. The row must already exist in the list and be
// below Schedule.Count, as neither is checked here.
void SetScheduleRowText(win::HWND list, int row) {
    const ScheduleEntry& e = Schedule.Entries[row];
    char text[32];
    std::snprintf(text, sizeof text, "%d", e.FlightNumber);
    SetCell(list, row, 0, text, false);
    SetCell(list, row, 1, e.From, false);
    SetCell(list, row, 2, e.To, false);
    const int size = e.MinSizeClass >= 0 && e.MinSizeClass <= 4 ? e.MinSizeClass : 0;
    // The aircraft type takes the place of the size class when the entry is marked Expanded and
    // the type isn't empty. A class outside 0 to 4 was turned into 0 above and reads "None".
    SetCell(list, row, 3, e.Expanded && e.AircraftType[0] ? e.AircraftType : ClassNames[size], false);
    // The buffer still holds the flight number. Without this reset an entry with a negative
    // departure time would show its flight number in the Time column.
    text[0] = '\0';
    // Four digits with leading zeros: 830 is shown as "0830" and 5 as "0005".
    if (e.DepartureTime >= 0) std::snprintf(text, sizeof text, "%04d", e.DepartureTime);
    SetCell(list, row, 4, text, false);
    SetCell(list, row, 5, e.Days, false);
    // The five further stops fill columns 6 to 10, "Leg 2" to "Leg 6"; the destination in column 2
    // is the first leg.
    for (int k = 0; k < 5; ++k) SetCell(list, row, 6 + k, e.Legs[k], false);
}

void AddScheduleRow(win::HWND list, int row) {
    // Inserting column 0 creates the row. The text calls that follow pass insert as false and
    // write into this existing row, so the order of the two steps matters.
    ListSetCell(list, row, 0, "", true);
    SetScheduleRowText(list, row);
}

namespace {

// Sorts the entries themselves and then builds the list anew from them, which makes row i show
// entry i. The code that turns a selected row into an entry index relies on that. The rebuild
// drops the user's selection.
void FillScheduleList(win::HWND d) {
    SortSchedule(ScheduleSortKey, ScheduleSortAscending);
    win::HWND list = List(d);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < Schedule.Count; ++i) AddScheduleRow(list, i);
}

// The last selected row, -1 when none.
int SelectedRow(win::HWND d) {
    win::HWND list = List(d);
    const int rows = static_cast<int>(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0));
    int row = -1;
    // The loop runs to the end without stopping at a hit, so with several rows selected the
    // highest one is returned.
    for (int i = 0; i < rows; ++i)
        if (win::SendMessage(list, win::LVM_GETITEMSTATE, static_cast<win::WPARAM>(i), win::LVIS_SELECTED) &
            win::LVIS_SELECTED)
            row = i;
    // A row without an entry behind it counts as no selection, so callers may use a result of 0 or
    // more as an index into Schedule.Entries.
    return row < Schedule.Count ? row : -1;
}

// The selection "Change Flight" and "Delete Flight" need; -1 after telling
// the pilot there is none.
int NeedSelection(win::HWND d, const char* caption) {
    if (Schedule.Count <= 0) {
        win::MessageBox(d, "You don't have any schedule entries yet.", caption, win::MB_OK);
        return -1;
    }
    const int row = SelectedRow(d);
    if (row < 0) win::MessageBox(d, "Click on a flight number to select it first", caption, win::MB_OK);
    return row;
}

// Runs a dialog that may edit the schedule; true when it did.
// With own is the build's hook around it (its own table).
bool RunEditor(win::HWND d, int dialog, win::DLGPROC proc, win::INT_PTR* result = nullptr, bool own = false) {
    const int before = ScheduleChanged;
    // Clearing the mark first lets its value after the dialog tell whether this one dialog edited
    // something, apart from earlier unsaved edits.
    ScheduleChanged = 0;
    if (own && ScheduleBuild->EditorOpening) ScheduleBuild->EditorOpening();
    // DialogBox is modal and returns once the dialog has ended, so the hook below sees the
    // finished edits.
    const win::INT_PTR r = win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(dialog), d, proc);
    if (result) *result = r;
    if (own && ScheduleBuild->EditorClosed && ScheduleBuild->EditorClosed()) ScheduleChanged = 1;
    const bool changed = ScheduleChanged != 0;
    // Joins the earlier mark with the new one. If the schedule was already changed and this dialog
    // is cancelled, changed is false and the caller leaves its list alone, but ScheduleChanged
    // goes back to non-zero and the earlier edits still count as unsaved.
    ScheduleChanged = before || changed;
    if (changed) EnableSave(d, true);
    return changed;
}

// Writes the schedule when it changed. True when nothing is left unsaved.
bool Save(win::HWND d) {
    if (!ScheduleChanged) return true;
    // The entries are put in ascending flight number order before writing, so the column the user
    // last clicked has no effect on the order that is written.
    SortSchedule(1, 1);
    if (ScheduleBuild->Write() != 1) {
        // The edits stay in memory and the dialog open, so nothing is lost
        // without the pilot knowing.
        FillScheduleList(d);
        win::MessageBox(d, "The schedule was not saved: its file could not be written (the log has the reason).",
                        "Schedule", win::MB_OK);
        return false;
    }
    // The list isn't refilled here although the entries were sorted again; both callers close the
    // dialog straight after a successful save.
    ScheduleChanged = 0;
    return true;
}

void OpenScheduleDialog(win::HWND d) {
    ReportWriteFailure();
    char title[128];
    std::snprintf(title, sizeof title, "Schedule for %s", ScheduleAirlineName);
    win::SetDlgItemText(d, TitleId, title);
    win::HWND list = List(d);
    // The columns have to exist before FillScheduleList writes cells into them.
    InsertColumns(list);
    ScheduleBuild->Load();
    ScheduleSortKey = 1;
    // Puts the loaded entries in ascending order first. If the kept direction is descending,
    // FillScheduleList sorts once more, and entries with equal flight numbers keep the order they
    // were loaded in.
    SortSchedule(1, 1);
    // Cleared after loading, so nothing done up to here makes the freshly opened schedule count as
    // edited.
    ScheduleChanged = 0;
    FillScheduleList(d);
    // A mask of 0 makes the control take the given value as its whole extended style, so a further
    // style has to be added to this same call.
    win::SendMessage(list, win::LVM_SETEXTENDEDLISTVIEWSTYLE, 0, win::LVS_EX_FULLROWSELECT);
    EnableSave(d, false);
}

void ColumnClick(win::HWND d, int column) {
    SortByColumn(column);
    FillScheduleList(d);
}

// Prints the entries in the order they have in memory, which is the order of the list on screen.
// If building is abandoned, PrintBuffer keeps its earlier text and no print is started.
void PrintSchedule(win::HWND d) {
    std::string text;
    if (!BuildSchedulePrintout(d, &text)) return;
    PrintBuffer = text;
    PrintText(win::ResourceModule("admin"), d);
}

// Carries out one button of the schedule dialog. Branches that edit must leave three things in
// step: the entries, the list rows and the state of the Save button, which RunEditor handles for
// the dialogs it runs.
void Command(win::HWND d, int id) {
    switch (id) {
    case 1087: {
        if (ScheduledFlightOpen()) return;
        ScheduledFlightMode = 0;
        // The entry count tells whether flights were added. If it grew, the whole list is filled
        // again, because the sort decides where a new flight belongs.
        const int before = Schedule.Count;
        RunEditor(d, 144, ScheduledFlightProc);
        if (Schedule.Count != before) FillScheduleList(d);
        return;
    }
    case 1088: {
        if (ScheduledFlightOpen()) return;
        const int row = NeedSelection(d, "Details");
        if (row < 0) return;
        ScheduledFlightMode = 1;
        ScheduleSelected = row;
        if (RunEditor(d, 144, ScheduledFlightProc) && ScheduledFlightIndex >= 0 && ScheduledFlightIndex < Schedule.Count)
            SetScheduleRowText(List(d), ScheduledFlightIndex);
        return;
    }
    case 1089: {
        const int row = NeedSelection(d, "Delete Flight");
        if (row < 0) return;
        ScheduleSelected = row;
        // Entry and list row are taken out at the same index, so the ones behind both move up by
        // one and still match without a refill.
        RemoveCurrentFlight();
        win::SendMessage(List(d), win::LVM_DELETEITEM, static_cast<win::WPARAM>(row), 0);
        ScheduleChanged = 1;
        EnableSave(d, true);
        return;
    }
    case 1090:
        if (win::MessageBox(d, "Are you sure you want to delete all flights in this schedule?", "Schedule Delete",
                            win::MB_YESNO) != win::IDYES)
            return;
        // Setting the count to 0 empties the schedule. The old entries remain in the array beyond
        // the count, where the loops here don't reach them.
        Schedule.Count = 0;
        ScheduleChanged = 1;
        FillScheduleList(d);
        EnableSave(d, true);
        return;
    case 1091: PrintSchedule(d); return;
    case 1092:
        // Runs without the build's editor hooks, since RemoveHub works on Schedule directly. One
        // run can take out many rows, hence the full refill.
        if (RunEditor(d, 146, RemoveHubProc)) FillScheduleList(d);
        return;
    case 1113:
        // This hook belongs to the import alone and runs ahead of EditorOpening, which RunEditor
        // calls for both the import and the hub dialog.
        if (ScheduleBuild->BeforeImport) ScheduleBuild->BeforeImport();
        if (RunEditor(d, 147, ScheduleBuild->ImportProc, nullptr, true)) FillScheduleList(d);
        return;
    case 1114:
        if (HubDialogOpen) return;
        if (RunEditor(d, 145, ScheduleBuild->HubProc, nullptr, true)) FillScheduleList(d);
        return;
    case 1:
        // With nothing changed Save returns true at once and the dialog just closes. After a
        // failed write it stays open.
        if (Save(d)) win::EndDialog(d, 1);
        return;
    case 2:
        if (ScheduleChanged) {
            if (win::MessageBox(d, "Do you want to save your schedule changes?", "Schedule Changed", win::MB_YESNO) ==
                win::IDYES) {
                // Choosing to save and then failing must not close the dialog, or the edits would
                // go without the user having another try.
                if (!Save(d)) return;
            } else {
                // Declining loads the schedule again, because the edits were made directly in
                // Schedule and would otherwise still be in memory after the dialog has closed.
                ScheduleBuild->Load();
                SortSchedule(1, 1);
                ScheduleChanged = 0;
            }
        }
        win::EndDialog(d, 0);
        return;
    default: return;
    }
}

// ---------------------------------------------------------------- Remove Hub

bool ReturnsTo(const ScheduleEntry& e, const char* hub) {
    if (!std::strcmp(e.To, hub)) return true;
    for (int k = 0; k < 5; ++k)
        if (e.Legs[k][0] && !std::strcmp(e.Legs[k], hub)) return true;
    return false;
}

// The format must hold exactly one %s, which takes the hub. The same text goes to the log and to
// the message box.
int HubMessage(win::HWND d, const char* format, const char* hub) {
    char text[200];
    std::snprintf(text, sizeof text, format, hub);
    LogMessage(text);
    win::MessageBox(d, text, "Remove", win::MB_OK);
    return 0;
}

void RemoveHub(win::HWND d) {
    char hub[8] = "";
    // The limit of 6 counts the closing zero, so up to five characters arrive. That one extra
    // character lets the length test refuse "KLAXX"; with a limit of 5 it would be cut to "KLAX"
    // and accepted as another airport.
    win::GetDlgItemText(d, 1018, hub, 6);
    MakeUpper(hub);
    const size_t n = std::strlen(hub);
    if (n < 2 || n > 4) {
        win::MessageBox(d, "The Hub must be a valid Airport ICAO code", "Input Error", win::MB_OK);
        return;
    }
    // The three results part here: 1 goes on, -1 is an unknown airport and ends the attempt, and 0
    // means no airport table, so the database check runs and the lookup is tried once more.
    int found = ScheduleBuild->CopyAirport(hub);
    if (found == 0) {
        if (AirportDatabaseCheck(d, "DlgR", "Flights") != 1) return;
        if (ScheduleBuild->CopyAirport(hub) != 1) {
            HubMessage(d, "The hub ICAO ( %s ) was not found in the Airline's database. Rem0", hub);
            return;
        }
    } else if (found == -1) {
        HubMessage(d, "The hub ICAO ( %s ) was not found in the Airline's database. Rem-1", hub);
        return;
    }
    char question[160];
    std::snprintf(question, sizeof question, "Are you sure you want to completely remove all flights from or to %s?", hub);
    if (win::MessageBox(d, question, "Remove Confirm", win::MB_YESNO) != win::IDYES) {
        // Answering No also closes the Remove Hub dialog. No entry has been touched by then and
        // ScheduleChanged is still clear, so the schedule dialog won't refill its list.
        win::EndDialog(d, 0);
        return;
    }
    const bool onlyReturning = win::IsDlgButtonChecked(d, 1067) == win::BST_CHECKED;
    for (;;) {
        // Each pass searches from the start again, because a removal shifts the later entries. A
        // pass that doesn't leave the loop removes at least one entry, so the loop must end.
        int i = 0;
        while (i < Schedule.Count && std::strcmp(Schedule.Entries[i].From, hub) != 0) ++i;
        if (i >= Schedule.Count) break;
        // The return flight is the entry right after its outbound one (the
        // hub generator's layout): that entry itself goes, never another of
        // the same number elsewhere in the schedule.
        const bool returning = i + 1 < Schedule.Count && ReturnsTo(Schedule.Entries[i + 1], hub);
        if (onlyReturning && !returning) break;
        RemoveFlightAt(i);
        // The same index is right for the second removal: with the outbound flight at 3 and its
        // return at 4, removing 3 moves the return down to 3.
        if (returning) RemoveFlightAt(i);
        ScheduleChanged = 1;
    }
    win::EndDialog(d, 1);
}

// ---------------------------------------------------------------- printout

void PrintScheduleHeader(std::string& out, int& page) {
    // The form feed goes before each page but the first, so the printout neither starts with an
    // empty page nor ends with one.
    if (page > 1) out += '\f';
    char line[256];
    std::snprintf(line, sizeof line,
                  "                           ***  %s Schedule  ***                          Page %d\n\n\n",
                  ScheduleAirlineName, page);
    out += line;
    out += "Flight  From  Time   Days    Leg 1     Leg 2     Leg 3     Leg 4     Leg 5     Leg 6     Min A/C\n\n";
    // The page number advances here, through the reference, so the caller need only call again for
    // the next page.
    ++page;
}

// Selects the departure for the printout; false when it is abandoned.
bool PrintDeparture(win::HWND d, char* icao) {
    char text[200];
    int found = ScheduleBuild->CopyAirport(icao);
    if (found == 0) {
        if (AirportDatabaseCheck(d, "DlgSc", "Schedule") != 1) return false;
        found = ScheduleBuild->CopyAirport(icao);
        if (found != 1) {
            std::snprintf(text, sizeof text, "The Departure ICAO ( %s ) was not found in the Airline's database. Sch0", icao);
            LogMessage(text);
            win::MessageBox(d, text, "Schedule", win::MB_OK);
            return false;
        }
    }
    if (found == -1) {
        std::snprintf(text, sizeof text, "The Departure ICAO ( %s ) was not found in the Airline's database. Sch-1", icao);
        LogMessage(text);
        win::MessageBox(d, text, "Schedule", win::MB_OK);
        return false;
    }
    return true;
}


} // namespace

void SortSchedule(int key, int ascending) {
    // Brings a count outside 0 to ScheduleMax into range, so the copying below stays inside the
    // array.
    const int n = Schedule.Count < 0 ? 0 : Schedule.Count > ScheduleMax ? ScheduleMax : Schedule.Count;
    // A stable sort gives what passes of neighbour swaps give, without their
    // square over a long schedule. The entries' order is sorted, then they
    // move once through a table kept for it: sorting the entries themselves
    // moved them at every pass and took a new buffer of them at every sort.
    static std::vector<int> order;
    static std::vector<ScheduleEntry> moved;
    order.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [key, ascending](int a, int b) {
        const int c = Compare(Schedule.Entries[a], Schedule.Entries[b], key);
        // Descending order turns the comparison round instead of reversing the sorted result.
        // Equal entries compare as false in both directions, as the sort requires, so two flights
        // numbered 100 keep their order either way.
        return ascending ? c < 0 : c > 0;
    });
    if (moved.size() < static_cast<size_t>(n)) moved.resize(static_cast<size_t>(n));
    // Entries are gathered in the second table first. Writing them straight into Schedule.Entries
    // would overwrite some that are still to be read.
    for (int i = 0; i < n; ++i) moved[static_cast<size_t>(i)] = Schedule.Entries[order[static_cast<size_t>(i)]];
    // The table grows but doesn't shrink, so after a longer schedule it holds leftovers past n.
    // Copying exactly n entries keeps them out.
    std::copy(moved.begin(), moved.begin() + n, Schedule.Entries);
}

int RemoveCurrentFlight() { return RemoveFlightAt(ScheduleSelected); }

// Leaves ScheduleChanged and the list alone; the caller has to see to both. An index out of range,
// including any index into an empty schedule, changes nothing and returns 0.
int RemoveFlightAt(int index) {
    if (index < 0 || index >= Schedule.Count) return 0;
    // Source and target overlap, which memmove allows. With 5 entries and index 1, the 3 entries
    // from 2 on move down by one; for the last entry the size is 0 and just the count drops.
    std::memmove(&Schedule.Entries[index], &Schedule.Entries[index + 1],
                 sizeof(ScheduleEntry) * static_cast<size_t>(Schedule.Count - index - 1));
    --Schedule.Count;
    return 1;
}

// Writes one line per flight in the present entry order, with the miles of each leg after its
// stop. The text is gathered in a local string and handed over at the end, so *text is untouched
// when the printout is abandoned.
int BuildSchedulePrintout(win::HWND owner, std::string* text) {
    std::string out;
    int page = 1, lines = 0;
    OpenProgress("Printing...please wait", Schedule.Count);
    PrintScheduleHeader(out, page);
    for (int i = 0; i < Schedule.Count; ++i) {
        const ScheduleEntry& e = Schedule.Entries[i];
        char icao[8];
        scpy(icao, sizeof icao, e.From);
        if (!PrintDeparture(owner, icao)) {
            // The progress display was opened before the loop, so this early exit has to close it
            // too.
            CloseProgress();
            return 0;
        }
        // The departure's position is copied now, because each stop looked up below replaces
        // SelectedAirport.
        double lat = SelectedAirport.Lat, lon = SelectedAirport.Lon;
        char days[16];
        // A 0 anywhere in the day codes stands for all days and outweighs other digits. Otherwise
        // 1 to 7 become letters from Monday on, so "135" prints as "MWF"; other characters stay as
        // they are.
        if (std::strchr(e.Days, '0')) {
            scpy(days, sizeof days, "All");
        } else {
            scpy(days, sizeof days, e.Days);
            for (char* p = days; *p; ++p)
                if (*p >= '1' && *p <= '7') *p = "MTWRFSU"[*p - '1'];
        }
        char stops[6][24];
        // The destination goes in front of the further stops, so it prints under "Leg 1" and the
        // distances add up in flying order.
        const char* names[6] = {e.To, e.Legs[0], e.Legs[1], e.Legs[2], e.Legs[3], e.Legs[4]};
        for (int k = 0; k < 6; ++k) {
            stops[k][0] = '\0';
            // An empty stop leaves its column blank and doesn't move the starting point of the
            // next distance.
            if (!names[k][0]) continue;
            char stop[8];
            scpy(stop, sizeof stop, names[k]);
            int miles = 0;
            if (ScheduleBuild->CopyAirport(stop) == 1) {
                miles = GetDistance(lat, lon, SelectedAirport.Lat, SelectedAirport.Lon, 0.0);
                // The stop just reached becomes the start of the next leg. A stop that isn't found
                // prints with 0 miles and leaves the start alone, so the next distance is measured
                // from the last airport that was found.
                lat = SelectedAirport.Lat;
                lon = SelectedAirport.Lon;
            }
            std::snprintf(stops[k], sizeof stops[k], "%s/%d", names[k], miles);
        }
        const int size = e.MinSizeClass >= 0 && e.MinSizeClass <= 4 ? e.MinSizeClass : 0;
        const char* minAc = e.Expanded && e.AircraftType[0] ? e.AircraftType : PrintClassNames[size];
        // Four blanks, as wide as a printed time, keep the later columns aligned for flights
        // without one.
        char time[16] = "    ";
        if (e.DepartureTime >= 0) std::snprintf(time, sizeof time, "%04d", e.DepartureTime);
        char line[400];
        std::snprintf(line, sizeof line, " %04d   %-4s  %s   %-7s %-9s %-9s %-9s %-9s %-9s %-9s  %s\n", e.FlightNumber,
                      e.From, time, days, stops[0], stops[1], stops[2], stops[3], stops[4], stops[5], minAc);
        out += line;
        ++lines;
        if (lines % 6 == 0) SetProgress(i + 1);
        // A page holds 60 flights and ends with the notes. The counter then restarts, so 130
        // flights give pages of 60, 60 and 10.
        if (lines == 60) {
            out += "\n\n";
            out += NoteLines;
            lines = 0;
            // A page header only when another line follows.
            if (i + 1 < Schedule.Count) PrintScheduleHeader(out, page);
        }
    }
    // Adds the notes to a last page that isn't full. After exactly 120 flights the counter is 0
    // and the notes aren't printed twice; an empty schedule gets the header alone.
    if (lines > 0) {
        out += "\n\n";
        out += NoteLines;
    }
    CloseProgress();
    *text = std::move(out);
    return 1;
}

win::INT_PTR AirlineScheduleProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        OpenScheduleDialog(d);
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (hdr && hdr->idFrom == ListId && hdr->code == win::LVN_COLUMNCLICK) {
            ColumnClick(d, reinterpret_cast<const win::NMLISTVIEW*>(lParam)->iSubItem);
            return 1;
        }
        return 0;
    }
    case win::WM_COMMAND:
        // Other notifications from controls, such as focus changes, are dropped here. Ids 1 and 2
        // pass whatever their code is; Windows also sends these two for Enter and Escape.
        if (win::HIWORD(wParam) == win::BN_CLICKED || win::LOWORD(wParam) <= 2) Command(d, win::LOWORD(wParam));
        return 1;
    default: return 0;
    }
}

win::INT_PTR RemoveHubProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        // The box starts checked, so RemoveHub limits itself to flights with a return unless the
        // user clears it.
        win::CheckDlgButton(d, 1067, win::BST_CHECKED);
        return 1;
    case win::WM_COMMAND:
        if (win::LOWORD(wParam) == 1) RemoveHub(d);
        else if (win::LOWORD(wParam) == 2) win::EndDialog(d, 0);
        return 1;
    default: return 0;
    }
}
