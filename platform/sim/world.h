#pragma once
// The simulated world the stand-in simulator serves: one instance per
// process (the host's). The user aircraft and every AI object carry
// variables by name, index and unit; L: variables, key events, system
// events, client data areas, weather stations, flight files, menu items and
// screen texts live here too. Clients reach it through platform/sim/
// simconnect.h (data definitions, events), the panel layer through the
// direct calls below, and simhost's flight model writes it every frame.
//
// Names are matched the way calculator text writes them: case-insensitive,
// surrounding blanks ignored, runs of blanks folded to one. A name may carry
// its index as ":n" ("GENERAL ENG FAILED:2"); an explicit index argument
// other than 0 wins over that suffix.
//
// Every value is kept in the unit it was last written in and converted on
// read, so reading back in the same unit is exact. Reading a variable in a
// unit of another dimension returns the stored number unconverted.
//
// Single thread: the host calls everything from its frame loop; socket
// clients are served from that same loop.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/recentlog.h"

namespace sim {

// ---------------------------------------------------------------- units

enum class Dimension {
    None,         // number, bool, enum, mask, flags, "" (no unit)
    Length,       // base metre
    Speed,        // base metre per second
    Angle,        // base radian
    AngularRate,  // base radian per second
    Mass,         // base kilogram
    Volume,       // base litre
    Fraction,     // base part (0..1): percent over 100, position, part; percent = 1/100
    Time,         // base second
    Temperature,  // base celsius (offsets, not just factors)
    Pressure,     // base millibar
    Rpm,          // base revolution per minute
    Gforce,       // base g
    MassFlow,     // base kilogram per hour
    Acceleration, // base metre per second squared
    Area,         // base square metre
    Frequency,    // base hertz
};

struct UnitInfo {
    Dimension dim;
    double factor;  // value in this unit × factor (+ offset) = value in the base unit
    double offset;  // only temperatures use it
    bool isBool;    // "bool": reads come back as 0 or 1
};

// Looks a unit name up ("feet", "Knots", "percent over 100", "Rpm", ...).
// Case-insensitive; an empty or unknown name gives Dimension::None, factor 1.
// `known` is set to false for a non-empty name the table lacks.
UnitInfo FindUnit(const char* unitName, bool* known = nullptr);
// Converts `value` from one unit to another; values across dimensions (or
// with an unknown unit on either side) pass through unchanged.
double ConvertUnits(double value, const char* fromUnit, const char* toUnit);

// Folds a variable name: upper case, trimmed, blanks collapsed, and the
// ":n" suffix split off into *index (left alone when there is none).
std::string FoldName(const char* name, int* index = nullptr);

// ---------------------------------------------------------------- objects

// Object kinds, as by-type requests name them.
enum class ObjectKind : int {
    User = 0,
    All = 1,
    Aircraft = 2,
    Helicopter = 3,
    Boat = 4,
    Ground = 5,
};

constexpr uint32_t kUserObjectId = 1;  // the user aircraft's object id

struct ObjectInfo {
    uint32_t id = 0;          // 1 is the user aircraft
    ObjectKind kind = ObjectKind::Aircraft;
    std::string title;
    std::string tail;         // ATC ID given at creation ("" for simulated objects)
    std::string owner;        // client name that created it ("" = the host)
    uint32_t requestId = 0;   // the creating client's request id
    bool released = false;    // AI control released by its owner
};

// Creates an AI object at a position. Sets TITLE, ATC ID, CATEGORY, PLANE
// LATITUDE/LONGITUDE (degrees), PLANE ALTITUDE (feet), PLANE HEADING DEGREES
// TRUE (degrees), SIM ON GROUND, AIRSPEED TRUE/GROUND VELOCITY (knots) on
// the object. Fires ObjectAdded. Returns the new object id (never 0 or 1).
uint32_t AddObject(const ObjectInfo& info, double latDeg, double lonDeg, double altFt,
                   double pitchDeg, double bankDeg, double headingDeg, bool onGround,
                   double airspeedKt);
// Removes an object (not the user aircraft). Fires ObjectRemoved. False when
// there is no such object.
bool RemoveObject(uint32_t id);
bool ObjectExists(uint32_t id);
const ObjectInfo* FindObject(uint32_t id);       // nullptr when absent
void SetObjectPosition(uint32_t id, double latDeg, double lonDeg, double altFt,
                       double headingDeg);
// Ids of objects of `kind` (All for any, User for the user aircraft only)
// within radiusM metres of the user aircraft, user first, then by id. Radius
// 0 gives the user aircraft alone.
std::vector<uint32_t> ObjectsWithin(ObjectKind kind, double radiusM);
// The same into *found (its room kept: by-type requests come every frame).
void ObjectsWithin(ObjectKind kind, double radiusM, std::vector<uint32_t>* found);
std::vector<uint32_t> AllObjects();              // user first, then by id

// Waypoints an AI object follows (set through its waypoint-list datum).
constexpr uint32_t kWaypointSpeedRequested = 0x4;       // move at the waypoint's speed
constexpr uint32_t kWaypointThrottleRequested = 0x8;
constexpr uint32_t kWaypointOnGround = 0x100000;        // drive, don't fly
constexpr uint32_t kWaypointWrapToFirst = 0x400000;     // after the last, start again
struct ObjectWaypoint {
    double latDeg = 0, lonDeg = 0, altFt = 0;
    uint32_t flags = 0;
    double speedKt = 0;
    double throttlePct = 0;
};
// Replaces an object's waypoints; it heads for the first one. False when
// there is no such object (or it is the user aircraft).
bool SetObjectWaypoints(uint32_t id, const std::vector<ObjectWaypoint>& points);
std::vector<ObjectWaypoint> ObjectWaypoints(uint32_t id);
int ObjectWaypointIndex(uint32_t id);   // the waypoint it heads for; -1 none or done
// Moves every AI object with waypoints along them for dtMs of simulated
// time at each waypoint's speed (10 knots when none is requested). An
// object whose position is frozen ("IS LATITUDE LONGITUDE FREEZE ON")
// stays where it is; one past its last waypoint stops, or starts again
// from the first when that waypoint wraps.
void AdvanceObjects(uint32_t dtMs);

// Great-circle distance in metres between two positions in degrees.
double DistanceM(double lat1, double lon1, double lat2, double lon2);

// Airport parking spots, so AI aircraft can be created "at an airport".
void SetAirportParking(const char* icao, double latDeg, double lonDeg, double headingDeg);
bool FindAirportParking(const char* icao, double* latDeg, double* lonDeg, double* headingDeg);

// ---------------------------------------------------------------- variables
// kind is 'A' (aircraft/object), 'E' (environment) or 'P' (program). The
// time variables (LOCAL TIME, ZULU TIME, ABSOLUTE TIME, TIME OF DAY, ZULU
// YEAR, ZULU DAY OF YEAR, ZULU DAY OF MONTH, ZULU MONTH OF YEAR, LOCAL DAY OF
// WEEK, LOCAL YEAR, LOCAL MONTH OF YEAR, LOCAL DAY OF MONTH) come from the
// platform clock under any kind; P:SIMULATION RATE defaults to 1.

// Reads a number. Unknown variables read 0 and set *found = false.
double GetVar(char kind, const char* name, int index, const char* unit, bool* found = nullptr);
void SetVar(char kind, const char* name, int index, double value, const char* unit);
// String variables (TITLE, ATC ID, ATC TYPE, ATC MODEL, ATC AIRLINE, ATC
// FLIGHT NUMBER, CATEGORY, AI TRAFFIC STATE, ...). Unknown ones read "".
std::string GetVarString(char kind, const char* name, int index, bool* found = nullptr);
void SetVarString(char kind, const char* name, int index, const std::string& value);

// The same on any object (kUserObjectId is the user aircraft; 'A' kind).
double GetObjectVar(uint32_t id, const char* name, int index, const char* unit, bool* found = nullptr);
void SetObjectVar(uint32_t id, const char* name, int index, double value, const char* unit);
std::string GetObjectVarString(uint32_t id, const char* name, int index, bool* found = nullptr);
void SetObjectVarString(uint32_t id, const char* name, int index, const std::string& value);

// A variable read resolved once and made many times (a data definition's
// datum, every frame): ReadObjectVar gives what GetObjectVar(id, name,
// index, unit, found) gives, without folding the name or finding the unit
// again, and without looking the variable up while no variable came or went.
struct VarReader {
    bool resolved = false;
    std::string key;           // the store key of name and index
    std::string unit;          // as given
    bool timeVar = false;      // read from the clock
    bool rateDefault = false;  // the simulation rate: 1 on the user aircraft when unset
    int timeKind = -1;         // which clock variable
    UnitInfo to{Dimension::None, 1, 0, false};
    uint64_t epoch = 0;        // the stores' epoch `var` was found in
    uint32_t objectId = 0;     // the object `var` belongs to
    const void* var = nullptr; // the variable, null when absent
};
void ResolveVarReader(VarReader* reader, const char* name, int index, const char* unit);
double ReadObjectVar(VarReader* reader, uint32_t id, bool* found = nullptr);
// The text GetObjectVarString(id, name, index) gives, without a copy;
// nullptr where that gives "" for want of a string variable.
const std::string* ReadObjectVarText(VarReader* reader, uint32_t id);

// A write resolved once and made many times (the flight model's variables,
// every frame): WriteObjectVar does what SetObjectVar(id, name, index, value,
// unit) does, without folding the name or finding the unit again, and
// without looking the variable up while no variable came or went.
struct VarWriter {
    std::string key;           // the store key of name and index
    std::string unit;          // folded, as the variable keeps it
    UnitInfo info{Dimension::None, 1, 0, false};
    uint64_t epoch = 0;        // the stores' epoch `var` was found in
    uint32_t objectId = 0;     // the object `var` belongs to
    void* var = nullptr;       // the variable written last
};
void ResolveVarWriter(VarWriter* writer, const char* name, int index, const char* unit);
void WriteObjectVar(VarWriter* writer, uint32_t id, double value);

// Many reads of one object made together, every frame (the numbers of a
// data record): ReadVarBatch gives each what ReadObjectVar gives, checking
// the object once and looking the variables up again only when a variable
// or an object came or went or the object differs.
struct VarBatch {
    // How a slot's read goes while its variable keeps its unit and kind.
    enum class How : uint8_t { Copy, Bool, Convert, Time, Zero, One };
    struct Slot {
        const void* var = nullptr;   // the variable, null when absent
        UnitInfo to{Dimension::None, 1, 0, false};
        int timeKind = -1;           // a clock variable's kind, or -1
        bool rateDefault = false;
        How how = How::Zero;
    };
    std::vector<Slot> slots;         // in the order they were added
    std::vector<std::string> keys;   // the store key of each slot
    // The slots read as they are (most of them), and the rest, from `how`.
    struct Copy {
        const double* from;
        size_t to;
    };
    std::vector<Copy> copies;
    std::vector<uint32_t> rest;
    uint64_t epoch = 0;              // the stores' epoch the vars were found in
    uint64_t unitEpoch = 0;          // the units' epoch the slots' `how` was worked out in
    uint32_t objectId = 0;           // the object they belong to
};
void AddToVarBatch(VarBatch* batch, const char* name, int index, const char* unit);
// out receives one value per slot.
void ReadVarBatch(VarBatch* batch, uint32_t id, double* out);

// Writes from clients: the same as SetVar/SetObjectVar but recorded under
// the client's name (kind "var").
void ClientSetObjectVar(const char* client, uint32_t id, const char* name, int index,
                        double value, const char* unit);
void ClientSetObjectVarString(const char* client, uint32_t id, const char* name, int index,
                              const std::string& value);

// ---------------------------------------------------------------- L: variables
// Doubles by name, case-insensitive. Reading an unknown one gives 0.
double GetLVar(const char* name, bool* exists = nullptr);
void SetLVar(const char* name, double value, const char* client = nullptr); // recorded when client != nullptr
bool LVarExists(const char* name);
std::vector<std::string> LVarNames();  // folded names, sorted
// A handle for reading one L: variable every frame without looking its
// name up each time. The variable need not exist yet (it then reads 0, as
// GetLVar does); handles stay valid across ResetWorld. -1 for an empty name.
int LVarHandle(const char* name);

namespace detail {
// The handles' places, apart from their names and inline below: a status
// reply reads every registered variable through its handle.
struct LVarHandleEntry {
    uint64_t epoch = 0;        // g_lvarEpoch when `value` was looked up
    double* value = nullptr;   // the variable (stable until erased); null: absent
};
extern std::vector<LVarHandleEntry> g_lvarHandles;
// Bumped whenever an L: variable comes or goes, so a handle's place is
// found again once per change rather than on every read.
extern uint64_t g_lvarEpoch;
// Finds a valid handle's variable again and reads it.
double RefindLVar(int handle);
} // namespace detail

// 0 for a bad handle.
inline double LVarByHandle(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= detail::g_lvarHandles.size()) return 0.0;
    const detail::LVarHandleEntry& e = detail::g_lvarHandles[static_cast<size_t>(handle)];
    if (e.epoch != detail::g_lvarEpoch) return detail::RefindLVar(handle);
    return e.value ? *e.value : 0.0;
}

