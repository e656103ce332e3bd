// Flight-plan files of both forms, position and field texts, changed plans,
// the direct route's altitude.
#include "corpus.h"
#include "planning_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/state/device.h"
#include "engine/world/currentflight.h"
#include "engine/world/flightplan.h"

namespace {

// Loads plans the way the program does: a test writes a file under the scratch root, passes its
// Windows path to LoadFlightPlan or FlightPlanChanged, and reads the outcome from the return
// value, the log and the global FlightPlan. A plan that is read returns 1 and one that cannot be
// used returns -1, while FlightPlanChanged returns 0 when the airports do not match. FlightPlan,
// CurrentFlight, Monitor and Options are shared by all of these calls, so a later load in a test
// starts from what the earlier one left unless the test clears it.
class FlightPlanTest : public PlanningFixture {
protected:
    // The fixture copied into the scratch root; its Windows path.
    std::string Plan(const std::string& fixture, const std::string& name = "") {
        // The file name matters beyond finding the file: FlightPlan.Name follows it in capitals
        // without the extension, so plan_route.pln gives PLAN_ROUTE.
        const std::string file = name.empty() ? fixture : name;
        WriteFile("SIM/Plans/" + file, Fixture(fixture));
        return "C:\\SIM\\Plans\\" + file;
    }
    // Gives an empty string for a refused plan, because its Count of -1 never enters the loop.
    static std::string Idents() {
        std::string s;
        for (int i = 0; i < FlightPlan.Count; ++i) s += std::string(i ? " " : "") + FlightPlan.Wp.Ident[i];
        return s;
    }
};

// The hemisphere letter gives the sign, and minutes and seconds are added as fractions: S33, 56'
// 46" is 33 + 56/60 + 46/3600 = 33.94611, negated. Either '*' or the byte B0 marks the degrees. A
// plain signed number is taken as it is. The two failures differ: "N47" without a mark gives 0,
// while a mark with no minutes after it gives -1.
TEST(FlightPlanTexts, ParseLatLong) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"N47* 26.99'", 47.44983},        {"S33\xB0 56' 46.00\"", -33.94611}, {"W122\xB0 18' 33.48\"", -122.30930},
        {"-122.5", -122.5},               {"N47", 0.0},                       {"", 0.0},
        {"   ", 0.0},                     {"N47\xB0", -1.0},                   {"S12* 30.00'", -12.5},
    };
    // The tolerance of 0.00001 degree is about one metre of latitude, wide enough for the five
    // decimals in the table.
    for (const auto& c : cases) EXPECT_NEAR(ParseLatLong(c.text), c.expected, 0.00001) << c.text;
}

// Blanks at the ends, dashes and both kinds of quote mark go, and descriptive names shrink to a
// bracketed tag. The star is dropped from "*RW27L" but stays in "*VOR", so it cannot simply be
// stripped from all idents.
TEST(FlightPlanTexts, NormalizeWaypoint) {
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        {"  \t*RW27L", "RW27L"}, {"47-N ", "47N"},        {"Altitude 3000", "[ALT]"}, {"User_WP12", "[USR]"},
        {"K\"SE'A", "KSEA"},     {"*VOR", "*VOR"},        {"Intercept", "[INT]"},
    };
    for (const auto& c : cases) {
        // The source is copied into a buffer, so the function is never handed a string literal,
        // which must not be written to.
        char source[64], target[64];
        std::strcpy(source, c.source);
        NormalizeWaypoint(target, sizeof target, source);
        EXPECT_STREQ(target, c.expected) << c.source;
    }
}

TEST_F(FlightPlanTest, BothFormsOfOneRouteGiveTheSameWaypoints) {
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
    EXPECT_EQ(FlightPlan.Count, 5);
    EXPECT_TRUE(Logged("Flight Plan read: KSEA RW27L SEA RW28L KPDX"));
    EXPECT_STREQ(FlightPlan.Active.DepartureId, "KSEA");
    EXPECT_EQ(FlightPlan.Active.PlanType, 2);
    EXPECT_EQ(FlightPlan.Active.RouteType, 3);
    EXPECT_EQ(FlightPlan.Active.CruisingAltitude, 24000);
    // The copy has to follow the plan's cruising altitude on each load, since the two are separate
    // fields.
    EXPECT_EQ(FlightPlan.CruisingAltitudeCopy, 24000);
    EXPECT_STREQ(FlightPlan.Wp.Type[2], "V");
    EXPECT_STREQ(FlightPlan.Wp.Type[1], "");  // a user waypoint keeps an empty type
    EXPECT_STREQ(FlightPlan.Wp.Airway[2], "V23");
    EXPECT_STREQ(FlightPlan.Wp.Region[2], "K1");
    EXPECT_EQ(FlightPlan.Wp.Altitude[0], 433);
    // The log line above shows RW27L right after KSEA and RW28L right before KPDX. The runway
    // fields hold the same two without the "RW".
    EXPECT_STREQ(FlightPlan.DepartureRunway, "27L");
    EXPECT_STREQ(FlightPlan.ArrivalRunway, "28L");
    EXPECT_STREQ(FlightPlan.Name, "PLAN_ROUTE");
    EXPECT_EQ(FlightPlan.Loaded, 1);

    // Taken as a copy, because the next load writes into FlightPlan.Wp itself and the comparison
    // below would otherwise set the second plan against itself.
    PlanWaypoints xml = FlightPlan.Wp;
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route_fs9.pln").c_str(), 0), 1);
    ASSERT_EQ(FlightPlan.Count, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(FlightPlan.Wp.Ident[i], xml.Ident[i]);
        // 0.001 degree is about 111 m of latitude, so the two forms have to agree on the place but
        // not on the last digits.
        EXPECT_NEAR(FlightPlan.Wp.Lat[i], xml.Lat[i], 0.001) << i;
        EXPECT_NEAR(FlightPlan.Wp.Lon[i], xml.Lon[i], 0.001) << i;
    }
    EXPECT_STREQ(FlightPlan.Wp.Airway[2], "V23");
    EXPECT_STREQ(FlightPlan.Wp.Region[0], "");
    EXPECT_STREQ(FlightPlan.Active.Description, "KSEA");  // a text value ends at ","
    EXPECT_EQ(FlightPlan.Active.PlanType, 2);
    EXPECT_STREQ(FlightPlan.DepartureRunway, "27L");
    EXPECT_STREQ(FlightPlan.ArrivalRunway, "28L");
}

