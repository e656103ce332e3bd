// The loading and ground pages rendered from fixture states.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "screen_env.h"

namespace {

using namespace legacy;
using Lines = std::vector<std::string>;

// Puts the shared legacy records into one known state before each test, so a test changes only
// what its case is about. Sim and OnBoard script what the aircraft reports, Show draws a page, and
// Items, Find, At and Keys read the result. Items gives row, column, class and text; Keys gives
// one digit per function key from F1 on, so 0100000011 means that F2, F9 and F10 are on.
class GroundPages : public ScreenEnv {
protected:
    // The base set-up runs first, so the values below land on top of it. A flag left from an
    // earlier test, such as a weather notice, would change the pages.
    void SetUp() override {
        ScreenEnv::SetUp();
        ResetFlightPages();
        ResetKeys();
        ResetLoading();
        ResetParking();
        Plan = LegacyPlannedFlight{};
        Generated = FlightGenState{};
        Mon = MonitorState{};
        Msg = MessageState{};
        Push = PushbackRecord{};
        Loading = LoadTargets{};
        std::snprintf(Airline.Code, sizeof Airline.Code, "SKH");
        Generated.Flight = 101;
        std::snprintf(Generated.SRC, sizeof Generated.SRC, "KSEA");
        std::snprintf(Generated.DST, sizeof Generated.DST, "KPDX");
        AtAirport("KSEA");
        // With 67 here a gallon weighs 6.7 lb: 990 gallons show as 6633LB and 1000 gallons meet
        // the planned 6700LB exactly.
        Aircraft.FuelType = 67;
        Sim("(A:MAX GROSS WEIGHT,pounds)", 174200);
        // The plan: 100 passengers, 5000 lb of payload, 6700 lb of fuel.
        Plan.Passengers = 100;
        Plan.Payload = 5000;
        Plan.PlannedFuel = 6700;
    }
    static void Sim(const char* code, double value) { fakesim::Sim().numbers[code] = value; }
    // Reports the whole payload through one station, so a sum over the stations equals the
    // argument. The passenger count comes from the load record instead of a simulator variable, so
    // it is passed along with the weight.
    static void OnBoard(double payload, double gallons, int passengers) {
        Sim("(A:PAYLOAD STATION COUNT,number)", 1);
        Sim("(A:PAYLOAD STATION WEIGHT:1,pounds)", payload);
        Sim("(A:FUEL TOTAL QUANTITY,gallons)", gallons);
        Loading.LoadedPassengers = passengers;
    }
    static void ManifestItem(int units, const char* code, const char* description, int weight) {
        ManifestLine& l = Manifest.Lines[Manifest.Count++];
        l.Units = units;
        std::snprintf(l.Code, sizeof l.Code, "%s", code);
        std::snprintf(l.Description, sizeof l.Description, "%s", description);
        l.Weight = weight;
    }
};

TEST_F(GroundPages, LoadInProgressCountsAnyPoundShortButToleratesFuelWithinTwoPercent) {
    // 50 lb of payload short (the tolerance is 500), fuel 1 percent short.
    OnBoard(4950, 990, 100);
    // Payload is short by 5000 - 4950 = 50 and is counted, while fuel is short by 6700 - 6633 =
    // 67, under 2 percent of 6700 (134), and reads READY.
    Show(21);
    EXPECT_EQ(Items(), (Lines{"2 6 0 SKH Flight 101 KSEA to KPDX",
                              "4 10 2 Required   Current   Needed",
                              "5 1 0 PAX    :",
                              "6 1 0 Payload:",
                              "7 1 0 Fuel   :",
                              "5 9 1       100       100",
                              "6 9 1    5000LB    4950LB",
                              "7 9 1    6700LB    6633LB",
                              "5 31 0 READY",
                              "6 31 3    50LB",
                              "7 31 0 READY",
                              "9 2 1 (Use ALT-A F to Adjust Payload/Fuel)",
                              "11 4 2 F2=AutoLoad",
                              "11 24 2 F9=Cancel"}));
    EXPECT_EQ(Find("F1=Proceed "), nullptr);
    EXPECT_EQ(Keys(), "0100000011");
    EXPECT_EQ(FlightPages.LoadingComplete, 0);
    EXPECT_EQ(Screen.Live, 1);

    // Everything aboard, door closed: the proceed legend goes over the
    // autoload one and both keys stay on.
    OnBoard(5000, 990, 100);
    BoardingRun.Stopped = 1;   // the boarding run found an open item
    Show(21);
    EXPECT_EQ(FlightPages.LoadingComplete, 1);
    EXPECT_EQ(BoardingRun.Stopped, 0);
    EXPECT_NE(Find("Ready To Proceed"), nullptr);
    const Lines items = Items();
    // The last four items show the drawing order. F2=AutoLoad and F1=Proceed share row 11, column
    // 4, so the later one covers the earlier, yet both keys are enabled.
    const Lines tail(items.end() - 4, items.end());
    EXPECT_EQ(tail, (Lines{"11 4 2 F2=AutoLoad", "9 12 1 Ready To Proceed", "11 4 2 F1=Proceed ", "11 24 2 F9=Cancel"}));
    EXPECT_EQ(Keys(), "1100000011");

    // Autoload started: no F2; a passenger short is counted.
    Loading.Autoload = 1;
    OnBoard(5000, 990, 97);
    Show(21);
    EXPECT_EQ(At(5, 31), "      3");
    EXPECT_EQ(Find("      3")->Class, ClassRed);
    EXPECT_EQ(Find("F2=AutoLoad"), nullptr);
    EXPECT_EQ(Find("F9=Cancel")->Column, 15);   // centred: no F1 or F2
    EXPECT_EQ(Keys(), "0000000011");
}

// Draws each note of row 9 from its own mix of load, door, loading, failure and attendants, and
// expects F1 in none of them. After the first case the load is complete, so the note tells what
// else holds the flight.
TEST_F(GroundPages, LoadInProgressNotesOfTheRowBelowTheTable) {
    const struct {
        double payload, gallons, doorOpen;
        int loading, failed, attendants;
        const char* note;
        int noteClass;
    } cases[] = {
        // Over beyond the tolerances: payload 700 over (200 beyond 500), fuel 2345 over (335 beyond 2010).
        {5700, 1350, 0, 0, 0, 0, "(Cargo 200LB OVER, Fuel 335LB OVER)", ClassWhite},
        {5000, 990, 1, 1, 0, 0, "Do Not Move Aircraft or Close Door", ClassWhite},
        {5000, 990, 1, 0, 1, 0, "AutoLoad Failed Use Manual Load", ClassRed},
        {5000, 990, 1, 0, 0, 0, "Close Door to Proceed", ClassWhite},
        {5000, 990, 1, 0, 0, 2, "Do Not Move Aircraft - Door Closing", ClassWhite},
    };
    // Each pass sets all the fields, because the globals keep the previous case's values. In the
    // first, 1350 gallons weigh 9045 lb.
    for (const auto& c : cases) {
        OnBoard(c.payload, c.gallons, 100);
        Sim("(A:Canopy Open,position)", c.doorOpen);
        Load.Loading = c.loading;
        FlightPages.AutoloadFailed = c.failed;
        Aircraft.Attendants = c.attendants;
        Show(21);
        ASSERT_NE(Find(c.note), nullptr) << c.note;
        EXPECT_EQ(Find(c.note)->Row, 9);
        EXPECT_EQ(Find(c.note)->Class, c.noteClass) << c.note;
        EXPECT_EQ(Find("F1=Proceed "), nullptr) << c.note;
        EXPECT_NE(Find(c.loading ? "F9=Suspend" : "F9=Cancel"), nullptr) << c.note;
    }
    EXPECT_EQ(At(6, 31), "READY");
    // Ready but heavier than the aircraft may be.
    Sim("(A:Canopy Open,position)", 0);
    Load.Loading = 0;
    // Payload and fuel make up the whole weight here: 5000 + 6633 = 11633, which is 1633 over this
    // limit.
    Sim("(A:MAX GROSS WEIGHT,pounds)", 10000);
    OnBoard(5000, 990, 100);
    Show(21);
    EXPECT_NE(Find("(Overloaded by 1633LB)"), nullptr);
    EXPECT_EQ(Find("F1=Proceed "), nullptr);
}

// Takes a loaded flight through three states: cleared without the brake, cleared with it, and held
// for weather. A cleared render marks the departure and a held one does not, so the final count is
// 2.
TEST_F(GroundPages, LoadCompleteClearsTheDepartureAndGreysPushbackWithoutTheBrake) {
    OnBoard(5000, 1000, 100);
    Show(22);
    EXPECT_EQ(Items(), (Lines{"5 9 0 CLEARED FOR DEPARTURE",
                              "9 1 1 Press F1 to COMMIT Flight 101 to KPDX",
                              "11 1 2 F1=COMMIT",
                              "11 11 4 F4=Pushback",
                              "11 24 2 F9=Return"}));
    // The F4 legend is drawn but its digit is 0: without the parking brake, pushback is visible in
    // grey and its key is off.
    EXPECT_EQ(Keys(), "1000000010");
    EXPECT_EQ(fakesim::Sim().clearedMarks, 1);

    Sim("(A:BRAKE PARKING POSITION,bool)", 1);
    Airline.StrictMode = 0;
    legacy::Keys.FlightUpdateSent = 1;
    Show(22);
    EXPECT_EQ(Find("F4=Pushback")->Class, ClassBlue);
    EXPECT_NE(Find("Press F1 to Start Flight 101 to KPDX"), nullptr);
    EXPECT_EQ(At(11, 1), "F1=Start");
    EXPECT_EQ(At(11, 24), "F9=Cancel Flight");
    EXPECT_EQ(Keys(), "1001000010");

    // A weather hold asks for a release instead.
    const struct {
        int hold;
        const char* why;
    } holds[] = {{1, "(Departure below minimums)"}, {2, "(Destination below minimums)"}};
    for (const auto& h : holds) {
        // The monitor's departure weather notice is the hold.
        Msg.DepartureNotice = h.hold;
        Show(22);
        EXPECT_NE(Find("WEATHER HOLD"), nullptr);
        EXPECT_EQ(Find(h.why)->Row, 6);
        EXPECT_EQ(At(11, 2), "F3=Request Release");
        EXPECT_EQ(Keys(), "0010000010");
    }
    EXPECT_EQ(fakesim::Sim().clearedMarks, 2);
}

// The star marks an item the pilot may override. LoadConfirmed records that the override was used,
// so the key is not offered again, and F9 moves to column 15 when it stands alone.
TEST_F(GroundPages, LoadCompleteOffersTheOverrideOnceForStarredItemsOnly) {
    OnBoard(5600, 1000, 100);   // 600 over a 500 tolerance: starred
    Show(22);
    EXPECT_NE(Find("Not Cleared for Departure:"), nullptr);
    EXPECT_EQ(At(4, 6), "- Excess Payload *");
    EXPECT_EQ(At(11, 5), "F2=Override *");
    EXPECT_EQ(At(11, 24), "F9=Return");
    EXPECT_EQ(Keys(), "0100000010");

    legacy::Keys.LoadConfirmed = 1;
    Show(22);
    EXPECT_EQ(Find("F2=Override *"), nullptr);
    EXPECT_EQ(Find("F9=Return")->Column, 15);
    EXPECT_EQ(Keys(), "0000000010");

    legacy::Keys.LoadConfirmed = 0;
    OnBoard(4000, 1000, 100);   // a blocking item
    Show(22);
    EXPECT_EQ(At(4, 6), "- Load is incomplete");
    EXPECT_EQ(Find("F2=Override *"), nullptr);
    EXPECT_EQ(fakesim::Sim().clearedMarks, 0);
}

// Transit only counts in the fake, so the move to page 23 is the page's own doing. Both renders
// see 3 knots and only RouteFlight differs, which shows that motion alone does not start a loaded
// flight.
TEST_F(GroundPages, LoadCompleteStartsAFlightWithItsLoadOnBoardOnceItRolls) {
    OnBoard(5000, 1000, 100);
    Sim("(A:GROUND VELOCITY,knots)", 3);
    Pages.CurrentPage = 22;
    Show(22);
    EXPECT_EQ(fakesim::Sim().transits, 0);   // a loaded flight waits for the pilot
    legacy::Keys.RouteFlight = 1;
    Show(22);
    EXPECT_EQ(fakesim::Sim().transits, 1);
    EXPECT_EQ(Pages.CurrentPage, 23);
}

// The fake refills the check list from loadItems whenever a page asks, so the script alone sets up
// a case. An empty script answers 0, which clears the load.
TEST_F(GroundPages, ReadyToLoadAndSuspendedLoadFollowTheCheck) {
    Show(20);
    EXPECT_EQ(Items(), (Lines{"5 12 0 CLEARED FOR LOAD", "9 3 1 Press the F1 key to start loading",
                              "11 6 2 F1=Start Load", "11 25 2 F9=Cancel"}));
    EXPECT_EQ(Keys(), "1000000011");

    const struct {
        const char* item;
        int usedBefore;
        const char* legend;
        const char* keys;
    } cases[] = {{"- Set your parking brake", 0, nullptr, "0000000011"},
                 {"- Excess Fuel Loaded *", 0, "F2=Override *", "0100000011"},
                 {"- Excess Fuel Loaded *", 1, nullptr, "0000000011"}};
    // The mask is the same in every pass, so the star in the text and OverrideReady decide. F2
    // appears just for a starred item whose override is unused; F9 then sits at column 25,
    // otherwise it is centred at 15.
    for (const auto& c : cases) {
        fakesim::Sim().readyToLoad = 0x4;
        fakesim::Sim().loadItems = {c.item};
        Load.OverrideReady = c.usedBefore;
        Show(20);
        EXPECT_NE(Find("Not Cleared for Load Start:"), nullptr);
        EXPECT_EQ(At(4, 6), c.item);
        EXPECT_EQ(At(11, 6), c.legend ? c.legend : "") << c.item;
        EXPECT_EQ(Find("F9=Cancel")->Column, c.legend ? 25 : 15) << c.item;
        EXPECT_EQ(Keys(), c.keys) << c.item;
    }

    // Suspended: resuming is offered once the check is clear again.
    Show(34);
    EXPECT_EQ(At(4, 6), "- Excess Fuel Loaded *");
    EXPECT_EQ(Find("F1=Resume Load   F9=Cancel Flight"), nullptr);
    EXPECT_EQ(Keys(), "1000000010");
    fakesim::Sim().readyToLoad = 0;
    fakesim::Sim().loadItems.clear();
    Show(34);
    EXPECT_NE(Find("F1=Resume Load   F9=Cancel Flight"), nullptr);
    EXPECT_EQ(Keys(), "1000000010");
}

TEST_F(GroundPages, CommitConfirmAndAbortedLoadPages) {
    Show(42);
    EXPECT_EQ(Items(), (Lines{"5 13 0 READY TO LOAD", "9 1 1 Press F1 to COMMIT Flight 101 to KPDX", "11 5 2 F1=COMMIT",
                              "11 22 2 F9=Return"}));
    EXPECT_EQ(Keys(), "1000000010");

    // No header; the reason sits on its own row above the cancellation.
    Show(45);
    EXPECT_EQ(Find("Load Confirm"), nullptr);
    EXPECT_EQ(Items(), (Lines{"5 9 0 Aircraft Load Aborted!", "6 7 1 Aircraft moved during load",
                              "7 2 0 Flight Cancelled due to Pilot Error", "11 13 2 F1=Acknowledge"}));
    EXPECT_EQ(Keys(), "1000000000");
    EXPECT_EQ(Screen.Live, 0);
}

// The list is drawn from row 2. Seven items still fit in rows 2 to 8, yet the paging keys appear
// with the seventh; after scrolling, the top row is the item at index ManifestScroll.
TEST_F(GroundPages, ManifestPagesSixAtATimeWithTheSeventhShown) {
    Manifest.Built = 1;
    ManifestItem(100, "PAX", "Passengers", 20000);
    for (int i = 2; i <= 6; ++i) ManifestItem(i, "BAGGAGEX", "Checked baggage and cabin bags", 100 * i);
    Show(41);
    EXPECT_EQ(At(2, 1), "100 PAX    Passengers           20000LB");
    // Columns are fixed: a three-wide count, six letters of code, twenty of description and a
    // seven-wide weight padded on the right. BAGGAGEX is cut to BAGGAG, and the first blank after
    // "and" is the twentieth character of the description.
    EXPECT_EQ(At(7, 1), "  6 BAGGAG Checked baggage and  600LB  ");
    EXPECT_EQ(Find("F1=Next"), nullptr);
    EXPECT_EQ(Find("F3=First"), nullptr);
    EXPECT_EQ(Find("F4=Last"), nullptr);
    EXPECT_EQ(Find("F9=Done")->Column, 16);
    EXPECT_EQ(Keys(), "0000000010");

    ManifestItem(7, "MAIL", "Mail", 700);
    Show(41);
    EXPECT_EQ(At(8, 1), "  7 MAIL   Mail                 700LB  ");
    EXPECT_EQ(Items().back(), "11 29 2 F9=Done");
    EXPECT_EQ(At(10, 2), "F1=Next");
    EXPECT_EQ(At(10, 15), "F3=First");
    EXPECT_EQ(At(11, 15), "F4=Last");
    EXPECT_EQ(Find("F2=Previous"), nullptr);
    EXPECT_EQ(Keys(), "1011000010");

    // Scrolled by one, items 2 to 7 fill rows 2 to 7 and row 8 is empty. Nothing is left below, so
    // F1 goes off and F2 comes on.
    legacy::Keys.ManifestScroll = 1;
    Show(41);
    EXPECT_EQ(At(2, 1).substr(0, 3), "  2");
    EXPECT_EQ(At(7, 1).substr(0, 3), "  7");
    EXPECT_EQ(At(8, 1), "");
    EXPECT_EQ(Keys(), "0111000010");

    Manifest.Built = -1;   // the last build failed
    Show(41);
    EXPECT_EQ(Find("Manifest not available")->Row, 6);
    EXPECT_EQ(Find("F9=Done")->Column, 16);
    EXPECT_EQ(Keys(), "0000000010");
}

// The default record gives 30 meters and a 90 degree right turn. The F5 and F6 legends name what
// the next press will set, not the current value, so a right turn shows F6=Left.
TEST_F(GroundPages, PushbackSettingsGreyWhileThePushRuns) {
    Show(56);
    EXPECT_NE(Find("30 additional meters then"), nullptr);
    EXPECT_NE(Find("turn 90 degrees to the right."), nullptr);
    EXPECT_EQ(Find("F1=Increase x10      F5=Angle 45")->Class, ClassBlue);
    EXPECT_EQ(At(9, 4), "F2=Increase x1       F6=Left");
    EXPECT_EQ(At(10, 25), "F8=Start");
    EXPECT_EQ(Keys(), "1111110111");

    const struct {
        int angle, next;
    } angles[] = {{90, 45}, {45, 0}, {0, 90}};
    for (const auto& a : angles) {
        Push.TurnAngle = a.angle;
        Show(56);
        EXPECT_EQ(At(8, 4), "F1=Increase x10      F5=Angle " + std::to_string(a.next));
    }
    Push.TurnAngle = 90;
    Push.TurnDirection = 0;
    Mon.PushbackState = PushStraight;
    Show(56);
    EXPECT_NE(Find("turn 90 degrees to the left."), nullptr);
    EXPECT_EQ(At(9, 4), "F2=Increase x1       F6=Right");
    // Looks the legends up by place, since their texts differ. The flag starts false on each row,
    // so a row with nothing at column 4 fails instead of passing unseen.
    for (int row = 8; row <= 11; ++row) {
        bool grey = false;
        for (int i = 0; i < Screen.ItemCount; ++i)
            if (Screen.Items[i].Row == row && Screen.Items[i].Column == 4) grey = Screen.Items[i].Class == ClassGrey;
        EXPECT_TRUE(grey) << row;
    }
    EXPECT_EQ(Find("F8=Stop")->Class, ClassBlue);
}

// Last is the index of the last spot, so 0 is a list of one and -1 an empty list; AssignedSpot
// uses -1 for no assignment.
TEST_F(GroundPages, ParkingNamesTheSpotWithBearingAndDistanceOnlyNearby) {
    legacy::Keys.AssignedSpot = 0;   // the first spot of the list: Gate 5
    std::snprintf(Parking.Icao, sizeof Parking.Icao, "KPDX");
    Parking.Last = 0;
    Parking.Spots[0].Number = 5;
    Parking.Spots[0].NameType = 10;
    Parking.Spots[0].Radius = 40;
    // Bearing and distance appear between a near and a far limit: 50 m and 2500 m show the bare
    // name, and 600.5 m due north gives 0 degrees and 600 whole metres.
    const struct {
        double metres;
        const char* shown;
    } cases[] = {{2500, "KPDX Gate 5 "}, {50, "KPDX Gate 5 "}, {600.5, "KPDX Gate 5 (0/600M)"}};
    for (const auto& c : cases) {
        // Turns metres into nautical miles and then into degrees of latitude, at 60 miles a
        // degree. The result is the distance from the aircraft only while the aircraft is at
        // latitude 0.
        Parking.Spots[0].Lat = c.metres / MetresPerNm / 60.0;   // due north of the aircraft
        Show(61);
        EXPECT_EQ(At(6, 10), c.shown) << c.metres;
    }
    EXPECT_NE(Find("You have been assigned to a parking"), nullptr);
    EXPECT_EQ(Keys(), "1100000011");

    // No assignment and no spot at this airport.
    legacy::Keys.AssignedSpot = -1;
    std::snprintf(Parking.Icao, sizeof Parking.Icao, "KSEA");
    Parking.Last = -1;
    Show(61);
    EXPECT_EQ(At(6, 10), "[None in range]");
    EXPECT_NE(Find("You may park anywhere on the airport -"), nullptr);
    Profile.RequireGate = 1;
    Show(61);
    EXPECT_NE(Find("You may park at any gate, ramp or dock,"), nullptr);
}

// The estimate writes into the shared Plan, yet the flight's own distance, course, taxi and fuel
// must come through unchanged. They are given figures unlike the short leg's, such as 900 nm
// against about 112, so an overwritten one shows.
TEST_F(GroundPages, RefuelingEstimatesTheRestOfTheWayAndKeepsThePlan) {
    ResetAirports();
    AddListed("KSEA", 47.449, -122.309, "", 11900);
    AddListed("KPDX", 45.589, -122.597, "", 11000);
    std::snprintf(Airports.Current, sizeof Airports.Current, "KSEA");
    Sim("(A:PLANE LATITUDE,degrees)", 47.449);
    Sim("(A:PLANE LONGITUDE,degrees)", -122.309);
    std::snprintf(Plan.Destination, sizeof Plan.Destination, "KPDX");
    Performance.CruiseSpeed = 450;
    Performance.ClimbSpeed = 280;
    Performance.DescentSpeed = 300;
    Performance.ClimbFpm = 2500;
    Performance.CruiseAlt = 31000;
    Performance.CruiseBurn = Performance.ClimbBurn = Performance.DescentBurn = 90;
    Performance.FuelCapacity = 46000;
    Performance.MaxLandingWeight = 146300;
    Performance.EmptyWeight = 91300;
    Plan.Distance = 900;
    Plan.Course = 10;
    Plan.TotalTaxi = 40;
    Plan.PlannedFuel = 20000;
    Plan.CruiseAlt = 0;
    Plan.DepartureTaxi = 0;
    Plan.Fuel15 = 0;
    Show(31);
    // The flight's distance, heading, ground minutes and planned fuel are
    // as they were; the cruise level it lacked stays.
    EXPECT_EQ(Plan.Distance, 900);
    EXPECT_EQ(Plan.Course, 10);
    EXPECT_EQ(Plan.TotalTaxi, 40);
    EXPECT_EQ(Plan.PlannedFuel, 20000);
    EXPECT_EQ(Plan.CruiseAlt, 31000);
    // The estimate's other figures are the remaining leg's: departure taxi
    // 11900 / 1000 + 2, 15 minutes of a 90 lb/min cruise burn.
    EXPECT_EQ(Plan.DepartureTaxi, 13);
    EXPECT_EQ(Plan.Fuel15, 1350);
    EXPECT_NE(Find("Refueling at KSEA"), nullptr);
    const ScreenItem* distance = nullptr;
    const ScreenItem* fuel = nullptr;
    for (int i = 0; i < Screen.ItemCount; ++i) {
        if (Screen.Items[i].Row == 3) distance = &Screen.Items[i];
        if (Screen.Items[i].Row == 4) fuel = &Screen.Items[i];
    }
    ASSERT_NE(distance, nullptr);
    ASSERT_NE(fuel, nullptr);
    const std::string leg = distance->Text;
    // Calling rfind with position 0 is a starts-with test. The leading 1 rules out the plan's 900
    // without fixing the exact distance; the latitudes alone differ by 1.86 degrees, close to 112
    // miles.
    EXPECT_EQ(leg.rfind("Destination: KPDX Distance: 1", 0), 0u) << leg;   // about 112 nm
    const std::string estimate = fuel->Text;
    EXPECT_EQ(estimate.rfind("Estimated Fuel Required: ", 0), 0u);
    // The remaining leg's fuel, not the whole flight's.
    const int pounds = std::atoi(estimate.c_str() + std::strlen("Estimated Fuel Required: "));
    EXPECT_GT(pounds, 0) << estimate;
    EXPECT_LT(pounds, 20000) << estimate;
    EXPECT_EQ(Keys(), "1000000010");
}

} // namespace
