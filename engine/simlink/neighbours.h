#pragma once
// What the simulator link reads of the flight plan and the current flight,
// which the flight-planning code keeps. Declared here until those areas
// provide them; the weak stand-ins live in neighbours_pending.cpp.

// The current flight-plan file path ("" when none).
const char* FlightPlanFilePath();
// 1 once a plan file has been read into the device.
int FlightPlanLoaded();
// Keeps a plan the simulator activated until the pilot confirms it.
void SetPendingPlanFile(const char* path);
// Applies a plan file the simulator activated; 1 when loaded or merged.
int FlightPlanChanged(const char* path);
// The committed flight's number, 0 when no flight is committed.
int CurrentFlightNumber();
