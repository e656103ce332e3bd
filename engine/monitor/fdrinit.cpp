// The monitor's start values: the check altitudes of the aircraft and the
// flags reset for a new departure. Kept apart from the cycle itself so a
// program that runs its own cycle still links these.
#include <cstring>

#include "engine/core/log.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/dumpstate.h"
#include "engine/state/worldinputs.h"

using namespace mon;

void SetCheckAltitudes() {
    MonitorState& m = Monitor;
    switch (Aircraft.SizeClass) {
    case 0:
    case 1: m.FCA = 1200; break;
    case 2:
    case 3: m.FCA = 1700; break;
    case 4: m.FCA = 2000; break;
    default: break;
    }
    m.GCA = m.FCA - 300;
    LogF("FCA: %d, GCA: %d", m.FCA, m.GCA);
}

void FDR_Init() {
    MonitorState& m = Monitor;
    LogMessage("FDR_Init() - Flags Reset");
    // The crew's callout groups are not touched here: the lights-and-signs
    // check marks its calls and then processes the block-out itself, and the
    // groups' own resets (start, block-in, stops, cancellation) cover them.
    // The loading is over: its announcements are not made again on the way out.
    Boarding.LoadSequence = 0;
    m.TocReported = m.TodReported = 0;
    std::memset(m.ReportMinutes, 0, sizeof m.ReportMinutes);
    ResetFlightReports();
    m.LoaderProgress[0] = m.LoaderProgress[1] = m.LoaderProgress[2] = 0;
    m.AirborneCycles = 0;
    std::memset(m.StepCounters, 0, sizeof m.StepCounters);
    m.LastMinuteSeen = -1;
    m.TakeoffCalloutsDone = 0;
    m.PauseCycles = 0;
    m.FlightControlNotes = 0;
    Failures.TakeoffFailureChecked = 0;
    Failures.SpeedFailureThreshold = 0;
    Failures.OfflineTripSeconds = 0;
    m.VsAverage = 9999;
    m.TurbulenceCount = 0;
    DumpIn.CabinService.Limit = Options.ServiceBaseLimit;
    m.GoAroundWords[0] = m.GoAroundWords[1] = 0;
    ResetMonitorFlightFlags();
    ResetPhaseSensing();
    ResetDelayDetection();
    if (!(Stage == 3 && Options.PushbackPreventsOut != 1)) {
        PushbackState = 0;
        LogMessage("PR - Triggered #VeryLateBetaTesting");
    } else {
        LogMessage("PR - Not Triggered #VeryLateBetaTesting");
    }
}
