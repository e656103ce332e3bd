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
// Step n times along the chain from first (each step to the first next
// element) and OR the flags into, or clear them from, the element reached;
// a chain shorter than n steps is left alone.
void SetElementFlags(panel::ElementHeader* first, int n, uint32_t flags);
void ClearElementFlags(panel::ElementHeader* first, int n, uint32_t flags);
// Hides the communicator's lamps and shows the EXEC and MSG lamps as the
// device wants them.
void AcarsLamps();
