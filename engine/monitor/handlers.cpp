// The stage handlers from the gate into the air and back onto the ground:
// the start of loading, the departure transition, block-out (OUT), take-off
// (OFF) and touchdown (ON).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/planning.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/monitoring.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/state/career.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/autosave.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/simwrites.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/exceptions.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/geodesy.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/planning.h"
#include "engine/state/simlink.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "engine/state/watch.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"
#include "engine/world/exceptions.h"
#include "engine/world/flightplan.h"
#include "engine/world/runways.h"
#include "engine/world/vprofile.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int SimActionAtcInfo = 10;
constexpr int SimActionRefreshWeights = 13;

// Queues each NOTAM of the airport as a pop-up some seconds later; the
// count queued, -1 when the airport has no NOTAM data.
int QueueNotams(const char* icao, const char* phase, int baseDelay) {
    // The -1 for no data is kept apart from 0, which means a list was loaded but held no text;
    // SOnT logs the two differently.
    if (LoadNotams(icao, phase, "W", Monitor.Oat) < 1) return -1;
    int queued = 0;
    for (int i = 0; i < NotamList.Count && i < NotamEntryMax; ++i) {
        const char* text = NotamList.Entries[i].Text;
        if (text[0] == 0) continue;
        QueueMessage(1, "NOTAM --", text, "", Random(30) + baseDelay, 9999, 1);
        ++queued;
    }
    return queued;
}

// G values are held times 10000, as SOnT scales its reading, so 10000 is 1 G, the resting value
// from which the maximum and minimum start.
void ResetGTrackers() {
    MonitorState& m = Monitor;
    for (int& g : m.GTrackers) g = 10000;
    m.MaxG = m.MinG = 10000;
}

void Autosave() {
    MonitorState& m = Monitor;
    if (!Options.SimAutosaveFiles) return;
    // The countdown is held at 0 during the save and set to 18 afterwards, even when CheckSaveTime
    // refused or SaveFlight failed. The position goes into SimLink before SaveFlight is called.
    SimLink.AutosaveCountdown = 0;
    if (CheckSaveTime() == 1) {
        SimLink.SavedLatitude = m.AircraftLatitude;
        SimLink.SavedLongitude = m.AircraftLongitude;
        SimLink.SavedAltitude = m.IndicatedAltitude;  // the save keeps the indicated altitude
        if (SaveFlight() == 1) Pages.TimeHighlight = 10;
    }
    SimLink.AutosaveCountdown = 18;
}

// The route at block-out: followed from its first point when it starts at
// the departure airport, else not followed at all.
void SetUpRoute() {
    MonitorState& m = Monitor;
    // Only the first four characters of the identifiers are compared, and an empty departure
    // matches nothing, so a plan left from another airport is dropped here.
    const bool routeHere = FlightPlan.Count > 0 && CurrentFlight.Departure[0] &&
                           std::strncmp(FlightPlan.Active.DepartureId, CurrentFlight.Departure, 4) == 0;
    if (!routeHere) {
        m.NextWaypointName[0] = 0;
        FlightPlan.NextWaypoint = -1;
        std::memset(m.RouteProgress, 0, sizeof m.RouteProgress);
        m.RouteFollowed = 0;
        return;
    }
    m.RouteProfile[0] = FlightPlan.ClimbRate;
    m.RouteProfile[1] = FlightPlan.ClimbSpeed;
    m.RouteProfile[2] = FlightPlan.CruiseSpeed;
    m.RouteProfile[3] = FlightPlan.DescentSpeed;
    if (FlightPlan.Path[0]) {
        // A plan read from the simulator replaces the file for good.
        if (FlightPlan.ChangedCount == -1) {
            // The path is copied out first because it lives in FlightPlan, the very state the load
            // works on; passing it directly could let it change under the call.
            char path[sizeof FlightPlan.Path];
            std::snprintf(path, sizeof path, "%s", FlightPlan.Path);
            LoadFlightPlan(path, CurrentFlight.Sequence);
            int fuelMode = 0;
            CP(fuelMode);
        } else {
            LogMessage("After loading a PLN from the simulation, PLN files can no longer be loaded. (2)");
        }
    } else if (m.CruiseAltitude <= 0 || m.CruiseAltitude == 99999) {
        m.CruiseAltitude = CurrentFlight.CruiseAltitude;
    }
    if (FlightPlan.Count < 1) {
        // The reload failed: nothing to follow.
        m.NextWaypointName[0] = 0;
        FlightPlan.NextWaypoint = -1;
        m.RouteFollowed = 0;
        return;
    }
    // With several points the route starts at index 1, past the departure: a plan of 5 heads for
    // Wp[1]. A plan of one point has only index 0 to head for.
    const int first = FlightPlan.Count > 1 ? 1 : 0;
    m.WaypointIndex = 1;
    FlightPlan.NextWaypoint = first;
    std::snprintf(m.NextWaypointName, sizeof m.NextWaypointName, "%s", FlightPlan.Wp.Ident[first]);
    m.NextWaypointLatitude = FlightPlan.Wp.Lat[first];
    m.NextWaypointLongitude = FlightPlan.Wp.Lon[first];
    m.RouteFollowed = 1;
}

}  // namespace

