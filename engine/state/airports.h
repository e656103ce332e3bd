#pragma once
// The airport table (parallel columns indexed by airport number), the
// selected airport, the current airport and the runways of one airport.
#include <cstdint>

constexpr int AirportMax = 32000;
constexpr int NearbyMax = 256;
constexpr int RunwayMax = 64;

struct AirportColumns {
    int Count;                         // 0..AirportMax
    char Icao[AirportMax][8];          // identifier (New ICAO may replace it)
    char ListedIcao[AirportMax][8];    // column 1 as read
    double Lat[AirportMax];
    double Lon[AirportMax];
    int32_t Alt[AirportMax];           // feet
    uint16_t Rwy[AirportMax];          // longest runway, feet
    uint16_t Hard[AirportMax];
    uint16_t Tower[AirportMax];
    uint16_t Ils[AirportMax];          // bit field; value 2 marks a glide slope
    char Name[AirportMax][64];
    uint16_t Surface[AirportMax];      // 0 ground, 1 ground and water, 2 water, 3 snow, 4 ice
    uint16_t HardRwy[AirportMax];      // longest hard runway, 0 none
    uint16_t Private[AirportMax];
    uint16_t Helicopter[AirportMax];
    uint16_t Military[AirportMax];
    char Iata[AirportMax][8];
    uint16_t Ta[AirportMax];           // transition altitude, feet
    uint16_t Tl[AirportMax];           // transition level
    uint16_t Ground[AirportMax];
    uint16_t Customs[AirportMax];
    uint16_t Status[AirportMax];       // 1 abandoned, 2 temporarily closed
    char Country[AirportMax][64];
    char Scenery[AirportMax][128];
    char Bgl[AirportMax][128];
    int32_t Utco[AirportMax];          // 999 when out of range
    uint16_t GenerationMark[AirportMax];
    int32_t RefDistance[AirportMax];   // nm from the LSA reference
    int32_t AlternateScore[AirportMax];
    int LoadStatus;                    // 0 start, -1 a loader failed, 1 loaded
    double LoadLat;                    // AirportLoadLat
    double LoadLon;                    // AirportLoadLon
    int FileFailed;                    // airports.cfg failed to open: lookups skip it until the next full load
    uint32_t IndexStamp;               // the identifier index's mark; 0 (a reset) makes the lookups rebuild it
};
extern AirportColumns AirportTable;

struct SelectedAirportRecord {
    char Icao[8];
    char Iata[8];
    char Name[64];
    char Country[64];
    int Rwy, Hard, Military, Tower, Ils, Alt, Surface, Private, Helicopter, Ground, Ta, Tl, HardRwy, Customs,
        Status;
    double Lat;
    double Lon;
    char ListedIcao[8];
    char Scenery[128];
    char Bgl[128];
    int Valid;
    int SelectedIndex;  // table index, or line number in the file; -1 none
};
extern SelectedAirportRecord SelectedAirport;

struct NearbyAirport {
    char Icao[8];
    char Name[64];
    int Distance;  // nm
    int32_t ListCode;  // line-select code the list of nearby airports gave it, 0 none
};

struct CurrentAirportState {
    char Icao[8];
    int Index;  // -1 none
    NearbyAirport Nearby[NearbyMax];
    int NearbyCount;
    int AliasSet;
    char AliasSeen[8];
    char AliasIcao[8];
    int LowAltitude;      // feet, last GetLowAltitude
    int CheckDistance;    // nm; 5, or 9 once a high airport was seen
};
extern CurrentAirportState CurrentAirport;

struct RunwayEntry {
    uint16_t Number;        // designator * 10 + side (1 L, 2 R, 3 C, 4 water)
    double ThresholdLat, ThresholdLon;
    uint16_t Field5;
    uint16_t Heading;
    uint16_t Length;        // feet
    float IlsFrequency;     // 0 none
    char IlsMarks[10];      // "G ", "D "
    uint16_t Width;         // feet
    int32_t Field10;
    double CentreLat, CentreLon;
    uint16_t Displaced;     // feet
    char Closures[8];       // "CT ", "CL "
    double TrueHeading;     // threshold towards centre
    double ThreshLeftLat, ThreshLeftLon;
    double ThreshRightLat, ThreshRightLon;
    double CentreLeftLat, CentreLeftLon;
    double CentreRightLat, CentreRightLon;
};

struct RunwayTableState {
    char Icao[8];
    int Highest;  // -1 none
    RunwayEntry Runways[RunwayMax];
};
extern RunwayTableState RunwayTable;

struct RunwayChoiceState {
    int CurrentNumber;  // -1 start, -2 the runway file failed to open
    int CurrentIndex;   // -1 none
    char ActiveList[512];
    int ActiveCount;
    char Diagnostics[4096];  // last OnRunwayEx angles and box results
};
extern RunwayChoiceState RunwayChoice;

void ResetAirportState();
void ResetRunwayState();
