// The publication of the active faults to the aircraft, the first officer's
// reaction to each fault, and the sounds of an applied failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/failures.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// Seconds of simulated local time since midnight. A read that leaves v untouched gives 0.
int ClockSecond() {
    double v = 0;
    GetEVar("(E:LOCAL TIME,seconds)", &v, nullptr, nullptr);
    return SaturateInt(v);
}

bool EngineRunning(int n) {
    char text[64];
    std::snprintf(text, sizeof text, "(A:GENERAL ENG COMBUSTION:%d,bool)", n);
    int v = 0;
    GetAVar(text, nullptr, &v, nullptr);
    return v == 1;
}

bool AnyEngineRunning() {
    // Engines are numbered from 1 and at most four are asked; a count of 0 or less skips the loop
    // and reports none running.
    int n = GetEngineCount();
    if (n > 4) n = 4;
    for (int e = 1; e <= n; ++e)
        if (EngineRunning(e)) return true;
    return false;
}

// The reaction's hold: true while the clip's condition keeps the counter at 0.
bool ReactionHeld(int clip) {
    const FlightFailureState& f = Failures;
    switch (clip) {
    // The gear clip waits until the handle has left the position stored at the failure.
    case 6: return GetGear() == f.GearHandleAtFailure;
    case 7: return GetFlapsHandle() == 0;
    case 2: return ReadA("(A:SPOILERS HANDLE POSITION,percent)") == 0;
    case 0: return ReadA("(A:TURB ENG REVERSE NOZZLE PERCENT:1,percent)") == 0;
    case 9:
    case 10:
    case 11: return Monitor.BrakeLeft == 0 && Monitor.BrakeRight == 0;
    case 23:
    case 24:
    // Held until either the damaged controls or a rudder failure shows.
    case 25: return Crew.ControlsDamaged == 0 && f.RudderFailure == 0;
    case 5:
    case 1:
    case 16:
    case 12:
    case 19: return !AnyEngineRunning();
    case 17: return GroundSpeed < 15;
    case 4:
    case 3:
    case 13:
    case 18: return Monitor.OnGround != 0;
    // Clips without a condition wait for the delay alone.
    default: return false;
    }
}

}  // namespace

// Arms the first officer's reaction to one fault; FailureReactionStep later plays it. A faultIndex
// of -1 leaves the position reached in the active list unchanged.
void SetReaction(int code, int faultIndex) {
    if (code == 0) return;
    // The thousands hold a fault's origin, as in FaultPresent, so 3313 is looked up as 313.
    if (code > 999) code %= 1000;
    FlightFailureState& f = Failures;
    Monitor.FaultSeverity = code >= 200 ? 4 : 3;
    InspectLevel(Monitor.FaultSeverity, 0);
    if (faultIndex != -1) f.ReactionFaultIndex = faultIndex;
    f.ReactionClip = -1;
    f.ReactionPending = 0;
    // From 400 up the last two digits name a unit, such as the engine, so 702 becomes 700 and 810
    // becomes 800. Lower codes are kept whole.
    f.ReactionFault = code >= 400 ? code - code % 100 : code;
    // The last digit of CodeAndChannels is dropped before comparing, so a row with 7003 serves
    // fault 700. The loop runs to the end, so the last matching row wins; with no match the clip
    // stays -1 and nothing is armed.
    for (const FailureRow& r : FailureTable) {
        if (r.CodeAndChannels / 10 != f.ReactionFault) continue;
        f.ReactionClip = r.ReactionIndex;
        f.ReactionDelaySeconds = r.ReactionDelay;
    }
    const int type = SimAircraft.SimEngineType;
    if (f.ReactionClip == 20 && (type == 1 || type == 5)) f.ReactionClip = 21;
    const int due = ClockSecond() + f.ReactionDelaySeconds;
    f.ReactionDue = due > f.ReactionDue ? due : -due;
    // The reaction is armed here, where its clip is known.
    f.ReactionRuns = 0;
    f.ReactionPending = f.ReactionClip >= 0 ? 1 : 0;
    LogF("Reaction Set - sTF:%d, fI:%d FRI:%d, FRD:%d", code, faultIndex, f.ReactionClip, f.ReactionDelaySeconds);
}

