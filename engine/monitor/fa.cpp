// The flight attendants' announcements through the flight, the passengers'
// comfort samples, and the crew's share of the slow block and of the
// departure reset.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/career.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/emergency.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/ramp.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"

using namespace mon;


// The result is a reference, so callers test and set the flag through the same call. The descent
// and landing marks each use one flag for two clips, which keeps the second variant from following
// the first. A mark without a case indexes Crew.Announced directly and must lie within that array.
int& AnnouncementMade(FaMark mark) {
    // The announcements of the attendant group are its flags, so the group's
    // set and reset reach them; the rest are the crew's own marks.
    switch (mark) {
    case FAM_TNIGHT: return Callouts.Fa[FA_TNIGHT];
    case FAM_TCLIMB: return Callouts.Fa[FA_TCLIMB];
    case FAM_DEVCON: return Callouts.Fa[FA_DEVCON];
    case FAM_SERVEN: return Callouts.Fa[FA_SERVEN];
    case FAM_DESCENT: return Callouts.Fa[FA_DESNOB];
    case FAM_LANDING: return Callouts.Fa[FA_NIGLND];
    case FAM_DIVERT: return Callouts.Fa[FA_DIVERT];
    case FAM_ABOARD: return Callouts.Fa[FA_ABOARD];
    case FAM_UNLOAD: return Callouts.Fa[FA_UNLOAD];
    case FAM_ALLOFF: return Callouts.Fa[FA_ALLOFF];
    case FAM_ARRIVAL: return Callouts.Fa[FA_ARRIVL];
    case FAM_APOLGY: return Callouts.Fa[FA_APOLGY];
    case FAM_SAFETY: return Callouts.Fa[FA_SAFETY];
    case FAM_TAKEOF: return Callouts.Fa[FA_TAKEOF];
    case FAM_TOABRT: return Callouts.Fa[FA_TOABRT];
    default: return Crew.Announced[mark];
    }
}

// The option and the aircraft's own switch must both leave a phase's announcements on.
bool PreflightAnnouncements() { return Options.DisableFaPreflight == 0 && AcConfig.Disable_FA_Preflight != 1; }
bool PostflightAnnouncements() { return Options.DisableFaPostflight == 0 && AcConfig.Disable_FA_Postflight != 1; }

