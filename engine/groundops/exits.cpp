// The cabin exit maps: their reset, the map lines that fill them, and the
// exit-state dump.
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"

namespace {

// The chart number of "no exit": Exits_open[7] is never open.
constexpr int ChartNone = 7;

}  // namespace

// Puts the maps back to their defaults, which must happen before map lines are read, because
// ReadExitMapLine only adds to the valid counts and only clears the controllable marks.
void ResetExitMapping() {
    ExitMap& x = Exits;
    for (int i = 0; i < 4; ++i) {
        // Exit maps count from 0 and chart maps from 1, so the first passenger and cargo entries
        // both name the same exit, as slot 0 and chart 1. The other group starts with no exit at
        // all.
        x.pax_exitmap[i] = x.cargo_exitmap[i] = i == 0 ? 0 : ExitNone;
        x.ChartExitmapPAX[i] = x.ChartExitmapCargo[i] = i == 0 ? 1 : ChartNone;
        x.other_exitmap[i] = ExitNone;
        x.ChartExitmapOther[i] = ChartNone;
    }
    // The default entries do not count as valid; the flag and the three counts rise only when a
    // map line names a real exit.
    x.AreExitmapsValid = 0;
    x.UseInterfaceForExitCommands = 0;
    x.ORVO_PaxExitValid = x.ORVO_CargoExitValid = x.ORVO_OtherExitValid = 0;
    Getters.ORVO_AnyExitOpen = Getters.ORVO_PaxExitOpen = Getters.ORVO_CargoExitOpen = Getters.ORVO_OtherExitOpen = 0;
    x.ORVO_PaxExitControllable = x.ORVO_CargoExitControllable = x.ORVO_OtherExitControllable = 3;
    x.TheCommandForExits = -1;
    x.ExitBeingProcessed = -1;
    x.ExitProcessingTicks = 0;
    x.ExitSpeedSeconds = 0;
    x.MaxSecondsForExitProcessing = 4;
    if (!Options.DontDisplayAircraft) LogMessage("Exit mapping reset.");
}

// A negative number marks the group as not driven by the engine. The chart
// map keeps the number's magnitude: the exit readers and the exit command
// index the open states with it, and the controllable bits carry the mark.
void ReadExitMapLine(int group) {
    ExitMap& x = Exits;
    int* slots = group == 0 ? x.pax_exitmap : group == 1 ? x.cargo_exitmap : x.other_exitmap;
    int* charts = group == 0 ? x.ChartExitmapPAX : group == 1 ? x.ChartExitmapCargo : x.ChartExitmapOther;
    int* controllable = group == 0   ? &x.ORVO_PaxExitControllable
                        : group == 1 ? &x.ORVO_CargoExitControllable
                                     : &x.ORVO_OtherExitControllable;
    int* valid = group == 0 ? &x.ORVO_PaxExitValid : group == 1 ? &x.ORVO_CargoExitValid : &x.ORVO_OtherExitValid;
    // A line may hold fewer than four numbers; the entries after the last field keep the values
    // they had.
    for (int i = 0; i < 4; ++i) {
        if (NextField(0) == 0) break;
        int v = std::atoi(Reader.Token);
        if (v < 0) {
            *controllable = 0;
            // For example, -3 clears the group's mark and is then stored as chart 3 and slot 2.
            v = -v;
        }
        // Runs after the sign is removed, so both 9 and -9 become 6, the highest real exit.
        if (v > 6) v = 6;
        charts[i] = v == 0 ? ChartNone : v;
        // A zero takes the chart number of no exit first, so the slot never becomes -1, which
        // would index before the start of an array.
        int slot = (v == 0 ? ChartNone : v) - 1;
        if (slot > ExitNone) slot = ExitNone;
        slots[i] = slot;
        if (slot < ExitNone) {
            ++*valid;
            // Exits of the other group raise their own count but do not make the maps valid by
            // themselves.
            if (group != 2) x.AreExitmapsValid = 1;
        }
    }
}

// Turns a chart number back into the signed form ReadExitMapLine takes: chart 3 gives 3 for a
// controllable group and -3 otherwise, and the no-exit chart 7 gives 0.
int ExitNumberForFile(int chart, int controllable) {
    if (chart < 1 || chart > 6) return 0;
    return controllable ? chart : -chart;
}

void LogExits(int caller) {
    ExitMap& x = Exits;
    // A dump is written only while armed with exactly 1, so callers may call this freely.
    if (x.ExitLoggingArmed != 1) return;
    if (Plane.PlaneExitsInop > 0 || LinkInputs.Inop.EXITS_INOP > 0) {
        LogMessage("======= EXIT LOGGING STARTS =======");
        LogF("Caller: %d", caller);
        LogMessage("Aircraft exits are INOP");
        LogMessage("======== EXIT LOGGING ENDS ========");
    } else {
        const GetterState& g = Getters;
        LogMessage("========== EXIT LOGGING STARTS ==========");
        LogF("Caller: %d", caller);
        LogF("Orvo.Exits=%d", InterfaceState.EXITS);
        for (int n = 0; n < 4; ++n) {
            LogF("pax_exitmap[%d]=%d, ChartExitmapPAX[%d]=%d", n, x.pax_exitmap[n], n, x.ChartExitmapPAX[n]);
            LogF("cargo_exitmap[%d]=%d, ChartExitmapCargo[%d]=%d", n, x.cargo_exitmap[n], n, x.ChartExitmapCargo[n]);
            LogF("other_exitmap[%d]=%d, ChartExitmapOther[%d]=%d", n, x.other_exitmap[n], n, x.ChartExitmapOther[n]);
        }
        for (int s = 0; s < ExitSlots; ++s) LogF("Exits_open[%d]=%d", s, g.Exits_open[s]);
        LogF("ORVO_AnyExitOpen=%d", g.ORVO_AnyExitOpen);
        LogF("ORVO_PaxExitOpen=%d", g.ORVO_PaxExitOpen);
        LogF("ORVO_CargoExitOpen=%d", g.ORVO_CargoExitOpen);
        LogF("ORVO_OtherExitOpen=%d", g.ORVO_OtherExitOpen);
        LogF("AreExitmapsValid=%d", x.AreExitmapsValid);
        LogF("ORVO_PaxExitValid=%d", x.ORVO_PaxExitValid);
        LogF("ORVO_CargoExitValid=%d", x.ORVO_CargoExitValid);
        LogF("ORVO_OtherExitValid=%d", x.ORVO_OtherExitValid);
        LogF("ORVO_PaxExitControllable=%d", x.ORVO_PaxExitControllable);
        LogF("ORVO_CargoExitControllable=%d", x.ORVO_CargoExitControllable);
        LogF("ORVO_OtherExitControllable=%d", x.ORVO_OtherExitControllable);
        LogF("UseInterfaceForExitCommands=%d", x.UseInterfaceForExitCommands);
        LogF("TheCommandForExits=%d", x.TheCommandForExits);
        LogF("ExitBeingProcessed=%d", x.ExitBeingProcessed);
        LogF("ExitProcessingTicks=%d", x.ExitProcessingTicks);
        LogF("ExitSpeedSeconds=%d", x.ExitSpeedSeconds);
        LogF("MaxSecondsForExitProcessing=%d", x.MaxSecondsForExitProcessing);
        LogMessage("=========== EXIT LOGGING ENDS ===========");
    }
    // Without an interface one dump disarms the logging; with one it stays armed and every further
    // call writes again.
    if (Adapters.InterfaceNumber <= 0) x.ExitLoggingArmed = 0;
}
