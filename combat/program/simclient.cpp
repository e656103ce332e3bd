/*
 * Connects the program to the simulator through SimConnect: it defines data blocks and events,
 * asks for them, and sorts each message that comes back. The order in which variables are added to
 * a definition fixes the byte layout of the reply, so a definition and the function that reads its
 * block must change together. OpenSimConnect defines first and subscribes after; from then on
 * CombatDispatch stores the user aircraft's state in SimClient or hands objects to the combat
 * hooks. RecordPacket notes calls in a ring, so that a later exception, which carries only a
 * packet number, can be logged with a label.
 */
#include "combat/program/simclient.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "combat/program/link.h"
#include "combat/program/logs.h"
#include "combat/program/options.h"
#include "platform/win/clock.h"
#include "platform/win/random.h"

namespace kvx {

SimClientState SimClient;
// Written by RecordPacket and searched by FindPacket; next is the slot to be filled, count the
// number of slots in use.
PacketRing Packets;

// Serves both as the definition of the user state block and as the lookup table for its values.
// Row order is the order of the bytes; a null unit marks a text, and the index counts numbers and
// texts apart. "TITLE" is texts[4], and the row after it, "MAX GROSS WEIGHT", is numbers[15].
// ReadUserState fills the numbers in turn, so their indexes must rise by one from row to row.
const UserStateVar UserStateVars[UserStateNumbers + UserStateTexts] = {
    {"SIM ON GROUND", "bool", 0},
    {"PLANE ALTITUDE", "feet", 1},
    {"PLANE LATITUDE", "degrees", 2},
    {"PLANE LONGITUDE", "degrees", 3},
    {"IS SLEW ACTIVE", "bool", 4},
    {"LOCAL TIME", "seconds", 5},
    {"ABSOLUTE TIME", "seconds", 6},
    {"TIME OF DAY", "enum", 7},
    {"LOCAL DAY OF WEEK", "enum", 8},
    {"ZULU YEAR", "number", 9},
    {"ZULU DAY OF YEAR", "number", 10},
    {"ZULU TIME", "number", 11},
    {"SIMULATION RATE", "number", 12},
    {"CRASH SEQUENCE", "enum", 13},
    {"CRASH FLAG", "enum", 14},
    {"ATC MODEL", nullptr, 0},
    {"ATC ID", nullptr, 1},
    {"ATC TYPE", nullptr, 2},
    {"ATC AIRLINE", nullptr, 3},
    {"TITLE", nullptr, 4},
    {"MAX GROSS WEIGHT", "pounds", 15},
    {"EMPTY WEIGHT", "pounds", 16},
    {"TOTAL WEIGHT", "pounds", 17},
    {"ENGINE TYPE", "enum", 18},
    {"NUMBER OF ENGINES", "number", 19},
    {"WING SPAN", "feet", 20},
    {"PLANE ALT ABOVE GROUND", "feet", 21},
    {"INDICATED ALTITUDE", "feet", 22},
    {"RADIO HEIGHT", "feet", 23},
    {"PLANE HEADING DEGREES TRUE", "degrees", 24},
    {"PLANE HEADING DEGREES MAGNETIC", "degrees", 25},
    {"PLANE HEADING DEGREES GYRO", "degrees", 26},
    {"GROUND VELOCITY", "knots", 27},
    {"AIRSPEED BARBER POLE", "knots", 28},
    {"AIRSPEED INDICATED", "knots", 29},
    {"AIRSPEED TRUE", "knots", 30},
    {"VERTICAL SPEED", "feet per minute", 31},
    {"PLANE PITCH DEGREES", "degrees", 32},
    {"PLANE BANK DEGREES", "degrees", 33},
    {"STALL WARNING", "bool", 34},
    {"MAGVAR", "degrees", 35},
    {"G FORCE", "Gforce", 36},
    {"SURFACE TYPE", "enum", 37},
    {"TOTAL AIR TEMPERATURE", "celsius", 38},
    {"AMBIENT TEMPERATURE", "celsius", 39},
    {"AMBIENT PRECIP STATE", "enum", 40},
    {"AMBIENT IN CLOUD", "bool", 41},
    {"AMBIENT WIND VELOCITY", "knots", 42},
    {"AMBIENT VISIBILITY", "meters", 43},
    {"SEA LEVEL PRESSURE", "millibars", 44},
    {"AMBIENT WIND DIRECTION", "degrees", 45},
    {"CABIN SEATBELTS ALERT SWITCH", "bool", 46},
    {"CABIN NO SMOKING ALERT SWITCH", "bool", 47},
    {"CANOPY OPEN", "bool", 48},
    {"BRAKE PARKING POSITION", "bool", 49},
    {"ELECTRICAL MASTER BATTERY", "bool", 50},
    {"PRESSURIZATION CABIN ALTITUDE", "feet", 51},
    {"PRESSURIZATION CABIN ALTITUDE RATE", "feet per second", 52},
    {"LIGHT LANDING", "bool", 53},
    {"LIGHT TAXI", "bool", 54},
    {"LIGHT NAV", "bool", 55},
    {"LIGHT BEACON", "bool", 56},
    {"LIGHT STROBE", "bool", 57},
    {"GENERAL ENG FAILED:1", "bool", 58},
    {"GENERAL ENG FAILED:2", "bool", 59},
    {"GENERAL ENG FAILED:3", "bool", 60},
    {"GENERAL ENG FAILED:4", "bool", 61},
    {"GENERAL ENG COMBUSTION:1", "bool", 62},
    {"GENERAL ENG COMBUSTION:2", "bool", 63},
    {"GENERAL ENG COMBUSTION:3", "bool", 64},
    {"GENERAL ENG COMBUSTION:4", "bool", 65},
    {"COM ACTIVE FREQUENCY:1", "bool", 66},
    {"GEAR POSITION:1", "enum", 67},
    {"GROUND ALTITUDE", "meters", 68},
    {"BRAKE LEFT POSITION", "position", 69},
    {"RECIP ENG COWL FLAP POSITION:1", "position", 70},
    {"CONCORDE VISOR NOSE HANDLE", "enum", 71},
    {"WATER BALLAST VALVE", "bool", 72},
    {"PAYLOAD STATION WEIGHT:1", "pounds", 73},
    {"PAYLOAD STATION WEIGHT:2", "pounds", 74},
    {"PAYLOAD STATION WEIGHT:3", "pounds", 75},
    {"PAYLOAD STATION WEIGHT:4", "pounds", 76},
    {"PAYLOAD STATION WEIGHT:5", "pounds", 77},
    {"PAYLOAD STATION WEIGHT:6", "pounds", 78},
    {"PAYLOAD STATION WEIGHT:7", "pounds", 79},
    {"PAYLOAD STATION WEIGHT:8", "pounds", 80},
    {"PAYLOAD STATION WEIGHT:9", "pounds", 81},
    {"PAYLOAD STATION WEIGHT:10", "pounds", 82},
    {"PAYLOAD STATION WEIGHT:11", "pounds", 83},
    {"PAYLOAD STATION WEIGHT:12", "pounds", 84},
    {"PAYLOAD STATION WEIGHT:13", "pounds", 85},
    {"PAYLOAD STATION WEIGHT:14", "pounds", 86},
    {"PAYLOAD STATION WEIGHT:15", "pounds", 87},
    {"PAYLOAD STATION WEIGHT:16", "pounds", 88},
    {"PAYLOAD STATION WEIGHT:17", "pounds", 89},
    {"PAYLOAD STATION WEIGHT:18", "pounds", 90},
    {"PAYLOAD STATION WEIGHT:19", "pounds", 91},
    {"PAYLOAD STATION WEIGHT:20", "pounds", 92},
    {"PAYLOAD STATION WEIGHT:21", "pounds", 93},
    {"PAYLOAD STATION WEIGHT:22", "pounds", 94},
    {"PAYLOAD STATION WEIGHT:23", "pounds", 95},
    {"PAYLOAD STATION WEIGHT:24", "pounds", 96},
    {"PAYLOAD STATION WEIGHT:25", "pounds", 97},
    {"PAYLOAD STATION WEIGHT:26", "pounds", 98},
    {"PAYLOAD STATION WEIGHT:27", "pounds", 99},
    {"PAYLOAD STATION WEIGHT:28", "pounds", 100},
    {"PAYLOAD STATION WEIGHT:29", "pounds", 101},
    {"PAYLOAD STATION WEIGHT:30", "pounds", 102},
    {"PAYLOAD STATION WEIGHT:31", "pounds", 103},
    {"PAYLOAD STATION WEIGHT:32", "pounds", 104},
};

namespace {

// Must equal the count of rows above "ATC MODEL"; otherwise ReadUserState would take text bytes
// for doubles and shift all that follows.
constexpr int FirstNumbers = 15;   // the numbers before the texts

// Client events: id and simulator event.
struct ClientEvent {
    uint32_t id;
    const char* name;
};
// The ids are the program's own numbers; DefineCombatData ties each to its simulator event. They
// need not be consecutive, but an id used twice would be mapped twice.
const ClientEvent ClientEvents[] = {
    {8, "TOGGLE_HYDRAULIC_FAILURE"}, {9, "TOGGLE_VACUUM_FAILURE"}, {10, "TOGGLE_ELECTRICAL_FAILURE"},
    {11, "TOGGLE_PITOT_BLOCKAGE"}, {12, "TOGGLE_TOTAL_BRAKE_FAILURE"}, {13, "TOGGLE_LEFT_BRAKE_FAILURE"},
    {14, "TOGGLE_RIGHT_BRAKE_FAILURE"}, {15, "PRESSURIZATION_PRESSURE_DUMP_SWITCH"}, {16, "AILERON_SET"},
    {17, "ELEVATOR_SET"}, {20, "GEAR_SET"}, {21, "TOGGLE_ENGINE1_FAILURE"}, {22, "TOGGLE_ENGINE2_FAILURE"},
    {23, "TOGGLE_ENGINE3_FAILURE"}, {24, "TOGGLE_ENGINE4_FAILURE"}, {50, "SMOKE_ON"},
    {90, "FREEZE_LATITUDE_LONGITUDE_SET"}, {91, "FREEZE_ALTITUDE_SET"}, {92, "FREEZE_ATTITUDE_SET"},
    {93, "TOGGLE_BEACON_LIGHTS"}, {94, "STROBES_TOGGLE"}, {95, "TOGGLE_NAV_LIGHTS"}, {96, "PANEL_LIGHTS_TOGGLE"},
    {97, "LANDING_LIGHTS_TOGGLE"}, {98, "TOGGLE_TAXI_LIGHTS"}, {99, "TOGGLE_RECOGNITION_LIGHTS"},
    {100, "TOGGLE_WING_LIGHTS"}, {101, "TOGGLE_LOGO_LIGHTS"}, {102, "TOGGLE_CABIN_LIGHTS"}, {104, "SLEW_ON"},
};

// Damage to instruments: one PARTIAL PANEL variable each.
struct PanelDef {
    // Used directly as a data definition id, so it must not collide with the Def constants.
    uint32_t id;
    const char* name;
};
// Each variable gets a definition of its own, which lets one instrument be addressed without
// touching the others.
const PanelDef PanelDefs[] = {
    {28, "PARTIAL PANEL ADF"},          {29, "PARTIAL PANEL AIRSPEED"},     {31, "PARTIAL PANEL ATTITUDE"},
    {32, "PARTIAL PANEL COMM"},         {33, "PARTIAL PANEL COMPASS"},      {35, "PARTIAL PANEL AVIONICS"},
    {37, "PARTIAL PANEL FUEL INDICATOR"}, {38, "PARTIAL PANEL HEADING"},    {39, "PARTIAL PANEL VERTICAL VELOCITY"},
    {40, "PARTIAL PANEL TRANSPONDER"},  {41, "PARTIAL PANEL NAV"},          {42, "PARTIAL PANEL PITOT"},
    {43, "PARTIAL PANEL TURN COORDINATOR"},
};

// The position in this list fixes the event and group numbers that MapInputEvents gives out. A key
// inserted in the middle renumbers those after it.
const char* const KeyInputs[] = {"Shift+F9",     "Shift+F5",     "Shift+F7",     "Shift+F6",
                                 "Shift+F8",     "Shift+Alt+F5", "Shift+Alt+F6", "Shift+Alt+F7",
                                 "Shift+Alt+F9", "Space",        "Joystick:0:Button:0", "Alt+F11",
                                 "Ctrl+F9",      "Ctrl+F10",     "Tab",          "Ctrl+Tab"};

// Reads texts and numbers of a block in turn.
struct Reader {
    // The read position. There is no end check here: whoever makes a Reader must first have
    // checked the block's size.
    const uint8_t* p;
    double Number() {
        double v;
        // Copied bytewise because a double in a message need not lie on an 8-byte boundary.
        std::memcpy(&v, p, 8);
        p += 8;
        return v;
    }
    void Text(char* out, size_t size) {
        // A field of 8 bytes gives at most 7 characters and a forced terminator, while the
        // position still moves by 8. A text that fills its whole field thus loses its last
        // character but can't run on into the next one.
        std::memcpy(out, p, size - 1);
        out[size - 1] = '\0';
        p += size;
    }
};

// No type is passed, so the call's default applies; the block readers take 8 bytes for each such
// number.
void Add(uint32_t def, const char* name, const char* unit) {
    sim::AddToDataDefinition(SimClient.handle, def, name, unit);
}
// Texts have no unit; the type fixes how many bytes the reader must step over.
void AddText(uint32_t def, const char* name, sim::DataType type) {
    sim::AddToDataDefinition(SimClient.handle, def, name, nullptr, type);
}

// Takes in a new state of the user aircraft only if it is plausible. A rejected block leaves the
// last good state in place.
void AcceptUserState(const sim::RecvSimObjectData* d, uint32_t size) {
    UserState u;
    // Read into a local copy, because ReadUserState clears its target even when it fails.
    if (!ReadUserState(d->data, size - sim::kSimObjectDataHeader, &u)) return;
    const double onGround = u.numbers[0];
    // "SIM ON GROUND" is a bool, so another value means the block can't be used.
    if (onGround != 0.0 && onGround != 1.0) return;
    // A coordinate of exactly 0 is taken as a position not yet known. This also drops a real
    // position lying exactly on the equator or the prime meridian.
    if (u.numbers[2] == 0.0 || u.numbers[3] == 0.0) return;
    SimClient.user = u;
    // Stays set from here on; the shell holds back the combat cycle until then.
    SimClient.userStateReceived = 1;
}

void OnEvent(const sim::RecvEvent* e) {
    switch (e->eventId) {
    case EvPaused:
        SimClient.simPaused = 1;
        // Tells the shell that real pause events arrive, which ends its guessing from a clock that
        // stands still.
        SimClient.pauseEventsSeen = 1;
        break;
    case EvUnpaused:
        SimClient.simPaused = 0;
        SimClient.pauseEventsSeen = 1;
        break;
    // A crash is counted for the session and written to the pilot log at once, so it is kept even
    // if the program ends soon after.
    case EvCrashed:
        ++SimClient.crashCount;
        SimClient.crashed = 1;
        PilotRow.crashed = 1;
        ++PilotRow.damageMajor;
        WritePilotLog();
        break;
    default:
        break;
    }
}

void OnException(const sim::RecvException* e) {
    // Null when the packet was not recorded or its slot has been reused since.
    const PacketEntry* entry = FindPacket(e->sendId);
    if (e->exception == 15 || KorivOptions.logSimConnect == 0) return;
    // A call recorded with data 1 is one whose exceptions are left out of the log; the menu text
    // is left out by its label.
    if (entry && (entry->data == 1 || std::strcmp(entry->label, "SimConnect_Text (Menu)") == 0)) return;
    LogF("==> SimConnect Exception=%d, ID=%d, PARA=%d (%s)", static_cast<int>(e->exception),
         static_cast<int>(e->sendId), static_cast<int>(e->index), entry ? entry->label : "[Not Found]");
}

void OnSystemState(const sim::RecvSystemState* s) {
    if (s->requestId != ReqAircraftLoaded) return;
    char path[260];
    // Copies 259 bytes and sets the terminator itself, so the text needn't end within the field.
    std::memcpy(path, s->text, sizeof path - 1);
    path[sizeof path - 1] = '\0';
    LogF("AirFile from SimConnect: %s", path);
    std::snprintf(SimClient.airFile, sizeof SimClient.airFile, "%s", path);
    std::string folder = path;
    // For "SimObjects\Airplanes\F18\f18.air" the folder becomes "SimObjects\Airplanes\F18\" and
    // the folder name "F18". Both kinds of slash are accepted.
    const size_t cut = folder.find_last_of("\\/");
    // The closing separator is kept, so a file name can be appended directly. A path without one
    // gives an empty folder.
    folder = cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
    std::snprintf(SimClient.airFolder, sizeof SimClient.airFolder, "%s", folder.c_str());
    std::string name = folder;
    // Without dropping the closing separator the next search would find that one and leave an
    // empty name.
    if (!name.empty()) name.pop_back();
    const size_t c2 = name.find_last_of("\\/");
    // With no further separator, as in "F18\", the whole rest is the name.
    if (c2 != std::string::npos) name = name.substr(c2 + 1);
    std::snprintf(SimClient.airFolderName, sizeof SimClient.airFolderName, "%s", name.c_str());
}

} // namespace

// Gives the index within numbers or texts, not the row of the table, so the caller needs isText to
// know which array is meant. The name must match exactly, case included. An unknown name gives -1
// and leaves isText unset.
int FindUserStateVar(const char* name, bool* isText) {
    for (const UserStateVar& v : UserStateVars) {
        if (std::strcmp(v.name, name) != 0) continue;
        if (isText) *isText = v.unit == nullptr;
        return v.index;
    }
    return -1;
}

// Unpacks a block laid out by UserStateVars. Returns 0 with out cleared when the bytes are missing
// or too short; a longer block is accepted and its tail ignored.
int ReadUserState(const uint8_t* bytes, size_t size, UserState* out) {
    std::memset(out, 0, sizeof *out);
    if (!bytes || size < static_cast<size_t>(UserStateSize)) return 0;
    Reader r{bytes};
    // The three loops follow the table: 15 numbers, the texts, then the remaining numbers.
    for (int i = 0; i < FirstNumbers; ++i) out->numbers[i] = r.Number();
    for (int t = 0; t < UserStateTexts; ++t) r.Text(out->texts[t], UserStateTextSize);
    for (int i = FirstNumbers; i < UserStateNumbers; ++i) out->numbers[i] = r.Number();
    return 1;
}

// Unpacks one entry of the AI list, in the order in which DefineAiData builds DefAiList: the
// title, five texts of 32 bytes, three of 8 and 23 doubles.
int ReadAiObjectBlock(const uint8_t* bytes, size_t size, AiObjectBlock* out) {
    std::memset(out, 0, sizeof *out);
    if (!bytes || size < static_cast<size_t>(AiObjectBlockSize)) return 0;
    Reader r{bytes};
    // The size of the title field is also the step to the next one, so it has to match String256.
    r.Text(out->title, sizeof out->title);
    for (char* t : {out->category, out->atcId, out->atcType, out->atcModel, out->trafficState}) r.Text(t, 32);
    for (char* t : {out->fromAirport, out->toAirport, out->runway}) r.Text(t, 8);
    // The order must be that of aiNumbers in DefineAiData. Swapping two entries in one place only
    // would exchange their values without an error.
    double* numbers[] = {&out->altitude,       &out->latitude,       &out->longitude,    &out->headingMagnetic,
                         &out->groundVelocity, &out->simOnGround,    &out->surfaceType,  &out->altAboveGround,
                         &out->battery,        &out->lightNav,       &out->lightBeacon,  &out->lightLanding,
                         &out->lightTaxi,      &out->lightStrobe,    &out->lightLogo,    &out->lightWing,
                         &out->engineType,     &out->combustion1,    &out->designSpeedVc, &out->visualModelRadius,
                         &out->verticalSpeed,  &out->pitch,          &out->wingSpan};
    for (double* n : numbers) *n = r.Number();
    return 1;
}

// The shorter block for a single object, laid out by DefOneObject: the title and ten doubles in
// the order of oneNumbers.
int ReadObjectBlock(const uint8_t* bytes, size_t size, ObjectBlock* out) {
    std::memset(out, 0, sizeof *out);
    if (!bytes || size < static_cast<size_t>(ObjectBlockSize)) return 0;
    Reader r{bytes};
    r.Text(out->title, sizeof out->title);
    double* numbers[] = {&out->altitude,       &out->latitude,       &out->longitude,   &out->headingMagnetic,
                         &out->groundVelocity, &out->simOnGround,    &out->altAboveGround, &out->combustion1,
                         &out->verticalSpeed,  &out->pitch};
    for (double* n : numbers) *n = r.Number();
    return 1;
}

// The handle is merely zeroed, so an open connection has to be closed before. With the ring's
// count at 0 no old packet can be found.
void ResetSimClient() {
    std::memset(&SimClient, 0, sizeof SimClient);
    std::memset(&Packets, 0, sizeof Packets);
}

// Call it directly after the SimConnect call it describes, since it asks for the number of the
// last packet sent; another call in between would put the label on the wrong packet.
void RecordPacket(int32_t data, const char* label) {
    // These frequent requests are neither logged nor kept in the ring unless LOGSIMCONNECT is 2.
    // The choice goes by the label's text, not by the call made, so the wording of a label
    // matters.
    if (std::strstr(label, "RequestDataOnSimObject") && KorivOptions.logSimConnect != 2) return;
    uint32_t id = 0;
    sim::GetLastSentPacketID(SimClient.handle, &id);
    PacketEntry& e = Packets.entries[Packets.next];
    std::snprintf(e.label, sizeof e.label, "%s", label);
    e.packetId = id;
    e.data = data;
    // When the ring is full the oldest entry is overwritten.
    Packets.next = (Packets.next + 1) % PacketRingSize;
    if (Packets.count < PacketRingSize) ++Packets.count;
    // Entries go into the ring with logging off too; only the line in the log depends on the
    // option.
    if (KorivOptions.logSimConnect != 0) LogF("%s ID=%d DATA=%d", label, static_cast<int>(id), data);
}

// Searches from the newest entry back. The pointer refers to the ring itself and is good only
// until that slot is written again.
const PacketEntry* FindPacket(uint32_t packetId) {
    for (int i = 1; i <= Packets.count; ++i) {
        // Adding the ring size keeps the index from going negative: with next at 0, the first step
        // looks at the last slot.
        const PacketEntry& e = Packets.entries[(Packets.next - i + PacketRingSize) % PacketRingSize];
        if (e.packetId == packetId) return &e;
    }
    return nullptr;
}

void OpenSimConnect() {
    // A second call while connected does nothing, so nothing is defined twice.
    if (SimClient.open) return;
    if (sim::Open(&SimClient.handle, "KVIX") != sim::kOk) {
        // A null handle is what the shell tests before it dispatches, so the program runs on
        // without a simulator.
        SimClient.handle = nullptr;
        return;
    }
    LogMessage("SimConnect Initialized Successfully");
    // Must precede SubscribeEvents, whose request for the user state names a definition made here.
    DefineCombatData();
    SimClient.open = 1;
    SubscribeEvents();
}

void DefineCombatData() {
    // Adds the variables in table order, which makes the reply match ReadUserState.
    for (const UserStateVar& v : UserStateVars) {
        if (v.unit)
            Add(DefUserState, v.name, v.unit);
        else
            AddText(DefUserState, v.name, sim::DataType::String256);
    }
    for (const PanelDef& p : PanelDefs) Add(p.id, p.name, "enum");
    // Definitions of a single variable, so that one value can be addressed alone. The angles are
    // in radians here, while the user state has them in degrees.
    Add(DefBattery, "ELECTRICAL MASTER BATTERY", "bool");
    Add(DefEngine, "GENERAL ENG COMBUSTION:1", "bool");
    Add(DefBank, "PLANE BANK DEGREES", "radians");
    Add(DefPitch, "PLANE PITCH DEGREES", "radians");
    Add(DefHeading, "PLANE HEADING DEGREES TRUE", "radians");
    Add(DefThrottle, "GENERAL ENG THROTTLE LEVER POSITION:1", "percent");
    for (int i = 1; i <= 32; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "PAYLOAD STATION WEIGHT:%d", i);
        // Station 1 gets DefPayloadFirst and station 32 gets DefPayloadFirst + 31, so these 32 ids
        // must be kept free of other definitions.
        Add(DefPayloadFirst + static_cast<uint32_t>(i) - 1, name, "pounds");
    }
    for (const ClientEvent& e : ClientEvents) sim::MapClientEventToSimEvent(SimClient.handle, e.id, e.name);
}

