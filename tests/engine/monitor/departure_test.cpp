// The departure's set-up beyond the stage change: the arrival gate, the
// manifest and preflight files, the route followed from block-out, the
// take-off's waypoint and climb values, the ice weight sampling and the
// check-ride word of the block-in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/groundops/arrival.h"
#include "engine/groundops/planning.h"
#include "engine/state/airline.h"
#include "engine/state/departure.h"
#include "engine/state/dumpstate.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/weather/icing.h"
#include "monitor_env.h"
#include "parking_fixture.h"

namespace {
// Ledger between the tests and the replaced engine functions below. The counts and the destination
// and airline texts are written by those functions and read by the tests. The fields icing and
// extraWeight go the other way: a test sets them and the functions return them.
struct DepartureCalls {
    int manifestWrites = 0;
    std::string manifestDestination;
    int preflightReads = 0;
    std::string preflightDestination;
    int icing = 0;
    int extraWeight = 0;
    std::string releaseAirline;
    std::string inReleaseAirline;
    std::string kneeboardAirline;
};
// A single global, because the replacements are free functions with fixed signatures and can't be
// handed a test object. SetUp assigns a fresh value, without which counts would carry over from
// one test to the next.
DepartureCalls Calls;
}  // namespace

// Defined outside the unnamed namespace, as the functions after it are, so that it has external
// linkage and calls from the engine's code can reach it. It returns 1 whatever the destination,
// and writes no file.
int WriteManifest(const char* destination, int) {
    ++Calls.manifestWrites;
    Calls.manifestDestination = destination;
    return 1;
}
int ReadPreflight(const char* destination) {
    ++Calls.preflightReads;
    Calls.preflightDestination = destination;
    return -1;
}
// The note picks the field: "Out" fills releaseAirline, "In" fills inReleaseAirline, and another
// note changes neither. The name is copied into a string, so a later change of the caller's buffer
// doesn't alter what was recorded. The note must not be null, as a std::string is built from it.
int WriteRelease(char* airline, int, const char* note, int, int) {
    if (std::string(note) == "Out") Calls.releaseAirline = airline;
    if (std::string(note) == "In") Calls.inReleaseAirline = airline;
    return 1;
}
int CopyReleaseToKneeboard(const char* airline, int, const char* note) {
    if (std::string(note) == "Out") Calls.kneeboardAirline = airline;
    return 1;
}
int IsIcingWeather() { return Calls.icing; }
int GetExtraWeight() { return Calls.extraWeight; }

class DepartureTest : public MonitorEnv {
protected:
    // The base fixture is set up first and this class's own state after it. With RequireGate,
    // AssignGates and StrictMode at 0, a departure chooses no gate and writes no manifest unless
    // the test asks for it.
    void SetUp() override {
        MonitorEnv::SetUp();
        Calls = DepartureCalls{};
        ClearParkingTable();
        ResetPlanningState();
        Profile.RequireGate = 0;
        Airline.AssignGates = 0;
        Airline.StrictMode = 0;
    }
    // Profile and Airline are globals that outlive the fixture, so the three switches the tests
    // turn on are put back to 0 before the base class tears down.
    void TearDown() override {
        Profile.RequireGate = 0;
        Airline.AssignGates = 0;
        Airline.StrictMode = 0;
        MonitorEnv::TearDown();
    }

    // The destination's parking table already loaded, with one gate.
    static void DestinationGate(int number, int kind) { LoadOneGate("KPDX", number, kind, 45.5890, -122.5950); }

    // A three-point route out of the departure airport.
    static void RouteFrom(const char* departure) {
        // Point 0 is the departure airport itself, so the first point ahead is index 1, SEA. Only
        // the identifier depends on the argument: the coordinates of point 0 stay the same for
        // KBFI, so a refused route is refused by its identifier and not by its position.
        FlightPlan.Count = 3;
        std::strcpy(FlightPlan.Active.DepartureId, departure);
        const char* idents[3] = {departure, "SEA", "KPDX"};
        const double lats[3] = {47.4436, 47.0, 45.5905};
        const double lons[3] = {-122.3016, -122.4, -122.5930};
        for (int i = 0; i < 3; ++i) {
            std::strcpy(FlightPlan.Wp.Ident[i], idents[i]);
            FlightPlan.Wp.Lat[i] = lats[i];
            FlightPlan.Wp.Lon[i] = lons[i];
        }
        FlightPlan.ClimbRate = 1800;
        FlightPlan.CruiseSpeed = 280;
    }

