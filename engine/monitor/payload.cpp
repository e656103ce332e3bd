// The last step of the cycle on the ground: the weights of payload
// stations 1..10 as they stand, so the lift-off snapshot has the values
// the aircraft left the ground with.
#include "engine/monitor/steps.h"
#include "engine/simlink/vars.h"
#include "engine/state/watch.h"

void PayloadSnapshotStep() {
    GroundPayloadState& g = GroundPayload;
    // The stations' texts, their places kept from the first snapshot on.
    static FixedAText stations[GroundPayloadStations];
    for (int i = 0; i < GroundPayloadStations; ++i) {
        FixedAText& s = stations[i];
        if (!s.Text) s.Text = PayloadWeightText(i + 1);
        g.Stations[i] = ReadFixedA(s);
    }
    g.Taken = 1;
}
