/*
 * Holds the target-mark and route-recording records and zeroes both, once during static
 * initialisation and again on each reset call.
 */
#include "engine/state/missionpages.h"

#include <cstring>

TargetMarkState TargetMark;
RouteBuilderState RouteBuilder;

void ResetMissionPagesState() {
    std::memset(&TargetMark, 0, sizeof TargetMark);
    std::memset(&RouteBuilder, 0, sizeof RouteBuilder);
}

namespace {
struct InitialMissionPages {
    InitialMissionPages() { ResetMissionPagesState(); }
} initialMissionPages;
} // namespace
