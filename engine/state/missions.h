#pragma once
// The missions' records: the contract read last with its state and stage,
// the stage tables (targets, points, routes, objects, effects, messages),
// the named simulator objects, the carriers, the contract reader's include
// state, the route action of the last parse, and the object layer's lists
// (drops, frozen AI aircraft, the mission route sent as waypoints).
#include <cstdint>
#include <cstdio>

constexpr int MissionTargetMax = 64;
constexpr int MissionPointMax = 256;
constexpr int MissionRouteMax = 128;
constexpr int RouteEntryMax = 64;
constexpr int RouteEntrySize = 64;       // 63 characters and the end
constexpr int MissionObjectMax = 256;
constexpr int MissionEffectMax = 256;
constexpr int MissionMessageMax = 128;
constexpr int SimObjectMax = 2048;
constexpr int CarrierMax = 64;
constexpr int DropListMax = 64;
constexpr int FrozenAIMax = 1024;
constexpr int MissionRoutePointMax = 256;
constexpr int MissionNameMax = 16;       // point, route, object, effect, message names
constexpr int PlaceMax = 15;             // stage places, target names

// ---------------------------------------------------------------- contract

struct ContractRecord {
    int Kind;               // 1 MISSION, 2 CONTRACT
    int Number;
    char Offered[8];        // ICAO or "*"
    int Priority;
    int Times;
    int VolMin, VolMax;
    char Name[264];
    int Score;
    char Model[64];
};
extern ContractRecord Contract;

struct ContractStateRecord {
    int RequirementsMet;
    char RejectReason[64];
    int NeedsCombatProgram;
    char BriefingFile[2400];
    char CampaignName[256];
    int TimedMode;          // 0 none, 1 minimum minutes, 2 maximum minutes
    int TimedLimit;
    int EngagedSeconds;
    int CombatMission;
    char LastTargetAction[4];
    char MissionText[260];  // the briefing text GetMissionText read
};
extern ContractStateRecord ContractState;

struct ContractStageRecord {
    char Start[PlaceMax + 1];
    char Dest[PlaceMax + 1];
    char End[PlaceMax + 1];
    int Type, Pax, Cargo, Time, Special;
};
extern ContractStageRecord ContractStage;

// ---------------------------------------------------------------- stage tables

struct MissionTarget {
    char Name[PlaceMax + 1];
    double Lat, Long;
    int Meters, MinAGL, MaxAGL;
    char Action[4];
};
struct MissionTargetTable {
    MissionTarget Entries[MissionTargetMax];
    int Count;
};
extern MissionTargetTable MissionTargets;

struct MissionPoint {
    char Name[MissionNameMax + 1];
    double Lat, Long;
    int16_t Altitude, Heading, Speed;
};
struct MissionPointTable {
    MissionPoint Entries[MissionPointMax];
    int Count;
};
extern MissionPointTable MissionPoints;

struct MissionRoute {
    char Name[MissionNameMax + 1];
    int16_t EntryCount;
    char Entries[RouteEntryMax][RouteEntrySize];
};
struct MissionRouteTable {
    MissionRoute Entries[MissionRouteMax];
    int Count;
};
extern MissionRouteTable MissionRoutes;

struct MissionObject {
    char Name[MissionNameMax + 1];
    char Title[256];
    char Type[8];           // GROUND, AIR, SEA, MISC, CONTROL, DROP
    char Point[MissionNameMax + 1];
    double Lat, Long;
    int16_t Altitude, Heading;
    int16_t Odds;
    int16_t Role;           // 10..19 friendly, above 19 enemy
    char Route[MissionNameMax + 1];
    int16_t Times, Manual, Delay;
    int SpawnRequestId;     // 1 for an adopted scenery object
    int SimObjectId;
    int16_t Destroyed;
    // Kept by the interpreter and the simulator link.
    int16_t Present;        // taken under control by the interpreter (or adopted)
    int16_t SpawnFailed;
    int16_t RouteStep;      // the route entry being run, from 0
    int16_t HoldLogged;     // the current entry's log line is written
    uint16_t WaitCount;     // cycles left of a WAIT
    int16_t StepStarted[RouteEntryMax];  // the movement to that entry's point was sent
};
struct MissionObjectTable {
    MissionObject Entries[MissionObjectMax];
    int Count;
};
extern MissionObjectTable MissionObjects;

