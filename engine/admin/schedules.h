#pragma once
// The Airline Schedule dialog (132) and the dialogs it opens: Scheduled
// Flight (144), the hub generator (145), Remove Hub (146) and the traffic
// import (147). All of them edit the schedule in memory (Schedule); only the
// schedule dialog's "Save" writes it.
#include <string>

#include "platform/win/dialog.h"

win::INT_PTR AirlineScheduleProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR ScheduledFlightProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR RemoveHubProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Partners' dialogs the schedule dialog opens.
win::INT_PTR HubScheduleProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR ImportFlightplansProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// The largest flight number of the schedule in memory, -1 when it is empty.
int HighestFlightNumber();

// Set by every edit of the schedule in memory, cleared by loading and saving.
extern int ScheduleChanged;
// The airline the schedule dialog works on: its official name (title and
// printout). The file name is Profile.CurrentAirline, set by the opener.
extern char ScheduleAirlineName[64];
// Scheduled Flight dialog: ScheduledFlightMode 0 adds, 1 changes the entry
// ScheduleSelected; ScheduledFlightIndex is the last entry it stored (-1 none).
extern int ScheduledFlightMode;
extern int ScheduleSelected;
extern int ScheduledFlightIndex;
// 1 while the Scheduled Flight dialog is open.
int ScheduledFlightOpen();

// What the schedule dialog loads and writes and which dialogs its "Import"
// and "Generate a Hub Schedule" buttons open: the current build's by
// default; another build gives its own. Editing (the hub and import
// dialogs) may run on that build's own table: Opening fills it from the
// schedule in memory before the dialog, Closed takes it back after and
// returns non-zero when the dialog changed it. Null hooks do nothing.
struct ScheduleDialogBuild {
    int (*Load)();
    int (*Write)();
    win::DLGPROC HubProc;
    win::DLGPROC ImportProc;
    void (*BeforeImport)();
    void (*EditorOpening)();
    int (*EditorClosed)();
    // Selects an airport (SelectedAirport) for the checks and the printout:
    // 1 found, -1 not, 0 no airport table.
    int (*CopyAirport)(char* icao);
};
extern const ScheduleDialogBuild CurrentScheduleBuild;
extern const ScheduleDialogBuild* ScheduleBuild;

// The list's sort: key 1..5 and direction, set by a click on a column
// (0-4 give keys 1-5, later columns key 1; the key in force flips the
// direction, a new one sorts ascending).
extern int ScheduleSortKey;
extern int ScheduleSortAscending;
void SortByColumn(int column);
// The notes under a schedule printout, three lines each ended by "\n".
extern const char ScheduleNoteLines[];

// Sorts the schedule in place: key 1 flight number, 2 departure, 3
// destination, 4 size class, 5 departure time; ascending 1 or 0. Stable.
void SortSchedule(int key, int ascending);
// Removes entry index, moving the later ones down. 1 removed, 0 not.
int RemoveFlightAt(int index);
// The same for the selected entry (ScheduleSelected).
int RemoveCurrentFlight();
// The list row of entry row: inserted, or its columns written again.
void AddScheduleRow(win::HWND list, int row);
void SetScheduleRowText(win::HWND list, int row);
// Builds the schedule printout (PrintBuffer's text) into *text. 1 built, 0
// abandoned (a departure airport not found).
int BuildSchedulePrintout(win::HWND owner, std::string* text);
