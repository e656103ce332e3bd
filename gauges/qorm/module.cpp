// The communicator gauge module's exported tables and log identity.
#include "gauges/frame/frame.h"
#include "gauges/qorm/acars.h"
#include "gauges/qorm/screen.h"

const char GaugeLogPrefix[] = "QORM_";
const char GaugeLogTag[] = "QORM.GAU:: ";

namespace {
panel::GaugeHeader* const QormGauges[] = {&AcarsGaugeHeader, &FdrGaugeHeader, nullptr};
}

extern "C" {

panel::Linkage Linkage = {0x13, GaugeModuleInit, GaugeModuleDeinit, 0, 0, panel::MODULE_VERSION, QormGauges};

}

namespace {
// The module's engine draws on the communicator from its first call on.
const bool Installed = (qorm::InstallCommunicator(), true);
}
