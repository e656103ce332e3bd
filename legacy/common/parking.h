#pragma once
// The runways (R5.csv), parking spots (G5.csv) and fuel points (Fuel.cfg)
// of the airport the aircraft is at, and what the gauge decides on them:
// the runway under the aircraft, a spot that suits it, the nearest spot,
// and a spot's name for the screen.
#include <cstdint>

namespace legacy {

constexpr int RunwayMax = 64;
constexpr int SpotMax = 512;
constexpr int SpotAirlineSlots = 64;
constexpr int SpotAirlineCodeSize = 4;   // at most 3 characters
constexpr int FuelPointMax = 25000;
constexpr int ParkingNameSize = 32;
// A fuel point this close (70 m) keeps a spot from being used.
constexpr double FuelPointClearanceNm = 0.03779697624190065;
constexpr double MetresPerNm = 1852.0;

struct LegacyRunway {
    uint16_t Number = 0;
    double Lat = 0, Lon = 0;
    int16_t Field5 = 0;
    int16_t Heading = 0;
    uint16_t Length = 0;    // feet
    float Field8 = 0;
    int16_t Width = 0;      // feet
    int32_t Correction = 0; // added to the heading before the course test
};

struct LegacyRunwayTable {
    LegacyRunway Runways[RunwayMax] = {};
    int32_t Last = -1;
    char Icao[8] = {};
    // What the last OnRunway measured, for the monitor.
    int32_t LastDistance = 0;   // metres
    int32_t LastCourse = 0;     // degrees, reference point to position
    int32_t LastDifference = 0;
};
extern LegacyRunwayTable Runways;

struct LegacySpot {
    int16_t NameType = 10;
    uint16_t Number = 0;
    double Lat = 0, Lon = 0;
    uint16_t Radius = 0;    // metres
    int16_t ParkingType = 0;
    char Airlines[SpotAirlineSlots][SpotAirlineCodeSize] = {};
};

struct LegacyParkingTable {
    LegacySpot Spots[SpotMax] = {};
    int32_t Last = -1;
    char Icao[8] = {};
    int32_t Current = -1;       // GetNearestSpot / GetSpotDistance
    int32_t CurrentDistance = 0;   // metres
    int32_t CurrentBearing = 0;    // degrees, from the aircraft
};
extern LegacyParkingTable Parking;

struct FuelPointTable {
    int32_t Count = 0;
    double Lat[FuelPointMax] = {};
    double Lon[FuelPointMax] = {};
};
extern FuelPointTable FuelPoints;

void ResetParking();

int LoadR5(const char* icao);            // 1 read, -1 file missing
int LoadG5(const char* icao);            // 1 (also when gates are off), -1 not opened
// The parking list of icao (the destination's, as the pages and stages ask): LoadG5.
int LoadParking(const char* icao);
int LoadFuelPoints(const char* icao);    // 1, -1 not opened
int OnRunway(double latitude, double longitude);   // runway number or -1
int GateRadius(int sizeClass);           // metres
int GateOK(int index);                   // 1 the spot suits the aircraft now
int FindParkingSpot(int kind, const char* airlineCode, int chance);
int AssignGate();
void GetNearestSpot();
void GetSpotDistance(int number, int nameType);
// The spot's display name ("%s%d%s") into text (size bytes).
void ParkingName(int index, char* text, int withType, int size = ParkingNameSize);

// The Administrator's choice of a spot at the destination: usable when
// large enough and clear of fuel points (no traffic test), and every
// large-enough spot counts as open. Kind -1 (or any but 1 to 3) filters no
// parking type; an empty code no airline.
int ParkingIsClear(int spot, int minRadius);   // 1 usable, else 0
int PickFreeParking(int kind, const char* airlineCode, int percent, int minRadius);
// For the working aircraft's size class, flight kind and the airline's
// code: spot index or -1. It leaves its two chances in ParkingChances.
int AssignParking();
struct ParkingChanceCounts {
    int Reserved = 100;   // percent for spots that list the airline
    int Open = 100;       // percent for any large-enough spot
};
extern ParkingChanceCounts ParkingChances;
int FindParkingIndex(int nameType, int number);   // first spot with both, -1 none
int FindParkingByName(const char* text);          // by ParkingName with the type suffix, -1 none

} // namespace legacy
