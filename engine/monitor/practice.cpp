// Practice circuits and the check-ride exercises, judged every cycle while
// no flight is open: landings by their touchdown rate, a 360-degree steep
// turn, a stall recovery and an engine failure with restart.
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/practice.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// At 18 cycles a second, 91 cycles are about 5 s. Circuit counts them only while the aircraft
// stays on the ground.
constexpr int JudgeCycles = 91;          // about 5 s on the ground before a landing is judged
constexpr int ResultCycles = 361;        // about 20 s a result stays shown
constexpr int HardLandingRate = 600;     // ft/min, the comfort threshold of load class 1
constexpr int LandingsNeeded = 7;
// The gap between 41 to begin and 35 to hold keeps a small slip from ending the turn: once begun,
// a bank of 38 goes on and 34 fails.
constexpr int TurnStartBank = 41;
constexpr int TurnHoldBank = 35;
constexpr int TurnLevelBank = 5;
constexpr int TurnCycles = 701;          // 39 s of turning
constexpr int TurnAltitudeBand = 150;
constexpr int StallSampleCycles = 351;
constexpr int StallRecoveredVs = 400;
constexpr int StallAltitudeLoss = 400;
constexpr int EngineWatchCycles = 181;
constexpr int Engine1FailureToggle = 66313;

// The text goes into the one buffer the exercises share, so a new result replaces the one still
// shown. LogResult logs that buffer and must therefore come after this call.
void Result(const char* text) {
    scpy(Practice.PracticeResult, sizeof Practice.PracticeResult, text);
    PlayAlertAlways();
}

void LogResult() { LogMessage(Practice.PracticeResult); }

// Only the arming is cleared. State and Count stay as they were until Circuit zeroes the states at
// a lift-off or the exercise starts again from state 0.
void Disarm(PracticeExercise& e) { e.Armed = 0; }

// The sign of the touchdown rate is dropped first, so -450 is judged as 450. Exactly 600 still
// passes and 601 fails.
void JudgeLanding() {
    PracticeState& p = Practice;
    CheckRideValues& c = CheckRide;
    const int rate = p.TouchdownVS < 0 ? -p.TouchdownVS : p.TouchdownVS;
    if (rate > HardLandingRate) {
        Result("Landing failed: too hard");
        InspectLevel(2, 1);
    } else {
        // The count stops at the number needed, so further good landings leave it at 7.
        if (c.Landings < LandingsNeeded) ++c.Landings;
        p.PracticeChanged = 1;
        // The engine exercise is credited here and not in EngineFailure: it is passed by an
        // acceptable landing made while it is still armed.
        if (p.EngineExercise.Armed) {
            c.Exercise[EngineExercisePassed] = 1;
            Disarm(p.EngineExercise);
            Result("Success!");
        }
    }
    LogResult();
}

// Stage 0 waits for the ground, 1 for the lift-off, 2 for the touchdown, and 3 lets the landing
// settle. A call moves at most one stage, and a circuit picked up in the air must first touch the
// ground.
void Circuit() {
    PracticeState& p = Practice;
    const MonitorState& m = Monitor;
    switch (p.CheckStage) {
    case 0:
        if (!m.OnGround) return;
        p.PracticeResult[0] = '\0';
        p.ResultAge = 0;
        p.CheckStage = 1;
        LogMessage("CheckStage+ = 1");
        return;
    case 1:
        if (m.OnGround) return;
        p.TouchdownTaken = 0;
        // The exercises go back to state 0 at a lift-off from stage 1. A touch and go returns to
        // stage 2 and skips this, so a running exercise and the first touchdown are kept.
        p.TurnExercise.State = p.StallExercise.State = p.EngineExercise.State = 0;
        p.CheckStage = 2;
        LogMessage("CheckStage+ = 2");
        return;
    case 2:
        if (!m.OnGround) return;
        // After a bounce the values of the first contact stand: a touchdown at -650 followed by
        // one at -100 is still judged as 650.
        if (!p.TouchdownTaken) {
            p.TouchdownTaken = 1;
            p.TouchdownVS = GetVS();
            p.TouchdownIas = SaturateInt(ReadA("(A:AIRSPEED INDICATED,knots)"));
            // Pitch is kept in hundredths of a degree so the integer holds the fraction: 2.5
            // degrees becomes 250.
            p.TouchdownPitch = SaturateInt(ReadA("(A:PLANE PITCH DEGREES,degrees)") * 100);
        }
        p.PracticeGroundCycles = 0;
        p.CheckStage = 3;
        LogMessage("CheckStage+ = 3");
        return;
    case 3:
        if (!m.OnGround) {
            // A touch and go before the landing was judged.
            p.CheckStage = 2;
            LogMessage("CheckStage- = 2");
            return;
        }
        if (++p.PracticeGroundCycles < JudgeCycles) return;
        p.PracticeGroundCycles = 0;
        LogMessage("CheckStage-- = 1");
        // Going back to stage 1 before judging means a new lift-off is needed before another
        // landing can count.
        p.CheckStage = 1;
        JudgeLanding();
        return;
    default: return;
    }
}

