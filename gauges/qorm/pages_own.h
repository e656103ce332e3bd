#pragma once
// The communicator's pages from loading to the career: one builder per
// page, each a function of the engine state that fills the screen.
#include <cstring>

#include "engine/core/strings.h"
#include "gauges/qorm/screen.h"

// The page's F1..F10 flags from ten on/off values; the power lamp is kept.
inline void KeysOf(int f1, int f2, int f3, int f4, int f5, int f6, int f7, int f8, int f9, int f10) {
    const int on[10] = {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10};
    unsigned mask = 0;
    for (int k = 0; k < 10; ++k)
        if (on[k]) mask |= qorm::F(k + 1);
    qorm::KeyMask(mask);
}

// The column right after a text centred on the communicator's grid.
inline int AfterCentred(const char* text) {
    const int n = static_cast<int>(strnlen(text, qorm::CommTextMax));
    return (qorm::CommColumns - n) / 2 + n;
}

// The needed column of Load in Progress and Reconciliation: what is still
// to load of passengers, payload and fuel.
struct NeededInputs {
    int plannedPax, boarded;
    int requiredPayload, currentPayload;
    int requiredFuel, currentFuel;
    bool ferry; // a ferry flight never shows fuel as still needed
};
struct NeededColumn {
    char pax[40], payload[40], fuel[40];
    int paxColour, payloadColour, fuelColour;
    bool allReady;
};
void NeededTexts(const NeededInputs& in, NeededColumn* out);

// Loading and departure.
void CommReadyToLoad();    // 20
void CommLoadInProgress(); // 21
void CommLoadComplete();   // 22
void CommLoadSuspended();  // 34
void CommReviewManifest(); // 41
void CommLoadConfirm();    // 42
void CommLoadAborted();    // 45
void CommSpecifyPax();     // 57, 65
void CommSuspendLoad();    // 62
void CommReconciliation(); // 64
void CommPushback();       // 56
void CommResumeFlight();   // 32
int NextPushAngle(int angle);

// Flight status and en route.
// The arrival estimate from the spare minutes (remaining block less the
// time to go) and the block tolerances: "ON-TIME", "4 MINS EARLY", ...
void ArrivalEstimateText(int spare, int early, int late, char* out, int size);
// The remaining block "h:mm" with "-" when overdue; returns its colour.
int RemainingBlockText(char* out, int size);
void CommFlightStatus();     // 23
void CommReasonPage();       // 25, 27, 28
void CommReviseBlockTime();  // 24
void CommEnrouteProgress();  // 26
void CommCommunications();   // 35
void CommOfflineMode();      // 58
void CommRequest();          // 63
void CommInformation();      // 59
void CommInterfaceData();    // 60
void CommTestSignals();      // 66
void CommEmergencyConfirm(); // 36
void CommEmergency();        // 48
void CommAnnouncements();    // 55

// Weather.
void CommWxRequest();   // 37
void CommWeather();     // 38
void CommCloudLayers(); // 43
void CommWindsAloft();  // 44
// The speed a level's wind adds on a heading (negative: a headwind).
int WindAdjustment(int direction, int speed, int heading);

// Check ride and practice.
void CommSpecialFlight(); // 50
void CommSpecialStatus(); // 51
void CommInstructions();  // 52

// Arrival, logbook and career.
void CommStatistics();     // 5
void CommHistorySummary(); // 18
void CommFlightRecord();   // 19
void CommArrival();        // 29
void CommFlightComplete(); // 30
void CommLevelAchieved();  // 49
void CommRefueling();      // 31
void CommScoreAudit();     // 40
void CommParking();        // 61

// The arrival page's block-in runs once per flight: this forgets the
// flight it ran for (a new flight, or a test's fresh state).
void ResetArrivalBlockIn();