// Subscribes to the system events that CombatDispatch sorts and starts the stream of user states.
// Each call is followed at once by its RecordPacket, as the packet number would otherwise belong
// to a later call.
void SubscribeEvents() {
    sim::Handle h = SimClient.handle;
    sim::SubscribeToSystemEvent(h, EvFlightLoaded, "FlightLoaded");
    RecordPacket(0, "RequestDataOnSimObject (FlightLoaded)");
    sim::SubscribeToSystemEvent(h, EvFlightSaved, "FlightSaved");
    RecordPacket(0, "RequestDataOnSimObject (FlightSaved)");
    sim::SubscribeToSystemEvent(h, EvSimStart, "SimStart");
    RecordPacket(0, "RequestDataOnSimObject (SimStart)");
    sim::SubscribeToSystemEvent(h, EvObjectAdded, "ObjectAdded");
    RecordPacket(0, "SubscribeToSystemEvent (ObjectAdded)");
    sim::SubscribeToSystemEvent(h, EvObjectRemoved, "ObjectRemoved");
    RecordPacket(0, "ObjectAdded (ObjectRemoved)");
    sim::SubscribeToSystemEvent(h, EvPaused, "Paused");
    RecordPacket(0, "ObjectAdded (Paused)");
    sim::SubscribeToSystemEvent(h, EvUnpaused, "Unpaused");
    RecordPacket(0, "ObjectAdded (Unpaused)");
    sim::SubscribeToSystemEvent(h, EvCrashed, "Crashed");
    RecordPacket(0, "ObjectAdded (Crashed)");
    // Clears values left from an earlier connection before new ones are asked for.
    std::memset(&SimClient.user, 0, sizeof SimClient.user);
    // One request is enough: the simulator then sends a block for each visual frame, marked with
    // ReqUserState.
    sim::RequestDataOnSimObject(h, ReqUserState, DefUserState, sim::kObjectIdUser, sim::Period::VisualFrame);
    RecordPacket(0, "RequestDataOnSimObject (User State)");
}

