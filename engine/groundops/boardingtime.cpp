// The cabin timing refreshed at take-off: how long the flight's passengers
// take to board at the monitor's pace.
#include "engine/groundops/arrival.h"
#include "engine/monitor/monitor.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"

namespace {
constexpr long long CyclesPerMinute = 18 * 60;
}

// Each passenger waits the PAXTIMING row's delay (monitor cycles); a
// started minute counts as a whole one.
void GetBoardingTime() {
    const long long pax = Plan.PaxCount > 0 ? Plan.PaxCount : 0;
    long long delay = PaxTimingDelay(Plan.PaxCount);
    if (delay < 0) delay = 0;
    const long long minutes = (pax * delay + CyclesPerMinute - 1) / CyclesPerMinute;
    Boarding.BoardingMinutes = minutes > 0x7fffffff ? 0x7fffffff : static_cast<int32_t>(minutes);
}
