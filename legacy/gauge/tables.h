#pragma once
// The module's exported tables and the seven standard routines of its
// gauge headers. The older gauge carries its own: the shared gauge frame
// brings the current engine with it, which this module never uses.
#include <cstdint>

#include "platform/panel/gauge.h"

extern "C" {
extern panel::ImportEntry ImportTable[2];
extern panel::Linkage Linkage;
}

namespace legacy {

// The panel services the simulator handed over, or null before that.
panel::PanelServices* GaugePanels();

// The seven standard routines of one gauge, each forwarding that gauge's
// element list to the panel services.
struct GaugeRoutines {
    panel::GaugeRoutine query;
    panel::GaugeInstallRoutine install;
    panel::GaugeRoutine initialize;
    panel::GaugeRoutine update;
    panel::GaugeGenerateRoutine generate;
    panel::GaugeRoutine draw;
    panel::GaugeRoutine kill;
};
extern const GaugeRoutines AcarsRoutines;   // the first gauge of Linkage
extern const GaugeRoutines FdrRoutines;     // the second

// The ACARS gauge's routines by name.
void GaugeQuery();
void GaugeInstall(void* resource);
void GaugeInitialize();
void GaugeUpdate();
void GaugeGenerate(int phase);
void GaugeDraw();
void GaugeKill();

panel::GaugeHeader StandardGaugeHeader(const char* name, panel::ElementHeader* elements, const GaugeRoutines& routines,
                                       int widthMm, panel::ClickZone* zones, panel::GaugeCallback callback);

constexpr int FdrBitmapResource = 2613;

} // namespace legacy
