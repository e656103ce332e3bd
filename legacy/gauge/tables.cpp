/*
 * Publishes the tables through which the simulator and the gauges meet, and supplies the routine
 * sets of two gauges. The simulator hands its panel services over in ImportTable and finds the
 * gauges through Linkage. A gauge routine goes through OnList, which looks up the services and
 * that gauge's element list on each call and passes the list on.
 */
#include "legacy/gauge/tables.h"

#include "legacy/gauge/shell.h"

extern "C" {

panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};

namespace {
// The order is fixed: RoutinesOf<0> serves the first entry and RoutinesOf<1> the second, so
// swapping them would make each gauge walk the other's elements. The null ends the list.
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

// Each gauge's routines walk that gauge's own element list: G is the
// gauge's place in Linkage.
template <int G, typename Call>
void OnList(Call call) {
    // Missing services, gauge or elements turn the call into a no-op, so a routine called before
    // the hand-over does nothing.
    panel::PanelServices* p = GaugePanels();
    panel::GaugeHeader* g = Linkage.gauges ? Linkage.gauges[G] : nullptr;
    panel::ElementHeader* e = g ? g->elements : nullptr;
    if (p && e) call(*p, e);
}

template <int G>
void Query() {
    OnList<G>([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_query(e); });
}
template <int G>
void Install(void* resource) {
    OnList<G>([resource](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_install(e, resource); });
}
template <int G>
void Initialize() {
    OnList<G>([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_initialize(e); });
}
template <int G>
void Update() {
    OnList<G>([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_update(e); });
}
template <int G>
void Generate(int phase) {
    OnList<G>([phase](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_generate(e, phase); });
}
template <int G>
void Draw() {
    OnList<G>([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_plot(e); });
}
template <int G>
void Kill() {
    OnList<G>([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_kill(e); });
}

// The order must follow the members of GaugeRoutines. Five of them share one type, so a swap among
// those would still compile.
template <int G>
constexpr GaugeRoutines RoutinesOf = {Query<G>, Install<G>, Initialize<G>, Update<G>, Generate<G>, Draw<G>, Kill<G>};

} // namespace

// Constant initialization fills these before any dynamic initialization, so a header built during
// static start-up in another source can already copy them.
constinit const GaugeRoutines AcarsRoutines = RoutinesOf<0>;
constinit const GaugeRoutines FdrRoutines = RoutinesOf<1>;

void GaugeQuery() { Query<0>(); }
void GaugeInstall(void* resource) { Install<0>(resource); }
void GaugeInitialize() { Initialize<0>(); }
void GaugeUpdate() { Update<0>(); }
void GaugeGenerate(int phase) { Generate<0>(phase); }
void GaugeDraw() { Draw<0>(); }
void GaugeKill() { Kill<0>(); }

// The element list and click zones are kept by pointer, so they must outlive the header.
panel::GaugeHeader StandardGaugeHeader(const char* name, panel::ElementHeader* elements, const GaugeRoutines& routines,
                                       int widthMm, panel::ClickZone* zones, panel::GaugeCallback callback) {
    panel::GaugeHeader g;
    g.name = name;
    g.elements = elements;
    g.query = routines.query;
    g.install = routines.install;
    g.initialize = routines.initialize;
    g.update = routines.update;
    g.generate = routines.generate;
    g.draw = routines.draw;
    g.kill = routines.kill;
    g.defaultWidthMm = widthMm;
    g.mouseRects = zones;
    g.callback = callback;
    return g;
}

} // namespace legacy