    // The stages are set again on each call, so a test can depart several times and Transit(1)
    // starts from the same stages. Calls is not cleared here, so its counts add up over the
    // departures of one test.
    void Depart() {
        SetStages(2, 3);
        Transit(1);
    }
};

TEST_F(DepartureTest, ArrivalGateIsChosenOrTakenFromThePreset) {
    struct Case {
        int requireGate, assignGates, presetNumber, presetKind;
        const char* text;
        int number, kind;
    };
    const Case cases[] = {
        {0, 1, -1, -1, "", -1, -1},         // no gate needed: nothing chosen
        {1, 0, -1, -1, "", -1, -1},         // the airline assigns none
        {1, 1, -1, -1, "GATE 12", 12, 10},  // chosen now
        {1, 1, 12, 10, "GATE 12", 12, 10},  // the preset spot
        {1, 1, 7, 10, "", 7, 10},           // a preset spot the table lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "require " << c.requireGate << " assign " << c.assignGates << " preset "
                                        << c.presetNumber);
        DestinationGate(12, 10);
        Monitor.OutText[0] = 0;
        // The planted text shows that the departure writes the gate text even when it chooses
        // nothing: the first two cases expect it empty, not "stale". In the last case gate 7 keeps
        // its number, but the text is empty because the table holds only gate 12.
        std::strcpy(Monitor.GateText, "stale");
        Profile.RequireGate = c.requireGate;
        Airline.AssignGates = c.assignGates;
        OpenFlight.GateNumber = c.presetNumber;
        OpenFlight.GateName = c.presetKind;
        Depart();
        EXPECT_STREQ(Monitor.GateText, c.text);
        EXPECT_EQ(OpenFlight.GateNumber, c.number);
        EXPECT_EQ(OpenFlight.GateName, c.kind);
    }
}

TEST_F(DepartureTest, StrictDepartureWritesTheManifestWhenOneWasBuilt) {
    Airline.StrictMode = 1;
    Monitor.ManifestGroup = 2;
    Depart();
    EXPECT_EQ(Calls.manifestWrites, 1);
    EXPECT_EQ(Calls.manifestDestination, "KPDX");
    EXPECT_FALSE(Logged("Manifest not created nor written - 8"));
    EXPECT_EQ(Monitor.FlightCommitted, 1);

    Monitor.OutText[0] = 0;
    Monitor.ManifestGroup = -1;
    Depart();
    // Still 1 from the first departure: with ManifestGroup at -1 the second one wrote nothing and
    // logged the line instead.
    EXPECT_EQ(Calls.manifestWrites, 1);
    EXPECT_TRUE(Logged("Manifest not created nor written - 8"));
}

TEST_F(DepartureTest, RelaxedDepartureWritesNoManifest) {
    // A manifest group is present on purpose, so it is StrictMode at 0 alone that holds the
    // manifest back. The missing-manifest line stays away too.
    Monitor.ManifestGroup = 2;
    Depart();
    EXPECT_EQ(Calls.manifestWrites, 0);
    EXPECT_FALSE(Logged("Manifest not created nor written - 8"));
    EXPECT_EQ(Monitor.FlightCommitted, 0);
    EXPECT_TRUE(Logged(" - FO:1 PU:0 EPU:0")) << LogText();
}

