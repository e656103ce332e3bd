#pragma once
// The engine's flight save as the simulator link drives it on the
// simulator's FlightSaved and FlightLoaded events.

// Saves the engine's flight: -3 the backup copy failed, -1 nothing saved.
int SaveFlight();
// Restores the engine's flight from its save (mode 3 on FlightLoaded).
int RestoreFlight(int mode);
