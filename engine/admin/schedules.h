#pragma once
// The Airline Schedule dialog (132) and the dialogs it opens: Scheduled
// Flight (144), the hub generator (145), Remove Hub (146) and the traffic
// import (147). All of them edit the schedule in memory (Schedule); only the
// schedule dialog's "Save" writes it.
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

// Sorts the schedule in place: key 1 flight number, 2 departure, 3
// destination, 4 size class, 5 departure time; ascending 1 or 0. Stable.
void SortSchedule(int key, int ascending);
// Removes entry index, moving the later ones down. 1 removed, 0 not.
int RemoveFlightAt(int index);
// Builds the schedule printout into text (at most size bytes with the
// terminator). 1 built, 0 abandoned (a departure airport not found, or the
// text full).
int BuildSchedulePrintout(char* text, int size);