// ------------------------------------------------------------ shared helpers

void TakeZulu(ZuluStamp& stamp) { GetZuluTime(&stamp.Year, &stamp.Day, &stamp.Hour, &stamp.Minute); }

// GetTimeText leaves its result in the shared Times texts, so they must be copied out before
// another time is converted. Text longer than size is cut, not overrun.
void BlockText(const ZuluStamp& stamp, char* text, int size) {
    GetTimeText(stamp.Year, stamp.Day, stamp.Hour, stamp.Minute);
    // Both texts are short; the bounded copy only guards the buffer.
    if (std::snprintf(text, static_cast<size_t>(size), "%s %s", Times.DateText, Times.TimeText) < 0) text[0] = 0;
}

// FuelWeight10 is the weight of a gallon in tenths of a pound: 1000 gallons at 67 give 6700
// pounds.
int FuelPounds() { return SaturateInt(Monitor.FuelGallons * Monitor.FuelWeight10 / 10); }

void LocalHourMinute(int* hour, int* minute) {
    // Seconds since local midnight are split by integer division: 45296 gives hour 12 and minute
    // 34. The remainders keep the results below 24 and 60.
    const int seconds = SaturateInt(ReadFixedE("(E:LOCAL TIME,seconds)"));
    *hour = seconds / 3600 % 24;
    *minute = seconds / 60 % 60;
}

// ------------------------------------------------------------ loading

int SetATCInfo(int flightNumber) {
    // The action is sent first and the airline and number are then read back to see whether they
    // took. Only the airline result is returned; a refused number shows in the log alone.
    SimAction(SimActionAtcInfo, flightNumber, 0);
    const int airline = CheckATCAirline();
    const int number = CheckATCFlightNumber(flightNumber);
    if (!airline || !number) LogMessage("ATC information was not accepted.");
    FlushLogBuf();
    return airline;
}

void SetATCAndLoad() {
    // The information is sent only when the number does not already match, and loading starts
    // whether or not it was accepted.
    if (!CheckATCFlightNumber(OpenFlight.Logno)) SetATCInfo(OpenFlight.Logno);
    SL();
}

void SL() {
    MonitorState& m = Monitor;
    // Both stage variables move to 2 together. The start time and the zeroed counters below give
    // this flight's loading a fresh base, so nothing counted for an earlier one carries over.
    Stage = ActualStage = 2;
    if (LogStages()) {
        LogF("Stage: %d SL()", Stage);
        LogF("Stage: A=%d", ActualStage);
    }
    m.LoadingStart[0] = m.LoadingStart[1] = ReadFixedE("(E:ABSOLUTE TIME,seconds)");
    std::memset(m.LoadingCounters, 0, sizeof m.LoadingCounters);
    DeparturePages.LoadCompleteTime = 0;  // this flight's load is not complete yet
    ReadSimStations();
}

