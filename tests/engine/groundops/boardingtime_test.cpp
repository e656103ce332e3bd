// The cabin timing at take-off: passengers times the boarding delay of
// their PAXTIMING row, in started minutes.
#include "engine/groundops/arrival.h"
#include "engine/state/departure.h"
#include "engine/state/dispatch.h"
#include "engine/state/profile.h"
#include "groundops_env.h"

namespace {

class BoardingTime : public GroundEnv {};

TEST_F(BoardingTime, PassengersTimesTheirRowsDelay) {
    // Default rows 0/40, 25/25, 50/20, 100/15, 200/10; 18 cycles a second.
    struct Case {
        int pax, minutes;
    } cases[] = {
        {0, 0},
        {1, 1},       // 40 cycles: a started minute
        {25, 1},      // 25 is not above 25: 40 x 25 = 1000 cycles
        {27, 1},      // 25 x 27 = 675
        {100, 2},     // 100 is not above 100: 20 x 100 = 2000 cycles, 1.9 minutes
        {101, 2},     // 15 x 101 = 1515
        {300, 3},     // 10 x 300 = 3000
        {-5, 0},
    };
    for (const Case& c : cases) {
        Plan.PaxCount = c.pax;
        Boarding.BoardingMinutes = -1;
        GetBoardingTime();
        EXPECT_EQ(Boarding.BoardingMinutes, c.minutes) << c.pax;
    }
    Profile.PaxTiming[3][1] = 1080;   // a minute a passenger above 100
    Plan.PaxCount = 150;
    GetBoardingTime();
    EXPECT_EQ(Boarding.BoardingMinutes, 150);
}

} // namespace
