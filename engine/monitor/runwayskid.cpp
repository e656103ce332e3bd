// The skid on a slippery runway and the tyre burst of the slow block's
// hazard step.
#include "engine/monitor/runwayskid.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/airportconditions.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/exceptions.h"
#include "engine/state/failures.h"
#include "engine/state/interface.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "platform/win/saturate.h"

using namespace mon;

// Fails the simulator's brakes over a computed distance when the pilot brakes on a slippery
// runway, and turns a tyre burst into a left or right brake fault. RunwayHazardStep drives both:
// SkidCalling decides whether HS may run, then TyreBurst makes its draws. HS moves an episode from
// idle to active to cooldown and back to idle, one step per call, so its state must survive
// between calls in RunwaySkid and Environment.SkidActive. The brake toggle's flag is shared
// through SimWrites and must change together with the key event.
RunwaySkidState RunwaySkid;

namespace {

constexpr float FeetPerMetre = 3.280839895013123f;
constexpr double MetresPerNm = 1852.0;
constexpr int LeftBrakeFailure = 306;
constexpr int RightBrakeFailure = 307;

int32_t& SkidActive = Environment.SkidActive;
// On while the simulator's brakes are failed by the toggle, whoever sent it.
int& BrakeFailureToggled = SimWrites.TotalBrakeFailureSent;

// Drops the episode and its wait together, but sends nothing to the simulator. Giving the brakes
// back is left to ReleaseBrakes.
void ClearSkid() {
    SkidActive = 0;
    RunwaySkid.SkidCooldown = 0;
    RunwaySkid.SkidCooldownCalls = 0;
}

// The brakes back to the pilot when an episode failed them; 1 when it did.
bool ReleaseBrakes() {
    // The key event is a toggle, so it may go out only while the flag says the brakes are failed;
    // a second one would fail them again.
    if (!BrakeFailureToggled) return false;
    SendKeyEvent(BrakeFailureToggleKey, 0);
    BrakeFailureToggled = 0;
    return true;
}

bool SlipperyRunwayExempt() {
    GetCurrentAirport(0);
    const int i = CurrentAirport.Index;
    // The index is checked against both ends of the table before the status is read; with no valid
    // airport the runway is not exempt.
    return i >= 0 && i < AirportTable.Count && (AirportTable.Status[i] & AirportStatusSlick) != 0;
}

int RunwayNeedFeet() {
    return Aircraft.SimTakeoffLength > Aircraft.SimLandingLength ? Aircraft.SimTakeoffLength
                                                                  : Aircraft.SimLandingLength;
}

void SkidCalling() {
    if (Options.Nohazards != 0) return;
    // The speed gate rises with the volume class: class 2 gives (2 + 1) * 2 = 6 knots, and HS runs
    // only above that.
    const double threshold = (Plane.PlaneVolumeClass + 1) * 2.0;
    if (Profile.HazardRwy && !Plane.PlaneNoSlickRwy && GroundSpeed > threshold) {
        if (Monitor.OnGround) {
            HS();
            return;
        }
        // Too slow, airborne or not eligible ends the episode here, but a running cooldown is
        // kept; its count goes on only when HS is called again.
        SkidActive = 0;
        if (ReleaseBrakes()) LogMessage("FDR_S Unfail-B1");
        return;
    }
    SkidActive = 0;
    if (ReleaseBrakes()) LogMessage("FDR_S Unfail-B2");
}

void TyreBurst() {
    MonitorState& m = Monitor;
    RunwaySkidState& s = RunwaySkid;
    FlightFailureState& f = Failures;
    // The lower limit is drawn afresh on each call, from 15 to 74 knots, so a burst grows likelier
    // with speed: at 44 knots 30 of the 60 draws pass, and from 75 to 100 all do.
    if (f.TyreBlowDue && m.OnGround && 15 + Random(60) <= GroundSpeed && GroundSpeed <= 100) {
        PAS("bang_soft.wav", "", 0);
        m.TyreBlown = 1;
        f.TyreBlowDue = 0;
        s.TyreNumber = Random(4) + 1;
        InspectLevel(3, 0);
    }
    // The fault follows the burst on a random call, perhaps the same one, and TyreFaultSet keeps
    // it to one fault until ResetTyreBurst.
    if (!m.TyreBlown || s.TyreFaultSet || Random(2) != 1) return;
    s.TyreFaultSet = 1;
    LogF("Tire Blown: (tire: %d)", s.TyreNumber);
    // Tyres 1 and 3 are on the left, 2 and 4 on the right. The burst takes
    // the place of any failure drawn for the flight.
    const int code = s.TyreNumber % 2 == 1 ? LeftBrakeFailure : RightBrakeFailure;
    Pages.FlightFailure = code;
    m.FailureMinute = m.FlightMinutes;
    Pages.FailureTripped = 4;
    // Tyre 3 is odd, so it gives failure 306 and fault code 4306.
    AddFaultCode(4000 + code);
}

}  // namespace