void ArmLoader() {
    // Progress starts from zero each time the loader is armed. SOT switches LoaderActive off again
    // at block-out.
    Monitor.LoaderActive = 1;
    Monitor.LoaderProgress[0] = Monitor.LoaderProgress[1] = Monitor.LoaderProgress[2] = 0;
}

// ------------------------------------------------------------ departure

void Transit(int reason) {
    MonitorState& m = Monitor;
    // An OUT time without an IN time means the flight is already under way. A repeated call then
    // only makes sure the departure runways are loaded, so the stage, release and gate are not set
    // up a second time.
    if (m.OutText[0] && m.InText[0] == 0) {
        LogF("Transit(%d) bypassed.", reason);
        if (std::strcmp(RunwayTable.Icao, CurrentFlight.Departure) != 0) LoadR5(CurrentFlight.Departure);
        return;
    }
    LogF("Transit(%d) begins.", reason);
    EnsureTimeStamp();
    ZR(9);
    // 99999 marks a cruise altitude not yet set; it is replaced before SOT runs, since SetUpRoute
    // and the release come later.
    if (m.CruiseAltitude == 99999) m.CruiseAltitude = CurrentFlight.CruiseAltitude;
    m.DepartureRadioHeight = ReadA("(A:RADIO HEIGHT,feet)");
    const int dst = FindIcao(CurrentFlight.Destination);
    if (dst >= 0) {
        m.RouteDistance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[dst], AirportTable.Lon[dst],
                                      GetMagDegrees());
        // The course is picked up from the shared Geo state straight after the distance call;
        // another distance call in between could leave a different course there.
        m.RouteCourse = Geo.LastMagneticCourse;
    }
    if (!CheckATCFlightNumber(OpenFlight.Logno)) SetATCInfo(OpenFlight.Logno);
    SOT(3);
    m.NextLegPrepared = 0;
    // SOT raises the stage only from below 3 and outside a mission. Here it becomes 3 in either
    // case, with the lights and signs check between the two assignments.
    Stage = 3;
    CheckLightsAndSigns();
    ActualStage = 3;
    if (LogStages()) {
        LogF("Stage: %d T(%d)", Stage, reason);
        LogF("Stage: A=%d", ActualStage);
    }
    // Music goes on through the taxi only when MusicTaxi is 1; any other value stops it here and
    // marks it as stopped.
    if (m.MusicPlaying && Airline.MusicTaxi != 1) {
        m.MusicStopped = 1;
        StopMusic(8);
    }
    GetPilotTotals(Logbook.Count - 1);
    // The level is copied out of the shared PilotTotals right after they are worked out for the
    // last logbook entry, so the flight keeps its level at departure even when the totals are
    // computed again.
    m.LevelAtDeparture = PilotTotals.Level;
    if (Airline.StrictMode > 0) {
        WriteFlightBegin("Transit");
        if (m.ManifestGroup > 0)
            WriteManifest(CurrentFlight.Destination, CurrentFlight.Sequence);
        else
            LogMessage("Manifest not created nor written - 8");
        QueueMessage(2, "Flight Update Transmitted", "", "", 0, 2, 0);
        m.FlightCommitted = 1;
    }
    // 9999 means no failure minute has been drawn. A drawn one is kept, so the draw within the
    // estimated time en route happens once.
    if (Pages.FlightFailure > 0 && m.FailureMinute == 9999) {
        m.FailureMinute = Random(OpenFlight.ETE);
        LogF("Fail Minute Selected = %d", m.FailureMinute);
    }
    ChooseArrivalGate();
    SimAction(SimActionRefreshWeights, 0, 0);
    if (m.PreflightReread == 1) ReadPreflight(CurrentFlight.Destination);
    // The release has to be written before the next call, which copies it to the kneeboard.
    WriteRelease(Profile.CurrentAirline, 0, "Out", CurrentFlight.Sequence, 0);
    CopyReleaseToKneeboard(Profile.CurrentAirline, 0, "Out");
    const int ta = LoadTransitions(CurrentFlight.Departure);
    // A result of zero or less leaves the transition altitude already held untouched.
    if (ta > 0) m.DepartureTransition = ta;
    if (std::strcmp(RunwayTable.Icao, CurrentFlight.Departure) != 0) LoadR5(CurrentFlight.Departure);
    m.TouchdownLatitude = m.TouchdownLongitude = 0;
    m.DepartureFuel = SaturateInt(m.FuelWeight10 * m.FuelGallons / 10);
    QueueNotams(CurrentFlight.Departure, "DEPT", 20);
    LogMessage("Transit Finishes.");
}