TEST_F(DepartureTest, DepartureMeasuresTheRouteWritesTheAirlinesReleaseAndLogsTheDeIcing) {
    std::strcpy(Profile.CurrentAirline, "ZIRA");
    Environment.DeIceState = 7;
    Monitor.AircraftLatitude = 47.4436;
    Monitor.AircraftLongitude = -122.3016;
    Depart();
    Environment.DeIceState = 0;
    EXPECT_EQ(Calls.releaseAirline, "ZIRA");
    EXPECT_EQ(Calls.kneeboardAirline, "ZIRA");
    EXPECT_TRUE(Logged(" EPU:0 DI:7 SS:")) << LogText();
    // KPDX lies about 112 nm to the south.
    EXPECT_NEAR(Monitor.RouteDistance, 112, 5);
    // The destination is 1.85 degrees of latitude south, about 111 nm, and 0.29 degrees of
    // longitude west, about 12 nm, which makes a true course near 186.
    EXPECT_GT(Monitor.RouteCourse, 165);
    EXPECT_LT(Monitor.RouteCourse, 205);
}

TEST_F(DepartureTest, PreflightIsReReadOnlyWhenAsked) {
    Depart();
    EXPECT_EQ(Calls.preflightReads, 0);
    Monitor.OutText[0] = 0;
    Monitor.PreflightReread = 1;
    Depart();
    EXPECT_EQ(Calls.preflightReads, 1);
    EXPECT_EQ(Calls.preflightDestination, "KPDX");
}

TEST_F(DepartureTest, BlockOutFollowsARouteThatStartsHere) {
    RouteFrom("KSEA");
    Depart();
    EXPECT_EQ(Monitor.RouteFollowed, 1);
    EXPECT_STREQ(Monitor.NextWaypointName, "SEA");
    EXPECT_EQ(FlightPlan.NextWaypoint, 1);
    EXPECT_EQ(Monitor.WaypointIndex, 1);
    EXPECT_DOUBLE_EQ(Monitor.NextWaypointLatitude, 47.0);
    EXPECT_EQ(Monitor.RouteProfile[0], 1800);
    EXPECT_EQ(Monitor.RouteProfile[2], 280);
}

TEST_F(DepartureTest, BlockOutIgnoresARouteFromElsewhere) {
    RouteFrom("KBFI");
    // Leftovers of an earlier route are planted in the flag, the progress and the waypoint name,
    // so the checks prove that the departure clears them and doesn't merely leave them unset. A
    // next waypoint of -1 stands for none.
    Monitor.RouteFollowed = 1;
    Monitor.RouteProgress[4] = 9;
    std::strcpy(Monitor.NextWaypointName, "OLD");
    Depart();
    EXPECT_EQ(Monitor.RouteFollowed, 0);
    EXPECT_STREQ(Monitor.NextWaypointName, "");
    EXPECT_EQ(FlightPlan.NextWaypoint, -1);
    EXPECT_EQ(Monitor.RouteProgress[4], 0);
}

TEST_F(DepartureTest, PlanFromTheSimulatorKeepsThePlanFileUnread) {
    RouteFrom("KSEA");
    std::strcpy(FlightPlan.Path, "C:\\plans\\KSEAKPDX.pln");
    FlightPlan.ChangedCount = 5;
    Depart();
    EXPECT_TRUE(Logged("After loading a PLN from the simulation, PLN files can no longer be loaded. (2)"));
    // The three points in memory are still there, so the path in FlightPlan.Path did not lead to a
    // reload that replaced them.
    EXPECT_EQ(FlightPlan.Count, 3);
    EXPECT_EQ(Monitor.RouteFollowed, 1);
}

TEST_F(DepartureTest, TakeOffMeasuresTheNextWaypointAndSetsTheClimbLimit) {
    RouteFrom("KSEA");
    OpenFlight.GateNumber = 12;
    Monitor.LargeAircraft = 1;
    FlyToCruise();
    ASSERT_EQ(LinkInputs.ActualStage, 4);
    // About 27 nm from the runway to the first waypoint.
    EXPECT_GT(Monitor.WaypointDistance, 20);
    EXPECT_LT(Monitor.WaypointDistance, 35);
    // Nothing of the leg has been flown yet, so the start distance and the current distance are
    // the same number.
    EXPECT_EQ(Monitor.WaypointDistanceStart, Monitor.WaypointDistance);
    EXPECT_EQ(Monitor.WaypointCheckTimer, 1620);
    const int start[5] = {30, -999, 999999999, -1, 1500};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Monitor.AirborneStartWords[i], start[i]) << i;
    EXPECT_EQ(Monitor.TocLimitMinute, ProfileVals.TocTimeLimit);
    EXPECT_TRUE(Logged("CLFT("));
    EXPECT_TRUE(Logged("GI: 12"));
}

