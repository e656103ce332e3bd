#pragma once
// The ramp: readiness checks and the exit sequence, the icing assessment
// and its tables, de-icing with its vehicles, pushback, and the crew's
// callout groups, signs, greeting and cabin service.
#include "engine/device/display.h"
#include "engine/state/ramp.h"

// The readiness checks' list of lines the captain still has to deal with.
inline LoadingChecklistState& Checklist = LoadingChecklist;
constexpr int ChecklistWidth = DisplayTextSize - 1;

// Readiness checks: a bit mask, 0 ready; each leaves its lines in Checklist.
int ReadyToLoad();
int ReadyToFly(int skip);
// ReadyToUnload and the exit sequencer EC are declared with their callers
// (arrival.h, loading.h).

// Appends a checklist line (cut to the line width); a full list keeps its
// 32 lines, marks the last one as cut and refuses the line. 1 added.
int AddChecklistLine(const char* text, int code);
// Empties the list; 1 when the parking-brake line is due.
void ClearChecklist();
bool NeedsParkingBrake();

// Icing assessment and tables.
void InitialIcing();
int LoadDeIce(const char* icao);
int GII(const char* condition, char intensity, int localTime, int oat, int wind, int humidity);
void SetFluidMix();
int FindHoldover(const char* condition, int deIceFluid, int antiIceFluid, int mix, int oat, char intensity);
void DrawHOTRemaining(int row, int colour);
// The holdover line's text ("HOT Remaining: 01:05").
void HOTRemainingText(char* text, int size);

// De-icing.
void DeIce();
int GetDeIcePad(int pad);
void SpawnFacilityDeicers();
void SpawnDeicers(double latitude, double longitude, double heading, int placement, double altitude,
                  double distance, int value, const char* name);
// Removes a simulator object; type 55502 also takes the entry out of the
// de-icing vehicle table. 1 accepted, 0 refused.
int SimObjectRemove(int objectId, int type);
// The span the size class stands for, metres.
int SizeClassSpan();

// Pushback: one step.
void Pushback();

// Crew callouts, signs and cabin service.
void SFACT(int value);
void SFOCT(int value);
void TB(int reason);
void TS(int reason);
void GetServiceStatus(char* out, int size);
void GetLastService(char* out, int size);
void EstimateServiceTime();
int GetGSXCargoPercent(int boarding);
void GSP(int boarding);
