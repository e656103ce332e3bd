#pragma once
// The older gauge's dispatch side: what a delivered uplink does, the
// FSUIPC weather read, the approach clearance and the taxi-without-
// clearance watch.
#include <cstdint>

namespace legacy {

struct MessageState {
    char PendingStatus[3];     // the status code an uplink brings with it
    int32_t AssignedGate;      // parking spot index + 1; 0 none
    int32_t FsuipcWxFrames;
    int32_t WxPeriods;         // callout periods a request has been pending
    // Approach clearance.
    int32_t ApproachRequest;
    int32_t ApproachCleared;
    int32_t ApproachWx;        // the approach weather was asked
    int32_t ApproachWxFrames;
    int32_t BelowMinimumsGiven;
    int32_t ExpectGiven;
    int32_t BelowMinimumsArmed;   // the notice of a new destination
    int32_t TaxiDelay;
    int32_t DelayMinutes;         // the delay an uplink of type 1 announces
    int32_t DepartureNotice;      // 0 none, 1 departure below minima, 2 destination below minima
    int32_t WeatherNoticeGiven;
    // Taxi without clearance.
    int32_t NotClearedFrames;
    int32_t NotClearedSaid;
    int32_t NotClearedUplink;
    int32_t TransitionAltitude;
    // Overdue and the destination snapshot.
    int32_t LastMinute;
    int32_t OverdueGiven;
    int32_t SnapshotTaken;
    // Arrival.
    int32_t StoppedMinute;     // -1 moving
    int32_t UnloadCalled;
    int32_t SlowUnload;        // violation 0x4000
    // Top-of-climb and position reports (the key handler records them).
    int32_t TocReported;
    int32_t DescentReported;
    int32_t EmergencyDescent;
    int32_t LastReportMinute;
    int32_t ReportCount;
    int32_t ReportReminder;    // feeds violation 0x0001
    int32_t TocUplinkGiven, NoTocUplinkGiven, PositionUplinkGiven;
    // Weather by purpose: 0 not asked, 1 asked, 2 read.
    int32_t WxDeparture, WxDestination, WxApproach, WxAlternate;
    int32_t ObservationPeriods;   // periods the asked report has been waited for
    // The destination weather watch: the report number last looked at and
    // the destination's weather at the last notice.
    int32_t WatchedReports;
    int32_t NoticeGiven;
    int32_t NoticeWind, NoticeVis, NoticeCeil, NoticeHazard;
};
extern MessageState Msg;

void ResetMessages();
// A new flight: every once-flag, wait and weather state of the last one
// cleared.
void ResetFlightMessages();

// Uplink types.
enum UplinkType : int32_t {
    UplinkMessage = 0,
    UplinkDelay = 1,
    UplinkNotice = 2,
    UplinkDiversion = 3,
    UplinkCancellation = 4,
    UplinkEmergencyReturn = 5,
    UplinkWeatherNotice = 6,
};
void UplinkAction(int type, int value);

// The FSUIPC weather answer (every frame).
void WeatherRead();
// The pilot's (or the monitor's) approach request, and its frame work.
void RequestApproach();
void ApproachClearance();
// The callout period's work: the weather timeouts, the approach request
// when the destination is less than 15 minutes out, the order of the
// weather requests and the destination weather watch.
void DispatchPeriod();
void TaxiClearanceWatch();
// Every elapsed minute in flight: the destination weather, the overdue
// warning and, within 5 nm, the weather snapshot.
void OverdueWatch();
// The departure, destination and alternate weather, one request at a
// time, and the departure minima.
void WeatherOrder();
// A new weather report: "BE ADVISED" when the destination comes within
// twice its minima and is worse than at the last notice.
void DestinationWeatherWatch();
// Airborne: the top-of-climb and position report reminders.
void PositionReports();
// Taxiing in: the unload call and the gate change.
void ArrivalWatch();

} // namespace legacy