TEST_F(DepartureTest, TakeOffWithoutARouteLeavesTheWaypointCheckIdle) {
    FlyToCruise();
    ASSERT_EQ(LinkInputs.ActualStage, 4);
    EXPECT_EQ(Monitor.WaypointCheckTimer, 0);
    // The last start word is 1000 here and 1500 in the test before, which sets LargeAircraft.
    EXPECT_EQ(Monitor.AirborneStartWords[4], 1000);
    EXPECT_FALSE(Logged("GI: "));
}

TEST_F(DepartureTest, UnexplainedWeightCountsAsIceOnlyInIcingWeather) {
    Calls.extraWeight = 250;
    Cycle();
    EXPECT_EQ(DumpIn.ExtraWeight, 0);
    Calls.icing = 1;
    Cycle();
    EXPECT_EQ(DumpIn.ExtraWeight, 250);
    // The third cycle shows that the ice weight is decided anew: the 250 goes back to 0 as soon as
    // the icing ends, although GetExtraWeight still returns 250.
    Calls.icing = 0;
    Cycle();
    EXPECT_EQ(DumpIn.ExtraWeight, 0);
}

TEST_F(DepartureTest, CheckRideBlockInRecordsLandingsExercisesAndTime) {
    SetStages(-2, -2);
    std::strcpy(Monitor.OnText, "03-MAR-22 15:05Z");
    // Day 62 of 2022 is 3 March, the day in OnText. Block-out at 14:05 and block-in at 15:50 are
    // 105 minutes apart, and that figure replaces both ETE and Minutes.
    Monitor.BlockOutStamp = ZuluStamp{2022, 62, 14, 5};
    Set("(E:ZULU YEAR,number)", 2022);
    Set("(E:ZULU DAY OF YEAR,number)", 62);
    Set("(E:ZULU TIME,number)", 15 * 3600 + 50 * 60);
    CheckRide.Landings = 5;
    CheckRide.Exercise[0] = 1;
    CheckRide.Exercise[2] = 1;
    SIT(0);
    // The landings sit in the low bits and exercise i sets bit 3 + i: 5, 0x08 for exercise 0 and
    // 0x20 for exercise 2 give 45.
    EXPECT_EQ(OpenFlight.Check, 5 | 0x08 | 0x20);
    EXPECT_EQ(OpenFlight.ETE, 105);
    EXPECT_EQ(OpenFlight.Minutes, 105);
}

TEST_F(DepartureTest, OrdinaryBlockInLeavesTheCheckWord) {
    SetStages(5, 6);
    std::strcpy(Monitor.OnText, "03-MAR-22 15:05Z");
    OpenFlight.ETE = 60;
    OpenFlight.Check = 0;
    CheckRide.Landings = 5;
    SIT(0);
    EXPECT_EQ(OpenFlight.Check, 0);
    EXPECT_EQ(OpenFlight.ETE, 60);
}

TEST_F(DepartureTest, TheEndOfFlightWritesTheInReleaseForTheAirline) {
    Pages.AirlineMode = 1;
    std::strcpy(Airline.Name, "SKY");
    Monitor.EndOfFlightWritten = 0;
    // A value no airline has, so a call with an empty name can be told from no call. The name
    // expected is Airline.Name, as AirlineMode is 1; the departure test above gets
    // Profile.CurrentAirline.
    Calls.inReleaseAirline = "unset";
    TAGI("Writelog(0) Location test", 1);
    EXPECT_EQ(Calls.inReleaseAirline, "SKY");
}

TEST_F(DepartureTest, AWeatherReleaseIsForItsOwnDeparture) {
    DeparturePages.WeatherHoldApproved = 1;
    DeparturePages.ReleaseRequestSent = 1;
    FDR_Init();
    EXPECT_EQ(DeparturePages.WeatherHoldApproved, 0);
    EXPECT_EQ(DeparturePages.ReleaseRequestSent, 0);
}
