#pragma once
// What the simulator link and the flight initialisation call in the ground
// operations: simulator fuel and payload refresh, the exit logger and
// sequencer, and the catalogue loaders.

// Refreshes the fuel tanks and the fuel weight from the simulator; the
// number of tanks with a capacity.
int GetFuelTanks(int logFlag);
// Refreshes the payload from the simulator.
void GetSimPayload();
// Logs the exit state (caller 1 INOP, 2 a reading).
void LogExits(int caller);
// Starts the exit sequencer.
void EC();

// Catalogues. Each returns its count or 1 read, -1 when it failed.
int LoadVoices();
int LoadCAR();
int LoadMusic();
int LoadFO();
int LoadFA();
int LoadGC();
int LoadItems();
// Random crew packs when none is set (their names land in the profile).
void PickRandomFO();
void PickRandomFA();
// Closes a sound alias ("music").
int SoundClose(const char* alias);
// Identifies the loaded aircraft and sets it up (engine/groundops/aircraft.h);
// 1 when the simulator named an aircraft, 0 when it did not yet.
int SA(int setFlightType);
// Chooses the flight type from the aircraft, the airline and the pilot.
void SetFlightType();
// Staged loading.
void Loader(int a, int b, int c, int d, int e);
// Crew callouts, greeting period and the temporary release.
void ResetCalloutFlags();
void Greet();
void DeleteTempRelease();
