// The captain's report deadlines (top of climb, then position reports at
// the airline's interval) and the en-route timekeeping: countdowns, speed
// samples, the destination weather once a minute, the snapshot near the
// destination and the overdue notice.
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/timeutil.h"
#include "engine/device/messages.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/metarcache.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/exceptions.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int SpeedSampleCycles = 1080;     // one minute of cycles
constexpr int SnapshotDistance = 5;         // nm

void Notice(const char* line1, const char* line2, int delay) { ReplyDelayed(1, 0, line1, line2, delay, 1); }

// p is the airline's report interval and g the grace, both in minutes. With a limit of 40, p 30
// and g 5, the caution comes at minute 46 and the penalty at 76.
void TocDeadline(int now, int p, int g) {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    int* minutes = m.ReportMinutes;
    if (m.TocLateState == 0 && now > m.TocLimitMinute + g) {
        m.TocLateState = m.MissedReportState = 1;
        LogF("CAUTION - TOC Report too late @ Lat %f Long %f Alt %d ACM %d Lim %d CTim %d", m.AircraftLatitude,
             m.AircraftLongitude, m.Altitude, now, m.TocLimitMinute, minutes[RPT_TOC]);
        Notice("TOC RPT NOT YET RECVD", "XMIT REPORT NOW.", 0);
        // The caution also counts as a reminder, which PositionDeadline uses to give the captain a
        // fresh interval.
        r.LastReminderMinute = now;
    }
    // This is a separate test and not an else, so a check that comes very late can pass through
    // caution and penalty in the same call. State 2 then matches neither test, and the penalty is
    // not repeated.
    if (m.TocLateState == 1 && now > m.TocLimitMinute + p + g) {
        m.TocLateState = m.MissedReportState = 2;
        LogF("PENALTY - TOC Report far too late @ Lat %f Long %f Alt %d CTim %d PTim %d DTim %d", m.AircraftLatitude,
             m.AircraftLongitude, m.Altitude, minutes[RPT_TOC], minutes[RPT_POSITION], minutes[RPT_TOD]);
        Notice("HAVE NO RECRD OF TOC RPT", "DO NOT XMIT NOW.", 0);
        char text[32] = "";
        Phase.DestinationTransitionLevel = GetTransitionLevel(CurrentFlight.Destination, text, sizeof text);
        // With the report given up, cruise is taken as reached, the last report time is set to now
        // and the suspension of the speed limit ends, so the flight does not go on waiting for a
        // report that is no longer accepted.
        Phase.CruiseReached = 1;
        minutes[RPT_LAST] = now;
        FlightRules.SpeedLimitSuspended = 0;
    }
}

// Nothing is checked before a first report time exists, after the second miss, or while dead
// reckoning minutes are set.
void PositionDeadline(int now, int p, int g) {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    int* minutes = m.ReportMinutes;
    if (minutes[RPT_LAST] < 1 || m.MissedReportState >= 2 || m.DeadReckoningMinutes != 0) return;
    // Time runs from the later of the last report and the last reminder. With a report at 100, p
    // 30 and g 5, the caution falls at 136 and the penalty at 172, not one minute after the
    // caution.
    const int base = minutes[RPT_LAST] > r.LastReminderMinute ? minutes[RPT_LAST] : r.LastReminderMinute;
    if (now <= base + p + g) return;
    ++m.MissedReport;
    // This state is shared with TocDeadline. If a late top-of-climb report has already set it to
    // 1, the next missed position report goes straight to the penalty.
    ++m.MissedReportState;
    const char* form =
        m.MissedReportState == 1
            ? "CAUTION - Missed Position Reporting time @ Lat %f Long %f Alt %d ACM %d CTim %d PTim %d PLim %d DTim %d"
            : "PENALTY - Missed Position Reporting time @ Lat %f Long %f Alt %d ACM %d CTim %d PTim %d PLim %d DTim %d";
    LogF(form, m.AircraftLatitude, m.AircraftLongitude, m.Altitude, now, minutes[RPT_TOC], minutes[RPT_LAST],
         Airline.PositionReportLimit, minutes[RPT_TOD]);
    if (m.MissedReportState == 1) {
        Notice("NO POS RPT WHEN EXPCTED", "XMIT REPORT NOW.", 0);
        r.LastReminderMinute = now;
    } else {
        Notice("TOO MANY MISSED POS RPTS", "DO NOT XMIT NOW.", 0);
        r.TooManyMissedReports = 1;
        minutes[RPT_LAST] = now;
    }
}

