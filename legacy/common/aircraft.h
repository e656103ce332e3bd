#pragma once
// The aircraft the pilot flies: what the set-up identified and derived, the
// definition file (Aircraft folder) and the load map (Aircraft/Maps) of the
// older generation, and their readers and writers.
#include <cstdint>

namespace legacy {

constexpr int AircraftStationMax = 300;   // payload stations 1..300
constexpr int AircraftTankMax = 11;       // the simulator's tanks in its order
constexpr int SpeedCallGroupMax = 8;
constexpr int SpeedCallRowMax = 32;
// Text fields of the definition and map files (a field of n holds n-1
// characters; the files are text, so a wider field reads older files alike).
constexpr int AircraftTypeSize = 64;
constexpr int AircraftNameSize = 64;
constexpr int LoadMapNameSize = 200;     // a map's chart name
constexpr int StationNameSize = 200;     // a map station's description
constexpr int AircraftPathSize = 256;

// Values of a definition file; -1 where the file does not set them.
struct LegacyAircraftDefinition {
    char Type[AircraftTypeSize];
    char Name[AircraftNameSize];
    int32_t Config;        // 1 cargo, 2 passenger, 0 convertible
    int32_t VolumeClass;   // 0 tiny .. 4 heavy
    int32_t CruiseSpeed, ClimbSpeed, DescentSpeed;
    int32_t CruiseAlt, ClimbFpm, MinRunway, MaxPayload;
    int32_t PaxSeats, Jumpseats, Copilot, Attendants;
    int32_t SeatBeltSwitch;   // 0 no, 3 yes, 1 FSX, 2 FS2004
    int32_t Pressurized, GrassTaxi, Hydraulic, RetractGear;
    int32_t MaxLandingWeight, ServiceAgl, MaxHeadwind;
    int32_t Reliability;      // tenths of a percent
    int32_t FuelType;         // 60 avgas, 67 jet
    int32_t FuelCapacity, FuelReserve;
    int32_t CruisePph, ClimbPph, DescentPph;
    int32_t Ife, Gpws, LlInop, NoLoad, NoLoadFuel, SimLoad, NoFo, NoFa;
    int32_t EmptyPayload;     // from the load map
};

struct AircraftStation {
    int32_t Kind;
    int32_t Limit;
    int32_t Mapped;
    char Name[StationNameSize];   // load maps only
};

struct AircraftTank {
    int32_t Value;
    int32_t Mapped;
};

struct SpeedCallGroup {
    int32_t Index;   // the group value of its lines; -1 none
    int32_t Rows;
    int32_t Row[SpeedCallRowMax][5];
};

struct LegacyAircraftConfig {
    // Identity.
    char Model[11] = {};    // type code: ATC model (or type), cut to 10
    char AtcId[32] = {};    // registration
    char AtcType[32] = {};
    char Title[256] = {};
    char ConfigPath[AircraftPathSize] = {};   // the simulator's aircraft.cfg; "" unknown
    int32_t EngineType = 0; // the simulator's ENGINE TYPE (1 jet, 2 none, 5 turboprop)
    int32_t EngineCount = 0;
    int32_t MaxGrossWeight = 0;
    int32_t EmptyWeight = 0;
    // Stations the simulator has (the definition's STATION lines are bounded
    // by it); 0 when unknown, and then the table's capacity bounds them.
    int32_t SimStationCount = 0;

    // The definition file as last read.
    LegacyAircraftDefinition Def = {};
    AircraftStation Stations[AircraftStationMax + 1] = {};   // index 1..300
    AircraftTank Tanks[AircraftTankMax] = {};
    int32_t StationCount = 0;
    int32_t TankLines = 0;
    SpeedCallGroup SpeedCalls[SpeedCallGroupMax] = {};
    int32_t SpeedCallGroups = 0;
    int32_t CalloutReferenceSpeed = 0;

