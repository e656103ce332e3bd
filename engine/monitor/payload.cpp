// The last step of the cycle on the ground: the weights of payload
// stations 1..10 as they stand, so the lift-off snapshot has the values
// the aircraft left the ground with.
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/watch.h"

void PayloadSnapshotStep() {
    GroundPayloadState& g = GroundPayload;
    for (int i = 0; i < GroundPayloadStations; ++i) {
        double pounds = 0;
        GetFixedAVar(PayloadWeightText(i + 1), &pounds, nullptr, nullptr);
        g.Stations[i] = pounds;
    }
    g.Taken = 1;
}
