// Pushback by the simulator's own tug (key events along a straight push
// and an optional turn) or by the ground-service add-on, whose departure
// states are followed.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/pages.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/groundservice.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/geodesy.h"

namespace {

constexpr int KeyParkingBrakes = 65752;
constexpr int KeyPushbackSet = 66483;
constexpr int KeySelect1 = 65538;
constexpr int KeySelect2 = 65539;

// Both step routines keep their progress in this one field, so a write through the reference is
// seen by whichever of them runs on the next call.
int& State() { return LinkInputs.PushbackRunning; }
bool Logging() { return Options.DisableLogPushback == 0; }
bool BrakeInop() { return Plane.PlaneParkingBrakeInop != 0; }
const char* ServiceName() { return Adapters.GroundServiceShortLabel; }

void FO(const char* clip) { PlayFO(clip, "", 0, 0); }
void GC(const char* clip) { PlayGC(clip, "", 0, 0); }

void Key(int id, const char* text) {
    SendKeyEvent(id, 0);
    if (text && Logging()) LogMessage(text);
}

void StateTo(int next) {
    State() = next;
    if (Logging()) LogF("Pushback: State to %d", next);
}

void ShowPage(int page) {
    SetPage(page);
    RenderPage();
}

// A ground-service de-icing request during the pushback brings up the
// de-icing page.
void DeIcePageFromPushback(int state) {
    // The test on page 70 keeps the return page from being set again once the de-icing page is up.
    const int d = InterfaceState.Ground.DEICING;
    if ((d == 4 || d == 5) && Pages.PageId != 70) {
        DeviceShell.MenuReturnPage = 56;
        ShowPage(70);
        LogF("%s Trigger: #70 forced from Pushback() State %d", ServiceName(), state);
    }
}

// Common end of both kinds of pushback; the add-on's path passes reason 3, the tug's passes 4. The
// callers set the state to 0 first, so the pushback already counts as idle while Transit runs.
void Depart(int reason) {
    Push.PushbackActive = 0;
    Transit(reason);
    Push.PushTransitDone = 1;
    ShowPage(23);
}

// Follows the add-on instead of steering the aircraft. From state 0 the entry point depends on how
// far the departure has got: 4 enters at 1, 5 at 2 and 6 at 8. The switch then works that state in
// the same call, so joining late skips the earlier callouts.
void ServiceStep(bool brake) {
    int& s = State();
    const int dep = InterfaceState.Ground.DEPARTURE;
    if (s == 0) {
        if (dep == 4) s = 1;
        else if (dep == 5) s = 2;
        else if (dep == 6) s = 8;
    }
    switch (s) {
    case 1:
        // The same key sets and releases the brake (ReleaseBrake sends it too), so it may only go
        // out after the brake's present position has been tested.
        if (!brake && !BrakeInop()) Key(KeyParkingBrakes, nullptr);
        FO("CPUSHA");
        FO("CPUSHB");
        if (Logging()) LogF("%s Pushback Start", ServiceName());
        Push.PushTimer = 30;
        Push.PushbackActive = 1;
        DeIcePageFromPushback(1);
        s = 2;
        break;
    case 2:
        // An inoperative brake counts as released here; otherwise such an aircraft could wait in
        // this state for good.
        if (!brake || BrakeInop()) {
            LogF("%s Pushback: %d", ServiceName(), s);
            FO("CPUSHC");
            DeIcePageFromPushback(2);
            s = 6;
        }
        break;
    case 6:
        if (brake) {
            LogF("%s Pushback: %d", ServiceName(), s);
            FO("CPUSHD");
            s = 8;
        }
        break;
    case 8:
        if (!IsGSXPushing()) {
            LogF("%s Pushback: %d", ServiceName(), s);
            s = 0;
            Depart(3);
        }
        break;
    default:
        break;
    }
}

// Straight-line distance from the start position, not the length of the path. Haversine's nautical
// miles are turned into metres: 0.05 becomes 92.6. A result that is not finite counts as 0, so the
// push carries on as if the aircraft had not moved yet.
double PushedMetres() {
    double course = 0;
    const double nm = Haversine(&course, Push.PushStartLatitude, Push.PushStartLongitude,
                                ramp::A("(A:PLANE LATITUDE,degrees)"), ramp::A("(A:PLANE LONGITUDE,degrees)"));
    return std::isfinite(nm) ? nm * 1852.0 : 0.0;
}

// Called on each step of the straight push and of the turn, so a brake set on the way is released
// again.
void ReleaseBrake(bool brake) {
    if (brake && !BrakeInop()) {
        SendKeyEvent(KeyParkingBrakes, 0);
        if (Logging()) LogMessage("Parking brake auto-released");
    }
}

// Smallest angle between two headings, 0 to 180, whichever side it lies on. Heading 355 against
// target 5 gives 350, which folds to 10.
int Fold(int diff) {
    diff = std::abs(diff) % 360;
    return diff > 180 ? 360 - diff : diff;
}

// Drives the simulator's tug, one state per call: 1 prepares, 2 waits for the brake, 3 pushes
// straight, 4 turns, 5 waits for the stop, 6 waits for the brake, 7 and 8 hold before the
// departure. It never leaves 0 by itself; a push begins once the shared field holds 1. PushTimer
// and PushCounter change their meaning from state to state, so each change of state has to leave
// them ready for the next one.
void TugStep(bool brake) {
    PushbackRecord& p = Push;
    int& s = State();
    const double n1 = ramp::A("(A:ENG1 N1 RPM,percent)");
    const int heading = static_cast<int>(ramp::A("(A:PLANE HEADING DEGREES MAGNETIC,degrees)"));
    const double gs = LinkInputs.GroundSpeed;
    const int pad = Options.PushbackAngleDiff;
    switch (s) {
    case 1:
        FO("CPUSHA");
        GC("GPUSHA");
        FO("CPUSHB");
        GC("GPUSHB");
        p.PushHeadingDiff = 0;
        p.PushedDistance = 0;
        // The target is kept in metres because PushedMetres is compared with it; a distance of 100
        // feet becomes about 30.5.
        p.PushTargetDistance = p.PushDistanceInMetres ? p.PushDistance : p.PushDistance / 3.28084;
        if (Logging())
            LogF("Pushback: Starting %d - Distance (m): %f, Direction: %d, Angle: %d, Diff: %d", s,
                 p.PushTargetDistance, p.PushDirection, p.PushAngle, pad);
        p.PushStartLatitude = ramp::A("(A:PLANE LATITUDE,degrees)");
        p.PushStartLongitude = ramp::A("(A:PLANE LONGITUDE,degrees)");
        p.PushTimer = 360;
        StateTo(2);
        break;
    case 2:
        // The push key waits for a released brake and a nearly standing aircraft, so a push is not
        // started while it still rolls.
        if ((!brake || BrakeInop()) && gs < 2) {
            StateTo(3);
            p.PushCounter = 0;
            p.PushTimer = 0;
            Key(KeyPushbackSet, "KEY_PUSHBACK_SET (start)");
            FO("CPUSHC");
            GC(n1 > 1 ? "GPUSHC" : "GPUSHF");
            if (Profile.Background) PAS("tug.wav", "ss_pushback", 1);
        } else {
            --p.PushTimer;
        }
        break;
    case 3:
        ReleaseBrake(brake);
        p.PushedDistance = static_cast<float>(PushedMetres());
        // The counter runs from 1 to 179 and then back to 0. It spaces out the log lines and also
        // times the turn attempts below.
        p.PushCounter += 1;
        if (p.PushCounter >= 180) {
            p.PushCounter = 0;
            if (Logging()) LogF("Current distance pushed: %4.2f, Speed: %2.2f.", p.PushedDistance, gs);
        }
        if (p.PushedDistance < p.PushTargetDistance) break;
        // A turn no larger than the tolerance is left out and the push ends straight: with a
        // tolerance of 5, an angle of 3 stops here.
        if (p.PushAngle <= pad || p.PushStopRequested) {
            if (Logging()) LogF("PushAngle: %d, PAD: %d", p.PushAngle, pad);
            SS("ss_pushback");
            // State 5 repeats the stop key when the counter passes 180, so starting at -1080 gives
            // the aircraft 1261 steps to slow down before the first repeat.
            p.PushCounter = -1080;
            p.PushTimer = 0;
            Key(KeyPushbackSet, "KEY_PUSHBACK_SET (stop straight)");
            GC("GPUSHD");
            s = 5;
            if (Logging()) LogF("Pushback: State to %d (%d)", s, p.PushStopRequested);
            break;
        }
        // Once the distance is reached, the turn begins only when the counter stands at 0 or 90,
        // which can take up to 89 more steps.
        if (std::fmod(p.PushCounter, 90.0) == 0 && p.PushAngle != 0) {
            ++p.PushTimer;
            // Sent directly and not through Key, so the pair leaves a single log line. It goes out
            // ahead of the key that picks the side of the turn.
            SendKeyEvent(KeyPushbackSet, 0);
            SendKeyEvent(KeyPushbackSet, 0);
            if (Logging()) LogMessage("Preparing to turn");
            if (p.PushDirection == 0) {
                Key(KeySelect1, "KEY_SELECT_1");
                p.PushHeading = heading + p.PushAngle;
            } else {
                Key(KeySelect2, "KEY_SELECT_2");
                p.PushHeading = heading - p.PushAngle;
            }
            // North is 360, so a target due north still counts as set.
            p.PushHeading %= 360;
            // The remainder keeps its sign in C++, so negative targets are lifted here. Heading
            // 350 plus 90 gives 440 and then 80; heading 30 minus 90 gives -60 and then 300.
            if (p.PushHeading <= 0) p.PushHeading += 360;
        }
        if (p.PushTimer > 2 || p.PushHeading != 0) {
            // Already above the limit of 36, so the first step of the turn logs and compares at
            // once.
            p.PushCounter = 180;
            s = 4;
            if (Logging()) LogF("Pushback: State to %d s:%d t:%d", s, p.PushStopRequested, p.PushTimer);
            p.PushTimer = 0;
        }
        break;
    case 4: {
        ReleaseBrake(brake);
        p.PushHeadingDiff = Fold(heading - p.PushHeading);
        p.PushCounter += 1;
        if (p.PushCounter >= 36) {
            p.PushCounter = 0;
            if (Logging())
                LogF("Push heading: %d, Current heading: %d, Difference: %d, Speed: %2.2f, Stop: %d, Timer:%d.",
                     p.PushHeading, heading, p.PushHeadingDiff, gs, p.PushStopRequested, p.PushTimer);
            // Every 36 steps the remaining angle is compared with the last one. Six unchanged
            // results in a row, about 216 steps, mean the turn has stalled, and the test below
            // ends it.
            if (p.PushHeadingDiff == p.PushLastDiff) {
                ++p.PushTimer;
            } else {
                p.PushLastDiff = p.PushHeadingDiff;
                p.PushTimer = 0;
            }
        }
        // The comparison is strict: with a tolerance of 5 the turn ends at 4 degrees, not at 5.
        // With a tolerance of 0 only a stall or a stop request can end it.
        if (p.PushTimer > 5 || p.PushHeadingDiff < pad || p.PushStopRequested) {
            Key(KeyPushbackSet, "KEY_PUSHBACK_SET (stop after turn)");
            SS("ss_pushback");
            p.PushCounter = -1080;
            GC("GPUSHD");
            s = 5;
            if (Logging()) LogF("Pushback: State to %d s:%d t:%d", s, p.PushStopRequested, p.PushTimer);
            // State 5 counts its repeated stop keys here; a stall count of 6 left standing would
            // pass its test at once.
            p.PushTimer = 0;
            p.PushCounter = 0;
        }
        break;
    }
    case 5:
        // Goes on when the aircraft has almost stopped, or after three repeated stop keys, so a
        // speed that never falls cannot hold the sequence here.
        if (p.PushTimer > 2 || gs < 0.7) {
            s = 6;
            if (Logging()) LogF("Pushback: State to %d s:%d t:%d", s, p.PushStopRequested, p.PushTimer);
            p.PushCounter = 0;
            p.PushTimer = 0;
        } else {
            p.PushCounter += 1;
            if (p.PushCounter > 180) {
                if (Logging()) LogF("Pushback speed = %2.2f", gs);
                Key(KeyPushbackSet, "KEY_PUSHBACK_SET (stop again)");
                p.PushCounter = 0;
                ++p.PushTimer;
            }
        }
        break;
    case 6:
        if (brake) {
            FO("CPUSHD");
            GC("GPUSHE");
            StateTo(7);
            p.PushTimer = 0;
        }
        --p.PushTimer;
        break;
    case 7:
        if (!brake && !BrakeInop()) Key(KeyParkingBrakes, "Parking brake auto-set");
        // Length of the hold in state 8, counted in steps: if Random gives 3, it is (7 + 3) * 18 =
        // 180.
        p.PushTimer = (7 + Random(6)) * 18;
        s = 8;
        if (Logging()) LogF("Pushback: %d", s);
        break;
    case 8:
        // Until the hold runs out, a released brake is set again on each step.
        if (--p.PushTimer < 0) {
            GC("GPUSHG");
            s = 0;
            if (Logging()) LogF("Pushback: resetting to %d", s);
            Depart(4);
        } else if (!brake && !BrakeInop()) {
            Key(KeyParkingBrakes, "Parking brake auto-set");
        }
        break;
    case 0:
        break;
    default:
        if (Logging()) LogF("Pushback? %d", s);
        break;
    }
}

}  // namespace

// One step per call, and only in stages 2 and 3. The add-on takes over once its departure state
// reaches 4; below that, or without an add-on, the tug routine works the shared state.
void Pushback() {
    const int stage = LinkInputs.ActualStage;
    if (stage != 2 && stage != 3) return;
    // Read once, so the whole step works with the same brake position.
    const bool brake = GetParkingBrake() != 0;
    if (Adapters.GroundServiceKind != 0 && InterfaceState.Ground.DEPARTURE >= 4)
        ServiceStep(brake);
    else
        TugStep(brake);
}