// Once a flight minute: the destination's weather again, unless the
// weather page is showing it.
void DestinationWeatherMinute(int now) {
    ReportState& r = Reports;
    // Without a simulator link the minute is marked as handled, so the check is not repeated in
    // each cycle of that minute.
    if (!SimLink.FsuipcOpen && !SimLink.SimConnectOpen) {
        r.WeatherMinuteSeen = now;
        return;
    }
    // While page 38 is shown the minute is not marked, so the refresh is still due and happens as
    // soon as the page is left.
    if (Pages.PageId != 38) {
        const int age = MetarAge("metar", CurrentFlight.Destination);  // sets the limit
        // The age has to be asked for first, because MetarAge sets the limit it is compared with.
        // Read the other way round, the limit could belong to an earlier request.
        if (age > Weather.AgeLimit) FetchMetar(107, CurrentFlight.Destination);
        r.ObservationParseRequested = 1;
        r.ObservationParseTries = 0;
        r.WeatherMinuteSeen = now;
    }
}

void NearDestination() {
    MonitorState& m = Monitor;
    const int row = FindIcao(CurrentFlight.Destination);
    // A destination missing from the table has no coordinates, so neither the snapshot nor the
    // overdue notice is possible.
    if (row < 0) return;
    const int d = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[row], AirportTable.Lon[row],
                              GetMagVar());
    OpenFlightValues& f = OpenFlight;
    if (d <= SnapshotDistance) {
        // The flag limits the snapshot to one for the flight. Both ways out of this block return,
        // so no overdue notice is sent within 5 nm.
        if (f.SnapFlag != 0) return;
        f.SnapFlag = 1;
        f.SnapWind = SaturateInt(ReadA("(A:AMBIENT WIND VELOCITY,knots)"));
        const int vis = SaturateInt(ReadA("(A:AMBIENT VISIBILITY,meters)"));
        // A negative visibility reading is replaced by 20.
        f.SnapVis = vis < 0 ? 20 : vis;
        f.SnapCeil = 9999;
        return;
    }
    ReportState& r = Reports;
    const int now = GetMinutes(4);
    m.FlightMinutes = now;
    if (now > f.ETE + OverdueMargin && !r.OverdueNoticeGiven && !OfflineMode) {
        // The flag is set even if a reported delay or an emergency holds the notice back, so it
        // will not turn up later in the flight.
        r.OverdueNoticeGiven = 1;
        if (!r.PossibleDelayReported && !EmergencyDeclared)
            Notice("YOU ARE OVERDUE AT DESTN", "PLEASE EXPEDITE ARRIVL", 1);
    }
}

}  // namespace

// The deadlines apply only in stage 4 of an online flight that must send position reports. They
// end with an emergency or once the top-of-descent report is in.
void ReportDeadlineStep() {
    MonitorState& m = Monitor;
    if (m.PositionReportsRequired < 1 || ActualStage != 4 || OfflineMode || EmergencyDeclared ||
        m.ReportMinutes[RPT_TOD] != 0)
        return;
    m.FlightMinutes = GetMinutes(4);
    const int now = m.FlightMinutes, p = Airline.PolicyPos, g = m.ReportGrace;
    // A top-of-climb time of 0 means that report is still owed, and position reports are not
    // chased until it is in.
    if (m.ReportMinutes[RPT_TOC] == 0) TocDeadline(now, p, g);
    else PositionDeadline(now, p, g);
}

void EnRouteTimekeeping() {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    if (ActualStage != 4) return;
    if (r.TodReportHold > 0) --r.TodReportHold;
    // The destination's and GADR's persistence run down in the runway
    // step every cycle; the departure airport's class ages here.
    if (AirportWeather.BrakingTimer > 0) --AirportWeather.BrakingTimer;
    if (++r.SpeedSampleCycle > SpeedSampleCycles) {
        r.SpeedSampleCycle = 0;
        // Sums and sample count grow together, so an average is sum over count: 450 and 460 knots
        // give 910 / 2 = 455.
        ++m.SpeedSamples;
        m.TasSum += SaturateInt(ReadA("(A:AIRSPEED TRUE,knots)"));
        m.GsSum += SaturateInt(GroundSpeed);
    }
    // The work below waits until the flight minute has passed the last one handled, which keeps
    // fetching and distance checks from running in every cycle.
    if (m.OnGround || m.FlightMinutes <= r.WeatherMinuteSeen) return;
    DestinationWeatherMinute(m.FlightMinutes);
    if (AirlineMode == 1) NearDestination();
}

void ResetFlightReports() {
    ReportState& r = Reports;
    r.LastReminderMinute = r.TooManyMissedReports = r.ReportCount = r.TodReportHold = 0;
    r.OverdueNoticeGiven = r.PossibleDelayReported = r.PossibleDelayMark = 0;
    // The weather mark has to go back to 0 with the flight clock. Left at 180, it would hold the
    // checks off until minute 181.
    r.WeatherMinuteSeen = r.SpeedSampleCycle = 0;
    r.EarlyApproachRequested = 0;
    // The approach window is the one value here that starts at something other than 0.
    r.ApproachWindow = 15;
    r.DelayNoticeCount = r.WelcomeGiven = r.WelcomeReminder = r.TakeoffDelayGiven = 0;
    Monitor.TocLateState = Monitor.MissedReportState = Monitor.MissedReport = 0;
}
