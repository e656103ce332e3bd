#pragma once
// The captain's reports to dispatch and the en-route timekeeping: what the
// Communications, Request and Announcements pages leave for the monitor
// and what the report deadlines and the en-route step keep between cycles.
// The 250-kt suspension and the approach clearance are FlightRules'.
// The report minutes themselves are Monitor.ReportMinutes (indexes below),
// the deadline states Monitor.TocLateState and Monitor.MissedReportState,
// the count of missed deadlines Monitor.MissedReport. One instance.
#include <cstdint>

// Monitor.ReportMinutes slots (flight minutes, 0 = not made).
enum : int {
    RPT_TOC = 0,                // the top-of-climb report
    RPT_POSITION = 1,           // the latest position report
    RPT_TOD = 2,                // the top-of-descent report
    RPT_LAST = 3,               // the latest report of any kind; the penalties move it too
};

constexpr int OverdueMargin = 10;       // minutes past the ETE before the overdue notice
constexpr int TodReportHoldCycles = 400;

struct ReportState {
    // ------------------------------------------------ report deadlines
    int LastReminderMinute;
    int TooManyMissedReports;
    int ReportCount;            // reports sent this flight
    int TodReportHold;          // cycles the descent report stays refused
    int OverdueNoticeGiven;
    int PossibleDelayReported;
    int PossibleDelayMark;      // its second mark, read by the arrival processing
    int WeatherMinuteSeen;      // minute of the last en-route destination weather refresh
    int SpeedSampleCycle;
    int ObservationParseRequested;  // the slow block's weather step parses the next observation
    int ObservationParseTries;

    // ------------------------------------------------ requests
    int EarlyApproachRequested;
    int ApproachWindow;         // minutes to go (less the allowance) at which the approach clearance arms
    int RequestReturnPage;      // where the Request page's RETURN goes
    int BrakingAction;          // the braking class of the last runway status request
    char RunwayHazard[8];       // "HAZFAR", "HAZTXA", ... or empty
    int RunwayHazardPlace;      // 0 none, 1 departure, 2 destination
    int TrafficDumpRequested;
    int RemoteDeiceSelected;

    // ------------------------------------------------ announcements
    int DelayNoticeCount;
    int WelcomeGiven;
    int WelcomeReminder;
    int TakeoffDelayGiven;

    // ------------------------------------------------ slow block
    int SlowBlockRuns;
    int RefuelWait;             // the ground-service refuelling is not in place
    int RefuelHoldCount;
    int RefuelLoadArmed;        // a fuel load waits for the refuelling to be in place
};
extern ReportState Reports;

void ResetReportState();
