#pragma once
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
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
// One step of the exit sequencer: 0 idle or waiting for the exit in
// progress, 1 after a step.
int EC();

// Catalogues. Each returns its count or 1 read, -1 when it failed. The
// voice packs, clip catalogues and crew packs are in voicepacks.h, the
// sound configuration and SoundClose in sounds.h.
int LoadItems();
// Identifies the loaded aircraft and sets it up (engine/groundops/aircraft.h);
// 1 when the simulator named an aircraft, 0 when it did not yet.
int SA(int setFlightType);
// Chooses the flight type from the aircraft, the airline and the pilot.
void SetFlightType();
// Staged loading: mode 0 prepare, 1 load now, 2 add an increment, 3 settle
// the totals, 4 restore the start fuel. Fuel and cargo are flags or pounds
// by mode; the caller tag shows in the log.
void Loader(int mode, int fuel, int cargo, int caller);
// The load map's weight of one passenger (170 when it gives none).
int PoundsPerPax();
// Spreads pounds of fuel over the tanks by fill priority and writes them.
void AllocateFuel(int pounds);
// Spreads a payload over the simulator's stations by the load map.
void AllocateCargo(int pounds);
// 1 when fuel, payload and boarding match the plan (or force is set).
int IsLoadComplete(int force);
// Crew callouts, greeting period and the temporary release.
void ResetCalloutFlags();
void Greet();
void DeleteTempRelease();