void ResultAge() {
    PracticeState& p = Practice;
    // An empty text means nothing is shown, so the age runs only while there is a result to take
    // down.
    if (!p.PracticeResult[0]) return;
    if (++p.ResultAge >= ResultCycles) {
        p.PracticeResult[0] = '\0';
        p.ResultAge = 0;
    }
}

// State 0 waits for the bank, 1 checks bank and altitude, and 2 waits for the wings to come level.
// The length of the turn is counted in cycles, not measured by heading.
void SteepTurn() {
    PracticeState& p = Practice;
    PracticeExercise& t = p.TurnExercise;
    if (!t.Armed) return;
    const int bank = Monitor.Bank;
    if (t.State == 0) {
        if (bank < TurnStartBank) return;
        t.State = 1;
        t.Count = 0;
        t.Heading = ReadA("(A:PLANE HEADING DEGREES GYRO,degrees)");
        t.StartAltitude = SaturateInt(ReadA("(A:INDICATED ALTITUDE,feet)"));
        return;
    }
    if (t.State == 1) {
        // Cycles 1 to 700 are checked. The 701st only moves on to the roll-out, where falling
        // below 35 degrees is expected and no longer fails.
        if (++t.Count < TurnCycles) {
            const int altitude = SaturateInt(ReadA("(A:INDICATED ALTITUDE,feet)"));
            const int deviation = altitude - t.StartAltitude;
            // Bank is tested before altitude, so a cycle that breaks both limits reports the bank.
            // From a start at 5000 feet, 4850 and 5150 still pass, and 5151 fails.
            if (bank < TurnHoldBank) {
                Result("Bank angle not maintained");
                Disarm(t);
                LogResult();
            } else if (deviation > TurnAltitudeBand || deviation < -TurnAltitudeBand) {
                Result("Altitude deviation +/- 150 feet");
                Disarm(t);
                LogResult();
            }
            return;
        }
        t.State = 2;
        return;
    }
    if (t.State == 2 && bank < TurnLevelBank) {
        Result("Turn Success!");
        Disarm(t);
        p.PracticeChanged = 1;
        CheckRide.Exercise[TurnExercisePassed] = 1;
        LogResult();
    }
}

// The first stall warning fixes the reference altitude. The result is judged only after a delay,
// once the warning is off and the climb rate is below the limit.
void StallRecovery() {
    PracticeState& p = Practice;
    PracticeExercise& s = p.StallExercise;
    if (!s.Armed) return;
    const int warning = SaturateInt(ReadA("(A:STALL WARNING,bool)"));
    if (s.State == 0) {
        if (warning != 1) return;
        s.State = 1;
        s.Count = 1;
        s.StartAltitude = SaturateInt(ReadA("(A:INDICATED ALTITUDE,feet)"));
        return;
    }
    if (s.State != 1) return;
    // Count starts at 1 on the warning cycle and reaches 351 after 350 more. From then on the test
    // is repeated each cycle until the recovery conditions hold.
    if (++s.Count < StallSampleCycles) return;
    s.VsSample = GetVS();
    if (warning != 0 || s.VsSample >= StallRecoveredVs) return;
    // With the state back at 0, the exercise can be armed and flown again without a new lift-off.
    s.State = 0;
    Disarm(s);
    const int altitude = SaturateInt(ReadA("(A:INDICATED ALTITUDE,feet)"));
    // The loss must be less than 400 feet: from 5000 feet, 4601 passes and 4600 does not.
    if (altitude > s.StartAltitude - StallAltitudeLoss) {
        Result("Success!");
        p.PracticeChanged = 1;
        CheckRide.Exercise[StallExercisePassed] = 1;
    } else {
        Result("Lost more than 400 feet altitude");
    }
    LogResult();
}

void EngineFailure() {
    PracticeExercise& e = Practice.EngineExercise;
    if (!e.Armed) return;
    const int failed = SaturateInt(ReadA("(A:GENERAL ENG FAILED:1,bool)"));
    if (e.State == 0) {
        // The event is a toggle, so it is sent only while the engine is reported as running. Sent
        // to an engine that has already failed, it would undo the failure.
        if (failed != 0) return;
        SendKeyEvent(Engine1FailureToggle, 0);
        e.State = 1;
        e.Count = 0;
        return;
    }
    if (e.State == 1) {
        // These 181 cycles, about 10 s, give the simulator time to report the failure. Without
        // them a reading still at 0 would at once pass for a restart.
        if (++e.Count >= EngineWatchCycles) e.State = 2;
        return;
    }
    if (e.State == 2 && failed == 0) {
        Result("Engine Restarted");
        Disarm(e);
        LogResult();
    }
}

}  // namespace

void LoaderStep() {
    if (ActualStage != -2 || AirlineMode != 1) return;
    // Circuit runs first so that a lift-off resets the exercise states before the exercises look
    // at them in the same cycle.
    Circuit();
    ResultAge();
    SteepTurn();
    StallRecovery();
    EngineFailure();
}
