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

    ConnectSimThenFsuipc(simConnectOnly);
}
