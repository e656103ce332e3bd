#pragma once
// The older Flight Log page's virtual-airline export (dialog 158,
// VaExportProc in pages.h): the current Administrator's export over the
// older logbook. The two logbooks share their record layout, so the older
// records are handed over in the current shape around each message, with
// the pilot table, the airline and the older build's score sheet and
// airport file; the export marks come back into the older records, and
// each flight the VA accepted is written through the older logbook's
// writer at once.
#include "engine/state/flightrecord.h"
#include "legacy/common/logbook.h"

namespace legacy {

// The older record in the current build's shape (byte for byte the same
// file record).
void RecordToShell(const FlightRecord& r, ::FlightRecord* out);

} // namespace legacy
