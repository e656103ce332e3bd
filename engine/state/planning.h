#pragma once
// Flight planning's global records: the flight plan with its profile
// columns, the legs the pilot works with, the airline schedule, the
// ground-times cache, the preferred-alternate list and the small globals of
// the profile and fuel routines.
#include <cstdint>

constexpr int WaypointMax = 256;

struct PlanWaypoints {
    char Region[WaypointMax][32];
    char Airway[WaypointMax][32];
    char Ident[WaypointMax][32];
    char IcaoIdent[WaypointMax][8];
    char Type[WaypointMax][8];      // "A", "V", "N", "I"; FS2004 form as given
    double Lat[WaypointMax];
    double Lon[WaypointMax];
    int Altitude[WaypointMax];      // feet; active plan only
    char Frequency[WaypointMax][10];
};

// The profile columns beside each active waypoint; leg i runs from i-1 to i.
struct ProfileColumns {
    int LegDistance[WaypointMax];
    int LegCourse[WaypointMax];
    int ExpectedAltitude[WaypointMax];
    double LegTime[WaypointMax];
    int LegFuel[WaypointMax];
    int WindDirection[WaypointMax];
    int WindSpeed[WaypointMax];
    int Temperature[WaypointMax];
    int Phase[WaypointMax];         // 1 climb .. 6 climb and descent, 0 not set
    int PlannedSpeed[WaypointMax];
    int WindComponent[WaypointMax]; // positive tailwind
    char Station[WaypointMax][8];
};

struct PlanHeader {
    int PlanType;                   // 2 IFR, 1 other
    char Title[256];
    char Description[256];
    int RouteType;                  // 3 high-altitude airways, 0 direct
    int CruisingAltitude;
    char DepartureId[16];
    char DepartureName[256];
    double DepartureLat, DepartureLon;
    char DestinationId[16];
    char DestinationName[256];
    double DestinationLat, DestinationLon;
};

struct FlightPlanState {
    PlanHeader Active;
    int CruisingAltitudeCopy;
    int Count;                      // -1 after a clear
    PlanWaypoints Wp;
    ProfileColumns Prof;

    PlanHeader Changed;
    char ChangedFileName[256];
    int ChangedCount;               // -1 after a clear
    PlanWaypoints ChangedWp;

    char Path[256];
    char Name[256];                 // file name upper-cased, no folder, no ".PLN"
    int Loaded;
    char PendingPath[256];
    char DepartureRunway[8];
    char ArrivalRunway[8];
    char DepartureParking[80];
    int BlockTimeRevision;
    char PlanMessage[128];          // the device's plan notice
    int NextWaypoint;               // kept by the flight monitor, -1 none
    double StoredLat, StoredLon;

    // Route performance values (CLIMBFPM, CLIMBSPEED, cruise, DESCENTSPEED).
    int ClimbRate;
    int ClimbSpeed;
    int CruiseSpeed;
    int DescentSpeed;

    int RouteDistance;              // nm
    int AverageGroundSpeed;         // knots
};
extern FlightPlanState FlightPlan;

// Three nearby-navaid texts per leg: near the departure, the destination and
// the alternate, with their distances in tenths of a nm (999 none).
struct NearbyNavaids {
    char Text[WaypointMax][3][48];
    int Distance[WaypointMax][3];
};
extern NearbyNavaids LegNavaids;

constexpr int LegSlotMax = 256;
struct LegTableState {
    int FlightNumber[LegSlotMax];
    int Sequence[LegSlotMax];
    char Departure[LegSlotMax][5];
    char Destination[LegSlotMax][5];
    char Alternate[LegSlotMax][5];
    char RouteIcaos[LegSlotMax][5][5];
    int DepartureTime[LegSlotMax];
    int ArrivalTime[LegSlotMax];
    int ServiceCode[LegSlotMax];
    int TaxiMinutes[LegSlotMax];
    int Payload[LegSlotMax];
    int Capacity[LegSlotMax];
    int Passengers[LegSlotMax];
    int Baggage[LegSlotMax];
    int Special[LegSlotMax];
    int LoadTime[LegSlotMax];
    int BlockTime[LegSlotMax];
    int MinEte[LegSlotMax];
    int MaxEte[LegSlotMax];
    int Distance[LegSlotMax];
    int Course[LegSlotMax];
    int TotalFuel[LegSlotMax];
    int FuelAboveLimits[LegSlotMax];
    int LoadFactor[LegSlotMax];
    int Count;                      // offered rows
};
extern LegTableState LegTable;

