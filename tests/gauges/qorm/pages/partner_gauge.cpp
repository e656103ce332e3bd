// The face gauge's header stands here only until the gauge itself is
// linked in: the page tests need the module's tables to link, not the face.
#include "gauges/qorm/acars.h"

[[gnu::weak]] panel::GaugeHeader AcarsGaugeHeader{};
