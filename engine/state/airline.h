#pragma once
// The selected airline: its settings record, pay levels, node airports,
// ticket prices and economics. One instance of each for the run; a load sets
// only the keys its file names (see LoadAirline).

struct AirlineRecord {
    char Name[64];
    char Code[8];
    int SetCode;
    char ShortName[64];
    char DisplayName[64];
    char AtcName[64];
    int Role;                 // 1 cargo, 2 passenger
    int LoadAvg;
    int Specialization;       // 1 forces cargo flights
    int AssignGates;
    int ScoreLocal;
    int Military;
    int Numeric;
    int NeedIls;
    int NeedCt;
    int MusicBoard;
    int MusicTaxi;
    int RequiredAc;
    int StrictMode;
    int Maintenance;          // grade A..D as 0..3
    int Checkride;
    int DropHours;
    int LoadWhat;
    int ItemFloor;
    int MaxFlightNo;
    int FoDoesBelt;
    int CrewDoExits;
    int SpecialPct;
    int PaxPct;
    int DefTimeLimit;         // minutes
    int Transition;           // feet
    char HomeBase[8];
    int HomeBias;
    int MaxFlights;
    int LandVisibility;
    int LandCeiling;
    int LandMaxWind;
    int AutoService;
    int PolicyBlockTime;      // POLICYETE / POLICY_BLOCK_TIME
    int EteDenyMin;
    int PolicyPos;            // position-report interval, minutes
    int PositionReportMode;   // 0 off, 2 reports with reminders
    int PositionReportLimit;  // POLICYPOS + 10
    int PolicyFuel;
    int PolicyCargo;
    int PolicyLights;         // POLICYLIGHTS / POLICYLIGHTS_LL
    int PolicyLightsOffAbove;
    int PolicyLightsAltitude;
    int PolicyGrass;
    int CharterPct;
    int RampOptional;
    int CharterMax;
    int ArrivalMin;
    int ArrivalMax;
    int GateReady;
    char Language[8];
    char Currency[8];
    char CurrencySign[2];     // one-character companion of the currency
    char PreferredFo[16];
    char PreferredFa[16];
    int HoursBetweenMeals;
    int Dispatcher;           // DISPATCHER
    int Loaded;               // 1 after a successful load
};
extern AirlineRecord Airline;

struct PayLevel {
    int Pay;
    char Name[25];
};
constexpr int PayLevelCount = 10;
extern PayLevel PayLevelTable[PayLevelCount];

constexpr int NodeMax = 4096;
struct NodeTableState {
    char Icao[NodeMax][8];
    int Percent[NodeMax];
    int Count;
};
extern NodeTableState NodeTable;

constexpr int TicketRowMax = 512;
struct TicketRow {
    char From[8];    // "*" matches any airport
    char To[8];
    int LowDistance;
    int HighDistance;
    double Price[8];
};
struct TicketTable {
    TicketRow Rows[TicketRowMax];
    int Count;
};
extern TicketTable RouteTickets;
extern TicketTable CompetitionTickets;
extern int AirlineHasRoutes;

struct EconomicsRecord {
    double JetFuelPerPound;
    double AvgasPerPound;
    double ServiceCost[4];     // Y, W, J, F
    double PaxFigures[4];
    double CargoFigures[4];
    int LoadFactor[6];         // adjustment per airport class 0..5
    double AirlineUsage;       // percent, 10..100
};
extern EconomicsRecord Economics;

// The settings file echoes its keys on the first load of a run only.
extern int AirlineEchoOn;

// Program-start values of everything above.
void ResetAirlineState();
