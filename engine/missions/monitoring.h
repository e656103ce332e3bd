#pragma once
// What the flight monitor asks of the missions, and the running mission's
// steps: the monitor, the zone, the stage's load and the airdrops.

// 1 while a mission runs.
int MissionRunning();
// The per-cycle mission monitor; always 1.
int MissionMonitor();
// The aircraft is inside the stage's destination zone (distance and heights).
bool InMissionZone();
// Follows the carrier the current airport stands on.
void TrackCarrier();

// The MARK page, drawn in place of the Communications page while a mission
// runs, and the action of its key codes.
void MarkPage();
void MarkPageKeys(int code);

// Marks target n (1..5) of the current mission on the map.
void MarkTarget(int n);
// The stage's primary target (role 11..13) with the threat and the
// unarmed target near it and the range objects are seen at from it; the
// primary target's role, 0 none.
int FindFacTarget(double* latitude, double* longitude, int* targetId, int* threatId, int* unarmedId,
                  int* detectionRange);
// The colour's name in the messages ("RED"...), and the smoke effect's
// simulator title.
void SmokeColourName(int colour, char* text, int size);
const char* SmokeTitle(int colour);

// The stage's load. LocateStageTarget: 1 ok, -1 the target is not
// defined, -2 the airport is not known.
int LocateStageTarget();
int GetFixedStationWeight();
void MissionLoadDone();
// 1 when nothing remains to release, 0 while a release sequence runs.
int MissionUnload();
int FindDropObject();
// The release of the next DROP object; true when the monitor call ends.
bool DropReleaseStep();
// The drop authorisation inside the zone.
void DropAuthorization();
// Measures the falling drops and judges the landed ones.
void JudgeDrops();
// Drops that came down inside the hit radius.
int DropHits();

// Runs the mission objects' routes and the effects.
void RunMissionObjects();
// The mission announcements of a running mission.
void CheckForMissions();
// Writes FOL.txt, the friendly list the combat program reads; 1, or -1.
int WriteFriendlyList();
