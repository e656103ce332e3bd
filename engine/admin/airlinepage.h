#pragma once
// The Airline Definitions page (130): AirlineDefinitionsProc and
// ListAirlineFiles are declared in pages.h, WriteAirlineDefinition in
// pending.h.
#include "platform/win/dialog.h"

// Blank defaults on every control, with the voice-pack and military lists.
void ClearAirlinePage(win::HWND page);
// The airline record in memory on every control.
void FillAirlinePage(win::HWND page);
// Set when ListAirlineFiles added names to the profile's airline list.
extern int AirlineListChanged;
