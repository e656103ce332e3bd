#pragma once
// What the device program asks of the missions: ending the combat program
// and following a tracked AI object.

// Ends the combat program this program started, when its executable has
// that file name (another program of the name is left alone).
void KillProcess(const char* fileName);
// 1 when a process with exactly that executable file name runs.
int IsProcessRunning(const char* fileName);
// Starts the combat program from the product's bin folder unless it (or
// the add-on itself) runs; 1 started.
int StartCombatAI();
// The combat program check of every object run: once a minute, restarted
// at most twice, then the pilot is told.
void CombatWatchdog();
// Reads the combat add-on's Vehicles.cfg; 1, or -1 when it cannot be opened.
int ReadVehicles();
// One data request on a tracked AI object.
void SimObjectQuery(int objectId, int mode);
