#pragma once
// The engine's flight save: "<Data>Saves\<short name>_<model>.sav" with the
// whole flight state (savetable.h), its backup copy per flight and stamp,
// and the restore that brings it back into the running engine.

// Writes the save. The caller sets the save position (SimLink.SavedLatitude,
// SavedLongitude, SavedAltitude) first. 1 saved; -2 the latitude is 0;
// -4 no flight is open; -1 not saved (the previous save stays whole).
int SaveFlight();
// 1 restored; -1 no save file; -2 more than 15 nm from the saved position;
// -3 more than 5000 ft from the saved altitude; -4 another program version;
// -5 another device type, or a file that is not whole or does not fit the
// engine's lists (nothing is changed); -6 a whole file of the previous
// format (restored, its two runway texts empty). caller is only logged.
int RestoreFlight(int caller);

// The save's file name relative to the data folder ("Saves\ABC_B737-800 W.sav")
// and the full paths of the save and its backup. Empty when no airline is set.
void SaveFileName(char* out, int size);
void SaveFilePath(char* out, int size);
void SaveBackupPath(char* out, int size);

// The device type this build writes and expects: 1 the device window
// program, 0 the gauges.
extern int SaveDeviceType;
// Program version numbers the save carries.
constexpr int SaveVersion[3] = {1, 8, 3};

// Test hook: called before each write of a save with its number (0 first);
// returning 0 stops the writer there as if the program had been killed.
extern int (*SaveWriteHook)(long write);
