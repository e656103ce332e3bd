/*
 * Describes to the simulator the variables and events the engine uses, and reads the replies back
 * by position. Two tables fix the order in which variables are requested. SimConnect packs
 * untagged replies in that same order, so summing the sizes of earlier rows gives each value's
 * place. DefineSimData sends the tables, event mappings and write definitions over SimLink.Handle,
 * which must be open by then. Later StateNumber and StateText look up values in the shared
 * StateBlock through offsets computed at compile time, while DecodeAIObject unpacks one AI object
 * entry with offsets written out by hand.
 */
#include "engine/simlink/simdata.h"

#include <cstdio>
#include <cstring>

#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "platform/sim/simconnect.h"
#include "platform/win/byteorder.h"

// Row order is the layout of the reply, so inserting, removing or resizing a row moves every value
// after it and changes the index by which callers ask for it. Kind 'T' marks text, which has no
// unit; the code here treats any other letter as an 8-byte double. Units belong to the row, not
// the variable: DESIGN SPEED VC is in feet per second here but in knots in AIObjectDatums, so the
// two values cannot be compared directly. A "percent over 100" row yields 0.25 for 25 percent.
constexpr SimDatum StateDatums[SimStateDatumCount] = {
    {"Sim On Ground", "bool", 8, 'A'},  // #0 @0
    {"Plane Altitude", "feet", 8, 'A'},  // #1 @8
    {"Plane Latitude", "degrees", 8, 'A'},  // #2 @16
    {"Plane Longitude", "degrees", 8, 'A'},  // #3 @24
    {"Is Slew Active", "bool", 8, 'A'},  // #4 @32
    {"Local Time", "seconds", 8, 'E'},  // #5 @40
    {"Absolute Time", "seconds", 8, 'E'},  // #6 @48
    {"Time Of Day", "enum", 8, 'E'},  // #7 @56
    {"Local Day Of Week", "enum", 8, 'E'},  // #8 @64
    {"Zulu Year", "number", 8, 'E'},  // #9 @72
    {"Zulu Day Of Year", "number", 8, 'E'},  // #10 @80
    {"Zulu Time", "number", 8, 'E'},  // #11 @88
    {"Zulu Day Of Month", "number", 8, 'E'},  // #12 @96
    {"Zulu Month Of Year", "number", 8, 'E'},  // #13 @104
    {"Simulation Rate", "number", 8, 'P'},  // #14 @112
    {"Crash Sequence", "enum", 8, 'A'},  // #15 @120
    {"Crash Flag", "enum", 8, 'A'},  // #16 @128
    {"ATC Model", nullptr, 256, 'T'},  // #17 @136
    {"ATC ID", nullptr, 256, 'T'},  // #18 @392
    {"ATC Type", nullptr, 256, 'T'},  // #19 @648
    {"ATC Airline", nullptr, 256, 'T'},  // #20 @904
    {"ATC FLIGHT NUMBER", nullptr, 8, 'T'},  // #21 @1160
    {"Title", nullptr, 256, 'T'},  // #22 @1168
    {"Max Gross Weight", "pounds", 8, 'A'},  // #23 @1424
    {"Empty Weight", "pounds", 8, 'A'},  // #24 @1432
    {"Total Weight", "pounds", 8, 'A'},  // #25 @1440
    {"Engine Type", "enum", 8, 'A'},  // #26 @1448
    {"Number of Engines", "number", 8, 'A'},  // #27 @1456
    {"GENERAL ENG RPM:1", "Rpm", 8, 'A'},  // #28 @1464
    {"GENERAL ENG RPM:2", "Rpm", 8, 'A'},  // #29 @1472
    {"GENERAL ENG RPM:3", "Rpm", 8, 'A'},  // #30 @1480
    {"GENERAL ENG RPM:4", "Rpm", 8, 'A'},  // #31 @1488
    {"Eng1 N1 RPM", "percent", 8, 'A'},  // #32 @1496
    {"Eng2 N1 RPM", "percent", 8, 'A'},  // #33 @1504
    {"Eng3 N1 RPM", "percent", 8, 'A'},  // #34 @1512
    {"Eng4 N1 RPM", "percent", 8, 'A'},  // #35 @1520
    {"General Eng Combustion:1", "bool", 8, 'A'},  // #36 @1528
    {"General Eng Combustion:2", "bool", 8, 'A'},  // #37 @1536
    {"General Eng Combustion:3", "bool", 8, 'A'},  // #38 @1544
    {"General Eng Combustion:4", "bool", 8, 'A'},  // #39 @1552
    {"GENERAL ENG THROTTLE LEVER POSITION:1", "percent", 8, 'A'},  // #40 @1560
    {"GENERAL ENG FAILED:1", "bool", 8, 'A'},  // #41 @1568
    {"GENERAL ENG FAILED:2", "bool", 8, 'A'},  // #42 @1576
    {"GENERAL ENG FAILED:3", "bool", 8, 'A'},  // #43 @1584
    {"GENERAL ENG FAILED:4", "bool", 8, 'A'},  // #44 @1592
    {"ESTIMATED FUEL FLOW", "pounds per hour", 8, 'A'},  // #45 @1600
    {"TURB ENG1 FUEL FLOW PPH", "pounds per hour", 8, 'A'},  // #46 @1608
    {"TURB ENG2 FUEL FLOW PPH", "pounds per hour", 8, 'A'},  // #47 @1616
    {"TURB ENG3 FUEL FLOW PPH", "pounds per hour", 8, 'A'},  // #48 @1624
    {"TURB ENG4 FUEL FLOW PPH", "pounds per hour", 8, 'A'},  // #49 @1632
    {"ENG FUEL FLOW PPH:1", "pounds per hour", 8, 'A'},  // #50 @1640
    {"ENG FUEL FLOW PPH:2", "pounds per hour", 8, 'A'},  // #51 @1648
    {"ENG FUEL FLOW PPH:3", "pounds per hour", 8, 'A'},  // #52 @1656
    {"ENG FUEL FLOW PPH:4", "pounds per hour", 8, 'A'},  // #53 @1664
    {"FUEL TOTAL QUANTITY", "gallons", 8, 'A'},  // #54 @1672
    {"FUEL TOTAL CAPACITY", "gallons", 8, 'A'},  // #55 @1680
    {"FUEL WEIGHT PER GALLON", "pounds", 8, 'A'},  // #56 @1688
    {"IS GEAR RETRACTABLE", "bool", 8, 'A'},  // #57 @1696
    {"IS GEAR FLOATS", "bool", 8, 'A'},  // #58 @1704
    {"IS GEAR WHEELS", "bool", 8, 'A'},  // #59 @1712
    {"DESIGN SPEED VC", "feet per second", 8, 'A'},  // #60 @1720
    {"ATC SUGGESTED MIN RWY TAKEOFF", "feet", 8, 'A'},  // #61 @1728
    {"ATC SUGGESTED MIN RWY LANDING", "feet", 8, 'A'},  // #62 @1736
    {"GPS ETE", "bool", 8, 'A'},  // #63 @1744
    {"WING SPAN", "feet", 8, 'A'},  // #64 @1752
    {"PLANE ALT ABOVE GROUND", "feet", 8, 'A'},  // #65 @1760
    {"INDICATED ALTITUDE", "feet", 8, 'A'},  // #66 @1768
    {"RADIO HEIGHT", "feet", 8, 'A'},  // #67 @1776
    {"PLANE HEADING DEGREES TRUE", "degrees", 8, 'A'},  // #68 @1784
    {"PLANE HEADING DEGREES MAGNETIC", "degrees", 8, 'A'},  // #69 @1792
    {"PLANE HEADING DEGREES GYRO", "degrees", 8, 'A'},  // #70 @1800
    {"GROUND VELOCITY", "knots", 8, 'A'},  // #71 @1808
    {"AIRSPEED BARBER POLE", "knots", 8, 'A'},  // #72 @1816
    {"AIRSPEED INDICATED", "knots", 8, 'A'},  // #73 @1824
    {"AIRSPEED TRUE", "knots", 8, 'A'},  // #74 @1832
    {"VERTICAL SPEED", "feet per minute", 8, 'A'},  // #75 @1840
    {"PLANE PITCH DEGREES", "degrees", 8, 'A'},  // #76 @1848
    {"PLANE BANK DEGREES", "degrees", 8, 'A'},  // #77 @1856
    {"STALL WARNING", "bool", 8, 'A'},  // #78 @1864
    {"MAGVAR", "degrees", 8, 'A'},  // #79 @1872
    {"G FORCE", "Gforce", 8, 'A'},  // #80 @1880
    {"SURFACE TYPE", "enum", 8, 'A'},  // #81 @1888
    {"TOTAL AIR TEMPERATURE", "celsius", 8, 'A'},  // #82 @1896
    {"AMBIENT TEMPERATURE", "celsius", 8, 'A'},  // #83 @1904
    {"AMBIENT PRECIP STATE", "enum", 8, 'A'},  // #84 @1912
    {"AMBIENT IN CLOUD", "bool", 8, 'A'},  // #85 @1920
    {"AMBIENT WIND DIRECTION", "degrees", 8, 'A'},  // #86 @1928
    {"AMBIENT WIND VELOCITY", "knots", 8, 'A'},  // #87 @1936
    {"AMBIENT VISIBILITY", "meters", 8, 'A'},  // #88 @1944
    {"SEA LEVEL PRESSURE", "millibars", 8, 'A'},  // #89 @1952
    {"AIRCRAFT WIND Y", "knots", 8, 'A'},  // #90 @1960
    {"CG PERCENT", "percent over 100", 8, 'A'},  // #91 @1968
    {"CG AFT LIMIT", "percent over 100", 8, 'A'},  // #92 @1976
    {"CG FWD LIMIT", "percent over 100", 8, 'A'},  // #93 @1984
    {"KOHLSMAN SETTING HG", "inHG", 8, 'A'},  // #94 @1992
    {"CABIN SEATBELTS ALERT SWITCH", "bool", 8, 'A'},  // #95 @2000
    {"CABIN NO SMOKING ALERT SWITCH", "bool", 8, 'A'},  // #96 @2008
    {"PROP DEICE SWITCH", "bool", 8, 'A'},  // #97 @2016
    {"ENG ANTI ICE:1", "bool", 8, 'A'},  // #98 @2024
    {"ENG ANTI ICE:2", "bool", 8, 'A'},  // #99 @2032
    {"ENG ANTI ICE:3", "bool", 8, 'A'},  // #100 @2040
    {"ENG ANTI ICE:4", "bool", 8, 'A'},  // #101 @2048
    {"TURB ENG IGNITION SWITCH:1", "bool", 8, 'A'},  // #102 @2056
    {"STRUCTURAL DEICE SWITCH", "bool", 8, 'A'},  // #103 @2064
    {"PITOT HEAT", "bool", 8, 'A'},  // #104 @2072
    {"CANOPY OPEN", "bool", 8, 'A'},  // #105 @2080
    {"EXIT OPEN:0", "bool", 8, 'A'},  // #106 @2088
    {"EXIT OPEN:1", "bool", 8, 'A'},  // #107 @2096
    {"EXIT OPEN:2", "bool", 8, 'A'},  // #108 @2104
    {"EXIT OPEN:3", "bool", 8, 'A'},  // #109 @2112
    {"BRAKE PARKING POSITION", "bool", 8, 'A'},  // #110 @2120
    {"ELECTRICAL MASTER BATTERY", "bool", 8, 'A'},  // #111 @2128
    {"AVIONICS MASTER SWITCH", "bool", 8, 'A'},  // #112 @2136
    {"PRESSURIZATION CABIN ALTITUDE", "feet", 8, 'A'},  // #113 @2144
    {"PRESSURIZATION CABIN ALTITUDE RATE", "feet per second", 8, 'A'},  // #114 @2152
    {"LIGHT LANDING", "bool", 8, 'A'},  // #115 @2160
    {"LIGHT TAXI", "bool", 8, 'A'},  // #116 @2168
    {"LIGHT NAV", "bool", 8, 'A'},  // #117 @2176
    {"LIGHT BEACON", "bool", 8, 'A'},  // #118 @2184
    {"GEAR RIGHT POSITION", "percent over 100", 8, 'A'},  // #119 @2192
    {"GEAR CENTER POSITION", "percent over 100", 8, 'A'},  // #120 @2200
    {"GEAR LEFT POSITION", "percent over 100", 8, 'A'},  // #121 @2208
    {"BRAKE RIGHT POSITION", "position", 8, 'A'},  // #122 @2216
    {"BRAKE LEFT POSITION", "position", 8, 'A'},  // #123 @2224
    {"AILERON POSITION", "percent", 8, 'A'},  // #124 @2232
    {"ELEVATOR POSITION", "percent", 8, 'A'},  // #125 @2240
    {"LEADING EDGE FLAPS LEFT ANGLE", "percent", 8, 'A'},  // #126 @2248
    {"LEADING EDGE FLAPS RIGHT ANGLE", "percent", 8, 'A'},  // #127 @2256
    {"TRAILING EDGE FLAPS LEFT ANGLE", "percent", 8, 'A'},  // #128 @2264
    {"TRAILING EDGE FLAPS RIGHT ANGLE", "percent", 8, 'A'},  // #129 @2272
    {"TURB ENG REVERSE NOZZLE PERCENT:1", "percent", 8, 'A'},  // #130 @2280
    {"FLAPS HANDLE PERCENT", "percent", 8, 'A'},  // #131 @2288
    {"FOLDING WING LEFT PERCENT", "percent", 8, 'A'},  // #132 @2296
    {"TAILHOOK POSITION", "percent", 8, 'A'},  // #133 @2304
    {"AUTOPILOT MASTER", "bool", 8, 'A'},  // #134 @2312
    {"AUTOPILOT AIRSPEED HOLD", "bool", 8, 'A'},  // #135 @2320
    {"PARTIAL PANEL COMPASS", "bool", 8, 'A'},  // #136 @2328
    {"PARTIAL PANEL NAV", "bool", 8, 'A'},  // #137 @2336
    {"PARTIAL PANEL COMM", "bool", 8, 'A'},  // #138 @2344
    {"PARTIAL PANEL ADF", "bool", 8, 'A'},  // #139 @2352
    {"PARTIAL PANEL HEADING", "bool", 8, 'A'},  // #140 @2360
    {"PARTIAL PANEL TRANSPONDER", "bool", 8, 'A'},  // #141 @2368
    {"PARTIAL PANEL VERTICAL VELOCITY", "bool", 8, 'A'},  // #142 @2376
    {"PARTIAL PANEL TURN COORDINATOR", "bool", 8, 'A'},  // #143 @2384
    {"PARTIAL PANEL FUEL INDICATOR", "bool", 8, 'A'},  // #144 @2392
    {"PARTIAL PANEL PITOT", "bool", 8, 'A'},  // #145 @2400
    {"PARTIAL PANEL ALTIMETER", "bool", 8, 'A'},  // #146 @2408
    {"PARTIAL PANEL ATTITUDE", "bool", 8, 'A'},  // #147 @2416
    {"PARTIAL PANEL AIRSPEED", "bool", 8, 'A'},  // #148 @2424
    {"PARTIAL PANEL ELECTRICAL", "bool", 8, 'A'},  // #149 @2432
    {"PARTIAL PANEL ENGINE", "bool", 8, 'A'},  // #150 @2440
    {"PARTIAL PANEL VACUUM", "bool", 8, 'A'},  // #151 @2448
    {"APU ON FIRE DETECTED", "bool", 8, 'A'},  // #152 @2456
    {"ENG ON FIRE:1", "bool", 8, 'A'},  // #153 @2464
    {"ENG ON FIRE:2", "bool", 8, 'A'},  // #154 @2472
    {"ENG ON FIRE:3", "bool", 8, 'A'},  // #155 @2480
    {"ENG ON FIRE:4", "bool", 8, 'A'},  // #156 @2488
    {"GEAR SPEED EXCEEDED", "bool", 8, 'A'},  // #157 @2496
    {"GEAR DAMAGE BY SPEED", "bool", 8, 'A'},  // #158 @2504
    {"FLAP SPEED EXCEEDED", "bool", 8, 'A'},  // #159 @2512
    {"FLAP DAMAGE BY SPEED", "bool", 8, 'A'},  // #160 @2520
    {"FUEL TANK CENTER CAPACITY", "gallons", 8, 'A'},  // #161 @2528
    {"FUEL TANK CENTER2 CAPACITY", "gallons", 8, 'A'},  // #162 @2536
    {"FUEL TANK CENTER3 CAPACITY", "gallons", 8, 'A'},  // #163 @2544
    {"FUEL TANK LEFT MAIN CAPACITY", "gallons", 8, 'A'},  // #164 @2552
    {"FUEL TANK LEFT AUX CAPACITY", "gallons", 8, 'A'},  // #165 @2560
    {"FUEL TANK LEFT TIP CAPACITY", "gallons", 8, 'A'},  // #166 @2568
    {"FUEL TANK RIGHT MAIN CAPACITY", "gallons", 8, 'A'},  // #167 @2576
    {"FUEL TANK RIGHT AUX CAPACITY", "gallons", 8, 'A'},  // #168 @2584
    {"FUEL TANK RIGHT TIP CAPACITY", "gallons", 8, 'A'},  // #169 @2592
    {"FUEL TANK EXTERNAL1 CAPACITY", "gallons", 8, 'A'},  // #170 @2600
    {"FUEL TANK EXTERNAL2 CAPACITY", "gallons", 8, 'A'},  // #171 @2608
    {"FUEL TANK CENTER QUANTITY", "gallons", 8, 'A'},  // #172 @2616
    {"FUEL TANK CENTER2 QUANTITY", "gallons", 8, 'A'},  // #173 @2624
    {"FUEL TANK CENTER3 QUANTITY", "gallons", 8, 'A'},  // #174 @2632
    {"FUEL TANK LEFT MAIN QUANTITY", "gallons", 8, 'A'},  // #175 @2640
    {"FUEL TANK LEFT AUX QUANTITY", "gallons", 8, 'A'},  // #176 @2648
    {"FUEL TANK LEFT TIP QUANTITY", "gallons", 8, 'A'},  // #177 @2656
    {"FUEL TANK RIGHT MAIN QUANTITY", "gallons", 8, 'A'},  // #178 @2664
    {"FUEL TANK RIGHT AUX QUANTITY", "gallons", 8, 'A'},  // #179 @2672
    {"FUEL TANK RIGHT TIP QUANTITY", "gallons", 8, 'A'},  // #180 @2680
    {"FUEL TANK EXTERNAL1 QUANTITY", "gallons", 8, 'A'},  // #181 @2688
    {"FUEL TANK EXTERNAL2 QUANTITY", "gallons", 8, 'A'},  // #182 @2696
    {"FUEL TANK CENTER LEVEL", "Percent over 100", 8, 'A'},  // #183 @2704
    {"FUEL TANK CENTER2 LEVEL", "Percent over 100", 8, 'A'},  // #184 @2712
    {"FUEL TANK CENTER3 LEVEL", "Percent over 100", 8, 'A'},  // #185 @2720
    {"FUEL TANK LEFT MAIN LEVEL", "Percent over 100", 8, 'A'},  // #186 @2728
    {"FUEL TANK LEFT AUX LEVEL", "Percent over 100", 8, 'A'},  // #187 @2736
    {"FUEL TANK LEFT TIP LEVEL", "Percent over 100", 8, 'A'},  // #188 @2744
    {"FUEL TANK RIGHT MAIN LEVEL", "Percent over 100", 8, 'A'},  // #189 @2752
    {"FUEL TANK RIGHT AUX LEVEL", "Percent over 100", 8, 'A'},  // #190 @2760
    {"FUEL TANK RIGHT TIP LEVEL", "Percent over 100", 8, 'A'},  // #191 @2768
    {"FUEL TANK EXTERNAL1 LEVEL", "Percent over 100", 8, 'A'},  // #192 @2776
    {"FUEL TANK EXTERNAL2 LEVEL", "Percent over 100", 8, 'A'},  // #193 @2784
    {"PAYLOAD STATION COUNT", "number", 8, 'A'},  // #194 @2792
    {"GPS IS ACTIVE FLIGHT PLAN", "bool", 8, 'A'},  // #195 @2800
    {"GPS IS ARRIVED", "bool", 8, 'A'},  // #196 @2808
};

