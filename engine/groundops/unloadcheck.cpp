// The ready-to-unload check at the arrival gate (a file of its own so a
// caller can stand in for it).
#include "engine/groundops/arrival.h"
#include "engine/groundops/ramp.h"
#include "engine/groundops/rampvars.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/getters.h"
#include "engine/state/aircraft.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"

// Builds the list of what still stands in the way of unloading and returns the same findings as a
// bit mask, 0 meaning nothing is open. Each test adds its own line and bit, so findings can
// combine: a brake request and movement together give 4 + 8 = 12.
int ReadyToUnload() {
    ClearChecklist();
    // The list is cleared before this return.
    if (ReadyChecks.ReadyCheckBypass == 3) return 0;
    int mask = 0;
    const int n = EnginesRunning();
    if (n > 0 && !Options.DisableShutdown) {
        if ((SimAircraft.SimEngineType == 1 || SimAircraft.SimEngineType == 5)) {
            AddChecklistLine("- Shut down all engines", 0);
            mask |= 0x1;
        } else if (SimAircraft.SimEngineType == 0 && GetEngineCount() > 1 && n > 1) {
            // One engine may stay running here.
            AddChecklistLine("- Stop engine(s) as necessary", 0);
            mask |= 0x1;
        }
    }
    if (NeedsParkingBrake()) {
        mask |= 0x4;
        AddChecklistLine("- Set your parking brake", 0);
    }
    if (LinkInputs.GroundSpeed > 0.5) {
        mask |= 0x8;
        AddChecklistLine("- Stop the aircraft", 0);
    }
    return mask;
}

