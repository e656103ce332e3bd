/*
 * Holds the six aircraft interface records and gives them their start values, at program start and
 * whenever ResetInterfaceState is called. Each record is cleared as a whole first, so the fields
 * that need another start value must be set after their record's memset.
 */
#include "engine/state/interface.h"

#include <cstring>

InterfaceValues InterfaceState;
AdapterFrameState Adapters;
GetterState Getters;
ExitControlState Exits;
SimWriteState SimWrites;
InterfaceInputs LinkInputs;

void ResetInterfaceState() {
    std::memset(&InterfaceState, 0, sizeof InterfaceState);

    std::memset(&Adapters, 0, sizeof Adapters);
    Adapters.UseThisInterface = -1;
    Adapters.LowLevelSpeedLimit = 260;

    std::memset(&Getters, 0, sizeof Getters);
    Getters.EngineCountCache = -1;
    for (int& g : Getters.GForceRing) g = 10000;
    Getters.GForceAverage = 10000;
    for (int& h : Getters.GyroHeadingSamples) h = -1;

    std::memset(&Exits, 0, sizeof Exits);
    for (int i = 0; i < 4; ++i) {
        // Zero is a valid index into Exits_open, so a map that was merely cleared would point at a
        // slot.
        Exits.pax_exitmap[i] = Exits.cargo_exitmap[i] = Exits.other_exitmap[i] = ExitNone;
        Exits.ChartExitmapPAX[i] = Exits.ChartExitmapCargo[i] = Exits.ChartExitmapOther[i] = ExitNone;
    }
    for (int& t : Exits.ExitTargets) t = ExitNone;
    Exits.ExitBeingProcessed = -1;

    std::memset(&SimWrites, 0, sizeof SimWrites);

    std::memset(&LinkInputs, 0, sizeof LinkInputs);
    LinkInputs.CabinRateModel = 250;
    // The brake model floors them at the ambient temperature on its first step.
    LinkInputs.BrakeTempLeft = LinkInputs.BrakeTempRight = -999.0;
    // Zero would read as a value given by the definition file.
    LinkInputs.FileBEACONLIGHT_INOP = -1;
}

namespace {
struct InitialInterfaceState {
    InitialInterfaceState() { ResetInterfaceState(); }
} initialInterfaceState;
} // namespace
