#pragma once
// The combat program's tables: weapons and vehicles, the simulator's AI
// objects, the combat records, threats, projectiles, effects and damage.
// Fixed arrays with counts, searched linearly; one thread touches them.
#include <cstdint>

namespace korivx {

// ---------------------------------------------------------------- weapons and vehicles

constexpr int WeaponMax = 256;
struct Weapon {
    int Number;           // col 1
    char Code[8];         // col 2
    char Name[64];        // col 3
    int Value4;
    char Kind[8];         // "GUN", "MISSILE", "ROCKET", "BOMB"
    char Caps[8];         // capability letters; A = engages aircraft
    int Range;            // metres
    int MinHeight;        // feet
    int MaxHeight;        // feet
    int Value10, Value11;
    int Burst;            // rounds per burst
    int Rounds;           // rounds per load
    int ReloadTime;       // combat cycles
    int Reloads;          // reloads carried (one byte per slot)
    int Arc;              // degrees; 1..359 restrict
    int Speed;            // projectile speed, knots
    int Potency;          // hit chance and damage; 99 catastrophic
    int Accuracy;         // above 20 adds to the hit chance
    int Value20;
    int Class;            // 1 aimed, 2 barrage, 3 both
    int Guidance;         // percent
    int Pacing;           // burst pacing divisor
    int Value24;
    char Projectile[256]; // model title, "*" none
    char Extra[256];
};
struct WeaponTableState {
    Weapon Entries[WeaponMax];
    int Count;
};
extern WeaponTableState WeaponTable;

constexpr int CombatVehicleMax = 256;
constexpr int CombatVehicleWeapons = 8;
struct Vehicle {
    char Name[64];
    char Text2[64];
    char Text3[32];
    int FixedChance;      // col 4 is 1
    int Value5, Value6;
    char Title[256];      // col 7: the simulator title
    char Weapons[CombatVehicleWeapons][64];
    int WeaponIndex[CombatVehicleWeapons];  // into WeaponTable, -1 unknown
};
struct VehicleTableState {
    Vehicle Entries[CombatVehicleMax];
    int Count;
};
extern VehicleTableState VehicleTable;

// ---------------------------------------------------------------- simulator objects

constexpr int AiObjectMax = 2048;
struct AiObject {
    int ObjectId;
    char Title[256];
    char Category[32], AtcId[32], AtcType[32], AtcModel[32], TrafficState[32];
    char From[8], To[8], Runway[8];
    double Altitude, Latitude, Longitude, Heading, Speed;
    int OnGround, Surface;
    double AltAboveGround;
    int Battery, Nav, Beacon, Landing, Taxi, Strobe, Logo, Wing;
    int EngineType, Combustion;
    double DesignSpeed, Radius, VerticalSpeed, Pitch, WingSpan;
    int Filled;
};
struct AiObjectListState {
    AiObject Entries[AiObjectMax];
    int Count;            // the total the simulator reported
    int Generation;       // moved on whenever entries are stored
};
extern AiObjectListState AiObjectList;

constexpr int WeaponSlots = 3;
struct WeaponSlot {
    int Rounds, Reloads, ReloadCountdown, ResupplyCountdown;
};
constexpr int CombatObjectMax = 2047;
struct CombatObject {
    int VehicleIndex;
    int ObjectId;
    int RequestId;
    int Friendly;
    int Target;           // 0 none, -1 the user aircraft, else an AI object id
    int Skill;            // 1..9
    double Latitude, Longitude, Altitude, AltAboveGround, Heading, Speed;
    int FixedChance;
    int Mode;             // 0 no vehicle, 1 unarmed, 2 armed
    WeaponSlot Slots[WeaponSlots];
    uint8_t BurstDelay;
    int Hold;
    int BurstRounds;
    int BurstTicks;
    int LastResult;       // 1 miss, 2 hit
    int Pacing;
    int Fired;            // fired in this cycle (status list)
    double Bearing, Distance;
    int TitleClass;       // "_ops" 1, "_dam" 2, "_des" 3
    int ShootDown;        // 0 none, 1 hit, 2 released, 3 falling
    int Attacker;
    int Removed;
};
struct CombatObjectTableState {
    CombatObject Entries[CombatObjectMax];
    int Count;
    int Generation;       // moved on whenever records move
};
extern CombatObjectTableState CombatObjects;

constexpr int ThreatMax = 512;
struct Threat {
    int ObjectId;
    int State;
    char Title[256];
};
struct ThreatTableState {
    Threat Entries[ThreatMax];
    int Count;
};
extern ThreatTableState ThreatTable;

// ---------------------------------------------------------------- projectiles

constexpr int TrackMax = 256;
constexpr int ProjectileRequestBase = 50000;
struct TrackPosition {
    double Latitude, Longitude, Altitude, Heading, Speed, VerticalSpeed, AltAboveGround;
};
struct Track {
    int WeaponIndex;
    int Shooter;          // object id
    int Target;           // -1 the user aircraft, else an AI object id
    TrackPosition From, To;
    int RequestId;
    int ObjectId;         // once assigned
    int Age;
    double Pitch;
    int SteerTimer;
    int NearPass;
    int Resolved;
    int Gone;
    int FlightTime;
    int Created;          // the simulator was asked to create it
    int Started;          // first update after the id was known has run
    int TargetDataWanted; // one-time data request made for an AI target
    int TargetDataReady;
    double Prev[3];       // previous latitude, longitude, altitude
    int SteerHit;         // last steering roll succeeded
};
struct TrackTableState {
    Track Entries[TrackMax];
    int Count;
    int NextRequestId;
};
extern TrackTableState TrackTable;

constexpr int MissileLogMax = 2048;  // a whole flight: every answer and every fourth update
struct MissileStep {
    int Time;
    int Update;           // 1: an update line
    double Lat, Lon;
    int Alt;
    double OtherLat, OtherLon;
    int OtherAlt;
    int Speed, Heading, Pitch, Distance, AltDiff;
};
struct MissileLogState {
    MissileStep Steps[MissileLogMax];
    int Count;
};
extern MissileLogState MissileLog;

// ---------------------------------------------------------------- effects

constexpr int EffectQueueMax = 128;
constexpr int EffectNumberBase = 10000;
struct EffectRequest {
    char Title[256];
    int Number;
    double Latitude, Longitude, Altitude, Heading;
    int AsAircraft, OnGround, Duration, Raise;
};
// A ring: the oldest request at Head, Count of them in order after it.
struct EffectQueueState {
    EffectRequest Entries[EffectQueueMax];
    int Count;
    int NextNumber;
    int Head;
};
extern EffectQueueState EffectQueue;

constexpr int EffectMax = 256;
struct Effect {
    int EffectId;
    int RequestId;
    char Title[256];
    double Latitude, Longitude, Altitude, Heading;
    int OnGround;
    int Countdown;
    int ObjectId;
    int Frozen;
    int Alive;
    int Ended;            // also the gone mark
};
struct EffectTableState {
    Effect Entries[EffectMax];
    int Count;
};
extern EffectTableState EffectTable;

// ---------------------------------------------------------------- damage and reports

constexpr int TargetRegistryMax = 256;
struct RegisteredTarget {
    int ObjectId;
    double Latitude, Longitude;
    int State;            // 1 operational removed, 2 damaged removed, 3 destroyed
};
struct DamageState {
    int PendingControl;   // 310, 312..315 or 400
    RegisteredTarget Targets[TargetRegistryMax];
    int TargetCount;
    int TargetsDamaged, TargetsDestroyed;
    int MinorHits, MediumHits, MajorHits, Crashes;
    int AltimeterDefined;
    int OilLeakDefined[5];   // engines whose oil-leak datum is defined
    int FireDefined[5];      // engines whose fire datum is defined
};
extern DamageState Damage;

// ---------------------------------------------------------------- the cycle

constexpr int ControlObjectRequest = 9990;
struct CombatCycleState {
    int Started;          // first call done
    int Calls;            // 0..129
    int ListRequests;     // AI-list requests made
    int ListPending;
    int FlareWindow;
    int MissionNumber;
    int PreloadState;     // 0 not yet, 1 own control object, 2 another program's
    int PreloadSpawned;
    int ControlObjectId;
    int FriendZoneSet;
    double FriendLat, FriendLon;
    int FriendZoneMarked;
    int FriendChecks;
    int GunSwitchDone;
    int EnvironmentDetected;
    int SimPaused;        // the simulator counts as paused or stalled
    int ProgramPaused;    // the Pause button
};
extern CombatCycleState Cycle;

// Clears every table and counter of this file (tests, a new run).
void ResetCombatState();

}  // namespace korivx
