// The first officer's comment on the touchdown, his reports of the cabin
// temperature, hot brakes and the cabin altitude and rate, the speed near
// the barber pole, and his reaction when the handling or an open exit
// disturbs the passengers.
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/crewhazards.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/ramp.h"
#include "engine/state/worldinputs.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// The landing rate that load class 0 finds hard (ft/min).
constexpr int HardTouchdownRate = 700;
// Runs in which a touchdown must qualify before it is commented on.
constexpr int CommentRuns = 2;
constexpr int CabinRateRunsInARow = 11;
// The run that reaches this count re-arms the call and goes on to the checks, so 20 runs are
// skipped after a disturbance.
constexpr int DisturbanceHoldOffRuns = 21;

int Passengers() { return Plan.PaxCount; }

void Call(const char* clip, int va = 7) {
    PlayFO(clip, "", 0, va);
    Crew.AttentionCallMark = 1;
}

// LANDING_RATE_NICE 0..3 gives 500, 400, 300, 200 ft/min; any other value 200.
int NiceRate() {
    static const int rates[4] = {500, 400, 300, 200};
    const int n = Options.LandingRateNice;
    return n >= 0 && n <= 3 ? rates[n] : 200;
}

// Judges the touchdown once the aircraft has slowed to 40 or less. With a nice rate of 400, a
// touchdown at 350 is praised, 720 is criticised, and 550 passes without a word. The flags pick a
// clip that mentions passengers only if some are aboard.
void TouchdownComment() {
    const MonitorState& m = Monitor;
    HazardCallState& h = HazardCalls;
    // One comment a landing: each clip is its own first officer flag, and
    // any of them said is the comment made.
    int32_t* const flags = Callouts.Fo;
    const bool commented = flags[FO_PAXHRD] || flags[FO_HRDLND] || flags[FO_PAXLND] || flags[FO_GODLND];
    if (ActualStage != 5 || GroundSpeed > 40 || commented) return;
    const int rate = std::abs(m.TouchdownVS);
    const bool pax = Passengers() > 0;
    if (rate >= HardTouchdownRate) {
        if (++h.TouchdownRuns >= CommentRuns) {
            flags[pax ? FO_PAXHRD : FO_HRDLND] = 1;
            Call(pax ? "PAXHRD" : "HRDLND");
            h.TouchdownRuns = 0;
        }
        return;
    }
    // A rotorcraft must touch down at a quarter of the rate to be praised: 400 becomes 100.
    const int nice = Aircraft.Rotorcraft ? NiceRate() / 4 : NiceRate();
    // The increment stands last, so a run is counted only if both the rate and the bounce test
    // pass.
    if (rate <= nice && m.BounceCycles <= 18 && ++h.TouchdownRuns >= CommentRuns) {
        flags[pax ? FO_PAXLND : FO_GODLND] = 1;
        Call(pax ? "PAXLND" : "GODLND");
        h.TouchdownRuns = 0;
    }
}

// A positive value from the link wins over the configured one; zero or less means none was given.
double BrakeTempWarning() {
    const double published = LinkInputs.BRAKE_TEMP_WARNING;
    return published > 0 ? published : AcConfig.Brake_Temp_Warning;
}

// Checks run from the least to the most restricted by flight state: brakes need no airline mode
// and work on the ground, while cabin altitude and rate need a pressurised aircraft at 1501 ft
// above ground or higher.
void Systems() {
    MonitorState& m = Monitor;
    HazardCallState& h = HazardCalls;
    if (AirlineMode == 1 && !Callouts.Fo[FO_SYSTMP] && EnginesRunning() > 0 && Passengers() > 0) {
        // Temperatures from 18 to 26 bring no call. Hot and cold share one flag, so after either
        // is said the other stays silent while the flag is set.
        const int t = GetCabinTemp();
        if (t >= 27) {
            Callouts.Fo[FO_SYSTMP] = 1;
            Call("SYSTMH");
        } else if (t < 18) {
            Callouts.Fo[FO_SYSTMP] = 1;
            Call("SYSTMC");
        }
    }
    int32_t& brakes = Callouts.Fo[FO_SYSBRT];
    if (!brakes && GetBrakeTemp() > static_cast<int>(BrakeTempWarning())) {
        brakes = 1;
        Call("SYSBRT");
    }
    if (AirlineMode != 1 || m.OnGround || m.AGL < 1501 || Plane.PlanePressurizedInop || !Plane.PlanePressurized)
        return;
    int32_t& cabinAlt = Callouts.Fo[FO_SYSCBA];
    const int alt = GetCabinAlt();
    if (!cabinAlt && alt >= 10000) {
        cabinAlt = 1;
        Call("SYSCBA");
        LogF("Cabin Pressure noted as %d feet @ Lat %f Long %f Alt %d.", alt, m.AircraftLatitude,
             m.AircraftLongitude, m.Altitude);
    }
    const int rate = GetCabinRate();
    // Climb and descent count alike, and one run below 1000 starts the count again. It goes on
    // counting after the call is made, since the flag is tested separately.
    h.CabinRateRuns = std::abs(rate) >= 1000 ? h.CabinRateRuns + 1 : 0;
    int32_t& cabinRate = Callouts.Fo[FO_SYSCBR];
    if (!cabinRate && h.CabinRateRuns >= CabinRateRunsInARow) {
        cabinRate = 1;
        Call("SYSCBR");
        LogF("Cabin ROC noted as %d FPM @ Lat %f Long %f Alt %d.", rate, m.AircraftLatitude, m.AircraftLongitude,
             m.Altitude);
    }
}

