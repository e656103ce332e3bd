#pragma once
// The Flight Log page (dialog 136): the current pilot's flights of the
// airline logbook, one row each with the pilot's totals as of that flight,
// and the page's erase, mark, export, details and release buttons.
#include "platform/win/dialog.h"

struct FlightRecord;

// Page state for the run of the module or program.
struct FlightLogPageState {
    int NewestFirst;     // 1 lists the newest record first
    int ShownCount;      // rows of the current pilot
    int SelectedRecord;  // record index of the last resolved selection, -1 none
    // Set by a dialog the page opens (an appeal, the VA export) when it
    // changed the logbook in memory: the page writes it when the dialog ends.
    int LogChanged;
    int DetailsOpen;     // Log Entry Details is up
};
extern FlightLogPageState FlightLog;
void ResetFlightLogPage();

// Logbook edits (the page's erase, mark and export buttons and the appeal
// of Log Entry Details) are the Administrator program's: set unless the
// module clears it when it opens the Administrator, which there only views
// the logbook.
extern int LogEditAllowed;

// FlightLogProc: engine/admin/pages.h; ShowLogHeader: engine/admin/pending.h.

// Times.DateText and Times.TimeText of record r's out or in stamp, in the
// clock the record asks for (a local time ends in "L", not "Z").
void LogStampTexts(const FlightRecord& r, bool in);

// Rebuilds every row of the list; the number of rows.
int FormatLogRow(win::HWND list);
// The record index of the selected row, -1 when none is selected.
int SelectedLogRecord(win::HWND list);

// Removes logbook record index (and its extended-log record when the
// airline's economics are kept), writes what changed and rebuilds the
// profit file from there. The page's "Erase Entry" after its question.
void EraseLogRecord(int index);