struct MissionEffect {
    char Name[MissionNameMax + 1];
    char Title[256];
    double Lat, Long;
    int16_t Altitude;
    int16_t Dormant;
    int Duration;
    int16_t SpawnRequestId;
    int SimObjectId;
    int16_t Started;        // frozen and its clock set
    int Countdown;          // cycles left
    int LinkedObject;       // simulator id of the mission object it ends, 0 none
};
struct MissionEffectTable {
    MissionEffect Entries[MissionEffectMax];
    int Count;
};
extern MissionEffectTable MissionEffects;

struct MissionMessage {
    char Name[MissionNameMax + 1];
    char Text[64];
};
struct MissionMessageTable {
    MissionMessage Entries[MissionMessageMax];
    int Count;
};
extern MissionMessageTable MissionMessages;

// The stage's own cargo items, swapped into the manifest catalogue for one
// build. This build's contract reader passes over ITEM lines, so the list
// only empties when a stage is read.
constexpr int MissionItemMax = 1024;     // the catalogue's own bound
struct MissionItem {
    int32_t MinWeight;
    int32_t MaxWeight;
    int32_t Handling;
    char Code[10];
    char Plural[5];
    char Description[64];
};
struct MissionItemList {
    MissionItem Items[MissionItemMax];
    int Count;
};
extern MissionItemList StageItems;

// ---------------------------------------------------------------- named simulator objects, carriers

struct SimObjectEntry {
    char Name[33];
    char Type[8];           // AIR, SEA, GROUND, MISC
    char Class[8];
    char SimObjectTitle[257];
};
struct SimObjectTableState {
    SimObjectEntry Entries[SimObjectMax];
    int Count;
};
extern SimObjectTableState SimObjects;

struct CarrierEntry {
    char Code[8];
    double Lat, Long;
    int Radius;             // nm
};
struct CarrierTableState {
    CarrierEntry Entries[CarrierMax];
    int Count;
};
extern CarrierTableState Carriers;

// ---------------------------------------------------------------- reader

struct ContractReaderState {
    FILE* Include;          // the open /COPY file, nullptr none
    FILE* IncludeOwner;     // the main file the include belongs to
    int AtCarrier;
    int DefaultZone;        // metres; a dropped object within it hits
    char ContractLine[512]; // the requested contract's line, kept for the CONTRACT statement
    // Where the reader is, for the messages naming a line: the main file's
    // line, and the include's name and line while one is read.
    int MainLineNumber;
    int IncludeLineNumber;
    char IncludeName[512];
};
extern ContractReaderState ContractReader;

struct RouteActionRecord {
    char Keyword[16];
    char Text[32];
    double Value1, Value2, Value3, Value4;
};
extern RouteActionRecord RouteAction;

// ---------------------------------------------------------------- mission log

struct MissionLogState {
    int FileStarted;        // Messages.txt was started anew since the last mission reset
    int ClockHours, ClockMinutes, ClockSeconds;  // the mission clock each line carries
};
extern MissionLogState MissionLogInfo;

// ---------------------------------------------------------------- offers and campaigns

constexpr int MissionArrayMax = 256;
constexpr int DeclinedListMax = 64;
constexpr int CampaignListMax = 512;

struct MissionArrayEntry {
    int Number;
    char Name[35];
    char Reason[35];        // empty when offered
    int TimesDone;
};
struct MissionArrayState {
    MissionArrayEntry Entries[MissionArrayMax];
    int Count;
};
extern MissionArrayState MissionArray;

struct OfferEntry {
    int Number;
    int TimesDone;
    int Odds;
};
struct OfferListState {
    OfferEntry Entries[MissionArrayMax];
    int Count;
};
extern OfferListState OfferedList;
extern OfferListState RejectedList;