namespace {

constexpr int FaVA = 1;
constexpr int BoardingCompleteExitReason = 14;

int Passengers() { return Plan.PaxCount; }
bool HasCabinSigns() { return Plane.PlaneSeatBeltSwitch > 0 || Monitor.HasBeltSign; }
// The combi option lifts the flight type condition only; attendants and passengers are still
// required.
bool PaxFlightWithAttendants() {
    return (FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi) && Plane.PlaneAttendants > 0 && Passengers() > 0;
}
bool Preflight() { return PreflightAnnouncements(); }
bool Inflight() { return Options.DisableFaInflight == 0 && AcConfig.Disable_FA_Inflight != 1; }
bool Postflight() { return PostflightAnnouncements(); }

// A once-per-flight announcement made on its nth counted run.
bool Due(FaMark mark, int counter, int runs) {
    CrewFlightState& c = Crew;
    // A mark already made returns before the counter moves. With runs at 7, six calls return false
    // and the seventh returns true. Callers put their own conditions ahead of this call, so runs
    // are counted only while those hold. The mark is set here whether or not the clip is allowed
    // to play, so an announcement that is switched off is used up and not held back for later.
    if (AnnouncementMade(mark)) return false;
    if (++c.FaRuns[counter] < runs) return false;
    c.FaRuns[counter] = 0;
    AnnouncementMade(mark) = 1;
    return true;
}

void Fa(const char* clip, bool allowed) {
    if (allowed) PlayFA(clip, "", 0, FaVA);
}
void Fai(const char* clip, bool allowed) {
    if (allowed) PlayFAI(clip, "", 0, 0);
}

// Exits still open when boarding is complete are closed by the crew, all
// three groups, before the announcement; the door action is then done.
void CloseExitsBeforeBoardingComplete() {
    EmergencySequenceState& q = EmergencySequence;
    if (!Options.CrewOperatesDoors || !Airline.CrewDoExits || q.DoorActionDone) return;
    const ExitControlState& x = Exits;
    // The crew acts only with no exit command pending, exits that work, and a first chart entry of
    // 1 for all three groups.
    if (x.TheCommandForExits == -1 && !Plane.PlaneExitsInop && x.ChartExitmapPAX[0] == 1 &&
        x.ChartExitmapCargo[0] == 1 && x.ChartExitmapOther[0] == 1) {
        // The exits are read afresh so that the test below does not rest on an older state.
        ReadExits();
        if (Getters.ORVO_AnyExitOpen != 0) CAE(1, 1, 1, x.ExitCloseValue, BoardingCompleteExitReason);
    }
    // This is set even when nothing had to be closed, so the doors get one attempt.
    q.DoorActionDone = 1;
}

// Boarding moves through LoadSequence: 1 leads to the announcement here and on to 2, 3 allows the
// music, and 4 means everyone is aboard. Most items wait a few runs on a slot of their own in
// FaRuns, so two items must not be given the same slot.
void OnGroundAnnouncements() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    // The number of runs to wait is drawn anew on each run, so the delay varies from flight to
    // flight.
    if (Boarding.LoadSequence == 1 && ++c.FaRuns[0] > 1 + Random(3)) {
        c.FaRuns[0] = 0;
        Boarding.LoadSequence = 2;
        // Boarding goes on either way; the announcement is the group's flag.
        if (!Callouts.Fa[FA_AREADY]) {
            Callouts.Fa[FA_AREADY] = 1;
            Fa("AREADY", true);
        }
        // A result of 0 means the greeting was already given today. LogComment records it, so a
        // second flight on the birthday stays without one.
        const int d = DaysSinceComment(1, "BIRTHD");
        if (IsBirthday() && d != 0) {
            PlayFAI("BIRTHD", "", 0, 1);
            LogComment(1, "BIRTHD");
            LogF("Birthday Greeting called for, d = %d", d);
        } else {
            LogF("No Birthday Greeting called for, d = %d", d);
        }
    }
    // Music while boarding; started once, a playing track is left alone.
    if (Boarding.LoadSequence == 3 && FlightType == FLIGHT_TYPE_PAX && Airline.MusicBoard && !m.MusicPlaying &&
        !AnnouncementMade(FAM_BOARDMUSIC)) {
        AnnouncementMade(FAM_BOARDMUSIC) = 1;
        PickMusicTrack(1, 0);
        LogMessage("StartMusic(1, #1 nodelay)");
    }
    const bool boarded = Boarding.LoadSequence == 4 && InterfaceState.Ground.BOARDING != 4 &&
                         InterfaceState.Ground.BOARDING != 5 && !AnnouncementMade(FAM_ABOARD);
    // The exits are closed on the first run after boarding, while the announcement waits for the
    // fourth, so the doors are dealt with before the cabin hears that boarding is complete.
    if (boarded) CloseExitsBeforeBoardingComplete();
    if (boarded && ++c.FaRuns[1] >= 4) {
        AnnouncementMade(FAM_ABOARD) = 1;
        Fa("ABOARD", Preflight());
        if (m.MusicPlaying) {
            StopMusic(8);
            LogMessage("StopMusic(8) ABOARD");
        }
        // The mark is set even when preflight announcements are off; silence in the cabin does not
        // hold up the steps that wait for it.
        c.BoardingCompleteMark = 1;
    }
    if (m.TimeOfDay == 3 && m.TakeoffAlertGiven && !AnnouncementMade(FAM_TCLIMB) && Due(FAM_TNIGHT, 10, 11))
        Fa("TNIGHT", Preflight());
    // The request stays up for three runs and is then cleared. The marks that report the cabin
    // ready are set whether or not the clip is allowed.
    if (ActualStage == 3 && c.TakeoffPrepRequest && ++c.FaRuns[2] >= 3) {
        c.FaRuns[2] = 0;
        Fai("TAKEOF", Preflight());
        m.TakeoffAlertGiven = 1;
        c.TakeoffReadyMark = 1;
        c.TakeoffPrepRequest = 0;
        c.CabinSecuredTrigger = 1;
        if (m.MusicPlaying) {
            StopMusic(8);
            LogMessage("StopMusic(8) TAKEOFF");
        }
    }
    if (m.MaxAGL < 100 && ActualStage == 3) {
        // Engine types 1 and 5 are the turbines. Their roll begins above 80 and counts as aborted
        // below 50; for the others it is 50 and 20. The gap of 30 keeps small speed changes from
        // switching between the two.
        const double watch = (SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5) ? 80 : 50;
        if (!c.TakeoffRollMark && GroundSpeed > watch) {
            c.TakeoffRollMark = 1;
            m.RefuelStopShown = 0;
            m.MaxAGL = 0;
        } else if (c.TakeoffRollMark && GroundSpeed < watch - 30) {
            c.TakeoffRollMark = 0;
            Fai("TOABRT", true);
            m.TakeoffAlertGiven = 0;
            // The speed calls are made due again, so a second take-off attempt gets the full set.
            for (int f : {FO_SPD80C, FO_SPDV1C, FO_SPDV1R, FO_SPDVRC, FO_SPDV2C}) Callouts.Fo[f] = 0;
            Phase.SpeedCalloutsComplete = 0;
        }
    }
    if (ActualStage == 5 && GroundSpeed < 25 && !EmergencyDeclared) {
        // The distance to the destination is asked for once and the answer kept, so the clip and
        // the music chosen seven runs later rest on the same result.
        if (!c.ArrivalChecked) {
            c.ArrivalChecked = 1;
            c.AwayFromDestination = CheckAwayFromAirport(CurrentFlight.Destination) != 0;
        }
        if (Due(FAM_ARRIVAL, 3, 7)) {
            // Away from the destination the stop is announced as a refuelling stop whatever the
            // options say. After an accepted diversion no arrival clip is played at the
            // destination.
            if (c.AwayFromDestination) Fa("REFUEL", true);
            else if (!Requests.DiversionAccepted) Fa("ARRIVL", Postflight());
            if (Airline.MusicTaxi && FlightType == FLIGHT_TYPE_PAX && !m.MusicPlaying) {
                PickMusicTrack(2, 0);
                LogMessage(c.AwayFromDestination ? "StartMusic(2, #2)" : "StartMusic(2, #1)");
            }
        }
    }
    if (ActualStage == 7) {
        if (Due(FAM_UNLOAD, 4, 3)) Fai("UNLOAD", Postflight());
        if (Boarding.UnloadingFinished && Due(FAM_ALLOFF, 5, 3)) Fa("ALLOFF", true);
    }
}

