/*
 * Draws the Communications (35), Request (63) and Announcements (55) pages and carries out their
 * key codes. The draw functions work out from the flight's state which keys are open and hand
 * their codes to SetLskActions, and the matching action function receives the code of the pressed
 * key. Top of climb and top of descent reports move AirPhase on to cruise and descent, and they
 * must come in that order. Many requests are acknowledged at once and answered by a delayed reply,
 * and while one is pending the Request page offers only RETURN. Cabin keys and announcements leave
 * their orders in Crew, while Monitor, Reports and Phase carry the report history between the
 * pages.
 */
#include "engine/device/comms.h"

#include <cstdio>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/display.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/waiver.h"
#include "engine/groundops/ramp.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/persistence/tracklog.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airportconditions.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/rules.h"
#include "engine/state/weather.h"
#include "engine/state/watch.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/icing.h"
#include "engine/weather/weather.h"
#include "engine/world/airports.h"
#include "engine/world/exceptions.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"

using namespace mon;

namespace {

constexpr int ServiceCodeLimit = 65001;     // a code this large is a left-over, not a service

void Centre(int row, const char* text, int colour = ColourGreen, int font = 0) { CentreText(row, text, colour, font); }

void Refresh() { RefreshPage(); }

void Go(int page) { GoToPage(page); }

// A short acknowledgement of a request sent from the device.
void Ack(const char* text) { QueueMessage(0, "", text, "", 2, 0, 0); }

// The delay is a fixed base plus a random part below the spread, so a base and spread of 25 give
// 25 to 49.
void Reply(int type, const char* line1, const char* line2, int base, int spread) {
    ReplyDelayed(type, 0, line1, line2, base + Random(spread), 0);
}

int Passengers() { return Plan.PaxCount; }
bool FirstOfficer() { return Plane.PlaneCopilot > 0; }
bool CabinCrew() { return Plane.PlaneAttendants > 0; }
// With the combi option on, a flight of another type also counts as a passenger flight, so its
// cabin keys and announcements open too.
bool PaxFlight() { return FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi; }
bool OnGround() { return Monitor.OnGround != 0; }
bool TocSent() { return Monitor.TocReported != 0; }
bool TodSent() { return Monitor.TodReported != 0; }
bool CabinEventInProgress() { return Environment.SmokeInProgress || Environment.MedicalInProgress; }

// ------------------------------------------------------------ page 35

void ServiceKeys(int* r2, int* r3) {
    // This is a reference, so a left-over code is reset to -1 in the stored state itself.
    // ReportRows then stops showing a last service as well.
    int& code = DumpIn.CabinService.Code;
    if (code >= ServiceCodeLimit) code = -1;
    const CrewFlightState& c = Crew;
    // A service can be controlled only from the service altitude up, in climb or cruise, and with
    // no emergency, smoke or medical event. Outside that the labels still follow the service
    // state, but they are grey and both keys get code 0.
    const bool open = Monitor.Altitude >= Monitor.PaxServiceAltitude && code != -1 &&
                      (AirPhase == 1 || AirPhase == 2) && !EmergencyDeclared && !CabinEventInProgress();
    const int colour = open ? ColourGreen : ColourGrey;
    *r2 = open ? 5 : 0;
    *r3 = open ? 6 : 0;
    // State 1 is a running service, 2 a suspended one, and the remaining branches take it as not
    // started. CabinKey reads the same numbers to decide what codes 5 and 6 mean.
    if (c.ServiceState == 1) {
        AddLskText(8, 0, "SUSPEND SVC>", colour);
        AddLskText(9, 0, "ABORT SVC>", colour);
    } else if (c.ServiceState == 2) {
        AddLskText(8, 0, "RESUME SVC>", colour);
        // A prohibited service has to be allowed first, so START loses its code while ALLOW keeps
        // its own.
        AddLskText(9, 0, "ABORT SVC>", colour);
    } else if (c.ServiceProhibited) {
        AddLskText(8, 0, "START SVC>", ColourGrey);
        *r2 = 0;
        AddLskText(9, 0, "ALLOW SVC>", colour);
    } else {
        AddLskText(8, 0, "START SVC>", colour);
        AddLskText(9, 0, "PROHIBIT SVC>", colour);
    }
}

// Both alerts return code 7, and CabinKey tells them apart by ActualStage again. The takeoff alert
// needs the aircraft on the ground, the landing alert needs it airborne in descent, and each can
// be given once.
int AlertKey() {
    const MonitorState& m = Monitor;
    if (ActualStage == 3) {
        const bool open = OnGround() && !m.TakeoffAlertGiven;
        AddLskText(10, 0, "T/O ALERT>", open ? ColourGreen : ColourGrey);
        return open ? 7 : 0;
    }
    if (ActualStage == 4) {
        const bool open = !OnGround() && AirPhase == 3 && !m.LandingAlertGiven;
        AddLskText(10, 0, "LDG ALERT>", open ? ColourGreen : ColourGrey);
        return open ? 7 : 0;
    }
    return 0;
}

void ReportRows() {
    const MonitorState& m = Monitor;
    const ReportState& r = Reports;
    const int* minutes = m.ReportMinutes;
    const char* label = "OFF";
    // Until the climb report is sent the clock runs from takeoff; after it, from the latest report
    // of whatever kind. 135 minutes are shown as 2:15.
    int since = m.FlightMinutes - m.OffMinute;
    if (TocSent()) {
        label = TodSent() ? "TOD" : (r.TooManyMissedReports == 1 ? "missed report" : "last report");
        since = m.FlightMinutes - minutes[RPT_LAST];
    }
    if (since < 0) since = 0;
    int colour = ColourGreen;
    if (m.MissedReportState == 1) colour = ColourYellow;
    if (m.MissedReportState >= 2) colour = ColourRed;
    // The order of these tests matters, since a later one overrides the colour of an earlier one.
    // Red turns grey once the time passes PolicyPos: with a limit of 60, minute 60 is still red
    // and 61 is grey. After the descent report the line is green whatever was missed.
    if (TocSent() && m.MissedReportState >= 2 && Airline.PolicyPos < since) colour = ColourGrey;
    if (TodSent()) colour = ColourGreen;
    char text[64];
    std::snprintf(text, sizeof text, "Time since %s %d:%02d", label, since / 60, since % 60);
    Centre(2, text, colour, 1);
    if (m.Altitude >= m.PaxServiceAltitude) {
        char service[64] = "";
        const int state = Crew.ServiceState;
        // A running or suspended service shows its status. Otherwise the last service is shown,
        // but not in descent and not when the code is -1.
        if (state == 1 || state == 2) {
            GetServiceStatus(service, sizeof service);
            if (service[0]) Centre(3, service, state == 1 ? ColourCyan : ColourYellow, 1);
        } else if (DumpIn.CabinService.Code != -1 && AirPhase != 3) {
            GetLastService(service, sizeof service);
            if (service[0]) Centre(3, service, Crew.ServiceProhibited ? ColourGrey : ColourWhite, 1);
        }
    }
    if (Guard.IBB != 0) {
        std::snprintf(text, sizeof text, "Captain Away: %d m (%d kt)", Monitor.FlightMinutes - Guard.IBB - 1,
                      Guard.ReferenceGroundSpeed);
        Centre(11, text, ColourCyan, 1);
    }
}

// The climb report: cruise from now on, the descent report held a while.
void ClimbReport() {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    Ack("TOC Report Transmitted");
    DumpFlightState("TOC", 5);
    ++r.ReportCount;
    r.TooManyMissedReports = 0;
    // The latest report and the climb report get the same minute, so the time display starts again
    // from zero here.
    m.ReportMinutes[RPT_LAST] = m.ReportMinutes[RPT_TOC] = m.FlightMinutes;
    m.TocReported = 1;
    PlanIn.FuelToc = FuelPounds();
    // While this hold is not zero, DrawCommunications keeps the top of descent key closed, so a
    // second press can't follow the climb report straight into descent.
    r.TodReportHold = TodReportHoldCycles;
    AirPhase = 2;
    // Page 75 keeps the captain's unexecuted phase choice in AirPhaseShown, so the value is left
    // alone while that page is open.
    if (Pages.PageId != 75) m.AirPhaseShown = 2;
    PhaseSensingState& p = Phase;
    // A cabin event that was drawn but has no minute yet is placed a third of the enroute time
    // from now: with 120 minutes enroute and the report at minute 25, it falls at minute 65.
    if (p.CabinEventMinute == 0 && p.CabinEventDrawn) p.CabinEventMinute = Requests.EteMinutes / 3 + m.FlightMinutes;
    if (LogStages()) {
        LogF("Stage: %d 35: F1", Stage);
        LogF("Stage: AirPhase=%d CC=%d", AirPhase, p.CabinEventMinute);
    }
    char text[32] = "";
    p.DestinationTransitionLevel = GetTransitionLevel(CurrentFlight.Destination, text, sizeof text);
    p.CruiseReached = 1;
    p.TakeoffCabinMarker = 0;
    m.VsAverage = 0;
    p.VsSum = p.VsCount = 0;
    // A climb that ends below nine tenths of the planned level makes the present altitude the
    // cruise altitude. For a plan of 35000 the limit is 31500, so levelling at 31000 lowers it and
    // 32000 leaves it alone. A plan of zero is not touched.
    if (m.CruiseAltitude > 0 && m.Altitude < 0.9 * m.CruiseAltitude) m.CruiseAltitude = m.Altitude;
}

// Runs only after the climb report, because CommunicationsAction tests TocReported first. It
// stamps its own minute and the latest one, then moves the flight to phase 3.
void DescentReport() {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    Ack("TOD Report Transmitted");
    DumpFlightState("TOD", 8);
    ++r.ReportCount;
    r.TooManyMissedReports = 0;
    m.ReportMinutes[RPT_LAST] = m.ReportMinutes[RPT_TOD] = m.FlightMinutes;
    m.TodReported = 1;
    PlanIn.FuelTod = FuelPounds();
    AirPhase = 3;
    if (Pages.PageId != 75) m.AirPhaseShown = 3;
    Phase.SpeedCalloutsComplete = 0;   // the landing's speed calls are worked out afresh
    const int waiver = CheckSpeedWaiver();
    if (LogStages()) {
        LogF("Stage: %d 35: e", Stage);
        LogF("Stage: AirPhase=%d ATC250=%d", AirPhase, waiver);
    }
    PhaseSensingState& p = Phase;
    p.DescentStarted = 1;
    // The averaging starts again with a descent already assumed and one sample counted, whereas
    // the climb report starts it from nothing.
    m.VsAverage = -220;
    p.VsCount = 1;
    p.VsSum = -201;
    // The descent begins without a suspension of the speed limit, and the zero also opens the
    // suspend request on page 63 again.
    FlightRules.SpeedLimitSuspended = 0;
}

void PositionReport() {
    MonitorState& m = Monitor;
    ReportState& r = Reports;
    Ack("Position Report Transmitted");
    LogMessage("Position Report Transmitted");
    DumpFlightState("Position Report", 6);
    if (m.DeadReckoningMinutes >= 1) TrackLogPositionReport();
    ++r.ReportCount;
    // Clearing this turns the label on page 35 from "missed report" back to "last report".
    r.TooManyMissedReports = 0;
    m.ReportMinutes[RPT_LAST] = m.ReportMinutes[RPT_POSITION] = m.FlightMinutes;
    m.MissedReport = 0;
}

// The gate assignment wants the destination's parking once the flight is
// on its way there.
void DestinationParking() {
    if (!Airline.AssignGates || Profile.RequireGate != 1) return;
    // Nothing is loaded when the table already holds the destination, so calling this after both
    // the climb and the descent report doesn't force a second load.
    if (std::strcmp(ParkingTable.Icao, CurrentFlight.Destination) == 0) return;
    LogMessage("Loading parking for destination...");
    LoadG5(CurrentFlight.Destination);
    LogF("Loaded parking for %s.", CurrentFlight.Destination);
}

// Turns a key code into an order for the crew. CabinCommand tells the exact order, 1 to 8, while
// ServiceRequest says only whether the service should run (1) or halt (2). Suspend and abort
// therefore both send 2 and differ in their command, 2 against 6.
void CabinKey(int code) {
    CrewFlightState& c = Crew;
    LogF("Comms: 35: FK:%d SS:%d SP:%d", code, c.ServiceState, c.ServiceProhibited);
    if (code == 5) {
        if (c.ServiceState == 0) {
            c.CabinCommand = 1;
            c.ServiceRequest = 1;
            c.ServiceProhibited = 0;
        } else if (c.ServiceState == 1) {
            c.CabinCommand = 2;
            c.ServiceRequest = 2;
        } else {
            c.CabinCommand = 3;
            c.ServiceRequest = 1;
        }
    } else if (code == 6) {
        if (c.ServiceState == 0) {
            // The command has to be chosen before the flag is flipped on the next line: 5 lifts a
            // prohibition that stands and 4 imposes a new one.
            c.CabinCommand = c.ServiceProhibited ? 5 : 4;
            c.ServiceProhibited = !c.ServiceProhibited;
        } else {
            c.ServiceRequest = 2;
            c.CabinCommand = 6;
        }
    } else if (code == 7) {
        if (ActualStage == 3) c.CabinCommand = 7;
        else if (ActualStage == 4) c.CabinCommand = 8;
    }
}

}  // namespace