// The layout of one AI object entry: eleven text fields fill the first 512 bytes, then fifteen
// doubles bring it to 632. Text widths differ from the state table, for example ATC ID takes 32
// bytes here and 256 there. DecodeAIObject repeats these offsets as literals, so a change of order
// or size must be made in both places.
constexpr SimDatum AIObjectDatums[AIObjectDatumCount] = {
    {"TITLE", nullptr, 256, 'T'},  // #0 @0
    {"CATEGORY", nullptr, 32, 'T'},  // #1 @256
    {"ATC ID", nullptr, 32, 'T'},  // #2 @288
    {"ATC TYPE", nullptr, 32, 'T'},  // #3 @320
    {"ATC MODEL", nullptr, 32, 'T'},  // #4 @352
    {"ATC AIRLINE", nullptr, 64, 'T'},  // #5 @384
    {"ATC FLIGHT NUMBER", nullptr, 8, 'T'},  // #6 @448
    {"AI TRAFFIC STATE", nullptr, 32, 'T'},  // #7 @456
    {"AI TRAFFIC FROMAIRPORT", nullptr, 8, 'T'},  // #8 @488
    {"AI TRAFFIC TOAIRPORT", nullptr, 8, 'T'},  // #9 @496
    {"AI TRAFFIC ASSIGNED RUNWAY", nullptr, 8, 'T'},  // #10 @504
    {"PLANE ALTITUDE", "feet", 8, 'A'},  // #11 @512
    {"PLANE LATITUDE", "degrees", 8, 'A'},  // #12 @520
    {"PLANE LONGITUDE", "degrees", 8, 'A'},  // #13 @528
    {"PLANE HEADING DEGREES TRUE", "degrees", 8, 'A'},  // #14 @536
    {"GROUND VELOCITY", "knots", 8, 'A'},  // #15 @544
    {"SIM ON GROUND", "bool", 8, 'A'},  // #16 @552
    {"SURFACE TYPE", "enum", 8, 'A'},  // #17 @560
    {"PLANE ALT ABOVE GROUND", "feet", 8, 'A'},  // #18 @568
    {"ELECTRICAL MASTER BATTERY", "bool", 8, 'A'},  // #19 @576
    {"LIGHT NAV ON", "bool", 8, 'A'},  // #20 @584
    {"LIGHT BEACON ON", "bool", 8, 'A'},  // #21 @592
    {"ENGINE TYPE", "enum", 8, 'A'},  // #22 @600
    {"GENERAL ENG COMBUSTION:1", "bool", 8, 'A'},  // #23 @608
    {"DESIGN SPEED VC", "knots", 8, 'A'},  // #24 @616
    {"VISUAL MODEL RADIUS", "meters", 8, 'A'},  // #25 @624
};

