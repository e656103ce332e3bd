// Specify Flight Details and Enroute Winds: what each field accepts, the
// order of the checks, what an accepted flight leaves for the dispatch page,
// and the winds rows stored up to the first bad one.
#include <string>
#include <vector>

#include "engine/admin/flightdetails.h"
#include "engine/admin/shell.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/requestedflight.h"
#include "engine/state/loadmap.h"
#include "engine/state/routeweather.h"
#include "engine/state/windsaloft.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"
#include "tests/engine/weather/weather_env.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Fixture for the two dialogs. A test opens one with Open, fills fields by control id through
// Type, presses a button, then reads the outcome from the message box log and from the globals
// FlightSpec and RouteWeather. Those globals outlive a dialog, so SetUp resets them before each
// test.
class FlightDetailsTest : public WeatherEnv {
protected:
    win::HWND dialog = nullptr;

    // The base environment comes first, since the airports added at the end belong to it. The two
    // memsets leave unset aircraft fields at zero, among them Rotor, so each test starts with a
    // fixed-wing aircraft and no payload stations.
    void SetUp() override {
        WeatherEnv::SetUp();
        win::ResetWindows();
        win::ClearDialogLog();
        AdminShell.MainWindow = nullptr;
        ResetFlightSpec();
        ResetRouteWeather();
        ResetWindsStationTable();
        ResetPlanningState();
        ResetLoadMapState();
        std::memset(&AcConfig, 0, sizeof AcConfig);
        std::memset(PayloadStations, 0, sizeof PayloadStations);
        std::strcpy(AcConfig.Type, "B738");
        AcConfig.CruiseSpeed = 450;
        AcConfig.CruiseAlt = 35000;
        AcConfig.PAXSeats = 160;
        AcConfig.Jumpseats = 2;
        AcConfig.MaxPayload = 40000;
        // Together with the 30 of baggage below this makes 200 a passenger, the figure behind the
        // payload sums in the tests: 100 passengers weigh 20000.
        Mapping.Pounds_Per_PAX = 170;
        Plan.AvgBaggage = 30;
        Aircraft.CruiseSpeed = 450;
        Aircraft.ClimbSpeed = 280;
        Aircraft.DescentSpeed = 280;
        Aircraft.ClimbRate = 2000;
        Aircraft.CruiseBurn = 80;
        Aircraft.ClimbBurn = 120;
        Aircraft.DescentBurn = 40;
        Airline.MaxFlightNo = 999;
        Options.ReserveFuelInMinutes = 45;
        AddAirport("KSEA", 47.45, -122.31);
        AddAirport("KPDX", 45.59, -122.60);
        // The departure is not a field these tests fill in. It comes from the current flight,
        // which is why a destination of KSEA counts as flying to the departure airport.
        std::strcpy(CurrentFlight.Departure, "KSEA");
    }
    // The dialog goes before the window tables are reset, and the base environment is taken down
    // last, the reverse of SetUp.
    void TearDown() override {
        if (dialog) win::DestroyWindow(dialog);
        win::ResetWindows();
        WeatherEnv::TearDown();
    }
    // The handle is kept in the member because ASSERT_NE can only be used in a function returning
    // void. A failure there leaves this helper, not the calling test.
    void Open(int id, win::DLGPROC proc) {
        dialog = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(id), nullptr, proc);
        ASSERT_NE(dialog, nullptr);
    }
    void Type(int id, const char* text) const { win::SetDlgItemText(dialog, id, text); }
    // Reads back at most 63 characters. The zeroed buffer yields an empty string when nothing is
    // copied.
    std::string Field(int id) const {
        char t[64] = {};
        win::GetDlgItemText(dialog, id, t, sizeof t);
        return t;
    }
    // Sends the click straight to the dialog procedure as a WM_COMMAND, with no button involved.
    // The procedure has therefore run to its end when Press returns.
    void Press(int id) const { win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0); }
    static std::vector<std::string> Boxes() {
        return MessageBoxes();
    }
    // Appends one waypoint to the flight plan. A negative Count is taken as an empty plan, so the
    // first point lands in slot 0 and Count becomes 1. The type is "I" unless the test overwrites
    // it afterwards.
    static void PlanPoint(const char* ident, double lat, double lon) {
        const int i = FlightPlan.Count < 0 ? 0 : FlightPlan.Count;
        std::strcpy(FlightPlan.Wp.Ident[i], ident);
        std::strcpy(FlightPlan.Wp.Type[i], "I");
        FlightPlan.Wp.Lat[i] = lat;
        FlightPlan.Wp.Lon[i] = lon;
        FlightPlan.Count = i + 1;
    }
};

