#pragma once
// Whether a flight save exists for the airline and the loaded aircraft, and
// its removal when the flight is closed.

// 1 when a save file is found, else -1.
int CheckForSave();
// Removes the save file and the current flight's backup copy; always 1.
int DeleteSave();