namespace {

// Adds the sizes of all rows before the given one, so passing the row count yields the size of the
// whole block. For StateDatums, datum 18 gives 17 * 8 + 256 = 392. In a constant expression an
// index past the table's end fails to compile instead of reading stray memory.
constexpr int OffsetOf(const SimDatum* table, int datum) {
    int offset = 0;
    for (int i = 0; i < datum; ++i) offset += table[i].Size;
    return offset;
}

// The reply layout is fixed by the order the datums are added; these pin it.
static_assert(OffsetOf(StateDatums, SimStateDatumCount) == SimStateBlockSize);
// Ties the separately declared station count offset to its row, so that code reading the count
// directly from the block cannot drift from the table unnoticed.
static_assert(OffsetOf(StateDatums, DatumPayloadStationCount) == StationCountOffset);
// The last row starts at 2808 and is 8 bytes wide, which makes the full block 2816 bytes.
static_assert(OffsetOf(StateDatums, 196) == 2808);
// The flight number is the one 8-byte text among 256-byte ones, so its width is checked along with
// its place: 136 + 4 * 256 = 1160.
static_assert(OffsetOf(StateDatums, 21) == 1160 && StateDatums[21].Size == 8);
// Checks offsets only, not names: swapping two rows of equal size still compiles, yet each index
// then returns the other variable.
static_assert(OffsetOf(StateDatums, DatumIndicatedAltitude) == 1768);
static_assert(OffsetOf(AIObjectDatums, AIObjectDatumCount) == AIObjectEntrySize);
// The border between text and numbers: 256 + 4 * 32 + 64 + 8 + 32 + 3 * 8 = 512. DecodeAIObject
// starts reading doubles here.
static_assert(OffsetOf(AIObjectDatums, 11) == 512);

// Running totals of the row sizes, worked out once at compile time so that a lookup is a single
// array access and not a walk over up to 196 rows.
struct OffsetTable {
    int Offsets[SimStateDatumCount];
    // The empty initialiser zeroes the array first; before C++20 a constexpr constructor may not
    // leave a member uninitialised.
    constexpr OffsetTable() : Offsets() {
        int offset = 0;
        for (int i = 0; i < SimStateDatumCount; ++i) {
            // Stored before the row's own size is added, so row 0 gets 0 and row 18 gets 392, the
            // end of row 17.
            Offsets[i] = offset;
            offset += StateDatums[i].Size;
        }
    }
};
// Has to follow StateDatums, since its constructor reads that table during compilation.
constexpr OffsetTable StateOffsets;

// Chooses the wire type that matches a row's declared size. The two must agree, because the
// offsets come from Size while the simulator fills the reply according to the type returned here.
sim::DataType TypeOf(const SimDatum& d) {
    // Flags, enums and counts are requested as doubles too, so each row that is not text must have
    // a Size of 8.
    if (d.Kind != 'T') return sim::DataType::Float64;
    switch (d.Size) {
    case 8: return sim::DataType::String8;
    case 32: return sim::DataType::String32;
    case 64: return sim::DataType::String64;
    // Any text width other than 8, 32 or 64 ends up here, so a new row of, say, 128 bytes needs
    // its own case; otherwise the simulator would send 256 bytes and shift every later field.
    default: return sim::DataType::String256;
    }
}

// Appends one variable to the end of a definition. The order of these calls therefore sets the
// reply layout, and the tables must be sent from first row to last.
void AddDatum(uint32_t definition, const SimDatum& d) {
    sim::AddToDataDefinition(SimLink.Handle, definition, d.Name, d.Unit, TypeOf(d));
}

// Pairs the number the engine uses when sending an event with the simulator's own event name.
// Numbers must be unique across UserEvents and ObjectEvents, as both are mapped on the same
// connection. One simulator event may have several numbers: LANDING_LIGHTS_TOGGLE is 365 for the
// user aircraft and 396 for AI objects.
struct ClientEvent {
    uint32_t Id;
    const char* Name;
};

// Mapped in this order, the events for the user aircraft first.
constexpr ClientEvent UserEvents[] = {
    {336, "TOGGLE_AIRCRAFT_EXIT"}, {337, "TOGGLE_PUSHBACK"},
    {359, "TOGGLE_ENGINE1_FAILURE"}, {360, "TOGGLE_ENGINE2_FAILURE"},
    {361, "TOGGLE_ENGINE3_FAILURE"}, {362, "TOGGLE_ENGINE4_FAILURE"},
    {370, "CABIN_NO_SMOKING_ALERT_SWITCH_TOGGLE"}, {363, "CABIN_SEATBELTS_ALERT_SWITCH_TOGGLE"},
    {364, "NAV_LIGHTS_TOGGLE"}, {365, "LANDING_LIGHTS_TOGGLE"},
    {366, "ANTI_ICE_TOGGLE_ENG1"}, {367, "ANTI_ICE_TOGGLE_ENG2"},
    {368, "PITOT_HEAT_TOGGLE"}, {369, "TOGGLE_STRUCTURAL_DEICE"},
    {371, "PARKING_BRAKES"}, {372, "SELECT_1"}, {373, "SELECT_2"},
    {374, "TOGGLE_HYDRAULIC_FAILURE"}, {375, "TOGGLE_VACUUM_FAILURE"},
    {376, "TOGGLE_ELECTRICAL_FAILURE"}, {377, "TOGGLE_PITOT_BLOCKAGE"},
    {378, "TOGGLE_TOTAL_BRAKE_FAILURE"}, {379, "TOGGLE_LEFT_BRAKE_FAILURE"},
    {380, "TOGGLE_RIGHT_BRAKE_FAILURE"}, {381, "PRESSURIZATION_PRESSURE_DUMP_SWITCH"},
    {382, "AILERON_SET"}, {383, "ELEVATOR_SET"}, {384, "AUTOPILOT_OFF"},
    {385, "AP_PANEL_SPEED_HOLD"}, {386, "PANEL_ID_TOGGLE"},
    {406, "TOGGLE_WING_FOLD"}, {407, "TOGGLE_TAIL_HOOK_HANDLE"},
};

// The events the engine sends to AI objects, each recorded for exception reports.
struct ObjectEvent {
    uint32_t Id;
    const char* Name;
    // The label passed to TrackSimRequest. It can differ from Name: event 390 is mapped as
    // FREEZE_ALTITUDE_SET but recorded as KEY_FREEZE_ALT_SET, so search for both when tracing a
    // report.
    const char* Recorded;
};
// The freeze events carry the wanted state as a value, whereas the toggles flip whatever state the
// object has, so a sender must know the current state before using one.
constexpr ObjectEvent ObjectEvents[] = {
    {389, "FREEZE_LATITUDE_LONGITUDE_SET", "KEY_FREEZE_LATITUDE_LONGITUDE_SET"},
    {390, "FREEZE_ALTITUDE_SET", "KEY_FREEZE_ALT_SET"},
    {391, "FREEZE_ATTITUDE_SET", "KEY_FREEZE_ATTITUDE_SET"},
    {392, "TOGGLE_BEACON_LIGHTS", "TOGGLE_BEACON_LIGHTS"},
    {393, "STROBES_OFF", "STROBES_OFF"},
    {394, "TOGGLE_NAV_LIGHTS", "TOGGLE_NAV_LIGHTS"},
    {395, "PANEL_LIGHTS_TOGGLE", "PANEL_LIGHTS_TOGGLE"},
    {396, "LANDING_LIGHTS_TOGGLE", "LANDING_LIGHTS_TOGGLE"},
    {397, "TOGGLE_TAXI_LIGHTS", "TOGGLE_TAXI_LIGHTS"},
    {398, "TOGGLE_RECOGNITION_LIGHTS", "TOGGLE_RECOGNITION_LIGHTS"},
    {399, "TOGGLE_WING_LIGHTS", "TOGGLE_WING_LIGHTS"},
    {400, "TOGGLE_LOGO_LIGHTS", "TOGGLE_LOGO_LIGHTS"},
    {401, "TOGGLE_CABIN_LIGHTS", "TOGGLE_CABIN_LIGHTS"},
    {402, "TOGGLE_MASTER_BATTERY", "TOGGLE_MASTER_BATTERY"},
};

// Definitions 5..15, the simulator's tank order.
constexpr const char* FuelTanks[11] = {
    "FUEL TANK CENTER QUANTITY", "FUEL TANK CENTER2 QUANTITY", "FUEL TANK CENTER3 QUANTITY",
    "FUEL TANK LEFT MAIN QUANTITY", "FUEL TANK LEFT AUX QUANTITY", "FUEL TANK LEFT TIP QUANTITY",
    "FUEL TANK RIGHT MAIN QUANTITY", "FUEL TANK RIGHT AUX QUANTITY", "FUEL TANK RIGHT TIP QUANTITY",
    "FUEL TANK EXTERNAL1 QUANTITY", "FUEL TANK EXTERNAL2 QUANTITY",
};

} // namespace