// A time is valid with or without the colon and with a one-digit hour, and is stored as the number
// HHMM, so "7:30" gives 730. Minutes need two digits, and trailing text spoils the entry.
TEST(PlannedTime, TimesAsTyped) {
    struct Case {
        const char* text;
        int ok, value;
    };
    const Case cases[] = {{"07:30", 1, 730}, {"7:30", 1, 730}, {"0730", 1, 730}, {"730", 1, 730},
                          {"23:59", 1, 2359}, {"0000", 1, 0},   {"24:00", 0, 0},  {"12:60", 0, 0},
                          {"2400", 0, 0},     {"12345", 0, 0},  {"12", 0, 0},     {"7:3", 0, 0},
                          {"ab:cd", 0, 0},    {"-730", 0, 0},   {"7:30pm", 0, 0}, {":30", 0, 0}};
    for (const Case& c : cases) {
        // Midnight is a valid 0, so success has to be told by the return value. The value is
        // compared only for accepted texts.
        int value = -5;
        EXPECT_EQ(ReadPlannedTime(c.text, &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// 1000 kilograms are about 2204.6 pounds, rounded to 2205. An empty field gives -1, which keeps
// "nothing entered" apart from a negative or unreadable entry, both of which give 0.
TEST(CargoEntry, KilogramsBecomePounds) {
    EXPECT_EQ(CargoPounds("1000KG"), 2205);
    EXPECT_EQ(CargoPounds("1000 kg"), 2205);
    EXPECT_EQ(CargoPounds("1000"), 1000);
    EXPECT_EQ(CargoPounds(""), -1);
    EXPECT_EQ(CargoPounds("-5"), 0);
    EXPECT_EQ(CargoPounds("lots"), 0);
}

// The basis number tells which source supplied the payload limit. The test removes the sources one
// by one: loaded stations give 1, MaxPayload 2, MaxLandingWeight 5, and 0 is left when none has a
// value.
TEST_F(FlightDetailsTest, CapacitiesWalkOnlyTheLoadedStations) {
    Mapping.StationCount = 2;
    PayloadStations[0] = {1, 1, 0, 'Y', 100, 200, "", 0, 0};
    PayloadStations[1] = {1, 1, 0, 'F', 12, 200, "", 1, 0};
    PayloadStations[2] = {1, 1, 0, 'Y', 500, 200, "", 2, 0};  // not loaded
    int basis = -1;
    EXPECT_EQ(PassengerCapacity(2), 112);
    EXPECT_EQ(PayloadCapacity(&basis), 112 * 200);
    EXPECT_EQ(basis, 1);
    // A count past the table reads no further than its slots.
    Mapping.StationCount = 100000;
    // With the count raised, the third station is in range as well: 100 + 12 + 500 = 612.
    EXPECT_GE(PassengerCapacity(2), 612);
    Mapping.StationCount = 0;
    // Without stations the capacity falls back on the aircraft configuration: argument 2 yields
    // the 160 seats, argument 1 the 2 jumpseats.
    EXPECT_EQ(PassengerCapacity(2), 160);
    EXPECT_EQ(PassengerCapacity(1), 2);
    EXPECT_EQ(PayloadCapacity(&basis), 40000);
    EXPECT_EQ(basis, 2);
    AcConfig.MaxPayload = 0;
    AcConfig.MaxLandingWeight = 60000;
    EXPECT_EQ(PayloadCapacity(&basis), 60000);
    EXPECT_EQ(basis, 5);
    AcConfig.MaxLandingWeight = 0;
    EXPECT_EQ(PayloadCapacity(&basis), 0);
    EXPECT_EQ(basis, 0);
}

// Each case fills in just enough to pass the earlier checks and fail one. A refusal must store
// nothing, and the loop leans on that too: FlightSpec is not reset between cases, and a stored
// value would show up in the next dialog.
TEST_F(FlightDetailsTest, TheFirstFailingCheckIsToldAndTheDialogStays) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> fields;
        const char* box;
    };
    const Case cases[] = {
        {"no destination", {}, "The Destination ICAO is a required field"},
        {"destination is the departure", {{1021, "ksea"}}, "That Destination airport is your Departure airport"},
        {"flight number 0", {{1021, "KPDX"}, {1350, "0"}}, "You can't specify a flight number less than 1"},
        {"flight number too high", {{1021, "KPDX"}, {1350, "1000"}}, "You can't specify a flight number greater than 999"},
        {"too many passengers", {{1021, "KPDX"}, {1346, "161"}}, "Max PAX capacity on this B738 aircraft is 160."},
        {"bad departure time", {{1021, "KPDX"}, {1348, "25:00"}},
         "Departure Time Incorrect format.  Use four-digit 24-hour time."},
        {"bad arrival time", {{1021, "KPDX"}, {1345, "12"}}, "Arrival Time Incorrect format.  Use four-digit 24-hour time."},
        {"bad service code", {{1021, "KPDX"}, {1351, "3"}}, "The Service code must be -1, 0, 1, or 2 only."},
    };
    for (const Case& c : cases) {
        Open(169, SpecifyFlightProc);
        win::ClearDialogLog();
        for (const auto& f : c.fields) Type(f.first, f.second);
        Press(win::IDOK);
        // Comparing the whole list also proves that a single box appeared, so checking stopped at
        // the first failure.
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Flight Details Error | ") + c.box}) << c.name;
        EXPECT_EQ(FlightSpec.SpecifyOpen, 1) << c.name;
        EXPECT_STREQ(FlightSpec.Destination, "") << c.name;
        win::DestroyWindow(dialog);
        dialog = nullptr;
    }
}

TEST_F(FlightDetailsTest, AnAcceptedFlightIsLeftForThePage) {
    Options.UseZuluTime = 1;
    Open(169, SpecifyFlightProc);
    EXPECT_EQ(Field(1363), "Planned Departure time (hHMM) Zulu:");
    // Blanks and lower case are deliberate: the stored identifier must come out as KPDX.
    Type(1021, " kpdx ");
    Type(1350, "101");
    Type(1346, "100");
    Type(1347, "1000 KG");
    Type(1348, "7:30");
    Type(1345, "0845");
    Type(1351, "2");
    Press(win::IDOK);
    // The streamed part is evaluated only when the expectation fails, so Boxes()[0] is never read
    // from an empty list.
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
    const FlightSpecState& s = FlightSpec;
    EXPECT_EQ(s.SpecifyOpen, 0);
    EXPECT_STREQ(s.Destination, "KPDX");
    EXPECT_EQ(s.FlightNumber, 101);
    EXPECT_EQ(s.Passengers, 100);
    EXPECT_EQ(s.Cargo, 2205);
    EXPECT_EQ(s.Departure, 730);
    EXPECT_EQ(s.Arrival, 845);
    EXPECT_EQ(s.ServiceCode, 2);
    EXPECT_EQ(s.PassengerWeight, 100 * 200);
    EXPECT_EQ(Field(1348), "730");
    // Integer arithmetic from left to right: 45 * 85 / 60 is 63, times 450 is 28350, and dividing
    // by 100 gives 283. Reordering the factors would change the rounding.
    EXPECT_EQ(s.AirportWindow, 45 * 85 / 60 * 450 / 100);
    EXPECT_TRUE(Logged("Flight details for search: Dest: KPDX, Alt: , Flight Number: 101, Pax: 100, Cargo: 2205, "
                       "Depart: 730, Arrival: 845, Code: 2 -- Pax Payload: 20000, Load: 40000, Basis: 2."));

    // Opened again it shows the accepted values.
    win::DestroyWindow(dialog);
    Open(169, SpecifyFlightProc);
    EXPECT_EQ(Field(1021), "KPDX");
    // A reopened dialog pads the time to four digits, whereas the field read "730" right after OK.
    EXPECT_EQ(Field(1348), "0730");
    EXPECT_EQ(Field(1347), "2205");

    // A helicopter looks for alternates within its own reserve.
    AcConfig.Rotor = 1;
    Options.ReserveFuelInMinutesHeli = 30;
    Press(win::IDOK);
    // The same sum with 30 minutes: 42 * 450 / 100 = 189.
    EXPECT_EQ(FlightSpec.AirportWindow, 30 * 85 / 60 * 450 / 100);
}

TEST_F(FlightDetailsTest, AnAlternateWithoutAnAirportTableOffersTheRebuild) {
    // Declined: the alternate goes on unchecked and the flight is accepted.
    Open(169, SpecifyFlightProc);
    Type(1021, "KPDX");
    Type(1352, "kxxx");
    // The answer has to be queued before OK is pressed, because the question is asked and answered
    // inside that call.
    win::PushAnswer("cancel");
    Press(win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Unable to Load Airport Database.\nClick 'OK' to rebuild."});
    EXPECT_TRUE(Logged("APDB-DlgSp()"));
    EXPECT_EQ(FlightSpec.SpecifyOpen, 0);
    EXPECT_STREQ(FlightSpec.Alternate, "KXXX");
    win::DestroyWindow(dialog);

    // A rebuild that fails (no scanner here) ends the check: nothing more is
    // said and nothing is stored.
    ResetFlightSpec();
    // FlightSpec was reset just above because the first half stored KPDX; without that the closing
    // check for an empty destination would fail.
    Open(169, SpecifyFlightProc);
    win::ClearDialogLog();
    Type(1021, "KPDX");
    Type(1352, "KXXX");
    // The first answer accepts the rebuild and the second replies to the box that follows. The
    // third box reports the failure.
    win::PushAnswers("ok,no");
    Press(win::IDOK);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].rfind("Rebuild Airports Failed | ", 0), 0u) << boxes[2];
    EXPECT_EQ(FlightSpec.SpecifyOpen, 1);
    EXPECT_STREQ(FlightSpec.Destination, "");
}

TEST_F(FlightDetailsTest, AFlightThatCannotBePlannedIsRefused) {
    // Without a climb rate no altitude gives a plan.
    Aircraft.ClimbRate = 0;
    Open(169, SpecifyFlightProc);
    Type(1021, "KPDX");
    Press(win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flight Details Error | A suitable cruise altitude for this flight "
                                                "( KSEA - KPDX ) cannot be calculated in this B738 aircraft. Spe-2"});
    EXPECT_EQ(FlightSpec.SpecifyOpen, 1);
}