void DrawCommunications() {
    HeaderLine(1, 1, "Communications", 35);
    // During a mission the page belongs to MarkPage, and CommunicationsAction passes the keys to
    // MarkPageKeys under the same test. The two tests must agree, or a code would reach the wrong
    // handler.
    if (MissionRunning()) {
        MarkPage();
        return;
    }
    const MonitorState& m = Monitor;
    const ReportState& r = Reports;
    int l2 = 0;
    {
        const bool open = !TocSent() && !OnGround() && m.TocLateState < 2;
        AddLskText(2, 0, "<TOP OF CLIMB", open ? ColourGreen : ColourGrey);
        if (open) l2 = 1;
    }
    if (TocSent() || r.ReportCount >= 1) {
        // Once the climb report is in, the same key offers the descent report. It stays closed on
        // the ground, during the hold set by ClimbReport and once a descent has begun. Both
        // reports share code 1, and the action picks between them by what has already been sent.
        const bool closed = TodSent() || OnGround() || r.TodReportHold != 0 || Phase.DescentStarted;
        if (!closed) l2 = 1;
        AddLskText(2, 0, "<TOP OF DESCENT", closed ? ColourGrey : ColourGreen);
    }
    // Position reports belong between the climb and the descent report. The key also closes when
    // MissedReportState reaches 2, the state in which the time line turns red.
    const bool position = TocSent() && !TodSent() && !OnGround() && m.MissedReportState < 2;
    AddLskText(3, 0, "<POSITION", position ? ColourGreen : ColourGrey);
    AddLskText(4, 0, "<DISPATCH", ColourGreen);
    int l5 = 0;
    if (Passengers() > 0 && FirstOfficer()) {
        AddLskText(5, 0, "<ANNOUNCEMENTS", ColourGreen);
        l5 = 4;
    }
    int r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    if (CabinCrew() && Passengers() > 0 && PaxFlight()) {
        ServiceKeys(&r2, &r3);
        r4 = AlertKey();
    }
    if ((Plane.PlaneSeatBeltSwitch > 0 || m.HasBeltSign) && Passengers() > 0 && FirstOfficer() &&
        !Plane.PlaneSeatBeltsInop) {
        // The label names who takes the belts over at the next press, not who has them now.
        AddLskText(11, 0, Airline.FoDoesBelt ? "CAPT BELTS>" : "FO BELTS>", ColourGreen);
        r5 = 8;
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    if (!OnGround()) ReportRows();
    SetLskActions(8, l2, position ? 2 : 0, 3, l5, 9, 0, r2, r3, r4, r5, 0);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void CommunicationsAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    if (MissionRunning()) {
        MarkPageKeys(code);
        Refresh();
        return;
    }
    switch (code) {
    case 1:
        // The first press sends the climb report and a later one the descent report. With both
        // sent the code does nothing, and the destination's parking is not looked at either.
        if (!TocSent()) ClimbReport();
        else if (!TodSent()) DescentReport();
        else break;
        DestinationParking();
        break;
    case 2: PositionReport(); break;
    case 3:
        // The Request page can be reached from elsewhere, so its RETURN key goes to the page
        // recorded here.
        Reports.RequestReturnPage = 35;
        Go(63);
        return;
    case 4:
        if (Passengers() > 0 && PaxFlight()) {
            Go(55);
            return;
        }
        break;
    case 5: case 6: case 7:
        if (Passengers() > 0 && PaxFlight() && CabinCrew()) CabinKey(code);
        break;
    case 8:
        LogF("Comms: 35: FODB:%d", Airline.FoDoesBelt);
        if (Airline.FoDoesBelt) {
            Airline.FoDoesBelt = 0;
            // When the captain takes the belts back, the samples gathered so far are dropped.
            Crew.BeltOnSamples = Crew.BeltOffSamples = 0;
        } else {
            Airline.FoDoesBelt = 1;
        }
        break;
    case 9: Go(23); return;
    default: break;
    }
    Refresh();
}

// ------------------------------------------------------------ page 63

namespace {

bool ReplyPending() { return DelayedReply.pending != 0; }

// Returns -1 for an airport that isn't in the table. Callers must test for a negative result
// before comparing, or an unknown airport would pass as a near one.
double DistanceTo(const char* icao) {
    const int i = FindIcao(icao);
    if (i < 0) return -1;
    return GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i], AirportTable.Lon[i],
                       0);
}