// After a rough flight the attendants apologise at the gate.
void Apology() {
    if (ActualStage != 7) return;
    char letters[16] = "";
    const OpenFlightValues& f = OpenFlight;
    // The flag is tested first so that the flight is not scored again on every run once the
    // apology is made. A score below 10 must be found on 19 runs before the clip plays.
    if (!AnnouncementMade(FAM_APOLGY) &&
        EvalCondition(f.Special, f.PAX, f.MinG, f.MaxG, f.LandSpeed, f.AltMins, f.Code, letters) < 10 &&
        Due(FAM_APOLGY, 11, 19))
        Fai("APOLGY", Postflight());
}

void AirborneAnnouncements() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    const int psa = m.PaxServiceAltitude;
    if (!AnnouncementMade(FAM_TCLIMB) && AirPhase == 1 && m.AGL > psa) {
        AnnouncementMade(FAM_TCLIMB) = 1;
        Fa("TCLIMB", Inflight());
    }
    if (!AnnouncementMade(FAM_DEVCON) && OpenFlight.OutYear >= 2005 &&
        (SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5) && m.Altitude > 10300 && m.AGL > 5000) {
        AnnouncementMade(FAM_DEVCON) = 1;
        Fa("DEVCON", Inflight());
    }
    if (HasCabinSigns()) {
        const bool belts = GetBelts() != 0;
        // The two alternate: each clears the other's flag.
        int32_t& off = Callouts.Fa[FA_BLTOFF];
        int32_t& on = Callouts.Fa[FA_BLTSON];
        // Belts off is announced only above the service altitude, belts on at any height. Both use
        // slot 6, and since each clears the other's flag, every change of the sign can be
        // announced again.
        if (m.AGL > psa && !belts && !off && ++c.FaRuns[6] >= 3) {
            c.FaRuns[6] = 0;
            off = 1;
            on = 0;
            Fa("BLTOFF", Inflight());
        } else if (belts && !on && ++c.FaRuns[6] >= 3) {
            c.FaRuns[6] = 0;
            on = 1;
            off = 0;
            Fa("BLTSON", Inflight());
        }
    }
    const bool descending = AirPhase == 3;
    if (descending && m.AGL < psa + 1000 && m.Altitude < psa && !AnnouncementMade(FAM_SERVEN)) {
        // The request is renewed on each run until the mark is made, and the mark needs
        // ServiceState 1. If no service is in that state, nothing is announced.
        c.ServiceRequest = 4;
        if (c.ServiceState == 1) {
            AnnouncementMade(FAM_SERVEN) = 1;
            Fa("SERVEN", true);
        }
    }
    // The sign of the service code is ignored. With a service altitude of 10000 and a code of -3,
    // the descent announcement comes due below 3000 + 10000 + 1000 = 14000 feet above the ground.
    const int serviceHeight = std::abs(DumpIn.CabinService.Code) * 1000 + psa + 1000;
    if (descending && !AnnouncementMade(FAM_DESCENT) && (m.AGL < serviceHeight || Phase.DescentStarted) &&
        ++c.FaRuns[7] >= 11) {
        AnnouncementMade(FAM_DESCENT) = 1;
        // A minute noted earlier is kept, while the fuel is always taken now. Both are stored
        // before the state is dumped.
        if (c.TodMinute == 0) c.TodMinute = m.FlightMinutes;
        c.TodFuel = static_cast<int>(m.FuelGallons);
        DumpFlightState("TOD 2", EVENT_TOD);
        FlightInit.SpeedWaiver = 0;
        if (HasCabinSigns()) {
            Fa(GetBelts() ? "DESNOB" : "DESBLT", Inflight());
        } else {
            Fa("DESNOB", Inflight());
            AnnouncementMade(FAM_TCLIMB) = AnnouncementMade(FAM_DEVCON) = 1;
        }
    }
    if (c.LandingPrepRequest && !AnnouncementMade(FAM_LANDING)) {
        // The earlier announcements are marked as made too, so a climb or descent clip that never
        // came due cannot follow the landing one.
        AnnouncementMade(FAM_LANDING) = AnnouncementMade(FAM_DESCENT) = AnnouncementMade(FAM_TCLIMB) = AnnouncementMade(FAM_DEVCON) = 1;
        Fa(m.TimeOfDay == 3 ? "NIGLND" : "DAYLND", Inflight());
        c.LandingPrepRequest = 0;
        c.LandingPrepMark = 1;
    }
    if (Requests.DiversionAccepted && Due(FAM_DIVERT, 8, 11)) Fa("DIVERT", Inflight());
    // Replies share one counter; the first due one is made on the 4th run.
    struct Reply {
        int* mark;
        const char* clip;
    };
    const Reply replies[] = {{&c.BelowPsaMark, "NOSERV"}, {&c.ResumeWish, "TURBUL"}, {&c.StartMark, "SERVST"},
                             {&c.TurbInterruptMark, "SERVSU"}};
    // A go-around goes ahead of the replies: while it waits for its fourth run the function
    // returns early, and the replies keep their marks.
    if (m.GoAroundCount > 0 && !Callouts.GoAroundsAnnounced) {
        if (++c.FaRuns[9] >= 4) {
            c.FaRuns[9] = 0;
            Callouts.GoAroundsAnnounced = 1;
            Fai("GOARND", true);
        }
        return;
    }
    // The order of the table is the priority. Only the first set mark is handled in a run, and the
    // counter starts over after each clip, so two waiting replies come out one after the other, at
    // least four runs apart.
    for (const Reply& r : replies) {
        if (!*r.mark) continue;
        if (++c.FaRuns[9] >= 4) {
            c.FaRuns[9] = 0;
            *r.mark = 0;
            Fa(r.clip, true);
        }
        break;
    }
}