// ---------------------------------------------------------------- key events

// The simulator's key-event id of a name ("PARKING_BRAKES", case-
// insensitive, an optional "KEY_" prefix is ignored); 0 when unknown.
uint32_t KeyEventId(const char* name);
// The name of an id; "" when unknown.
const char* KeyEventName(uint32_t id);
// Sends a key event to the user aircraft (or an object, for the freeze and
// light events): applies its effect, records it (kind "key") and tells the
// listeners. Unknown events are only recorded.
void SendKeyEvent(uint32_t id, uint32_t param, const char* client = nullptr,
                  uint32_t objectId = kUserObjectId);
bool SendKeyEventByName(const char* name, uint32_t param, const char* client = nullptr,
                        uint32_t objectId = kUserObjectId);

bool IsPaused();
void SetPaused(bool paused);   // fires Paused/Unpaused and Pause on a change

// ---------------------------------------------------------------- system events

enum class SystemEvent : int {
    FlightLoaded, FlightSaved, SimStart, SimStop, ObjectAdded, ObjectRemoved,
    Paused, Unpaused, Pause, Crashed, CrashReset, FlightPlanActivated,
    FlightPlanDeactivated, AircraftLoaded, Frame, PauseFrame, OneSec, FourSec,
    SixHz, View, Sim, PositionChanged, Count
};
// "FlightLoaded", "1sec", "6Hz", ...; SystemEvent::Count when unknown.
SystemEvent SystemEventFromName(const char* name);
const char* SystemEventName(SystemEvent ev);

