#pragma once
// The missions' simulator-object layer: creating, moving, freezing and
// removing objects in the simulator, the list of objects around the
// aircraft and the frozen AI aircraft, the lookups the simulator link
// routes assigned object ids by, the mission log, and the mission start
// and end as the link reaches them.
#include <cstdint>

#include "engine/state/missions.h"

struct AIObject;

struct MissionSimState {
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
// The index of a request id in the engine's table of object requests (the
// mission objects, by the request id each was created with), or -1; the
// dispatcher's lookup for an assigned id outside the fixed ranges.
int FindRequestIndex(int requestId);
// The object at an index; nullptr outside the table.
MissionObject* MissionObjectAt(int index);
void SetEffectObjectId(int index, int simObjectId);
void SetDropObjectId(int index, int simObjectId);

// Simulator objects. Kind 0: a non-ATC AI aircraft, airborne unless the
// altitude is 0; kind 1: a simulated object on the ground; kind 2: a
// simulated object at the altitude (on the ground when 0).
int SimObjectCreate(const char* title, double latitude, double longitude, double altitude, double heading,
                    int kind, double airspeed, int requestId);
int SimObjectRemove(int objectId);
// Sends RoutePath as the object's waypoints.
int SimObjectDrive(int objectId, int onGround);
int SimObjectFly(int objectId, int wrap);
// Creates an airborne drop with the next airdrop request id; returns it.
int SimObjectDrop(const char* title, double latitude, double longitude, double altitude, double heading,
                  double airspeed);
int SimObjectFreeze(int objectId);
int SimObjectThaw(int objectId);
int SimObjectLightsOff(int objectId);
int SimObjectRelease(int objectId);
// Empties the ScgiList and asks for the objects within the radius (all
// kinds, or aircraft only).
int SimObjectList(int radiusMetres, int allKinds);
// One object's data, once or every simulation frame.
void SimObjectQuery(int objectId, int repeat);
// Moves a parked AI aircraft far away so that its gate is free.
void SimObjectZap(int objectId);
int SpawnByTitle(const char* title, double latitude, double longitude, double altitude);
int FindScgi(int objectId);
int FindFrozenAI(int objectId);
// Takes one id off the frozen-AI list, or every entry with -99.
void PurgeFrozenAI(int objectId);
// Adopts a scenery object found by the AI-object scan as a mission object.
int AdoptSceneryObject(int simObjectId, const AIObject* entry, double latitude, double longitude);
// The next mission object request id, 2000 to 8999 and round again.
int NextObjectRequestId();

// The combat vehicle list (Vehicles.cfg): index of a title, -1 none; the
// vehicle's weapon text ("" none).
int FindVehicleTitle(const char* title);
const char* VehicleWeapon(int index);

void Mission_VEXU_End(int mode);
// Tells the pilot when the flight's contract is completed; run by the
// closing logbook entry once the record is closed in memory. Always 1.
int ContractDone();
// Appends one line, stamped with the mission clock, to Messages.txt.
void MissionLog(const char* text);
void CampaignAdd(int index);
void ResetMission();
// Removes every mission object and effect from the simulator; the tables
// are emptied.
void ClearObjects();
void ClearEffects();
// A mission object (effect) by its simulator object id: destroyed and
// removed; 1, or -1 when none has that id.
int KillObject(int simObjectId);
int RemoveEffect(int simObjectId);

// The object interpreter's pieces: creating an object or effect of the
// tables, a new effect (1, or -1 when the table is full), the damage of an
// explosion, an AIR object's route, and the lookups by simulator id and
// ATC id (index or -1).
void SpawnMissionObject(int index);
void SpawnEffect(int index);
int AddEffect(const char* name, const char* title, double latitude, double longitude, int durationSeconds,
              int linkedObjectId);
void ExplosionHit(double latitude, double longitude);
void FlyRoute(int simObjectId, int routeIndex);
int FindEffectSim(int simObjectId);
int FindScgiByAtcId(const char* atcId);
// The nearest mission object of role 10 to 19 within the range (metres) of
// the given one, other than itself; -1 none or not a mission object.
int FindFriendly(int simObjectId, int rangeMetres);
// The next effect request id, 9000 to 9999 and round again.
int NextEffectRequestId();
// Starts the mission and ends it (0 normal, 1 crashed, 2 aborted).
void MissionStart();
// Closed records' passengers and payload of a contract's stage.
int GetDeliveredPax(int contract, int stage);
int GetDeliveredWeight(int contract, int stage);
