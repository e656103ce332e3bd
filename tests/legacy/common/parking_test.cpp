// Runways under the aircraft, parking spots, fuel points and gate choice.
#include <cstring>

#include "legacy/common/airline.h"
#include "world_env.h"

namespace {

using namespace legacy;

// Writes small comma-separated tables to disk, has the legacy loaders read them into the shared
// Runways, Parking and FuelPoints tables, and checks what the lookups make of them. Files must be
// written before a load, and Config/Fuel.cfg before LoadG5, which fills FuelPoints as well as the
// spots. The gate tests then set the aircraft's size class, service kind and airline code, which
// steer GateOK, AssignGate and GetNearestSpot. Spots are named by their zero-based index in the
// table, not by the number painted on them, and -1 stands for none.
class LegacyParking : public WorldEnv {
protected:
    // The aircraft starts on the ground at 0,0, the position of KTST, so lookups that go by the
    // current airport find that field. RequireGate must be 1 here, since with 0 LoadG5 leaves the
    // spot table empty.
    void SetUp() override {
        WorldEnv::SetUp();
        Put("Config/Airports.cfg", "KTST,10000,1,1,1,0.0,0.0,Test Field,0\n");
        worldfake::At(0, 0);
        Profile.RequireGate = 1;
    }
};

// Runway 9 at the field's reference point: 10000 by 150 ft, heading 090.
const char* const Runways5 =
    "; runways\n"
    "KAAA,1,5.0,5.0,0,10,5000,1.5,100,0,0,0\n"
    "KTST,9,0.0,0.0,0,90,10000,2.5,150,0,0,0\n"
    "KTST,27,0.0,0.0,0,270,3000,2.5,100,0\n"
    "KZZZ,1,0.0,0.0,0,0,10000,2.5,150,0,0,0\n"
    "KTST,18,0.0,0.0,0,180,10000,2.5,150,0,0,0\n";

// Lines of one airport must stand together: the reader skips KAAA, takes runways 9 and 27, and
// stops at KZZZ, so the later KTST runway 18 is not read. Last is the index of the final entry,
// here 1 for two runways.
TEST_F(LegacyParking, RunwayReadStopsAfterTheAirportsLines) {
    PutSim("R5.csv", Runways5);
    ASSERT_EQ(LoadR5("KTST"), 1);
    ASSERT_EQ(Runways.Last, 1);
    EXPECT_EQ(Runways.Runways[0].Number, 9);
    EXPECT_EQ(Runways.Runways[0].Length, 10000);
    EXPECT_EQ(Runways.Runways[0].Width, 150);
    EXPECT_EQ(Runways.Runways[1].Number, 27);
    // This row ends at the correction, two fields earlier than the others, and is still accepted.
    EXPECT_EQ(Runways.Runways[1].Correction, 0);
    EXPECT_STREQ(Runways.Icao, "KTST");
    EXPECT_TRUE(Logged("Loaded 1 runways, file closed"));
    // With the file gone the load returns -1 before it touches the table, so a caller must look at
    // the result and not at Runways to learn that it failed.
    std::filesystem::remove(sim / "R5.csv");
    EXPECT_EQ(LoadR5("KAAA"), -1);
    EXPECT_EQ(Runways.Last, 1);   // the old table stays
    EXPECT_TRUE(Logged("Open of R5.csv pathname (above) failed"));
}

// Close to the reference point distance alone decides; farther out the bearing must also lie near
// the runway heading. At 400 m a bearing of 85 is 5 degrees off and inside the limit of 6, while
// 80 is 10 off and gives -1.
TEST_F(LegacyParking, OnRunwayByDistanceAndCourse) {
    PutSim("R5.csv", "KTST,9,0.0,0.0,0,90,10000,2.5,150,0,0,0\n");
    struct Case {
        double metres, bearing;
        int runway;
    } cases[] = {
        {50, 0, 9},   {50, 200, 9},        // within g = 60 m: any course
        {400, 85, 9}, {400, 95, 9},        // L = 6 at 400 m
        {400, 80, -1}, {400, 100, -1},
        {1600, 90, 9}, {1700, 90, -1},     // beyond 1650 m nothing is
    };
    for (const Case& c : cases) {
        double lat, lon;
        Offset(0, 0, c.metres, c.bearing, &lat, &lon);
        EXPECT_EQ(OnRunway(lat, lon), c.runway) << c.metres << " m at " << c.bearing;
    }
    // No LoadR5 call comes before the loop, so the filled Icao shows that OnRunway loads the table
    // itself.
    EXPECT_STREQ(Runways.Icao, "KTST");   // loaded for the current airport
    worldfake::At(0, 0, false);
    EXPECT_EQ(OnRunway(0, 0), -1);        // airborne
}

// At 400 m the limit is again 6 degrees, now around the corrected heading: 75 is 5 from 080 and
// passes, 95 is 15 away and fails. For runway 36 the sum 360 + 2147483647 exceeds a 32-bit int, so
// it has to be reduced without overflow; 2147483647 leaves 127 when divided by 360.
TEST_F(LegacyParking, RunwayHeadingTakesItsCorrection) {
    // Heading 090 with a correction of -10: compared as 080; the largest
    // correction brings 360 round to 127.
    PutSim("R5.csv",
           "KTST,9,0.0,0.0,0,90,10000,2.5,150,-10,0,0\n"
           "KTST,36,0.0,0.0,0,360,10000,2.5,150,2147483647,0,0\n");
    struct Case {
        double bearing;
        int runway;
    } cases[] = {{80, 9}, {75, 9}, {95, -1}, {180, -1}, {127, 36}, {140, -1}};
    for (const Case& c : cases) {
        double lat, lon;
        Offset(0, 0, 400, c.bearing, &lat, &lon);
        EXPECT_EQ(OnRunway(lat, lon), c.runway) << c.bearing;
    }
}

// Each file holds two or three rows more than its table. The surplus is dropped from the end and
// the load still returns 1, so the last kept row carries the number Max. Runways and spots record
// a last index, fuel points a count.
TEST_F(LegacyParking, TablesStopAtTheirBounds) {
    std::string runways, spots, fuel;
    for (int i = 0; i < RunwayMax + 3; ++i) runways += "KTST," + std::to_string(i + 1) + ",0.0,0.0,0,90,8000,1,100,0\n";
    for (int i = 0; i < SpotMax + 3; ++i) spots += "KTST,GATE," + std::to_string(i + 1) + ",0.0,0.0,40,0,9\n";
    for (int i = 0; i < FuelPointMax + 2; ++i) fuel += "KTST,1.0,2.0\n";
    PutSim("R5.csv", runways);
    PutSim("G5.csv", spots);
    Put("Config/Fuel.cfg", fuel);
    ASSERT_EQ(LoadR5("KTST"), 1);
    EXPECT_EQ(Runways.Last, RunwayMax - 1);
    EXPECT_EQ(Runways.Runways[RunwayMax - 1].Number, RunwayMax);
    ASSERT_EQ(LoadG5("KTST"), 1);
    EXPECT_EQ(Parking.Last, SpotMax - 1);
    EXPECT_EQ(Parking.Spots[SpotMax - 1].Number, SpotMax);
    EXPECT_EQ(FuelPoints.Count, FuelPointMax);
    EXPECT_TRUE(Logged("2 fuel points beyond 25000 left out"));
    EXPECT_TRUE(Logged("Loaded 25000 fuel points, file closed"));
}

// Four spots load, indexes 0 to 3. KBBB ends the KTST block, so gate 6 behind it is not read.
TEST_F(LegacyParking, SpotsWithNamesTypesAndAirlines) {
    PutSim("G5.csv",
           "KAAA,GATE,1,1.0,1.0,30,0,9\n"
           "KTST,PKNE,4,0.001,0.001,20,0,2,ABC,DEF,GHI\n"
           "KTST,B,12,0.002,0.001,40,0,9,SKH,,XYZ\n"
           "KTST,DOCK,3,0.003,0.001,40,0,11,ABCD,QRS\n"
           "KTST,GATE,5,0.004,0.001,40,,9\n"
           "KBBB,GATE,1,1.0,1.0,30,0,9\n"
           "KTST,GATE,6,0.005,0.001,40,0,9\n");
    Put("Config/Fuel.cfg", "");
    ASSERT_EQ(LoadG5("KTST"), 1);
    ASSERT_EQ(Parking.Last, 3);
    const LegacySpot& ne = Parking.Spots[0];
    EXPECT_EQ(ne.NameType, 3);
    EXPECT_STREQ(ne.Airlines[0], "ABC");
    EXPECT_STREQ(ne.Airlines[1], "DEF");
    EXPECT_STREQ(ne.Airlines[2], "GHI");
    EXPECT_STREQ(ne.Airlines[3], "");
    EXPECT_STREQ(Parking.Spots[1].Airlines[0], "SKH");
    EXPECT_STREQ(Parking.Spots[1].Airlines[1], "");   // the empty field ended the list
    EXPECT_STREQ(Parking.Spots[2].Airlines[0], "QRS");   // a four-letter code is left out
    EXPECT_EQ(Parking.Spots[3].ParkingType, 0);          // field 7 empty: the line ends there
    EXPECT_TRUE(Logged("Loaded 3 gates, file closed"));

    struct Name {
        int index, withType;
        const char* text;
    } names[] = {{0, 1, "NE Ramp 4 RPSM"}, {0, 0, "NE Ramp 4"}, {1, 1, "Gate B12 GTMD"},
                 {2, 1, "Dock3 DOCK"},     {3, 1, "Gate 5"},    {9, 1, ""}};
    // With withType set the parking type is appended, as RPSM for type 2 or GTMD for type 9. Gate
    // 5 has type 0 and so gets no suffix even when asked, and an index past the table gives an
    // empty text.
    for (const Name& n : names) {
        char text[ParkingNameSize];
        ParkingName(n.index, text, n.withType);
        EXPECT_STREQ(text, n.text);
    }

    // Another airport's list takes the place of this one.
    ASSERT_EQ(LoadParking("KBBB"), 1);
    EXPECT_EQ(Parking.Last, 0);
    EXPECT_STREQ(Parking.Icao, "KBBB");

    // Gates off: no spots at all.
    Profile.RequireGate = 0;
    // Switched off, the load still reports success and clears the KBBB list, so AssignGate has
    // nothing to choose from.
    EXPECT_EQ(LoadG5("KTST"), 1);
    EXPECT_EQ(Parking.Last, -1);
    EXPECT_EQ(AssignGate(), -1);
}

// One 12 m spot is tried against one obstacle at a time, so that a refusal has a single cause. The
// fuel points lie 69 m and 71 m due north, on either side of the distance GateOK demands.
TEST_F(LegacyParking, GateOkBySizeFuelPointsAndTraffic) {
    double fuel69[2], fuel71[2];
    Offset(0, 0, 69, 0, &fuel69[0], &fuel69[1]);
    Offset(0, 0, 71, 0, &fuel71[0], &fuel71[1]);
    PutSim("G5.csv", "KTST,GATE,1,0.0,0.0,12,0,9\n");
    char fuel[128];
    // Of the three fuel lines only the first counts: the second belongs to another airport and the
    // third lacks its longitude, which is logged with its line number.
    std::snprintf(fuel, sizeof fuel, "KTST,%.9f,%.9f\nKOTH,0.0,0.0\nKTST,1.0\n", fuel69[0], fuel69[1]);
    Put("Config/Fuel.cfg", fuel);
    ASSERT_EQ(LoadG5("KTST"), 1);
    EXPECT_EQ(FuelPoints.Count, 1);
    EXPECT_TRUE(Logged("./Skyhollow/Config/fuel.cfg line 3: fuel point without a position skipped"));
    // Class 1 needs 10 m and the spot has 12, so size cannot be what refuses it here.
    Performance.SizeClass = 1;
    EXPECT_EQ(GateOK(0), 0);   // fuel point at 69 m
    FuelPoints.Lat[0] = fuel71[0];
    FuelPoints.Lon[0] = fuel71[1];
    EXPECT_EQ(GateOK(0), 1);
    Performance.SizeClass = 2;   // 15 m needed, 12 m spot
    EXPECT_EQ(GateOK(0), 0);
    Performance.SizeClass = 1;
    // Another aircraft within the spot's radius, while on the ground.
    double lat, lon;
    // 10 m lies inside the spot's 12 m radius, so the other aircraft blocks it. Once our own
    // aircraft is airborne the same traffic no longer counts.
    Offset(0, 0, 10, 45, &lat, &lon);
    worldfake::State().traffic = {{lat, lon}};
    worldfake::State().trafficValid = true;
    EXPECT_EQ(GateOK(0), 0);
    worldfake::At(0, 0, false);
    EXPECT_EQ(GateOK(0), 1);
    EXPECT_EQ(GateOK(5), 0);
    EXPECT_EQ(GateOK(-1), 0);

    struct Radius {
        int sizeClass, metres;
    } radii[] = {{0, 5}, {1, 10}, {2, 15}, {3, 24}, {4, 34}, {5, 5}};
    // Classes outside 1 to 4 fall back to 5 m.
    for (const Radius& r : radii) EXPECT_EQ(GateRadius(r.sizeClass), r.metres);

    std::filesystem::remove(sim / "Skyhollow/Config/Fuel.cfg");
    EXPECT_EQ(LoadFuelPoints("KTST"), -1);
    EXPECT_TRUE(Logged("Open of Fuel pathname (above) failed"));
}

// Results are indexes, so 2 means gate 3. Class 3 needs 24 m, which rules out gate 5 with its 10 m
// although airline and kind fit.
TEST_F(LegacyParking, AssignGatePrefersTheAirlinesSpotsOfTheFlightsKind) {
    PutSim("G5.csv",
           "KTST,GATE,1,0.0,0.0,40,0,5\n"            // cargo
           "KTST,GATE,2,0.001,0.0,40,0,9\n"          // passenger, no airline
           "KTST,GATE,3,0.002,0.0,40,0,10,SKH\n"     // passenger, ours
           "KTST,GATE,4,0.003,0.0,40,0,5,SKH\n"      // cargo, ours
           "KTST,GATE,5,0.004,0.0,10,0,10,SKH\n");   // ours but too small
    Put("Config/Fuel.cfg", "");
    ASSERT_EQ(LoadG5("KTST"), 1);
    std::snprintf(Airline.Code, sizeof Airline.Code, "SKH");
    Performance.SizeClass = 3;
    Performance.ServiceKind = 2;
    EXPECT_EQ(AssignGate(), 2);
    Performance.ServiceKind = 1;
    EXPECT_EQ(AssignGate(), 3);
    // Another airline: any spot of the kind, by chance.
    std::snprintf(Airline.Code, sizeof Airline.Code, "OTH");
    Performance.ServiceKind = 2;
    EXPECT_EQ(AssignGate(), 1);
    // The draw passes over a spot when it misses its chance (1 in 4 spots).
    worldfake::State().randoms = {99};
    // The single draw of 99 misses the 25 percent chance at index 1, and the search moves on to
    // the next passenger spot, index 2. A kind that no spot has gives -1 even at 100 percent.
    EXPECT_EQ(FindParkingSpot(2, "", 25), 2);
    EXPECT_EQ(FindParkingSpot(3, "", 100), -1);
    EXPECT_EQ(FindParkingSpot(0, "SKH", 100), 2);
}

TEST_F(LegacyParking, SpotAirlineCodesAreKeptAsWritten) {
    // The airline file's code is read as written and compared exactly.
    PutSim("G5.csv",
           "KTST,GATE,1,0.0,0.0,40,0,9\n"
           "KTST,GATE,2,0.001,0.0,40,0,9,Skh\n");
    Put("Config/Fuel.cfg", "");
    ASSERT_EQ(LoadG5("KTST"), 1);
    EXPECT_STREQ(Parking.Spots[1].Airlines[0], "Skh");
    std::snprintf(Airline.Code, sizeof Airline.Code, "Skh");
    Performance.SizeClass = 3;
    Performance.ServiceKind = 2;
    // Index 0 is a passenger gate of sufficient size too, so getting index 1 shows that the
    // mixed-case code matched.
    EXPECT_EQ(AssignGate(), 1);
}

// The aircraft stands at 0,0 and the spots lie due north, hence bearing 0. A thousandth of a
// degree of latitude is about 111 m, and gate 2 at half that is passed over because class 3 needs
// 24 m and it has 10.
TEST_F(LegacyParking, NearestSpotAndSpotDistance) {
    PutSim("G5.csv",
           "KTST,GATE,1,0.01,0.0,40,0,9\n"
           "KTST,A,7,0.001,0.0,40,0,9\n"
           "KTST,GATE,2,0.0005,0.0,10,0,9\n");   // nearer but too small
    Put("Config/Fuel.cfg", "");
    ASSERT_EQ(LoadG5("KTST"), 1);
    Performance.SizeClass = 3;
    GetNearestSpot();
    EXPECT_EQ(Parking.Current, 1);
    EXPECT_EQ(Parking.CurrentDistance, 111);
    EXPECT_EQ(Parking.CurrentBearing, 0);
    GetSpotDistance(1, 10);
    EXPECT_EQ(Parking.Current, 0);
    EXPECT_EQ(Parking.CurrentDistance, 1111);
    // The search needs both number and name type to match: 10 finds GATE 1 but not spot 7, which
    // is named A. A miss resets Current to -1 and does not keep the earlier spot.
    GetSpotDistance(7, 10);
    EXPECT_EQ(Parking.Current, -1);
}

} // namespace
