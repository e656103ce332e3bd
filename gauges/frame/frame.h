#pragma once
// What both gauge modules share: the import table through which every call
// into the panel services goes, the seven standard routines, the module's
// init and deinit, and the faceless "FDR" gauge that carries the flight
// monitor. Each gauge module defines `Linkage` (its gauge headers, the
// first of which owns the element list the standard routines act on) and
// its log identity.
#include <cstdint>

#include "platform/panel/gauge.h"

extern "C" {

// Filled by the simulator: entry 0 (id 0x0F) receives the panel services.
extern panel::ImportEntry ImportTable[2];
// Defined by the gauge module.
extern panel::Linkage Linkage;

void GaugeModuleInit();
void GaugeModuleDeinit();

// The standard routines of every gauge header: each acts on the element
// list of the first gauge in Linkage, whichever gauge it is called for.
void GaugeQuery();
void GaugeInstall(void* resource);
void GaugeInitialize();
void GaugeUpdate();
void GaugeGenerate(int phase);
void GaugeDraw();
void GaugeKill();
}

// A gauge header with the standard routines above; the gauge gives its name,
// elements, width, click zones and callback.
panel::GaugeHeader StandardGaugeHeader(const char* name, panel::ElementHeader* elements, int widthMm,
                                       panel::ClickZone* zones, panel::GaugeCallback callback);

extern "C" {

// The "FDR" gauge: its header, and its callback.
extern panel::GaugeHeader FdrGaugeHeader;
void FDR_g_c(panel::GaugeHeader* gauge, int serviceId, uintptr_t extra);
}

// The gauge module's log: file prefix ("VEXU_") and line tag ("VEXU.GAU:: ").
extern const char GaugeLogPrefix[];
extern const char GaugeLogTag[];

// The panel services the simulator handed over, or null before that.
panel::PanelServices* GaugePanels();

// Resource number of the FDR gauge's only image.
constexpr int FdrBitmapResource = 2613;