// The airport whose runways the request asks about: the destination, or
// the departure while still near it.
const char* RunwayAirport() {
    // An empty departure is filled from the current airport and stays filled, so merely drawing
    // the Request page can set it.
    if (!CurrentFlight.Departure[0]) {
        GetCurrentAirport(0);
        scpy(CurrentFlight.Departure, 6, CurrentAirport.Icao);
    }
    const double d = DistanceTo(CurrentFlight.Departure);
    // The departure is used below a distance of 10. At 10 or more, or when its position is
    // unknown, the destination is used, and that may be empty, in which case DrawRequest greys the
    // key.
    if (d >= 0 && d < 10 && CurrentFlight.Departure[0]) return CurrentFlight.Departure;
    return CurrentFlight.Destination;
}

bool HazardsAndDeice() { return Profile.HazardIce != 0 && Profile.HazardDeIce != 0; }

// In the air the check needs only the icing hazard option. On the ground it also needs the deicing
// option, no holdover time running, the parking brake set and a temperature from -30 to 15, both
// included, so 15 passes and 16 does not.
bool ContaminationCheckOpen() {
    if (!Profile.HazardIce) return false;
    if (!OnGround()) return true;
    const int t = Monitor.Oat;
    return !(t > 15 || t < -30 || !Profile.HazardDeIce || Icing.HoldoverMinutes > 0 || GetParkingBrake() == 0);
}