TEST_F(FlightPlanTest, MissingAndEmptyFiles) {
    // A file that cannot be found and one without content both return -1, so the log line is what
    // tells the two apart.
    EXPECT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\none.pln", 0), -1);
    EXPECT_TRUE(Logged("FlightPlan not found."));
    EXPECT_EQ(LoadFlightPlan(Plan("plan_empty.pln").c_str(), 0), -1);
    EXPECT_TRUE(Logged("FlightPlan appears empty."));
    EXPECT_EQ(FlightPlan.Count, -1);  // cleared before the empty file was seen
    EXPECT_EQ(FlightPlan.Loaded, 0);
}

TEST_F(FlightPlanTest, RunwaysNeedEnoughWaypointsAndAnEarlyStage) {
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
    EXPECT_STREQ(FlightPlan.ArrivalRunway, "28L");
    // The same file gave both runways a moment ago with the fixture's stage, so the stage is the
    // one input that differs in the second load.
    LinkInputs.ActualStage = 5;  // past the arrival runway choice
    ClearPlan();
    // The first load filled both fields. They are emptied here so that the empty strings expected
    // below show that the second load set nothing, not that old values happened to be checked.
    FlightPlan.ArrivalRunway[0] = FlightPlan.DepartureRunway[0] = '\0';
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
    EXPECT_STREQ(FlightPlan.DepartureRunway, "");
    EXPECT_STREQ(FlightPlan.ArrivalRunway, "");
}

TEST_F(FlightPlanTest, ChangedPlanMustKeepTheAirports) {
    CurrentFlight.Fuel = 0;
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
    // Kept to show that a refused change leaves the loaded plan whole: count, departure and name
    // must all still be those of plan_route.pln.
    const int count = FlightPlan.Count;
    EXPECT_EQ(FlightPlanChanged(Plan("plan_changed_other_departure.pln").c_str()), 0);
    EXPECT_TRUE(Logged("### There was a mismatch in either the Departure, or the Destination/Alternate IDs.  The VEXU "
                       "PLN will not be changed."));
    EXPECT_EQ(FlightPlan.Count, count);
    EXPECT_STREQ(FlightPlan.Active.DepartureId, "KSEA");
    EXPECT_STREQ(FlightPlan.Name, "PLAN_ROUTE");

    // A changed destination equal to the flight's alternate is accepted.
    std::strcpy(CurrentFlight.Alternate, "KOLM");
    EXPECT_EQ(FlightPlanChanged(Plan("plan_changed_to_alternate.pln").c_str()), 1);
    EXPECT_STREQ(FlightPlan.Active.DestinationId, "KOLM");
    // The route has to change along with the header: the last waypoint, at Count - 1, must be the
    // new destination too.
    EXPECT_STREQ(FlightPlan.Wp.Ident[FlightPlan.Count - 1], "KOLM");
    EXPECT_STREQ(FlightPlan.Name, "PLAN_CHANGED_TO_ALTERNATE");
    // Once the changed plan has been taken over, no path may be left waiting.
    EXPECT_STREQ(FlightPlan.PendingPath, "");
}

TEST_F(FlightPlanTest, ChangedPlanReestimatesFuelOnlyBeforeTakeOff) {
    struct Case {
        const char* offText;
        bool keepsFuel;
    } cases[] = {{"", false}, {"05-MAR-22 09:05Z", true}};
    // An empty OffText stands for a flight still on the ground. With a time in it the aircraft has
    // left, and the fuel aboard must no longer be replaced by an estimate.
    for (const auto& c : cases) {
        // Both the plan and the changed plan are cleared, so the second case does not start with
        // KOLM as the destination left by the first.
        ClearPlan();
        ClearChangedPlan();
        ASSERT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
        // The changed plan ends at KOLM, not KPDX. It is accepted because KOLM is the flight's
        // alternate; otherwise the call would return 0 and the fuel would not be looked at.
        std::strcpy(CurrentFlight.Alternate, "KOLM");
        std::strcpy(Monitor.OffText, c.offText);
        // An arbitrary marker: the fuel counts as kept if it still has exactly this value
        // afterwards, and as estimated anew if it has any other.
        CurrentFlight.Fuel = 12345;
        ASSERT_EQ(FlightPlanChanged(Plan("plan_changed_to_alternate.pln").c_str()), 1) << c.offText;
        EXPECT_EQ(CurrentFlight.Fuel == 12345, c.keepsFuel) << c.offText;
    }
}

TEST_F(FlightPlanTest, FuelNoteFollowsTheConfirmedStage) {
    AddRow("KSEA", 47.45, -122.31);
    AddRow("KPDX", 45.59, -122.60);
    struct Case {
        int stage, actualStage;
        const char* note;
    } cases[] = {{1, 3, "FUEL REQUIREMENTS ARE ADJUSTED."}, {3, 1, "FUEL REQUIREMENTS APPEAR GREATER."}};
    // The two stage fields hold 1 and 3 and then the reverse, so code that chose the note from the
    // wrong field would swap the texts and fail both cases.
    for (const auto& c : cases) {
        ClearPlan();
        // No plan is loaded in this test, so the flight's own airports are set to those of
        // plan_route.pln for the change to match.
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        LinkInputs.Stage = c.stage;
        LinkInputs.ActualStage = c.actualStage;
        CurrentFlight.BlockTime = 0;
        // One unit of fuel is less than any real estimate for this route, so the new figure must
        // come out greater, which is what both notes are about.
        CurrentFlight.Fuel = 1;
        ASSERT_EQ(FlightPlanChanged(Plan("plan_route.pln").c_str()), 1) << c.stage;
        // Stops here if no estimate was made, since the note checked below would then say nothing
        // about the stage.
        ASSERT_GT(CurrentFlight.Fuel, 1);
        EXPECT_STREQ(PopupMessage.line1, "PLN DATA HAS BEEN LOADED");
        EXPECT_STREQ(PopupMessage.line2, c.note) << c.stage;
    }
}

