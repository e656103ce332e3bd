/*
 * Mirrors the ground-service add-on's state variables into InterfaceState.Ground and writes reset
 * values back to them. DetectGroundService settles which kind is in use and hands its names to the
 * monitor. InterfaceGSX first answers fields that hold -1, and reads the variables again only in a
 * cycle that had no reset. The predicates at the end look at the mirrored fields or a passed
 * state, so they are as fresh as the last InterfaceGSX call. With Sim.Msfs set, detection and the
 * adapter return at once and leave the fields alone.
 */
#include "engine/simlink/groundservice.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/device.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/ramp.h"
#include "engine/state/simkind.h"

namespace {

constexpr const char* JetwaysVar = "(L:FSDT_GSX_OPERATEJETWAYS_STATE,enum)";

// Pairs a field with its variable through a member pointer, so resets and reads can share one
// table.
struct Service {
    int32_t GroundServiceState::*Field;
    const char* Var;
};
// In the order the adapter reads them and answers resets.
constexpr Service Services[7] = {
    {&GroundServiceState::BOARDING, "(L:FSDT_GSX_BOARDING_STATE,enum)"},
    {&GroundServiceState::CATERING, "(L:FSDT_GSX_CATERING_STATE,enum)"},
    {&GroundServiceState::DEBOARDING, "(L:FSDT_GSX_DEBOARDING_STATE,enum)"},
    {&GroundServiceState::REFUELING, "(L:FSDT_GSX_REFUELING_STATE,enum)"},
    {&GroundServiceState::DEPARTURE, "(L:FSDT_GSX_DEPARTURE_STATE,enum)"},
    {&GroundServiceState::DEICING, "(L:FSDT_GSX_DEICING_STATE,enum)"},
    {&GroundServiceState::FUELHOSE, "(L:FSDT_GSX_FUELHOSE_CONNECTED,number)"},
};
// Row numbers in Services, so they must move with the table's order. Row 6, the fuel hose, has no
// name here because it takes no reset of its own.
constexpr int Boarding = 0, Catering = 1, Deboarding = 2, Refueling = 3, Departure = 4, Deicing = 5;
// Resets are answered in this order.
constexpr int ResetOrder[6] = {Boarding, Catering, Deboarding, Refueling, Deicing, Departure};

// The 0 start value makes a read that stores nothing count as state 0.
int ReadInt(const char* text) {
    int v = 0;
    GetLVar(text, nullptr, &v, nullptr);
    return v;
}

void ResetService(int s) {
    GroundServiceState& g = InterfaceState.Ground;
    SetLvarInt(1, Services[s].Var);
    // Overwriting the -1 consumes the request; left in place, it would be answered again next
    // cycle.
    g.*Services[s].Field = 1;
    switch (s) {
    case Boarding:
        ClearGsxPassengerCounters();
        SetLvarInt(0, "(L:FSDT_GSX_NUMPASSENGERS_BOARDING,enum)");
        SetLvarInt(0, "(L:FSDT_GSX_PILOTS_NOT_BOARDING,number)");
        SetLvarInt(0, "(L:FSDT_GSX_CREW_NOT_BOARDING,number)");
        SetLvarInt(0, "(L:FSDT_GSX_NUMPILOTS,number)");
        SetLvarInt(0, "(L:FSDT_GSX_NUMCREW,number)");
        break;
    case Deboarding:
        ClearGsxPassengerCounters();
        SetLvarInt(0, "(L:FSDT_GSX_NUMPASSENGERS_DEBOARDING,enum)");
        SetLvarInt(0, "(L:FSDT_GSX_PILOTS_NOT_DEBOARDING,number)");
        SetLvarInt(0, "(L:FSDT_GSX_CREW_NOT_DEBOARDING,number)");
        SetLvarInt(0, "(L:FSDT_GSX_NUMPILOTS,number)");
        SetLvarInt(0, "(L:FSDT_GSX_NUMCREW,number)");
        break;
    case Refueling:
        // Clears the mirrored field only; the next cycle without a reset reads the hose variable
        // again.
        g.FUELHOSE = 0;
        break;
    case Deicing:
        // De-icing's two cycle counters start again: the machine's step timer
        // (which the de-icing page shows as its countdown) and the page's own
        // countdown word. A sequence the reset sent to its end finishes now.
        DeIcing.DeIceTimer = 0;
        Pages.DeIceCountdown = 0;
        break;
    default:
        break;
    }
}

} // namespace

