#pragma once
// Loading the older gauge's flight: the payload stations and fuel tanks as
// the simulator has them (with the station markers that decide which take
// load), the fuel and payload shares, the staged loader, the ready-to-fly
// check and the load manifest built from the item catalogue. Simulator
// writes go through SimAction: 20 with a tank number sets that tank, 11
// writes every station weight.
#include <cstdint>

namespace legacy {

constexpr int PayloadStationMax = 300;
constexpr int PayloadStationNameSize = 16;   // at most 15 characters
constexpr int FuelTankMax = 11;
constexpr int FuelClassMax = 9;
constexpr int ManifestMax = 50;
constexpr int ManifestCodeSize = 32;          // at most 31 characters
constexpr int ManifestDescriptionSize = 128;  // at most 127 characters
constexpr int ReadyLineMax = 16;
constexpr int ReadyLineSize = 41;             // 40 characters
constexpr int IterationGuard = 32767;

struct PayloadStation {
    char Name[PayloadStationNameSize];
    double Weight;      // pounds
    int32_t Class;      // 0 takes no load, 1..9 fill order
    int32_t MaxWeight;  // pounds, 0 no limit
    int32_t Fixed;      // the load map set class and limit
};

struct PayloadStationTable {
    int32_t Count = 0;
    PayloadStation Slots[PayloadStationMax + 1] = {};   // 1..Count
};
extern PayloadStationTable PayloadStations;

struct FuelTank {
    double Capacity;   // gallons
    double Quantity;   // gallons
    double Level;      // fraction
    int32_t Class;     // 1..9 fill order, 0 none
    int32_t Planned;   // gallons SetFuel gives it
    double Fraction;   // the level SetFuel writes
};

struct FuelTankTable {
    FuelTank Tanks[FuelTankMax] = {};   // the simulator's order, tank n at n - 1
    int32_t FuelOnBoard = 0;             // pounds
};
extern FuelTankTable FuelTanks;

struct LoadState {
    int32_t MaxPayload = 0;
    int32_t SimPayload = 0;      // pounds on board (GetSimPayload)
    int32_t FuelTarget = 0, PayloadTarget = 0;
    int32_t FuelLoaded = 0, PayloadLoaded = 0;
    int32_t Loading = 0;         // loading in progress
    int32_t TargetsSet = 0;
    int32_t Markers = 0;         // station markers or a load map decide the stations
    int32_t PayloadToLoad = 0, FuelToLoad = 0;   // GetLoadDeltas
    int32_t PassengerLimit = 0;  // GetMaxPax
    int32_t OverrideStarred = 0; // the pilot overrode the starred items
    int32_t OverrideReady = 0;   // the ready-to-load override
    int32_t DoorsClosing = 0;    // the close event went out this flight
};
extern LoadState Load;

struct ManifestLine {
    char Description[ManifestDescriptionSize];
    char Code[ManifestCodeSize];
    int32_t Units;
    int32_t Weight;      // pounds
    int32_t Item;        // catalogue index, -1 read from a file
    int32_t Passenger;   // description "Passengers"
};

struct ManifestTable {
    int32_t Count = 0;
    ManifestLine Lines[ManifestMax] = {};
    int32_t Weight = 0;          // sum of the lines
    int32_t BaggageAdded = 0;
    int32_t Built = -1;          // the last MakeSM's result, 1 read from the file; negative none
};
extern ManifestTable Manifest;

// The ready-to-fly check list: 40-character lines, severity 0 blocking,
// 2 warning.
struct ReadyList {
    int32_t Count = 0;
    char Lines[ReadyLineMax][ReadyLineSize] = {};
    int32_t Severity[ReadyLineMax] = {};
};
extern ReadyList ReadyItems;

// The active failures ReadyToFly lists, as the failure table sees them.
struct ReadyFailure {
    const char* Name;   // null: the table has no name for it
    int32_t Code;
    int32_t Grounding;  // 1 grounds the aircraft
};
// Up to capacity active failures into out; the count. The failure table
// defines it.
int ActiveFailures(ReadyFailure* out, int capacity);

void ResetLoading();

// Station count; names of 16 or more characters become "Station %d". The
// classes and limits follow (ReadStationMarkers).
int ReadSimStations();
// Station count; the payload on board goes to Load.SimPayload.
int GetSimPayload();
void ReadStationMarkers();
// Tanks with capacity; the fuel on board to FuelTanks.FuelOnBoard.
int GetFuelTanks();
int FuelWeightPounds();
// The aircraft's fuel density in tenths of a pound per gallon; jet fuel
// (67) when the set-up gives none.
int FuelDensityTenths();
// Pounds one passenger counts for in the payload.
int PassengerLoadWeight();
int GetTotalWeight();
// Pounds the payload may run over its plan beyond a tenth.
int ExtraPayloadAllowance();
void GetLoadDeltas();
int GetMaxPax();
void SetLoadTargets();
void SetFuel(int pounds);
void SetPayload(int pounds);
void ClearPayload();
// mode 0 start, 1 all at once, 2 one step, 3 finish.
void Loader(int mode, int fuelStep, int payloadStep);
// Bits of the open items, 0 ready; fills ReadyItems.
int ReadyToFly();

// 1 built; -1 or -3 a pass that never ends, -2 the line limit, -5 the
// flight has passengers but the catalogue no passenger item.
int MakeSM();
void AddManifestItem(int item);
// The season bit (1 spring, 2 summer, 4 autumn, 8 winter) of a zulu day.
int SeasonOf(int year, int dayOfYear);
// A weight the manifest enters: 100..999 to tens, above 999 to hundreds.
int ManifestWeight(int pounds);

} // namespace legacy
