#pragma once
// What the flight initialisation calls in the missions.

// Reads the SIMOBJECT lines of a file of the Config folder
// ("SimObjects_STD.cfg", "SimObjects_USER.cfg"); 1 read, -1 not opened.
int LoadSimObjects(const char* fileName);
// Builds the mission offers of an airport for a size class; their count.
int BuildMissionArray(const char* icao, int sizeClass);
// Looks for a mission at an airport; 1 found, 0 none.
int FindMission(const char* icao);
// Items in the current mission stage's item list; 0 none.
int MissionItemCount();
// Missions offered at the current airport for the aircraft (at least 1).
int CountMissions();
