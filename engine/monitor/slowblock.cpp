// The head of the slow block: its run count, the time to destination, the
// pacing of the voice texts shown on the simulator's screen with the exit
// sequencer, and the wait for the ground-service add-on's refuelling.
#include "engine/core/log.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/voices.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/state/departure.h"
#include "engine/state/interface.h"
#include "engine/state/ramp.h"
#include "engine/state/reports.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "engine/state/stagedload.h"

using namespace mon;

namespace {

int QueuedVoiceTexts() {
    int n = 0;
    while (n < VoiceTextLines && CrewVoice.Texts[n].Folder[0]) ++n;
    return n;
}

// The screen text's countdown (in slow-block runs) drops faster while
// texts wait; exits close only once the text is half done, so a door
// sound does not talk over the crew.
void VoiceTextPacing() {
    SimLinkState& s = SimLink;
    if (s.VoiceTextRemaining > 0) s.VoiceTextRemaining -= 1 + 2 * QueuedVoiceTexts();
    const int command = Exits.TheCommandForExits;
    if (command == 1 || (command == 0 && s.VoiceTextRemaining < s.VoiceTextLength / 2)) EC();
    if (s.VoiceTextRemaining <= 0) {
        s.VoiceTextRemaining = 0;
        s.VoiceTextLength = 0;
        if (CrewVoice.Texts[0].Folder[0]) ProcessVoiceText();
    }
}

void SetRefuelWait(int on) {
    ReportState& r = Reports;
    StagedLoadState& l = StagedLoad;
    if (on && !l.GsWait) {
        LogMessage("Waiting for GSX refueling to get in place.");
        // The fuel load goes once the hose is connected.
        r.RefuelLoadArmed = 1;
    } else if (!on && l.GsWait) {
        LogMessage("GSX refueling is in place.");
    }
    l.GsWait = on;
    r.RefuelWait = on;
}

// What the pages and the loading read of the ground service's boarding: its
// passengers (the running total of its restarting counter plus the counter)
// and its cargo percent, as the counters stand after this run's reading.
void FeedServiceCounts() {
    DeparturePagesState& d = DeparturePages;
    const GsxCounterState& g = GsxCounters;
    d.ServicePaxCount = g.Total + g.Last;
    d.CargoBoardedPercent = g.CargoPercent;
}

void RefuelWaitStep() {
    ReportState& r = Reports;
    const GroundServiceState& g = InterfaceState.Ground;
    if (Options.HonorOtherGroundServices && Monitor.OnGround) {
        if (g.BOARDING == 5 || g.DEBOARDING == 5) {
            const int boarding = g.BOARDING == 5 ? 1 : 0;
            GSP(boarding);
            GetGSXCargoPercent(boarding);
            FeedServiceCounts();
        }
        if (r.RefuelHoldCount < 0) r.RefuelHoldCount = 0;
        if (r.RefuelHoldCount == 0) SetRefuelWait((g.REFUELING == 4 || g.REFUELING == 5) && g.FUELHOSE == 0);
    } else {
        SetRefuelWait(0);
    }
    if ((Stage == 1 || Stage == 2) && StagedLoad.AFLU == 0 && r.RefuelLoadArmed && r.RefuelHoldCount == 0 &&
        !StagedLoad.GsWait) {
        r.RefuelLoadArmed = 0;
        Loader(1, 1, 0, 88);
    }
}

}  // namespace

void SlowBlockBeforeSensing() {
    ++Reports.SlowBlockRuns;
    GetETE(0);
    VoiceTextPacing();
    if (Stage == 1 || Stage == 2 || Stage == 7) RefuelWaitStep();
}
