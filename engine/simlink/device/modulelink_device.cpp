// The device program's forms of the L: writes, key events and the module
// link's opening: all of them go through the command link to the module.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/devicelock.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "platform/sim/simconnect.h"

// SimLink.Handle must be set before this runs. A failed create or reply request only leaves out
// its log line; the later steps go ahead all the same.
void OpenModuleLink() {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;

    sim::SubscribeToSystemEvent(h, EvFlightLoaded, "FlightLoaded");
    sim::SubscribeToSystemEvent(h, EvFlightSaved, "FlightSaved");
    sim::SubscribeToSystemEvent(h, EvSimStart, "SimStart");
    sim::SubscribeToSystemEvent(h, EvFlightPlanActivated, "FlightPlanActivated");

    sim::RequestDataOnSimObjectType(h, ReqStateBlock, DefStateBlock, 0, sim::ObjectKind::User);
    // SimConnect answers through a later dispatch, so clearing after the request loses nothing;
    // the block reads as zeros until then.
    std::memset(&StateBlock, 0, sizeof StateBlock);

    sim::MapClientDataNameToID(h, ModuleOutputArea, ModuleOutputId);
    sim::AddToClientDataDefinition(h, ModuleOutputDefinition, 0, ModuleCommandSize);
    if (sim::CreateClientData(h, ModuleOutputId, ModuleCommandSize, 0) == sim::kOk)
        LogMessage("Client Request Link Established");

    SendModuleCommand(MC_HELLO, 0, 0.0, "Hello");

    sim::MapClientDataNameToID(h, ModuleInputArea, ModuleInputId);
    sim::AddToClientDataDefinition(h, ModuleInputDefinition, 0, ModuleReplySize);
    if (sim::RequestClientData(h, ModuleInputId, ReqModuleReply, ModuleInputDefinition,
                               sim::ClientDataPeriod::OnSet) == sim::kOk)
        LogMessage("Client Reply Link Initialized");

    RegisterLvars();
    SendModuleCommand(MC_POLL, 0, 0.0, "");
}

// A key already in the table is set by its row number. A new one gets a row and goes out as one
// command that registers and sets it; a malformed text, a full table or an overlong key sends
// nothing.
void SetLvarInt(int value, const char* text) {
    if (!text || text[0] == '\0' || text[1] != 'L' || !std::strchr(text, '(') || !std::strchr(text, ',') ||
        !std::strchr(text, ')')) {
        LogF("ERROR: Misformatted SetLvarInt: %s", text ? text : "");
        return;
    }
    char key[256];
    LvarKey(text, key, sizeof key);
    const int slot = FindLvar(key);
    if (slot >= 0) {
        SendModuleCommand(MC_SET_LVAR, slot, static_cast<double>(value), key);
        return;
    }
    if (LvarTable.Count >= LvarMax) {
        LvarTableFull();
        return;
    }
    // The key needs room for its terminator, and the test comes before AddLvar so that a refused
    // key takes no row.
    if (std::strlen(key) >= LvarNameSize) {
        LogMessage("ERROR: Max Lvar Name Length Exceeded");
        return;
    }
    const int n = AddLvar(key);
    SendModuleCommand(MC_REGISTER_SET_LVAR, n, static_cast<double>(value), key);
}

void SendKeyEvent(int eventId, int parameter) {
    // An adapter that publishes its engines models their failures itself.
    if (eventId >= 66313 && eventId <= 66316 && InterfaceEnginesValue() > 0) return;
    const bool systemFailure = eventId == 66305 || eventId == 66306 || eventId == 66307 || eventId == 66309;
    // These ids are held back only when the option is set and there is more than one engine; with
    // one engine they still go out.
    if (systemFailure && Options.DisableTotalSystemFailures != 0 && GetEngineCount() > 1) return;
    SendModuleCommand(MC_KEY_EVENT, eventId, static_cast<double>(parameter), "");
}

void ExecCalcCode(const char* code, int parameter) {
    char text[260];
    // The parameter goes ahead of the code, so 5 and "X" give "5 X"; the result is cut at 259
    // characters.
    std::snprintf(text, sizeof text, "%d %s", parameter, code ? code : "");
    SendModuleCommand(MC_CALC_CODE, parameter, 0.0, text);
}

// An unlock is held back as well as a lock, so this device sends no release while another one
// holds the channel.
void DevicePowerLock(int on) {
    // Another device holds the channel: it keeps it.
    if (ModuleLink.LockedByOther == 1) return;
    SendModuleCommand(on ? MC_LOCK : MC_UNLOCK, 0, 0, "");
}
