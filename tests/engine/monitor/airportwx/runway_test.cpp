// The braking action of the runway in use and the destination's own runway
// condition with its persistence.
#include <gtest/gtest.h>

#include <string>

#include "airportwx_env.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"

namespace {

// Checks how a braking class is chosen, kept and announced, for the departure field and for the
// destination. The tests set weather, position and stage directly in the engine's globals, run a
// step and read the result back from the same globals and the log. GADR settles the braking action
// along with a delay, UpdateRunwayCondition holds and ages the class in
// DestinationWeather.RunwayState, and RunwayPersistenceStep counts both delays down. Row 1 of
// AirportTable is KPDX, the destination, so positions are given as offsets from that row.
class RunwayTest : public AirportWxEnv {
protected:
    // The temperature is fixed at -5, so a test varies the kind, the rate and the runway length
    // alone: ('S', 'H', 12000) is heavy snow with a longest runway of 12000.
    static void Destination(char kind, char rate, int longestRunway) {
        DestinationWeather.PrecipKind = kind;
        DestinationWeather.PrecipRate = rate;
        DestinationWeather.Temperature = -5;
        AirportTable.Rwy[1] = static_cast<uint16_t>(longestRunway);
    }
};

TEST_F(RunwayTest, WithRunwayHazardsOffTheBrakingIsNormalAtOnce) {
    Profile.HazardRwy = 0;
    // Starts from a bad class to show that GADR overwrites it with 1 and does not merely leave a
    // good value alone.
    RunwayBraking.BrakingAction = 4;
    GADR();
    EXPECT_EQ(RunwayBraking.GadrCondition, 1);
    EXPECT_EQ(RunwayBraking.GadrDelay, 0);
    EXPECT_EQ(RunwayBraking.BrakingAction, 1);
    EXPECT_TRUE(Logged("GADR Not Authorized"));
    EXPECT_STREQ(Weather.RunwayHazardCode, "");
}

TEST_F(RunwayTest, ADestinationBeyondTwentyMilesIsCheckedAgainLater) {
    SetStages(4, 4);
    Monitor.OnGround = 0;
    // 21 nm north of KPDX.
    Monitor.AircraftLatitude = AirportTable.Lat[1] + 21.5 / 60.0;
    Monitor.AircraftLongitude = AirportTable.Lon[1];
    GADR();
    EXPECT_EQ(RunwayBraking.GadrCondition, 1);
    EXPECT_EQ(RunwayBraking.GadrDelay, 10);
    EXPECT_TRUE(Logged("GADR Too Far-10"));

    std::strcpy(CurrentFlight.Destination, "ZZZZ");
    // Index -1 means the destination has no row in the airport table, so no distance can be worked
    // out and the retry delay is 1 instead of 10.
    CurrentFlight.DestinationIndex = -1;
    GADR();
    EXPECT_EQ(RunwayBraking.GadrDelay, 1);
    EXPECT_TRUE(Logged("GADR Unknown-1"));
}

TEST_F(RunwayTest, NearTheDestinationTheReportDecidesWithItsPersistence) {
    SetStages(4, 4);
    Monitor.OnGround = 0;
    // One minute of latitude is one nautical mile, so 5.0 / 60.0 degrees puts the aircraft 5 nm
    // out, inside the twenty miles.
    Monitor.AircraftLatitude = AirportTable.Lat[1] + 5.0 / 60.0;
    Monitor.AircraftLongitude = AirportTable.Lon[1];
    Destination('S', 'H', 12000);
    Weather.CurrentMetar[0] = '\0';
    GADR();
    EXPECT_GE(RunwayBraking.GadrCondition, 2);
    EXPECT_EQ(RunwayBraking.BrakingAction, RunwayBraking.GadrCondition);
    EXPECT_EQ(RunwayBraking.GadrDelay, 43200 / 2);
    EXPECT_TRUE(Logged("GADR GAC-1"));
    EXPECT_STREQ(RunwayBraking.LastCheckAirport, "KPDX");
}

TEST_F(RunwayTest, HeavySnowPersistsByTheLongestRunway) {
    struct Case {
        int runway, delay;
    } cases[] = {{12000, 16200}, {5000, 999999}, {8000, 32400}};
    for (const Case& c : cases) {
        Destination('S', 'H', c.runway);
        // Both values go back to 0 before each case; a delay left by the previous runway would
        // still be running and would hold the old class.
        DestinationWeather.RunwayState = 0;
        RunwayBraking.RunwayConditionDelay = 0;
        UpdateRunwayCondition();
        EXPECT_EQ(RunwayBraking.RunwayConditionDelay, c.delay) << c.runway;
        EXPECT_GE(DestinationWeather.RunwayState, 2) << c.runway;
    }
}

TEST_F(RunwayTest, AReportedClassAgesOnceItsPersistenceRunsOut) {
    struct Case {
        int before, after;
    } cases[] = {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {5, 3}};
    for (const Case& c : cases) {
        Destination('R', 'M', 8000);
        DestinationWeather.RunwayState = c.before;
        RunwayBraking.RunwayConditionDelay = 0;
        UpdateRunwayCondition();
        EXPECT_EQ(DestinationWeather.RunwayState, c.after) << c.before;
    }
    // While the persistence runs the class stays.
    DestinationWeather.RunwayState = 4;
    RunwayBraking.RunwayConditionDelay = 100;
    UpdateRunwayCondition();
    EXPECT_EQ(DestinationWeather.RunwayState, 4);
    // Without precipitation the condition clears.
    Destination('N', ' ', 8000);
    UpdateRunwayCondition();
    EXPECT_EQ(DestinationWeather.RunwayState, 0);
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 0);
}

