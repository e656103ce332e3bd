#pragma once
// The combat logic: the slow combat cycle over the recognised objects,
// targeting and firing, projectiles, damage and shoot-downs, effects.
#include "combat/program/combatstate.h"

namespace korivx {

// ---------------------------------------------------------------- cycle
void CombatCycle();
// One by-type answer: entry `entryNumber` of `total` (entry null when the
// simulator reports no objects).
void AiListIntake(const AiObject* entry, int entryNumber, int total);
// A one-time answer on one object (definition 10).
struct ObjectData {
    int ObjectId;
    char Title[256];
    double Altitude, Latitude, Longitude, Heading, Speed;
    int OnGround;
    double AltAboveGround;
    int Combustion;
    double VerticalSpeed, Pitch;
};
void ObjectUpdate(const ObjectData& data);
void ObjectRemoved(int objectId);
// The simulator's id for an object we asked to create.
void AssignedObjectId(int requestId, int objectId);
int AddCombatObject(int aiIndex, int vehicle, double userLat, double userLon, int mode);
void RemoveCombatObject(int objectId);
void SyncCombatObjects();
void VanishedSweep();
void CheckFriends();
void ReloadCycle();
void UpdateThreats();
void DetectEnvironment();
// The mission variable, the user airborne, the user's slew state.
int UserAirborne();

// ---------------------------------------------------------------- targeting
struct HitChanceInputs {
    double Range, Ceiling, Distance, Height, Speed, AngleDiff;
    int Lights, TimeOfDay;
    double Bank;
    int Accuracy;
};
double HitChanceFormula(const HitChanceInputs& in);
void ChooseTargets();
void FireAtAiTargets();
void FireAtUser();
int AddProjectile(int record, int weapon, int target);
void UpdateProjectiles();
// A position answer for track entry `track` (the missile track log).
void NoteProjectileUpdate(int track);
void RunBursts();
void PurgeProjectiles();
int ProjectilesInFlight();

// ---------------------------------------------------------------- damage
int ApplyHit(int shooter, int weapon, int target);
int ApplyDamage(int weapon);
int DamageTrigger(int code, int para1, int para2);
void LoseControl();
void ShootDown(int record);
void ReportTargetDamage(int record);
void RegisterRemovedTarget(int record);
struct DamageRow {
    int Code, Chance;
    const char* Text;
    int Major;
};
extern const DamageRow DamageTable[36];

// ---------------------------------------------------------------- effects
int QueueEffect(const char* title, double lat, double lon, double alt, double heading, int asAircraft,
                int onGround, int duration, int raise);
void SpawnNextEffect();
void SpawnEffect(const EffectRequest& request);
void RunEffectTimers();
void RemoveAllEffects();
void SweepEffects();
void AirBurst(double lat, double lon, double alt);
void FlakBurst(int target);
void ModelPreload();
int SpawnByTitle(const char* title, double lat, double lon, double alt, int requestId);
void RemoveObject(int objectId, const char* label, int data);
void FreezeObject(int objectId);
void SmokeOn(int objectId);
void BatteryOn(int objectId);
void SetAttitude(int objectId, int define, double radians, const char* label);
void SetThrottle(int objectId, double percent);
void WaypointHere(int objectId, double lat, double lon, double alt, double speed);

// Client events and definitions of the program's SimConnect set-up.
enum : int {
    EventHydFail = 8, EventAileronSet = 16, EventElevatorSet = 17, EventGearSet = 20, EventEngine1Fail = 21,
    EventSmokeOn = 50, EventFreezeLatLon = 90, EventFreezeAlt = 91, EventFreezeAtt = 92, EventNavLights = 95,
    EventSlewOn = 104,
};
enum : int {
    DefineUser = 0, DefineAiList = 5, DefineObject = 10, DefineWaypoint = 4, DefineMove = 13, DefineFire = 25,
    DefineOilLeak = 45, DefineBattery = 48, DefineCombustion = 49, DefineBank = 51, DefinePitch = 52,
    DefineHeading = 53, DefineThrottle = 54, DefineAltimeter = 30,
};
enum : int { RequestUserState = 3, RequestAiList = 5, RequestObject = 6, RequestEffectRemoval = 8 };

}  // namespace korivx