// Defines the blocks for AI traffic and single objects, needed before either can be requested. The
// lists below must keep the order in which ReadAiObjectBlock and ReadObjectBlock take the fields.
void DefineAiData() {
    // Seeded from the clock, so runs started at different seconds differ in their random numbers.
    win::Srand(static_cast<unsigned>(win::Time()));
    sim::Handle h = SimClient.handle;
    AddText(DefAiList, "TITLE", sim::DataType::String256);
    // The 32-byte texts come as one group and the 8-byte ones as the next, just as the reader's
    // two loops step through them.
    for (const char* t : {"CATEGORY", "ATC ID", "ATC TYPE", "ATC MODEL", "AI TRAFFIC STATE"})
        AddText(DefAiList, t, sim::DataType::String32);
    for (const char* t : {"AI TRAFFIC FROMAIRPORT", "AI TRAFFIC TOAIRPORT", "AI TRAFFIC ASSIGNED RUNWAY"})
        AddText(DefAiList, t, sim::DataType::String8);
    const std::pair<const char*, const char*> aiNumbers[] = {
        {"PLANE ALTITUDE", "feet"},        {"PLANE LATITUDE", "degrees"},   {"PLANE LONGITUDE", "degrees"},
        {"PLANE HEADING DEGREES MAGNETIC", "degrees"}, {"GROUND VELOCITY", "knots"}, {"SIM ON GROUND", "bool"},
        {"SURFACE TYPE", "enum"},          {"PLANE ALT ABOVE GROUND", "feet"}, {"ELECTRICAL MASTER BATTERY", "bool"},
        {"LIGHT NAV ON", "bool"},          {"LIGHT BEACON ON", "bool"},      {"LIGHT LANDING ON", "bool"},
        {"LIGHT TAXI ON", "bool"},         {"LIGHT STROBE ON", "bool"},      {"LIGHT LOGO ON", "bool"},
        {"LIGHT WING ON", "bool"},         {"ENGINE TYPE", "enum"},          {"GENERAL ENG COMBUSTION:1", "bool"},
        {"DESIGN SPEED VC", "knots"},      {"VISUAL MODEL RADIUS", "meters"}, {"VERTICAL SPEED", "feet per minute"},
        {"PLANE PITCH DEGREES", "degrees"}, {"WING SPAN", "feet"},
    };
    for (const auto& n : aiNumbers) Add(DefAiList, n.first, n.second);
    // Object added events are answered with a request for this definition.
    AddText(DefOneObject, "TITLE", sim::DataType::String256);
    const std::pair<const char*, const char*> oneNumbers[] = {
        {"PLANE ALTITUDE", "feet"},        {"PLANE LATITUDE", "degrees"},   {"PLANE LONGITUDE", "degrees"},
        {"PLANE HEADING DEGREES MAGNETIC", "degrees"}, {"GROUND VELOCITY", "knots"}, {"SIM ON GROUND", "bool"},
        {"PLANE ALT ABOVE GROUND", "feet"}, {"GENERAL ENG COMBUSTION:1", "bool"}, {"VERTICAL SPEED", "feet per minute"},
        {"PLANE PITCH DEGREES", "degrees"},
    };
    for (const auto& n : oneNumbers) Add(DefOneObject, n.first, n.second);
    sim::AddToDataDefinition(h, DefWaypoints, "AI WAYPOINT LIST", "number", sim::DataType::Waypoint);
    RecordPacket(0, "AddToDataDefinition (Waypoints)");
    sim::AddToDataDefinition(h, DefInitPosition, "Initial Position", nullptr, sim::DataType::InitPosition);
    RecordPacket(0, "AddToDataDefinition (Slew)");
    sim::AddToDataDefinition(h, DefInitPosition2, "Initial Position", nullptr, sim::DataType::InitPosition);
    // Altitude, latitude and longitude form one definition and so travel together as a single
    // block.
    Add(DefMove, "PLANE ALTITUDE", "feet");
    Add(DefMove, "PLANE LATITUDE", "degree");
    Add(DefMove, "PLANE LONGITUDE", "degree");
    // The answer comes back as a system state message, from which OnSystemState takes the
    // aircraft's file and folder.
    sim::RequestSystemState(h, ReqAircraftLoaded, "AircraftLoaded");
    RecordPacket(0, "RequestSystemState (AircraftLoaded)");
}