void RunwayStatus() {
    Ack("Request Sent");
    // The question is about the destination only after the climb report and from stage 4 on.
    // Before that it is about the departure.
    const bool destination = TocSent() && ActualStage >= 4;
    const char* icao = destination ? CurrentFlight.Destination : CurrentFlight.Departure;
    const double d = DistanceTo(icao);
    // This value stands when the airport is far off or unknown and no stored weather is at hand,
    // so the reply then reads GOOD.
    int braking = 1;
    // Far from the airport, or when it can't be located, the stored weather report supplies the
    // temperature. Below a distance of 21 the aircraft's own outside temperature is used with the
    // reported precipitation.
    if (d < 0 || d >= 21) {
        Weather.WeatherFileTime = -1;
        if (destination && DestinationWeather.Station[0])
            braking = BrakingFromMetar(DestinationWeather.Temperature, DestinationWeather.PrecipRate,
                                       DestinationWeather.PrecipKind);
        else if (!destination && AirportWeather.Valid)
            braking = BrakingFromMetar(AirportWeather.Temperature, AirportWeather.PrecipRate, AirportWeather.PrecipKind);
    } else {
        GetIcingCondition();
        const char rate = destination ? DestinationWeather.PrecipRate : AirportWeather.PrecipRate;
        const char kind = destination ? DestinationWeather.PrecipKind : AirportWeather.PrecipKind;
        braking = BrakingFromMetar(Monitor.Oat, rate, kind);
    }
    ReportState& r = Reports;
    r.BrakingAction = braking;
    static const char* const Lines[6] = {
        "%s RWYS DRY NO BRKNG ISSUES RPTD", "%s BRAKING RPRTD GOOD ALL RWYS",    "%s PILOTS RPT BRKNG FAIR ALL RWYS",
        "%s RPTS BRAKING MEDIUM ALL RWYS",  "WARNING %s BRAKING POOR ALL RWYS", "DANGER %s BRAKING NIL ALL RWYS"};
    // The index is held to the six lines, while BrakingAction above keeps the value as it came.
    const int c = braking < 0 ? 0 : (braking > 5 ? 5 : braking);
    char line1[64];
    std::snprintf(line1, sizeof line1, Lines[c], icao);
    const char* hazard = "";
    // Grades 2 and 3 share one hazard code, while 4 and 5 have their own. Grades 0 and 1 leave it
    // empty, which also sets the place to 0; otherwise it is 2 for the destination and 1 for the
    // departure.
    if (c >= 2 && c <= 3) hazard = destination ? "HAZFAR" : "HAZTXA";
    else if (c == 4) hazard = destination ? "HAZPOR" : "HAZTXB";
    else if (c >= 5) hazard = destination ? "HAZNIL" : "HAZTXC";
    scpy(r.RunwayHazard, sizeof r.RunwayHazard, hazard);
    r.RunwayHazardPlace = hazard[0] ? (destination ? 2 : 1) : 0;
    char line2[64] = "";
    if (c >= 1) {
        const int countdown = destination ? RunwayBraking.RunwayConditionDelay : AirportWeather.BrakingTimer;
        const int gadr = RunwayBraking.GadrDelay;
        // The longer of the two delays decides. At 1080 counts to the minute, 5400 gives 5
        // minutes. Below one minute, or from 64799 up to 599999, no estimate is given, and from
        // 600000 on the line says that no equipment is available.
        const int t = gadr > countdown ? gadr : countdown;
        if (t >= 1080 && t < 64799) std::snprintf(line2, sizeof line2, "EXPCT UPDATE IN %d MIN APPROX", t / 1080);
        else if (t >= 600000) scpy(line2, sizeof line2, "NO EQUIP AVAIL FOR CLEARANCE");
        else scpy(line2, sizeof line2, "NO EST ON UPGRADE TIME AVAIL");
    }
    Reply(1, line1, line2, 25, 25);
}

