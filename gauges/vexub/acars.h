#pragma once
// The "ACARS" gauge: the device face, its screen and lamps.
#include <cstdint>

#include "platform/panel/gauge.h"

extern "C" {
extern panel::GaugeHeader AcarsGaugeHeader;
void ACARS_g_c(panel::GaugeHeader* gauge, int serviceId, uintptr_t extra);
}

// The element list, element 0 first.
constexpr int AcarsElementCount = 17;
panel::ElementHeader* AcarsElement(int index);
// Hides the communicator's lamps and shows the EXEC and MSG lamps as the
// device wants them.
void AcarsLamps();
