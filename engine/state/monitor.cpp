/*
 * Holds the monitor's global records and returns them to their start values: each is zeroed whole,
 * then the fields whose start value is not zero are written.
 */
#include "engine/state/monitor.h"

#include <cstring>

#include "engine/state/rules.h"

MonitorState Monitor;
ActiveFaultListState ActiveFaultList;
VoiceQueueState VoiceQueue;

void ResetMonitorState() {
    std::memset(&Monitor, 0, sizeof Monitor);
    ResetFlightRules();
    Monitor.LastLocalSecond = -1;
    Monitor.LastMinuteSeen = -1;
    Monitor.FuelWeight10 = 60;
    // G values are scaled by 10000, so the extremes start at 1 g, not 0.
    Monitor.MaxG = Monitor.MinG = 10000;
    for (int& g : Monitor.GTrackers) g = 10000;
    Monitor.TouchdownG = 10000;
    Monitor.TocLimitMinute = 45;
    Monitor.ManifestGroup = -1;
    Monitor.PresetFlightNumber = Monitor.PresetDeparture = Monitor.PresetArrival = Monitor.PresetService = -1;
    ResetFailureState();
    std::memset(&ActiveFaultList, 0, sizeof ActiveFaultList);
    std::memset(&VoiceQueue, 0, sizeof VoiceQueue);
    VoiceQueue.NowPlaying = -1;
    // Qmax starts at 31 of 32 entries.
    VoiceQueue.Qmax = VoiceQueueAdmit;
}