TEST_F(FlightPlanTest, ClearFlightEndsTheFlightsFailures) {
    Pages.FlightFailure = 702;
    Pages.FailureTripped = 1;
    ActiveFaultList.Count = 3;
    // The last of the three entries is filled as well, so the test notices a clear that sets Count
    // to 0 but leaves the codes in the list.
    ActiveFaultList.Codes[2] = 100;
    Failures.ReactionFaultIndex = 2;
    Failures.ReactionDelaySeconds = 5;
    Monitor.FailureMinute = 41;
    Monitor.LastDetectedFault = 1702;
    Monitor.InspectionLevel = 2;
    Monitor.CaptainDamage = 5;
    Options.FailuresAllowedTaxiout = 0; // a failure draw turned taxi-out failures off
    ClearFlight();
    EXPECT_EQ(Pages.FlightFailure, 0);
    EXPECT_EQ(Pages.FailureTripped, 0);
    EXPECT_EQ(ActiveFaultList.Count, 0);
    EXPECT_EQ(ActiveFaultList.Codes[2], 0);
    // The empty value is -1 here, because 0 would be a valid index, that of the first entry.
    EXPECT_EQ(Failures.ReactionFaultIndex, -1);
    EXPECT_EQ(Failures.ReactionDelaySeconds, 0);
    EXPECT_EQ(Monitor.FailureMinute, 0);
    EXPECT_EQ(Monitor.LastDetectedFault, 0);
    EXPECT_EQ(Monitor.InspectionLevel, 0);
    EXPECT_EQ(Monitor.CaptainDamage, 0);
    // This one goes back to 1, not 0: failures are allowed unless a draw turned them off, and that
    // draw must not carry over to the next flight.
    EXPECT_EQ(Options.FailuresAllowedTaxiout, 1);
}

// Departure and destination near the route of plan_route.pln and the
// navigation-data list under C:\NAV.
class NavaidTest : public FlightPlanTest {
protected:
    // Adds what a navaid search needs: both airports with positions in the table, no alternate,
    // and a navaid list. The list goes to NAV/Navdata while PathNavdata holds just C:\NAV, because
    // the reader adds the Navdata folder and the file name itself.
    void SetUp() override {
        FlightPlanTest::SetUp();
        AddRow("KSEA", 47.45, -122.31);
        AddRow("KPDX", 45.59, -122.60);
        std::strcpy(CurrentFlight.Departure, "KSEA");
        std::strcpy(CurrentFlight.Destination, "KPDX");
        CurrentFlight.Alternate[0] = '\0';
        WriteFile("NAV/Navdata/wpNavAID.txt", Fixture("plan_wpnavaid.txt"));
        std::strcpy(Options.PathNavdata, "C:\\NAV");
        // LegNavaids is global, so rows filled by an earlier test could otherwise pass for results
        // of this one. Clearing it byte by byte works as long as the structure holds plain data
        // and no objects such as std::string.
        std::memset(&LegNavaids, 0, sizeof LegNavaids);
    }
};

TEST_F(NavaidTest, FrequenciesAndNearbyTexts) {
    std::strcpy(FlightPlan.Wp.Ident[2], "SEA");
    // The fields are the waypoint's index, ident and type, then longitude before latitude. AddRow
    // takes latitude first, so the two are easily mixed up.
    const PlanNavaid list[] = {{2, "SEA", "V", -122.5, 47.0}};
    // The last argument picks the row of LegNavaids that is filled, here 3, which is why row 0
    // stays empty below. The index 2 in the list picks the waypoint that gets the frequency.
    EXPECT_EQ(FindNavAid(0, 0, 1, list, 3), 0);  // no alternate: never done early
    EXPECT_STREQ(FlightPlan.Wp.Frequency[2], "116.80");  // the far SEA is passed over
    EXPECT_STREQ(LegNavaids.Text[3][0], "116.80 SEA (SEATTLE)  VORD-H");
    EXPECT_LT(LegNavaids.Distance[3][0], 150);
    // The DME is too far from the departure, so the destination takes it.
    EXPECT_STREQ(LegNavaids.Text[3][1], "111.80 PDX (PORTLAND)  DME-T");
    // The columns are departure, destination and alternate in that order. With no alternate
    // nothing is measured for column 2, and it holds 999.
    EXPECT_EQ(LegNavaids.Distance[3][2], 999);
    EXPECT_STREQ(LegNavaids.Text[0][0], "");
    EXPECT_TRUE(Logged("Opening wpNavAID.txt: C:\\NAV\\Navdata\\wpNavAID.txt"));

    // Without a navigation-data path there is no list to read. The frequency found by the first
    // call is blanked as well, so that it cannot be taken for a result of the second.
    Options.PathNavdata[0] = '\0';
    FlightPlan.Wp.Frequency[2][0] = '\0';
    EXPECT_EQ(FindNavAid(0, 0, 1, list, 3), 0);
    EXPECT_STREQ(FlightPlan.Wp.Frequency[2], "");
}