int SOT(int reason) {
    MonitorState& m = Monitor;
    // OutText is the mark that block-out was recorded. A second call returns 0 and changes
    // nothing, except on a continuing leg, which records a new OUT over the old one.
    if (m.OutText[0] && !m.ContinuingLeg) return 0;
    int localHour = 0, localMinute = 0;
    LocalHourMinute(&localHour, &localMinute);
    TakeZulu(m.BlockOutStamp);
    m.BlockOutRecorded = 1;
    // The empty texts act as state for other methods: Transit tests OUT and IN, and SOnT refuses a
    // touchdown while OFF is empty. OUT is filled again below from the stamp just taken.
    m.OutText[0] = m.OffText[0] = m.OnText[0] = m.InText[0] = 0;
    m.InMinute = m.OnMinute = m.OffMinute = 0;
    m.OffFlag = m.TocReported = m.TodReported = 0;
    m.InFuel = m.OnFuel = m.OffFuel = 0;
    m.OutFuel = FuelPounds();
    m.OutLocalStamp = ZuluStamp{m.BlockOutStamp.Year, m.BlockOutStamp.Day, localHour, localMinute};
    OpenFlightValues& f = OpenFlight;
    f.OutYear = m.BlockOutStamp.Year;
    f.OutDay = m.BlockOutStamp.Day;
    f.OutHour = m.BlockOutStamp.Hour;
    f.LogOutMin = m.BlockOutStamp.Minute;
    f.OutYearLocal = m.OutLocalStamp.Year;
    f.OutDayLocal = m.OutLocalStamp.Day;
    f.OutHourLocal = localHour;
    f.OutMinLocal = localMinute;
    BlockText(m.BlockOutStamp, m.OutText, sizeof m.OutText);
    m.PlannedBlockMinutes = OpenFlight.ETE;
    // Set anew for each flight because ArmGuard may have halved it, and ArmGuard itself keeps
    // whatever positive value it finds.
    Guard.FuelThreshold = Options.IbbMinimumFuelFraction;
    if (Stage < 3 && !MissionRunning()) Stage = ActualStage = 3;
    const double now = ReadFixedE("(E:ABSOLUTE TIME,seconds)");
    m.OutAbsoluteTime[0] = m.OutAbsoluteTime[1] = m.OutAbsoluteTime[2] = now;
    // The grace scales with the report interval in whole steps: an interval of 60 gives Random(12)
    // + 2, while one below 5 gives Random(0) + 2.
    m.ReportGrace = Random(Airline.PolicyPos / 5) + 2;
    m.PositionReportsRequired = Airline.PositionReportMode;
    m.WelcomeDelay = Random(11) + 10;
    LogF("WelCoFA: %d.  POS_G_M: %d.", m.WelcomeDelay, m.ReportGrace);
    SetUpRoute();
    m.AircraftDamage = 0;
    m.FaultSeverity = 0;
    ResetGTrackers();
    m.MaxTurb = 0;
    AirPhase = 0;
    // Page 75 is the guard's page; while it is showing, the phase shown is left alone.
    if (Pages.PageId != 75) m.AirPhaseShown = 0;
    // SOnT accepts a touchdown only after MaxAGL has reached 100, so the height of an earlier
    // flight must not survive into this one.
    m.MaxAGL = 0;
    m.TaxiSpeedMax = 0;
    m.TakeoffAlertGiven = m.LandingAlertGiven = 0;
    EmergencyDeclared = 0;
    m.SuccessfulLanding = 0;
    m.LoaderActive = 0;
    m.BounceCycles = 0;
    m.GoAroundCount = 0;
    m.UnloadWaitStart = m.UnloadReadySent = m.LongStopInStage5 = 0;
    if (LogStages()) {
        LogF("Stage: %d SOT()", Stage);
        LogF("Stage: AirPhase=%d A", AirPhase);
    }
    CheckLightsAltitude();
    LogF("LLAF: %d", ProfileVals.LightsAltitude);
    FDR_Init();
    // With no passengers the draw is skipped and there is no complainer.
    m.ComplainerAboard = OpenFlight.PAX > 0 && Random(101) <= 15 ? 1 : 0;
    GetGPSPlan();
    if (LogStages()) {
        // GetCurrentAirport refreshes CurrentAirport for the log line that follows, so it is
        // called only when stages are logged.
        GetCurrentAirport(0);
        LogF("OUT(%d) at %s - FO:%d PU:%d EPU:%d DI:%d SS:%d PE:%d ATC250:%d TFA:%d OE:%d", reason, CurrentAirport.Icao,
             Profile.NoFo > 0 ? 0 : 1, PushbackState, LinkInputs.PushbackRunning, Environment.DeIceState, 0, 0,
             FlightInit.SpeedWaiver, 0, m.PlannedBlockMinutes);
        // The cabin service's starting point: passengers, attendants, services
        // given and ordered, the service altitude and the autostart interval.
        if (OpenFlight.PAX > 0 && Plane.PlaneAttendants > 0)
            LogF("PAX:%d PA:%d SC:%d SCO:%d PSA:%d AS:%d", OpenFlight.PAX, Plane.PlaneAttendants, m.ServicesGiven,
                 m.RequiredServices, m.PaxServiceAltitude, Crew.AutoServiceInterval);
    }
    // The save and the dump come after the resets and the route setup, so they run with the
    // block-out state in place. Autosave does nothing when the option is off.
    Autosave();
    DumpFlightState("OUT", 3);
    // The tug's or the de-icing spray's loop ends with the block-out.
    SS("ss_pushback");
    return 1;
}

