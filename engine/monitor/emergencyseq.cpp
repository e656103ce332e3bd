// The flight attendant's emergency sequence after the captain declares an
// emergency: problem, descent, brace, remain seated, and the evacuation.
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/emergency.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"

using namespace mon;

namespace {

void Announce(int32_t& said, const char* clip) {
    if (said) return;
    said = 1;
    if (Plan.PaxCount > 0) PlayFAI(clip, "", 0, 0);
}

}  // namespace

void EmergencySequenceStep() {
    int& state = OpenFlight.EmergencyState;
    if (AirlineMode != 1 || state < 1) return;
    if (OfflineMode || Monitor.FerryFlight) return;
    EmergencySequenceState& q = EmergencySequence;
    MonitorState& m = Monitor;
    const bool airborne = ActualStage == 4 && !m.OnGround;
    if (state == 1) {
        Announce(q.SaidProblem, "PRBLEM");
        if (airborne && m.AGL < m.PaxServiceAltitude + 1000) {
            state = 2;
            q.DescentCounter = 0;
        }
    }
    // Each state's work starts with the run after it was entered.
    else if (state == 2 && !q.SaidDescent && ++q.DescentCounter >= 9) {
        state = 3;
        Announce(q.SaidDescent, "EMERDS");
        // Bookkeeping as for a normal top of descent.
        Phase.DescentStarted = 1;
        m.VsAverage = -220;
    }
    if (state == 3) {
        if (airborne && m.AGL < 600) Announce(q.SaidLanding, "EMERLD");
        if (m.OnGround && GroundSpeed < 15) state = 4;
    }
    if (state == 4) Announce(q.SaidGround, "EMERGR");
    if (state >= 5 && !q.SaidEvacuate && ++q.EvacuationCounter >= 3) Announce(q.SaidEvacuate, "EVACAT");
}