// A navaid whose position is no place on the earth is passed over with a
// log line; it never becomes the nearest one.
TEST_F(NavaidTest, NavaidsWithImpossiblePositionsAreSkipped) {
    // The file has fixed columns, so the bad values are padded to the width of good ones:
    // "infinity000" has 11 characters like "-122.310000", and "nan000000" has 9 like "47.435000".
    // The standard C number functions accept both words as numbers. The good SEA line comes last,
    // so the reader must get past both bad ones to find it.
    WriteFile("NAV/Navdata/wpNavAID.txt",
              "NAVAIDS\n"
              "BROKEN                   BRK   VOR  47.449000infinity000117.00 H\n"
              "HALFWAY                  HLF   VOR  nan000000-122.310000114.00 H\n"
              "SEATTLE                  SEA   VOR  47.435000-122.310000116.80 H\n");
    std::strcpy(FlightPlan.Wp.Ident[2], "SEA");
    const PlanNavaid list[] = {{2, "SEA", "V", -122.31, 47.43}};
    FindNavAid(0, 0, 1, list, 3);
    EXPECT_STREQ(LegNavaids.Text[3][0], "116.80 SEA (SEATTLE)  VORD-H");
    EXPECT_GE(LegNavaids.Distance[3][0], 0);
    EXPECT_TRUE(Logged("wpNavAID.txt: BRK skipped, position 47.449000, infinity000 out of range"));
    // NaN needs care in a range check: comparisons such as x < -90 and x > 90 are both false for
    // it, so a test written that way would let it through.
    EXPECT_TRUE(Logged("wpNavAID.txt: HLF skipped, position nan000000, -122.310000 out of range"));
}

TEST_F(NavaidTest, LoadedAndChangedPlansFillTheCurrentLeg) {
    // The current leg decides which row of LegNavaids a load fills: with 2 the texts land in
    // Text[2] and row 0 stays empty.
    CurrentFlight.Sequence = 2;
    ASSERT_EQ(FlightPlanChanged(Plan("plan_route.pln").c_str()), 1);
    EXPECT_STREQ(FlightPlan.Wp.Frequency[2], "116.80");
    EXPECT_STREQ(LegNavaids.Text[2][0], "116.80 SEA (SEATTLE)  VORD-H");
    EXPECT_STREQ(LegNavaids.Text[0][0], "");

    std::strcpy(CurrentFlight.Alternate, "KOLM");
    // Blanked so that the text expected below must come from the search made for the changed plan,
    // not from the load above.
    LegNavaids.Text[2][0][0] = '\0';
    EXPECT_EQ(LoadChangedFlightPlan(Plan("plan_changed_to_alternate.pln").c_str()), 1);
    // A changed plan that is only loaded gets its frequencies in ChangedWp, apart from the
    // waypoints of the plan in use, but shares the one LegNavaids table with it.
    EXPECT_STREQ(FlightPlan.ChangedWp.Frequency[2], "116.80");
    EXPECT_STREQ(LegNavaids.Text[2][0], "116.80 SEA (SEATTLE)  VORD-H");
    EXPECT_STREQ(LegNavaids.Text[0][0], "");
}

// A plan of mostly empty waypoint slots and odd altitudes (found by the
// fuzz program): the expected altitudes saturate instead of overflowing.
TEST_F(FlightPlanTest, ProfileOfAnOddPlanStaysInRange) {
    AddRow("KTST", 47.45, -122.31);
    AddRow("KPDX", 45.59, -122.60);
    std::strcpy(CurrentFlight.Departure, "KTST");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    ASSERT_EQ(LoadFlightPlan(Plan("plan_profile_overflow.pln").c_str(), 0), 1);
    // Works out the expected altitudes checked below. They are bounded by the higher of the plan's
    // and the aircraft's cruising altitude. Signed overflow is undefined in C++, so the sums must
    // be limited before they pass the range and not corrected afterwards.
    RecalcRoute(1);
    for (int i = 0; i < FlightPlan.Count; ++i)
        EXPECT_LE(FlightPlan.Prof.ExpectedAltitude[i], std::max(FlightPlan.Active.CruisingAltitude, Aircraft.CruiseAltitude)) << i;
}

TEST_F(FlightPlanTest, DirectionalAltitude) {
    const int a = AddRow("KAAA", 40.0, -100.0, 0);
    const int b = AddRow("KBBB", 40.0, -95.0, 0);
    struct Case {
        int distance;
        double course;
        int expected;
    } cases[] = {{25, 90.0, 2000}, {25, 270.0, 2000}, {300, 90.0, 31000}, {300, 270.0, 30000}, {5, 0.0, 1000}};
    for (const auto& c : cases) {
        // The course is no argument. The function reads the last one left in Geo, so it has to be
        // set right before each call.
        Geo.LastMagneticCourse = c.course;
        EXPECT_EQ(DirectionalAltitude(c.distance, 0, a, b), c.expected) << c.distance << " " << c.course;
    }
    // The aircraft's own limit comes last: 31000 is cut to 28000 and not moved on to an odd level
    // for the eastbound course.
    Aircraft.CruiseAltitude = 28000;
    Geo.LastMagneticCourse = 90.0;
    EXPECT_EQ(DirectionalAltitude(300, 0, a, b), 28000);
}

