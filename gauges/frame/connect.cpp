// The gauge build's connection to the simulator: the simulator is found
// from the executables in the current folder, SimConnect is opened with only
// the flight-file events of the module link, and FSUIPC follows.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/fsuipclink.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simdata.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/folders.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

// The current folder, upper-cased, with a trailing "\".
void UpperCurrentFolder(char* out, int size) {
    out[0] = '\0';
    char cwd[2048];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    if (n == 0 || n >= sizeof cwd) return;
    for (char* c = cwd; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    scpy(out, size, cwd);
    AddTrailingBackslash(out, size);
}

bool FolderHolds(const char* folder, const char* file) {
    char path[2400];
    std::snprintf(path, sizeof path, "%s%s", folder, file);
    return win::FileExists(path) == 1;
}

} // namespace

void OpenModuleLink() {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;
    sim::SubscribeToSystemEvent(h, EvFlightLoaded, "FlightLoaded");
    sim::SubscribeToSystemEvent(h, EvFlightSaved, "FlightSaved");
    sim::SubscribeToSystemEvent(h, EvSimStart, "SimStart");
    sim::SubscribeToSystemEvent(h, EvFlightPlanActivated, "FlightPlanActivated");
}

void CheckSimInterface(int simConnectOnly) {
    Sim.SimVersion = 10;
    Sim.InterfaceKind = 10;
    ResetAdapterFirstRun();
    LogMessage("Checking Interface to simulator");
    // The gauge has no state block: the monitor's automatic start waits on
    // these two alone.
    SimLink.SimRunning = 1;
    SimLink.StateBlockArrived = 1;

    char folder[sizeof Folders.RootFolder];
    if (Sim.P3dVersion == 0) {
        Folders.RootFolder[0] = '\0';
        UpperCurrentFolder(folder, sizeof folder);
        if (folder[0] && FolderHolds(folder, "PREPAR3D.EXE")) {
            scpy(Folders.RootFolder, sizeof Folders.RootFolder, folder);
            LoadCfg();
            LogMessage("Prepar3d Detected");
            if (LoadP3dVersion() == 0) Sim.P3dVersion = 1;
        }
    }
    if (Sim.P3dVersion == 0 && Sim.Steam == 0) {
        Folders.RootFolder[0] = '\0';
        UpperCurrentFolder(folder, sizeof folder);
        if (folder[0] && FolderHolds(folder, "FSXSECONFIG.EXE")) {
            Sim.Steam = 1;
            scpy(Folders.RootFolder, sizeof Folders.RootFolder, folder);
            LoadCfg();
            LogMessage("Steam Edition Detected");
        }
    }

    ConnectSimThenFsuipc(simConnectOnly);
}