struct DeclinedListState {
    int Numbers[DeclinedListMax];
    int Count;
};
extern DeclinedListState DeclinedList;

struct CampaignEntry {
    int Mission;
    char Name[MissionNameMax + 1];
    int16_t Flag;           // 1 destroyed
};
struct CampaignListState {
    CampaignEntry Entries[CampaignListMax];
    int Count;
};
extern CampaignListState CampaignList;

constexpr int NearbyAirportMax = 64;

// The mission list of page 10 and the nearby-airport announcement. The
// list mode itself is DeparturePages.MissionSelectActive and the contract
// briefed on page 50 is DeparturePages.CheckMission.
struct MissionOfferState {
    int ShowRejects;            // 0 offered view, 1 rejected view
    int OfferedTop, RejectedTop;
    int OfferedPage, RejectedPage;
    char SavedMissionText[260]; // MissionText when a briefing was shown
    char NearbyAirports[NearbyAirportMax][8];
    int NearbyCount;
    int NearbyNext;
    int CheckInterval;          // calls between airport searches, 5000 at program start
    int IntervalCounter;
    int TickCounter;
};
extern MissionOfferState MissionOffers;

constexpr int ObjectListMax = 256;
constexpr int ObjectCategoryCount = 9;

// The Choose Object page: the catalogue filtered by category, the object
// spawned to look at (its id is MissionSim.TestObjectId) and the object a
// recorded route is for.
struct ObjectPageState {
    int Category;               // index into the category cycle, 0 TRUCK
    int Offset;                 // first listed entry, steps of 8
    int SubPage;
    int Count;
    int Entries[ObjectListMax]; // SimObjects indexes
    int Spawned;
    char SelectedTitle[257];    // the simulator title, whole: a route names it
    char SelectedShortName[17];
    int RouteRecording;
};
extern ObjectPageState ObjectPageInfo;

// ---------------------------------------------------------------- the running mission

// States of a running mission.
constexpr int MissionNone = 0, MissionStarted = 1, MissionOutbound = 2, MissionEngaged = 3,
              MissionInbound = 4, MissionComplete = 5;

// The running mission (one). The contract reader keeps the mission's class
// and combat marks, its time limit and engaged seconds in ContractState.
struct MissionRunState {
    int MissionActive;          // 1 while a mission runs
    int MissionNumber;          // contract number
    int MissionState;           // MissionNone .. MissionComplete
    // The stage destination zone.
    double TargetLat, TargetLon;
    int TargetRadius;           // metres
    int TargetMinAgl, TargetMaxAgl;  // feet above ground, 0 no limit
    int StageTargetLand;        // 0 none, 1 airdrop, 2 unload, 3 pick up
    int LoadStep;               // 0 nothing asked, 1 asked, 2 authorised
    char MissionPrompt[128];
    int PendingConfirm;         // 0 none, 1 abort asked, 2 end asked
    int ExpectedPayload, StageCargoCopy, StagePaxCopy;
    int HostileHits;
    int CombatPoints;
    int CombatTotalsCounter;    // calls since the combat totals were read
    int ObjectsDestroyed;
    int FriendlyKillCount;
    int ObjectiveMet;
    int MissionPoints, ActionPoints;
    double MissionStartTime;    // absolute simulator seconds, kept by a reset
    int EngagedClockRef;        // local seconds last taken in ENGAGED
    char MissionNote[32];
    int MissionNoteRedraws;
    // The airdrop sequence.
    int DropActive, DropObject, DropWeight, DropManual, DropRemaining, DropDelay, DropCountdown, DropNumber,
        DropTotal, DropSwitchRef;
    // Completion flags.
    int LoadDone, UnloadDone, DropDone;
    int FriendlyListWritten;
};
extern MissionRunState MissionRun;

