#pragma once
// The aircraft scan, fleet database and folder chooser the start-up uses.
#include "platform/win/types.h"

void LoadIgnoreRules();
bool IsIgnoredFolder(const char* folder);
void ReadAddOnsCfg(const char* winPath);
// 1 when the fleet database was read, -1 when there is none.
int LoadMyAircraft();
void ScanAllAircraft();
// Entries in the fleet table.
int FleetCount();
// The folder chooser: 1 and the folder in out, 0 when cancelled.
int BrowseFolder(win::HWND owner, const char* title, char* out, int outSize);
