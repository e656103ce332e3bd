#pragma once
// The older airport table: the airports of Airports.cfg within the load
// window of the aircraft, single airports added by ICAO code, the military
// name list and the airport exceptions, and the lookups on them.
#include <cstdint>

namespace legacy {

constexpr int AirportMax = 24000;
constexpr int IcaoSize = 8;          // at most 7 characters
constexpr int AirportNameSize = 63;  // at most 62 characters
constexpr int MilitaryMax = 128;
constexpr int MilitaryPatternSize = 32;   // a blank and at most 30 characters
constexpr int ExceptionMax = 2048;
constexpr int LoadWindowKeepNm = 5;       // always kept, whatever the window

// Parallel columns by airport index.
struct LegacyAirportTable {
    int32_t Count = 0;
    int32_t Loaded = 0;     // 0 never, 1 loaded, -1 file missing at the last full load
    char Icao[AirportMax][IcaoSize] = {};
    uint16_t Runway[AirportMax] = {};
    int16_t Hard[AirportMax] = {};
    int16_t Tower[AirportMax] = {};
    int16_t Ils[AirportMax] = {};
    double Lat[AirportMax] = {};
    double Lon[AirportMax] = {};
    char Name[AirportMax][AirportNameSize] = {};
    int16_t DefaultScenery[AirportMax] = {};
    int16_t Military[AirportMax] = {};
    int16_t Mark[AirportMax] = {};
    double LoadLat = 0, LoadLon = 0;
    char Current[IcaoSize] = {};
};
extern LegacyAirportTable Airports;

// One airport read apart from the table (for the winds aloft).
struct LegacyAirportInfo {
    char Icao[IcaoSize] = {};
    uint16_t Runway = 0;
    int16_t Hard = 0, Tower = 0, Ils = 0;
    double Lat = 0, Lon = 0;
    char Name[AirportNameSize] = {};
    int16_t Military = 0;
};
extern LegacyAirportInfo AirportInfo;

struct LegacyMilitaryList {
    int32_t Read = 0;   // set at the first IsMilitary of the run
    int32_t Count = 0;
    char Patterns[MilitaryMax][MilitaryPatternSize] = {};
};
extern LegacyMilitaryList MilitaryList;

struct LegacyExceptionList {
    int32_t Count = 0;
    char Icao[ExceptionMax][IcaoSize] = {};
    int32_t Value[ExceptionMax] = {};
};
extern LegacyExceptionList ExceptionList;

// Empties the table, the military list (read again at its next use) and
// the exceptions.
void ResetAirports();

// Full load around the aircraft: 1 loaded, -1 file missing; then
// LoadExceptions.
int LSA();
// Before the flight is airborne: reloads the window once the aircraft is
// more than 50 nm from where it was last loaded, and finds the current
// airport again.
void AirportWindowWatch();
// Appends the first complete line of icao (exact, upper case): 1 the file
// was read, -1 not opened.
int AddAirport(const char* icao);
// Fills AirportInfo: 1 found, -1 not (file missing included).
int ReadAirportInfo(const char* icao);
// Table index of icao, adding it from the file on a miss; -1 none.
int FindIcao(const char* icao);
// Nearest table airport to the position (latitude -1: the aircraft's), -1
// none; needRunway keeps to airports long enough for the aircraft.
int NearestAirport(double latitude, double longitude, int needRunway);
// The current airport's ICAO code; "" until found.
const char* CurrentAirport();
// Settles the current airport; non-zero when one was found.
int GetCurrentAirport(int needRunway);
// Best airport ahead of heading, -1 none.
int PickAirportAhead(int heading, int maxAngle, int minDistance, int maxDistance);
// 1 when text holds one of the military patterns (with its blank).
int IsMilitary(const char* text);
// exceptions.cfg: 1 read, -1 missing.
int LoadExceptions();
// Value of the last exception of icao, 0 when none.
int GetAirportException(const char* icao);


// ---------------------------------------------------------------- the Administrator's window
// The airline's node list (its "_nodes.txt"): when it holds entries the
// Administrator's window load keeps only airports in it.
constexpr int NodeMax = 512;
struct LegacyNodeList {
    int32_t Count = 0;
    char Icao[NodeMax][IcaoSize] = {};
};
extern LegacyNodeList Nodes;
// The Administrator's window load around the airport AirportInfo holds
// (the last ReadAirportInfo): center always, others hard-surfaced, from
// minDistance to maxDistance nm, with minRunway ft and the airline's
// filters. 1 loaded, -1 file missing. No log line, no exceptions.
int LSA(const char* center, int minDistance, int maxDistance, int minRunway);

} // namespace legacy