struct SystemEventInfo {
    SystemEvent event;
    uint32_t data = 0;           // Sim/View/Pause state, frame number
    uint32_t objectId = 0;       // ObjectAdded/ObjectRemoved
    ObjectKind objectKind = ObjectKind::Aircraft;
    std::string fileName;        // FlightLoaded/FlightSaved/FlightPlanActivated/AircraftLoaded
};
// Fires a system event to every subscribed client (and records it, kind
// "event", except the per-frame and timer ones).
void FireSystemEvent(const SystemEventInfo& ev);

// ---------------------------------------------------------------- system state
// "AircraftLoaded" (the .AIR path), "FlightLoaded", "FlightPlan", "DialogMode",
// "Sim" (1 running). Numbers and texts by name.
void SetSystemStateString(const char* name, const std::string& value);
std::string GetSystemStateString(const char* name);
void SetSystemStateInt(const char* name, int value);
int GetSystemStateInt(const char* name);
// Sets the loaded aircraft (its .AIR path and TITLE) and fires AircraftLoaded.
void LoadAircraft(const std::string& title, const std::string& airPath);

// ---------------------------------------------------------------- client data areas
// Areas are shared by name; each client maps the name to its own id.

struct ClientDataArea {
    std::string name;          // as first mapped
    bool created = false;
    bool readOnly = false;
    std::vector<uint8_t> bytes;  // size fixed at creation
    uint32_t setCount = 0;      // bumped on every set
};
// Finds or adds the area of `name` (case-insensitive); returns its index.
int ClientDataAreaIndex(const char* name);
ClientDataArea* FindClientDataArea(const char* name);  // nullptr when never mapped
ClientDataArea* ClientDataAreaAt(int index);
// Creates an area of `size` bytes. False when it already exists with
// another size (creating it again with the same size is fine).
bool CreateClientDataArea(const char* name, uint32_t size, bool readOnly);
// Copies `len` bytes at `offset` into an area. False when the area was not
// created or the range falls outside it. Records (kind "clientdata") and
// tells the listeners.
bool WriteClientData(const char* name, uint32_t offset, const void* data, uint32_t len,
                     const char* client = nullptr);
