#pragma once
// The aircraft scan, fleet database and folder chooser the start-up uses.
#include "platform/win/dialog.h"
#include "platform/win/types.h"
#include "engine/admin/fleet.h"

// The airline page's and aircraft page's writers: 1 written, -1 not.
int WriteAirlineDefinition(const char* airline);
int SaveAircraftDefinition(const char* aircraft, int toOverrides);
// Tells the pilot a saved change needs a device reset (the module's own).
void NoticeVexuReset();
// The career pages' refreshes (null windows are skipped by the callers).
void ShowReputation(win::HWND page);
void ShowAreasOfConcern(win::HWND page);
void ShowLogHeader(win::HWND page);
// Marks of the Flight Log and Flight Dispatch pages, defined with them: the
// airline's CSV log was written this run; the dispatch lists are reloaded
// the next time that page is shown. A change of airline clears the first;
// the airline and pilot dialog sets the second.
extern int CsvWritten;
// Reads the airline's logbook (none kept when it cannot be read) and writes
// the run's first CSV copy; false when the logbook was not read.
bool LoadCareerLog();
extern int DispatchRefresh;
#include "engine/admin/airportrebuild.h"
// Dialogs the Profile and Settings page opens: Weather and Hazard Options
// (163) and Media Control (1800).
win::INT_PTR WeatherHazardOptionsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR MediaControlProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// What the loaded device gauge reports through its GetData export: the
// current airport and the aircraft type; 0 when no gauge answers.
int AdminGaugeAirport(char* icao, int size);
int AdminGaugeAircraftType(char* type, int size);
