// A small add-on module with one gauge, loaded by the loader tests. It sees
// the host only through the panel services it is handed, and leaves a trace
// of every call in L: variables: TESTADDON_<STEP> = the step's sequence
// number, so tests can check both that and when each step ran.
#include <cstdio>

#include "platform/panel/gauge.h"
#include "platform/panel/loader.h"

namespace {

int g_seq = 0;

panel::PanelServices* Table();

void Mark(const char* step) {
    panel::PanelServices* p = Table();
    if (!p) return;
    char code[128];
    std::snprintf(code, sizeof code, "%d (>L:TESTADDON_%s,number)", ++g_seq, step);
    p->execute_calculator_code(code, nullptr, nullptr, nullptr);
}

void Count(const char* name) {
    panel::PanelServices* p = Table();
    if (!p) return;
    int id = p->register_named_variable(name);
    p->set_named_variable_value(id, p->get_named_variable_value(id) + 1);
}

void GaugeCallback(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: Mark("PREINIT"); break;
    case panel::PANEL_SERVICE_PRE_UPDATE: Count("TESTADDON_UPDATES"); break;
    case panel::PANEL_SERVICE_PRE_DRAW: Count("TESTADDON_DRAWS"); break;
    case panel::PANEL_SERVICE_DISCONNECT: Mark("DISCONNECT"); break;
    case panel::PANEL_SERVICE_PRE_KILL: Mark("KILL"); break;
    default: break;
    }
}

int OnClick(panel::PixPoint* rel, uint32_t) {
    char code[128];
    std::snprintf(code, sizeof code, "%d (>L:TESTADDON_CLICK,number)", rel->x * 1000 + rel->y);
    Table()->execute_calculator_code(code, nullptr, nullptr, nullptr);
    return 7;
}

void ModuleInit() { Mark("INIT"); }
void ModuleDeinit() { Mark("DEINIT"); }

panel::ElementHeader g_face = [] {
    panel::ElementHeader e;
    e.resourceId = 900;
    e.width = 8;
    e.height = 4;
    e.imageFlags = panel::IMAGE_SURFACE;
    return e;
}();

panel::ClickZone g_zones[] = {
    {panel::CLICK_PARENT, 0, 0, 100, 100, 0, 0, 0, 0, nullptr},
    {panel::CLICK_CHILD, 10, 10, 20, 20, panel::CURSOR_HAND, 0, panel::MOUSE_LEFTSINGLE, 0, OnClick},
    {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
};

panel::GaugeHeader g_gauge = [] {
    panel::GaugeHeader g;
    g.name = "TESTG";
    g.elements = &g_face;
    g.defaultWidthMm = 50;
    g.mouseRects = g_zones;
    g.callback = GaugeCallback;
    return g;
}();

panel::GaugeHeader* const g_gauges[] = {&g_gauge, nullptr};

} // namespace

extern "C" {

panel::PanelServices* Panels = nullptr;
panel::ImportEntry ImportTable[] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};
panel::Linkage Linkage = {0x13, ModuleInit, ModuleDeinit, 0, 0, panel::MODULE_VERSION, g_gauges};

void DLLStart() {
    // The host fills both; the gauge side uses the import table.
    if (Panels != ImportTable[0].pointer) return;
    Mark("START");
    Count("TESTADDON_STARTS");
}

void DLLStop() { Mark("STOP"); }

// Numbered exports: 3 counts its calls, 9 adds its arguments.
int Ordinal3() { Count("TESTADDON_ORDINAL3"); return 3; }
int Ordinal9(int a, int b) { return a + b; }
extern const panel::OrdinalExport ExportOrdinals[] = {
    {3, reinterpret_cast<void*>(&Ordinal3)},
    {9, reinterpret_cast<void*>(&Ordinal9)},
    {0, nullptr},
};

}

namespace {
panel::PanelServices* Table() { return static_cast<panel::PanelServices*>(ImportTable[0].pointer); }
} // namespace
