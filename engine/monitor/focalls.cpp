// The first officer's calls of the slow block: speed, taxi speed, bank,
// steep climbs and descents with passengers, the seat-belt sign, the
// departure clearance and the cabin-secure report; the landing-light and
// transition-altitude reminders; the greeting, the announcements and the
// cabin-service commands picked on the device.
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"

using namespace mon;

namespace {

int Passengers() { return Plan.PaxCount; }
// Either source is enough, the aircraft's own switch setting or the sign found by the monitor.
bool HasCabinSigns() { return Plane.PlaneSeatBeltSwitch > 0 || Monitor.HasBeltSign; }
bool CabinEmergencyInProgress() { return Monitor.CabinEmergencyKind != 0; }

// Plays a call and sets AttentionCallMark. The greeting, the announcements and the command replies
// use PlayFO directly and leave that mark alone.
void Fo(const char* clip, int va = 7) {
    PlayFO(clip, "", 0, va);
    Crew.AttentionCallMark = 1;
}

// Each sign is read first, and its call is made only when it is off.
void BeltsOn(int beltReason, int smokeReason) {
    if (!GetBelts()) TB(beltReason);
    if (!GetSmoking(0)) TS(smokeReason);
}

void SeatBelts() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    if (OfflineMode || !HasCabinSigns() || Plane.PlaneSeatBeltsInop || Passengers() <= 0) return;
    const bool foDoes = Airline.FoDoesBelt != 0;
    // Read once, so both uses of signal below judge the sign as it was at the start of the run.
    const bool belts = GetBelts() != 0;
    // Where the airline has the first officer work the sign, it is handled each time it is found
    // off. Otherwise, or during a cabin emergency, PAXBLT is called once and BeltDone keeps it
    // from repeating.
    auto signal = [&](int beltReason, int smokeReason) {
        if (belts) return;
        if (foDoes && !CabinEmergencyInProgress()) {
            TB(beltReason);
            if (!GetSmoking(0)) TS(smokeReason);
            c.BeltDone = 1;
        } else if (!c.BeltDone) {
            Fo("PAXBLT");
            c.BeltDone = 1;
        }
    };
    // Turbulence or an emergency takes precedence over the descent, so at most one signal is given
    // in a run. With a service altitude of 10000 the descent case applies below 12000 ft above
    // ground.
    if (Crew.TurbulenceLevel >= 2 || EmergencyDeclared) signal(6, 3);
    else if (ActualStage >= 2 && AirPhase == 3 && m.AGL < m.PaxServiceAltitude + 2000) signal(7, 4);
    if (!m.OnGround && m.AGL > m.PaxServiceAltitude && AirPhase != 3 && Crew.TurbulenceLevel == 0) {
        // Relief needs 51 smooth runs in a row above the service altitude; one run outside these
        // conditions starts the count again. Clearing BeltDone lets a later PAXBLT call be made.
        if (++c.CruiseReliefRuns > 50) {
            c.CruiseReliefRuns = 0;
            c.BeltDone = 0;
            if (GetBelts() && foDoes && !CabinEmergencyInProgress()) TB(8);
        }
    } else {
        c.CruiseReliefRuns = 0;
    }
    // The count is the last operand, so it grows only in runs where the sign is still to be done,
    // and the call comes on exactly the third.
    if (foDoes && ActualStage >= 2 && !c.BeltDone && ++c.GroundBeltRuns == 3) {
        Fo("GRDBLT");
        c.BeltDone = 1;
        BeltsOn(9, 5);
    }
}