// Values of the program run that a mission reset keeps.
struct MissionProgramRunState {
    int FirstCallDone;
    int AnnounceCountdown;      // cycles to the next mission announcement
    int DelayedDamageCountdown, DelayedDamageLevel;
    int StateCheckCounter;      // every 18th call checks OUTBOUND, ENGAGED, INBOUND
    int CarrierCounter;         // every 18th call tracks the carrier
    int TrackCarrierCalls;
    int CarrierObjectId;        // 0 none
    int CarrierSpeed, CarrierHeading;
    char CarrierAirport[8];
};
extern MissionProgramRunState MissionProgram;

// The combat program for the program run, and the vehicles it knows.
struct CombatProgramState {
    int StartedByUs;            // 1 after a start the system accepted
    int ProcessId;              // the process we started, 0 none
    int WatchdogCountdown;      // cycles, 1080 at program start
    int StartAttempts;
    int WatchdogStopped;        // after the INOP notice
};
extern CombatProgramState CombatProgram;

constexpr int VehicleMax = 256;
constexpr int VehicleWeaponMax = 8;
struct VehicleEntry {
    char Name[64];
    char Title[64];
    char Type[32];
    int Values[3];
    char Description[256];
    char Weapons[VehicleWeaponMax][64];
};
struct VehicleListState {
    VehicleEntry Entries[VehicleMax];
    int Count;
};
extern VehicleListState VehicleList;

// ---------------------------------------------------------------- object layer

struct DropEntry {
    int RequestId;
    int ObjectId;
    double Lat, Long;
    int Hit;
    // The drop judgement's measurements, saved with the flight.
    int MissDistance;       // whole metres from the zone centre + 1, 0 not measured
    int DropHeight;         // feet above ground at the last measurement
    int DropOnGround;
    int Tracked;            // 1 once measured
    int Scored;             // 1 once judged
};
struct DropListState {
    DropEntry Entries[DropListMax];
    int Count;
    int NextRequestId;      // 10000..10999, saved with the flight
};
extern DropListState DropList;

struct FrozenAIEntry {
    int ObjectId;
    double Lat, Long;
    int Thawed;
};
struct FrozenAIListState {
    FrozenAIEntry Entries[FrozenAIMax];
    int Count;
};
extern FrozenAIListState FrozenAI;

struct RoutePathPoint {
    double Lat, Long, Altitude, Heading, Speed;
};
struct MissionRoutePath {
    RoutePathPoint Points[MissionRoutePointMax];
    int Count;
};
extern MissionRoutePath RoutePath;

struct ObjectLayerState {
    int NextObjectRequestId;    // 2000..8999
    int LastZappedId;
    int ZapDefined;             // the zap's own data definition is registered
};
extern ObjectLayerState ObjectLayer;

// ---------------------------------------------------------------- object interpreter

constexpr int BombardmentMax = 128;
constexpr int MissionInputMax = 3;
constexpr int MissionInputSize = 32;

struct Bombardment {
    char Shooter[MissionNameMax + 1];
    char Target[32];        // an object or a point
    uint16_t Radius;        // metres
    uint16_t Count;         // shots left
    uint16_t Interval;      // seconds
    uint16_t ShotCountdown; // seconds to the next shot
    uint16_t Ceased;
};

// The interpreter's values of the program run; the bombardments last for
// the mission.
struct MissionInterpreterState {
    int ControlState;       // 0 not looked for, 1 created here, 2 found already present
    int NextEffectRequestId; // 9000..9999
    int CycleCounter;       // every 18th call runs the bombardments
    int ExplosionNumber;
    Bombardment Bombardments[BombardmentMax];
    int BombardmentCount;
};
extern MissionInterpreterState MissionInterpreter;

// The pilot's input slots: SET fills one with "<" and its prompt, the
// device clears it when the pilot selects it, HUR waits for that.
struct MissionInputState {
    char Slots[MissionInputMax][MissionInputSize];
};
extern MissionInputState MissionInputs;

// Empties the contract records and the stage tables (not the named
// simulator objects, the carriers or the drop id).
void ResetContractState();
// Everything back to program start.
void ResetMissionState();
