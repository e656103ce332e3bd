// The gauge's side of scoring: the career level stored with a flight at
// its departure, and what the score sheet reads of the cabin state.
#include "legacy/common/career.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"

namespace legacy {

int CareerLevel() {
    // An empty logbook is level 0 without a pass over it.
    if (Logbook.Count <= 0) {
        Career = CareerResults{};
        return 0;
    }
    CareerLevel(Logbook.Count - 1);
    return Career.Level;
}

int PassengersUninformed() { return Mon.UninformedPassengers; }

} // namespace legacy