// ------------------------------------------------------------ take-off and touchdown

int SOfT(int flag) {
    MonitorState& m = Monitor;
    // AirborneCycles is what allows the take-off. It is used up below, so a second call before it
    // counts again returns 0 and leaves the stage alone.
    if (m.AirborneCycles == 0) {
        if (LogStages()) LogF("SOfT(%d) called", flag);
        return 0;
    }
    m.AirborneCycles = 0;
    ActualStage = Stage = 4;
    if (LogStages()) {
        LogF("Stage: %d", Stage);
        LogF("Stage+: A=%d", ActualStage);
    }
    // Only a mark of exactly 1 is cleared, and only without damage; higher marks stay, and the
    // guard treats 59 and above as an emergency.
    if (!m.AircraftDamage && m.CollisionMark == 1) m.CollisionMark = 0;
    if (m.MusicPlaying) {
        m.MusicStopped = 1;
        StopMusic(8);
    }
    ResetGTrackers();
    m.MaxTurb = 0;
    // Touchdown values are cleared at each take-off, so after a go-around or touch-and-go the next
    // landing does not start from the last one's figures.
    m.TouchdownVS = m.TouchdownIas = m.TouchdownPitch = m.TouchdownBank = 0;
    m.TouchdownG = 0;
    m.TouchdownWeight = 0;
    m.AfterLandingSave = 0;
    m.EndOfFlightWritten = 0;
    m.GoAroundWords[0] = m.GoAroundWords[1] = 0;
    PushbackState = 0;
    m.RefuelStopShown = 0;
    m.AirborneStartWords[0] = 30;
    m.AirborneStartWords[1] = -999;
    m.AirborneStartWords[2] = 999999999;
    m.AirborneStartWords[3] = -1;
    m.AirborneStartWords[4] = m.LargeAircraft ? 1500 : 1000;
    CLFT(FindIcao(CurrentFlight.Departure), m.FlightMinutes);
    m.TocLimitMinute = ProfileVals.TocTimeLimit;
    // The parking table is brought in ahead of the arrival. The call costs nothing when the
    // destination's table is already loaded.
    if (Profile.RequireGate) LoadDestinationParking();
    // With flag 0 the stage moves to 4 and the resets are done, but the OFF time, fuel and weight
    // are not recorded; the return value is 1 either way.
    if (flag == 0) return 1;
    TakeZulu(m.OffStamp);
    BlockText(m.OffStamp, m.OffText, sizeof m.OffText);
    m.OffMinute = m.FlightMinutes;
    GetBoardingTime();
    m.TakeoffWeight = GetTotalWeight();
    m.TakeoffFuelGallons = m.FuelGallons;
    m.OffFuel = FuelPounds();
    if (FlightPlan.Count > 1) {
        // A waypoint index outside the plan falls back to 1, which exists because the plan has at
        // least two points here.
        const int next = FlightPlan.NextWaypoint >= 0 && FlightPlan.NextWaypoint < FlightPlan.Count ? FlightPlan.NextWaypoint : 1;
        m.WaypointDistance =
            GetDistance(m.AircraftLatitude, m.AircraftLongitude, FlightPlan.Wp.Lat[next], FlightPlan.Wp.Lon[next], 0);
        // The distance at take-off is kept beside the running one, as the starting value of the
        // leg to this waypoint.
        m.WaypointDistanceStart = m.WaypointDistance;
        // The guard lists a plan reason once NPWDC exceeds its limit, so a count from before
        // take-off must be dropped here.
        m.NPWDC = 0;
        m.WaypointCheckTimer = 1620;
    }
    if (LogStages()) {
        if (m.PositionReportsRequired)
            LogF("Stage: OFF %s - TOC needed within %d minutes.", m.OffText, m.TocLimitMinute - m.FlightMinutes);
        else
            LogF("Stage: OFF %s", m.OffText);
        if (OpenFlight.GateNumber > 0) LogF("GI: %d", OpenFlight.GateNumber);
    }
    DumpFlightState("OFF", 4);
    return 1;
}

