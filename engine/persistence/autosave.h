#pragma once
// The simulator's own flight saves while a flight is under way: a ring of
// "Autosave_Skyhollow_n" files at a set interval, a save at touchdown and
// at the gate, and their removal when the flight is finished.

// Called every monitor cycle and by the OUT and IN handlers; 1 when it
// saved in this call. The touchdown and at-gate flags (Monitor.AfterLandingSave,
// Monitor.AfterInSave) force a save and are cleared.
int CheckSaveTime();
// Asks the simulator to save its flight (SimConnect, then FSUIPC at 0x3F04
// and 0x3F00). 1 when accepted.
int SimAutosave(const char* fileName, const char* title, const char* description);
// Removes "Autosave_Skyhollow_*.*" from the simulator's documents folder;
// the number of files removed.
int DeleteAutosaves();
// Deletes the files of folder (ending in a backslash) matching pattern;
// the number deleted.
int DeleteMatchingFiles(const char* folder, const char* pattern);

// The title and the description an autosave carries for the current flight.
void AutosaveTitle(char* out, int size);
void AutosaveDescription(char* out, int size);
