#include "legacy/gauge/tables.h"

#include "legacy/gauge/shell.h"

extern "C" {

panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};

namespace {
panel::GaugeHeader* const QormGauges[] = {&legacy::AcarsHeader, &legacy::FdrHeader, nullptr};
}

// The current communicator shares the module's file name: the older
// gauge's images are its own folder's.
#ifdef LEGACY_QORM9
extern const char ResourceFolderName[] = "legacy/qorm9";
#else
extern const char ResourceFolderName[] = "legacy/qorm";
#endif

panel::Linkage Linkage = {0x13, legacy::GaugeModuleInit, legacy::GaugeModuleDeinit, 0, 0, panel::MODULE_VERSION,
                          QormGauges};
}

namespace legacy {

panel::PanelServices* GaugePanels() { return static_cast<panel::PanelServices*>(ImportTable[0].pointer); }

namespace {

template <typename Call>
void OnFirstList(Call call) {
    panel::PanelServices* p = GaugePanels();
    panel::ElementHeader* e = Linkage.gauges && Linkage.gauges[0] ? Linkage.gauges[0]->elements : nullptr;
    if (p && e) call(*p, e);
}

} // namespace

void GaugeQuery() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_query(e); });
}
void GaugeInstall(void* resource) {
    OnFirstList([resource](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_install(e, resource); });
}
void GaugeInitialize() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_initialize(e); });
}
void GaugeUpdate() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_update(e); });
}
void GaugeGenerate(int phase) {
    OnFirstList([phase](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_generate(e, phase); });
}
void GaugeDraw() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_plot(e); });
}
void GaugeKill() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_kill(e); });
}

panel::GaugeHeader StandardGaugeHeader(const char* name, panel::ElementHeader* elements, int widthMm,
                                       panel::ClickZone* zones, panel::GaugeCallback callback) {
    panel::GaugeHeader g;
    g.name = name;
    g.elements = elements;
    g.query = GaugeQuery;
    g.install = GaugeInstall;
    g.initialize = GaugeInitialize;
    g.update = GaugeUpdate;
    g.generate = GaugeGenerate;
    g.draw = GaugeDraw;
    g.kill = GaugeKill;
    g.defaultWidthMm = widthMm;
    g.mouseRects = zones;
    g.callback = callback;
    return g;
}

} // namespace legacy