// Turns a row index into a byte offset within the state block. Datum 22 gives 1168, while -1 or
// 197 gives -1, which callers must test for before they use the result or index StateDatums.
int StateDatumOffset(int datum) {
    if (datum < 0 || datum >= SimStateDatumCount) return -1;
    return StateOffsets.Offsets[datum];
}

// Makes no range check; the caller must make sure that eight bytes are available from the offset
// on.
double ReadF64(const uint8_t* bytes, int offset) { return win::GetF64(bytes + offset); }

// The counterpart of ReadF64, with the same duty on the caller: the eight bytes from the offset on
// must lie inside the buffer.
void WriteF64(uint8_t* bytes, int offset, double value) { win::PutF64(bytes + offset, value); }

// Copies a fixed-width text field into a C string. A field that fills its whole width has no
// terminator, so copying stops at the first zero byte, the field's end or the last free place in
// the output, whichever comes first. An 8-byte field holding "ABCDEFGH" gives all eight letters in
// a 9-byte buffer, but "ABC" in a 4-byte one.
void ReadFieldText(const uint8_t* field, int fieldSize, char* out, int size) {
    // Without room for even the terminator nothing may be written; with size 0 the final store
    // would already land outside the buffer.
    if (!out || size <= 0) return;
    int n = 0;
    // The bounds are tested before field[n] is read, so a field without a terminator is not read
    // past its end.
    while (n < fieldSize && n < size - 1 && field[n]) {
        out[n] = static_cast<char>(field[n]);
        ++n;
    }
    // Here n is at most size - 1, so the terminator always fits, and an empty field produces an
    // empty string.
    out[n] = '\0';
}

