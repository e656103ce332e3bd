// The pushback: crew and ground-crew talk, the simulator's tug started,
// a straight push for the set distance, a turn through the set angle, the
// stop, the disconnect and the departure transition.
#include "legacy/gauge/pushback.h"

#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "platform/sound/sound.h"

namespace legacy {

// Carries a pushback from the request to the departure transition as a state machine. A call to
// Pushback samples the aircraft, runs the one case that Mon.PushbackState selects, and either
// stays there or stores the next state for the following call, so it has to be called repeatedly.
// Settings and working values share Push, while the state lives in Mon. ResetPushback therefore
// restores the default settings but does not stop a run in progress.
PushbackRecord Push;

void ResetPushback() { Push = PushbackRecord{}; }

void RunPushback() { Pushback(); }

void Pushback() {
    const int brake = CalcInt("(A:BRAKE PARKING POSITION,bool)");
    const double speed = CalcNumber("(A:GROUND VELOCITY,knots)");
    const double n1 = CalcNumber("(A:ENG1 N1 RPM,percent)");
    const int heading = static_cast<int>(CalcNumber("(A:PLANE HEADING DEGREES MAGNETIC,degrees)"));
    const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
    const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
    int& state = Mon.PushbackState;
    switch (state) {
    case PushRequested:
        PlayFO("CPUSHA", "", 0, 0);
        PlayGC("GPUSHA", "", 0, 0);
        PlayFO("CPUSHB", "", 0, 0);
        PlayGC("GPUSHB", "", 0, 0);
        state = PushAwaitBrakeRelease;
        break;
    case PushAwaitBrakeRelease:
        if (brake || speed >= 2.0) break;
        Push.StartLat = lat;
        Push.StartLon = lon;
        // Latched with the start position once the aircraft is free to roll; 30 metres becomes
        // about 0.0162, the figure the straight push compares its Haversine distance with.
        Push.DistanceNm = Push.DistanceMetres * MetresToNm;
        KeyEvent(KeyTogglePushback);
        if (n1 > 1.0) {
            PlayFO("CPUSHC", "", 0, 0);
            PlayGC("GPUSHC", "", 0, 0);
        } else {
            PlayGC("GPUSHF", "", 0, 0);
        }
        if (Profile.Background) {
            if (SoundOpen("Skyhollow\\Sound\\tug.wav", "pushback") &&
                sound::MciSendString("play pushback repeat", nullptr, 0) == sound::MCIERR_OK)
                Push.TugSound = 1;
        }
        state = PushStraight;
        break;
    case PushStraight:
        // The key is sent only while the brake reads as set, here to release it; the disconnect
        // sends the same key to set it.
        if (brake) KeyEvent(KeyParkingBrakes);
        if (Haversine(nullptr, Push.StartLat, Push.StartLon, lat, lon) < Push.DistanceNm) break;
        KeyEvent(KeyTogglePushback);
        KeyEvent(KeyTogglePushback);
        if (Push.TurnDirection) {
            KeyEvent(KeyTurnFlagSet);
            // Fixed from the heading at the end of the straight push and wrapped into compass
            // range: 40 less 90 is -50, so 310; in the other branch 300 plus 90 is 390, so 30.
            Push.TargetHeading = heading - Push.TurnAngle;
            if (Push.TargetHeading < 0) Push.TargetHeading += 360;
        } else {
            KeyEvent(KeyTurnFlagClear);
            Push.TargetHeading = heading + Push.TurnAngle;
            if (Push.TargetHeading > 360) Push.TargetHeading -= 360;
        }
        state = PushTurning;
        break;
    case PushTurning:
        if (brake) KeyEvent(KeyParkingBrakes);
        // A target of 360 is north, which the heading reads as 0.
        if (heading % 360 != Push.TargetHeading % 360 && !Push.StopTurn) break;
        if (Push.TugSound) {
            SoundClose("pushback");
            Push.TugSound = 0;
        }
        // Cleared once used, or a stop request would also end the next pushback's turn on its
        // first call.
        Push.StopTurn = 0;
        KeyEvent(KeyTogglePushback);
        PlayGC("GPUSHD", "", 0, 0);
        state = PushStopping;
        break;
    case PushStopping:
        if (brake) KeyEvent(KeyParkingBrakes);
        if (speed < 0.1) state = PushAwaitParkingBrake;
        break;
    case PushAwaitParkingBrake:
        if (!brake) break;
        PlayFO("CPUSHD", "", 0, 0);
        PlayGC("GPUSHE", "", 0, 0);
        state = PushDisconnecting;
        break;
    case PushDisconnecting:
        KeyEvent(KeyTogglePushback);
        KeyEvent(KeyTogglePushback);
        if (!brake) KeyEvent(KeyParkingBrakes);
        Push.Wait = 210;
        state = PushWaiting;
        break;
    case PushWaiting:
        // The decrement comes before the test, so 210 calls leave here and the 211th goes on.
        if (--Push.Wait >= 0) break;
        PlayGC("GPUSHG", "", 0, 0);
        state = PushIdle;
        // Completed is tested before it is set below, so only the first finish restores the two
        // briefings; later ones let the reset stand.
        if (!Push.Completed) {
            // The first pushback of the flight keeps the safety briefings
            // that the departure's reset would have cleared.
            const CalloutItem fa = Callouts.Fa[FaSafety];
            const CalloutItem fo = Callouts.Fo[FoCargoSafety];
            Transit();
            Callouts.Fa[FaSafety] = fa;
            Callouts.Fo[FoCargoSafety] = fo;
        } else {
            Transit();
        }
        Push.Completed = 1;
        RequestPage(PageFlightStatus);
        break;
    default:
        break;
    }
}

} // namespace legacy
