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
PageProcType LogEntryDetailsProc;         // dialog 137, from the flight log
PageProcType VaExportProc;                // dialog 158, from the flight log
PageProcType EmploymentApplicationProc;   // dialog 139
PageProcType ChangeAirlinePilotProc;      // dialog 140
PageProcType GettingStartedProc;          // dialog 149
// Set by the virtual-airline export when it marked records exported.
extern int VaExportMarked;

// Pilot dialogs the options page opens: 133 "Change Pilot Profile", 134
// "New Pilot" (for the pilot at index PilotDialogSlot; PilotDialogAdded set
// when it added one), 154 "Delete Pilot" (PilotDialogDeleted set when it
// deleted one), over the older pilot table.
PageProcType ChangePilotProc;
PageProcType NewPilotProc;
PageProcType DeletePilotProc;
extern int PilotDialogSlot;
extern int PilotDialogAdded;
extern int PilotDialogDeleted;

// Routines of the other pages the shell and the options page call.
int ListAirlineFiles(const char* root);      // the Airlines folder's names into the profile's list
void ShowCareerSummary(win::HWND page);      // the Achievements text
void ShowAreasOfConcern(win::HWND page);     // the Areas of Concern text
void ShowLogHeader(win::HWND page);          // the Flight Log header and list
int WriteAirlineDefinition(const char* name);  // the airline file; below 0 not written

} // namespace legacy
