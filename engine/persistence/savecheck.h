#pragma once
// Whether a flight save exists for the pilot and the loaded aircraft.

// 1 when a save file is found, else -1.
int CheckForSave();
