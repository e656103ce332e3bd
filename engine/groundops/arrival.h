#pragma once
// What the flight monitor's stage handlers ask of the ground operations:
// the ready-to-unload check, the first officer's light and sign check, the
// aircraft's total weight, the ground-service crew and passenger counts,
// the cabin timing and the payload stations.

// Open items of the ready-to-unload check (moving, brake off, engines
// running); 0 when the aircraft may unload.
int ReadyToUnload();
// The first officer's light and sign callouts, then the out check; the OUT
// handler's result when it ran, else 0.
int CheckLightsAndSigns();
// Total weight of the aircraft, pounds.
int GetTotalWeight();
// Pounds the aircraft carries beyond empty weight, payload and fuel (>= 0).
int GetExtraWeight();
// Tells the ground-service add-on the cockpit and cabin crew counts (0:
// the aircraft's own) and whether they board and deboard (force: they do);
// and how many passengers there are.
void SetGSXCrew(int pilots, int crew, int force);
void SetGSXPax(int passengers);
// Clears the first officer's callout flags.
void ResetFOCallouts();
// Clears the flight attendant's callouts of the last flight.
void ResetFACallouts();
// Refreshes the cabin timing at take-off.
void GetBoardingTime();
// Reads the simulator's payload stations.
void ReadSimStations();
