#pragma once
// The dispatch paperwork of the current flight: the payload plan, the
// manifest legs with their weights, the preflight file's values that have
// no other home, and the dispatch release's run state. One instance each.

// ---------------------------------------------------------------- payload plan

// Special handling bits of a flight.
constexpr int CARGO_PRIORITY = 1;
constexpr int CARGO_FRAGILE = 2;
constexpr int CARGO_LIVE = 4;
constexpr int CARGO_FERRY = 8;

struct PayloadPlan {
    int PaxCount;
    int PlannedPayload;     // pounds: passengers, crew and fixed loads, baggage, cargo
    int PayloadCapacity;    // the capacity the plan was drawn against
    int BaggageWeight;
    int CargoFlags;         // CARGO_* bits
    int LoadFactor;         // percent
    int AvgBaggage;         // pounds per passenger, 30 until GetAvgBaggage
    int PlannedFuel;        // pounds; written by fuel planning and the flight set-up
    int RequestedPax;       // typed on the device's passenger page, 0 none
    int PilotLoadFactor;    // the pilot's load factor GetPilotTotals leaves, 1..99
    // Working values the plan's log line shows.
    int WeightCapacity;     // MLO
    int RunningLoad;        // TL
    int Cargo;              // C
};
extern PayloadPlan Plan;

// ---------------------------------------------------------------- manifest

constexpr int ManifestLegCount = 6;
constexpr int ManifestLineMax = 64;

struct ManifestLine {
    char Code[32];
    char Description[128];
    int Units;
    int Weight;             // pounds, whole line
    int Flags;              // the item's handling bits
};

// Line kinds.
constexpr int LINE_GOODS = 0;
constexpr int LINE_PEOPLE = 1;
constexpr int LINE_FIXED = 2;

struct ManifestState {
    ManifestLine Lines[ManifestLegCount][ManifestLineMax];
    int LineCount[ManifestLegCount];
    // Per line position, for the leg being built.
    int LineKind[ManifestLineMax];
    int LineItem[ManifestLineMax];
    int ManifestWeight;         // running total, pounds (MTP)
    int ManifestBuilt;
    int ManifestPayloadDelta;   // manifest weight minus planned payload after the build
    int BaggageTaken;
    int UnitParity;             // running count behind one-pound weight ranges
};
extern ManifestState Manifest;

// Load-map load weights (CLW), the manifest by kind (CMW) and the per-leg
// totals (GetGroupWeights).
struct ManifestWeightState {
    int MapPaxWeight, MapPaxStations, MapPaxSeats;
    int MapConstWeight, MapConstUnits;
    int MapCargoWeight, MapCargoStations, MapCargoUnits;
    int MapLoadsPresent;
    double ManifestPeopleUnits, ManifestPeopleWeight, ManifestGoodsWeight, ManifestGoodsUnits;
    int ManifestFixedWeight;
    int LegPeople[ManifestLegCount];
    int LegBaggage[ManifestLegCount];
    int LegGoods[ManifestLegCount];
    char FlagsText[128];        // GetFlagsText's result
};
extern ManifestWeightState ManifestWeights;

// ---------------------------------------------------------------- preflight file

constexpr int PreflightWindMax = 64;

struct PreflightWind {
    char Point[32];
    int Altitude;
    int Direction;
    int Speed;
    int Temperature;
    char AloftLine[1024];   // the station's winds-aloft line
};

// The preflight file's values that no other record keeps; the others are
// the current flight's, the plan's and the payload plan's.
struct PreflightFile {
    int ScheduledYear;      // 0 when the flight has no schedule stamp
    int ScheduledDay;
    int LegSeq;
    // Fuel figures as written or read back; 0 = none.
    int TaxiFuel, TripFuel, AltFuel, ReserveFuel, HoldFuel, AdjustedFuel;
    int GateNumber;         // -1 none
    int GateArea;
    int WindCount;
    PreflightWind Winds[PreflightWindMax];
    char WindsHeader[256];  // WALTS
    char Taf[2048];
    int PreviouslyPlanned;  // the flight start marks a flight planned before
    // Classed seats the load plan filled: F, J, W, Y.
    int ClassSeats[4];
};
extern PreflightFile Preflight;

// ---------------------------------------------------------------- dispatch release

constexpr int RELEASE_ORDINARY = 0;
constexpr int RELEASE_PRELIMINARY = 1;
constexpr int RELEASE_AT_GATE = 5;

struct DispatchRelease {
    char ReleasePath[260];      // Windows path of the last release written
    char CopyPath[260];         // its plain-named copy (types 1 and 5)
    char HtmlPath[260];         // the twin, empty when none was made
    char RunSummary[1024];
    char SavedText[8192];       // the release a restored flight save carries
    int HoldMinutes;
    int ReserveMinutes;
    int AltMinutes;
    int TotalFuel;
};
extern DispatchRelease Release;

// Program-start values of every record above.
void ResetDispatchState();