void WelcomeAndSafety() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    int32_t& welcomed = Callouts.Fa[FA_WELCOM];
    if (ActualStage == 3 && !welcomed && Icing.DepartureCleared) {
        // The delay counts runs, and only those in stage 3 with the departure cleared. The
        // countdown to the safety briefing starts with the welcome, so the briefing cannot come
        // first.
        if (--m.WelcomeDelay < 1) {
            welcomed = 1;
            c.SafetyCountdown = 7 + Random(7);
            Fai("WELCOM", Preflight());
        }
    }
    if (welcomed && Airline.MusicTaxi && Icing.DepartureCleared && !m.TakeoffAlertGiven && !m.MusicPlaying &&
        !AnnouncementMade(FAM_TAXIMUSIC)) {
        AnnouncementMade(FAM_TAXIMUSIC) = 1;
        PickMusicTrack(2, 0);
        LogMessage("StartMusic(2, #3)");
    }
    // Block-in clears the safety flag with the first officer's group while
    // the welcome stays said: after the landing no briefing is due.
    if (welcomed && !AnnouncementMade(FAM_SAFETY) && ActualStage < 5 && PushbackState == 0 &&
        --c.SafetyCountdown < 1) {
        AnnouncementMade(FAM_SAFETY) = 1;
        // The most specific recording is tried first: airline with type, then airline, then type,
        // and last the general jet or propeller clip. With preflight announcements off nothing is
        // tried, yet the demonstration still counts as done.
        if (Preflight() && !PlaySafetyVariant(Airline.Code, AcConfig.Type) && !PlaySafety(Airline.Code) &&
            !PlaySafety(AcConfig.Type)) {
            const bool turbine = SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5;
            PlayFAI(Plane.PlanePressurized && turbine ? "SAFJET" : "SAFPRP", "", 0, 0);
        }
        m.SafetyDemoDone = 1;
        // The briefing stands in for the belts-on announcement, so that one is not repeated after
        // take-off and the next one due is belts off.
        Callouts.Fa[FA_BLTSON] = 1;
        Callouts.Fa[FA_BLTOFF] = 0;
    }
}

}  // namespace

