// The communicator gauge module's exported tables and log identity.
#include "gauges/frame/frame.h"
#include "gauges/qorm/acars.h"

const char GaugeLogPrefix[] = "QORM_";
const char GaugeLogTag[] = "QORM.GAU:: ";

namespace {
panel::GaugeHeader* const QormGauges[] = {&AcarsGaugeHeader, &FdrGaugeHeader, nullptr};
}

extern "C" {

panel::Linkage Linkage = {0x13, GaugeModuleInit, GaugeModuleDeinit, 0, 0, panel::MODULE_VERSION, QormGauges};

}