constexpr int ScheduleMax = 20000;
struct ScheduleEntry {
    int32_t FlightNumber;
    char From[7];
    char To[7];
    int32_t MinSizeClass;
    int32_t DepartureTime;          // hhmm, negative none
    char Days[8];
    char Legs[6][8];
    int32_t LegCount;
    uint8_t Expanded;
    char AircraftType[16];
    int32_t ArrivalTime;
    int32_t ServiceCode;
    int32_t LegTimes[6][3];         // departure, arrival, service code
};

struct ScheduleState {
    ScheduleEntry Entries[ScheduleMax];
    int Count;
    int Cursor;
    int HighestFlightNumber;        // kept across reloads
};
extern ScheduleState Schedule;

constexpr int GroundTimesMax = 128;
struct GroundTimesState {
    char Icao[GroundTimesMax][5];
    int OutMinutes[GroundTimesMax];
    int InMinutes[GroundTimesMax];
    int Position;                   // -1 at program start
};
extern GroundTimesState GroundTimes;

constexpr int PreferredAlternateMax = 64;
struct AlternateListState {
    int Index[PreferredAlternateMax];
    int Last;                       // -1 empty
};
extern AlternateListState AlternateList;

// Working state of flight generation and the offered table.
struct GenerationState {
    int SearchDistance;             // nm, GF step 1
    int CharterAllowed;
    int CharterSlots;
    int CharterCount;
    uint8_t CharterMark[32000];
    int PerTable[3][6];
    int RowsForDevice;
    char DepartureForDevice[8];
    char LastLoadIcao[8];
    int LastLoadRadius;
    double DepartureLat, DepartureLon;
    int PlanLegCount;               // legs of the plan summed by NewDes
    int PlanSpeedSum;               // planned speeds of those legs
    int CustomsListsUsed;           // the customs check has run once
};
extern GenerationState Generation;

// Globals of the vertical profile and the estimates.
struct ProfileGlobals {
    int MaxExpectedAltitude;        // 99999 at start
    int LightsAltitude;
    int TocTimeLimit;
    int WindComponent;
    int DestinationElevation;       // remembered while the destination is known
    int DestinationKnown;
    int PreflightAltitude;          // cruise altitude of the preflight file, 0 none
    int ClimbMinutes, CruiseMinutes, DescentMinutes;  // last CP phase sums
};
extern ProfileGlobals ProfileVals;

// Values that the device, the flight monitor and the route weather keep and
// flight planning reads, for which those subsystems have no record yet.
// Values they already keep are read from their records: the device page
// (Pages), the typed alternate, altitude, vertical speed and the block
// minutes and fuel at OFF, ON and IN (Monitor), the ground speed
// (LinkInputs).
struct PlanningInputs {
    int TimeOfDay;                  // device clock, minutes of day; 0 unknown
    char RequestedDestination[8];   // typed by the pilot; empty none
    int DestinationEditActive;
    char TypedDestination[8];
    int TypedBlockTime;             // page 14 takes a typed block time
    int DelayFlags[2];
    int DelayCount;
    int MutedLog;                   // estimates stay quiet
    // Minutes since OUT and fuel at the TOC and TOD reports, fuel loaded.
    int MinutesToc, MinutesTod;
    int FuelLoaded, FuelToc, FuelTod;
};
extern PlanningInputs PlanIn;

// Program-start values of every record above.
void ResetPlanningState();
