#pragma once
// The pages from the gate to the departure: the Preflight and Offline
// menus, the flight offers (11, 12, 15), the flight page (13), the loading
// pages (42 Load Confirm, 20 Ready to Load, 21 Load Progress, 62 Suspend
// Load, 64 Reconciliation, 34 Load Suspended) and Load Complete (22). Each
// page is one drawing routine and one action routine.

void DrawPreflightMenu();
void PreflightMenuAction(int code);
void DrawOfflineMenu();
void OfflineMenuAction(int code);
void DrawFlightAvailable();
void FlightAvailableAction(int code);
void DrawFlightUnavailable();
void FlightUnavailableAction(int code);
void DrawTimeConstraint();
void TimeConstraintAction(int code);
void DrawFlightPage();
void FlightPageAction(int code);
void DrawLoadConfirm();
void LoadConfirmAction(int code);
void DrawReadyToLoad();
void ReadyToLoadAction(int code);
void DrawLoadProgress();
void LoadProgressAction(int code);
void DrawSuspendLoad();
void SuspendLoadAction(int code);
void DrawReconciliation();
void ReconciliationAction(int code);
void DrawLoadSuspended();
void LoadSuspendedAction(int code);
void DrawLoadComplete();
void LoadCompleteAction(int code);

// The text of a weather-hold reason (1..15) with the wind figure, and
// whether a release may be asked for it.
void HoldReasonText(int reason, int wind, char* text, int size);
bool HoldReleasePossible(int reason);
// Tenths of a pound per gallon of the loaded fuel.
int FuelWeight();
// The fuel aboard in pounds from the simulator's gallons.
int FuelAboardPounds();
