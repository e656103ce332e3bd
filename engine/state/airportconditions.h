#pragma once
// The monitor's view of the airports at both ends of the flight: the
// braking action of the runway in use with its persistence and the crew's
// runway notices, and the weather holds, ground stops and destination
// advisories with the applause after a landing in poor weather. The
// decoded weather itself stays in the weather records (engine/state/weather.h);
// the destination's own runway condition is DestinationWeather.RunwayState.
#include <cstdint>

constexpr int HoldTextSize = 256;

struct RunwayBrakingState {
    int32_t BrakingAction;          // class in force for the runway in use: 0 unknown, 1 normal .. 5 nil
    int32_t GadrCondition;          // result of the last GADR
    int32_t GadrDelay;              // where GADR stopped, or its persistence in cycles
    int32_t RunwayConditionDelay;   // cycles the destination's class persists
    char LastCheckAirport[8];       // the airport of the last check
    int32_t GroundIcingEvaluated;
    int32_t RunwayCheckCountdown;   // slow-block runs; 15 at start, reloaded with 120
    int32_t ArrivalCheckCounter;
    int32_t DepartureNoticeDelay;   // counts up to 0; 0 not started
    int32_t DepartureNoticeStarted;
    int32_t DepartureNoticeGiven;
    int32_t ArrivalNoticeGiven;     // 1 by the crew's call, 2 by the descent check
};
extern RunwayBrakingState RunwayBraking;

struct WeatherHoldsState {
    int32_t HoldAnnounced;
    int32_t StopAnnounced;
    char HoldText[HoldTextSize];    // the hold's log text, written once
    int32_t HoldTextReady;
    int32_t MetarParseWanted;       // a simulator METAR waits for PFSXM
    int32_t MetarParseWait;         // slow-block runs; given up above 200
    int32_t DestinationCheckCountdown;  // reload 300
    int32_t AlternateCountdown;         // reload 300
    int32_t AlternateState;             // 0, 1 requested, 2 parsed
    char CheckedStation[8];             // the station of the last destination check
    // The last destination report seen and the last one advised.
    int32_t SeenIdentity;
    char SeenStation[8];
    int32_t AdvisedWind;
    int32_t AdvisedVisibility;      // metres, 0 none advised
    int32_t AdvisedCeiling;         // feet, 0 none advised
    int32_t AdvisedHazard;
    int32_t AdvisedRunway;
    int32_t ApplausePending;
    int32_t ApplausePlayed;
    int32_t WeatherLandingJudged;
};
extern WeatherHoldsState WeatherHolds;

// Both records back to their start values (the runway check's countdown 15).
void ResetAirportConditions();
