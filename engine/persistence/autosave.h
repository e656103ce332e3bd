#pragma once
// The autosave timing the flight monitor asks about.

// 1 when an autosave is due now (reads and clears the save triggers).
int CheckSaveTime();
