/*
 * Holds the four watch records and resets them together, once before main and again on request.
 */
#include "engine/state/watch.h"

#include <cstring>

GuardState Guard;
NavigationWatchState NavWatch;
TrafficWatchState TrafficWatch;
GroundPayloadState GroundPayload;

void ResetWatchState() {
    std::memset(&Guard, 0, sizeof Guard);
    std::memset(&NavWatch, 0, sizeof NavWatch);
    // Zero could be a real simulator time, so unset needs a negative value.
    NavWatch.HoldLastSample = -1;
    std::memset(&TrafficWatch, 0, sizeof TrafficWatch);
    std::memset(&GroundPayload, 0, sizeof GroundPayload);
}

namespace {
struct InitialWatch {
    InitialWatch() { ResetWatchState(); }
} initialWatch;
}  // namespace