// The same on the area at `index` (as ClientDataAreaIndex gives it).
bool WriteClientDataAt(int index, uint32_t offset, const void* data, uint32_t len, const char* client = nullptr);

// ---------------------------------------------------------------- weather
// METAR text per station (upper-case ICAO), at most 2047 characters kept.
void SetMetar(const char* icao, const std::string& metar);
bool GetMetar(const char* icao, std::string* metar);
void SetStationPosition(const char* icao, double latDeg, double lonDeg);
// Nearest station with a METAR to a position; "" when none.
std::string NearestStation(double latDeg, double lonDeg);
// Reads every file of a host folder; a line whose first word is a 4-letter
// station code and that holds a day-time group ("121251Z") is a METAR for
// that station (the last one per station wins). Returns stations loaded.
int LoadMetarFolder(const std::string& hostFolder);
// The simulator's own extended form of a station's report, as a weather
// observation carries it: the station with its elevation ("EDDF&A111"),
// the surface wind with its layer data ("&D980NG"), the visibility in
// metres with its extensions, a cloud layer per group ("6ST012" and its
// "&ST001FNVR000N" extension, or "CLR"), the temperature group and the
// pressure as "Qnnnn". A text that already holds "&" marks is kept.
std::string ObservationText(const std::string& metar);