void GateStatus() {
    const OpenFlightValues& f = OpenFlight;
    char line2[64];
    if (f.GateNumber <= 0) {
        std::snprintf(line2, sizeof line2, "%s NO ASSIGNED GATE", CurrentFlight.Destination);
    } else {
        char name[32] = "GATE TBA";
        // The spot must be looked up before CurrentSpot is read, and the order of the two tests
        // ensures that. If either fails, the reply keeps GATE TBA.
        if (GetSpotDistance(f.GateNumber, f.GateName) >= 0 && CurrentSpot.GateIndex >= 0)
            ParkingName(CurrentSpot.GateIndex, name, 0);
        std::snprintf(line2, sizeof line2, "%s EXPCT %s", CurrentFlight.Destination, name);
    }
    Ack("Request Sent");
    Reply(1, "CURRENT GATE STATUS:", line2, 25, 25);
}

// One failing value is enough, and the limits themselves count as failing: visibility exactly at
// LandVisibility already authorizes a divert.
bool BelowMinima() {
    const OpenFlightValues& f = OpenFlight;
    return f.SnapVis <= Airline.LandVisibility || f.SnapWind >= Airline.LandMaxWind ||
           f.SnapCeil <= Airline.LandCeiling || DestinationWeather.RunwayState >= 2 || f.SnapFlag >= 3;
}

