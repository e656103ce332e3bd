/*
 * Opens the simulator link and keeps its state in SimLink, whose handle the dispatch pump, event
 * subscriptions, screen texts and flight-plan load all use, so connecting comes first. CheckFsuipc
 * adds FSUIPC beside SimConnect or in its place. TrackSimRequest notes the packet id of the call
 * made just before it, and FindSendId later turns such an id back into a ring slot.
 */
#include "engine/simlink/connect.h"
#include "engine/simlink/fsuipclink.h"

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/simdata.h"
#include "engine/simlink/simwrites.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/world/flightplan.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/sim/simconnect.h"
#include "platform/win/saturate.h"

namespace {

constexpr uint32_t FsuipcBufferSize = 16384;
uint8_t FsuipcBuffer[FsuipcBufferSize];

struct FsuipcTexts {
    uint32_t Code;
    const char* ReadFailed;
    const char* Success;
    const char* OpenFailed;
};
constexpr FsuipcTexts Fs9 = {fsuipc::SIM_FS2004, "FSUIPC for FS9 Read Failed", "FSUIPC for FS9 Initialized Successfully",
                             "FSUIPC for FS9 not initialized - %lu"};
constexpr FsuipcTexts Any = {fsuipc::SIM_ANY, "FSUIPC for ESP Read Failed", "FSUIPC for 'Any' Initialized Successfully",
                             "FSUIPC for 'Any' not initialized - %lu"};
constexpr FsuipcTexts Fsx = {fsuipc::SIM_FSX, "FSUIPC for FSX Read Failed", "FSUIPC for FSX Initialized Successfully",
                             "FSUIPC for FSX not initialized - %lu"};

} // namespace

