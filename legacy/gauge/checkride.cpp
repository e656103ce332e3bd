// Check-ride landings and exercises, one frame at a time.
#include "legacy/gauge/checkride.h"

#include <cmath>
#include <cstdio>

#include "legacy/common/simreads.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"

namespace legacy {

// Shared by the landing judge and the three exercises. A lift-off seen by Landings sends the
// exercises back to their first step, and EngineArmed can be ended either by Landings or by
// EngineFailure.
CheckrideExerciseState CheckrideRun;

namespace {

// These limits count calls of CheckrideExercises, so their length in seconds follows the frame
// rate.
constexpr int SettleFrames = 91;
constexpr int SteepFrames = 700;
constexpr int StallFrames = 350;
constexpr int EngineFrames = 180;
constexpr int ResultFrames = 360;

// Converting a NaN or an out-of-range double to int is undefined, so such readings become 0 or the
// nearest bound first. The rest is cut toward zero: -2.9 gives -2.
int Whole(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}
int Read(const char* code) { return Whole(CalcNumber(code)); }
int Altitude() { return Read("(A:INDICATED ALTITUDE,feet)"); }
// The sign is dropped, so a climb of 500 and a descent of 500 read the same.
int VerticalRate() { return std::abs(Read("(A:VERTICAL SPEED,feet per minute)")); }
bool EngineFailed() { return Read("(A:GENERAL ENG FAILED:1,bool)") != 0; }

// A new verdict replaces the one on show and starts its display time again; longer text is cut to
// fit Result.
void Show(const char* text) {
    CheckrideExerciseState& c = CheckrideRun;
    std::snprintf(c.Result, sizeof c.Result, "%s", text);
    c.ResultFrames = 0;
    PAS("alert.wav", 0, 0);
}

void Success() {
    CheckrideRun.SuccessShown = 1;
    Show("Success!");
}

// State 0 waits for the ground, 1 for lift-off, 2 for touchdown and 3 for the aircraft to stay
// down. A ride begun in the air must first touch the ground to leave state 0, so that contact is
// not judged.
void Landings() {
    CheckrideExerciseState& c = CheckrideRun;
    const bool ground = Mon.OnGround != 0;
    switch (c.LandingState) {
    case 0:
        if (ground) {
            c.Result[0] = '\0';
            c.LandingState = 1;
        }
        break;
    case 1:
        if (!ground) {
            c.Captured = 0;
            c.TouchdownRate = c.TouchdownAirspeed = c.TouchdownPitch = 0;
            c.SteepState = c.StallState = c.EngineState = 0;
            c.LandingState = 2;
        }
        break;
    case 2:
        if (ground) {
            // A bounce lands here again: the first touchdown's values stay.
            if (!c.Captured) {
                c.Captured = 1;
                c.TouchdownRate = VerticalRate();
                c.TouchdownAirspeed = Read("(A:AIRSPEED INDICATED,knots)");
                // Scaled before the cut to int, which keeps two decimals: -3.456 degrees is stored
                // as -345.
                c.TouchdownPitch = Whole(CalcNumber("(A:PLANE PITCH DEGREES,degrees)") * 100.0);
            }
            // Each contact starts the count again, so the verdict needs 91 unbroken frames on the
            // ground after the last bounce.
            c.SettleFrames = 0;
            c.LandingState = 3;
        }
        break;
    case 3:
        if (!ground) {
            c.LandingState = 2;
            break;
        }
        if (++c.SettleFrames < SettleFrames) break;
        c.LandingState = 1;
        // A rate of 600 still passes and 601 fails. A failed landing leaves the engine exercise
        // armed.
        if (c.TouchdownRate > 600) {
            Show("Landing failed: too hard");
            break;
        }
        if (c.GoodLandings < CheckrideLandingMax) ++c.GoodLandings;
        c.LandingPassed = 1;
        // A restart in flight clears EngineArmed, so an exercise still armed at a good landing
        // earns the engine-out credit.
        if (c.EngineArmed) {
            c.EngineOutPassed = 1;
            c.EngineArmed = 0;
            Success();
        }
        break;
    default: c.LandingState = 0; break;
    }
}

void SteepTurn() {
    CheckrideExerciseState& c = CheckrideRun;
    if (!c.SteepArmed) return;
    const int bank = GetBank();
    switch (c.SteepState) {
    case 0:
        // Entry needs more than 40 degrees but the hold allows 35, which leaves room for small
        // corrections.
        if (bank > 40) {
            c.SteepHeading = Read("(A:PLANE HEADING DEGREES GYRO,degrees)");
            c.SteepAltitude = Altitude();
            c.SteepFrames = 0;
            c.SteepState = 1;
        }
        break;
    case 1: {
        // Frame 700 ends the hold before the fault tests run; after it only the roll-out below 5
        // degrees is awaited.
        if (++c.SteepFrames >= SteepFrames) {
            c.SteepState = 2;
            break;
        }
        const char* fault = nullptr;
        if (bank < 35) fault = "Bank angle not maintained";
        else if (std::abs(Altitude() - c.SteepAltitude) > 150) fault = "Altitude deviation +/- 150 feet";
        if (fault) {
            Show(fault);
            c.SteepState = 0;
            c.SteepArmed = 0;
        }
        break;
    }
    default:
        if (bank < 5) {
            c.SteepPassed = 1;
            c.SteepArmed = 0;
            c.SteepState = 0;
            Success();
        }
        break;
    }
}

void Stall() {
    CheckrideExerciseState& c = CheckrideRun;
    if (!c.StallArmed) return;
    const bool warning = Read("(A:STALL WARNING,bool)") == 1;
    if (c.StallState == 0) {
        if (warning) {
            c.StallAltitude = Altitude();
            c.StallFrames = 0;
            c.StallState = 1;
        }
        return;
    }
    // Recovery is judged from frame 351 at the earliest, then as soon as the warning is off and
    // the vertical rate is under 400.
    if (++c.StallFrames <= StallFrames) return;
    if (warning || VerticalRate() >= 400) return;
    c.StallState = 0;
    c.StallArmed = 0;
    // With the warning first seen at 5000 feet, 4601 passes and 4600 fails.
    if (Altitude() > c.StallAltitude - 400) {
        c.StallPassed = 1;
        Success();
    } else {
        Show("Lost more than 400 feet altitude");
    }
}

void EngineFailure() {
    CheckrideExerciseState& c = CheckrideRun;
    if (!c.EngineArmed) return;
    switch (c.EngineState) {
    case 0:
        // An engine already failed leaves the exercise waiting.
        if (!EngineFailed()) {
            KeyEvent(66313, 0);
            c.EngineFrames = 0;
            c.EngineState = 1;
        }
        break;
    case 1:
        // The wait gives the failure time to show; otherwise a reading of "not failed" right after
        // the key event would count as a restart.
        if (++c.EngineFrames >= EngineFrames) c.EngineState = 2;
        break;
    default:
        if (!EngineFailed()) {
            Show("Engine Restarted");
            c.EngineArmed = 0;
            c.EngineState = 0;
        }
        break;
    }
}

} // namespace

void ResetCheckride() { CheckrideRun = CheckrideExerciseState{}; }

void CheckrideExercises() {
    // Landings goes first so that a lift-off resets the exercise states before the exercises use
    // them in the same frame.
    Landings();
    SteepTurn();
    Stall();
    EngineFailure();
    CheckrideExerciseState& c = CheckrideRun;
    if (c.Result[0] && ++c.ResultFrames >= ResultFrames) {
        c.Result[0] = '\0';
        c.ResultFrames = 0;
    }
}

int CheckrideWord() {
    const CheckrideExerciseState& c = CheckrideRun;
    // GoodLandings stops at 7 and so fits three bits. Three landings, the engine-out and the steep
    // turn give 3 + 8 + 16 = 27.
    return (c.GoodLandings & 7) | (c.EngineOutPassed ? 8 : 0) | (c.SteepPassed ? 0x10 : 0) |
           (c.StallPassed ? 0x20 : 0);
}

} // namespace legacy
