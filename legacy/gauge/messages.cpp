// Dispatch's side of the flight: uplink actions, the FSUIPC weather
// answer, the approach clearance and the taxi-without-clearance watch.
#include "legacy/gauge/messages.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/airports.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/times.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/ete.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/fsuipc/weatherrecord.h"

namespace legacy {

// Plays dispatch by polling: a call compares the flight with the counters and one-shot flags in
// Msg, perhaps schedules an uplink or a page, and returns, so waits are spread over repeated calls
// and limits count calls or elapsed minutes. Weather runs through the one shared WeatherRequest
// record; the functions that ask for a station first make sure no request is pending. An answer
// has Received set, and a failed one has Error set too. UplinkAction carries out decisions, taking
// the status text and delay that were left in Msg beforehand.
MessageState Msg;

namespace {

constexpr int ApproachDelay = 20;
constexpr int FsuipcWxBytes = 1024;

// Cut to the field, as the fixed fields always are.
template <size_t N>
void CopyText(char (&out)[N], const char* text) {
    // Null text gives an empty field, and a five-byte field keeps four characters; the terminator
    // is written in either case.
    const size_t n = text ? ::strnlen(text, N - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

// "CLRD APCH <dest> EXPCT <gate>" or the no-gate form the caller names.
void ClearanceText(char* out, int size, const char* noGate) {
    const char* dest = Mon.Flight.Destination;
    // AssignedGate holds the parking index plus one, so 0 can mean no gate: a value of 8 is spot
    // 7. The noGate text is used as a format and must contain exactly one %s, for the destination.
    if (!Msg.AssignedGate) {
        std::snprintf(out, size, noGate, dest);
        return;
    }
    char gate[ParkingNameSize] = "GATE TBA";
    const int spot = Msg.AssignedGate - 1;
    // An index beyond the loaded parking table keeps the text GATE TBA.
    if (spot <= Parking.Last) ParkingName(spot, gate, 1, sizeof gate);
    std::snprintf(out, size, "CLRD APCH %s EXPCT %s", dest, gate);
}

// Grants the approach and closes the request in one step. WxApproach = 2 marks the approach
// weather as finished, which is what WeatherOrder waits for before it asks for the alternate.
void Clear(const char* noGate, const char* line2) {
    char line1[64];
    ClearanceText(line1, sizeof line1, noGate);
    Msg.ApproachCleared = 1;
    Msg.ApproachRequest = 0;
    Msg.ApproachWx = 0;
    Msg.WxApproach = 2;
    ScheduleUplink(UplinkMessage, line1, line2, ApproachDelay, 0);
}

// A report without cloud layers counts as a ceiling of 60000, so a clear sky does not read as a
// ceiling of zero.
int Ceiling() { return Metar.LayerCount > 0 ? Metar.Layers[0].Base : 60000; }

// The simulator's observation is read here unless FSUIPC delivered it.
bool ObservationSource() { return !Link.FsuipcOpen || (Link.SimConnectOpen && !Options.FsuipcWx); }

// The destination, as its snapshot gives it, below the landing minima.
bool DestinationBelowMinima() {
    // Reaching the wind limit already counts as below minima, while visibility and ceiling must be
    // under theirs. Flag 3 fails the destination whatever the numbers are.
    return Snapshot.Wind >= Airline.LandMaxWind || Snapshot.Vis < Airline.LandVisibility ||
           Snapshot.Ceil < Airline.LandCeiling || Snapshot.Flag == 3;
}

// Before taxi: the departure report against half the minima, and the
// destination snapshot against the full ones.
void DepartureMinima(bool departureReport) {
    // Wind is held to the full limit here; just visibility and ceiling are halved. With
    // LandVisibility 800, a departure report of 500 m passes, though the same figure would fail a
    // destination. Notice 1 does not replace a notice already set, whereas the destination's
    // notice 2 overrides it.
    if (departureReport &&
        (Metar.WindSpeed >= Airline.LandMaxWind || Metar.VisibilityMetres < Airline.LandVisibility / 2 ||
         Ceiling() < Airline.LandCeiling / 2 || Metar.Thunderstorm) &&
        Msg.DepartureNotice < 1)
        Msg.DepartureNotice = 1;
    if (Snapshot.Flag >= 2 && DestinationBelowMinima()) Msg.DepartureNotice = 2;
}

void EndFlightByUplink(int emergency) {
    // The status goes into the record before StoreFlight and Writelog run, so the closed flight
    // carries the reason it ended.
    CopyText(Mon.Flight.Status, Msg.PendingStatus);
    if (emergency) Mon.EmergencyReturn = 1;
    SIT(0, 0);
    StoreFlight(1);
    Mon.Flight.Leg = 0;   // after this leg's own record is closed
    LogMessage(emergency ? "Writelog(0) Location 19" : "Writelog(0) Location 18");
    Writelog(0);
    RequestPage(emergency ? 48 : 30);
    if (emergency) StartEmergencySequence();
}

void Divert() {
    CopyText(Mon.Flight.Status, Msg.PendingStatus);
    // The alternate is copied to both destination fields before it is blanked; clearing it first
    // would lose the new destination.
    CopyText(Mon.Flight.Destination, Plan.Alternate);
    CopyText(Plan.Destination, Plan.Alternate);
    Plan.Alternate[0] = '\0';
    // The record moves with it: the new destination's reports give the
    // snapshot, and no alternate is kept.
    CopyText(CurrentFlight.DST, Plan.Destination);
    CurrentFlight.ALT[0] = '\0';
    // Stays 0 when the new destination is not in the airport table, and the block time is then
    // worked out for no distance.
    int distance = 0;
    const int i = FindIcao(Mon.Flight.Destination);
    if (i >= 0) {
        const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
        const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
        distance = static_cast<int>(Haversine(nullptr, lat, lon, Airports.Lat[i], Airports.Lon[i]));
    }
    // The airport table carries no elevation: the destination counts as
    // at sea level.
    const int cruise = Plan.CruiseAlt > 0 ? Plan.CruiseAlt : Aircraft.CruiseAlt;
    CalcBlockTime(distance, 2, cruise);
    // The remaining time is added to the minutes already elapsed: 95 minutes gone and an ETE of 40
    // make the arrival due at minute 135.
    Mon.Flight.PlannedEte = Mon.ElapsedMinutes + Plan.Ete;
    Mon.Flight.ArrivalDue = Mon.Flight.PlannedEte;
    Msg.BelowMinimumsGiven = 0;
    // Makes DestinationWeatherWatch forget the old destination's notice, so the new one's first
    // marginal report is not measured against it.
    Msg.BelowMinimumsArmed = 1;
}

} // namespace

void ResetMessages() {
    Msg = MessageState{};
    // Minute 0 is a valid time to have stopped, so -1 stands for not stopped in ArrivalWatch.
    Msg.StoppedMinute = -1;
}

void ResetFlightMessages() {
    // The uplink's status and delay come from the key handler with the
    // uplink itself; the report count already looked at stays, so a report
    // of the last flight is no news for this one.
    MessageState keep = Msg;
    ResetMessages();
    std::memcpy(Msg.PendingStatus, keep.PendingStatus, sizeof Msg.PendingStatus);
    Msg.DelayMinutes = keep.DelayMinutes;
    Msg.WatchedReports = WeatherRequest.Reports;
}

void UplinkAction(int type, int) {
    switch (type) {
    case UplinkDelay:
        // Counted from the planned ETE, not from the current due time, so a second delay replaces
        // the first: with a planned 120, delays of 30 and then 45 give 150 and then 165.
        Mon.Flight.ArrivalDue = Mon.Flight.PlannedEte + Msg.DelayMinutes;
        Msg.TaxiDelay = 0;
        // The status is replaced just when the pending text begins with D; otherwise the flight
        // keeps the one it has.
        if (Msg.PendingStatus[0] == 'D') CopyText(Mon.Flight.Status, Msg.PendingStatus);
        break;
    case UplinkDiversion: Divert(); break;
    case UplinkCancellation: EndFlightByUplink(0); break;
    case UplinkEmergencyReturn: EndFlightByUplink(1); break;
    case UplinkWeatherNotice:
        Msg.DepartureNotice = 0;
        Msg.WeatherNoticeGiven = 1;
        RequestPage(22);
        break;
    default: break;
    }
}

void WeatherRead() {
    if (!Link.FsuipcOpen || !WeatherRequest.Pending || !WeatherRequest.Requested[0]) return;
    // With SimConnect open and FSUIPC weather not chosen, the request is left for the other source
    // to answer; ObservationSource makes the same choice for the readers.
    if (Link.SimConnectOpen && !Options.FsuipcWx) return;
    static_assert(FsuipcWxBytes <= FsuipcWeatherSize, "the weather copy holds the read");
    if (fsuipc::Read(0xCC00, FsuipcWxBytes, WxText.Fsuipc, &Link.FsuipcResult) && fsuipc::Process(&Link.FsuipcResult)) {
        // Short station names are padded with blanks to four bytes before the compare. The match
        // matters because the buffer may still hold another station's report.
        char want[4] = {' ', ' ', ' ', ' '};
        std::memcpy(want, WeatherRequest.Requested, strnlen(WeatherRequest.Requested, 4));
        if (std::memcmp(WxText.Fsuipc + fsuipc::kWxIcao, want, 4) == 0) {
            ReadFsuipcWeather();
            WeatherRequest.Received = 1;
            WeatherRequest.Error = 0;
            WeatherRequest.Pending = 0;
            Msg.FsuipcWxFrames = 0;
            return;
        }
    }
    // A failed read and a report for another station both count as a miss. The 100th miss ends the
    // request as answered with an error, so that waiting code can go on.
    if (++Msg.FsuipcWxFrames < 100) return;
    LogF("WX Timeout: %s", WeatherRequest.Requested);
    std::memset(WxText.Fsuipc, 0, sizeof WxText.Fsuipc);
    WeatherRequest.Received = 1;
    WeatherRequest.Error = 1;
    WeatherRequest.Pending = 0;
    Msg.FsuipcWxFrames = 0;
}

void RequestApproach() { Msg.ApproachRequest = 1; }

// Works through a request over repeated calls: answer at once if already cleared, else judge the
// weather asked for, else ask for it or tell the crew how long to wait. ApproachRequest stays set
// while an answer is awaited, which is what keeps the later calls coming through here.
void ApproachClearance() {
    if (!Msg.ApproachRequest) return;
    if (Msg.ApproachCleared) {
        char line1[64];
        ClearanceText(line1, sizeof line1, "CLRD APCH %s NO ASSGND GATE");
        ScheduleUplink(UplinkMessage, line1, "PROCEED WITH APPROACH", ApproachDelay, 0);
        LoadTransitions(Mon.Flight.Destination);
        Msg.ApproachRequest = 0;
        return;
    }
    if (Msg.ApproachWx) {
        if (WeatherRequest.Received && WeatherRequest.Error) {
            Clear("CLRD APCH %s NO ASSGNED GATE", "NO WX AVAIL AT THIS TIME");
            return;
        }
        if (WeatherRequest.Received) {
            if (ObservationSource()) GetMetar();
            // The comparisons are strict, so a value exactly on a limit does not clear the
            // approach. Flag 3 blocks it even with good figures.
            if (Metar.VisibilityMetres > Airline.LandVisibility && Metar.WindSpeed < Airline.LandMaxWind &&
                Ceiling() > Airline.LandCeiling && Snapshot.Flag <= 2) {
                char summary[64];
                WeatherSummary(summary, sizeof summary);
                Clear("CLRD APCH %s NO ASSGND GATE", summary);
                return;
            }
            // The request is dropped without a clearance, so a later request fetches fresh
            // weather. The divert advice itself is sent once until BelowMinimumsGiven is reset, as
            // Divert does.
            Msg.ApproachWx = 0;
            Msg.ApproachRequest = 0;
            Msg.WxApproach = 2;
            if (Msg.BelowMinimumsGiven) return;
            Msg.BelowMinimumsGiven = 1;
            char line1[64];
            std::snprintf(line1, sizeof line1, "WX AT %s BELOW MINIMUMS", Mon.Flight.Destination);
            ScheduleUplink(UplinkMessage, line1, "SUGGEST DIVERT TO ALT", ApproachDelay, 0);
            return;
        }
        // On the 81st call without an answer the approach is approved without weather, so a silent
        // source cannot hold the crew up.
        if (++Msg.ApproachWxFrames > 80) {
            char line1[64];
            std::snprintf(line1, sizeof line1, "APCH APPRV %s NO ASSGND GATE", Mon.Flight.Destination);
            Msg.ApproachCleared = 1;
            Msg.ApproachRequest = 0;
            Msg.ApproachWx = 0;
            Msg.WxApproach = 2;
            ScheduleUplink(UplinkMessage, line1, "NO WX REPORT AVAILABLE", ApproachDelay, 0);
        }
        return;
    }
    // Refreshes the estimate that the 30-minute test below depends on.
    GetETE(Mon.GpsPlan);
    const int left = EnRoute.TimeToDestination;
    if (left <= 30) {
        if (Link.LinkUp) {
            // One request at a time: the one in hand is answered or timed
            // out first.
            if (WeatherRequest.Pending) return;
            RequestStationWeather(Mon.Flight.Destination);
            Msg.ApproachWx = 1;
            Msg.WxApproach = 1;
            Msg.ApproachWxFrames = 0;
        } else {
            Clear("CLRD APCH %s NO ASSGND GATE", "WEATHER NOT AVAILABLE");
        }
        return;
    }
    // Too early: the request is closed and must be made again later. The wait is counted to the
    // 30-minute mark, so 47 minutes to go reads APPROX 17 MINUTES, and it is sent once.
    Msg.ApproachRequest = 0;
    if (Msg.ExpectGiven) return;
    Msg.ExpectGiven = 1;
    char line2[64];
    std::snprintf(line2, sizeof line2, "APPROX %d MINUTES", left - 30);
    ScheduleUplink(UplinkMessage, "EXPECT APCH APPROVAL IN", line2, ApproachDelay, 0);
}

void DispatchPeriod() {
    if (!Mon.Offline && WeatherRequest.Pending) {
        // This limit of 100 periods runs out before the 200 of WeatherOrder, which therefore
        // matters when offline. Any period without a pending request restarts the count.
        if (++Msg.WxPeriods > 100) {
            LogF("Weather timeout for %s", WeatherRequest.Requested);
            WeatherRequest.Received = 1;
            WeatherRequest.Error = 1;
            WeatherRequest.Pending = 0;
            Msg.WxPeriods = 0;
        }
    } else {
        Msg.WxPeriods = 0;
    }
    if (Mon.ActualStage == StageAirborne && !Msg.ApproachCleared && !Msg.ApproachRequest && !Msg.ApproachWx) {
        GetETE(Mon.GpsPlan);
        // Asks on the crew's behalf when they have not done so with under 15 minutes left, well
        // inside the 30 minutes ApproachClearance demands.
        if (EnRoute.TimeToDestination < 15) RequestApproach();
    }
    // Held back while approach weather is awaited, since both would use the same request record.
    if (!Msg.ApproachWx) WeatherOrder();
    DestinationWeatherWatch();
}

void OverdueWatch() {
    // Limits the work below to one pass per elapsed minute, however often this is called.
    if (Mon.ElapsedMinutes == Msg.LastMinute) return;
    Msg.LastMinute = Mon.ElapsedMinutes;
    // Online this runs while airborne; offline it runs in any stage after loading.
    if ((Mon.ActualStage != StageAirborne && !Mon.Offline) || Mon.ActualStage <= StageLoading) return;
    if (Link.LinkUp && Pages.CurrentPage != 38 && !WeatherRequest.Pending)
        RequestStationWeather(Mon.Flight.Destination);
    const int i = FindIcao(Mon.Flight.Destination);
    if (i < 0) return;
    const double nm = Haversine(nullptr, CalcNumber("(A:PLANE LATITUDE,degrees)"),
                                CalcNumber("(A:PLANE LONGITUDE,degrees)"), Airports.Lat[i], Airports.Lon[i]);
    if (nm > 5) {
        // More than ten minutes late is needed: due at 130, the message goes out at 141 at the
        // earliest, and once.
        if (!Msg.OverdueGiven && Mon.ElapsedMinutes > Mon.Flight.ArrivalDue + 10) {
            Msg.OverdueGiven = 1;
            ScheduleUplink(UplinkMessage, "YOU ARE OVERDUE AT DESTN", "PLEASE EXPEDITE ARRIVL", 1, 0);
        }
        return;
    }
    // Close to the destination the simulator's own ambient values replace the snapshot, once. No
    // ceiling is measured here, so 9999 is entered, and a negative visibility becomes 20.
    if (Msg.SnapshotTaken) return;
    Msg.SnapshotTaken = 1;
    Snapshot.Wind = static_cast<int>(CalcNumber("(A:AMBIENT WIND VELOCITY,knots)"));
    const int vis = static_cast<int>(CalcNumber("(A:AMBIENT VISIBILITY,meters)"));
    Snapshot.Vis = vis < 0 ? 20 : vis;
    Snapshot.Ceil = 9999;
    Snapshot.Dist = static_cast<int>(nm);
    // The flight's record keeps the snapshot, as it does a decoded one.
    CurrentFlight.SnapVis = Snapshot.Vis;
    CurrentFlight.SnapWind = Snapshot.Wind;
    CurrentFlight.SnapCeil = Snapshot.Ceil;
    CurrentFlight.SnapDist = Snapshot.Dist;
}

// Fetches departure, destination and alternate weather one after another. A purpose's state is 0
// before asking, 1 while its answer is due and 2 when done, whether or not the answer was usable.
void WeatherOrder() {
    if (Mon.ActualStage < StageLoading) return;
    if (WeatherRequest.Pending) {
        // Offline nothing else times the request out: an observation the
        // simulator never answers would hold the order for good.
        if (++Msg.ObservationPeriods > 200) {
            LogF("Weather observation for %s abandoned", WeatherRequest.Requested);
            WeatherRequest.Received = 1;
            WeatherRequest.Error = 1;
            WeatherRequest.Pending = 0;
            Msg.ObservationPeriods = 0;
        }
        return;
    }
    Msg.ObservationPeriods = 0;
    struct Purpose {
        int32_t* state;
        const char* station;
    } order[] = {{&Msg.WxDeparture, CurrentAirport()},
                 {&Msg.WxDestination, Mon.Flight.Destination},
                 {&Msg.WxAlternate, Plan.Alternate}};
    for (Purpose& p : order) {
        // The alternate is asked after the destination's approach weather.
        if (p.state == &Msg.WxAlternate && *p.state == 0 && Msg.WxApproach != 2) return;
        if (*p.state == 2) continue;
        if (*p.state == 1) {
            // Not pending any more: answered, or ended without an answer
            // (no link), which counts as failed.
            *p.state = 2;
            if (!WeatherRequest.Received || WeatherRequest.Error) continue;
            if (ObservationSource()) GetMetar();
            if (Mon.ActualStage < StageTaxiOut) DepartureMinima(p.state == &Msg.WxDeparture);
            return;   // the next request waits for the next period
        }
        if (!p.station || !p.station[0]) {
            *p.state = 2;
            continue;
        }
        // Cleared before asking; a leftover from the previous station would otherwise pass for
        // this one's answer if the request ends without any.
        WeatherRequest.Received = 0;
        RequestStationWeather(p.station);
        *p.state = 1;
        return;
    }
}

void DestinationWeatherWatch() {
    if (Msg.BelowMinimumsArmed) {
        // A new destination: its first report near the minima is news.
        Msg.BelowMinimumsArmed = 0;
        Msg.NoticeGiven = 0;
    }
    // The report counter tells a new report from one already judged, so an unchanged snapshot is
    // not examined again.
    if (WeatherRequest.Reports == Msg.WatchedReports) return;
    Msg.WatchedReports = WeatherRequest.Reports;
    if (!Mon.Flight.Destination[0] || Snapshot.Flag < 2) return;
    const int hazard = Snapshot.Flag == 3;
    // Near means over half the wind limit or under twice the others: limits of 40 knots and 800 m
    // warn above 20 knots or below 1600 m. Doubling in 64 bits keeps a very large limit from
    // overflowing.
    const bool nearMinima = Snapshot.Wind > Airline.LandMaxWind / 2 ||
                            Snapshot.Vis < 2 * static_cast<int64_t>(Airline.LandVisibility) ||
                            Snapshot.Ceil < 2 * static_cast<int64_t>(Airline.LandCeiling) || hazard;
    if (!nearMinima) return;
    // One value worse than at the last notice is enough. After a notice at 25 knots, 22 stays
    // silent and 28 is announced, other values being equal.
    const bool worse = !Msg.NoticeGiven || Snapshot.Wind > Msg.NoticeWind || Snapshot.Vis < Msg.NoticeVis ||
                       Snapshot.Ceil < Msg.NoticeCeil || (hazard && !Msg.NoticeHazard);
    if (!worse) return;
    Msg.NoticeGiven = 1;
    // All the values are taken over together, including any that improved, so the next comparison
    // is with the last weather announced and not with the worst seen.
    Msg.NoticeWind = Snapshot.Wind;
    Msg.NoticeVis = Snapshot.Vis;
    Msg.NoticeCeil = Snapshot.Ceil;
    Msg.NoticeHazard = hazard;
    char line1[64], summary[64];
    std::snprintf(line1, sizeof line1, "BE ADVISED WX AT %s", Mon.Flight.Destination);
    WeatherSummary(summary, sizeof summary);
    ScheduleUplink(UplinkMessage, line1, summary, 10, 0);
}

void PositionReports() {
    // PosReports at 0 or below turns the watch off, 1 sets just the reminder flag, and 2 or more
    // adds the uplinks.
    if (Airline.PosReports <= 0 || Mon.ActualStage != StageAirborne || Mon.Offline) return;
    const int sinceOut = Mon.ElapsedMinutes;
    if (!Msg.TocReported) {
        if (sinceOut > 45) {
            Msg.ReportReminder = 1;
            if (Airline.PosReports > 1 && !Msg.TocUplinkGiven) {
                Msg.TocUplinkGiven = 1;
                ScheduleUplink(UplinkMessage, "TOC RPT NOT YET RECVD", "XMIT REPORT NOW.", 20, 0);
            }
        }
        // Descending without the TOC report makes it too late to send, so this message tells the
        // crew not to. It has its own flag and can follow the earlier reminder.
        if (Msg.DescentReported || Msg.EmergencyDescent) {
            Msg.ReportReminder = 1;
            if (Airline.PosReports >= 2 && !Msg.NoTocUplinkGiven) {
                Msg.NoTocUplinkGiven = 1;
                ScheduleUplink(UplinkMessage, "HAVE NO RECRD OF TOC RPT", "DO NOT XMIT NOW.", 20, 0);
            }
        }
        return;
    }
    // Measured from the last report: one made at minute 50 is missed from minute 86. An emergency
    // descent suspends this check.
    if (Mon.ElapsedMinutes - Msg.LastReportMinute > 35 && !Msg.EmergencyDescent) {
        Msg.ReportReminder = 1;
        if (Airline.PosReports > 1 && !Msg.PositionUplinkGiven) {
            Msg.PositionUplinkGiven = 1;
            ScheduleUplink(UplinkMessage, "NO POS RPT WHEN EXPCTED", "XMIT REPORT NOW.", 20, 0);
        }
    }
}

void ArrivalWatch() {
    if (Mon.ActualStage != StageTaxiIn || Mon.Offline) return;
    const double speed = CalcNumber("(A:GROUND VELOCITY,knots)");
    if (speed < 1.0) {
        // Remembers when the aircraft came to rest; moving at 1 knot or more discards it, so the 9
        // and 14 minutes must be one unbroken stop.
        if (Msg.StoppedMinute < 0) Msg.StoppedMinute = Mon.ElapsedMinutes;
        const int stopped = Mon.ElapsedMinutes - Msg.StoppedMinute;
        if (stopped >= 9 && !Msg.UnloadCalled) {
            Msg.UnloadCalled = 1;
            ScheduleUplink(UplinkMessage, Aircraft.ServiceKind == 2 ? "GATE STAFF READY FOR UNLOAD" : "RAMP CREW READY FOR UNLOAD",
                           "UNLOAD AIRCRAFT NOW", 1, 0);
        }
        if (stopped >= 14) Msg.SlowUnload = 1;
    } else {
        Msg.StoppedMinute = -1;
    }
    // The gate is checked again when nearly stopped, and kept if GateOK returns 1. Without an
    // assigned gate there is nothing to check, so setting it to 0 below also ends the repeated
    // search.
    if (speed >= 2.0 || !Msg.AssignedGate || GateOK(Msg.AssignedGate - 1) == 1) return;
    const int spot = AssignGate();
    if (spot < 0) {
        Msg.AssignedGate = 0;
        ScheduleUplink(UplinkMessage, "NO GATE/RAMP AVAILABLE", "PARK AT PILOT DESCRETION", 4, 0);
    } else if (spot != Msg.AssignedGate - 1) {
        Msg.AssignedGate = spot + 1;
        char gate[ParkingNameSize];
        ParkingName(spot, gate, 1, sizeof gate);
        ScheduleUplink(UplinkMessage, "GATE CHANGE - PROCEED TO", gate, 4, 0);
    }
}

void TaxiClearanceWatch() {
    const double speed = CalcNumber("(A:GROUND VELOCITY,knots)");
    // Stopping forgives everything: the count and both one-shot flags start over, so moving off
    // again brings a new spoken warning.
    if (speed <= 0.5) {
        Msg.NotClearedFrames = Msg.NotClearedSaid = Msg.NotClearedUplink = 0;
        Mon.NotClearedWarning = 0;
        return;
    }
    // Moving with the main exit open skips the graded warnings and goes straight to page 45.
    if (TokenInt(MainExitToken) > 0) {
        PaxRevoltAbort();
        PAS("break.wav", 0, 0);
        RequestPage(45);
        return;
    }
    Mon.NotClearedWarning = 1;
    if (!Msg.NotClearedSaid) {
        Msg.NotClearedSaid = 1;
        PlayFO("NOTCLR", "", 0, 6);
    }
    ++Msg.NotClearedFrames;
    // Counts calls while moving: the uplink goes out on the 301st, and the 601st ends at page 45.
    // Slowing to 0.5 knots or less in between avoids that.
    if (Msg.NotClearedFrames > 300 && !Msg.NotClearedUplink) {
        Msg.NotClearedUplink = 1;
        ScheduleUplink(UplinkMessage, "STOP! YOU WERE NOT CLRED DEP.", "NOW CLEARED FOR DEPARTURE", 5, 0);
    }
    if (Msg.NotClearedFrames > 600) {
        PaxRevoltAbort();
        RequestPage(45);
        // Restarts just the count; the spoken warning and the uplink are not repeated unless the
        // aircraft stops first.
        Msg.NotClearedFrames = 0;
    }
}

} // namespace legacy
