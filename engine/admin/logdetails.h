#pragma once
// Log Entry Details (dialog 137): one logbook flight in full, its score
// sheet (or its plan while it is open), the VA flight number, the appeal
// and the economics recalculation from this flight on. Shows the record
// FlightLog.SelectedRecord (engine/admin/flightlog.h).
#include "platform/win/dialog.h"

win::INT_PTR LogEntryDetailsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Fills the list box with the score sheet of record index when it is
// closed, else with its plan.
void FormatLogDetails(win::HWND listBox, int index);
// The stage of the open flight in the cockpit: the module evaluates its
// stage variable; elsewhere 0 (the flight awaits the pilot).
int LiveFlightStage();
