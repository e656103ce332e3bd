#pragma once
// The missions' simulator-object layer as the simulator link reaches it:
// mission objects, effects and drops bound to the simulator objects created
// for them, the mission log, and the mission start and end.
#include <cstdint>

struct AIObject;

struct MissionObject {
    int SimObjectId;
    int Destroyed;      // 1 = destroyed
    int16_t Counted;
    int16_t SpawnFailed;
    int16_t Kind;       // above 19 enemy, 1 to 19 friendly
    char Name[16];
    double Latitude;
    double Longitude;
};

struct MissionSimState {
    int Running;            // a mission is running
    int DestroyedCount;
    int DestroyedFriendly;
    int LastSpawnException;
    int ControlRequestId;   // request id of the mission control object, -1 none
    int ControlObjectId;
    int TestObjectId;       // the Choose Object page's test object, 0 none
};
extern MissionSimState MissionSim;

// Index of the mission object created with that request id (from 2000),
// of the effect (from 9000), of the drop (from 10000), or bound to that
// simulator object; -1 when none.
int FindObjectReq(int requestId);
int FindEffectReq(int requestId);
int FindDropReq(int requestId);
int FindObjectSim(int simObjectId);
// The object at an index; nullptr outside the table.
MissionObject* MissionObjectAt(int index);
void SetEffectObjectId(int index, int simObjectId);
void SetDropObjectId(int index, int simObjectId);

void Mission_VEXU_End(int mode);
// Tells the pilot when the flight's contract is completed; run by the
// closing logbook entry once the record is closed in memory. Always 1.
int ContractDone();
void MissionLog(const char* text);
void CampaignAdd(int index);
void ResetMission();
// Moves a parked AI aircraft far away so that its gate is free.
void SimObjectZap(int objectId);
// Adopts a scenery object found by the AI-object scan as a mission object.
int AdoptSceneryObject(int simObjectId, const AIObject* entry, double latitude, double longitude);
