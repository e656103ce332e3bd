#pragma once
// The current airline's settings (the airline file of the Airlines folder),
// its schedule (<code>_schedule.txt) and the item catalogue (Items.cfg).
#include <cstdint>

namespace legacy {

constexpr int AirlineTextSize = 64;   // at most 63 characters
constexpr int AirlineShortCodeSize = 8;
constexpr int PayLevelCount = 10;
constexpr int PayTitleSize = 20;      // at most 19 characters
constexpr int VoiceSetSize = 16;      // at most 15 characters

struct PayLevel {
    int32_t Amount;
    char Title[PayTitleSize];
};

// Each field keeps its value until a file line sets it, so keys a file
// leaves out keep the built-in value or that of the airline read before.
constexpr int AirlineDispatcherMax = 64;
constexpr int AirlineDispatcherSize = 64;   // at most 63 characters

struct LegacyAirline {
    char Name[AirlineTextSize] = {};
    char Code[AirlineShortCodeSize] = {};
    int32_t SetCode = 0;
    char ShortName[AirlineTextSize] = {};
    char DisplayName[AirlineTextSize] = {};
    char AtcName[AirlineTextSize] = {};   // what the aircraft's atc_airline must say
    int32_t Role = 1;             // 1 cargo, 2 passenger
    int32_t Specialization = 0;
    int32_t AssignGates = 0;
    int32_t ScoreLocal = 0;
    int32_t Military = 0;
    int32_t Numeric = 0;
    int32_t NeedIls = 0;
    int32_t NeedCt = 0;
    int32_t MusicBoard = 1;
    int32_t MusicTaxi = 0;
    int32_t RequiredAc = 0;
    int32_t StrictMode = 1;
    int32_t Maintenance = 0;      // grade A 0 .. D 3
    int32_t Checkride = 0;
    int32_t DropHours = 12;
    int32_t LoadWhat = 3;
    int32_t ItemFloor = 999;
    int32_t FoDoesBelt = 0;
    int32_t SpecialPct = 10;
    int32_t PaxPct = 25;
    int32_t PosReports = 1;
    int32_t DefTimeLimit = 120;
    int32_t Transition = 18000;
    char HomeBase[AirlineShortCodeSize] = {};
    int32_t HomeBias = 50;
    int32_t MaxFlights = 32;
    // Metres, as the weather it is compared with (and as the built-in 2100);
    // the number is taken as the file gives it.
    int32_t LandVisibility = 2100;
    int32_t LandCeiling = 400;
    int32_t LandMaxWind = 30;
    int32_t AutoService = 10;
    int32_t PolicyEte = 1;
    int32_t EteDenyMin = 20;
    int32_t PolicyPos = 1;
    int32_t PolicyFuel = 1;
    int32_t PolicyCargo = 1;
    int32_t PolicyLights = 1;
    int32_t PolicyGrass = 1;
    int32_t CharterPct = 100;
    int32_t RampOptional = 0;
    int32_t CharterMax = 10;
    int32_t ArrivalMin = 10;
    int32_t ArrivalMax = 45;
    int32_t GateReady = 10;
    char Language[7] = "EN";
    char Currency[AirlineShortCodeSize] = {};   // its first mark only when two are given
    char CurrencyMark[2] = {};                  // the second mark
    PayLevel Pay[PayLevelCount] = {{20, "Qualifier"}, {40, "Probationary"}, {50, "Novice"},
                                   {60, "Pilot I"},   {75, "Pilot II"},     {100, "Captain I"},
                                   {120, "Captain II"}, {140, "Senior Captain"}, {160, "Eagle"},
                                   {200, "Ace"}};
    char PreferredFo[VoiceSetSize] = {};
    char PreferredFa[VoiceSetSize] = {};
    int32_t AirlineRead = 0;   // set when LoadAirline reached its file's end
    // The file's own DISPATCHER lines (the profile's list takes them too),
    // so a save writes them back.
    char Dispatchers[AirlineDispatcherMax][AirlineDispatcherSize] = {};
    int32_t DispatcherCount = 0;
};
extern LegacyAirline Airline;

// The airline file is named by the profile's current-airline entry (what
// the older Administrator names the file after), upper-cased: Airlines
// folder + code + ".cfg". 1 read, -1 not opened or no plain file name.
int LoadAirline(const char* code);
// Writes every airline value to Airlines folder + name + ".cfg", as
// LoadAirline reads them back, atomically. 1 written, -1 not created (logged)
// or no plain file name.
int WriteAirline(const char* name);
// The profile's current airline, upper-cased ("" when none).
void CurrentAirlineCode(char* out, int size);

// Settings the gauge's stages and pages ask for.
int AirlineStrictMode();
int AirlineMusicTaxi();
int AirlineAssignGates();
// The ATC call-sign prefix of the airline's flights: its CODE.
const char* AirlineAtcPrefix();

// ---------------------------------------------------------------- schedule
constexpr int ScheduleMax = 4096;
constexpr int ScheduleIcaoSize = 7;   // at most 6 characters
constexpr int ScheduleTextSize = 8;   // at most 7 characters
constexpr int ScheduleTextMax = 5;
constexpr int ScheduleDescriptionSize = 16;

struct ScheduledFlight {
    int32_t Number;
    char Departure[ScheduleIcaoSize];
    char Destination[ScheduleIcaoSize];
    int32_t Value;           // the first schedule value
    int32_t DepartureTime;   // hhmm
    char Code[ScheduleTextSize];
    char Texts[ScheduleTextMax][ScheduleTextSize];
    int32_t TextCount;
    int32_t Expanded;
    char Description[ScheduleDescriptionSize];
    int32_t Detail1;
    uint8_t Detail2;
    int32_t TextValue1[ScheduleTextMax];
    int32_t TextValue2[ScheduleTextMax];
    uint8_t TextValue3[ScheduleTextMax];
};

struct LegacyScheduleTable {
    int32_t Count;
    ScheduledFlight Flights[ScheduleMax];
    int32_t HighestFlight;   // kept across reads
};
extern LegacyScheduleTable Schedule;

// Airlines folder + current airline code + "_schedule.txt". 1 read, -1 not
// opened (the table is then empty).
int LoadSchedule();
// The largest flight number in the table, -1 when it is empty.
int HighestFlightNumber();
// The table into the same file, atomically, in the form LoadSchedule reads
// back: 1 written; -1 not created, or refused (no plain airline file name,
// a text the reader would split) with the old file left whole.
int WriteSchedule();

// ---------------------------------------------------------------- items
constexpr int ItemMax = 1024;

struct CatalogueItem {
    int32_t WeightLow, WeightHigh;   // pounds a piece
    int32_t Chance;                  // per thousand
    int32_t ClassLow, ClassHigh;
    int32_t Flags;
    char Unit[10];
    char Plural[5];
    char Description[64];
    int32_t Runway;
    int32_t Specialization;
    int32_t Season;    // 1 spring, 2 summer, 4 autumn, 8 winter
    int32_t Field11;
    char Icao[5];      // tied airport; "" none
    int32_t TieDistance;
    char Text14[64];
    char Text15[64];
};

struct LegacyItemCatalogue {
    int32_t Count;
    CatalogueItem Items[ItemMax];
};
extern LegacyItemCatalogue Items;

// Config folder + "Items.cfg". 1 read, -1 not opened (nothing logged; the
// catalogue keeps its items).
int LoadItems();

} // namespace legacy
