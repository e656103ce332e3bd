// The delay watches: a holding pattern flown in cruise or descent (an ATC
// delay) and a long stop while taxiing (a ground delay), each of which
// justifies a block-time revision.
#include "engine/core/units.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/career.h"
#include "engine/state/interface.h"
#include "engine/state/watch.h"

using namespace mon;

namespace {

// Looks for two kinds of delay, running one detector per call and letting it wipe the other's
// progress in NavWatch. In the air, heading samples drive a small state machine that recognises a
// reversal and then the return to the first heading. Otherwise, ground speed drives a second one
// that adds up stopped seconds until Requests.GroundDelay is set.
constexpr int SampleSeconds = 10;
constexpr int HeadingSlot = 1;
constexpr int GroundDelaySeconds = 240;

double AbsoluteTime() { return ReadFixedE("(E:ABSOLUTE TIME,seconds)"); }

int Normalised(int h) {
    h %= 360;
    return h < 0 ? h + 360 : h;
}

// Without all, only the current pattern is forgotten, while the lap count, the delay mark and the
// sample time stay. The -1 marks that no sample time has been taken.
void ClearHolding(bool all) {
    NavigationWatchState& n = NavWatch;
    n.HoldState = n.HoldHeading = n.HoldReciprocal = 0;
    n.HoldPerpendicular[0] = n.HoldPerpendicular[1] = 0;
    if (!all) return;
    n.HoldCount = n.ATCDelay = 0;
    n.HoldLastSample = -1;
}

// True when the heading fits neither the reference nor either perpendicular. With reference 90 the
// perpendiculars are 0 and 180: 95 and 175 still fit, 45 does not. Callers test the reciprocal
// first, as it would count as wandering here.
bool Wandered(int h) {
    const NavigationWatchState& n = NavWatch;
    return CalcHeadingDiff(h, n.HoldPerpendicular[0]) >= 11 && CalcHeadingDiff(h, n.HoldPerpendicular[1]) >= 11 &&
           CalcHeadingDiff(n.HoldHeading, h) >= 11;
}

void HoldingSample(int h) {
    NavigationWatchState& n = NavWatch;
    switch (n.HoldState) {
    case 0:
        n.HoldHeading = h;
        n.HoldReciprocal = Normalised(h - 180);
        n.HoldPerpendicular[0] = Normalised(h - 90);
        n.HoldPerpendicular[1] = Normalised(h + 90);
        n.HoldState = 1;
        break;
    case 1:
        if (CalcHeadingDiff(h, n.HoldReciprocal) < 11) {
            // The outbound leg is the reference now: steady on it is no
            // wandering (its perpendiculars are the same two).
            n.HoldHeading = h;
            n.HoldReciprocal = Normalised(h - 180);
            // The delay is marked at the first reversal, before a full lap is flown.
            n.ATCDelay = 1;
            n.HoldState = 2;
        } else if (Wandered(h)) {
            ClearHolding(false);
        }
        break;
    default:
        if (CalcHeadingDiff(h, n.HoldReciprocal) < 11) {
            ++n.HoldCount;
            ClearHolding(false);
        } else if (Wandered(h)) {
            ClearHolding(false);
        }
        break;
    }
}

void HoldingDetection() {
    NavigationWatchState& n = NavWatch;
    n.TaxiState = 0;
    n.TaxiLastSecond = 0;
    n.StoppedSeconds = 0;
    const double now = AbsoluteTime();
    // The first call only starts the clock, so the first heading is taken more than 10 seconds
    // later.
    if (n.HoldLastSample < 0) n.HoldLastSample = now;
    if (now <= n.HoldLastSample + SampleSeconds) return;
    n.HoldLastSample = now;
    TrackGyroHeading(HeadingSlot);
    const int h = Getters.GyroHeadingSamples[HeadingSlot];
    if (h >= 0) HoldingSample(h);
}

void TaxiStopDetection() {
    NavigationWatchState& n = NavWatch;
    ClearHolding(true);
    if (Requests.GroundDelay) return;
    const double now = AbsoluteTime();
    switch (n.TaxiState) {
    case 0:
        if (GroundSpeed > 5) n.TaxiState = 1;
        break;
    case 1:
        if (GroundSpeed < 2) {
            n.TaxiState = 2;
            n.TaxiLastSecond = now;
        }
        break;
    default:
        // Between the two speeds the state holds, so creeping along still counts as stopped.
        // Rolling again keeps StoppedSeconds, so several stops add up.
        if (GroundSpeed > 5) {
            n.TaxiState = 1;
            break;
        }
        // Counts whole seconds and carries the fraction: after 2.6 seconds it adds 2 and leaves
        // 0.6 for the next run. The 240 bound also ends the loop after a large jump in time.
        while (now - n.TaxiLastSecond >= 1 && n.StoppedSeconds < GroundDelaySeconds) {
            ++n.StoppedSeconds;
            n.TaxiLastSecond += 1;
        }
        if (n.StoppedSeconds >= GroundDelaySeconds) Requests.GroundDelay = 1;
        break;
    }
}

}  // namespace

void HoldingStep() {
    if (AirlineMode == 1 && !Monitor.OnGround && (AirPhase == 2 || AirPhase == 3)) HoldingDetection();
    else TaxiStopDetection();
}