void EngineReport() {
    Ack("Report Data Transmitted");
    const int failure = Pages.FlightFailure;
    char line2[64];
    // The gravest finding wins: serious failures first, then degradation, then intake ice, then a
    // good report. The last digit is the engine, so 802 reports engine 2 as serious and 702 as
    // possibly degraded.
    if (failure >= 800 && failure <= 808) {
        std::snprintf(line2, sizeof line2, "=SERIOUS= PROBLEM W/ENG #%d", failure - 800);
        Reply(2, "WARNING: ENG DATA INDICATES", line2, 60, 60);
        return;
    }
    if (failure >= 700 && failure <= 708) {
        std::snprintf(line2, sizeof line2, "POSSIBLE DEGRADATION ENG #%d", failure - 700);
        Reply(2, "ALERT: ENG DATA INDICATES", line2, 60, 60);
        return;
    }
    for (int ice : Environment.IntakeIce) {
        if (ice > 0) {
            Reply(2, "WARNING: ENG DATA INDICATES", "ICE INGESTION IS OCCURING.", 60, 60);
            return;
        }
    }
    static const char* const Single[5] = {"NO ENGINE PROBLEMS", "ENGINE PERFORMANCE GOOD", "NO ISSUES W/ENGINE",
                                          "NOMINAL ENGINE PERFORMANCE", "NO PROBLEMS - GOOD FLIGHT!"};
    static const char* const Multi[5] = {"NO PROBLEMS W/ENGINES", "ENGINES PERFORMANCE GOOD", "NO ISSUES W/ENGINES",
                                         "ENGINES PERFORMANCE NOMINAL", "NO PROBLEMS - GOOD FLIGHT!"};
    // One draw indexes either table, so both must keep five entries.
    const int r = Random(5);
    Reply(2, "REPORT: DATA TREND INDICATES", GetEngineCount() > 1 ? Multi[r] : Single[r], 90, 60);
}

}  // namespace

