// De-icing cycle by cycle on the stand-ins: the call sequence, the trucks
// and their simulator objects, the pad approach, the vehicle table's bound
// and the holdover fallback.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/simlink/groundservice.h"
#include "engine/state/interface.h"
#include "engine/world/geodesy.h"
#include "ramp_env.h"

namespace {

// A parked aircraft at -5 degrees, with stand trucks switched off and anti-icing fluid 5, which is
// served by the built-in holdover table and not by HOT.cfg. Tests that need trucks or another
// fluid change this themselves.
class DeIceTest : public RampEnv {
protected:
    void SetUp() override {
        RampEnv::SetUp();
        Plane.PlaneCopilot = 1;
        Plane.PlaneVolumeClass = 2;
        SetSim("(A:BRAKE PARKING POSITION,bool)", 1);
        SetSim("(A:AMBIENT TEMPERATURE,celsius)", -5);
        Monitor.AircraftLatitude = 47.4436;
        Monitor.AircraftLongitude = -122.3016;
        Monitor.AircraftHeadingTrue = 270;
        std::strcpy(Options.TruckName, "VEH_ORVO_deicer");
        Options.EnableDeicersOnStand = 0;
        Icing.DeIceFacilityClass = 1;
        Icing.DeIceFluid = 1;
        Icing.AntiIceFluid = 5;
    }
    // Steps until the state is 0 (at most n cycles); the states passed.
    static std::vector<int> Run(int n) {
        // Starts with the state at entry, so back() has an element to compare with. Only changes
        // are recorded: a step that waits for many cycles appears once.
        std::vector<int> seen{DeIcing.DeIceState};
        for (int i = 0; i < n && DeIcing.DeIceState != 0; ++i) {
            DeIce();
            if (DeIcing.DeIceState != seen.back()) seen.push_back(DeIcing.DeIceState);
        }
        return seen;
    }
    static double MetresFromAircraft(const DeIcerEntry& e) {
        double course = 0;
        // Haversine answers in nautical miles; 1852 turns them into metres.
        return Haversine(&course, Monitor.AircraftLatitude, Monitor.AircraftLongitude, e.Latitude, e.Longitude) *
               1852.0;
    }
};

TEST_F(DeIceTest, StandSequenceRunsItsStatesAndCalls) {
    DeIcing.DeIceState = 1;
    DeIce();
    EXPECT_EQ(DeIcing.DeIceState, 1) << "waits for the device's start key";
    // Takes the place of the device's start key, since DeIce() by itself stays in state 1 here.
    DeIcing.DeIceState = 2;
    DeIcing.DeIceTimer = 0;
    const std::vector<int> states = Run(20000);
    EXPECT_EQ(states, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "ICRDYD");
    EXPECT_EQ(calls[1], "ICESTM");
    EXPECT_TRUE(Called("ICEMGR"));
    EXPECT_TRUE(Called("ICRDYM"));
    EXPECT_TRUE(Called("ICEBMA"));
    EXPECT_TRUE(Called("ICECMM"));
    EXPECT_TRUE(Called("ICETHX"));
    EXPECT_EQ(Icing.HoldoverMinutes, 20) << "basic anti-icing, no precipitation class";
    EXPECT_EQ(Icing.DeIcedMark, 1) << "the holdover was started by the de-icing";
    EXPECT_EQ(Icing.GroundIce, 0);
    EXPECT_TRUE(Logged("DID"));
}

TEST_F(DeIceTest, HeldWithoutTheParkingBrakeAndWarnedOnce) {
    SetSim("(A:BRAKE PARKING POSITION,bool)", 0);
    DeIcing.DeIceState = 5;
    DeIcing.DeIcePrevState = 4;
    DeIcing.DeIceTimer = 3;
    DeIcing.DeIceCheckPoint = 2;
    DeIce();
    EXPECT_EQ(DeIcing.DeIceHold, 1);
    EXPECT_EQ(DeIcing.DeIceCheckPoint, -99);
    // The timer of 3 runs out within these cycles, so the missing brake delays the step but does
    // not block it. Six cycles in all give one warning.
    for (int i = 0; i < 5; ++i) DeIce();
    EXPECT_EQ(Calls(), std::vector<std::string>{"ICEWNM"});
    EXPECT_GT(DeIcing.DeIceState, 5) << "once the timer ran out the sequence goes on";
}

TEST_F(DeIceTest, StandTrucksAtTheSpanOfTheOption) {
    SetSim("(A:WING SPAN,feet)", 100);
    // 100 feet are 30.48 metres. Option 1 puts the trucks one span away, at 30.48 metres, and
    // option 10 at 1.9 spans, about 57.9 metres.
    const double span = 100 / 3.28084;
    for (const auto& c : {std::pair<int, double>{1, 1.0}, std::pair<int, double>{10, 1.9}}) {
        // DeIcerCount is the index of the last entry, not a number of trucks: -1 is an empty table
        // and 1 means two trucks.
        DeIcers.DeIcerCount = -1;
        Options.EnableDeicersOnStand = c.first;
        DeIcing.DeIceState = 5;
        DeIcing.DeIcePrevState = 4;
        DeIcing.StandTrucksPlaced = 0;
        DeIcing.DeIceTimer = 100;
        DeIce();
        ASSERT_EQ(DeIcers.DeIcerCount, 1) << c.first;
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(MetresFromAircraft(DeIcers.Entries[i]), span * c.second, 0.5);
        EXPECT_STREQ(DeIcers.Entries[0].Name, "On-stand");
    }
}

TEST_F(DeIceTest, TrucksAreSimulatorObjectsWithTheirIdsAnsweredLater) {
    Connect();
    SpawnDeicers(47.4436, -122.3016, 270, 12, 433, 40, 7, "PA01");
    ASSERT_EQ(DeIcers.DeIcerCount, 1);
    // Mask 12 gives two trucks, with offsets of 135 and 215 degrees. The sum is brought back below
    // 360: 270 + 135 + 180 = 585 becomes 225, and the second truck's 665 becomes 305.
    EXPECT_DOUBLE_EQ(DeIcers.Entries[0].Heading, std::fmod(270 + 135 + 180, 360.0));
    EXPECT_DOUBLE_EQ(DeIcers.Entries[1].Heading, std::fmod(270 + 215 + 180, 360.0));
    double course = 0;
    // The course is measured from the truck to the aircraft. 45 is the reverse of the first
    // truck's heading 225, and 125 the reverse of 305.
    Haversine(&course, DeIcers.Entries[0].Latitude, DeIcers.Entries[0].Longitude, 47.4436, -122.3016);
    EXPECT_NEAR(course, 45, 0.5);
    Haversine(&course, DeIcers.Entries[1].Latitude, DeIcers.Entries[1].Longitude, 47.4436, -122.3016);
    EXPECT_NEAR(course, 125, 0.5);
    std::vector<std::string> created;
    for (const sim::Record& r : sim::Records())
        if (r.kind == "aicreate") created.push_back(r.name + " " + r.value.substr(r.value.find("req")));
    EXPECT_EQ(created, (std::vector<std::string>{"VEH_ORVO_deicer req 11000", "VEH_ORVO_deicer req 11001"}));
    EXPECT_TRUE(Logged("Spawned Deicer 1 at PA01 - Lat:" + std::to_string(DeIcers.Entries[0].Latitude) +
                       ", Lon:" + std::to_string(DeIcers.Entries[0].Longitude) + ", Alt:437.00, TH:225.0, DTN:0"));
    // The object ids arrive as answers to the create requests, so they are filled in only after
    // some frames have run.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(DeIcers.Entries[0].ObjectId, 0);
    EXPECT_GT(DeIcers.Entries[1].ObjectId, 0);
    EXPECT_NE(DeIcers.Entries[0].ObjectId, DeIcers.Entries[1].ObjectId);
}

TEST_F(DeIceTest, RemovalTakesOutItsOwnEntry) {
    Connect();
    SpawnDeicers(47.4436, -122.3016, 270, 1 | 2, 433, 40, 1, "A");
    SpawnDeicers(47.4436, -122.3016, 270, 4, 433, 40, 2, "B");
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(DeIcers.DeIcerCount, 2);
    // The ids are noted first because removal closes the gap: entry 2 moves down to index 1, and
    // its id and name must move together.
    const int first = DeIcers.Entries[0].ObjectId, last = DeIcers.Entries[2].ObjectId;
    EXPECT_EQ(SimObjectRemove(DeIcers.Entries[1].ObjectId, 55502), 1);
    ASSERT_EQ(DeIcers.DeIcerCount, 1);
    EXPECT_EQ(DeIcers.Entries[0].ObjectId, first);
    EXPECT_EQ(DeIcers.Entries[1].ObjectId, last);
    EXPECT_STREQ(DeIcers.Entries[1].Name, "B");
}

TEST_F(DeIceTest, AFullVehicleTableRefusesMoreTrucks) {
    // This is a last index and leaves one free slot. Mask 12 asks for two trucks, so one is placed
    // and the other is refused with a log line.
    DeIcers.DeIcerCount = DeIcerMax - 2;
    SpawnDeicers(47.4436, -122.3016, 270, 12, 433, 40, 1, "PA09");
    EXPECT_EQ(DeIcers.DeIcerCount, DeIcerMax - 1);
    EXPECT_TRUE(Logged("De-icing vehicle table full (68): no truck placed at PA09."));
    SpawnDeicers(47.4436, -122.3016, 270, 0, 433, 40, 1, "PA09");
    EXPECT_TRUE(Logged("No positions reported for spawning."));
}

TEST_F(DeIceTest, RemoteRequestMeasuresThePadAndLeavesTheStartToTheDevice) {
    DdfTable.Count = 1;
    DdfFacility& pad = DdfTable.Facilities[0];
    pad.Size = 40;
    pad.Heading = 0;
    std::strcpy(pad.Name, "PA01");
    Icing.RemoteDeIce = 1;
    DeIcing.DeIceState = -1;
    DeIcing.SelectedPad = 0;
    CalcDestPoint(Monitor.AircraftLatitude, Monitor.AircraftLongitude, 60, 90, &pad.Latitude, &pad.Longitude);
    DeIce();
    EXPECT_EQ(DeIcing.DeIceState, -1);
    EXPECT_NEAR(DeIcing.PadDistance, 60, 1);
    CalcDestPoint(Monitor.AircraftLatitude, Monitor.AircraftLongitude, 49, 90, &pad.Latitude, &pad.Longitude);
    DeIce();
    EXPECT_NEAR(DeIcing.PadDistance, 49, 1);
    EXPECT_EQ(DeIcing.DeIceState, -1) << "the device's de-icing page starts the sequence at the pad";
    // Choosing a pad: the nearest that takes the span, else the largest.
    DeIcing.SelectedPad = -1;
    EXPECT_EQ(GetDeIcePad(-1), 0);
    EXPECT_EQ(DeIcing.SelectedPad, 0);
    pad.Size = 10;
    // The answer is the pad's size less the span needed, so a negative one tells by how much the
    // pad is too small.
    EXPECT_EQ(GetDeIcePad(-1), 10 - SizeClassSpan());
}

TEST_F(DeIceTest, MissingHoldoverTableGrantsNoHoldover) {
    Icing.DeIceFacilityClass = 2;
    // Fluid 4 is looked up in HOT.cfg, which this test does not write, so the lookup answers -1.
    // The step still goes on to state 8.
    Icing.AntiIceFluid = 4;
    Icing.FluidMix = 100;
    DeIcing.DeIceState = 7;
    DeIcing.DeIceTimer = 0;
    DeIce();
    EXPECT_EQ(DeIcing.DeIceState, 8);
    EXPECT_EQ(Icing.HoldoverMinutes, -1) << "the table's answer stands as it is";
}

// Stand de-icing without stand trucks has no truck to carry the spray, even
// when facility trucks stand elsewhere on the airport.
TEST_F(DeIceTest, StandSprayHasNoHostWithoutStandTrucks) {
    SpawnDeicers(47.45, -122.31, 0, 12, 433, 40, 0, "PA01");
    ASSERT_EQ(DeIcers.DeIcerCount, 1);
    Options.EnableDeicersOnStand = 0;
    DeIcing.DeIceState = 5;
    DeIcing.DeIcePrevState = 4;
    DeIcing.StandTrucksPlaced = 0;
    DeIcing.DeIceCheckPoint = -99;
    DeIcing.SprayTimer = 100;
    DeIcing.DeIceTimer = 0;
    DeIce();
    ASSERT_EQ(DeIcing.DeIceState, 6);
    // -1 means no host. The facility trucks do fill indexes 0 and 1, so taking the table's last
    // entries without asking for stand trucks would pick vehicles elsewhere on the airport.
    EXPECT_EQ(DeIcing.SprayHost[0], -1);
    EXPECT_EQ(DeIcing.SprayHost[1], -1);
    // With trucks placed on the stand the last two carry the spray.
    Options.EnableDeicersOnStand = 1;
    DeIcing.DeIceState = 5;
    DeIcing.DeIcePrevState = 4;
    DeIcing.StandTrucksPlaced = 0;
    DeIcing.DeIceTimer = 0;
    DeIce();
    ASSERT_EQ(DeIcers.DeIcerCount, 3);
    ASSERT_EQ(DeIcing.DeIceState, 6);
    // The table now has four entries: 0 and 1 are the facility trucks, 2 and 3 the stand trucks.
    // The hosts are taken from the end.
    EXPECT_EQ(DeIcing.SprayHost[0], 3);
    EXPECT_EQ(DeIcing.SprayHost[1], 2);
}

// The ground-services log switch silences the trigger line with the
// progress lines; the sequence goes on with the service either way.
TEST_F(DeIceTest, TriggerLineFollowsTheGroundServicesLogSwitch) {
    std::strcpy(Adapters.GroundServiceShortLabel, "GSX");
    InterfaceState.Ground.DEICING = 4;
    // The silenced pass comes first because the log is not emptied between passes. In the other
    // order the line from the first pass would still be counted in the second.
    for (int off : {1, 0}) {
        SCOPED_TRACE(off);
        Options.DisableLogGroundServices = off;
        DeIcing.DeIceState = 1;
        DeIce();
        EXPECT_EQ(DeIcing.DeIceState, 11);
        EXPECT_EQ(CountLogged("GSX Trigger: DeIceState=11 called in DeIce()"), off ? 0 : 1);
    }
}

// A ground-service reset answered while the service's de-icing ends starts
// de-icing's counters again: the holdover is granted at the next step, not
// after the step's wait runs out.
TEST_F(DeIceTest, AnAnsweredServiceResetEndsTheStepsWait) {
    DeIcing.DeIceState = 14;
    // A wait of 90 would otherwise keep the sequence in state 14; reaching 9 in one DeIce() call
    // shows that the reset ended it.
    DeIcing.DeIceTimer = 90;
    InterfaceState.Ground.DEICING = -1;
    InterfaceGSX();   // the adapter runs first in the monitor cycle
    ASSERT_EQ(InterfaceState.Ground.DEICING, 1);
    DeIce();
    EXPECT_EQ(DeIcing.DeIceState, 9);
    EXPECT_EQ(CountLogged("Checking HOT at "), 1);
}

}  // namespace