void AttendantSlowSteps() {
    if (AirlineMode != 1 || !PaxFlightWithAttendants()) return;
    WelcomeAndSafety();
    // The apology is made offline and after an emergency too.
    if (!EmergencyDeclared && OpenFlight.EmergencyState < 1 && !OfflineMode) {
        // The airborne set needs both the air and stage 4. In any other combination the ground set
        // runs, and its own stage tests decide what is due.
        if (Monitor.OnGround || ActualStage != 4) OnGroundAnnouncements();
        else AirborneAnnouncements();
    }
    Apology();
}

void ComfortStep() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    if (AirlineMode != 1 || !PaxFlightWithAttendants()) return;
    // One run in 90 takes a sample. Offline the counter keeps growing without being cleared, so
    // the first run back online samples at once.
    if (++c.ComfortRuns <= 89 || OfflineMode) return;
    c.ComfortRuns = 0;
    if (!m.OnGround) {
        c.CabinRateSum += c.CabinRate;
        if (++c.CabinRateCount >= 40) {
            c.CabinRateAverage = c.CabinRateSum / c.CabinRateCount;
            c.CabinRateSum = c.CabinRateCount = 0;
            // The average is signed, so climbs and descents within the 40 samples cancel out:
            // +1200 and -1200 in equal parts give 0, and a steady -1000 brings the complaint.
            if (std::abs(c.CabinRateAverage) > 950 && !EmergencyDeclared) m.CabinRateComplaint = 1;
        }
        const int t = GetCabinTemp();
        DumpIn.CabinTemperature = t;
        // From 18 to 26 degrees the cabin is comfortable, and one such sample clears the count, so
        // 40 samples in a row outside the range are needed.
        if (t > 26 || t < 18) {
            if (++c.CabinTempSamples >= 40 && !EmergencyDeclared) {
                c.CabinTempSamples = 0;
                m.CabinTempComplaint = 1;
            }
        } else {
            c.CabinTempSamples = 0;
        }
    }
    // The passengers judge the use of the sign only where the pilot can work it: not without
    // signs, with broken ones or when the first officer does it.
    if (!HasCabinSigns() || Plane.PlaneSeatBeltsInop || Airline.FoDoesBelt) return;
    const bool complainer = m.ComplainerAboard != 0;
    const int steady = complainer ? 250 : 350, offLimit = complainer ? 25 : 35, onLimit = complainer ? 49 : 69;
    const bool on = GetBelts() != 0;
    if (m.OnGround) {
        c.BeltOnSamples = c.BeltOffSamples = 0;
        if (GroundSpeed > 5 && !on) m.NoBeltOnSign = 1;
    } else if (on) {
        c.BeltOffSamples = 0;
        // Only an unbroken run of calm cruise samples counts towards the complaint about belts
        // left on; any other sample starts it over.
        if (AirPhase == 2 && c.TurbulenceLevel == 0 && c.SteadyDuration > steady) ++c.BeltOnSamples;
        else c.BeltOnSamples = 0;
        if (c.BeltOnSamples > onLimit && complainer) m.NoBeltOffSign = 1;
    } else {
        c.BeltOnSamples = 0;
        // Calm samples do not clear this count, so separate spells of turbulence add up until the
        // sign goes on or the aircraft is on the ground. The consequence also waits for
        // SteadyDuration to pass 15.
        if (c.TurbulenceLevel >= 2) ++c.BeltOffSamples;
        if (c.BeltOffSamples > offLimit && c.SteadyDuration > 15) {
            c.Gasp = 1;
            c.BeltOffSamples = 0;
            m.NoBeltOnSign = 1;
            // An injury is decided once, while the field is still 0. It becomes 2 on about one
            // draw in five and 1 otherwise.
            if (c.TurbulenceLevel >= 3 && m.UnbeltedInjury == 0) {
                c.Scream = 1;
                m.UnbeltedInjury = Random(5) == 2 ? 2 : 1;
            }
        }
    }
}

