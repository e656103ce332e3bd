#pragma once
// The older Aircraft Characteristics page (dialog 131): one definition of
// the Aircraft folder (Aircraft.Def), edited, checked on apply and written
// with WriteAircraft; and the save confirmation of the older sheet. The
// current definition's name is the shell's AdminShell.CurrentAircraft and
// its changed mark the shell's aircraftChanged.
#include <cstdint>

#include "legacy/admin/sheet.h"
#include "platform/win/dialog.h"

namespace legacy {


struct AircraftPageState {
    char DefinitionFolder[260];   // the chosen file's folder; "" the Aircraft folder
    int32_t NewAircraft;          // New Airplane ran: an apply without a name complains
    int32_t WriteLoadMap;         // the autoload dialog changed the tables: the writer adds them
};
extern AircraftPageState AircraftPage;
void ResetAircraftPage();

void ClearAircraftPage(win::HWND page);
void ShowAircraftPage(win::HWND page);
void ShowAircraftRadios(win::HWND page);
// ApplyAircraftDefinition, then WriteAircraft into the definition's folder:
// the writer's result (a name that is no plain file name is refused, -1).
int SaveAircraftDefinition(const char* name, const char* qualifier, int writeLoadMap);
// The definition values into the working aircraft values.
void ApplyAircraftDefinition();

// The save confirmation is the sheet's (legacy/admin/sheet.h).

} // namespace legacy