int SkidDistance(int runwayNeedFeet, int brakingClass, double groundSpeed) {
    if (brakingClass < 1 || brakingClass > 5) return 0;
    const int divisor = AcConfig.SkidThresholds[brakingClass];
    if (divisor <= 0) return 0;
    // Single precision, as the distances were tuned with it.
    float r = static_cast<float>(runwayNeedFeet) / FeetPerMetre;
    r = r / 1.52f;
    r = r / (static_cast<float>(divisor) / 10.0f);
    // Speeds above 160 knots count as 160, so the distance stops growing there.
    const float speed = static_cast<float>(groundSpeed > 160 ? 160 : groundSpeed);
    const float s = speed * 10.0f;
    // A need of 6562 ft, a divisor of 20 and 100 knots give about 2000 / 1.52 / 2.0 = 657.9, and
    // the integer division cuts that to 657 metres.
    return SaturateInt(static_cast<double>(s * r)) / 1000;
}

void HS() {
    MonitorState& m = Monitor;
    RunwaySkidState& s = RunwaySkid;
    if (!m.OnGround || Options.Nohazards == 1 || Profile.HazardRwy == 0 || Plane.PlaneNoSlickRwy == 1) {
        ClearSkid();
        return;
    }
    if (SlipperyRunwayExempt()) {
        ClearSkid();
        return;
    }
    const int brakingClass = RunwayBraking.GadrCondition;
    if ((m.BrakeLeft > 0.3 || m.BrakeRight > 0.3) && !SkidActive && !s.SkidCooldown && brakingClass > 0) {
        s.SkidStartLatitude = m.AircraftLatitude;
        s.SkidStartLongitude = m.AircraftLongitude;
        s.SkidLength = SkidDistance(RunwayNeedFeet(), brakingClass, GroundSpeed);
        // Nothing may start with a zero length: the brakes would fail only to be released on the
        // next call, as any distance covered is at least 0.
        if (s.SkidLength == 0) return;
        if (!BrakeFailureToggled) {
            SendKeyEvent(BrakeFailureToggleKey, 0);
            BrakeFailureToggled = 1;
            LogF("HS() Starting %d-%d.", brakingClass, s.SkidLength);
        } else {
            LogF("HS() Start %d-%d.", brakingClass, s.SkidLength);
        }
        SkidActive = 1;
        s.SkidCooldown = 0;
        s.SkidCooldownCalls = 0;
        return;
    }
    // The short circuit counts calls only during the cooldown, so the wait is 60 calls of HS and
    // not a span of time.
    if (s.SkidCooldown && ++s.SkidCooldownCalls >= SkidCooldownRuns) {
        ClearSkid();
        LogMessage(ReleaseBrakes() ? "HS() Resetting." : "HS() Reset.");
    }
    if (SkidActive) {
        const double nm = Haversine(nullptr, s.SkidStartLatitude, s.SkidStartLongitude, m.AircraftLatitude,
                                    m.AircraftLongitude);
        if (SaturateInt(nm * MetresPerNm) >= s.SkidLength) {
            SkidActive = 0;
            s.SkidCooldown = 1;
            ++s.SkidCount;
            // ReleaseBrakes does its work inside the log call, so that call can't simply be
            // dropped. SkidCount is raised beforehand, as the order in which arguments are
            // evaluated is not fixed.
            LogF(ReleaseBrakes() ? "HS() Ending %d -- %d." : "HS() End %d -- %d.", s.SkidCount, s.SkidLength);
        }
    }
}

void RunwayHazardStep() {
    if (GroundSpeed == 0) return;
    SkidCalling();
    TyreBurst();
}

void ResetTyreBurst() {
    RunwaySkid.TyreNumber = 0;
    RunwaySkid.TyreFaultSet = 0;
}