// Reads a numeric row from the current contents of StateBlock. An unknown index or a text row
// gives 0.0, which a caller cannot tell apart from a genuine zero.
double StateNumber(int datum) {
    const int offset = StateDatumOffset(datum);
    // The offset test has to come first: it keeps an out-of-range index from reaching
    // StateDatums[datum].
    if (offset < 0 || StateDatums[datum].Kind == 'T') return 0.0;
    return ReadF64(StateBlock.Bytes, offset);
}

// The text counterpart of StateNumber. An unknown index or a numeric row yields an empty string,
// so a usable buffer is terminated on every path.
void StateText(int datum, char* out, int size) {
    const int offset = StateDatumOffset(datum);
    if (offset < 0 || StateDatums[datum].Kind != 'T') {
        // This path does not reach ReadFieldText and its checks, so the buffer is tested here as
        // well.
        if (out && size > 0) out[0] = '\0';
        return;
    }
    // The width comes from the row, which matters for datum 21: reading 256 bytes there would run
    // on into the title that starts at 1168.
    ReadFieldText(StateBlock.Bytes + offset, StateDatums[datum].Size, out, size);
}

// Unpacks one entry as laid out by AIObjectDatums. The pointer must refer to a complete entry of
// AIObjectEntrySize bytes and out must not be null, as neither is checked. For several entries in
// one reply, the caller has to advance the pointer itself.
void DecodeAIObject(const uint8_t* e, AIObject* out) {
    // The sizeof arguments give the capacity only while these members are char arrays; changed to
    // pointers, they would give the pointer's size and cut the text short.
    ReadFieldText(e + 0, 256, out->Title, sizeof out->Title);
    ReadFieldText(e + 256, 32, out->Category, sizeof out->Category);
    ReadFieldText(e + 288, 32, out->AtcId, sizeof out->AtcId);
    ReadFieldText(e + 320, 32, out->AtcType, sizeof out->AtcType);
    ReadFieldText(e + 352, 32, out->AtcModel, sizeof out->AtcModel);
    ReadFieldText(e + 384, 64, out->AtcAirline, sizeof out->AtcAirline);
    ReadFieldText(e + 448, 8, out->AtcFlightNumber, sizeof out->AtcFlightNumber);
    ReadFieldText(e + 456, 32, out->TrafficState, sizeof out->TrafficState);
    ReadFieldText(e + 488, 8, out->FromAirport, sizeof out->FromAirport);
    ReadFieldText(e + 496, 8, out->ToAirport, sizeof out->ToAirport);
    ReadFieldText(e + 504, 8, out->AssignedRunway, sizeof out->AssignedRunway);
    // From here on each field is a double, 8 bytes after the one before, in the order of rows 11
    // to 25.
    out->Altitude = ReadF64(e, 512);
    out->Latitude = ReadF64(e, 520);
    out->Longitude = ReadF64(e, 528);
    out->Heading = ReadF64(e, 536);
    out->GroundVelocity = ReadF64(e, 544);
    // Flags and enums such as this one arrive as doubles as well, because TypeOf requests every
    // row that is not text as Float64.
    out->SimOnGround = ReadF64(e, 552);
    out->SurfaceType = ReadF64(e, 560);
    out->AltAboveGround = ReadF64(e, 568);
    out->Battery = ReadF64(e, 576);
    out->NavLight = ReadF64(e, 584);
    out->BeaconLight = ReadF64(e, 592);
    out->EngineType = ReadF64(e, 600);
    out->Engine1Combustion = ReadF64(e, 608);
    out->DesignCruiseSpeed = ReadF64(e, 616);
    out->VisualModelRadius = ReadF64(e, 624);
}