// Gives each key of KeyInputs its own input group and one event, or two where the release matters
// too. Needs an open connection.
void MapInputEvents() {
    sim::Handle h = SimClient.handle;
    sim::SetNotificationGroupPriority(h, 0, sim::kGroupPriorityHighest);
    uint32_t event = FirstKeyEvent;
    uint32_t group = 1;
    for (const char* key : KeyInputs) {
        // For these two keys the release is reported as well as the press.
        const bool keyUp = std::strcmp(key, "Shift+F8") == 0 || std::strcmp(key, "Space") == 0;
        // Event numbers run ahead of the groups after a key with two events: "Shift+F8", the fifth
        // key, takes FirstKeyEvent + 4 and + 5 in group 5, so the sixth key starts at + 6 in group
        // 6.
        const uint32_t down = event++;
        // kUnused tells SimConnect that the release has no event.
        const uint32_t up = keyUp ? event++ : sim::kUnused;
        sim::MapClientEventToSimEvent(h, down, "");
        if (keyUp) sim::MapClientEventToSimEvent(h, up, "");
        sim::MapInputEventToClientEvent(h, group, key, down, 0, up, 0);
        // An input group has to be switched on before its key is reported; with one group per key
        // each can be switched alone.
        sim::SetInputGroupState(h, group, 1);
        ++group;
    }
}