int SOnT(int flag) {
    MonitorState& m = Monitor;
    // A touchdown needs a recorded OFF time and a height of at least 100 reached since block-out,
    // which keeps bumps and short hops on the runway from counting as a landing.
    if (m.OffText[0] == 0 || m.MaxAGL < 100) return 0;
    // Both countdowns restart before the stage test, so each further ground contact that reaches
    // this point renews them, even when it records no new touchdown.
    m.OnCountdowns[0] = m.OnCountdowns[1] = 58;
    // Only stage 4 gives way to a touchdown. After the first contact the stage is 5, so a bounce
    // keeps the first contact's figures unless SOfT has gone back to 4.
    if (ActualStage != 4) {
        LogMessage(flag ? "SOnT(TRUE) called" : "SOnT(FALSE) called");
        return 0;
    }
    m.TouchdownVS = GetVS();
    const int ilg = SaturateInt(ReadA("(A:G FORCE,Gforce)") * 10000);
    int g = GetGForce();
    const int larger = g > 10200 ? g : 10200;
    // The spread is never below 20000. With g at 10050 and a reading of 1.3 G, ilg is 13000,
    // larger is 10200 and the spread of 2800 becomes 20000; g is then Random(20000) + 10200. A g
    // of 14000 would be kept as measured.
    int gfd = std::abs(ilg - larger);
    if (gfd < 20000) gfd = 20000;
    // The simulator's G at touchdown often reads near 1.0; take a plausible
    // value from the measured spread instead.
    if (g <= 10200) g = Random(gfd) + 10200;
    m.TouchdownG = g;
    ActualStage = Stage = 5;
    if (LogStages()) LogF("Stage+: A=%d", ActualStage);
    m.TouchdownLatitude = m.AircraftLatitude;
    m.TouchdownLongitude = m.AircraftLongitude;
    m.TouchdownIas = static_cast<int>(m.IAS);
    // Pitch and bank are kept in hundredths, so 2.5 becomes 250; the landing limits compared below
    // must be in the same scale. The airspeed above is cut to whole units, not rounded.
    m.TouchdownPitch = SaturateInt(GetPitch() * 100);
    m.TouchdownBank = GetBank() * 100;
    m.TouchdownWeight = GetTotalWeight();
    // With flag 0 the stage and touchdown figures are taken, but the ON time and fuel, the page
    // and the passenger handover are left out.
    if (flag) {
        // In an emergency the page the captain is on stays up instead of being replaced.
        if (!EmergencyDeclared) {
            SetPage(23);
            RenderPage();
        }
        TakeZulu(m.OnStamp);
        BlockText(m.OnStamp, m.OnText, sizeof m.OnText);
        m.OnMinute = m.FlightMinutes;
        m.OnFuel = FuelPounds();
        if (LogStages()) {
            LogF("ON V:%d(%d), K:%d, P:%d, B:%d, G:%d, ILG:%d, GFD:%d, GT:%d, GC:%d, L:%s", m.TouchdownVS,
                 m.VsAverage, m.TouchdownIas, m.TouchdownPitch, m.TouchdownBank, m.TouchdownG, ilg, gfd,
                 m.GoAroundWords[0], m.GoAroundWords[1], m.OnText);
            LogGFTs();
        }
        DumpFlightState("ON", 12);
        CheckToZap();
        const int pax = OpenFlight.PAX;
        if (CurrentFlight.RouteIcaos[0][0]) {
            // When RouteIcaos has an entry, part of the load stays aboard: of 120 passengers, 60 -
            // Random(30). The clamp below keeps the count from going negative.
            m.PassengersStaying = pax / 2 - Random(pax / 4);
            if (m.PassengersStaying < 0) m.PassengersStaying = 0;
            SetGSXCrew(0, 0, 0);
        } else {
            m.PassengersStaying = 0;
            SetGSXCrew(0, 0, 1);
        }
        // Only those leaving are handed over: 120 aboard with 40 staying gives 80.
        SetGSXPax(pax - m.PassengersStaying);
        // The service's deboarding counts from 0: left as the boarding ended,
        // its counter's restart rule would add the boarded total to it.
        ClearGsxPassengerCounters();
        DisabledHook();
    }
    const int notams = QueueNotams(CurrentFlight.Destination, "ARRV", 50);
    if (notams < 0)
        LogMessage("No NOTAM data available.");
    else if (notams == 0)
        LogMessage("No NOTAMs listed.");
    else
        LogF("%d NOTAMs received.", notams);
    // The save after landing is allowed only for a normal arrival: no emergency or damage, gear
    // down, and bank and pitch within limits. A sink rate of -1199 still passes, -1200 does not.
    if (!EmergencyDeclared && !m.AircraftDamage && GetGear() == 1 && m.TouchdownVS >= -1199 &&
        std::abs(m.TouchdownBank) <= Options.LandingMaxBank && std::abs(m.TouchdownPitch) <= Options.LandingMaxPitch)
        m.AfterLandingSave = 1;
    return 1;
}

void LogGFTs() {
    const MonitorState& m = Monitor;
    char line[512] = "GFTs:";
    for (int i = 0; i < GSampleSlots; ++i) {
        char part[32];
        std::snprintf(part, sizeof part, " %d: %d", i, m.GSamples[i]);
        // The third argument of strncat is the room left, less one for the terminating zero that
        // it adds itself. Samples that no longer fit are cut off and the log line stays within its
        // 512 bytes.
        std::strncat(line, part, sizeof line - std::strlen(line) - 1);
    }
    LogMessage(line);
}
