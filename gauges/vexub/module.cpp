// The device gauge module's exported tables and log identity.
#include "gauges/frame/frame.h"
#include "gauges/vexub/acars.h"

const char GaugeLogPrefix[] = "VEXU_";
const char GaugeLogTag[] = "VEXU.GAU:: ";

namespace {
panel::GaugeHeader* const VexubGauges[] = {&AcarsGaugeHeader, &FdrGaugeHeader, nullptr};
}

extern "C" {

panel::Linkage Linkage = {0x13, GaugeModuleInit, GaugeModuleDeinit, 0, 0, panel::MODULE_VERSION, VexubGauges};

}