// With simConnectOnly 0, FSUIPC is tried whether or not SimConnect opened. With 1, the call ends
// after the SimConnect attempt, but when SimConnect is already open it goes straight on to
// CheckFsuipc.
void ConnectSimThenFsuipc(int simConnectOnly) {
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
            // InterfaceKind 9 makes the CheckFsuipc call below pick the Fs9 row. A failed try with
            // simConnectOnly 1 skips this whole reset and logs no failure.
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

void CheckFsuipc() {
    if (SimLink.FsuipcOpen) return;
    LogMessage("Checking for FSUIPC");
    // An earlier call may have opened FSUIPC and then failed the test read without closing it, so
    // each attempt starts from a closed link.
    fsuipc::Close();
    const FsuipcTexts& kind = (Sim.InterfaceKind == 9 || Sim.SimVersion == 9) ? Fs9 : (Sim.P3dVersion ? Any : Fsx);
    unsigned long result = 0;
    if (!fsuipc::Open(kind.Code, &result, FsuipcBuffer, FsuipcBufferSize)) {
        LogF(kind.OpenFailed, result);
        return;
    }
    uint8_t clock[3];
    // Read only queues the request and Process carries it out. The bytes are not used: getting
    // them shows that the link answers, and until it does FsuipcOpen stays 0 and the next call
    // tries again.
    if (!fsuipc::Read(0x238, 3, clock, &result) || !fsuipc::Process(&result)) {
        LogMessage(kind.ReadFailed);
        return;
    }
    LogMessage(kind.Success);
    SimLink.FsuipcOpen = 1;
    SimLink.Connected = 1;
}


int PumpSimConnect() {
    if (!SimLink.Handle) return 0;
    return sim::CallDispatch(SimLink.Handle, SimConnectDispatch, nullptr) == sim::kOk ? 1 : 0;
}

int TrackSimRequest(int value, const char* name) {
    // Position runs up to RequestRingSize and wraps only at the next write. Just after that write
    // it is 1, so FindSendId searches slot 0 alone.
    if (RequestRing.Position >= RequestRingSize || RequestRing.Position < 0) RequestRing.Position = 0;
    RequestSlot& slot = RequestRing.Slots[RequestRing.Position];
    scpy(slot.Name, sizeof slot.Name, name ? name : "");
    uint32_t sendId = 0;
    sim::GetLastSentPacketID(SimLink.Handle, &sendId);
    slot.SendId = sendId;
    slot.Value = value;
    return ++RequestRing.Position;
}

int FindSendId(uint32_t sendId) {
    for (int i = 0; i < RequestRing.Position && i < RequestRingSize; ++i)
        if (RequestRing.Slots[i].SendId == sendId) return i;
    return -1;
}

int SubscribeObjectEvents() {
    SubscribeAIEvents();
    ResetMission();
    return 1;
}

// Each call is followed at once by its TrackSimRequest; a SimConnect call put between them would
// have its packet id recorded under the wrong name.
void SubscribeAIEvents() {
    using namespace SimConnectIds;
    sim::Handle h = SimLink.Handle;
    sim::SubscribeToSystemEvent(h, EvObjectAdded, "ObjectAdded");
    TrackSimRequest(0, "SubscribeToSystemEvent (ObjectAdded)");
    sim::SubscribeToSystemEvent(h, EvObjectRemoved, "ObjectRemoved");
    TrackSimRequest(0, "ObjectAdded (ObjectRemoved)");
    sim::SubscribeToSystemEvent(h, EvPaused, "Paused");
    TrackSimRequest(0, "ObjectAdded (Paused)");
    sim::SubscribeToSystemEvent(h, EvUnpaused, "Unpaused");
    TrackSimRequest(0, "ObjectAdded (Unpaused)");
    sim::SubscribeToSystemEvent(h, EvCrashed, "Crashed");
    TrackSimRequest(0, "ObjectAdded (Crashed)");
    sim::AddToDataDefinition(h, DefWaypoints, "AI Waypoint List", "number", sim::DataType::Waypoint);
    TrackSimRequest(0, "AddToDataDefinition (Waypoints)");
}

int ShowSimText(const char* text) {
    if (Options.VoicetextSeconds == 0 || !text || text[0] == '\0') return 0;
    static char buffer[4800];
    std::memset(buffer, 0, sizeof buffer);
    scpy(buffer, sizeof buffer, "[Skyhollow] ");
    const size_t prefix = std::strlen(buffer);
    std::strncat(buffer, text, sizeof buffer - 1 - prefix);
    const int length = static_cast<int>(std::strlen(buffer));
    float seconds = static_cast<float>(Options.VoicetextSeconds);
    // Long texts stay longer, at 20 seconds per 180 characters with the prefix counted: 450
    // characters give 50 seconds, which beats a setting of 10 but not one of 60.
    const float byLength = static_cast<float>(length) / 180.0f * 20.0f;
    if (byLength > seconds) seconds = byLength;
    const uint32_t type = length < 250 ? sim::kTextPrintYellow : sim::kTextScrollYellow;
    // The whole buffer is handed over whatever the text's length, so the memset above keeps an
    // earlier text's tail out of it.
    const sim::Result r = sim::Text(SimLink.Handle, type, seconds, SimConnectIds::EvScreenText, sizeof buffer, buffer);
    TrackSimRequest(0, "Text written to screen");
    if (r != sim::kOk) return 0;
    SimLink.VoiceTextLength = SaturateInt(seconds);
    SimLink.VoiceTextRemaining = SaturateInt(seconds);
    return 1;
}

int SimFlightPlanLoad() {
    // Cleared first, so a closed link, a path of 10 characters or fewer, or a refused load all
    // leave 0.
    SimLink.PlanOwnLoad = 0;
    if (!SimLink.SimConnectOpen) return 0;
    const char* path = FlightPlanFilePath();
    if (path && std::strlen(path) > 10 && sim::FlightPlanLoad(SimLink.Handle, path) == sim::kOk)
        SimLink.PlanOwnLoad = 1;
    return SimLink.PlanOwnLoad;
}