// Publishes the active list to the aircraft, then starts the reaction to the next fault that has
// had none. An empty list returns before writing; RAAF is what sets the published count to 0.
void FaultPublicationStep() {
    ActiveFaultListState& a = ActiveFaultList;
    const int n = a.Count < ActiveFaultMax ? a.Count : ActiveFaultMax;
    if (n < 1) return;
    SetLvarInt(n, "(L:ORVO_FAULTS,number)");
    for (int i = 0; i < n; ++i) {
        char text[48];
        std::snprintf(text, sizeof text, "(L:ORVO_FAULTS_%d,number)", i + 1);
        SetLvarInt(a.Codes[i], text);
    }
    const int clock = ClockSecond();
    a.TimeStamp = clock;
    FlightFailureState& f = Failures;
    // SetReaction moves both ReactionFaultIndex and ReactionDue, which spaces the reactions. At
    // clock 500 with a delay of 5 the due second is 505, so the next fault has to wait until the
    // clock reads 516.
    for (int i = f.ReactionFaultIndex + 1; i < n; ++i) {
        if (i < 0) continue;
        if (f.ReactionDue + 10 < clock) SetReaction(a.Codes[i], i);
    }
}

void FailureReactionStep() {
    FlightFailureState& f = Failures;
    if (!f.ReactionPending) return;
    const int clip = f.ReactionClip;
    // FoReactionClips and ReactionPlayed are both indexed by the clip, so a number out of range
    // drops the reaction here.
    if (clip < 0 || clip >= FoReactionClipCount) {
        f.ReactionPending = 0;
        return;
    }
    ++f.ReactionRuns;
    if (ReactionHeld(clip)) f.ReactionRuns = 0;
    // The wait is counted in runs of this step, not read from the clock. With a delay of 5 the
    // clip is due on the sixth run in a row that is not held.
    if (f.ReactionRuns <= f.ReactionDelaySeconds) return;
    // A clip that was played before stays silent, but the reaction still ends. ControlCheckRelease
    // clears the flag for a released control failure.
    if (!f.ReactionPlayed[clip]) {
        const char* code = FoReactionClips[clip];
        if (clip == 3) code = Monitor.IndicatedAltitude > 14000 ? "SYSPRH" : "SYSPRL";
        PlayFO(code, "", 0, 30);
    }
    f.ReactionPending = 0;
    f.ReactionPlayed[clip] = 1;
}

void PlayFailureSound(int kind) {
    const char* file = nullptr;
    if (kind == 1) {
        // The bang depends on a draw, so an engine failure may also pass without a sound.
        if (Random(2) == 1) {
            const int type = SimAircraft.SimEngineType;
            file = type == 1 || type == 5 ? "bang_soft.wav" : "bang_loud.wav";
        }
    } else if (kind == 2) {
        file = "elec_short.wav";
    } else if (kind == 3 && !Plane.PlanePressurizedInop) {
        const int cabin = Crew.CabinAltitude;
        if (cabin > 0 && Plane.PlanePressurized) {
            // Whole thousands of feet between aircraft and cabin pick the loudness. At 14900 with
            // the cabin at 8000 the 6900 ft give 6, so pres_med.wav; under 2000 ft there is no
            // sound.
            const int d = std::abs(Monitor.Altitude - cabin) / 1000;
            if (d >= 9) file = "pres_loud.wav";
            else if (d >= 5) file = "pres_med.wav";
            else if (d >= 2) file = "pres_soft.wav";
        }
    }
    if (file) PAS(file, "", 0);
}