// The corpus plans of the older forms read as they always have: count,
// airports and the sums of the waypoint positions.
TEST_F(FlightPlanTest, CorpusPlansReadInPlace) {
    // The corpus is kept apart from the fixtures and may be absent. The test then reports itself
    // as skipped, with the reason, instead of passing or failing.
    if (const std::string why = corpus::Missing("pln"); !why.empty()) GTEST_SKIP() << why;
    const std::string dir = corpus::Dir() + "/pln/";
    struct Case {
        const char* file;
        int count;
        const char* departure;
        double depLat, depLon;
        const char* destination;
        double dstLat, dstLon;
        double latSum, lonSum;
    } cases[] = {
        {"flightplan-fs9.pln", 13, "EGPB", 59.88133, -1.29383, "EISG", 54.28033, -8.59917, 733.28582, -54.82749},
        {"flightplan.pln", 18, "EINN", 52.69444, -8.94264, "ENKR", 69.72500, 29.88777, 1111.83682, 350.47263},
        {"enna_eddm.pln", 41, "ENNA", 70.08124, 24.97057, "EDDM", 48.35210, 11.78943, 2361.55452, 698.98049},
        {"IFR Zurich (LSZH) to Dublin (EIDW).pln", 32, "LSZH", 47.47571, 8.53594, "EIDW", 53.42139, -6.27000,
         1606.78699, 39.38415},
        {"KSEA_KFLL_sid_star_trans.pln", 121, "KSEA", 47.46380, -122.30776, "KFLL", 26.07167, -80.14970, 4622.98813,
         -11986.53038},
        {"MSFS EDDH EDDF.PLN", 25, "EDDH", 53.63367, 9.98522, "EDDF", 50.03261, 8.54066, 1270.58342, 239.66103},
    };
    int read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Binary mode keeps line ends and bytes above 127 as they are in the file, since reading
        // them is part of what is tested.
        std::ifstream in(dir + c.file, std::ios::binary);
        // A single plan may be absent without failing the test; the counter below notices when
        // none was found.
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        WriteFile(std::string("SIM/Plans/") + c.file, ss.str());
        ASSERT_EQ(LoadFlightPlan((std::string("C:\\SIM\\Plans\\") + c.file).c_str(), 0), 1);
        // Stops on a wrong count, because the sums below would then cover other waypoints and
        // their differences would mean nothing.
        ASSERT_EQ(FlightPlan.Count, c.count);
        EXPECT_STREQ(FlightPlan.Active.DepartureId, c.departure);
        EXPECT_STREQ(FlightPlan.Active.DestinationId, c.destination);
        EXPECT_NEAR(FlightPlan.Active.DepartureLat, c.depLat, 1e-5);
        EXPECT_NEAR(FlightPlan.Active.DepartureLon, c.depLon, 1e-5);
        EXPECT_NEAR(FlightPlan.Active.DestinationLat, c.dstLat, 1e-5);
        EXPECT_NEAR(FlightPlan.Active.DestinationLon, c.dstLon, 1e-5);
        double latSum = 0, lonSum = 0;
        for (int i = 0; i < FlightPlan.Count; ++i) {
            latSum += FlightPlan.Wp.Lat[i];
            lonSum += FlightPlan.Wp.Lon[i];
        }
        // One sum per axis checks the whole route without listing each point: a waypoint that
        // moves by more than 0.001 degree shows, unless others make up for it exactly.
        EXPECT_NEAR(latSum, c.latSum, 1e-3);
        EXPECT_NEAR(lonSum, c.lonSum, 1e-3);
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "none of the corpus's plans is in " << dir;
}

// Another planner's own form is refused with the reason.
TEST_F(FlightPlanTest, CorpusPlanOfAnotherFormIsRefused) {
    if (const std::string why = corpus::Missing("pln"); !why.empty()) GTEST_SKIP() << why;
    std::ifstream in(corpus::Dir() + "/pln/LIDTLSZS_FSC.pln", std::ios::binary);
    if (!in) GTEST_SKIP() << "LIDTLSZS_FSC.pln is not in the corpus";
    std::stringstream ss;
    ss << in.rdbuf();
    WriteFile("SIM/Plans/LIDTLSZS_FSC.pln", ss.str());
    // The refusal quotes the bracketed heading it found, so the log tells which form the file has
    // and not merely that reading failed.
    EXPECT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\LIDTLSZS_FSC.pln", 0), -1);
    EXPECT_TRUE(Logged("FlightPlan not read: unknown form [FSCFP]."));
    EXPECT_EQ(FlightPlan.Count, -1);
    EXPECT_EQ(FlightPlan.Loaded, 0);
}

