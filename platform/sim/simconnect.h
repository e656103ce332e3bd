#pragma once
// The simulator client interface. A client opens a connection under its
// name, registers data definitions, requests, event subscriptions and client
// data, and pulls what the simulator sends with CallDispatch or
// GetNextDispatch. The same calls work for clients inside the host process
// (modules and gauges loaded by simhost) and for separate programs, which
// reach the host over a Unix socket: Open picks the transport.
//
// As with the real interface, most calls only queue a request: their faults
// come back later as an Exception record carrying the send id of the call
// (GetLastSentPacketID right after the call gives that id). Data requests
// are answered at the host's next frame; events, states, weather and
// assigned object ids are queued at once.
//
// Receive records are little-endian, laid out as the structs below; a
// callback casts the Recv* by its kind.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/sim/world.h"

namespace sim {

static_assert(std::endian::native == std::endian::little,
              "receive records are read in place as little-endian");

using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFail = static_cast<int32_t>(0x80004005u);  // no simulator, closed handle, bad argument

constexpr uint32_t kUnused = 0xFFFFFFFFu;   // "no id" for datum ids, group ids
constexpr uint32_t kObjectIdUser = 0;       // the user aircraft in requests

struct Client;
using Handle = Client*;

// ---------------------------------------------------------------- types

enum class DataType : uint32_t {
    Invalid = 0, Int32, Int64, Float32, Float64,
    String8, String32, String64, String128, String256, String260,
    InitPosition,   // InitPosition below (56 bytes)
    Waypoint,       // 44-byte waypoints, an array; set only
    LatLonAlt,      // three float64: degrees, degrees, feet
};
uint32_t DataTypeSize(DataType t);   // bytes one datum takes in a reply

enum class Period : uint32_t { Never = 0, Once, VisualFrame, SimFrame, Second };
enum class ClientDataPeriod : uint32_t { Never = 0, Once, VisualFrame, OnSet, Second };

constexpr uint32_t kRequestFlagChanged = 0x1;  // send only when something changed
constexpr uint32_t kRequestFlagTagged = 0x2;   // datums as (datum id, value) pairs

constexpr uint32_t kClientDataReadOnly = 0x1;  // CreateClientData: others may not write

// Client-data datum sizes given as a type instead of a byte count.
constexpr int32_t kClientDataInt8 = -1, kClientDataInt16 = -2, kClientDataInt32 = -3,
                  kClientDataInt64 = -4, kClientDataFloat32 = -5, kClientDataFloat64 = -6;

// Notification group priorities.
constexpr uint32_t kGroupPriorityHighest = 1;
constexpr uint32_t kGroupPriorityHighestMaskable = 10000000;
constexpr uint32_t kGroupPriorityStandard = 1900000000;
constexpr uint32_t kGroupPriorityDefault = 2000000000;
constexpr uint32_t kGroupPriorityLowest = 4000000000u;

constexpr uint32_t kEventFlagGroupIdIsPriority = 0x10;  // TransmitClientEvent: groupId holds a priority

// Screen text types.
constexpr uint32_t kTextScrollYellow = 0x05;
constexpr uint32_t kTextScrollWhite = 0x01;
constexpr uint32_t kTextScrollRed = 0x02;
constexpr uint32_t kTextPrintWhite = 0x101;
constexpr uint32_t kTextPrintRed = 0x102;
constexpr uint32_t kTextPrintYellow = 0x105;

// Exception codes carried by Exception records.
enum ExceptionCode : uint32_t {
    kExceptionNone = 0,
    kExceptionError = 1,
    kExceptionSizeMismatch = 2,
    kExceptionUnrecognizedId = 3,
    kExceptionNameUnrecognized = 7,
    kExceptionEventIdDuplicate = 9,
    kExceptionWeatherUnableToGetObservation = 15,
    kExceptionInvalidDataType = 18,
    kExceptionInvalidDataSize = 19,
    kExceptionCreateObjectFailed = 22,
    kExceptionLoadFlightPlanFailed = 23,
    kExceptionIllegalOperation = 25,
    kExceptionAlreadySubscribed = 26,
    kExceptionOutOfBounds = 31,
    kExceptionAlreadyCreated = 32,
};

// Where an AI object starts (and the InitPosition datum).
struct InitPosition {
    double latitude = 0;    // degrees
    double longitude = 0;   // degrees
    double altitude = 0;    // feet
    double pitch = 0;       // degrees
    double bank = 0;        // degrees
    double heading = 0;     // degrees true
    uint32_t onGround = 0;
    uint32_t airspeed = 0;  // knots
};
static_assert(sizeof(InitPosition) == 56);

constexpr uint32_t kWaypointSize = 44;   // lat, lon, alt f64; flags u32; speed f64; throttle f64
// Waypoint flags: kWaypointSpeedRequested and its siblings in world.h.

// ---------------------------------------------------------------- receive records

enum class RecvKind : uint32_t {
    Null = 0,
    Exception = 1,
    Open = 2,
    Quit = 3,
    Event = 4,
    EventObjectAddRemove = 5,
    EventFilename = 6,
    EventFrame = 7,
    SimObjectData = 8,
    SimObjectDataByType = 9,
    WeatherObservation = 10,
    AssignedObjectId = 12,
    SystemState = 15,
    ClientData = 16,
};

struct Recv {
    uint32_t size;      // bytes of the whole record
    uint32_t version;   // kRecordVersion
    RecvKind kind;
};
static_assert(sizeof(Recv) == 12);
constexpr uint32_t kRecordVersion = 1;

struct RecvException : Recv {
    uint32_t exception;  // ExceptionCode
    uint32_t sendId;     // the send id of the faulty call
    uint32_t index;      // which argument was at fault (1-based), 0 when none
};
static_assert(sizeof(RecvException) == 24);

struct RecvOpen : Recv {
    char applicationName[256];
    uint32_t versionMajor, versionMinor, buildMajor, buildMinor;
};
static_assert(sizeof(RecvOpen) == 284);

struct RecvQuit : Recv {};

struct RecvEvent : Recv {
    uint32_t groupId;   // kUnused for system events and menu entries
    uint32_t eventId;   // the client's own event id
    uint32_t data;      // the event's parameter; the object id for add/remove
};
static_assert(sizeof(RecvEvent) == 24);

struct RecvEventFilename : RecvEvent {
    char fileName[260];
    uint32_t flags;
};
static_assert(sizeof(RecvEventFilename) == 288);

struct RecvEventObjectAddRemove : RecvEvent {
    uint32_t objectKind;   // ObjectKind
};
static_assert(sizeof(RecvEventObjectAddRemove) == 28);

struct RecvEventFrame : RecvEvent {
    float frameRate;
    float simSpeed;
};
static_assert(sizeof(RecvEventFrame) == 32);

// SimObjectData, SimObjectDataByType and ClientData share this layout; the
// datums follow from `data`, packed in definition order.
struct RecvSimObjectData : Recv {
    uint32_t requestId;
    uint32_t objectId;
    uint32_t defineId;
    uint32_t flags;
    uint32_t entryNumber;  // by type: 1..outOf; else 1
    uint32_t outOf;        // by type: entries in the answer; else 1
    uint32_t defineCount;  // datums in the record
    uint8_t data[8];       // at least; the record's size says how much
};
static_assert(sizeof(RecvSimObjectData) == 48);   // datums start at byte 40
using RecvSimObjectDataByType = RecvSimObjectData;
using RecvClientData = RecvSimObjectData;
constexpr uint32_t kSimObjectDataHeader = 40;

struct RecvWeatherObservation : Recv {
    uint32_t requestId;
    char metar[2048];      // zero-terminated, at most 2047 characters
};
static_assert(sizeof(RecvWeatherObservation) == 2064);

struct RecvAssignedObjectId : Recv {
    uint32_t requestId;
    uint32_t objectId;
};
static_assert(sizeof(RecvAssignedObjectId) == 20);

struct RecvSystemState : Recv {
    uint32_t requestId;
    uint32_t integer;
    float number;
    char text[260];
};
static_assert(sizeof(RecvSystemState) == 284);

using DispatchProc = void (*)(const Recv* msg, uint32_t size, void* context);

// ---------------------------------------------------------------- connection

// Opens a client connection. In-process while a host runs in this process,
// else over the socket (SimSocketPath()). kFail when there is no simulator;
// *out is then nullptr. The first dispatch delivers an Open record.
Result Open(Handle* out, const char* clientName);
// A simulator without SimConnect (FS2004): every Open fails while set.
void SetSimConnectRefused(bool refused);
// Closes and frees the handle (nullptr is fine). Subscriptions end.
Result Close(Handle h);
// Delivers every record queued when the call starts; callbacks may call
// CallDispatch again to drain further. kFail on a closed connection.
Result CallDispatch(Handle h, DispatchProc proc, void* context);
// One record, valid until the next call on the handle; kFail when none.
Result GetNextDispatch(Handle h, const Recv** msg, uint32_t* size);
Result GetLastSentPacketID(Handle h, uint32_t* sendId);

bool IsInProcess(Handle h);
bool IsConnected(Handle h);          // false once the host has gone
const char* ClientName(Handle h);
std::string SimSocketPath();         // SKH_SIM_SOCKET, else /tmp/skh-sim-<uid>.sock
// Whether a simulator answers on that socket (nothing is opened on it).
bool SimulatorListening();

// ---------------------------------------------------------------- lock-step (socket clients)
// A lock-step client is waited for by the host at every frame. Open makes a
// socket client lock-step when SKH_SIM_LOCKSTEP is "1".
Result SetLockstep(Handle h, bool on);
// Blocks until the host starts a frame (records keep queuing), then moves
// this process's virtual clock to the frame's time. A frame taken earlier
// and not yet reported done is reported first. False when the connection
// has gone or timeoutMs (-1 = forever) passed. In-process clients return
// true at once with the current time. With moveClock false the clock is
// left where it is (only started at the first frame), so a client can step
// its timers up to the frame's time one by one.
bool LockstepWait(Handle h, int64_t* simTimeMs = nullptr, int timeoutMs = -1, bool moveClock = true);
// Safe in a signal handler: the frame wait under way, or the next one if
// none is, returns false at once (a stop asked while the host holds its
// frames need not wait out the timeout).
void InterruptLockstepWait();
// Tells the host this client has run its timers up to the frame's time.
void LockstepDone(Handle h);
// A connection beside a lock-step one: its socket is read only by ReadNow,
// which the program calls as each frame arrives (the host sends such a
// connection its records before the frame), so the dispatch calls of its
// many timer ticks in between cost no system call.
void SetReadOnRequest(Handle h, bool on);
void ReadNow(Handle h);

// ---------------------------------------------------------------- data definitions

Result AddToDataDefinition(Handle h, uint32_t defineId, const char* datumName, const char* unitName,
                           DataType type = DataType::Float64, float epsilon = 0,
                           uint32_t datumId = kUnused);
Result ClearDataDefinition(Handle h, uint32_t defineId);
Result RequestDataOnSimObject(Handle h, uint32_t requestId, uint32_t defineId, uint32_t objectId,
                              Period period, uint32_t flags = 0, uint32_t origin = 0,
                              uint32_t interval = 0, uint32_t limit = 0);
// Every object of `kind` within radiusM metres of the user (at most 200000;
// 0 = the user aircraft alone), answered once as entries 1..n of n.
Result RequestDataOnSimObjectType(Handle h, uint32_t requestId, uint32_t defineId, uint32_t radiusM,
                                  ObjectKind kind);
// Writes the datums of a definition to an object. arrayCount × unitSize
// bytes; for a Waypoint datum, arrayCount waypoints of 44 bytes.
Result SetDataOnSimObject(Handle h, uint32_t defineId, uint32_t objectId, uint32_t flags,
                          uint32_t arrayCount, uint32_t unitSize, const void* data);

// ---------------------------------------------------------------- events

Result SubscribeToSystemEvent(Handle h, uint32_t eventId, const char* systemEventName);
Result UnsubscribeFromSystemEvent(Handle h, uint32_t eventId);
Result SetSystemEventState(Handle h, uint32_t eventId, bool on);
// "AircraftLoaded", "FlightLoaded", "FlightPlan", "DialogMode", "Sim".
Result RequestSystemState(Handle h, uint32_t requestId, const char* state);
Result SetSystemState(Handle h, const char* state, uint32_t integer, float number, const char* text);

// Binds a client event id to a simulator key event name ("" = a private
// event of the client).
Result MapClientEventToSimEvent(Handle h, uint32_t eventId, const char* simEventName);
// Sends a mapped event to an object (kObjectIdUser for the user aircraft).
Result TransmitClientEvent(Handle h, uint32_t objectId, uint32_t eventId, uint32_t data,
                           uint32_t groupId, uint32_t flags);
// Events in a notification group are delivered back to the client as Event
// records whenever they happen in the world.
Result AddClientEventToNotificationGroup(Handle h, uint32_t groupId, uint32_t eventId,
                                         bool maskable = false);
Result SetNotificationGroupPriority(Handle h, uint32_t groupId, uint32_t priority);
Result MapInputEventToClientEvent(Handle h, uint32_t groupId, const char* inputDefinition,
                                  uint32_t downEventId, uint32_t downValue = 0,
                                  uint32_t upEventId = kUnused, uint32_t upValue = 0,
                                  bool maskable = false);
Result SetInputGroupState(Handle h, uint32_t groupId, uint32_t state);
Result SetInputGroupPriority(Handle h, uint32_t groupId, uint32_t priority);

// ---------------------------------------------------------------- client data

Result MapClientDataNameToID(Handle h, const char* name, uint32_t clientDataId);
Result CreateClientData(Handle h, uint32_t clientDataId, uint32_t size, uint32_t flags);
// sizeOrType: a byte count, or one of kClientDataInt8..kClientDataFloat64.
Result AddToClientDataDefinition(Handle h, uint32_t defineId, uint32_t offset, int32_t sizeOrType,
                                 float epsilon = 0, uint32_t datumId = kUnused);
Result ClearClientDataDefinition(Handle h, uint32_t defineId);
Result RequestClientData(Handle h, uint32_t clientDataId, uint32_t requestId, uint32_t defineId,
                         ClientDataPeriod period, uint32_t flags = 0, uint32_t origin = 0,
                         uint32_t interval = 0, uint32_t limit = 0);
Result SetClientData(Handle h, uint32_t clientDataId, uint32_t defineId, uint32_t flags,
                     uint32_t reserved, uint32_t size, const void* data);

// ---------------------------------------------------------------- AI objects
// Each creation answers with an AssignedObjectId record carrying requestId.

Result AICreateSimulatedObject(Handle h, const char* title, const InitPosition& pos, uint32_t requestId);
Result AICreateNonATCAircraft(Handle h, const char* title, const char* tailNumber,
                              const InitPosition& pos, uint32_t requestId);
Result AICreateParkedATCAircraft(Handle h, const char* title, const char* tailNumber,
                                 const char* airportIcao, uint32_t requestId);
Result AIRemoveObject(Handle h, uint32_t objectId, uint32_t requestId);
Result AIReleaseControl(Handle h, uint32_t objectId, uint32_t requestId);

// ---------------------------------------------------------------- weather, flights, menus, text

// A WeatherObservation record, or exception 15 when the station has none.
Result WeatherRequestObservationAtStation(Handle h, uint32_t requestId, const char* icao);
Result WeatherRequestObservationAtNearestStation(Handle h, uint32_t requestId, float latDeg, float lonDeg);

Result FlightLoad(Handle h, const char* fileName);
Result FlightSave(Handle h, const char* fileName, const char* title, const char* description,
                  uint32_t flags);
Result FlightPlanLoad(Handle h, const char* fileName);

Result MenuAddItem(Handle h, const char* text, uint32_t menuEventId, uint32_t data);
Result MenuAddSubItem(Handle h, uint32_t menuEventId, const char* text, uint32_t subMenuEventId,
                      uint32_t data);
Result MenuDeleteItem(Handle h, uint32_t menuEventId);
Result MenuDeleteSubItem(Handle h, uint32_t menuEventId, uint32_t subMenuEventId);

// Shows text (up to its first zero within size bytes) for `seconds`.
Result Text(Handle h, uint32_t type, float seconds, uint32_t eventId, uint32_t size, const void* text);

} // namespace sim