// A barber pole of 0 is a simulator that does not report one: no call.
void BarberPole() {
    const MonitorState& m = Monitor;
    int32_t& done = Callouts.Fo[FO_SPDWRN];
    if (OfflineMode || m.OnGround || done) return;
    const double pole = ReadFixedA(FixedA<"(A:AIRSPEED BARBER POLE,knots)">);
    // The call comes within 10 knots of the limit: with a pole of 340, 331 triggers it and 330
    // does not.
    if (pole <= 0 || m.IAS <= pole - 10) return;
    done = 1;
    Call("SPDWRN");
    LogF("Speed noted as %d IAS versus %d 'barber pole' @ Lat %f Long %f Alt %d.", SaturateInt(m.IAS),
         SaturateInt(pole), m.AircraftLatitude, m.AircraftLongitude, m.Altitude);
}

// Engine type sets the base and the two lowest size classes lose 1000, so a type 5 aircraft of
// class 1 gets 3500 ft/min.
int ClimbRateLimit() {
    const int type = SimAircraft.SimEngineType;
    int limit = type == 1 ? 6000 : type == 5 ? 4500 : 3000;
    if (Aircraft.SizeClass == 0 || Aircraft.SizeClass == 1) limit -= 1000;
    return limit;
}

// The disturbance call's flag is the first officer group's: set, it holds
// the next call off for the hold-off runs.
void Disturbed() {
    Call("PAXBAD", 5);
    Callouts.Fo[FO_PAXBAD] = 1;
    HazardCalls.DisturbanceRuns = 0;
    LogGFTs();
}

}  // namespace

// In an emergency the comfort and system calls are dropped, but the overspeed call remains.
void LandingSystemsCalls() {
    if (EmergencyDeclared || OpenFlight.EmergencyState >= 1) {
        BarberPole();
        return;
    }
    TouchdownComment();
    Systems();
    BarberPole();
}

// Looks for one disturbance a run, first from handling and then from an open exit. While the flag
// is set it only counts the hold-off, so a lasting disturbance repeats the call at intervals and
// not on each run.
void DisturbanceCalls() {
    const MonitorState& m = Monitor;
    HazardCallState& h = HazardCalls;
    if (AirlineMode != 1 || OfflineMode) return;
    if (Callouts.Fo[FO_PAXBAD]) {
        if (++h.DisturbanceRuns < DisturbanceHoldOffRuns) return;
        Callouts.Fo[FO_PAXBAD] = 0;
        h.DisturbanceRuns = 0;
    }
    if (m.AGL >= 31 && Passengers() > 0 && !EmergencyDeclared) {
        // A sample of 0 is read as none taken and replaced by 1.0 G; otherwise it would pass for
        // weightlessness and trigger reason 1.
        const int g = m.GForceSample == 0 ? 10000 : m.GForceSample;
        const double lat = m.AircraftLatitude, lon = m.AircraftLongitude;
        // The last reason that applies is the one logged.
        int reason = 0;
        if (g > 20000 || g < 400) reason = 1;
        if (m.Bank >= 56) reason = 2;
        if (m.VerticalSpeed > ClimbRateLimit()) reason = 3;
        if (reason == 1) LogF("PAXBAD GForce = %d @ Lat %f Long %f Alt %d", g, lat, lon, m.Altitude);
        if (reason == 2) LogF("PAXBAD Angle = %d @ Lat %f Long %f Alt %d", m.Bank, lat, lon, m.Altitude);
        if (reason == 3) LogF("PAXBAD FPM = %d @ Lat %f Long %f Alt %d", m.VerticalSpeed, lat, lon, m.Altitude);
        if (reason) {
            Disturbed();
            // Leaving here keeps an open exit from making a second call in the same run.
            return;
        }
    }
    // An exit open while standing or rolling at 5 or less on the ground is normal and is not
    // reported.
    const bool parked = m.OnGround && GroundSpeed <= 5;
    if (!parked && ActualStage >= 3 && ActualStage <= 6 && !Plane.PlaneExitsInop && Getters.ORVO_AnyExitOpen > 0 &&
        !EmergencyDeclared) {
        LogF("PAXBAD Exit detected as open @ Lat %f Long %f Alt %d GS %d", m.AircraftLatitude, m.AircraftLongitude,
             m.Altitude, SaturateInt(GroundSpeed));
        Disturbed();
    }
}
