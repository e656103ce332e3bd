// The aircraft's total weight (its own file: test programs stand in for it).
#include "engine/groundops/loadmap.h"
#include "engine/simlink/vars.h"

int GetTotalWeight() {
    GetSimPayload();
    double v = 0;
    GetAVar("(A:TOTAL WEIGHT,pounds)", &v, nullptr, nullptr);
    return static_cast<int>(v);
}
