#pragma once
// What the device program asks of the missions: ending the combat program
// and following a tracked AI object.

// Ends every process with that program file name.
void KillProcess(const char* fileName);
// One data request on a tracked AI object.
void SimObjectQuery(int objectId, int mode);