// Plans of the newest generation name their waypoints by ident only: the
// airport table places the airports, the navaid list the waypoints. With an
// ident missing from the list the plan is refused, naming it, and keeps its
// airports and cruise level.
TEST_F(FlightPlanTest, CorpusPlansOfTheNewestGenerationTakePositionsFromTheTables) {
    if (const std::string why = corpus::Missing("pln"); !why.empty()) GTEST_SKIP() << why;
    const std::string dir = corpus::Dir() + "/pln/";
    UseAirports("plan_airports.cfg");
    std::strcpy(Options.PathNavdata, "C:\\NAV");
    const std::string navaids = Fixture("plan_idents_wpnavaid.txt");
    struct Case {
        const char* file;
        const char* departure;
        double depLat, depLon;
        const char* destination;
        double dstLat, dstLon;
        int cruise;
        const char* idents;
        const char* removed;  // an ident of the plan and its waypoint
        const char* refusal;
    } cases[] = {
        {"MSFS24 EDDF EDDM.pln", "EDDF", 50.0333, 8.5706, "EDDM", 48.3538, 11.7861, 1000000,
         "NEKLO BADLI ABGAN ROKIL", "ABGAN", "FlightPlan not read: a waypoint has no position (2 ABGAN)."},
        {"simbrief-mfs2024.pln", "EKRK", 55.5856, 12.1314, "EGLC", 51.5053, 0.0553, 43000,
         "TOBIS LANGO ALASA GALSO AMRIV MOMIC SUMUM", "TOBIS",
         "FlightPlan not read: a waypoint has no position (0 TOBIS)."},
    };
    int read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(dir + c.file, std::ios::binary);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        WriteFile(std::string("SIM/Plans/") + c.file, ss.str());
        const std::string path = std::string("C:\\SIM\\Plans\\") + c.file;

        // Written anew in each round, because the round before ended with a list that lacks one of
        // its own idents.
        WriteFile("NAV/Navdata/wpNavAID.txt", navaids);
        ASSERT_EQ(LoadFlightPlan(path.c_str(), 0), 1);
        // Neither airport is among these idents, so the airport positions checked below cannot
        // come from a waypoint.
        EXPECT_EQ(Idents(), c.idents);
        EXPECT_STREQ(FlightPlan.Active.DepartureId, c.departure);
        EXPECT_STREQ(FlightPlan.Active.DestinationId, c.destination);
        EXPECT_EQ(FlightPlan.Active.CruisingAltitude, c.cruise);
        EXPECT_NEAR(FlightPlan.Active.DepartureLat, c.depLat, 1e-4);
        EXPECT_NEAR(FlightPlan.Active.DepartureLon, c.depLon, 1e-4);
        EXPECT_NEAR(FlightPlan.Active.DestinationLat, c.dstLat, 1e-4);
        EXPECT_NEAR(FlightPlan.Active.DestinationLon, c.dstLon, 1e-4);
        // Every waypoint lies between the two airports.
        for (int i = 0; i < FlightPlan.Count; ++i) {
            SCOPED_TRACE(FlightPlan.Wp.Ident[i]);
            // The limits are strict and form a box with the airports at two corners. That holds
            // for these two routes, but a case whose route swings outside the box would fail
            // although it was read correctly.
            EXPECT_GT(FlightPlan.Wp.Lat[i], std::min(c.depLat, c.dstLat));
            EXPECT_LT(FlightPlan.Wp.Lat[i], std::max(c.depLat, c.dstLat));
            EXPECT_GT(FlightPlan.Wp.Lon[i], std::min(c.depLon, c.dstLon));
            EXPECT_LT(FlightPlan.Wp.Lon[i], std::max(c.depLon, c.dstLon));
        }

        // Copies the list without the lines that begin with the removed ident. Searching with
        // rfind from position 0 can match only at the start of a line, so an ident further along
        // in another line does no harm.
        std::string without;
        std::istringstream lines(navaids);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(c.removed, 0) != 0) without += line + "\n";
        WriteFile("NAV/Navdata/wpNavAID.txt", without);
        EXPECT_EQ(LoadFlightPlan(path.c_str(), 0), -1);
        // The number in the message counts from 0: in NEKLO BADLI ABGAN ROKIL, ABGAN is waypoint
        // 2.
        EXPECT_TRUE(Logged(c.refusal));
        EXPECT_EQ(FlightPlan.Count, -1);
        EXPECT_EQ(FlightPlan.Loaded, 0);
        EXPECT_STREQ(FlightPlan.Active.DepartureId, c.departure);
        EXPECT_STREQ(FlightPlan.Active.DestinationId, c.destination);
        EXPECT_EQ(FlightPlan.Active.CruisingAltitude, c.cruise);
        EXPECT_EQ(FlightPlan.CruisingAltitudeCopy, c.cruise);
        ++read;
    }
    if (read == 0) GTEST_SKIP() << "none of the corpus's plans is in " << dir;
}

// A departure that is no waypoint of the plan (the plan starts at its
// runway) takes its position from the airport table; of two navaids of one
// ident the one near the route wins.
TEST_F(FlightPlanTest, AirportsAndIdentsNotInThePlanComeFromTheTables) {
    UseAirports("plan_airports.cfg");
    std::strcpy(Options.PathNavdata, "C:\\NAV");
    WriteFile("NAV/Navdata/wpNavAID.txt", Fixture("plan_idents_wpnavaid.txt"));
    // Builds a plan of RW27, MTH, an optional further waypoint and KMIA. The departure is named in
    // the header only, with no position line, so each call below decides by its ident which source
    // has to place it.
    auto plan = [](const char* departure, const char* extra) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document>\n"
                           "<FlightPlan.FlightPlan>\n<CruisingAlt>9000</CruisingAlt>\n<DepartureID>") +
               departure +
               "</DepartureID>\n<DestinationID>KMIA</DestinationID>\n"
               "<ATCWaypoint id=\"RW27\">\n<ATCWaypointType>User</ATCWaypointType>\n"
               "<WorldPosition>N24* 33.38',W81* 45.07',+000003.00</WorldPosition>\n</ATCWaypoint>\n"
               "<ATCWaypoint id=\"MTH\">\n<ATCWaypointType>VOR</ATCWaypointType>\n"
               "<WorldPosition>N24* 42.75',W81* 3.10',+009000.00</WorldPosition>\n</ATCWaypoint>\n" +
               extra +
               "<ATCWaypoint id=\"KMIA\">\n<ATCWaypointType>Airport</ATCWaypointType>\n"
               "<WorldPosition>N25* 47.59',W80* 17.44',+000008.00</WorldPosition>\n</ATCWaypoint>\n"
               "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
    };
    WriteFile("SIM/Plans/keyw.pln", plan("KEYW", ""));
    ASSERT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\keyw.pln", 0), 1);
    EXPECT_EQ(Idents(), "RW27 MTH KMIA");
    // The table comes before the runway waypoint. The two differ by little, 24.5561 against
    // 24.55633, but that is more than the tolerance of 0.0001, so the check does tell them apart.
    EXPECT_NEAR(FlightPlan.Active.DepartureLat, 24.5561, 1e-4);
    EXPECT_NEAR(FlightPlan.Active.DepartureLon, -81.7596, 1e-4);
    // The destination is a waypoint of the plan and takes its position from there: 25 + 47.59/60 =
    // 25.79317.
    EXPECT_NEAR(FlightPlan.Active.DestinationLat, 25.79317, 1e-4);

    // An ident-only waypoint with two navaids of its name.
    WriteFile("SIM/Plans/keyw.pln", plan("KEYW", "<ATCWaypoint>\n<ICAO>\n<ICAOIdent>LANGO</ICAOIdent>\n</ICAO>\n"
                                                 "</ATCWaypoint>\n"));
    ASSERT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\keyw.pln", 0), 1);
    EXPECT_EQ(Idents(), "RW27 MTH LANGO KMIA");
    EXPECT_NEAR(FlightPlan.Wp.Lat[2], 54.565525, 1e-5);  // the one nearer MTH, not the first listed
    EXPECT_NEAR(FlightPlan.Wp.Lon[2], 9.112375, 1e-5);

    // A VOR named by ident only gets its place and its frequency.
    WriteFile("SIM/Plans/keyw.pln",
              plan("KEYW", "<ATCWaypoint>\n<ATCWaypointType>VOR</ATCWaypointType>\n<ICAO>\n<ICAOIdent>EYW</ICAOIdent>\n"
                           "</ICAO>\n</ATCWaypoint>\n"));
    ASSERT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\keyw.pln", 0), 1);
    EXPECT_EQ(Idents(), "RW27 MTH EYW KMIA");
    EXPECT_NEAR(FlightPlan.Wp.Lat[2], 24.5858, 1e-5);
    // MTH brings its own position in the plan and still gets its frequency from the list, so the
    // lookup is not limited to waypoints without a place.
    EXPECT_STREQ(FlightPlan.Wp.Frequency[1], "116.80");
    EXPECT_STREQ(FlightPlan.Wp.Frequency[2], "113.50");

    // Not in the table: the runway the plan begins at places the departure.
    WriteFile("SIM/Plans/keyw.pln", plan("KXXW", ""));
    ASSERT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\keyw.pln", 0), 1);
    // This is the position of RW27: 24 + 33.38/60 = 24.55633 north and 81 + 45.07/60 = 81.75117
    // west.
    EXPECT_NEAR(FlightPlan.Active.DepartureLat, 24.55633, 1e-4);
    EXPECT_NEAR(FlightPlan.Active.DepartureLon, -81.75117, 1e-4);

    // Neither the plan nor the table places the departure (its first
    // waypoint is no runway).
    std::string unplaced = plan("KXXW", "");
    // The waypoint is of type User, so the letters RW at the start of its ident are all that marks
    // it as a runway. Changing them takes away the departure's last source of a position.
    unplaced.replace(unplaced.find("RW27"), 4, "FX27");
    WriteFile("SIM/Plans/keyw.pln", unplaced);
    EXPECT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\keyw.pln", 0), -1);
    EXPECT_TRUE(Logged("FlightPlan not read: the departure has no position (KXXW)."));
    // The header survives the refusal: the departure's ident and the cruising altitude can still
    // be read although no waypoints are kept.
    EXPECT_STREQ(FlightPlan.Active.DepartureId, "KXXW");
    EXPECT_EQ(FlightPlan.Active.CruisingAltitude, 9000);
}

