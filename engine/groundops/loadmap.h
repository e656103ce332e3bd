#pragma once
// Load maps, the payload stations and fuel tanks, the item catalogue and
// the exit maps.
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"

// Load maps.
int FM(const char* type, const char* registration, int caller);
int LoadMapping(const char* type, const char* registration);
// Reads the load map file at a full path (the Administrator's Load): 1 read,
// -1 when it cannot be opened or holds no map key. Without an AC_Stations
// line the counter, when given, counts the stations for the map's file name
// (relative to the Maps folder).
int LoadMappingFile(const char* path, int (*countStations)(const char*) = nullptr);
int WriteMapping(const char* name, int overwrite, const char* path);
void LMD();
int CheckMapping();
void ReadStationMarkers();

// Payload stations and fuel tanks (GetFuelTanks, GetSimPayload,
// ReadSimStations, GetTotalWeight, GetExtraWeight and GetFuelLimit are
// declared with their callers).
const char* GetSimStationName(int station, char* text);
double GetSimStationWeight(int station);
void ClearPayload();
int GetMapPayload();
int GetConstantLoad();
int CompareFuelLoad();
void GetLoadDeltas();
void GetMaxPax();

// The item catalogue (LoadItems and ItemCount with their callers).
int AddCatalogueItem(int lowerWeight, int upperWeight, const char* plural, const char* code,
                     const char* description);
void SetPaxWeights();

// Exit maps (LogExits with its caller).
void ResetExitMapping();

// Index of an upper-cased Tank-line name (CENTER or CENTER1 ... EXTERNAL2)
// in FuelTankTable order, -1 unknown.
int TankIndexOf(const char* upperName);
// Reads the exit numbers of a Pax_Exitmap, Cargo_Exitmap or Other_Exitmap
// line (group 0, 1, 2) from the read position into ExitMap.
void ReadExitMapLine(int group);
// The number a written exit-map entry carries: the chart number, negated
// when the group's exits may not be driven; 0 for no exit.
int ExitNumberForFile(int chart, int controllable);
// Recomputes the load map's constant, passenger and cargo load weights
// (engine/groundops/weights.cpp); their sum, 0 while a preflight load plan
// is in force, -1 when the first station has no class.
int CLW();
