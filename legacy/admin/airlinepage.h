#pragma once
// The older Administrator's Airline Definitions page (130): selects,
// creates and deletes airline files and edits every airline value the
// older gauge uses, checked field by field when the sheet applies.
#include "platform/win/window.h"

namespace legacy {

// The changed mark is the shell's airlineChanged, and the name the shell's
// current airline, so the sheet's save confirmation writes what the page
// holds (through WriteAirlineDefinition, legacy/admin/pages.h).
struct AirlinePageState {
    char Name[64];     // the loaded airline's file name, without ".cfg"
    int Creating;      // the name box is editable
    int NewAirline;    // the name joins the profile's airline list when written
};
extern AirlinePageState AirlinePage;

// Blank page: names empty, every radio and check box cleared, the number
// boxes "0", the pay levels and the voice lists empty.
void ClearAirlinePage(win::HWND page);
// The airline record on every control, the voice lists filled.
void FillAirlinePage(win::HWND page);
// The role, check-ride, maintenance and commitment radios from the record.
void SetRoleButtons(win::HWND page);

} // namespace legacy
