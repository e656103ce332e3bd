#pragma once
// The older Administrator's Flight Log page (dialog 136): the airline
// logbook as a list, with erasing, the exported marks, the virtual-airline
// export and the two list orders. Every change goes to the file at once.
#include "platform/win/window.h"

namespace legacy {

struct FlightLogPageState {
    int OldestLast;   // 1: the first row is the last record
    int Rows;
    int Selected;     // the record Log Entry Details shows, -1 none
};
extern FlightLogPageState FlightLogPage;

// Fills the list from the logbook in the page's order; the number of rows.
int FormatLogRow(win::HWND list);
// The logbook index of the selected row (the last selected one), -1 none.
int SelectedLogRecord(win::HWND list);
// Removes record index, moving the later ones down. 1; -1 for an index
// outside the table.
int EraseLogRecord(int index);

// Log Entry Details (dialog 137, LogEntryDetailsProc in pages.h): the
// record FlightLogPage.Selected with its flight data and score sheet.
void FormatLogDetails(win::HWND dialog, int index);

} // namespace legacy