// ---------------------------------------------------------------- flight files
// Paths are Windows paths (mapped by platform/win) or host paths starting
// with "/".

// A flight name without a folder ("Autosave_Skyhollow_1") is a file of the
// simulator's flight-files folder with ".FLT" added, as the simulator does.
// The folder defaults to "<Documents>\Flight Simulator X Files\".
void SetFlightFilesFolder(const std::string& winFolder);   // "" the default
std::string FlightFilesFolder();
std::string FlightFilePath(const char* nameOrPath);
// Refuses every flight save from now on (a full disk, a read-only folder).
void SetFlightSaveRefused(bool refused);

// Writes a small text save of every variable and L: variable; fires
// FlightSaved with the path. 1 on success, 0 on failure.
int SaveFlight(const char* path, const char* title, const char* description,
               const char* client = nullptr);
// Restores a save written by SaveFlight, then fires FlightLoaded. 1/0.
int LoadFlight(const char* path, const char* client = nullptr);
// Records the plan path and fires FlightPlanActivated. 1 on success; 0 when
// the file does not exist.
int LoadFlightPlan(const char* path, const char* client = nullptr);
std::string LoadedFlightPlan();

// ---------------------------------------------------------------- menu, text

struct MenuItem {
    std::string client;
    std::string text;
    uint32_t clientEventId = 0;  // the client's event id for this entry
    int parentEventId = -1;      // -1 for a top entry
    uint32_t data = 0;
    uint32_t connId = 0;         // the client connection that added it
};
void AddMenuItem(const MenuItem& item);
void RemoveMenuItem(const char* client, uint32_t clientEventId, int parentEventId);
const std::vector<MenuItem>& MenuItems();
// Picks a menu entry as the user would; tells the owning client. False when
// there is no entry of that text (case-sensitive, the first one found).
bool SelectMenuItem(const char* text);
// Sends a client's menu event that no entry shows (another add-on's
// request) to that client, as a selection would. False when the client has
// no menu item.
bool SendMenuEvent(const char* client, uint32_t clientEventId);

struct ScreenText {
    int64_t simTimeMs = 0;
    std::string client;
    int type = 0;            // text type as the client gave it
    double seconds = 0;
    uint32_t eventId = 0;
    std::string text;
};
void ShowText(const ScreenText& text);
const std::vector<ScreenText>& ScreenTexts();

// ---------------------------------------------------------------- records
// Everything clients write, send or show, in order. Only the newest
// kRecordRing records are kept, so a long flight runs in flat memory;
// RecordCount() counts every record ever added (ClearRecords and ResetWorld
// leave it alone), for callers that watch for new ones.
constexpr size_t kRecordRing = 32768;

struct Record {
    int64_t simTimeMs = 0;   // virtual (or real) clock, ms since the epoch
    std::string client;      // "" for the host itself
    std::string kind;        // "var", "lvar", "key", "event", "clientdata", "text",
                             // "menu", "flightsave", "flightload", "flightplan",
                             // "aicreate", "airemove", "airelease", "weather",
                             // "state", "clientevent", "open", "close"
    std::string name;
    std::string value;
};
const win::RecentLog<Record>& Records();
uint64_t RecordCount();
// Moves whenever a variable is written other than through a VarWriter, or a
// variable comes, goes, turns text or number or takes another unit: a
// writer that reads back what others set looks again only then.
uint64_t VarChangesElsewhere();
void AddRecord(const char* client, const char* kind, std::string_view name, std::string_view value);
void ClearRecords();

// ---------------------------------------------------------------- listeners
// The client layer (simconnect.cpp) listens to the world to deliver what
// clients subscribed to. Several listeners may be attached.
struct WorldListener {
    std::function<void(const SystemEventInfo&)> systemEvent;
    std::function<void(uint32_t keyId, uint32_t param, uint32_t objectId, const char* client)> keyEvent;
    std::function<void(int areaIndex, const char* client)> clientDataSet;
    std::function<void(const MenuItem&)> menuSelected;
};
int AddWorldListener(const WorldListener& l);   // returns a handle
void RemoveWorldListener(int handle);

// ---------------------------------------------------------------- lifecycle
// Empties everything (variables, objects but the user aircraft, areas,
// records, weather, menus, texts). Listeners stay.
void ResetWorld();
uint32_t FrameCount();      // frames run by the host
void CountFrame();          // the host's frame driver calls it once per frame

} // namespace sim
