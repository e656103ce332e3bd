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
// The airline page's and aircraft page's writers: 1 written, -1 not.
int WriteAirlineDefinition(const char* airline);
int SaveAircraftDefinition(const char* aircraft, int toOverrides);
// Tells the pilot a saved change needs a device reset (the module's own).
void NoticeVexuReset();