// Receives every message that CallDispatch delivers. Each case checks the size before it reads
// beyond the common header, and a message too short for its kind is dropped silently.
void CombatDispatch(const sim::Recv* msg, uint32_t size, void*) {
    if (!msg || size < sizeof(sim::Recv)) return;
    // The smaller of the stated and the delivered size counts, so the checks below hold for both.
    if (msg->size < size) size = msg->size;
    switch (msg->kind) {
    case sim::RecvKind::Exception:
        if (size >= sizeof(sim::RecvException)) OnException(static_cast<const sim::RecvException*>(msg));
        break;
    case sim::RecvKind::Event:
        if (size >= sizeof(sim::RecvEvent)) OnEvent(static_cast<const sim::RecvEvent*>(msg));
        break;
    case sim::RecvKind::EventObjectAddRemove: {
        if (size < sizeof(sim::RecvEvent)) break;
        const auto* e = static_cast<const sim::RecvEvent*>(msg);
        if (e->eventId == EvObjectAdded) {
            // The event carries only the object's id. Its data is requested once and arrives later
            // as SimObjectData under ReqOneObject.
            sim::RequestDataOnSimObject(SimClient.handle, ReqOneObject, DefOneObject, e->data, sim::Period::Once);
            RecordPacket(0, "RequestDataOnSimObject (ObjectAdded)");
        } else if (e->eventId == EvObjectRemoved) {
            OnCombatObjectRemoved(e->data);
        }
        break;
    }
    case sim::RecvKind::EventFilename: {
        if (size < sizeof(sim::RecvEvent)) break;
        const auto* e = static_cast<const sim::RecvEvent*>(msg);
        // Remembers where the aircraft was when the flight was saved; without a received state
        // there is no position to keep.
        if (e->eventId == EvFlightSaved && SimClient.userStateReceived) {
            SimClient.savedLatitude = SimClient.user.numbers[2];
            SimClient.savedLongitude = SimClient.user.numbers[3];
            // The name is a row of UserStateVars, so the index can't be -1 here.
            SimClient.savedAltitude = SimClient.user.numbers[FindUserStateVar("INDICATED ALTITUDE", nullptr)];
        }
        break;
    }
    case sim::RecvKind::SimObjectData: {
        // Needed before the subtraction below: the size is unsigned and would wrap to a huge
        // number if it were smaller than the header.
        if (size < sim::kSimObjectDataHeader) break;
        const auto* d = static_cast<const sim::RecvSimObjectData*>(msg);
        if (d->requestId == ReqUserState) {
            AcceptUserState(d, size);
        } else if (d->requestId == ReqOneObject) {
            ObjectBlock b;
            if (!ReadObjectBlock(d->data, size - sim::kSimObjectDataHeader, &b)) break;
            // Only objects in the air with a known position are passed on; a coordinate of exactly
            // 0 counts as unknown.
            if (b.simOnGround != 0.0 || b.latitude == 0.0 || b.longitude == 0.0) break;
            OnTrackedObject(b, d->objectId);
        }
        break;
    }
    case sim::RecvKind::SimObjectDataByType: {
        if (size < sim::kSimObjectDataHeader) break;
        const auto* d = static_cast<const sim::RecvSimObjectData*>(msg);
        // Answers to other requests by type are not for the AI list.
        if (d->requestId != ReqAiList) break;
        AiObjectBlock b;
        // One message comes for each object. The entry number and the total go along, so the
        // receiver can tell how far the list has come.
        if (ReadAiObjectBlock(d->data, size - sim::kSimObjectDataHeader, &b))
            OnAiObjectEntry(b, d->objectId, d->entryNumber, d->outOf);
        break;
    }
    case sim::RecvKind::AssignedObjectId: {
        if (size < sizeof(sim::RecvAssignedObjectId)) break;
        const auto* a = static_cast<const sim::RecvAssignedObjectId*>(msg);
        // The request id links the new object to the call that created it.
        OnAssignedObjectId(a->requestId, a->objectId);
        break;
    }
    case sim::RecvKind::SystemState:
        if (size >= sizeof(sim::RecvSystemState)) OnSystemState(static_cast<const sim::RecvSystemState*>(msg));
        break;
    case sim::RecvKind::ClientData: {
        // Client data begins with the same header as object data, so the same limit applies.
        if (size < sim::kSimObjectDataHeader) break;
        const auto* d = static_cast<const sim::RecvClientData*>(msg);
        // The reply of the combat link is unpacked there; only the bytes after the header are
        // passed.
        if (d->requestId == ReqCombatReply) ReceiveCombatReply(d->data, size - sim::kSimObjectDataHeader);
        break;
    }
    // Expected after connecting and needs no action; the case keeps it from being logged as
    // unexpected.
    case sim::RecvKind::Open:
        break;
    default:
        LogF("==> SimConnect Unexpected Message ID=%d", static_cast<int>(msg->kind));
        break;
    }
}

} // namespace kvx