// The first officer and the hazard calls run in every mode. Cabin service needs airline mode,
// passengers and no emergency, and the attendants' step makes its own tests.
void CrewSlowSteps() {
    FirstOfficerSlowSteps();
    HazardCallSteps();
    // The emergency sequence takes the cabin over from any emergency state on.
    const bool emergency = EmergencyDeclared || OpenFlight.EmergencyState >= 1;
    if (AirlineMode == 1 && !emergency && !OfflineMode && Plane.PlaneAttendants > 0 &&
        (FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi) && Passengers() > 0)
        CabinServiceStep();
    AttendantSlowSteps();
}

void ResetCrewFlight() {
    CrewFlightState& c = Crew;
    // The cabin model, the background sound and the crew presence outlive a
    // departure reset; the rest is the flight's. The model restarts from the
    // gate: only its started mark and highest phase go.
    const int cabinAlt = c.CabinAltitude, cabinRate = c.CabinRate, cabinTarget = c.CabinTarget;
    const int provides = c.InterfaceProvides, failed = c.PressurisationFailed;
    const int bg = c.BackgroundPlaying, bgOpen = c.BackgroundOpenDoor;
    const int cs = c.CopilotStashed, sc = c.StashedCopilot, as = c.AttendantsStashed, sa = c.StashedAttendants;
    // The whole structure starts over, so a field that must outlive the reset has to be both saved
    // above and restored below. The announcement flags kept in Callouts are not part of it, which
    // is why they are cleared separately.
    c = CrewFlightState{};
    // The departure reset makes every once-per-flight announcement due again.
    for (int k = 0; k <= FAM_ARRIVALMUSIC; ++k) AnnouncementMade(static_cast<FaMark>(k)) = 0;
    // So are the first officer's calls that are the first officer group's
    // flags; the clearance call is not: the clearance came before the
    // block-out and is called once a flight.
    for (int f : {FO_SPD80C, FO_SPDV1C, FO_SPDV1R, FO_SPDVRC, FO_SPDV2C, FO_TAXISP, FO_PAXBNK, FO_PAXCLB, FO_PAXDES,
                  FO_LGTLNU, FO_LGTLND, FO_TRANSD, FO_TRANSU, FO_TRBIGN})
        Callouts.Fo[f] = 0;
    // And the attendants' belt announcements and welcome.
    for (int f : {FA_BLTOFF, FA_BLTSON, FA_WELCOM}) Callouts.Fa[f] = 0;
    c.CabinAltitude = cabinAlt;
    c.CabinRate = cabinRate;
    c.CabinTarget = cabinTarget;
    c.InterfaceProvides = provides;
    c.PressurisationFailed = failed;
    c.BackgroundPlaying = bg;
    c.BackgroundOpenDoor = bgOpen;
    c.CopilotStashed = cs;
    c.StashedCopilot = sc;
    c.AttendantsStashed = as;
    c.StashedAttendants = sa;
    // Both ends start at 10000, which is 1 G, so the first sample to either side widens the
    // window.
    c.WindowMinG = c.WindowMaxG = 10000;
    // A limit outside 25 to 60 is replaced, not clamped: 60 is kept, while 61 becomes 30.
    const int sbl = Options.ServiceBaseLimit >= 25 && Options.ServiceBaseLimit <= 60 ? Options.ServiceBaseLimit : 30;
    c.ServiceLimit = sbl;
    c.AutoServiceInterval = Airline.AutoService > 0 ? Airline.AutoService : 10;
    // The passenger count comes from the plan, so the plan must be filled in before this reset
    // runs.
    c.PassengersNotServed = Passengers();
}

void ResetMonitorFlightFlags() {
    ResetCrewFlight();
    ResetFlightRuleFlags();
    ResetWeatherHoldFlags();
    ResetHazardCalls();
}
