// The first officer's reminders of ice on the aircraft and of the holdover
// time running out, of the gear after take-off and on the approach, and of
// the flaps after take-off and landing or not set for either.
#include "engine/core/log.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/names.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/ramp.h"
#include "engine/state/worldinputs.h"

using namespace mon;

// Speaks the first officer's ice, holdover, gear and flap reminders from the current aircraft and
// flight state. HazardCallSteps is the entry: it needs a copilot, and during an emergency it
// leaves out these reminders and the weather calls but still runs the landing-systems and
// disturbance calls. Flags in Callouts.Fo keep a reminder from repeating, while HazardCalls holds
// the holdover level and the taxi-in run count between runs.
HazardCallState HazardCalls;

namespace {

constexpr int IceDownIndex = 75;
constexpr int PistonGearCheckAltitude = 500;
constexpr int TaxiInFlapCallRuns = 40;

bool Piston() { return SimAircraft.SimEngineType == 0; }
bool CleanupCallsDisabled() { return Options.DisableFoCleanup != 0 || AcConfig.Disable_FO_Cleanup != 0; }

void Call(const char* clip, int va, bool attention) {
    PlayFO(clip, "", 0, va);
    if (attention) Crew.AttentionCallMark = 1;
}

void IceAndHoldover() {
    HazardCallState& h = HazardCalls;
    int32_t& iceDown = Callouts.Fo[FO_ICDOWN];
    if (!iceDown && Icing.IcePercent >= IceDownIndex) {
        iceDown = 1;
        Call("ICDOWN", 0, true);
    }
    // Without a holdover time the level returns to 0, so the next holdover period starts its calls
    // afresh.
    if (Icing.HoldoverMinutes < 1) {
        h.HoldoverCallLevel = 0;
        return;
    }
    const int state = DeIcing.DeIceState;
    if ((state != 10 && state != 0) || !Icing.DeIcedMark || !Monitor.OnGround) return;
    const int r = Icing.HoldoverMinutes - Icing.HoldoverElapsed;
    // Tested from most to least urgent, and the level only rises, so one run speaks at most one
    // call. If the first look finds 1 minute left, ICHOT1 plays and level 3 blocks the other two;
    // from 5 minutes the order is ICHOT5, ICHOT2, ICHOT1.
    if (r < 2 && h.HoldoverCallLevel < 3) {
        Call("ICHOT1", 0, false);
        h.HoldoverCallLevel = 3;
    }
    if (r < 3 && h.HoldoverCallLevel < 2) {
        Call("ICHOT2", 0, false);
        h.HoldoverCallLevel = 2;
    }
    if (r < 6 && h.HoldoverCallLevel < 1) {
        Call("ICHOT5", 0, false);
        h.HoldoverCallLevel = 1;
    }
}

void Gear() {
    const MonitorState& m = Monitor;
    if (Plane.PlaneRetractGear <= 0) return;
    const bool discovery = Options.EnableDiscoveryLogging != 0;
    int32_t& gearUp = Callouts.Fo[FO_GEARUP];
    if (!CleanupCallsDisabled() && !gearUp && ActualStage == 4 && m.AGL > 500) {
        const int gear = GetGear();
        if (gear == 1) Call("GEARUP", 7, false);
        // Set whatever GetGear returned: the gear is looked at once above 500, and a later change
        // brings no call.
        gearUp = 1;
        if (discovery) LogF("AGL = %d, Gear = %d", m.AGL, gear);
    }
    int32_t& gearCheck = Callouts.Fo[FO_GEARCK];
    const int gca = Piston() ? PistonGearCheckAltitude : m.GCA;
    if (!gearCheck && (AirPhase == 2 || AirPhase == 3) && m.AGL < gca) {
        const int gear = GetGear();
        // Here the flag is set only with the call, so the gear is read again on each run below the
        // check altitude.
        if (gear == 0) {
            Call("GEARCK", 14, true);
            gearCheck = 1;
        }
        if (discovery) LogF("AGL = %d, Gear = %d, MGCA = %d", m.AGL, gear, gca);
    }
}

void Flaps() {
    const MonitorState& m = Monitor;
    HazardCallState& h = HazardCalls;
    if (Plane.PlaneFlapsInop || Aircraft.Rotorcraft) return;
    const int handle = GetFlapsHandle();
    int left = 0;
    GetFlaps(&left, nullptr);
    // Handle and surface must agree: with the handle at 0 and the left flap still at 10, neither
    // out nor clean holds and no flap call is made.
    const bool out = handle != 0 && left != 0;
    const bool clean = handle == 0 && left == 0;
    const double angle = left;
    int32_t& flapUp = Callouts.Fo[FO_FLAPUP];
    if (!CleanupCallsDisabled() && !flapUp && ActualStage == 4 && m.AGL > m.FCA && AirPhase < 2 && out) {
        Call("FLAPUP", 7, false);
        flapUp = 1;
        LogF("Flaps A %d, %f", handle, angle);
    }
    // The count stands last in the condition, so it rises only on runs where the rest holds. It
    // isn't cleared when the flaps come up in between; the 40th such run speaks.
    if (!Callouts.Fo[FO_FLAPUP_TAXIIN] && m.OnGround && ActualStage == 5 && out && ++h.TaxiInFlapRuns >= TaxiInFlapCallRuns) {
        Call("FLAPUP", 7, true);
        Callouts.Fo[FO_FLAPUP_TAXIIN] = 1;
        LogF("Flaps B %d, %f", handle, angle);
    }
    // Both calls below warn of flaps still up, so they need a clean wing and are not made for
    // piston aircraft.
    if (Piston() || !clean) return;
    int32_t& flapCheck = Callouts.Fo[FO_FLAPCK];
    const double rollSpeed = Icing.RemoteDeIce == 1 ? 51 : 26;
    if (!flapCheck && m.OnGround && ActualStage == 3 && GroundSpeed > rollSpeed) {
        const bool lightsReady = !Airline.PolicyLights || m.LandingLights;
        if (Icing.DepartureCleared || (Phase.RunwayIndex >= 0 && lightsReady)) {
            Call("FLAPCK", 7, false);
            flapCheck = 1;
            LogF("Flaps C %d, %f", handle, angle);
        }
    }
    if (!Callouts.Fo[FO_FLAPCK_LANDING] && AirPhase == 3 && (m.AGL < m.FCA || Crew.LandingPrepRequest)) {
        Call("FLAPCK", 7, false);
        Callouts.Fo[FO_FLAPCK_LANDING] = 1;
        LogF("Flaps D %d, %f", handle, angle);
        if (Options.EnableDiscoveryLogging) LogF("AGL = %d, Flap = %f, FCA = %d", m.AGL, angle, m.FCA);
    }
}

}  // namespace

void DeIceGearFlapCalls() {
    IceAndHoldover();
    Gear();
    Flaps();
}

void ResetHazardCalls() {
    // The level outlives the reset, so holdover calls already spoken for the running period are
    // not repeated.
    const int level = HazardCalls.HoldoverCallLevel;
    HazardCalls = HazardCallState{};
    HazardCalls.HoldoverCallLevel = level;
    Callouts.Fo[FO_PAXBAD] = 0;   // the disturbance hold-off
}

void HazardCallSteps() {
    if (Plane.PlaneCopilot <= 0) return;
    const bool emergency = EmergencyDeclared || OpenFlight.EmergencyState >= 1;
    if (!emergency) {
        DeIceGearFlapCalls();
        WeatherHazardCalls();
    }
    LandingSystemsCalls();
    DisturbanceCalls();
}
