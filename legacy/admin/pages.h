#pragma once
// The older Administrator's sheet: its eight pages and the dialogs they
// open. In namespace legacy, beside the current Administrator's routines
// of the same names.
#include "platform/win/dialog.h"

namespace legacy {

using PageProcType = win::INT_PTR(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

// Pages, in the sheet's order: 1200, 1210, 162, 136, 107, 130, 131, 155.
PageProcType AchievementsPageProc;
PageProcType AreasOfConcernPageProc;
PageProcType FlightDispatchPageProc;
PageProcType FlightLogPageProc;
PageProcType OptionsPageProc;
PageProcType AirlinePageProc;
PageProcType AircraftPageProc;
PageProcType LoadMapsPageProc;

// Dialogs the pages open.
PageProcType AutoloadControlsProc;        // from the aircraft page
PageProcType WeatherOptionsProc;          // from the options page
PageProcType ConfigureVirtualAirlineProc; // dialog 159
PageProcType GenerateHubProc;             // dialog 145
PageProcType ImportTrafficToolsProc;      // dialog 147
PageProcType AirlineScheduleProc;         // dialog 132, from the airline page
PageProcType LogEntryDetailsProc;         // dialog 137, from the flight log
PageProcType VaExportProc;                // dialog 158, from the flight log
PageProcType EmploymentApplicationProc;   // dialog 139
PageProcType ChangeAirlinePilotProc;      // dialog 140
PageProcType GettingStartedProc;          // dialog 149
// Set by the virtual-airline export when it marked records exported.
extern int VaExportMarked;

} // namespace legacy
