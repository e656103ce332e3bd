// The once-a-second check of the cabin service's codes: a saved flight or a
// page may leave them outside their range, which the service machine must
// never see.
#include "engine/core/log.h"
#include "engine/monitor/crew.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/aircraft.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/ramp.h"

using namespace mon;

void CabinServiceSanity() {
    CabinServiceState& s = DumpIn.CabinService;
    MonitorState& m = Monitor;
    auto out = [](int v) { return v < -1 || v > 2; };
    if (!out(s.Code) && !out(m.RequiredServices) && !out(s.Type)) return;
    LogF("MBWHSC: AT:%d, SCO:%d, SC:%d, ST:%d, LST:%d, LNK:%s P:%d, FA:%d", ActualStage, m.RequiredServices, s.Code,
         s.Type, CabinMore.LST, "", Plan.PaxCount, Plane.PlaneAttendants);
    s.Code = 0;
    m.RequiredServices = 0;
    s.Type = 1;
    CabinMore.LST = 1;
}