void DrawRequest() {
    HeaderLine(1, 1, "Request", 63);
    // One reply can be outstanding at a time. Until it has arrived, the other keys are withheld,
    // so a new request can't be sent on top of it.
    if (ReplyPending()) {
        Centre(6, "(Reply Pending)");
        AddLskText(6, 0, "<RETURN", ColourGreen);
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0);
        SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        Pages.RefreshCountdown = 0;
        return;
    }
    const bool airborne = !OnGround();
    char text[64];
    AddDisplayItem(3, 1, 1, "250KT Speed Limit", ColourGreen);
    // Zero means not asked yet, 1 granted and -1 refused. The key closes after either answer and
    // opens again when DescentReport sets the value back to zero.
    const bool suspend = FlightRules.SpeedLimitSuspended == 0;
    AddLskText(2, 0, "<REQ SUSPEND", suspend ? ColourGreen : ColourGrey);
    const char* runways = RunwayAirport();
    std::snprintf(text, sizeof text, "Runways at %s", runways);
    AddDisplayItem(5, 1, 1, text, ColourGreen);
    AddLskText(3, 0, "<REQ STATUS", runways[0] ? ColourGreen : ColourGrey);
    std::snprintf(text, sizeof text, "Gates at %s", CurrentFlight.Destination);
    AddDisplayItem(7, 1, 1, text, ColourGreen);
    const bool gates = CurrentFlight.Destination[0] && Profile.RequireGate;
    AddLskText(4, 0, "<REQ STATUS", gates ? ColourGreen : ColourGrey);
    AddDisplayItem(9, 1, 1, "Early Approach", ColourGreen);
    const bool early = airborne && AirPhase >= 3 && !FlightRules.ApproachCleared;
    AddLskText(5, 0, "<REQUEST", early ? ColourGreen : ColourGrey);
    bool r2;
    // R2 sends code 5 in both cases, and RequestAction repeats this Stage test to open page 77 for
    // the altitude or 57 for the passenger count.
    if (Stage >= 3) {
        AddDisplayItem(3, -2, 1, "Change Cruise", ColourGreen);
        r2 = !TodSent();
        AddLskText(8, 0, "ALTITUDE>", r2 ? ColourGreen : ColourGrey);
    } else {
        AddDisplayItem(3, -2, 1, "PAX Count", ColourGreen);
        r2 = Passengers() > 0;
        AddLskText(8, 0, "UPDATE>", r2 ? ColourGreen : ColourGrey);
    }
    AddDisplayItem(5, -2, 1, "Possible Divert", ColourGreen);
    AddLskText(9, 0, "TRANSMIT>", airborne ? ColourGreen : ColourGrey);
    AddDisplayItem(7, -2, 1, "Possible Delay", ColourGreen);
    AddLskText(10, 0, "TRANSMIT>", airborne ? ColourGreen : ColourGrey);
    int r5 = 0, r6 = 0;
    bool checkOpen = true;
    // R5 sends code 8 for the engine report as well as for the contamination check. RequestAction
    // tells them apart by the same ground and stage test, so the two must be changed together.
    if (airborne || ActualStage >= 5) {
        AddDisplayItem(9, -2, 1, "Engine Report", ColourGreen);
        AddLskText(11, 0, "TRANSMIT>", ColourGreen);
        r5 = 8;
    } else if (ActualStage < 4 && Profile.HazardDeIce) {
        checkOpen = ContaminationCheckOpen();
        AddDisplayItem(9, -2, 1, "Contamination", ColourGreen);
        AddLskText(11, 0, "CHECK>", checkOpen ? ColourGreen : ColourGrey);
        r5 = 8;
    }
    const bool facilities = Icing.DeIceFacilityClass > 0;
    if (HazardsAndDeice() && facilities) {
        AddDisplayItem(11, -2, 1, "DDF Deicing", ColourGreen);
        AddLskText(12, 0, "REQUEST>", checkOpen ? ColourGreen : ColourGrey);
        r6 = 10;
    } else if (OfflineMode && OnGround() && ActualStage >= 5 && Profile.RequireGate) {
        AddLskText(12, 0, "PARKING>", ColourGreen);
        r6 = 10;
    } else if (checkOpen && !HazardsAndDeice()) {
        r6 = 6;
    }
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // R1 gets code 11 without a label; it asks for a list of simulator objects and marks the
    // request in Reports.
    SetLskActions(0, suspend ? 1 : 0, runways[0] ? 2 : 0, gates ? 3 : 0, early ? 4 : 0, 9, 11, r2 ? 5 : 0,
                  airborne ? 6 : 0, airborne ? 7 : 0, r5, r6);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 1;
}

void RequestAction(int code) {
    LogF("ACARS:%d: F%d ", Pages.PageId, code);
    ReportState& r = Reports;
    switch (code) {
    case 1:
        Ack("Request Sent");
        // A non-zero result means that the suspension is refused. Either answer is stored at once,
        // before the delayed reply arrives.
        if (CheckSpeedWaiver() != 0) {
            FlightRules.SpeedLimitSuspended = -1;
            Reply(2, "ATC CANNOT SUSPEND THE 250KT", "SPEED LIMIT AT THIS TIME", 35, 35);
        } else {
            FlightRules.SpeedLimitSuspended = 1;
            Reply(2, "ATC AUTHORIZES 250KT LIMIT", "SUSPENDED THIS FLT ONLY", 35, 35);
        }
        break;
    case 2: RunwayStatus(); break;
    case 3: GateStatus(); break;
    case 4:
        Ack("Request Transmitted");
        r.EarlyApproachRequested = 1;
        Weather.WeatherFileTime = -1;
        // Wide open: the weather-hold step arms the clearance at its next run.
        r.ApproachWindow = 199;
        Go(35);
        return;
    case 5:
        DeviceShell.PreviousPage = 63;
        Go(Stage >= 3 ? 77 : 57);
        return;
    case 6:
        // The divert key has no code on the ground, so code 6 can come only from the unlabelled R6
        // there, and it selects remote deicing. In the air it asks about a divert.
        if (OnGround()) {
            DeviceShell.PreviousPage = 63;
            r.RemoteDeiceSelected = 1;
            Icing.RemoteDeIce = 1;
            Go(70);
            return;
        }
        Ack("Message Transmitted");
        if (BelowMinima()) Reply(1, "WX BELW MINS DIVERT AUTHORIZED", "UNLESS CONDITIONS IMPROVE", 60, 60);
        else Reply(1, "WX DIVERT NOT AUTHORIZED", "UNLESS CONDITIONS DEGRADE", 60, 60);
        break;
    case 7:
        Ack("Message Transmitted");
        // No reply is queued for a delay, so the page's other keys stay available after it.
        r.PossibleDelayReported = 1;
        r.PossibleDelayMark = 1;
        break;
    case 8:
        if (!OnGround() || ActualStage >= 5) {
            EngineReport();
            break;
        }
        DeviceShell.PreviousPage = 63;
        Go(70);
        return;
    case 9: Go(r.RequestReturnPage); return;
    case 10:
        // Stage 4 and any press in the air are left out, so code 10 then only redraws the page.
        if (OnGround() && (ActualStage < 4 || ActualStage == 5)) {
            Go(61);
            return;
        }
        break;
    case 11:
        SimObjectList(15000, 0);
        r.TrafficDumpRequested = 1;
        break;
    default: break;
    }
    Refresh();
}

