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

// The options page's profile changed flag: its dialogs set it, its Apply
// writes the profile.
extern int OptionsProfileChanged;
// Writers the save confirmation calls: profile.cfg (logging "Profile.cfg
// Created") and the current airline's file; each the writer's result.
int SaveProfile();
int WriteAirline();

} // namespace legacy