TEST_F(FlightPlanTest, PlansWithoutWaypointsOrPositionsAreRefused) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document>\n"
                             "<FlightPlan.FlightPlan>\n<DepartureID>KSEA</DepartureID>\n"
                             "<DestinationID>KPDX</DestinationID>\n";
    const std::string tail = "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
    // Gives both airports a position, so that the cases using it fail for their waypoints and not
    // for an airport without a place. The last case leaves it out on purpose.
    const std::string lla = "<DepartureLLA>N47* 26.94',W122* 18.56',+000433.00</DepartureLLA>\n"
                            "<DestinationLLA>N45* 35.32',W122* 35.85',+000031.00</DestinationLLA>\n";
    // An empty position leaves out the whole WorldPosition line, so the waypoint has a name but no
    // place.
    auto wp = [](const char* id, const char* pos) {
        return std::string("<ATCWaypoint") + (id[0] ? std::string(" id=\"") + id + "\"" : "") +
               ">\n<ATCWaypointType>Airport</ATCWaypointType>\n" +
               (pos[0] ? std::string("<WorldPosition>") + pos + "</WorldPosition>\n" : "") +
               "<ICAO>\n<ICAOIdent>" + (id[0] ? id : "KSEA") + "</ICAOIdent>\n</ICAO>\n</ATCWaypoint>\n";
    };
    // N145 is a well-formed latitude beyond 90. The longitude -1e999 is too large for a double and
    // becomes minus infinity when converted, so the range check has to refuse infinities too. In
    // the last case the plan starts at the airport KBFI, which is no runway and so cannot lend its
    // position to KSEA.
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"another planner's form", "[FSCFP]\nDepartAPCode=LIDT\nWP=1,Fix,80VOR,TNT347008,46.15109,11.10340\n",
         "FlightPlan not read: unknown form [FSCFP]."},
        {"XML without waypoints", head + lla + tail, "FlightPlan not read: no waypoints."},
        {"old form without waypoints", "[flightplan]\ntitle=KSEA to KPDX\ndeparture_id=KSEA, N47* 26.94', "
                                       "W122* 18.56', +000433.00\n",
         "FlightPlan not read: no waypoints."},
        {"a waypoint without position", head + lla + wp("KSEA", "N47* 26.94',W122* 18.56',+000433.00") +
                                            wp("KPDX", "") + tail,
         "FlightPlan not read: a waypoint has no position (1 KPDX)."},
        {"a waypoint off the earth", head + lla + wp("KSEA", "N47* 26.94',W122* 18.56',+000433.00") +
                                         wp("KPDX", "N145* 35.32',W122* 35.85',+000031.00") + tail,
         "FlightPlan not read: a waypoint position is out of range (1 KPDX)."},
        {"old form, infinite longitude", "[flightplan]\nwaypoint.0=KSEA, A, N47* 26.94', W122* 18.56', +000433.00\n"
                                         "waypoint.1=KPDX, A, N45* 35.32', -1e999, +000031.00\n",
         "FlightPlan not read: a waypoint position is out of range (1 KPDX)."},
        {"departure not among the waypoints", head + wp("KBFI", "N47* 31.79',W122* 18.12',+000021.00") +
                                                  wp("KPDX", "N45* 35.32',W122* 35.85',+000031.00") + tail,
         "FlightPlan not read: the departure has no position (KSEA)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good plan is loaded first, so the count of -1 and the empty first ident below show
        // that the bad file cleared it.
        EXPECT_EQ(LoadFlightPlan(Plan("plan_route.pln").c_str(), 0), 1);
        WriteFile("SIM/Plans/bad.pln", c.text);
        EXPECT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\bad.pln", 0), -1);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(FlightPlan.Count, -1);
        EXPECT_STREQ(FlightPlan.Wp.Ident[0], "");  // nothing half read stays
        // The reader for changed plans must refuse the same texts, and it marks that in its own
        // count.
        EXPECT_EQ(LoadChangedFlightPlan("C:\\SIM\\Plans\\bad.pln"), -1);
        EXPECT_EQ(FlightPlan.ChangedCount, -1);
    }
}

