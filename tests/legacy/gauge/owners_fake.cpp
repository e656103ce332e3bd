/*
 * Answers HighestFlightNumber from one shared record that a test can change.
 */
#include "owners_fake.h"

#include "legacy/common/airports.h"
#include "legacy/gauge/pending.h"

OwnerAnswers& Owners() {
    static OwnerAnswers a;
    return a;
}

namespace legacy {

int HighestFlightNumber() { return Owners().highestFlight; }

} // namespace legacy
