/*
 * Checks the simulated world directly, without a host or a socket: unit conversion, variables, key
 * events, flights, weather, objects, the record log, client data areas and listeners. The tests
 * write through one call and read back through another, often with a different spelling, unit or
 * index form, so that the rules for folding names and converting units show. Most use the SimTest
 * fixture and its virtual clock, which moves only when a test advances it here, so times can be
 * compared exactly. The later tests hold the faster paths, such as handles, resolved readers,
 * batches and writers, to the results of the plain calls by name, also across resets, loaded
 * flights and removed objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/world.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// One row of the conversion table: value in unit from must come out as expected in unit to.
struct ConvCase {
    double value;
    const char* from;
    const char* to;
    double expected;
};

TEST(SimUnits, ConversionTable) {
    const ConvCase cases[] = {
        {1000, "feet", "meters", 304.8},
        {304.8, "Meters", "FEET", 1000},
        {100, "knots", "meters per second", 51.4444444},
        {1000, "feet per minute", "feet per second", 16.6666667},
        {60, "feet per second", "feet per minute", 3600},
        {100, "knots", "feet per minute", 10126.859},
        {180, "degrees", "radians", 3.14159265},
        {1, "radians", "degrees", 57.2957795},
        {100, "pounds", "kilograms", 45.359237},
        {10, "gallons", "liters", 37.8541178},
        {50, "percent", "percent over 100", 0.5},
        {0.25, "position", "percent", 25},
        {0.5, "part", "percent", 50},
        {16384, "position 16k", "part", 1},
        {29.92, "inHg", "millibars", 1013.207},
        {1013.25, "hectopascals", "inHg", 29.9213},
        {0, "celsius", "fahrenheit", 32},
        {212, "fahrenheit", "celsius", 100},
        {100, "celsius", "kelvin", 373.15},
        {3600, "seconds", "hours", 1},
        {1, "nautical miles", "meters", 1852},
        {1000, "pounds per hour", "kilograms per hour", 453.59237},
        // Across dimensions or with an unknown unit the number passes unchanged.
        {5, "feet", "knots", 5},
        {7, "furlongs", "feet", 7},
        {3, "enum", "number", 3},
    };
    for (const ConvCase& c : cases) {
        // The tolerance is a thousandth of the expected figure, but at least 0.001: about 10.1 for
        // 10126.859, and 0.001 for 0.5.
        EXPECT_NEAR(sim::ConvertUnits(c.value, c.from, c.to), c.expected, 1e-3 * std::max(1.0, std::fabs(c.expected)))
            << c.value << " " << c.from << " -> " << c.to;
    }
}

// The observation text gives statute miles in metres, saturated for
// figures no int holds.
TEST(SimObservation, StatuteMilesBecomeMetres) {
    // A mile is 1609.344 m, so 10SM gives 16093 and 1 1/2SM gives 2414, with the fraction dropped.
    // 20e5 miles is about 3.2e9 m and stops at the largest int; 1e400 is beyond even a double and
    // must stop there too.
    const struct {
        const char* visibility;
        const char* metres;
    } cases[] = {
        {"10SM", " 16093&B"}, {"1 1/2SM", " 2414&B"}, {"20e5SM", " 2147483647&B"}, {"-20e5SM", " -2147483648&B"},
        {"1e400SM", " 2147483647&B"},
    };
    for (const auto& c : cases) {
        const std::string text =
            sim::ObservationText(std::string("KXYZ 121250Z 27010KT ") + c.visibility + " CLR 10/05 A2992");
        // The expected text starts with a space, so it can't match the tail of a longer number.
        EXPECT_NE(text.find(c.metres), std::string::npos) << c.visibility << ": " << text;
    }
}

TEST_F(SimTest, VariablesKeepTheirUnitAndFoldTheirNames) {
    // 3500.25 ft does not survive a trip through metres exactly; reads in the
    // written unit (under any spelling) must not take that trip.
    sim::SetVar('A', "Plane Altitude", 0, 3500.25, "feet");
    // These two compare exactly, since no conversion may happen between feet and Ft. The read in
    // metres does convert and gets a tolerance; its name also has stray spaces and other case.
    EXPECT_EQ(sim::GetVar('A', "PLANE ALTITUDE", 0, "feet"), 3500.25);
    EXPECT_EQ(sim::GetVar('A', "PLANE ALTITUDE", 0, "Ft"), 3500.25);
    EXPECT_NEAR(sim::GetVar('A', "  plane   altitude ", 0, "meters"), 1066.8762, 1e-6);

    // The index may stand in the name after a colon or be passed as an argument; both reach the
    // same variable. Index 1 stays at 0, so engines don't share a value.
    sim::SetVar('A', "GENERAL ENG FAILED:2", 0, 1, "bool");
    EXPECT_EQ(sim::GetVar('A', "GENERAL ENG FAILED", 2, "bool"), 1);
    EXPECT_EQ(sim::GetVar('A', "GENERAL ENG FAILED:1", 0, "bool"), 0);

    sim::SetVar('A', "GEAR CENTER POSITION", 0, 0.3, "percent over 100");
    // Read as a bool, any non-zero value counts as 1; 0.3 is not rounded down to 0.
    EXPECT_EQ(sim::GetVar('A', "GEAR CENTER POSITION", 0, "bool"), 1);

    // Starts as true so that the check proves the call clears it.
    bool found = true;
    EXPECT_EQ(sim::GetVar('A', "NO SUCH VARIABLE", 0, "number", &found), 0);
    EXPECT_FALSE(found);

    sim::SetVarString('A', "atc id", 0, "N123AB");
    EXPECT_EQ(sim::GetVarString('A', "ATC ID", 0), "N123AB");

    sim::SetLVar("ZodaDuraz", 4);
    EXPECT_EQ(sim::GetLVar("ZODADURAZ"), 4);
    EXPECT_TRUE(sim::LVarExists("zodaduraz"));
}

TEST_F(SimTest, TimeVariablesFollowTheClock) {
    // 06:13:20 UTC; local time 90 minutes east.
    win::SetTimeZoneMinutes(90);
    // The start time is 22400 seconds into the day. Local time adds 90 * 60 = 5400 and gives 27800
    // seconds, which is 7.7222 hours.
    EXPECT_EQ(sim::GetVar('E', "ZULU TIME", 0, "seconds"), 6 * 3600 + 13 * 60 + 20);
    EXPECT_EQ(sim::GetVar('E', "LOCAL TIME", 0, "seconds"), 7 * 3600 + 43 * 60 + 20);
    EXPECT_NEAR(sim::GetVar('A', "Local Time", 0, "hours"), 7.7222, 1e-3);
    EXPECT_EQ(sim::GetVar('E', "TIME OF DAY", 0, "enum"), 1);   // day
    EXPECT_EQ(sim::GetVar('A', "ZULU YEAR", 0, "number"), 2024);
    EXPECT_EQ(sim::GetVar('P', "SIMULATION RATE", 0, "number"), 1);
    // The time is worked out from the clock at each read: 60000 ms later it is one minute on, with
    // nothing written in between.
    win::AdvanceVirtualClock(60000);
    EXPECT_EQ(sim::GetVar('E', "ZULU TIME", 0, "seconds"), 6 * 3600 + 14 * 60 + 20);
}

// One step of the key table: send key with param, then var at index, read in unit, must equal
// expected.
struct KeyCase {
    const char* key;
    uint32_t param;
    const char* var;
    int index;
    const char* unit;
    double expected;
};

// The rows share one world and run in order, so each starts from what the rows before it left. The
// parking brake goes on and then off, and the flaps climb 25 percent a step. The two nav light
// events work the same light, on and then off. The Kohlsman parameter is in sixteenths of a
// millibar: 16208 / 16 = 1013.
TEST_F(SimTest, KeyEventEffects) {
    const KeyCase cases[] = {
        {"PARKING_BRAKES", 0, "BRAKE PARKING POSITION", 0, "bool", 1},
        {"PARKING_BRAKES", 0, "BRAKE PARKING POSITION", 0, "bool", 0},   // toggles back
        {"GEAR_UP", 0, "GEAR CENTER POSITION", 0, "percent", 0},
        {"GEAR_DOWN", 0, "GEAR LEFT POSITION", 0, "percent over 100", 1},
        {"FLAPS_INCR", 0, "FLAPS HANDLE PERCENT", 0, "percent", 25},
        {"FLAPS_INCR", 0, "FLAPS HANDLE PERCENT", 0, "percent", 50},
        {"FLAPS_UP", 0, "FLAPS HANDLE INDEX", 0, "number", 0},
        {"FLAPS_DECR", 0, "FLAPS HANDLE INDEX", 0, "number", 0},         // stays at the stop
        {"TOGGLE_NAV_LIGHTS", 0, "LIGHT NAV", 0, "bool", 1},
        {"NAV_LIGHTS_TOGGLE", 0, "LIGHT NAV ON", 0, "bool", 0},
        {"TOGGLE_ENGINE2_FAILURE", 0, "GENERAL ENG FAILED", 2, "bool", 1},
        {"CABIN_SEATBELTS_ALERT_SWITCH_TOGGLE", 0, "CABIN SEATBELTS ALERT SWITCH", 0, "bool", 1},
        {"KOHLSMAN_SET", 16208, "KOHLSMAN SETTING MB", 0, "millibars", 1013},
        {"ANTI_ICE_SET_ENG1", 1, "ENG ANTI ICE", 1, "bool", 1},
    };
    for (const KeyCase& c : cases) {
        EXPECT_TRUE(sim::SendKeyEventByName(c.key, c.param, "TEST"));
        EXPECT_NEAR(sim::GetVar('A', c.var, c.index, c.unit), c.expected, 1e-9) << c.key;
    }
}

TEST_F(SimTest, ExitToggleAndSelection) {
    const uint32_t exitToggle = sim::KeyEventId("TOGGLE_AIRCRAFT_EXIT");
    ASSERT_EQ(exitToggle, 66389u);
    sim::SendKeyEvent(exitToggle, 0);
    EXPECT_EQ(sim::GetVar('A', "EXIT OPEN:0", 0, "bool"), 1);
    // The toggle followed by SELECT_2 means exit 2, not the main one.
    sim::SendKeyEvent(exitToggle, 0);
    // The toggle just before this had closed the main exit again. The select must undo that and
    // open the second exit instead, so both read as open. Exit variables count from 0, so SELECT_2
    // works EXIT OPEN:1.
    sim::SendKeyEvent(sim::KeyEventId("SELECT_2"), 0);
    EXPECT_EQ(sim::GetVar('A', "EXIT OPEN:0", 0, "bool"), 1);
    EXPECT_EQ(sim::GetVar('A', "EXIT OPEN:1", 0, "bool"), 1);
    // A select on its own does nothing to the exits.
    sim::SendKeyEvent(sim::KeyEventId("SELECT_3"), 0);
    EXPECT_EQ(sim::GetVar('A', "EXIT OPEN:2", 0, "bool"), 0);
}

TEST_F(SimTest, PauseAndUnknownEventsAreRecordedInOrder) {
    // The lookup ignores case and accepts a leading KEY_.
    EXPECT_EQ(sim::KeyEventId("key_parking_brakes"), 65752u);
    sim::ClearRecords();
    // This one event makes three records: the key itself, then the events Paused and Pause. With
    // one record from each of the four later calls, that makes seven.
    sim::SendKeyEvent(65794, 0, "QORM");          // pause toggle
    win::AdvanceVirtualClock(10);
    // An id without a name is still recorded, as # and the number, with the parameter as its
    // value.
    sim::SendKeyEvent(65791, 3, "QORM");          // not in the table
    sim::SetLVar("ORVOFLAG", 2, "Skyhollow");
    sim::ClientSetObjectVar("KVIX", sim::kUserObjectId, "PAYLOAD STATION WEIGHT:3", 0, 180, "pounds");
    sim::ScreenText t;
    t.client = "QORM";
    t.text = "[Skyhollow] hello";
    sim::ShowText(t);
    EXPECT_TRUE(sim::IsPaused());

    const auto& r = sim::Records();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].kind, "key");
    EXPECT_EQ(r[0].name, "PAUSE_TOGGLE");
    EXPECT_EQ(r[0].client, "QORM");
    EXPECT_EQ(r[1].kind, "event");
    EXPECT_EQ(r[1].name, "Paused");
    EXPECT_EQ(r[2].name, "Pause");
    EXPECT_EQ(r[3].name, "#65791");
    EXPECT_EQ(r[3].value, "3");
    // Records carry the virtual time at which they were made, here 10 ms after the start.
    EXPECT_EQ(r[3].simTimeMs, simtest::kStartUtcMs + 10);
    EXPECT_EQ(r[4].kind, "lvar");
    EXPECT_EQ(r[4].name, "ORVOFLAG");
    EXPECT_EQ(r[5].kind, "var");
    EXPECT_EQ(r[5].name, "PAYLOAD STATION WEIGHT:3");
    EXPECT_EQ(r[5].client, "KVIX");
    EXPECT_EQ(r[6].kind, "text");
    EXPECT_EQ(r[6].value, "[Skyhollow] hello");
    // An unknown name is refused, yet it is recorded, so the log shows what a client tried to
    // send.
    EXPECT_FALSE(sim::SendKeyEventByName("NOT_AN_EVENT", 0, "QORM"));
    EXPECT_EQ(sim::Records().back().name, "NOT_AN_EVENT");
}

TEST_F(SimTest, FlightSaveAndLoadRoundTrip) {
    // The process id in the folder name keeps parallel runs of the test apart.
    auto dir = std::filesystem::temp_directory_path() / ("skh-sim-flt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "test.FLT").string();

    sim::SetVar('A', "PLANE ALTITUDE", 0, 3500.25, "feet");
    // The bar and the line break check that the flight file can hold characters that might
    // otherwise pass for its own separators.
    sim::SetVarString('A', "TITLE", 0, "Test | Jet\nwith line");
    sim::SetLVar("ORVOBELTS", 1);
    ASSERT_EQ(sim::SaveFlight(path.c_str(), "t", "d"), 1);

    // Every saved value is overwritten first, the altitude also in another unit. The load must
    // bring back the unit with the number, or 3500.25 feet would not return exactly.
    sim::SetVar('A', "PLANE ALTITUDE", 0, 100, "meters");
    sim::SetVarString('A', "TITLE", 0, "other");
    sim::SetLVar("ORVOBELTS", 0);
    sim::ClearRecords();
    ASSERT_EQ(sim::LoadFlight(path.c_str()), 1);
    EXPECT_EQ(sim::GetVar('A', "PLANE ALTITUDE", 0, "feet"), 3500.25);
    EXPECT_EQ(sim::GetVarString('A', "TITLE", 0), "Test | Jet\nwith line");
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 1);
    ASSERT_FALSE(sim::Records().empty());
    // The load event must be the last record, so whoever sees it can read the restored values.
    EXPECT_EQ(sim::Records().back().name, "FlightLoaded");

    // A missing file gives 0, and a failed plan load leaves no plan named as loaded.
    EXPECT_EQ(sim::LoadFlight((dir / "missing.FLT").string().c_str()), 0);
    EXPECT_EQ(sim::LoadFlightPlan((dir / "missing.PLN").string().c_str()), 0);
    EXPECT_EQ(sim::LoadedFlightPlan(), "");
    std::filesystem::remove_all(dir);
}

TEST_F(SimTest, MetarFolderAndNearestStation) {
    auto dir = std::filesystem::temp_directory_path() / ("skh-sim-wx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The two files differ in extension case, line ends and layout: one has a date line above the
    // report, the other a METAR prefix.
    std::ofstream(dir / "EDDF.TXT") << "2024/06/10 05:50\r\nEDDF 100550Z 24008KT 9999 FEW030 14/09 Q1015 NOSIG\r\n";
    std::ofstream(dir / "more.txt") << "METAR KJFK 100551Z 18010KT 10SM SCT250 22/14 A3001\n"
                                       "KJFK remarks without a time group\n"
                                       "LOWW 100550Z 30012KT CAVOK 18/08 Q1018\n";
    // Only the EDDF, KJFK and LOWW reports count. The date line and the KJFK line without a time
    // group are skipped, and the latter must not replace the real KJFK report.
    EXPECT_EQ(sim::LoadMetarFolder(dir.string()), 3);
    std::string m;
    ASSERT_TRUE(sim::GetMetar("eddf", &m));
    EXPECT_EQ(m, "EDDF 100550Z 24008KT 9999 FEW030 14/09 Q1015 NOSIG");
    ASSERT_TRUE(sim::GetMetar("KJFK", &m));
    // The METAR prefix is not part of the stored text.
    EXPECT_EQ(m, "KJFK 100551Z 18010KT 10SM SCT250 22/14 A3001");
    EXPECT_FALSE(sim::GetMetar("ZZZZ", &m));

    sim::SetStationPosition("EDDF", 50.03, 8.57);
    sim::SetStationPosition("LOWW", 48.11, 16.57);
    EXPECT_EQ(sim::NearestStation(49.5, 9.0), "EDDF");
    EXPECT_EQ(sim::NearestStation(48.0, 16.0), "LOWW");
    // Long reports are cut: of 3000 characters, 2047 come back.
    sim::SetMetar("LONG", std::string(3000, 'X'));
    ASSERT_TRUE(sim::GetMetar("LONG", &m));
    EXPECT_EQ(m.size(), 2047u);
    std::filesystem::remove_all(dir);
}

TEST_F(SimTest, ObjectsByKindAndRadius) {
    sim::SetVar('A', "PLANE LATITUDE", 0, 50.0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 8.0, "degrees");
    sim::ObjectInfo truck;
    truck.kind = sim::ObjectKind::Ground;
    truck.title = "Deice Truck";
    sim::ObjectInfo plane;
    plane.kind = sim::ObjectKind::Aircraft;
    plane.title = "Airliner";
    // A thousandth of a degree of latitude is about 111 m, so the truck lies inside the 1000 m
    // radius and the plane, a tenth of a degree away, lies outside it.
    uint32_t near = sim::AddObject(truck, 50.001, 8.0, 300, 0, 0, 90, true, 0);     // ~111 m
    uint32_t far = sim::AddObject(plane, 50.1, 8.0, 3000, 0, 0, 0, false, 250);    // ~11 km
    // The user aircraft counts as an aircraft and is found at any radius, even 0, but not when
    // ground objects are asked for.
    EXPECT_EQ(sim::ObjectsWithin(sim::ObjectKind::All, 1000), (std::vector<uint32_t>{sim::kUserObjectId, near}));
    EXPECT_EQ(sim::ObjectsWithin(sim::ObjectKind::Ground, 20000), (std::vector<uint32_t>{near}));
    EXPECT_EQ(sim::ObjectsWithin(sim::ObjectKind::Aircraft, 20000), (std::vector<uint32_t>{sim::kUserObjectId, far}));
    EXPECT_EQ(sim::ObjectsWithin(sim::ObjectKind::All, 0), (std::vector<uint32_t>{sim::kUserObjectId}));
    EXPECT_EQ(sim::GetObjectVarString(near, "TITLE", 0), "Deice Truck");
    EXPECT_EQ(sim::GetObjectVar(far, "PLANE ALTITUDE", 0, "feet"), 3000);
    // The user aircraft can't be removed, and removing an object a second time reports failure.
    EXPECT_FALSE(sim::RemoveObject(sim::kUserObjectId));
    EXPECT_TRUE(sim::RemoveObject(near));
    EXPECT_FALSE(sim::ObjectExists(near));
    EXPECT_FALSE(sim::RemoveObject(near));
}

} // namespace

namespace {

// An AI object moves toward its waypoints at their speed, passes several
// in one step when they are close, stops after the last and keeps still
// while frozen; the user aircraft takes no waypoints.
TEST_F(SimTest, ObjectsFollowTheirWaypoints) {
    sim::ObjectInfo info;
    info.kind = sim::ObjectKind::Ground;
    info.title = "Tug";
    const uint32_t id = sim::AddObject(info, 10.0, 20.0, 0, 0, 0, 0, true, 0);
    // Even a valid list is refused for the user aircraft, which stays where it was; the last check
    // of the test confirms that.
    EXPECT_FALSE(sim::SetObjectWaypoints(sim::kUserObjectId, {sim::ObjectWaypoint{}}));
    const uint32_t ground = sim::kWaypointOnGround;
    // Two points 1 m apart, then one 1000 m north; no speed asked: 10 knots.
    ASSERT_TRUE(sim::SetObjectWaypoints(id, {{10.000009, 20.0, 0, ground, 0, 0},
                                             {10.000018, 20.0, 0, ground, 0, 0},
                                             {10.009, 20.0, 0, ground, 0, 0}}));
    // 10 knots is 5.14 m/s, so one second covers 5.14 m. That passes the points at about 1 m and 2
    // m and leaves the object on its way to the third, which is index 2.
    sim::AdvanceObjects(1000);   // 5.1 m
    EXPECT_EQ(sim::ObjectWaypointIndex(id), 2);
    const double lat = sim::GetObjectVar(id, "PLANE LATITUDE", 0, "degrees");
    EXPECT_NEAR(sim::DistanceM(10.0, 20.0, lat, 20.0), 5.14, 0.05);
    EXPECT_NEAR(sim::GetObjectVar(id, "PLANE HEADING DEGREES TRUE", 0, "degrees"), 0, 0.01);
    EXPECT_EQ(sim::GetObjectVar(id, "GROUND VELOCITY", 0, "knots"), 10);

    // Ten seconds would move the object about 51 m; while it is frozen its latitude must stay
    // exactly the same.
    sim::SetObjectVar(id, "IS LATITUDE LONGITUDE FREEZE ON", 0, 1, "bool");
    sim::AdvanceObjects(10000);
    EXPECT_EQ(sim::GetObjectVar(id, "PLANE LATITUDE", 0, "degrees"), lat);
    sim::SetObjectVar(id, "IS LATITUDE LONGITUDE FREEZE ON", 0, 0, "bool");
    // Ten minutes would cover about 3 km, well past the last point at 1000 m. The object must stop
    // on the point itself, with index -1 for no waypoint left and no speed.
    sim::AdvanceObjects(600000);
    EXPECT_DOUBLE_EQ(sim::GetObjectVar(id, "PLANE LATITUDE", 0, "degrees"), 10.009);
    EXPECT_EQ(sim::ObjectWaypointIndex(id), -1);
    EXPECT_EQ(sim::GetObjectVar(id, "GROUND VELOCITY", 0, "knots"), 0);
    EXPECT_EQ(sim::GetObjectVar(sim::kUserObjectId, "PLANE LATITUDE", 0, "degrees"), 0);
}

} // namespace

// The record log keeps the newest records only; the count of all records
// goes on past the ring and past a clear.
TEST_F(SimTest, RecordLogIsABoundedRing) {
    // The count is compared as a difference, because it is not reset and may already include
    // earlier records.
    const uint64_t before = sim::RecordCount();
    const size_t extra = 5;
    // Each record is named by its number. Five more than the ring holds push out 0 to 4, so the
    // oldest one left is named 5.
    for (size_t i = 0; i < sim::kRecordRing + extra; ++i) sim::AddRecord("T", "lvar", std::to_string(i), "");
    ASSERT_EQ(sim::Records().size(), sim::kRecordRing);
    EXPECT_EQ(sim::Records().front().name, std::to_string(extra));
    EXPECT_EQ(sim::Records().back().name, std::to_string(sim::kRecordRing + extra - 1));
    EXPECT_EQ(sim::RecordCount() - before, sim::kRecordRing + extra);
    sim::ClearRecords();
    EXPECT_TRUE(sim::Records().empty());
    sim::AddRecord("T", "lvar", "again", "");
    EXPECT_EQ(sim::RecordCount() - before, sim::kRecordRing + extra + 1);
}

// Every client-data set is recorded and told to the listeners attached
// when it is made, in the order they were added: one removed while being
// told (even by itself) is still told that set, one added meanwhile only
// the next; neither is told after it is gone.
TEST_F(SimTest, ClientDataListenersAddedOrRemovedWhileTold) {
    // The area is 8 bytes long. Its name is created in mixed case and looked up in capitals; the
    // index found here is the one listeners must be given.
    ASSERT_TRUE(sim::CreateClientDataArea("Skh Listen", 8, false));
    const int area = sim::ClientDataAreaIndex("SKH LISTEN");
    std::vector<std::string> told;
    int a = -1, b = -1, c = -1;
    sim::WorldListener lc;
    lc.clientDataSet = [&](int, const char*) { told.push_back("c"); };
    sim::WorldListener lb;
    // The text is shared so that its lifetime can be followed: once lb and name are cleared below,
    // only the registered copy of the listener keeps it alive.
    auto name = std::make_shared<std::string>("b");
    lb.clientDataSet = [&, name](int, const char*) {
        // After this line the listener is no longer registered, yet the next one still reads its
        // captured text. That works only if the caller holds a copy of the function during the
        // call.
        sim::RemoveWorldListener(b);   // itself: its copy must outlive the call
        told.push_back(*name);
    };
    sim::WorldListener la;
    la.clientDataSet = [&](int index, const char* client) {
        told.push_back("a " + std::to_string(index) + " " + (client ? client : "-"));
        // Adds the third listener in the middle of a telling, and only once, since c is no longer
        // negative afterwards.
        if (c < 0) c = sim::AddWorldListener(lc);
    };
    // Has no client data callback, so a set must pass over it; calling an empty std::function
    // would throw.
    sim::WorldListener keysOnly;
    keysOnly.keyEvent = [&](uint32_t, uint32_t, uint32_t, const char*) { told.push_back("k"); };
    a = sim::AddWorldListener(la);
    const int k = sim::AddWorldListener(keysOnly);
    b = sim::AddWorldListener(lb);
    lb = sim::WorldListener{};
    name.reset();

    // The first write tells a and then b. The listener c is added by a during this write and so
    // has to wait for the next one.
    ASSERT_TRUE(sim::WriteClientData("skh listen", 2, "abcd", 4, "QORM"));
    EXPECT_EQ(told, (std::vector<std::string>{"a " + std::to_string(area) + " QORM", "b"}));
    told.clear();
    // No client is named here. The listener sees that as a null pointer, shown as a dash, while
    // the record holds an empty name.
    ASSERT_TRUE(sim::WriteClientData("SKH LISTEN", 0, "wxyz", 4));
    EXPECT_EQ(told, (std::vector<std::string>{"a " + std::to_string(area) + " -", "c"}));
    told.clear();
    sim::RemoveWorldListener(a);
    sim::RemoveWorldListener(c);
    sim::RemoveWorldListener(k);
    ASSERT_TRUE(sim::WriteClientData("SKH LISTEN", 6, "12", 2, "QORM"));
    EXPECT_TRUE(told.empty());

    // Out of range or never created: nothing written, recorded or told.
    const uint64_t before = sim::RecordCount();
    // Two bytes at offset 7 would end at 9, past the 8 bytes of the area, so the whole write is
    // refused and not shortened.
    EXPECT_FALSE(sim::WriteClientData("SKH LISTEN", 7, "12", 2, "QORM"));
    EXPECT_FALSE(sim::WriteClientData("SKH NEVER", 0, "12", 2, "QORM"));
    EXPECT_EQ(sim::RecordCount(), before);

    const sim::ClientDataArea* d = sim::FindClientDataArea("skh  listen");
    ASSERT_NE(d, nullptr);
    // "abcd" at 2 fills bytes 2 to 5, "wxyz" at 0 then covers the first four, and "12" at 6 fills
    // the end: wxyzcd12.
    EXPECT_EQ(std::string(d->bytes.begin(), d->bytes.end()), std::string("wxyzcd12"));
    // The two refused writes don't count as sets.
    EXPECT_EQ(d->setCount, 3u);
    const auto& r = sim::Records();
    ASSERT_GE(r.size(), 3u);
    const sim::Record& last = r[r.size() - 1];
    EXPECT_EQ(last.client, "QORM");
    EXPECT_EQ(last.kind, "clientdata");
    // The record keeps the name as the area was created, whatever spelling the writer used. Its
    // value is the offset, a plus and the length, as in 6+2.
    EXPECT_EQ(last.name, "Skh Listen");
    EXPECT_EQ(last.value, "6+2");
    EXPECT_EQ(r[r.size() - 2].client, "");
    EXPECT_EQ(r[r.size() - 2].value, "0+4");
    EXPECT_EQ(r[r.size() - 3].value, "2+4");
}

// L: reads and writes by name under repeated texts: the same text reads
// what was last written under any spelling, nothing after a reset, and
// what a loaded flight brings; a write records the folded name.
TEST_F(SimTest, LVarNamesReadAndWriteAcrossResets) {
    // Starts as true, so the read has to clear it for a variable that does not exist.
    bool exists = true;
    EXPECT_EQ(sim::GetLVar("Skh Name Test", &exists), 0.0);
    EXPECT_FALSE(exists);
    sim::SetLVar("Skh Name Test", 1.5, "QORM");
    EXPECT_EQ(sim::GetLVar("Skh Name Test", &exists), 1.5);
    EXPECT_TRUE(exists);
    EXPECT_EQ(sim::Records().back().name, "SKH NAME TEST");
    EXPECT_EQ(sim::Records().back().value, "1.5");
    sim::SetLVar(" skh  name test ", -4);
    EXPECT_EQ(sim::GetLVar("Skh Name Test"), -4.0);
    // Forty other names come between two uses of the same text, so anything remembered about that
    // text must still lead to the right variable.
    for (int i = 0; i < 40; ++i) sim::SetLVar(("SKH OTHER " + std::to_string(i)).c_str(), i);
    sim::SetLVar("Skh Name Test", 8);
    EXPECT_EQ(sim::GetLVar("SKH NAME TEST"), 8.0);

    const std::filesystem::path save = std::filesystem::temp_directory_path() / "skh_lvar_names.flt";
    ASSERT_EQ(sim::SaveFlight(save.c_str(), "t", "d"), 1);
    sim::ResetWorld();
    // The same text was read and written just before the reset, so a remembered place for it must
    // not give back the old 8.
    EXPECT_EQ(sim::GetLVar("Skh Name Test", &exists), 0.0);
    EXPECT_FALSE(exists);
    EXPECT_FALSE(sim::LVarExists("Skh Name Test"));
    // Writes a value other than the saved one, so that the 8 read after the load can only come
    // from the file.
    sim::SetLVar("Skh Name Test", 2);
    EXPECT_EQ(sim::GetLVar("Skh Name Test"), 2.0);
    ASSERT_EQ(sim::LoadFlight(save.c_str()), 1);
    EXPECT_EQ(sim::GetLVar("Skh Name Test"), 8.0);
    EXPECT_EQ(sim::GetLVar("skh other 39"), 39.0);
    std::filesystem::remove(save);
}

// An L: handle reads what GetLVar reads: 0 before the variable exists, its
// value once written (under any spelling), 0 again after a reset, the
// value a loaded flight brings.
TEST_F(SimTest, LVarHandlesReadAsTheNameDoes) {
    // The handle is taken before the variable exists. It belongs to the folded name, so another
    // spelling gives the same one, while an empty name gives -1, which reads as 0.
    const int h = sim::LVarHandle("Skh Handle Test");
    ASSERT_GE(h, 0);
    EXPECT_EQ(sim::LVarHandle("SKH  HANDLE TEST"), h);
    EXPECT_EQ(sim::LVarHandle(""), -1);
    EXPECT_EQ(sim::LVarByHandle(-1), 0.0);
    EXPECT_EQ(sim::LVarByHandle(h), 0.0);
    EXPECT_FALSE(sim::LVarExists("SKH HANDLE TEST"));   // resolving does not create it
    sim::SetLVar("skh handle test", 3.5);
    EXPECT_EQ(sim::LVarByHandle(h), 3.5);
    sim::SetLVar("SKH HANDLE TEST", -2);
    EXPECT_EQ(sim::LVarByHandle(h), -2.0);
    // Fifty more variables are added; the handle must still lead to its own.
    for (int i = 0; i < 50; ++i) sim::SetLVar(("OTHER" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(sim::LVarByHandle(h), sim::GetLVar("SKH HANDLE TEST"));

    const std::filesystem::path save = std::filesystem::temp_directory_path() / "skh_lvar_handle.flt";
    ASSERT_EQ(sim::SaveFlight(save.c_str(), "t", "d"), 1);
    sim::ResetWorld();
    // The handle stays usable after the reset without being resolved again. It reads 0 until the
    // load brings the variable back, and then -2.
    EXPECT_EQ(sim::LVarByHandle(h), 0.0);
    ASSERT_EQ(sim::LoadFlight(save.c_str()), 1);
    EXPECT_EQ(sim::LVarByHandle(h), -2.0);
    std::filesystem::remove(save);
}

// A resolved reader, and a batch of them, gives what GetObjectVar gives,
// through variables that come, change, turn to text and go, objects that
// come and go, the clock's variables, the simulation rate's default and a
// reset.
TEST_F(SimTest, VarReadersReadAsGetObjectVar) {
    struct Read {
        const char* name;
        int index;
        const char* unit;
    };
    // Pairs of rows name one variable in two ways: by spelling and unit, or with the index inside
    // and outside the name. The others cover a bool, clock times, the rate with its default, a
    // text and a variable that is not set at all.
    const Read reads[] = {{"PLANE ALTITUDE", 0, "feet"},     {"plane  altitude", 0, "meters"},
                          {"GENERAL ENG RPM:2", 0, "rpm"},   {"GENERAL ENG RPM", 2, "rpm"},
                          {"GEAR HANDLE", 0, "bool"},        {"ZULU TIME", 0, "hours"},
                          {"LOCAL TIME", 0, "seconds"},      {"SIMULATION RATE", 0, "number"},
                          {"TITLE", 0, ""},                  {"NEVER SET", 0, "feet"}};
    std::vector<sim::VarReader> readers(std::size(reads));
    sim::VarBatch batch;
    for (size_t i = 0; i < readers.size(); ++i) {
        // Everything is resolved once, in an empty world, and not again, so readers must find
        // variables that appear only later.
        sim::ResolveVarReader(&readers[i], reads[i].name, reads[i].index, reads[i].unit);
        sim::AddToVarBatch(&batch, reads[i].name, reads[i].index, reads[i].unit);
    }
    sim::ObjectInfo ai;
    ai.title = "AI";
    uint32_t other = 0;
    // Compares each reader and the batch with GetObjectVar, both in value and in whether the
    // variable was found. It captures other by reference, so it follows the object once that is
    // made.
    auto same = [&](const char* when) {
        // 999 is an object that was not made. Until the AI object is added, other is 0 and repeats
        // the first id.
        for (uint32_t id : {0u, sim::kUserObjectId, other, 999u}) {
            // Filled with -1, so that a slot the batch fails to write shows up as a difference.
            std::vector<double> batched(readers.size(), -1);
            sim::ReadVarBatch(&batch, id, batched.data());
            for (size_t i = 0; i < readers.size(); ++i) {
                bool f1 = false, f2 = false;
                const double want = sim::GetObjectVar(id, reads[i].name, reads[i].index, reads[i].unit, &f1);
                const double got = sim::ReadObjectVar(&readers[i], id, &f2);
                EXPECT_EQ(got, want) << when << ": " << reads[i].name << " on " << id;
                EXPECT_EQ(f2, f1) << when << ": " << reads[i].name << " on " << id;
                EXPECT_EQ(batched[i], want) << when << ": " << reads[i].name << " on " << id << " batched";
            }
        }
    };
    same("empty");
    sim::SetVar('A', "PLANE ALTITUDE", 0, 1200, "feet");
    sim::SetVar('A', "GENERAL ENG RPM:2", 0, 2100, "rpm");
    sim::SetVar('A', "GEAR HANDLE", 0, 0.5, "number");
    sim::SetVarString('A', "TITLE", 0, "Jet");
    same("set");
    other = sim::AddObject(ai, 47, -122, 3000, 0, 0, 90, false, 200);
    sim::SetObjectVar(other, "GEAR HANDLE", 0, 1, "bool");
    same("an object");
    sim::SetVar('A', "PLANE ALTITUDE", 0, 99, "meters");
    // Turns a number that the readers have already found into a text, without removing the
    // variable.
    sim::SetVarString('A', "PLANE ALTITUDE", 0, "text now");
    sim::SetVar('P', "SIMULATION RATE", 0, 4, "number");
    // An hour and 17 ms: the clock's variables change although nobody writes them.
    win::AdvanceVirtualClock(3600 * 1000 + 17);
    same("changed");
    sim::RemoveObject(other);
    // The readers have just read this object, so they must notice that it is gone and not return
    // its last values.
    same("the object gone");
    sim::ResetWorld();
    same("reset");
    // The same name set on the aircraft, where before it was set only under P; the readers must
    // settle between the two as GetObjectVar does.
    sim::SetVar('A', "SIMULATION RATE", 0, 2, "number");
    same("rate on the aircraft");
}

// A writer that reads back what others set is told of every other write
// and of variables that come or change kind, never of its own writes or of
// records that touch no variable.
TEST_F(SimTest, ChangesElsewhereCountOthersWritesOnly) {
    sim::VarWriter alt;
    sim::ResolveVarWriter(&alt, "PLANE ALTITUDE", 0, "feet");
    // The first write creates the variable, which counts as a change, so it is done before the
    // steps begin.
    sim::WriteObjectVar(&alt, sim::kUserObjectId, 100);   // made here: counts once
    // One action, with moves telling whether the count of changes elsewhere must go up.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // The steps build on each other. The writer's second own write comes after others have written
    // the same variable and must still not count; the reset comes last because it removes
    // everything.
    const Step steps[] = {
        {"its own write", [&] { sim::WriteObjectVar(&alt, sim::kUserObjectId, 200); }, false},
        {"a record alone", [] { sim::AddRecord("DEVICE", "clientdata", "AREA", "0+8"); }, false},
        {"an L: write", [] { sim::SetLVar("SKH_THING", 3, "DEVICE"); }, false},
        {"a client's write", [] { sim::SetVar('A', "PLANE ALTITUDE", 0, 300, "feet"); }, true},
        {"another object's write", [] { sim::SetObjectVar(sim::kUserObjectId, "GEAR HANDLE POSITION", 0, 1, "bool"); }, true},
        {"a text", [] { sim::SetVarString('A', "ATC ID", 0, "N123"); }, true},
        {"an environment write", [] { sim::SetVar('E', "AMBIENT TEMPERATURE", 0, 5, "celsius"); }, true},
        {"its own write again", [&] { sim::WriteObjectVar(&alt, sim::kUserObjectId, 400); }, false},
        {"a reset", [] { sim::ResetWorld(); }, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // The count is taken afresh before each step and only compared for a difference, so one
        // action may count more than once.
        const uint64_t before = sim::VarChangesElsewhere();
        st.act();
        EXPECT_EQ(sim::VarChangesElsewhere() != before, st.moves);
    }
}

TEST_F(SimTest, VarWritersWriteAsSetObjectVar) {
    sim::VarWriter alt, rpm;
    // The name has extra spaces and the unit other case; the writer must still reach the variable
    // that the plain name reads.
    sim::ResolveVarWriter(&alt, "plane  altitude", 0, "Feet");
    sim::ResolveVarWriter(&rpm, "GENERAL ENG RPM", 2, "rpm");
    // Reads with index 0, so an indexed variable has to carry its index in the name, as in GENERAL
    // ENG RPM:2.
    auto reads = [](uint32_t id, const char* name, const char* unit, double want, const char* when) {
        bool found = false;
        EXPECT_DOUBLE_EQ(sim::GetObjectVar(id, name, 0, unit, &found), want) << when << ": " << name << " on " << id;
        EXPECT_TRUE(found) << when << ": " << name << " on " << id;
    };
    // Object 0 stands for the user aircraft: the value is read back under kUserObjectId.
    sim::WriteObjectVar(&alt, 0, 1000);
    sim::WriteObjectVar(&rpm, sim::kUserObjectId, 2100);
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 1000, "new");
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "meters", 304.8, "new");
    reads(sim::kUserObjectId, "GENERAL ENG RPM:2", "rpm", 2100, "new");
    // A text in its place turns back into a number; a unit written since is replaced.
    sim::SetVarString('A', "PLANE ALTITUDE", 0, "text");
    sim::WriteObjectVar(&alt, sim::kUserObjectId, 500);
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 500, "after a text");
    // The writer's unit is feet, so its next write must replace the stored unit too; otherwise 600
    // would be taken as metres.
    sim::SetVar('A', "PLANE ALTITUDE", 0, 10, "meters");
    sim::WriteObjectVar(&alt, sim::kUserObjectId, 600);
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 600, "after meters");

    // Another object has a variable of its own; one gone, or never made, takes nothing.
    sim::ObjectInfo ai;
    ai.title = "AI";
    const uint32_t other = sim::AddObject(ai, 47, -122, 3000, 0, 0, 90, false, 200);
    // The same writer serves several objects. It wrote to the user aircraft just before, so the
    // value there must stay at 600.
    sim::WriteObjectVar(&alt, other, 2000);
    reads(other, "PLANE ALTITUDE", "feet", 2000, "an object");
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 600, "an object");
    sim::RemoveObject(other);
    // The writer has already written to this object, so it must notice the removal. Neither this
    // write nor the one to 999 may create an object or land on the user aircraft.
    sim::WriteObjectVar(&alt, other, 3000);
    sim::WriteObjectVar(&alt, 999, 3000);
    bool found = true;
    sim::GetObjectVar(999, "PLANE ALTITUDE", 0, "feet", &found);
    EXPECT_FALSE(found);
    EXPECT_FALSE(sim::ObjectExists(other));
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 600, "the object gone");

    // After a reset the variable is made again, not written where it was.
    sim::ResetWorld();
    // The writer is used again without being resolved anew, so it has to find out by itself that
    // its variable is gone.
    sim::WriteObjectVar(&alt, sim::kUserObjectId, 700);
    reads(sim::kUserObjectId, "PLANE ALTITUDE", "feet", 700, "reset");
}