void FirstOfficerCalls() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    // The call comes just ahead of the limit: with a limit of 250 it is made above 245, and only
    // below 10000 ft indicated.
    if (!m.OnGround && FlightRules.SpeedLimitSuspended != 1 && !c.SpdWrnDone && m.IAS > SpeedLimitCheckSpeed() - 5 &&
        m.IndicatedAltitude < 10000) {
        c.SpdWrnDone = 1;
        Fo("SPDWRN");
        LogF("Spd:%f IAS (%f GS) Alt:%d", m.IAS, GroundSpeed, m.IndicatedAltitude);
    }
    // Warns above 8 under the taxi limit, so above 22 for a limit of 30. A known runway or a
    // throttle of 40 percent or more rules the call out, which keeps it from sounding on a takeoff
    // roll.
    if (m.OnGround && ALP != 2 && !m.TakeoffAlertGiven && Phase.RunwayIndex < 0 && !Callouts.Fo[FO_TAXISP] &&
        GroundSpeed > DeparturePages.TaxiSpeedLimit - 8 && Phase.ThrottlePercent < 40) {
        Callouts.Fo[FO_TAXISP] = 1;
        Fo("TAXISP");
    }
    if (Passengers() > 0 && !OfflineMode && !Callouts.Fo[FO_PAXBNK] && m.Bank > 35) {
        Callouts.Fo[FO_PAXBNK] = 1;
        Fo("PAXBNK");
    }
    if (!OfflineMode && !Plane.PlanePressurizedInop && !Plane.PlanePressurized && Passengers() > 0 &&
        !EmergencyDeclared) {
        // Only unpressurised aircraft with passengers are watched here. The rate must hold for
        // four runs in a row, as one run below 1000 ft a minute sets the count back to 0.
        c.ClimbRuns = m.VerticalSpeed >= 1000 ? c.ClimbRuns + 1 : 0;
        c.DescentRuns = m.VerticalSpeed <= -1000 ? c.DescentRuns + 1 : 0;
        if (c.ClimbRuns >= 4 && !Callouts.Fo[FO_PAXCLB]) {
            Callouts.Fo[FO_PAXCLB] = 1;
            Fo("PAXCLB");
        }
        if (c.DescentRuns >= 4 && !Callouts.Fo[FO_PAXDES]) {
            Callouts.Fo[FO_PAXDES] = 1;
            Fo("PAXDES");
        }
    }
    SeatBelts();
    // The counter stands last in the condition, so it moves only while the clearance is there and
    // the call is still open. The call falls on the third such run.
    if (Icing.DepartureCleared && !Callouts.Fo[FO_CLRDEP] && ++c.ClrDepRuns == 3) {
        Callouts.Fo[FO_CLRDEP] = 1;
        Fo("CLRDEP", 10);
    }
    if (DeIcing.DeIceState == 0 && ActualStage == 2 && Crew.BoardingCompleteMark && !m.RefuelStopShown &&
        !c.SecureDone && ++c.SecureRuns == 3) {
        const bool turbine = SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5;
        // SECJET needs both a pressurised cabin and engine type 1 or 5; other aircraft get SECPRP.
        Fo(Plane.PlanePressurized && turbine ? "SECJET" : "SECPRP", 10);
        c.SecureDone = 1;
        c.CabinReportMark = 1;
    }
}

// Without a positive altitude in the profile, 10000 ft applies.
int LightsAltitudeOfFlight() { return ProfileVals.LightsAltitude > 0 ? ProfileVals.LightsAltitude : 10000; }

// The marks note the climb whoever is in the right seat: the calls read them later.
void ClimbMarks() {
    const MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    const int llaf = LightsAltitudeOfFlight();
    const int ta = Phase.DestinationTransitionLevel;
    const int ind = m.IndicatedAltitude;
    // The mark goes from 0 to 1 at the altitude and to 2 past the grace margin, and is not lowered
    // here in a descent. For 10000 ft, 10001 gives 1 and 10501 gives 2; a jump straight to 10600
    // passes both steps in one run.
    if (ind > llaf && c.LightsAltitudePassed == 0) {
        c.LightsAltitudePassed = 1;
        LogF("Landing Lights Trigger Altitude reached = A(%d) / I(%d) : %d", m.Altitude, ind, m.LandingLights);
    }
    // A transition altitude of 0 means none is known, and both transition marks stay as they are.
    if (ta > 0 && ind > ta && c.TransitionPassed == 0) {
        c.TransitionPassed = 1;
        LogF("Transition Altitude reached = A(%d) / I(%d) : %d", m.Altitude, ind, GetBaro());
    }
    if (ind > llaf + 500 && c.LightsAltitudePassed != 2) {
        c.LightsAltitudePassed = 2;
        LogF("Landing Lights Grace Altitude reached = A(%d) / I(%d) : %d", m.Altitude, ind, m.LandingLights);
    }
    if (ta > 0 && ind > ta + 700 && c.TransitionPassed != 2) {
        c.TransitionPassed = 2;
        LogF("Transition Altitude Grace Altitude reached = A(%d) / I(%d) : %d", m.Altitude, ind, GetBaro());
    }
}