TEST_F(RunwayTest, ThePersistenceRunsDownOnlyWhileAirborneOrOffline) {
    RunwayBraking.RunwayConditionDelay = 10;
    RunwayBraking.GadrDelay = 10;
    // The first call runs before any stage is set and leaves both delays at 10; in stage 4 the
    // same call takes one from each.
    RunwayPersistenceStep();
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 10);
    SetStages(4, 4);
    RunwayPersistenceStep();
    EXPECT_EQ(RunwayBraking.RunwayConditionDelay, 9);
    EXPECT_EQ(RunwayBraking.GadrDelay, 9);
}

TEST_F(RunwayTest, ANilBrakingDepartureIsNoticedAndCalledAfterItsDelay) {
    // A countdown of 1 makes the contamination check due on the first WeatherHoldStep.
    RunwayBraking.RunwayCheckCountdown = 1;
    ACM(2, "KSEA", "KSEA 031420Z 36005KT 9999 OVC080 M02/M04 Q1013 RMK SNOCLO", nullptr);
    SetStages(2, 2);
    WxInputs.GroundPhase = 1;
    WeatherHoldStep();
    EXPECT_EQ(RunwayBraking.BrakingAction, 5);
    EXPECT_TRUE(Logged("Runway Contamination Check for KSEA reports 5."));
    EXPECT_STREQ(Weather.RunwayHazardCode, "HAZTXC");
    EXPECT_EQ(DelayedReply.pending, 1);
    EXPECT_STREQ(DelayedReply.line2, "EXTREME CAUTION ON TAXI OUT/TAKEOFF");
    // The first officer's call waits 20 to 49 runs.
    int runs = 1;
    while (!RunwayBraking.DepartureNoticeGiven && runs < 60) {
        WeatherHoldStep();
        ++runs;
    }
    EXPECT_TRUE(RunwayBraking.DepartureNoticeGiven);
    EXPECT_GE(runs, 20);
    EXPECT_LE(runs, 51);
    EXPECT_TRUE(Logged("PlayFO(0) HAZTXC type:0"));
    EXPECT_STREQ(Weather.RunwayHazardCode, "");
}

TEST_F(RunwayTest, TheDescentCheckNoticesASlipperyDestinationOnce) {
    SetStages(4, 4);
    Monitor.OnGround = 0;
    LinkInputs.AirPhase = 3;
    Monitor.AircraftLatitude = AirportTable.Lat[1] + 10.0 / 60.0;
    Monitor.AircraftLongitude = AirportTable.Lon[1];
    Destination('S', 'H', 8000);
    ArrivalRunwayCheck();
    EXPECT_GE(RunwayBraking.BrakingAction, 2);
    EXPECT_EQ(DestinationWeather.RunwayState, RunwayBraking.BrakingAction);
    EXPECT_EQ(RunwayBraking.ArrivalCheckCounter, -120);
    EXPECT_EQ(RunwayBraking.ArrivalNoticeGiven, 2);
    EXPECT_EQ(Count("PlayFO(0) HAZ"), 1u);
    EXPECT_NE(std::string(DelayedReply.line2).find("LANDING/TAXI IN"), std::string::npos) << DelayedReply.line2;
    ArrivalRunwayCheck();
    EXPECT_EQ(Count("PlayFO(0) HAZ"), 1u) << "noticed once";

    // A class already in force only pushes the next check back.
    RunwayBraking.ArrivalNoticeGiven = 0;
    // With the notice flag cleared, the class already in force is what holds the notice back, and
    // the counter goes to -300 instead of -120.
    RunwayBraking.BrakingAction = 3;
    ArrivalRunwayCheck();
    EXPECT_EQ(RunwayBraking.ArrivalCheckCounter, -300);
    // An aircraft without slippery-runway notices is never checked.
    Plane.PlaneNoSlickRwy = 1;
    // Zeroed so that an untouched counter can be told from the -120 and -300 that the checks above
    // leave.
    RunwayBraking.ArrivalCheckCounter = 0;
    ArrivalRunwayCheck();
    EXPECT_EQ(RunwayBraking.ArrivalCheckCounter, 0);
}

}  // namespace
