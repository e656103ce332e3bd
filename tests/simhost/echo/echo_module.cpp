// A module the simhost tests load from a module list. It links none of the
// platform libraries: the client interface comes from the host process and
// the panel services from its ImportTable, as for every real module.
//
// It creates two client data areas, "SKH.ECHO.IN" and "SKH.ECHO.OUT", 64
// bytes each. Whatever text a client sets into IN comes back in OUT:
//   "calc <code>"   runs <code> as calculator code through the panel
//                   services and answers "ok <number>" (or "fail")
//   anything else   answers "echo:<text>"
// Requests are served from its gauge's pre-update, once per frame.
#include <cstdio>
#include <cstring>

#include "platform/panel/gauge.h"
#include "platform/sim/simconnect.h"

namespace {

constexpr uint32_t kAreaIn = 1, kAreaOut = 2, kDefText = 1, kRequestIn = 1;
constexpr uint32_t kAreaSize = 64;

panel::PanelServices* g_panels = nullptr;
sim::Handle g_sim = nullptr;
int g_answers = 0;

void Answer(const char* text) {
    char buf[kAreaSize] = {};
    std::memcpy(buf, text, strnlen(text, kAreaSize - 1));
    sim::SetClientData(g_sim, kAreaOut, kDefText, 0, 0, kAreaSize, buf);
    ++g_answers;
}

void OnRecord(const sim::Recv* msg, uint32_t, void*) {
    if (msg->kind != sim::RecvKind::ClientData) return;
    auto* d = reinterpret_cast<const sim::RecvClientData*>(msg);
    if (d->requestId != kRequestIn) return;
    char in[kAreaSize + 1] = {};
    std::memcpy(in, d->data, kAreaSize);
    if (in[0] == 0) return;   // the area's first, empty state
    char out[kAreaSize * 2];
    if (std::strncmp(in, "calc ", 5) == 0) {
        double n = 0;
        int ok = g_panels ? g_panels->execute_calculator_code(in + 5, &n, nullptr, nullptr) : 0;
        if (ok) std::snprintf(out, sizeof out, "ok %g", n);
        else std::snprintf(out, sizeof out, "fail");
    } else {
        std::snprintf(out, sizeof out, "echo:%s", in);
    }
    Answer(out);
}

void GaugeCallback(panel::GaugeHeader*, int serviceId, uintptr_t) {
    if (serviceId == panel::PANEL_SERVICE_PRE_UPDATE && g_sim) sim::CallDispatch(g_sim, OnRecord, nullptr);
}

panel::GaugeHeader g_gauge = [] {
    panel::GaugeHeader g;
    g.name = "ECHO";
    g.callback = GaugeCallback;
    return g;
}();

panel::GaugeHeader* const g_gauges[] = {&g_gauge, nullptr};

} // namespace

extern "C" {

__attribute__((visibility("default"))) panel::ImportEntry ImportTable[] = {
    {panel::IMPORT_PANELS, nullptr},
    {0, nullptr},
};

__attribute__((visibility("default"))) panel::Linkage Linkage = {
    0, nullptr, nullptr, 0, 0, panel::MODULE_VERSION, g_gauges,
};

__attribute__((visibility("default"))) void DLLStart() {
    g_panels = static_cast<panel::PanelServices*>(ImportTable[0].pointer);
    if (sim::Open(&g_sim, "ECHOMODULE") != sim::kOk) return;
    sim::MapClientDataNameToID(g_sim, "SKH.ECHO.IN", kAreaIn);
    sim::MapClientDataNameToID(g_sim, "SKH.ECHO.OUT", kAreaOut);
    sim::CreateClientData(g_sim, kAreaIn, kAreaSize, 0);
    sim::CreateClientData(g_sim, kAreaOut, kAreaSize, 0);
    sim::AddToClientDataDefinition(g_sim, kDefText, 0, kAreaSize);
    sim::RequestClientData(g_sim, kAreaIn, kRequestIn, kDefText, sim::ClientDataPeriod::OnSet);
}

__attribute__((visibility("default"))) void DLLStop() {
    sim::Close(g_sim);
    g_sim = nullptr;
}

} // extern "C"
