#pragma once
// The combat program as a client of the simulator ("KVIX"): its data
// definitions, client events, subscriptions and key mappings, the user
// state block, the table that names failed calls, and the dispatch that
// routes every message to its owner.
#include <cstddef>
#include <cstdint>

#include "platform/sim/simconnect.h"

namespace kvx {

// ---- ids ------------------------------------------------------------------
enum : uint32_t {
    DefUserState = 0,
    DefWaypoints = 4,
    DefAiList = 5,
    DefInitPosition = 7,
    DefInitPosition2 = 9,
    DefOneObject = 10,
    DefMove = 13,
    DefBattery = 48,
    DefEngine = 49,
    DefBank = 51,
    DefPitch = 52,
    DefHeading = 53,
    DefThrottle = 54,
    DefPayloadFirst = 105,   // 105..136: PAYLOAD STATION WEIGHT:1..32
};
enum : uint32_t {
    ReqAircraftLoaded = 1,
    ReqUserState = 3,
    ReqAiList = 5,
    ReqOneObject = 6,
    ReqCombatReply = 7,
    ReqRemoveEffects = 8,
};
// System events.
enum : uint32_t {
    EvFlightLoaded = 0,
    EvFlightSaved = 1,
    EvSimStart = 2,
    EvObjectAdded = 3,
    EvObjectRemoved = 4,
    EvPaused = 5,
    EvUnpaused = 6,
    EvCrashed = 7,
};
constexpr uint32_t FirstKeyEvent = 58;

// ---- the user state block ------------------------------------------------
// Definition 0: 15 numbers, five 256-character texts, 90 numbers; 2,120 bytes.
constexpr int UserStateNumbers = 105;
constexpr int UserStateTexts = 5;
constexpr int UserStateTextSize = 256;
constexpr int UserStateSize = UserStateNumbers * 8 + UserStateTexts * UserStateTextSize;
static_assert(UserStateSize == 2120);

struct UserStateVar {
    const char* name;   // as GetAVar names it ("PLANE LATITUDE", "GEAR POSITION:1")
    const char* unit;   // nullptr for a text
    int index;          // number 0..104, or text 0..4
};
// The 110 datums of definition 0 in their order.
extern const UserStateVar UserStateVars[UserStateNumbers + UserStateTexts];
// A datum's index by name (upper case), or -1; *isText tells which kind.
int FindUserStateVar(const char* name, bool* isText);

struct UserState {
    double numbers[UserStateNumbers];
    char texts[UserStateTexts][UserStateTextSize];   // always terminated
};

// ---- objects as the simulator reports them -------------------------------
// Definition 5: one entry of the AI object list.
struct AiObjectBlock {
    char title[256];
    char category[32], atcId[32], atcType[32], atcModel[32], trafficState[32];
    char fromAirport[8], toAirport[8], runway[8];
    double altitude, latitude, longitude, headingMagnetic, groundVelocity, simOnGround, surfaceType,
        altAboveGround, battery, lightNav, lightBeacon, lightLanding, lightTaxi, lightStrobe, lightLogo, lightWing,
        engineType, combustion1, designSpeedVc, visualModelRadius, verticalSpeed, pitch, wingSpan;
};
constexpr int AiObjectBlockSize = 256 + 5 * 32 + 3 * 8 + 23 * 8;
static_assert(AiObjectBlockSize == 624);
// Definition 10: one object, once.
struct ObjectBlock {
    char title[256];
    double altitude, latitude, longitude, headingMagnetic, groundVelocity, simOnGround, altAboveGround,
        combustion1, verticalSpeed, pitch;
};
constexpr int ObjectBlockSize = 256 + 10 * 8;
static_assert(ObjectBlockSize == 336);

// Byte readers of the three blocks (texts always terminated): 1, or 0 for
// fewer bytes than the block.
int ReadUserState(const uint8_t* bytes, size_t size, UserState* out);
int ReadAiObjectBlock(const uint8_t* bytes, size_t size, AiObjectBlock* out);
int ReadObjectBlock(const uint8_t* bytes, size_t size, ObjectBlock* out);

// ---- the client's state --------------------------------------------------
struct SimClientState {
    sim::Handle handle;
    int32_t open;                 // SimConnect open
    int32_t userStateReceived;    // a valid user state block arrived
    UserState user;
    int32_t simPaused;
    int32_t pauseEventsSeen;      // a pause or unpause event arrived
    int32_t crashCount;
    int32_t crashed;
    char airFile[260];            // the user aircraft's file
    char airFolder[260];          // its folder, with a closing backslash
    char airFolderName[64];
    double savedLatitude, savedLongitude, savedAltitude;   // at the last FlightSaved
};
extern SimClientState SimClient;
void ResetSimClient();

// ---- the table that names calls -------------------------------------------
constexpr int PacketRingSize = 32768;
struct PacketEntry {
    char label[64];
    uint32_t packetId;
    int32_t data;
};
struct PacketRing {
    PacketEntry entries[PacketRingSize];
    int32_t next;    // where the next entry goes
    int32_t count;   // entries held, at most PacketRingSize
};
extern PacketRing Packets;
// After a SimConnect call: files its packet id with the label. Labels of
// per-object data requests only with LOGSIMCONNECT 2; with LOGSIMCONNECT
// not 0 each recorded call is also logged.
void RecordPacket(int32_t data, const char* label);
// The newest entry of a packet id, or nullptr.
const PacketEntry* FindPacket(uint32_t packetId);

// ---- set-up and dispatch --------------------------------------------------
void OpenSimConnect();
void DefineCombatData();
void SubscribeEvents();
// The first combat cycle's definitions.
void DefineAiData();
void MapInputEvents();
void CombatDispatch(const sim::Recv* msg, uint32_t size, void* context);

// ---- what the dispatch hands on (combat tables, projectiles, effects) -----
// Until the combat cycle is built these do nothing (pending.cpp).
void OnCombatObjectRemoved(uint32_t objectId);
void OnAiObjectEntry(const AiObjectBlock& block, uint32_t objectId, uint32_t entry, uint32_t outOf);
// An airborne object's answer to definition 10 (flare titles included).
void OnTrackedObject(const ObjectBlock& block, uint32_t objectId);
void OnAssignedObjectId(uint32_t requestId, uint32_t objectId);

} // namespace kvx
