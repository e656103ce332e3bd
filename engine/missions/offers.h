#pragma once
// Mission offers: the scans of an airport's contracts, the lists of page
// 10, the briefing and accept steps, the pilot's declined contracts, a
// contract's stage progress and the campaign file. Accepting and
// declining are declared with the device's mission pages.
#include "engine/missions/missionpages.h"

// Reads the SIMOBJECT lines of a file of the Config folder
// ("SimObjects_STD.cfg", "SimObjects_USER.cfg"); 1 read, -1 not opened.
int LoadSimObjects(const char* fileName);
// Builds the mission offers of an airport for a volume class; the offered
// count, -1 when no contract file can be opened.
int BuildMissionArray(const char* icao, int volumeClass);
// One contract offered there, 0 none, -1 no contract file.
int FindMission(const char* icao, int volumeClass);
// One combat contract of a nearby airport, 0 none, -1 no contract file.
int FindMissionAt(const char* icao, int volumeClass);
// Index of a contract in the MissionArray, -1 none.
int FindMissionEntry(int contract);
// The stage the pilot is on of a contract; 100 when every stage is done.
int CurrentContractStage(int contract);
// The campaign file of the Contracts\Common folder: 1, or -1.
int LoadCampaign(const char* name);
int WriteCampaign(const char* name);
// Index of the campaign entry of an object name, -1 none.
int IsInCampaign(const char* name);
// Marks Destroyed every mission object the campaign list holds with flag 1.
void MarkCampaignDestroyed();
// Empties the offered, rejected and declined lists (a mission reset).
void ClearMissionLists();
// Items in the current mission stage's item list; 0 none.
int MissionItemCount();
// The contract offered at the current airport for the aircraft, 0 none.
int CountMissions();
// 1 when the contract was declined, else 0.
int IsDeclined(int contract);
// Shows a contract's briefing on page 50 (page 10 when it cannot be read).
void MissionBriefing(int contract);
// Page 10 while it shows the mission list, and its keys.
void MissionSelectPage();
void MissionSelectKeys(int code);
// Forgets the running mission's records an announcement kept (a new
// mission was accepted in their place).
void DropKeptMissionRecords();
