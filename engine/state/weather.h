#pragma once
// The weather records: the decoded report and its airport summaries, the
// current texts of the last fetch, the 128-slot weather cache, the state of
// the last simulator request, the winds-aloft rows of the station read last,
// the caution list and the braking and ground icing values the monitor, the
// device and the release read. One instance of each for the run; the flight
// save keeps most of them.
#include <cstdint>

constexpr int MetarTextSize = 2048;      // CurrentMetar, CurrentTaf, cache texts
constexpr int WeatherTextSize = 1024;    // rebuilt and release texts
constexpr int WindsTextSize = 65536;
constexpr int CloudLayerMax = 8;
constexpr int WindsRowMax = 128;
constexpr int MetarCacheSlots = 128;
constexpr int CautionLineMax = 64;
constexpr int CautionLineSize = 256;

// ---------------------------------------------------------------- winds aloft

// The winds of the station read last, in the order the source gave them.
struct WindsAloftTable {
    int WindsCount;                       // 0..128
    int AloftDirection[WindsRowMax];      // degrees
    int AloftSpeed[WindsRowMax];          // knots
    int AloftAltitude[WindsRowMax];       // feet
    int AloftTemperature[WindsRowMax];    // degrees Celsius
};
extern WindsAloftTable WindsAloft;

// ---------------------------------------------------------------- decoded report

struct MetarReportState {
    char Station[8];
    int ObsDay;
    int ObsTime;               // hhmm
    int WindDir;               // degrees true, -1 variable
    int WindSpeed;             // knots
    int WindGust;              // knots, 0 none
    int WindVarFrom;
    int WindVarTo;
    int Visibility;            // hundredths of a statute mile
    int VisibilityMetres;
    int VisibilityMetric;
    int CloudCount;
    int LayerBottom[CloudLayerMax];
    int CloudOctas[CloudLayerMax];
    int CloudBase[CloudLayerMax];     // feet, 60000 no layer
    int Temperature;
    char CloudKind[CloudLayerMax][8]; // "CLR", "NN", "CB", "ST", "CU", "CI"
    int DewPoint;
    int Altimeter;             // hundredths of an inch
    int QnhHpa;
    int QnhMetric;
    char Turbulence[CloudLayerMax];
    char WindShear[CloudLayerMax];
    char PrecipKind[CloudLayerMax];
    char PrecipRate[CloudLayerMax];
    char Icing[CloudLayerMax];
};
extern MetarReportState MetarReport;

// The destination summary the monitor and the release read.
struct DestinationWeatherState {
    char Station[8];
    int WxClass;               // 2 ordinary, 3 cumulonimbus, 4 runway contaminated, 5 volcanic ash
    int VisibilityMetres;
    int WindSpeed;
    int HazardLevel;
    int RunwayState;           // braking class 0..5
    int Temperature;
    int VolcanicAsh;
    int Ceiling;               // feet
    int Distance;              // nm
    char PrecipKind;
    char PrecipRate;
    int MetarIdentity;         // the report's observation day x 10000 + time
};
extern DestinationWeatherState DestinationWeather;

// The summary of the airport the aircraft is at.
struct AirportWeatherState {
    int Valid;
    char Station[8];
    int WindSpeed;
    int Ceiling;
    int VisibilityMetres;
    int HazardLevel;
    int Braking;               // braking class the airport's METAR gives
    int BrakingTimer;          // seconds the class persists, 0 none in force
    int Temperature;
    int DewPoint;
    char PrecipKind;
    char PrecipRate;
};
extern AirportWeatherState AirportWeather;

// ---------------------------------------------------------------- texts and results

struct WeatherGlobals {
    char CurrentStation[8];
    char CurrentMetar[MetarTextSize];
    char CurrentTaf[MetarTextSize];
    char ParsedMetarText[WeatherTextSize];
    char DepartureMetarText[WeatherTextSize];
    char DestinationMetarText[WeatherTextSize];
    char AlternateMetarText[WeatherTextSize];
    char WindsText[WindsTextSize];
    char ObscurationCode;
    int RunwayStateBraking;
    int BrakingClass;

    // Freshness of the cache and the last fetch.
    int AgeLimit;              // minutes; 10 before the first MetarAge
    int LastMetarAge;
    int LastFileResult;        // 1, 2, -1 file not opened, -2 station not in file

    // The weather file read last.
    int WeatherFileDate;       // yyyymmdd
    int WeatherFileTime;       // hhmmss
    int WeatherFileSeen;
    // A weather file could not be read: the simulator answers for the rest
    // of the run. Never written back to the profile; reading the profile
    // again clears it.
    int FileSourceFailed;

    // Runway condition.
    char RunwayConditionAirport[8];
    int LastNoticedBraking;
    char RunwayHazardCode[8];
    int RunwayHazardKind;
    int DepartureBraking;
    int DestinationBraking;
    int AlternateBraking;

    // Flight category and the destination weather message.
    char FlightCategoryText[16];
    int FlightCategoryClass;
    char WeatherLine1[256];
    char WeatherLine2[256];

    // Ground icing condition.
    int IcingConditionCode;
    const char* IcingConditionText;
    char IcingPrecipKind;
    char IcingIntensity;
    int OutsideAirTemp;
    int PrecipConfirmed;
    int IcingRefetchArmed;     // the one-time METAR refetch on a disagreement

    // Thunderstorms: in the last report turned into cautions, and in any
    // report of the last route collection.
    int ReportThunder;
    int ThunderstormOnRoute;
};
extern WeatherGlobals Weather;

extern const char* const IcingConditionNames[10];

// ---------------------------------------------------------------- cache

struct MetarCacheSlot {
    char Station[8];
    int Source;                // 1 METAR file, 2 simulator, 0 empty
    int StoredMinute;          // zulu hour x 60 + minute
    char CachedMetar[MetarTextSize];
    char CachedTaf[MetarTextSize];
    int FileTime;              // WeatherFileTime at store time (source 1)
    WindsAloftTable Winds;
};

struct MetarCacheState {
    int RingIndex;
    MetarCacheSlot Slots[MetarCacheSlots];
};
extern MetarCacheState MetarCache;

// ---------------------------------------------------------------- simulator request

struct WeatherRequestState {
    char RequestStation[8];    // ICAO, "GLOB", "USER", "****" or four blanks
    double RequestLatitude;
    double RequestLongitude;
    int RequestPending;
    int RequestDone;
    int RequestTimer;          // monitor cycles while pending
    int RequestErrorFlag;
    int RequestError;          // 0, 15 no observation, 16 unknown station, 255 no connection
    int GlobalWeatherChecked;
    int Spare;
    int RequesterId;           // the fetch that sent the request, 0 none or another caller
};
extern WeatherRequestState WeatherRequest;

// ---------------------------------------------------------------- cautions

struct CautionListState {
    char CautionLines[CautionLineMax][CautionLineSize];
    int CautionCount;
};
extern CautionListState CautionList;

// ---------------------------------------------------------------- inputs

// Values the weather reads from the flight monitor and ground operations,
// kept here until their owners' records hold them.
struct WeatherInputs {
    int GroundPhase;           // 1 on the ground before take-off
    int ArrivalIcing;          // 1 from block-in until take-off
    int HoldoverMinutes;       // holdover time granted, 0 none
    int TanksNotLoaded;        // starts at 1, cleared when fuel is loaded and at block-in
};
extern WeatherInputs WxInputs;

void ResetWeatherState();
// The METAR source in force: the profile's METARSOURCE, or 0 (simulator)
// while a weather file could not be read.
int MetarSourceInUse();