void LightsAndTransition() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    const int llaf = LightsAltitudeOfFlight();
    const int ta = Phase.DestinationTransitionLevel;
    const int ind = m.IndicatedAltitude;
    const bool discovery = Options.EnableDiscoveryLogging != 0;
    if (Airline.PolicyLights && !Plane.PlaneLandingLightInop) {
        if (Airline.PolicyLightsOffAbove == 1 && ind >= llaf && !Callouts.Fo[FO_LGTLNU] && ++c.LightsOnRuns == 3) {
            // Marked even when the lights are already off, so switching them on later above the
            // altitude brings no reminder.
            Callouts.Fo[FO_LGTLNU] = 1;
            if (m.LandingLights) Fo("LGTLNU");
            if (discovery) LogF("Landing lights on.  LLA = %d, OA = %d / %d.", llaf, m.Altitude, ind);
        }
        // LightsAltitudePassed must be set, so a flight that never climbed past the altitude gets
        // no call on its descent.
        if (!m.OnGround && ActualStage == 4 && ind <= llaf && c.LightsAltitudePassed && !Callouts.Fo[FO_LGTLND] &&
            ++c.LightsOffRuns == 3) {
            Callouts.Fo[FO_LGTLND] = 1;
            if (!m.LandingLights) Fo("LGTLND");
            if (discovery) LogF("Landing lights off.  LLA = %d, OA = %d / %d.", llaf, m.Altitude, ind);
        }
        if (ActualStage == 3 && c.CabinSecuredTrigger && !c.LightsTakeoffDone && !m.LandingLights) {
            int left = 0, right = 0;
            GetFlaps(&left, &right);
            // Any one sign of a coming departure is enough: flaps out, a known runway or the
            // departure clearance.
            if ((left > 0 || Phase.RunwayIndex >= 0 || Icing.DepartureCleared) && ++c.LightsTakeoffRuns == 3) {
                Fo("LGTLND");
                c.LightsTakeoffDone = 1;
                c.LightsTakeoffRuns = 0;
                c.CabinSecuredTrigger = 0;
            }
        }
    }
    if (!Plane.PlaneBarometerInop && !Options.DisableStd && ta > 0) {
        // The descent call also needs the mark from the climb, so a flight that stayed below the
        // transition altitude hears nothing.
        if (ind <= ta && c.TransitionPassed && (AirPhase == 2 || AirPhase == 3) && !EmergencyDeclared &&
            !Callouts.Fo[FO_TRANSD] && ++c.TransDRuns == 3) {
            Callouts.Fo[FO_TRANSD] = 1;
            Fo("TRANSD");
            if (discovery) LogF("TA = %d, OA = %d / %d.", ta, m.Altitude, ind);
        }
        // With a transition altitude of 5000 the climb call can come from 5000 to 6999 ft. The
        // mark is set only when the call is made, so the setting is checked again on each run
        // inside this band.
        if (ind >= ta && ind <= ta + 1999 && AirPhase != 3 && !Callouts.Fo[FO_TRANSU]) {
            const int baro = GetBaro();
            // 1012 to 1014 counts as the standard setting of 1013 hPa.
            if ((baro < 1012 || baro > 1014) && !EmergencyDeclared) {
                Callouts.Fo[FO_TRANSU] = 1;
                Fo("TRANSU");
                if (discovery) LogF("TA = %d, OA = %d / %d.", ta, m.Altitude, ind);
            }
        }
    }
}