    // Derived values (the set-up).
    int32_t FailureThreshold = 1000;
    int32_t SizeClass = 0;
    int32_t ServiceKind = 1;    // 1 cargo, 2 passenger
    int32_t FuelReserve = 0;
    int32_t EmptyPayload = 0;
    int32_t Jumpseats = 0;
    int32_t PaxSeats = 0;
    int32_t Attendants = 0;
    int32_t Copilot = 0;
    int32_t GrassTaxi = 0;
    int32_t Pressurized = 0;
    int32_t Hydraulic = 0;
    int32_t RetractGear = 0;
    int32_t Ife = 0;
    int32_t Gpws = -1;
    int32_t LlInop = -1;
    int32_t NoLoad = -1;
    int32_t NoLoadFuel = -1;
    int32_t SimLoad = -1;
    int32_t NoFo = -1;
    int32_t NoFa = -1;
    int32_t ServiceAgl = 2000;
    int32_t SeatBeltSwitch = 0;
    int32_t MaxHeadwind = 0;
    int32_t CruiseSpeed = 0;
    int32_t MinRunway = 0;
    double FuelPerGallon = 0;
    int32_t FuelType = 0;       // pounds per gallon x 10; 67 jet
    int32_t FuelCapacity = 0;   // pounds
    int32_t CruiseFlow = 0;     // pounds per minute
    int32_t ClimbFlow = 0;
    int32_t DescentFlow = 0;
    int32_t FuelOnBoard = 0;
    int32_t MaxLandingWeight = 0;
    int32_t MaxPayload = 0;
    int32_t PayloadCapacity = 0;
    int32_t Range = 0;          // nm, the airport load window
    int32_t ClimbSpeed = 0;
    int32_t DescentSpeed = 0;
    int32_t ClimbFpm = 700;
    int32_t CruiseAlt = 8000;
    int32_t DefinitionRead = 0;   // LoadAircraft's result in the last set-up was 1
    int32_t StationsGood = 1;
    int32_t NewAircraft = 0;      // the set-up just wrote a definition (and it was written)
};
extern LegacyAircraftConfig Aircraft;

// A load map (Aircraft/Maps/<simulator folder>.cfg).
struct LegacyLoadMap {
    char Type[AircraftTypeSize];
    char Name[LoadMapNameSize];
    int32_t Config;
    int32_t EmptyPayload;
    int32_t NoGpws, NoFo, PaxSeats, Jumpseats, Attendants, NoLoad, NoLoadFuel, SimLoad, NoFa;
    AircraftStation Stations[AircraftStationMax + 1];
    AircraftTank Tanks[AircraftTankMax];
    int32_t StationCount;
    int32_t TankLines;
};
extern LegacyLoadMap Map;

// Sets every definition value to -1 (not set).
void ClearDefinition(LegacyAircraftDefinition* def);

// Folder (else the Aircraft folder) + model [+ "_" + atcId] + ".cfg", then
// the Overrides copy named after the simulator folder, then model + ".cfg".
// 1 read, -1 not found (or a name that is no plain file name).
int LoadAircraft(const char* model, const char* atcId, const char* folder);
// Writes the aircraft configuration as a definition file; withTables 1
// adds the tank, station and speed-callout lines. 1 written, -1 not.
int WriteAircraft(const char* model, const char* atcId, int withTables, const char* folder);
// 1 read, -1 missing, -2 its type is not the definition's (checkType 1).
int LoadMapping(const char* mapName, int checkType);
// 1 written, -1 the map exists and overwrite is 0, -2 not created.
int WriteMapping(const char* mapName, int overwrite);

// The name of the folder holding a file ("C:\\FSX\\SimObjects\\B738\\aircraft.cfg"
// gives "B738"); "" when there is none.
void FolderNameOf(const char* path, char* out, int size);
// 1 when text can stand as one file name part: not empty, no separators,
// no drive colon, not "." or "..".
int PlainFileName(const char* text);

// What the set-up reads of the simulator about the user aircraft.
struct LegacyAircraftSim {
    char AtcId[32];
    char AtcType[32];
    char AtcModel[32];
    char Title[256];
    int EngineType;
    int EngineCount;
    double MaxGrossWeight;     // pounds
    double EmptyWeight;
    int GearRetractable;
    double DesignSpeedFps;     // DESIGN SPEED VC, feet per second
    double MinRunwayTakeoff;   // feet
    double MinRunwayLanding;
    double FuelPerGallon;      // pounds
    double FuelCapacityGallons;
    double FuelFlowPph;        // ESTIMATED FUEL FLOW
    double FuelQuantityGallons;
    int Fsx;                   // 1 in FSX, 0 in FS2004
    double Belts;              // the named variable ORVOBELTS
};

// The identity of the aircraft (model text cut to 10, ATC id, type, title,
// engines and weights).
void IdentifyAircraft(const LegacyAircraftSim& sim);
// Every derived value, in the set-up's order; each replaced by the
// definition's own when Aircraft.DefinitionRead is 1 and it is set.
void DeriveAircraft(const LegacyAircraftSim& sim);
// The profile's NOLOAD, NOLOADFUEL, SIMLOAD, NOFO and NOFA switches.
void ApplyProfileSwitches();
// The set-up's values that the airport load window and the planning
// formulas read (Performance), from the aircraft configuration.
void PublishPlanning();
// The map's values copied into the definition wherever they are set.
void CopyMapToDefinition();

// Average cruise speed of the current pilot's closed logbook flights with
// this model; -1 when there are 4 or fewer (the logbook provides it).
int LogbookCruiseSpeed(const char* model);

} // namespace legacy