// Plans of the newest simulators begin and end at runways: without the
// plan's own airport lines the airports take their runways' positions.
TEST_F(FlightPlanTest, RunwayFirstPlansTakeTheAirportsFromTheirRunways) {
    // Uses carriage returns before the line feeds and gives idents but no positions for the
    // airports, so these can come only from the first and last waypoint.
    auto plan = [](const std::string& first, const std::string& last) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
               "<FlightPlan.FlightPlan>\r\n<DepartureID>KZZA</DepartureID>\r\n<DestinationID>KZZB</DestinationID>\r\n" +
               first +
               "<ATCWaypoint id=\"User Waypo\">\r\n<ATCWaypointType>User</ATCWaypointType>\r\n"
               "<WorldPosition>N25* 0.00',W81* 0.00',+005000.00</WorldPosition>\r\n</ATCWaypoint>\r\n" +
               last + "</FlightPlan.FlightPlan>\r\n</SimBase.Document>\r\n";
    };
    // With an empty airport the ICAOAirport line is left out, and the runway does not say which
    // airport it belongs to.
    auto wp = [](const char* id, const char* type, const char* airport, const char* pos) {
        return std::string("<ATCWaypoint id=\"") + id + "\">\r\n<ATCWaypointType>" + type +
               "</ATCWaypointType>\r\n<WorldPosition>" + pos + "</WorldPosition>\r\n<ICAO>\r\n<ICAOIdent>" + id +
               "</ICAOIdent>\r\n" + (airport[0] ? std::string("<ICAOAirport>") + airport + "</ICAOAirport>\r\n" : "") +
               "</ICAO>\r\n</ATCWaypoint>\r\n";
    };
    const char* depPos = "N24* 30.00',W81* 30.00',+000010.00";
    const char* destPos = "N26* 0.00',W80* 30.00',+000020.00";
    // Three ways to know a runway: it names its airport, its type is Runway though the ident is a
    // bare "09", or its ident starts with RW though the type is User. Any one of them has to be
    // enough.
    struct Case {
        const char* what;
        std::string first, last;
    } cases[] = {
        {"runways naming their airports", wp("RW09", "Runway", "KZZA", depPos), wp("RW27", "Runway", "KZZB", destPos)},
        {"runways by their type", wp("09", "Runway", "", depPos), wp("27L", "Runway", "", destPos)},
        {"runways by their idents", wp("RW09", "User", "", depPos), wp("RW27", "User", "", destPos)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("SIM/Plans/runways.pln", plan(c.first, c.last));
        ASSERT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\runways.pln", 0), 1);
        ASSERT_EQ(FlightPlan.Count, 3);
        // A user waypoint's ident keeps its blank.
        EXPECT_STREQ(FlightPlan.Wp.Ident[1], "User Waypo");
        // N24* 30.00' is 24 + 30/60 = 24.5. Whole and half degrees are exact in a double, which
        // allows so narrow a tolerance.
        EXPECT_NEAR(FlightPlan.Active.DepartureLat, 24.5, 1e-9);
        EXPECT_NEAR(FlightPlan.Active.DepartureLon, -81.5, 1e-9);
        EXPECT_NEAR(FlightPlan.Active.DestinationLat, 26.0, 1e-9);
        EXPECT_NEAR(FlightPlan.Active.DestinationLon, -80.5, 1e-9);
    }
    // A runway of another airport is not the departure's.
    WriteFile("SIM/Plans/runways.pln",
              plan(wp("RW09", "Runway", "KOTH", depPos), wp("RW27", "Runway", "KZZB", destPos)));
    // Here the runway names KOTH, and that outweighs its type and its place at the start of the
    // route: KZZA must not take its position, and nothing else in the plan gives one.
    EXPECT_EQ(LoadFlightPlan("C:\\SIM\\Plans\\runways.pln", 0), -1);
    EXPECT_TRUE(Logged("FlightPlan not read: the departure has no position (KZZA)."));
}

// The newest generation's form: no id attribute, the name only in the ICAO
// ident, no departure and destination lines.
TEST_F(FlightPlanTest, NewestFormTakesIdentsAndAirportPositionsFromItsWaypoints) {
    // Unlike the runway-first plans, this route starts and ends with the airports themselves, so
    // their waypoints supply the header positions directly.
    ASSERT_EQ(LoadFlightPlan(Plan("plan_route_newest.pln").c_str(), 0), 1);
    ASSERT_EQ(FlightPlan.Count, 4);
    EXPECT_TRUE(Logged("Flight Plan read: KSEA SEA OLM KPDX"));
    EXPECT_STREQ(FlightPlan.Wp.Type[1], "V");
    EXPECT_NEAR(FlightPlan.Wp.Lat[2], 46.97164, 1e-5);
    EXPECT_STREQ(FlightPlan.Active.DepartureId, "KSEA");
    EXPECT_NEAR(FlightPlan.Active.DepartureLat, 47.449, 1e-3);
    EXPECT_NEAR(FlightPlan.Active.DepartureLon, -122.3093, 1e-3);
    EXPECT_NEAR(FlightPlan.Active.DestinationLat, 45.5887, 1e-3);
    EXPECT_NEAR(FlightPlan.Active.DestinationLon, -122.5975, 1e-3);
}

} // namespace