// ------------------------------------------------------------ page 55

void DrawAnnouncements() {
    HeaderLine(1, 1, "Announcements", 55);
    const MonitorState& m = Monitor;
    const ReportState& r = Reports;
    const bool pax = Passengers() > 0;
    // The welcome closes for good once given. It also closes at the service altitude above ground,
    // after the climb report and from phase 3 on.
    const bool welcome = !(r.WelcomeGiven || AirPhase >= 3 || m.AGL >= m.PaxServiceAltitude || TocSent() || !pax);
    AddLskText(2, 0, "<WELCOME", welcome ? ColourGreen : ColourGrey);
    const bool delay = !r.TakeoffDelayGiven && OnGround() && ActualStage < 4 && pax;
    AddLskText(3, 0, "<T/O DELAY", delay ? ColourGreen : ColourGrey);
    // The turbulence and delay calls need at least 1001 above ground, so at 1000 they are still
    // closed.
    const bool aloft = !OnGround() && pax && m.AGL >= 1001;
    const int colour = aloft ? ColourGreen : ColourGrey;
    AddLskText(4, 0, "<LIGHT TURB", colour);
    AddLskText(5, 0, "<MOD TURB", colour);
    AddLskText(8, 0, "HEAVY TURB>", colour);
    AddLskText(9, 0, "APCH DELAY>", colour);
    AddLskText(10, 0, "HOLDING DELAY>", colour);
    const bool soon = aloft && TodSent() && m.LandingAnnouncementMinute == 0 && !Crew.LandingSignal;
    AddLskText(11, 0, "LANDING SOON>", soon ? ColourGreen : ColourGrey);
    AddLskText(6, 0, "<RETURN", ColourGreen);
    // Multiplying by 0 or 1 clears these five codes together, in step with their common colour.
    const int a = aloft ? 1 : 0;
    SetLskActions(0, welcome ? 1 : 0, delay ? 2 : 0, 3 * a, 4 * a, 9, 0, 5 * a, 6 * a, 7 * a, soon ? 8 : 0, 0);
    SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    Pages.RefreshCountdown = 0;
}

void AnnouncementsAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    // RETURN and unknown codes leave before AnnouncementRequest is written, so they never reach
    // the crew as an announcement.
    if (code == 9 || code < 1 || code > 8) {
        if (code == 9) Go(35);
        return;
    }
    ReportState& r = Reports;
    MonitorState& m = Monitor;
    Crew.AnnouncementRequest = code;
    const int turbulence = Crew.TurbulenceLevel;
    switch (code) {
    case 1:
        r.WelcomeGiven = 1;
        ++m.CabinAnnouncementCount;
        r.WelcomeReminder = 0;
        break;
    case 2:
        r.TakeoffDelayGiven = 1;
        ++r.DelayNoticeCount;
        break;
    case 3: case 4: case 5:
        // The announcement is requested in any case but is counted only if the turbulence is at
        // least as strong as stated: code 3 needs level 1, code 4 level 2 and code 5 level 3.
        if (turbulence >= code - 2) ++m.CabinAnnouncementCount;
        break;
    case 6: case 7: ++r.DelayNoticeCount; break;
    case 8:
        // The minute also serves as the mark that the call was made: once it is not zero, LANDING
        // SOON stays closed.
        m.LandingAnnouncementMinute = m.FlightMinutes;
        ++m.CabinAnnouncementCount;
        break;
    default: break;
    }
    Go(35);
}
