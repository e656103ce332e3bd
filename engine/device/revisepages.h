#pragma once
// The pages that change an accepted flight: Revise Flight (53) before
// loading, Revise Block Time (24) and Divert Request (25) in flight.

void DrawReviseFlight();
void ReviseFlightAction(int code);
void DrawReviseBlockTime();
void ReviseBlockTimeAction(int code);
void DrawDivertRequest();
void DivertRequestAction(int code);

// A typed flight-plan name is a bare file name: no folder separators, no
// drive, no "..". True when the name may be joined to the plans folder.
bool BarePlanName(const char* name);
