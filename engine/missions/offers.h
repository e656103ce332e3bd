#pragma once
// What the flight initialisation calls in the missions.

// Reads the SIMOBJECT lines of a file of the Config folder
// ("SimObjects_STD.cfg", "SimObjects_USER.cfg"); 1 read, -1 not opened.
int LoadSimObjects(const char* fileName);
// Builds the mission offers of an airport for a volume class; the offered
// count, -1 when no contract file can be opened.
int BuildMissionArray(const char* icao, int volumeClass);
// One contract offered there, 0 none, -1 no contract file.
int FindMission(const char* icao, int volumeClass);
// The stage the pilot is on of a contract; 100 when every stage is done.
int CurrentContractStage(int contract);
// The campaign file of the Contracts\Common folder: 1, or -1.
int LoadCampaign(const char* name);
int WriteCampaign(const char* name);
// Marks Destroyed every mission object the campaign list holds with flag 1.
void MarkCampaignDestroyed();
// Empties the offered, rejected and declined lists (a mission reset).
void ClearMissionLists();
// Items in the current mission stage's item list; 0 none.
int MissionItemCount();
// Missions offered at the current airport for the aircraft (at least 1).
int CountMissions();