void DetectGroundService() {
    if (Sim.Msfs) return;
    AdapterFrameState& a = Adapters;
    // A kind once found is kept, so later calls skip the reads and only hand the names to the
    // monitor again.
    if (a.GroundServiceKind == 0) {
        a.GroundServiceLabel[0] = '\0';
        a.GroundServiceShortLabel[0] = '\0';
        // The jetway variable is asked first, so kind 2 wins when both variables are nonzero.
        if (ReadInt(JetwaysVar) != 0) {
            scpy(a.GroundServiceLabel, InterfaceLabelSize, "FSDT/GSX L2");
            a.GroundServiceKind = 2;
        } else if (ReadInt(Services[Departure].Var) != 0) {
            scpy(a.GroundServiceLabel, InterfaceLabelSize, "FSDT/GSX");
            a.GroundServiceKind = 1;
        }
        if (a.GroundServiceKind != 0) {
            scpy(a.GroundServiceShortLabel, InterfaceLabelSize, "GSX");
            LogF("%s detected as in use.", a.GroundServiceLabel);
        }
    }
    if (a.GroundServiceKind == 0) {
        LogMessage("No supported Ground Service is detected as in use.");
        return;
    }
    // The monitor and the pages know the add-on by its short name; a reset
    // blanks their copy and the next detection gives it back.
    MonitorState& m = Monitor;
    scpy(m.GroundServiceName, sizeof m.GroundServiceName, a.GroundServiceShortLabel);
    scpy(m.GroundServiceLabel, sizeof m.GroundServiceLabel, a.GroundServiceLabel);
    m.GroundServicePresent = 1;
}

void InterfaceGSX() {
    if (Sim.Msfs) return;
    GroundServiceState& g = InterfaceState.Ground;
    bool reset = false;
    for (int s : ResetOrder) {
        if (g.*Services[s].Field != -1) continue;
        ResetService(s);
        reset = true;
    }
    if (reset) {
        LogMessage("The Ground Service Reset has been processed and services have reinitialized.");
        // Reading now could replace the fresh 1s with what the variables still hold, so the read
        // waits a cycle.
        return;
    }
    int surface = 0;
    GetAVar("(A:SURFACE TYPE,enum)", nullptr, &surface, nullptr);
    if (surface == 2) {
        // On this surface the variables are not read: the six services are held at 2, which
        // IsServiceOpen counts as not running. The bound of 6 leaves out the hose, which takes 0
        // instead.
        for (int s = 0; s < 6; ++s) g.*Services[s].Field = 2;
        g.FUELHOSE = 0;
        return;
    }
    for (const Service& s : Services) g.*s.Field = ReadInt(s.Var);
}

int GSXPushDone() { return InterfaceState.Ground.DEPARTURE == 6 ? 1 : 0; }
int IsGSXPushRequested() { return InterfaceState.Ground.DEPARTURE == 4 ? 1 : 0; }
int IsGSXPushing() { return InterfaceState.Ground.DEPARTURE == 5 ? 1 : 0; }
int IsGSXDeicing() { return InterfaceState.Ground.DEICING == 5 ? 1 : 0; }

int IsServiceOpen(int state) {
    if (Sim.Msfs) return 0;
    // States 1, 4 and 5 give 1, and so does a number not listed, such as 7. A departure in state 5
    // is open, and in state 6, where GSXPushDone answers 1, it is closed.
    return state == 0 || state == 2 || state == 3 || state == 6 || state == -1 ? 0 : 1;
}
