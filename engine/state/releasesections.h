#pragma once
// What the release's later sections keep while one release is written: the
// weather values of its three airports, the figures the flight plan leaves
// for the risks, the takeoff-roll text and the collected risk lines; and the
// load sheet's overload. One instance each.

// Airports of the release, in this order.
constexpr int RELEASE_DEP = 0;
constexpr int RELEASE_DST = 1;
constexpr int RELEASE_ALT = 2;

struct ReleaseAirportWeather {
    int WindDirection;      // degrees, -1 unknown or variable
    int WindSpeed;          // knots, -1 unknown
    int WindGust;           // knots, -1 unknown
    int Temperature;        // degrees Celsius, 15 without a report
    double Altimeter;       // inches of mercury, -1 unknown
    int ReportDistance;     // nm of a station standing in, 0 the airport's own
    int FirstLevelTemperature;
    char LastReport[1024];  // the report the last release printed, from its ICAO on
};

struct ReleaseSectionState {
    int ReleaseType;            // of the release being written
    ReleaseAirportWeather Airports[3];
    int HighestAltitude;        // feet, from the cruise altitude up
    int MinutesAbove12000;      // unpressurized aircraft only
    int TotalDistance;          // nm of the flight plan's legs
    int PlannedTakeoffWeight;   // pounds
    int PlannedLandingWeight;
    int TakeoffRoll;            // feet, 0 no estimate
    char TakeoffRollText[256];
    char RiskList[4096];
    char ArrivalStand[64];      // the destination's stand, empty none
    int WeatherRelease;         // the pilot asked for the release in spite of the weather
    int ExpiryFlag;             // a restored flight carries the expiry remark
    char IssuedDate[32];
    char IssuedTime[32];
    int ServiceAllowance;       // minutes; AUTOSERVICE when the crew picks the service
};
extern ReleaseSectionState ReleaseSections;

struct LoadSheetState {
    int OverloadWeight;         // pounds the last load sheet could not place
};
extern LoadSheetState LoadSheet;

void ResetReleaseSections();