TEST_F(FlightDetailsTest, CargoBeyondTheCapacityIsRefused) {
    Open(169, SpecifyFlightProc);
    Type(1021, "KPDX");
    Type(1346, "100");
    Type(1347, "30000");
    Press(win::IDOK);
    // The load limit of 40000 less 100 passengers at 200 leaves 20000 for cargo, so 30000 is too
    // much.
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Flight Details Error | Max extra cargo capacity on this B738 for this flight is 20000LB."});
    EXPECT_EQ(FlightSpec.SpecifyOpen, 1);
}

// Rows are checked and stored one after another, not as a unit. When row 3 fails, rows 1 and 2 are
// already in RouteWeather and stay there, and row 4 is never reached.
TEST_F(FlightDetailsTest, WindsRowsAreStoredUpToTheFirstBadOne) {
    PlanPoint("KSEA", 47.45, -122.31);
    PlanPoint("ALPHA", 46.5, -122.4);
    PlanPoint("BRAVO", 46.0, -122.5);
    PlanPoint("KPDX", 45.59, -122.60);
    RouteWeather.Count = 1;
    std::strcpy(RouteWeather.Points[0].PointName, "KSEA");
    Open(167, EnrouteWindsProc);
    EXPECT_EQ(FlightSpec.WindsOpen, 1);
    EXPECT_EQ(Field(1018), "KSEA");
    // Row 1 changes a table point, row 2 adds one with -90, row 3 is too warm,
    // row 4 would have been fine.
    Type(1018, "KSEA"); Type(1019, "500");   Type(1010, "270"); Type(1011, "10"); Type(1012, "15");
    Type(1020, "alpha"); Type(1035, "35000"); Type(1013, "280"); Type(1060, "90"); Type(1075, "-90");
    Type(1021, "BRAVO"); Type(1036, "35000"); Type(1014, "280"); Type(1061, "90"); Type(1076, "61");
    Type(1022, "KPDX");  Type(1037, "1000");  Type(1015, "200"); Type(1062, "5");  Type(1077, "10");
    Press(win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | Waypoint #3 Temp is invalid."});
    EXPECT_EQ(FlightSpec.WindsOpen, 1);
    // One existing point changed and one added. Temperature -90 was accepted and 61 was not.
    ASSERT_EQ(RouteWeather.Count, 2);
    EXPECT_EQ(RouteWeather.Points[0].PointWindDirection, 270);
    EXPECT_EQ(RouteWeather.Points[0].PointAltitude, 500);
    EXPECT_STREQ(RouteWeather.Points[1].PointName, "ALPHA");
    EXPECT_EQ(RouteWeather.Points[1].PointTemperature, -90);
    EXPECT_STREQ(RouteWeather.Points[1].PointWindsLine, "35000 280/90/-90");
    // The position is not typed in; it comes from the ALPHA waypoint of the flight plan.
    EXPECT_DOUBLE_EQ(RouteWeather.Points[1].PointLatitude, 46.5);

    // Each row check in turn.
    struct Case {
        const char* name;
        const char* row[5];
        const char* box;
    };
    const Case cases[] = {
        {"not in the plan", {"ZULU", "1000", "0", "0", "0"}, "Waypoint #1 is not in your flightplan."},
        {"altitude", {"BRAVO", "60001", "0", "0", "0"}, "Waypoint #1 Altitude is invalid."},
        {"direction", {"BRAVO", "1000", "361", "0", "0"}, "Waypoint #1 Direction is invalid."},
        {"speed", {"BRAVO", "1000", "0", "251", "0"}, "Waypoint #1 Speed is invalid."},
        {"a word for a number", {"BRAVO", "1000", "west", "0", "0"}, "Waypoint #1 Direction is invalid."},
    };
    for (const Case& c : cases) {
        win::ClearDialogLog();
        // Rows 2 to 4 are blanked, and blank rows are skipped, so only row 1 can raise a box. The
        // dialog is still the one opened above, since a refusal leaves it up.
        for (int id : {1020, 1035, 1013, 1060, 1075, 1021, 1036, 1014, 1061, 1076, 1022, 1037, 1015, 1062, 1077})
            Type(id, "");
        // Control ids of row 1 in the order of Case::row: name, altitude, direction, speed,
        // temperature.
        const int ids[5] = {1018, 1019, 1010, 1011, 1012};
        for (int k = 0; k < 5; ++k) Type(ids[k], c.row[k]);
        Press(win::IDOK);
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string("Input Error | ") + c.box}) << c.name;
    }
    // A name in two rows.
    win::ClearDialogLog();
    Type(1020, "BRAVO");
    Type(1018, "BRAVO");
    Type(1019, "1000");
    // Replaces the "west" of the last case. Speed and temperature still hold its zeros, so the
    // repeated name is the only thing wrong with row 1.
    Type(1010, "0");
    Press(win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | Waypoint #1: that waypoint is a duplicate."});

    // All good: the dialog closes.
    win::ClearDialogLog();
    Type(1020, "");
    Press(win::IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(FlightSpec.WindsOpen, 0);
}

TEST_F(FlightDetailsTest, AFullRouteTableTakesNoNewWaypointAndSaysSo) {
    PlanPoint("KSEA", 47.45, -122.31);
    PlanPoint("ALPHA", 46.5, -122.4);
    RouteWeather.Count = RoutePointSlots;
    // Fills every slot with a name that is not in the plan; slot 0 is then renamed so that row 1
    // finds its point.
    for (int i = 0; i < RoutePointSlots; ++i) std::snprintf(RouteWeather.Points[i].PointName, 32, "P%03d", i);
    std::strcpy(RouteWeather.Points[0].PointName, "KSEA");
    Open(167, EnrouteWindsProc);
    // Row 1 changes a point the table has; row 2 would need a new one.
    Type(1018, "KSEA"); Type(1019, "500");   Type(1010, "270"); Type(1011, "10"); Type(1012, "15");
    Type(1020, "ALPHA"); Type(1035, "35000"); Type(1013, "280"); Type(1060, "90"); Type(1075, "-50");
    Press(win::IDOK);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Input Error | Waypoint #2 cannot be added: the route weather table is full."});
    EXPECT_EQ(FlightSpec.WindsOpen, 1);
    EXPECT_EQ(RouteWeather.Count, RoutePointSlots);
    // The refusal of row 2 does not undo what row 1 stored.
    EXPECT_EQ(RouteWeather.Points[0].PointAltitude, 500);
}

// Button 1339 makes route points from the flight plan. NEAR lies 0.01 degree of latitude, about
// 0.6 nautical miles, from KSEA and is left out, so three waypoints give two points.
TEST_F(FlightDetailsTest, WaypointsBuildsPointsWithoutWeather) {
    PlanPoint("KSEA", 47.45, -122.31);
    PlanPoint("NEAR", 47.44, -122.31);  // under a mile from the departure
    PlanPoint("KPDX", 45.59, -122.60);
    std::strcpy(FlightPlan.Wp.Type[0], "A");
    std::strcpy(FlightPlan.Wp.Type[2], "A");
    FlightPlan.Active.CruisingAltitude = 31000;
    Open(167, EnrouteWindsProc);
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(dialog, 1339)));
    Press(1339);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(dialog, 1339)));
    ASSERT_EQ(RouteWeather.Count, 2);
    EXPECT_STREQ(RouteWeather.Points[0].PointName, "KSEA");
    EXPECT_STREQ(RouteWeather.Points[1].PointName, "KPDX");
    // The plan's cruising altitude is given to the point even though KPDX is the destination.
    EXPECT_EQ(RouteWeather.Points[1].PointAltitude, 31000);
    EXPECT_EQ(Field(1020), "KPDX");
    EXPECT_EQ(Field(1035), "31000");
}

} // namespace
