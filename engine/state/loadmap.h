#pragma once
// How the identified aircraft carries its load: the load map read last
// (LoadMap), the 160 working load stations (PayloadStation), the
// simulator's own payload stations (SimStation), the 11 simulator tanks
// (FuelTankTable) and the manifest item catalogue (ManifestItem). The
// pounds-per-passenger value the catalogue uses is Mapping.Pounds_Per_PAX. The exit
// maps are ExitMap (engine/state/interface.h). One instance of each.
#include <cstdint>

#include "engine/state/interface.h"

constexpr int StationSlotCount = 160;

// The exit maps and exit-command state under the name the ground operations use.
using ExitMap = ExitControlState;

// ---------------------------------------------------------------- load map

struct StationSlot {
    int32_t Declared;
    int32_t Priority;        // 1 first .. 9 last, 0 static or off
    int32_t WeightLimit;     // pounds, 0 none
    char StationName[256];
    char LoadClass;          // 'C', 'F', 'J', 'W', 'Y', 'G' or 0
    int32_t Units;
    int32_t UnitWeight;
    char StationCode[8];
    int32_t AcStation;       // 0-based simulator station
};

struct TankMapEntry {
    int32_t MapFlag;
    int32_t FillPriority;    // 1..9, 0 never filled
};

struct LoadMap {
    char Type[256];
    char Name[256];
    char Reg[256];
    int32_t EmptyPayload;
    int32_t Config;          // -1 before any map was read
    int32_t PAXSeats;
    int32_t Jumpseats;
    int32_t Attendants;
    int32_t NoGPWS;
    int32_t NoFO;
    int32_t NoFA;
    int32_t NoLoad;
    int32_t NoLoadFuel;
    int32_t SimLoad;
    int32_t PaxPrompt;
    int32_t NoCrewPaxReports;
    int32_t Baggage_Only;
    int32_t NoSlickRwy;
    int32_t AC_Stations;     // 0 not given
    int32_t Max_Payload;
    int32_t Pounds_Per_PAX;
    int32_t Exit_Speed_Seconds;
    StationSlot Slots[StationSlotCount];
    TankMapEntry Tanks[FuelTankCount];
    int32_t StationCount;
    int32_t TankCount;
    int32_t PrecisionCount;  // Load lines of the last read
    int32_t ReportedPayload;
    char MapPath[260];
    char MapFileName[38];
    int32_t StationsDeclared;
    int32_t ConfigMismatch;
    int32_t MappingChecked;
    int32_t MapWritten;
};
extern LoadMap Mapping;

// What FM and the aircraft set-up remember between runs.
struct MapLookupState {
    int32_t LoadPlanLocked;      // a preflight load plan is in force
    char LastMapType[256];       // type and registration of the last map FM read
    char LastMapReg[256];
    char LookupType[256];        // type and registration of LoadMapping's last lookup
    char LookupReg[256];
    int32_t LookupDone;
};
extern MapLookupState MapLookup;

// ---------------------------------------------------------------- working stations

struct PayloadStation {
    int32_t Declared;
    int32_t Priority;
    int32_t WeightLimit;
    char LoadClass;
    int32_t Units;
    int32_t UnitWeight;
    char StationCode[8];
    int32_t AcStation;
    int32_t Assigned;        // pounds the load sheet or the preflight plan gives the slot
};
extern PayloadStation PayloadStations[StationSlotCount];

struct StationFlags {
    int32_t PrioritiesKnown;     // station markers were found (or the map declared stations)
    int32_t StationsFromFile;    // the aircraft file gave the station table
};
extern StationFlags StationInfo;

// ---------------------------------------------------------------- simulator stations and tanks

struct SimStation {
    double Weight;           // pounds
    char Name[16];
};
extern SimStation SimStations[StationSlotCount];

struct FuelTank {
    int32_t Capacity;        // gallons
    int32_t Quantity;
    double Level;            // fraction 0..1
    int32_t StartQuantity;   // at the loading start
    TankMapEntry TankMap;
};

struct FuelTankTable {
    FuelTank Tanks[FuelTankCount];
    double TotalCapacity;    // gallons
    int32_t FuelWeight;      // pounds
};
extern FuelTankTable FuelTanks;

struct LoadFigures {
    int32_t SimStationCount;
    int32_t SimPayload;      // pounds
    int32_t MaxPax;
    int32_t PayloadToLoad;
    int32_t FuelToLoad;
    int32_t FuelExcess;
    int32_t StationErrorLines;   // "sought for station" lines this run (200 at most)
    int32_t ACLU;                // staged loading's cargo allocation has started
};
extern LoadFigures LoadState;

// ---------------------------------------------------------------- item catalogue

constexpr int ItemCatalogueMax = 1024;

struct ManifestItem {
    int32_t MinWeight;
    int32_t MaxWeight;
    int32_t Chance;          // thousandths
    int32_t MinClass;
    int32_t MaxClass;
    int32_t Handling;        // 1 fragile, 2 live, 4 priority, 8 needs passengers
    char Code[10];
    char Plural[5];
    char Description[64];
    int32_t MinRunway;
    int64_t Extra;           // the optional ninth column, kept only
    int32_t Specialization;
    int32_t Seasons;
    int32_t Zones;
    char Origins[510];
    int32_t Radius;
    char Text1[64];
    char Text2[64];
};

struct ItemCatalogue {
    ManifestItem Items[ItemCatalogueMax];
    int32_t Count;
    int32_t SpecialCount;    // entries with handling stored so far; never lowered
};
extern ItemCatalogue ManifestItems;

// Program-start values of every record above.
void ResetLoadMapState();
