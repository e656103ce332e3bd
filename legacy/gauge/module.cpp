// The module's exported `Linkage`: the "ACARS" and "FDR" gauges, and the
// log identity the shared gauge frame asks of every gauge module.
#include "gauges/frame/frame.h"
#include "legacy/gauge/shell.h"

const char GaugeLogPrefix[] = "QORM_";
const char GaugeLogTag[] = "QORM.GAU:: ";

namespace {
panel::GaugeHeader* const QormGauges[] = {&legacy::AcarsHeader, &legacy::FdrHeader, nullptr};
}

extern "C" {

panel::Linkage Linkage = {0x13, legacy::GaugeModuleInit, legacy::GaugeModuleDeinit, 0, 0, panel::MODULE_VERSION,
                          QormGauges};

}