void Greeting() {
    CrewFlightState& c = Crew;
    const int kind = Callouts.GreetingPeriod;
    if (kind == 0) return;
    // A delay of 3 lets the greeting out on the fourth run. The delay is then zeroed, so a later
    // greeting does not wait.
    if (++c.GreetingRuns <= c.GreetingDelay) return;
    c.GreetingDelay = 0;
    if (!OfflineMode) {
        static const char* const Clips[] = {"GRTAFT", "GRTELY", "GRTMRN", "GRTAFT", "GRTNIG", "GRTLAT"};
        // Periods 1 to 5 index the table directly, and any other nonzero value falls back to
        // GRTAFT.
        PlayFO(kind >= 1 && kind <= 5 ? Clips[kind] : "GRTAFT", "", 0, 10);
    }
    // The request is used up in offline mode too, only without a sound.
    Callouts.GreetingPeriod = 0;
}

void AnnouncementsAndCommands() {
    MonitorState& m = Monitor;
    CrewFlightState& c = Crew;
    // An announcement may go out before the takeoff alert, from 2501 ft above ground until the top
    // of climb is reported, and from 1001 ft after that. It plays on the second run that
    // qualifies.
    if (c.AnnouncementRequest &&
        (!m.TakeoffAlertGiven || (!m.TocReported && m.AGL >= 2501) || (m.TocReported && m.AGL >= 1001)) &&
        ++c.AnnouncementRuns >= 2) {
        c.AnnouncementRuns = 0;
        char clip[16];
        // The request number becomes part of the clip name, so 3 plays ANNO3A.
        std::snprintf(clip, sizeof clip, "ANNO%dA", c.AnnouncementRequest);
        PlayFO(clip, "", 0, 30);
        c.AnnouncementRequest = 0;
    }
    // CommandRuns is shared: this block counts it down to the exits call, while the commands below
    // count it up to 2.
    if (Plane.PlaneExitsInop && ActualStage < 4 && !c.ExitsInopDone && c.CommandRuns > 0) {
        if (--c.CommandRuns < 1) {
            PlayFO("EXINOP", "", 0, 8);
            c.ExitsInopDone = 1;
            c.CommandRuns = 0;
        }
    }
    // A command picked on the device waits for the second run before it is carried out.
    if (!c.CabinCommand || ++c.CommandRuns < 2) return;
    c.CommandRuns = 0;
    static const char* const Clips[] = {"", "FASTRT", "FASUSP", "FARESU", "FANONE", "FAALOW", "FASTOP", "SRVTKO", "SRVLND"};
    const int cmd = c.CabinCommand;
    if (cmd >= 1 && cmd <= 8) {
        PlayFO(Clips[cmd], "", 0, 8);
        bool yes = true;
        // The reply is judged before ServiceProhibited is cleared below. Command 1 sets its
        // service request whether or not the cabin answers yes.
        if (cmd == 1)
            yes = !c.ServiceProhibited && c.ServiceState != 2 && !c.ServiceHeld && m.Altitude >= m.PaxServiceAltitude;
        if (yes) PlayFA("YESYES", "", 0, 1);
        if (cmd == 1) {
            c.ServiceRequest = 1;
            c.ServiceProhibited = 0;
        }
        if (cmd == 2) c.ServiceRequest = 2;
        if (cmd == 3) c.ServiceRequest = 1;
        if (cmd == 4) c.ServiceProhibited = 1;
        if (cmd == 5) c.ServiceProhibited = 0;
        if (cmd == 6) c.ServiceRequest = 3;
        if (cmd == 7) c.TakeoffPrepRequest = 1;
        if (cmd == 8) c.LandingPrepRequest = 1;
    }
    // Cleared for numbers outside 1 to 8 as well, so an unknown command is dropped instead of
    // being tried again.
    c.CabinCommand = 0;
}

}  // namespace

// The first officer's slow-block pieces; the greeting needs no airline mode.
void FirstOfficerSlowSteps() {
    // This must come before the return below, or the marks would be missing when the calls are
    // resumed.
    if (AirlineMode == 1) ClimbMarks();
    // An emergency state, declared or after leaving the pavement, silences them.
    if (Plane.PlaneCopilot <= 0 || EmergencyDeclared || OpenFlight.EmergencyState >= 1) return;
    Greeting();
    // Past this point the calls belong to the airline mode, so other modes get the greeting alone.
    if (AirlineMode != 1) return;
    LightsAndTransition();
    FirstOfficerCalls();
    AnnouncementsAndCommands();
}
