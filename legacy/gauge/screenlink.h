#pragma once
// The parts of the "ACARS" gauge's draw the shell calls in order.
#include "platform/panel/gauge.h"

namespace legacy {

// The crew sets the airline names (read with the airline file).
const char* FirstOfficerSet();
const char* AttendantSet();

void BuildFontAndLoad(panel::ElementHeader* screen);
void LiveRefresh();

} // namespace legacy
