#pragma once
// The older Administrator's Airline Definitions page (130): selects,
// creates and deletes airline files and edits every airline value the
// older gauge uses, checked field by field when the sheet applies.
#include "platform/win/window.h"

namespace legacy {

struct AirlinePageState {
    char Name[64];     // the loaded airline's file name, without ".cfg"
    int Changed;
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

// The airline kind of the sheet's save confirmation: with changes pending,
// asks first when ask is 1 ("Save changes to '%s' Airline Definition?"),
// then writes the airline file (and, for a new airline, the profile). 1
// written, 0 nothing to do or declined, -1 a write failed (the pilot is told
// and the changes are kept).
int SaveAirlineChanges(int ask);

} // namespace legacy
