#pragma once
// The Weather and Hazard Options dialog (163): the weather source the engine
// reads, how the device shows the weather, and the hazard and collision
// settings. The values change in memory; the Profile and Settings page
// writes them.
#include "platform/win/dialog.h"

// 1 while the dialog is open.
extern int WeatherOptionsOpen;

// A weather program's default path with its leading placeholder
// ("%programfiles%", "%fs%" or "%appdata%") replaced; other paths as they
// are. out gets at most size - 1 characters.
void ExpandWeatherPath(const char* path, char* out, int size);
// The newest weather file of a folder (the alphabetically last name, those
// starting with "." left out) becomes the weather data file: 1, or -1 when
// the folder holds none. The folder gets a trailing "\"; it must hold 260
// characters.
int FindLatestWxFile(char* folder);

// WeatherHazardOptionsProc: engine/admin/pending.h.
