#pragma once
// What the flight monitor's stage handlers ask of the ground operations:
// the ready-to-unload check, the first officer's light and sign check, the
// aircraft's total weight, the ground-service crew and passenger counts,
// the cabin timing and the payload stations.

// Open items of the ready-to-unload check (moving, brake off, engines
// running); 0 when the aircraft may unload.
int ReadyToUnload();
// The first officer's light and sign callouts at the start of the taxi.
void CheckLightsAndSigns();
// Total weight of the aircraft, pounds.
int GetTotalWeight();
// Pounds the aircraft carries beyond empty weight, payload and fuel (>= 0).
int GetExtraWeight();
// Tells the ground-service add-on whether the crew deboard, and how many
// passengers leave.
void SetGSXCrew(int deboard);
void SetGSXPax(int passengers);
// Clears the first officer's callout flags.
void ResetFOCallouts();
// Clears the flight attendant's callouts of the last flight.
void ResetFACallouts();
// Refreshes the cabin timing at take-off.
void GetBoardingTime();
// Reads the simulator's payload stations.
void ReadSimStations();