// Registers everything the engine reads, sends or writes on the current connection. It belongs
// after the handle is opened and before any data request or event that uses these numbers. Run it
// once per connection: adding to an existing definition appends, so a second run on the same
// handle would lengthen the blocks and break the expected sizes.
void DefineSimData() {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;

    for (const SimDatum& d : StateDatums) AddDatum(DefStateBlock, d);
    // One label closes the whole batch of state rows, while the object events and fuel tanks below
    // get one each, so a report can name those individually.
    TrackSimRequest(0, "End Of State Definition");

    for (const ClientEvent& e : UserEvents) sim::MapClientEventToSimEvent(h, e.Id, e.Name);
    TrackSimRequest(0, "End Of Client Event Mapping");

    for (const SimDatum& d : AIObjectDatums) AddDatum(DefAIObject, d);
    TrackSimRequest(0, "End Of AIG_DEFINITION");

    for (const ObjectEvent& e : ObjectEvents) {
        sim::MapClientEventToSimEvent(h, e.Id, e.Name);
        TrackSimRequest(0, e.Recorded);
    }

    // This and the definitions that follow hold a single variable each, so one value can be
    // written without supplying its neighbours. No type is passed, which leaves it to the
    // wrapper's default.
    sim::AddToDataDefinition(h, DefBattery, "ELECTRICAL MASTER BATTERY", "bool");
    TrackSimRequest(0, "AddToDataDefinition(BATTERY_SET)");
    // Covers engine 1 only; the other engines have no definition here.
    sim::AddToDataDefinition(h, DefEngineCombustion, "GENERAL ENG COMBUSTION:1", "bool");
    TrackSimRequest(0, "AddToDataDefinition(ENGINE_SET)");

    // A limit restored from a flight save may be larger than the reserved
    // number space; beyond it the station definitions would overwrite the
    // failure definitions that follow.
    int limit = SimLink.StationLimit;
    // Only the local copy is cut down. SimLink.StationLimit keeps its value, so code that writes
    // stations must not assume that a definition exists for every station up to that limit.
    if (limit > StationDefinitionsReserved) limit = StationDefinitionsReserved;
    // A limit of zero or less defines no stations.
    for (int i = 0; i < limit; ++i) {
        char name[64];
        // Station numbers in the simulator start at 1 and definition numbers at an offset of 0, so
        // i = 0 defines PAYLOAD STATION WEIGHT:1 under DefStationWeightFirst itself. The longest
        // possible name is well under 64 characters.
        std::snprintf(name, sizeof name, "PAYLOAD STATION WEIGHT:%d", i + 1);
        sim::AddToDataDefinition(h, DefStationWeightFirst + static_cast<uint32_t>(i), name, "pounds");
    }

    // The count must match the length of FuelTanks. The tanks stand in the same order as the
    // quantity rows of StateDatums, so definition DefFuelTankFirst + i writes what row 172 + i
    // reads: i = 3 is the left main tank, row 175, in gallons both ways.
    for (int i = 0; i < 11; ++i) {
        sim::AddToDataDefinition(h, DefFuelTankFirst + static_cast<uint32_t>(i), FuelTanks[i], "gallons");
        char recorded[64];
        // The longest tank name has 29 characters, which with the surrounding text and terminator
        // takes 51 of the 64 bytes; a much longer name would be cut off in the label but not in
        // the definition.
        std::snprintf(recorded, sizeof recorded, "AddToDataDefinition[%s]", FuelTanks[i]);
        TrackSimRequest(0, recorded);
    }
}
