// The airline's operating policies checked every cycle in flight: lights
// with engines running, landing lights against the landing-light altitude,
// the altimeter above the transition level, gear and flap speeds, the
// 250-kt limit and the aircraft's maximum speed. The first officer reminds
// the captain first; a penalty follows when the fault persists.
#include "engine/core/log.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/state/ramp.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/penalty.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/planning.h"
#include "engine/state/rules.h"

using namespace mon;

namespace {

// Checks lights, altimeter and speeds against policy, mostly by counting cycles in FlightRules. A
// fault that lasts long enough brings a reminder from the first officer, and a longer one a call
// to GivePenalty. The violation flag handed to GivePenalty is also the one a check tests before
// acting, so a fault already penalised is not pursued. PenaltyStep decides which checks run; gear
// and flap speeds have no counter and are judged at once.
constexpr int CallCycles = 37;          // 2 s
constexpr int PenaltyCycles = 396;      // a penalty above 22 s
constexpr int AltimeterCallCycles = 54;
constexpr int AltimeterPenaltyCycles = 270;
constexpr int SpeedPenaltyCycles = 1080;  // one minute
constexpr int SpeedLimitCeiling = 9500;   // feet, indicated

// The caller owns the flag and clears it when the fault is over, which allows the next reminder.
void Remind(int32_t& called, const char* clip) {
    if (called) return;
    called = 1;
    Crew.AttentionCallMark = 1;
    PlayFO(clip, "", 0, 7);
}

// Navigation lights (bit 4) and beacon (bit 8) with an engine running. The
// beacon is only penalised once the first officer has called it.
void EngineLight(int bit, int lightsOn, int inop, int32_t& cycles, int32_t& called, const char* clip,
                 bool needsCall, const char* finding) {
    // Counts cycles with the light off: the reminder comes on cycle 37 and the penalty on cycle
    // 397. Switching the light on clears both, so a new lapse gets a fresh reminder.
    FlightRulesState& r = FlightRules;
    const MonitorState& m = Monitor;
    if ((r.LightViolations & bit) || !AnyEngineRunning() || inop) return;
    if (lightsOn) {
        cycles = 0;
        called = 0;
        return;
    }
    ++cycles;
    if (cycles >= CallCycles) Remind(called, clip);
    // Cycles keep counting during an emergency, so a light still off when it ends can be penalised
    // straight away.
    if (cycles > PenaltyCycles && !EmergencyDeclared && (!needsCall || called)) {
        GivePenalty(&r.LightViolations, bit, finding, m.AircraftLatitude, m.AircraftLongitude, m.Altitude);
        cycles = 0;
    }
}

int Llaf() { return ProfileVals.LightsAltitude; }

// Leaves a band of 1000 ft either side of the set altitude where neither state is counted. With
// 10000 ft, lights on count above 11000 and lights off below 9000.
void LandingLights() {
    FlightRulesState& r = FlightRules;
    const MonitorState& m = Monitor;
    if (m.OnGround || !Airline.PolicyLights || Plane.PlaneLandingLightInop) return;
    const int ind = m.IndicatedAltitude;
    if (m.LandingLights) {
        // Switching the lights ends the opposite fault, so its count goes and the shared reminder
        // flag is re-armed for the other case.
        if (r.LandingOffCheckCycles) {
            r.LandingOffCheckCycles = 0;
            r.LandingCalled = 0;
        }
        // Bit 1 records lights left on too high, bit 2 lights off too low, so each can be
        // penalised separately. Lights on up high are a fault only under the airline's own policy.
        if (Airline.PolicyLightsOffAbove != 1 || ind <= Llaf() + 1000 || (r.LightViolations & 1)) return;
        ++r.LandingOnCheckCycles;
        if (r.LandingOnCheckCycles >= CallCycles) Remind(r.LandingCalled, "LL_CHK");
        if (r.LandingOnCheckCycles > PenaltyCycles) {
            GivePenalty(&r.LightViolations, 1,
                        "Landing lights on @ Lat %f Long %f Alt %d IAlt %d LL_Alt %d LLOA %d", m.AircraftLatitude,
                        m.AircraftLongitude, m.Altitude, ind, Llaf(), Airline.PolicyLightsOffAbove);
            r.LandingOnCheckCycles = 0;
            r.LandingCalled = 0;
        }
    } else {
        if (r.LandingOnCheckCycles) {
            r.LandingOnCheckCycles = 0;
            r.LandingCalled = 0;
        }
        if (ind >= Llaf() - 1000 || (r.LightViolations & 2)) return;
        ++r.LandingOffCheckCycles;
        if (r.LandingOffCheckCycles >= CallCycles) Remind(r.LandingCalled, "LL_CHK");
        if (r.LandingOffCheckCycles > PenaltyCycles) {
            GivePenalty(&r.LightViolations, 2, "Landing lights off @ Lat %f Long %f Alt %d IAlt %d LL_Alt %d",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, ind, Llaf());
            r.LandingOffCheckCycles = 0;
            r.LandingCalled = 0;
        }
    }
}

// Starts 2000 ft above the transition level: with 18000, from 20001 ft. Below that it returns
// before the reset, so an unfinished count is kept and not cleared.
void Altimeter() {
    FlightRulesState& r = FlightRules;
    MonitorState& m = Monitor;
    // Without the destination's transition level there is nothing to be
    // above: the check waits for it, as the first officer's calls do.
    const int ta = Phase.DestinationTransitionLevel;
    if (ta <= 0 || m.IndicatedAltitude <= ta + 2000 || Options.DisableStd || Plane.PlaneBarometerInop || r.ApproachCleared)
        return;
    const int baro = GetBaro();
    // Standard pressure is 1013.25 hPa, so one unit either side of 1013 is accepted. A recorded
    // violation takes the same path and ends the reminders.
    if ((baro >= 1012 && baro <= 1014) || m.AltimeterViolation) {
        r.AltimeterCycles = 0;
        Callouts.Fo[FO_ALTSTD] = 0;
        return;
    }
    Crew.AttentionCallMark = 1;
    ++r.AltimeterCycles;
    // The call's flag is the first officer group's, re-armed once the
    // setting is right again.
    if (r.AltimeterCycles > AltimeterCallCycles && !Callouts.Fo[FO_ALTSTD]) {
        Callouts.Fo[FO_ALTSTD] = 1;
        PlayFO("ALTSTD", "", 0, 7);
        LogF("CAUTION - Altimeter not set to standard @ Lat %f Long %f Altitude %d Indicated %d Altimeter %d TA %d",
             m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IndicatedAltitude, baro, ta);
    }
    if (r.AltimeterCycles > AltimeterPenaltyCycles)
        GivePenalty(&m.AltimeterViolation, 1,
                    "Altimeter not set to standard @ Lat %f Long %f Altitude %d Indicated %d Altimeter %d TA %d",
                    m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IndicatedAltitude, baro, ta);
}

// A damage speed above 50 is taken as known and compared directly; the simulator's own damage
// flags are then not consulted. Otherwise those flags decide.
void GearSpeed() {
    MonitorState& m = Monitor;
    if (GetGear() != 1 || Options.DisableGear || m.GearOverspeed || m.GearDamaged) return;
    const int pagd = Plane.GearDamageSpeed;
    if (pagd > 50) {
        // The order of the conditions matters: GivePenalty is called only on an overspeed, and the
        // inspection follows only if it returns true.
        if (m.IAS > pagd &&
            GivePenalty(&m.GearOverspeed, 1, "Gear speed exceeded @ Lat %f Long %f Alt %d IAS %f PAGD %d",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS, pagd))
            InspectLevel(3, 1);
        return;
    }
    // Damage is tested before mere overspeed, so when both are reported the penalty is the one for
    // damage.
    if (ReadA("(A:GEAR DAMAGE BY SPEED,bool)") == 1) {
        if (GivePenalty(&m.GearDamaged, 1, "Gear damaged @ Lat %f Long %f Alt %d IAS %f", m.AircraftLatitude,
                        m.AircraftLongitude, m.Altitude, m.IAS))
            InspectLevel(3, 1);
    } else if (ReadA("(A:GEAR SPEED EXCEEDED,bool)") == 1) {
        if (GivePenalty(&m.GearOverspeed, 1, "Gear speed exceeded @ Lat %f Long %f Alt %d IAS %f",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS))
            InspectLevel(3, 1);
    }
}

void FlapSpeed() {
    MonitorState& m = Monitor;
    if (Options.DisableFlap || Plane.PlaneFlapsInop || m.FlapOverspeed || m.FlapDamaged) return;
    const int pafd = Plane.FlapDamageSpeed;
    if (pafd > 50) {
        int left = 0, right = 0;
        GetFlaps(&left, &right);
        // Only the right flap's reading is judged, and 1 or less counts as retracted.
        if (right > 1 && m.IAS > pafd &&
            GivePenalty(&m.FlapOverspeed, 1, "Flap speed exceeded @ Lat %f Long %f Alt %d IAS %f PAFD %d FA=%d",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS, pafd, right))
            InspectLevel(1, 1);
        return;
    }
    if (ReadA("(A:FLAP DAMAGE BY SPEED,bool)") == 1) {
        if (GivePenalty(&m.FlapDamaged, 1, "Flap damaged by speed @ Lat %f Long %f Alt %d IAS %f",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS))
            InspectLevel(1, 1);
    } else if (ReadA("(A:FLAP SPEED EXCEEDED,bool)") == 1) {
        if (GivePenalty(&m.FlapOverspeed, 1, "Flap speed exceeded @ Lat %f Long %f Alt %d IAS %f",
                        m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS))
            InspectLevel(1, 1);
    }
}

// Being slow enough, high enough or exempt clears the count, so the minute must be unbroken. The
// speed tested defaults to 260, which leaves 10 knots of tolerance over the 250 limit.
void SpeedLimit() {
    FlightRulesState& r = FlightRules;
    MonitorState& m = Monitor;
    if (Options.Disable250 || r.SpeedLimitSuspended == 1 || m.SpeedViolation250 || m.IAS <= SpeedLimitCheckSpeed() ||
        m.IndicatedAltitude >= SpeedLimitCeiling) {
        r.SpeedLimitCycles = 0;
        return;
    }
    if (++r.SpeedLimitCycles <= SpeedPenaltyCycles) return;
    PlayFO("VIOSPD", "", 0, 7);
    GivePenalty(&m.SpeedViolation250, 1,
                "Violated 250kt speed limit without authorization @ Lat %f Long %f Alt %d IAlt %d IAS %f",
                m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IndicatedAltitude, m.IAS);
}

// A barber pole of 0 is a simulator that does not report one: nothing to
// compare with.
void MaxSpeed() {
    FlightRulesState& r = FlightRules;
    MonitorState& m = Monitor;
    // The limit is stored in FlightRules on each run, even when the speed check is disabled.
    const double vne = r.Vne = ReadA("(A:AIRSPEED BARBER POLE,knots)");
    if (vne <= 0 || m.IAS <= vne || Options.DisableSpeed) {
        r.MaxSpeedCycles = 0;
        return;
    }
    // The increment comes first in the test, so the count keeps running after a violation has been
    // recorded.
    if (++r.MaxSpeedCycles <= SpeedPenaltyCycles || m.MaxSpeedViolation) return;
    PlayFO("VIOSPD", "", 0, 7);
    InspectLevel(1, 1);
    GivePenalty(&m.MaxSpeedViolation, 1, "Exceeded aircraft max speed @ Lat %f Long %f Alt %d IAS %f Vne %f",
                m.AircraftLatitude, m.AircraftLongitude, m.Altitude, m.IAS, vne);
}

}  // namespace

int SpeedLimitCheckSpeed() { return Adapters.LowLevelSpeedLimit > 0 ? Adapters.LowLevelSpeedLimit : 260; }

// Navigation lights and beacon are checked on the ground too, and an emergency holds back just
// their penalty. The remaining checks need one of the listed stages or offline mode, and stop
// entirely in an emergency with their counts left as they were.
void PenaltyStep() {
    FlightRulesState& r = FlightRules;
    if (Stage < 6) {
        EngineLight(4, GetNavLights(), Plane.PlaneNavLightInop, r.NavCheckCycles, r.NavCalled, "LGTNAV", false,
                    "Nav lights off @ Lat %f Long %f Alt %d");
        EngineLight(8, GetBeacon(), Plane.PlaneBeaconLightInop, r.BeaconCheckCycles, r.BeaconCalled, "LGTBEA", true,
                    "Beacon lights off @ Lat %f Long %f Alt %d");
    }
    if (!(ActualStage == 4 || ActualStage == -2 || OfflineMode) || EmergencyDeclared) return;
    LandingLights();
    Altimeter();
    GearSpeed();
    FlapSpeed();
    SpeedLimit();
    MaxSpeed();
}
