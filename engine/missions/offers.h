#pragma once
// What the flight initialisation calls in the missions.

// Reads "SimObjects_STD.cfg" (user 0) or "SimObjects_USER.cfg" (user 1); 1 read, -1 not.
int LoadSimObjects(int user);
// Builds the mission offers of an airport for a size class; their count.
int BuildMissionArray(const char* icao, int sizeClass);
// Looks for a mission at an airport; 1 found, 0 none.
int FindMission(const char* icao);
