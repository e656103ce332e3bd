// Flight planning's form of the payload plan, kept in a file of its own so a
// caller's test can stand in for it without the plan itself.
#include "engine/groundops/dispatch.h"
#include "engine/state/dispatch.h"

int MakePayload(int, int passengers) {
    if (MakePayload(passengers) < 0) return -1;
    return Plan.PlannedPayload;
}
