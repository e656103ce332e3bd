// The device program's connection: SimConnect with the module link, then
// FSUIPC when SimConnect cannot be opened.
#include "engine/simlink/connect.h"

#include "engine/core/log.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/fsuipclink.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simwrites.h"
#include "engine/simlink/simdata.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"

void CheckSimInterface(int simConnectOnly) {
    Sim.SimVersion = 10;
    Sim.InterfaceKind = 10;
    ResetAdapterFirstRun();
    LogMessage("Checking Interface to simulator");

    if (!SimLink.SimConnectOpen) {
        LogMessage("Checking for SimConnect");
        sim::Handle h = nullptr;
        const sim::Result r = sim::Open(&h, "QORM");
        if (r == sim::kOk && h) {
            SimLink.Handle = h;
            LogMessage("SimConnect_Open() was successful");
            DefineSimData();
            SimLink.SimConnectOpen = 1;
            SimLink.Connected = 1;
            OpenModuleLink();
            SimLink.SimRunning = 1;
            SimAction(32, 0, 0);
        } else if (!simConnectOnly) {
            SimLink.Handle = nullptr;
            Sim.InterfaceKind = 9;
            SimLink.SimConnectOpen = 0;
            SimLink.Connected = 0;
            Sim.P3dVersion = 0;
            Sim.Steam = 0;
            Sim.Msfs = 0;
            LogF("SimConnect_Open() failed, returning %d", r);
        }
        if (simConnectOnly) return;
    }
    CheckFsuipc();
}
