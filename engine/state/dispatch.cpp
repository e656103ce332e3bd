/*
 * Holds the flight's paperwork records and zeroes them together, both during static initialisation
 * and on request, so no text or count of an earlier flight remains.
 */
#include "engine/state/dispatch.h"

#include <cstring>

PayloadPlan Plan;
ManifestState Manifest;
ManifestWeightState ManifestWeights;
PreflightFile Preflight;
DispatchRelease Release;

void ResetDispatchState() {
    std::memset(&Plan, 0, sizeof Plan);
    Plan.AvgBaggage = 30;
    std::memset(&Manifest, 0, sizeof Manifest);
    std::memset(&ManifestWeights, 0, sizeof ManifestWeights);
    std::memset(&Preflight, 0, sizeof Preflight);
    // -1 means no gate, so the zero from the memset will not do.
    Preflight.GateNumber = -1;
    Preflight.GateArea = -1;
    std::memset(&Release, 0, sizeof Release);
}

namespace {
struct InitialDispatchState {
    InitialDispatchState() { ResetDispatchState(); }
} initialDispatchState;
} // namespace
