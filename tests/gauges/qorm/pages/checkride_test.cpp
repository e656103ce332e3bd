// The check ride pages: the waiver by the airline's setting and the
// exercise keys in flight.
#include <cstring>

#include "comm_pages_env.h"
#include "engine/state/airline.h"
#include "engine/state/worldinputs.h"

namespace {

// The flight from the base fixture is kept, and only the aircraft type and the check mission are
// fixed, because the page texts name the type.
class CheckRidePages : public CommPagesEnv {
  protected:
    void SetUp() override {
        CommPagesEnv::SetUp();
        std::strcpy(Aircraft.Type, "B737");
        DeparturePages.CheckMission = 0;
    }
};

TEST_F(CheckRidePages, TheWaiverDependsOnTheAirlinesSetting) {
    Airline.Checkride = 1;
    Render(50);
    // The items are listed in the order they were drawn, not by row, which is why the key line of
    // row 11 comes before the requirements.
    EXPECT_EQ(Items(), " 2  1 c0 Before you can conduct Cascadia flights\n"
                       " 3  1 c0 in B737 aircraft you must complete\n"
                       " 4  1 c0 a standard Cascadia Check Flight.\n"
                       "11  3 c2 F1=Checkride  F2=Waive  F9=Return\n"
                       " 6  1 c0 Requires: 7 total landings. \n"
                       " 7  1 c0           1 emergency landing.\n"
                       " 8  1 c0           1 stall recovery.\n"
                       " 9  1 c0           1 360 steep turn.\n");
    EXPECT_EQ(KeysOn(), "129");
    // Setting 1 lets the pilot waive the check flight, while 2 takes F2 out of both the line and
    // the keys.
    Airline.Checkride = 2;
    Render(50);
    EXPECT_FALSE(Contains("F2=Waive"));
    EXPECT_NE(Find("F1=Checkride  F9=Return"), nullptr);
    EXPECT_EQ(KeysOn(), "19");
    CheckRide.Wrecked = 1;
    Render(50);
    EXPECT_NE(Find("last flight in the B737 aircraft,"), nullptr);
    EXPECT_FALSE(Contains("F2=Waive"));
}

TEST_F(CheckRidePages, InFlightTheOpenExercisesAreOffered) {
    Practice.CheckStage = 2;
    Sim("RADIO HEIGHT", 5000, "feet");
    // An exercise already passed is no longer offered, so F3 is missing while F1 and F2 stay open
    // at 5000 feet.
    CheckRide.Exercise[StallExercisePassed] = 1;
    Render(51);
    const DisplayItem* emergency = Find("F1=Emergency Ldg");
    ASSERT_NE(emergency, nullptr) << Items();
    EXPECT_EQ(emergency->row, 10);
    EXPECT_EQ(emergency->column, 12); // centred: (40 - 16) / 2
    EXPECT_NE(Find("F2=Steep Turns"), nullptr);
    EXPECT_EQ(Find("F3=Stall Recovery"), nullptr);
    EXPECT_EQ(KeysOn(), "129");
    EXPECT_EQ(Find("F9=End Checkride")->column, 19);
    EXPECT_NE(Find("Complete"), nullptr);

    // Below the test height only the climb advice.
    Sim("RADIO HEIGHT", 1500, "feet");
    Render(51);
    EXPECT_EQ(KeysOn(), "9");
    EXPECT_NE(Find("(Climb to > 3000FT AGL for tests)"), nullptr) << Items();
}

TEST_F(CheckRidePages, CongratulationsOnlyInTheAir) {
    // All exercises are passed and the seven landings are made, so the radio height is the only
    // thing that differs between the two drawings: 0 gives no congratulations, 500 does.
    for (int& e : CheckRide.Exercise)
        e = 1;
    CheckRide.Landings = 7;
    Practice.CheckStage = 3;
    Sim("RADIO HEIGHT", 0, "feet");
    Render(51);
    EXPECT_FALSE(Contains("Congratulations!"));
    Sim("RADIO HEIGHT", 500, "feet");
    Render(51);
    EXPECT_NE(Find("Congratulations! Check Ride Passed!"), nullptr);
}

} // namespace
