// A flight flown on the stand-in simulator through climb, cruise and
// descent while the whole monitor cycle runs: the crew's clips come out of
// the one voice queue in the order of the table.
#include <gtest/gtest.h>

#include "crew_env.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/ramp.h"

namespace {

class CrewFlightTest : public CrewEnv {
protected:
    int altitude = 3000;

    void SetUp() override {
        CrewEnv::SetUp();
        Monitor.CruiseAltitude = 17000;
        Monitor.PlannedBlockMinutes = -2;  // past half the block time from the start
        Monitor.VsAverage = 9999;
        OpenFlight.OutYear = 2024;
        OpenFlight.ETE = 60;
        DumpIn.CabinService.Code = -1;   // a short hop without service
        ProfileVals.LightsAltitude = 10000;
        Phase.DestinationTransitionLevel = 0;
        Airline.PolicyLights = 0;
        Belts(1);
    }
    static void Belts(int on) {
        Set("(A:CABIN SEATBELTS ALERT SWITCH,bool)", on);
        LinkInputs.EngineBelts = on;
    }
    // Seconds of flight at a vertical speed and an airspeed.
    void Fly(int seconds, int fpm, int ias) {
        for (int s = 0; s < seconds; ++s) {
            altitude += fpm / 60;
            Set("(A:SIM ON GROUND,bool)", 0);
            Set("(A:PLANE ALT ABOVE GROUND,feet)", altitude - 400);
            Set("(A:PLANE ALTITUDE,feet)", altitude);
            Set("(A:INDICATED ALTITUDE,feet)", altitude);
            Set("(A:VERTICAL SPEED,feet per minute)", fpm);
            Set("(A:AIRSPEED INDICATED,knots)", ias);
            Set("(A:GROUND VELOCITY,knots)", ias);
            Cycles(18);
        }
    }
};

TEST_F(CrewFlightTest, ClimbCruiseAndDescentGiveTheCrewsClipsInOrder) {
    SetStages(4, 4);
    LinkInputs.Alp = 1;
    Callouts.Fa[FA_BLTSON] = 1;   // the safety briefing at the gate announced the belts
    Fly(30, 2000, 250);       // through the cabin-service height with the signs on
    Belts(0);  // the captain switches the belt sign off in the climb
    Fly(210, 2000, 270);      // too fast below 10000 ft
    Fly(210, 2000, 290);      // above 10000 ft the speed is free
    Fly(300, 0, 290);         // cruise
    Fly(300, -1500, 280);     // descent
    Belts(1);
    Fly(200, -1500, 240);
    // A minute over the 250-kt limit below 10000 ft brings the violation.
    const std::vector<std::string> expected = {
        "FO SPDWRN", "FA TCLIMB", "FA BLTOFF", "FO VIOSPD", "FA DEVCON", "FA DESBLT", "FA BLTSON",
    };
    EXPECT_EQ(Played, expected);
    EXPECT_EQ(LinkInputs.AirPhase, 3);
    EXPECT_GE(Crew.CabinAltitude, 3000);
}

}  // namespace
