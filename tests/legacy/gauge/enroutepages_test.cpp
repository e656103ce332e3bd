// The en-route pages rendered from fixture states.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "legacy/gauge/startup.h"
#include "pages_env.h"

namespace {

using namespace legacy;

using EnRoutePages = LegacyPagesTest;

// Each expected item reads row, column, class, text. Last(row) drops the row, so the same item
// becomes "16 0 ON-TIME". In the string from KeysLit the first digit stands for F1 and the ninth
// for F9, so "1111100010" means F1 to F5 and F9.
TEST_F(EnRoutePages, FlightStatusInCruise) {
    Mon.ActualStage = Mon.Stage = StageAirborne;
    Mon.FlightPhase = 2;
    Ground(0);
    std::snprintf(Plan.Alternate, sizeof Plan.Alternate, "KEUG");
    Elapsed(120, 60);
    // The forecast adds this estimate to the time already flown: 60 + 40 = 100 of 120 planned
    // minutes, 20 ahead. The early tolerance for 120 minutes is 19, and the page shows the minutes
    // beyond it, so the text is "1 MIN EARLY" and not 20.
    EnRoute.TimeToDestination = 40;   // standing still the last estimate stays
    Show(23);
    const std::vector<std::string> golden = {
        "2 9 0 SKH Flight 412 to KPDX",
        "4 8 0  Remaining ETE is   :  ",
        "4 26 0 1:00 ",
        "6 10 0 Flight Stage: Cruise",
        "7 14 0 1 MIN EARLY",
        "9 2 2 F1=Revise ETE      F4=Communication",
        "10 2 2 F2=Divert to KEUG",
        "10 21 2 F5=Emergency",
        "11 2 2 F3=Progress        F9=Cancel Flight",
    };
    EXPECT_EQ(Items(), golden);
    EXPECT_EQ(KeysLit(), "1111100010");
    EXPECT_EQ(Screen.Live, 1);

    // One minute less ahead of the plan is within the early tolerance.
    EnRoute.TimeToDestination = 41;
    // Now 120 - 60 - 41 = 19 minutes ahead, exactly the tolerance, which still counts as on time.
    Show(23);
    EXPECT_EQ(Last(7), "16 0 ON-TIME");
}

// The sign trails the figure, and a blank holds its place when time is left. Both tolerances
// include their edge: 127 minutes is 7 late and keeps class 1, while 128 is 8 late and turns to
// class 3. On the other side 101 leaves 19 minutes and keeps class 1, and 90 leaves 30, which is
// class 0.
TEST_F(EnRoutePages, RemainingTimeSignAndClass) {
    Mon.ActualStage = StageTaxiOut;
    // 120 minutes planned: late tolerance 7, early tolerance 19.
    const struct {
        int elapsed;
        const char* text;
        int cls;
    } cases[] = {{132, "0:12-", 3}, {125, "0:05-", 1}, {127, "0:07-", 1}, {128, "0:08-", 3},
                 {110, "0:10 ", 1}, {101, "0:19 ", 1}, {90, "0:30 ", 0}};
    for (const auto& c : cases) {
        Elapsed(120, c.elapsed);
        Show(23);
        EXPECT_EQ(Last(4), std::string("26 ") + std::to_string(c.cls) + " " + c.text) << c.elapsed;
    }
}

TEST_F(EnRoutePages, FlightStatusShowsTheStageWithoutConfirmingIt) {
    // At the ramp before the block-in has run: the page leaves the stage
    // change to the stage handler.
    Mon.ActualStage = StageAtRamp;
    // ActualStage is set ahead of Stage on purpose. The text has to come from ActualStage, while
    // Stage must still read taxi-in after the page is drawn; a page that wrote it would take the
    // change away from the stage handler.
    Mon.Stage = StageTaxiIn;
    Elapsed(120, 100);
    Show(23);
    EXPECT_TRUE(Shows("Flight Stage: At Ramp"));
    EXPECT_EQ(Mon.Stage, StageTaxiIn);
    EXPECT_TRUE(Shows("F2=Select ALT"));

    // With a gate required, the same state offers parking on F2 in place of the alternate.
    Profile.RequireGate = 1;
    Show(23);
    EXPECT_TRUE(Shows("F2=Parking"));
}

// F4 is lit and labelled only once a reason fitting this page is chosen. The first letter of the
// code ties it to a page and the second gives the reason, so "AW" is weather here, while "DW"
// counts as no reason at all.
TEST_F(EnRoutePages, DiversionReasonAndItsKey) {
    Mon.Stage = Mon.ActualStage = StageAirborne;
    Show(25);
    EXPECT_TRUE(Shows("Current Reason: None Selected"));
    EXPECT_FALSE(Shows("F4=Divert"));
    EXPECT_EQ(KeysLit(), "1110000010");

    std::snprintf(Keys.RequestReason, sizeof Keys.RequestReason, "AW");
    Show(25);
    EXPECT_TRUE(Shows("Current Reason: Weather"));
    EXPECT_EQ(Last(9), "26 2 F4=Divert");
    EXPECT_EQ(KeysLit(), "1111000010");

    // A delay code does not offer the diversion.
    std::snprintf(Keys.RequestReason, sizeof Keys.RequestReason, "DW");
    Show(25);
    EXPECT_TRUE(Shows("Current Reason: None Selected"));
    EXPECT_EQ(KeysLit(), "1110000010");
}

// The limits below are what the reported weather is held against. A visibility of 1500 is under
// 2100 and authorises the diversion, 9999 does not. With flag 3 the diversion is authorised even
// at 9999, and with flag 0 there is no report to judge.
TEST_F(EnRoutePages, DiversionAuthorisation) {
    Airline.LandVisibility = 2100;
    Airline.LandMaxWind = 30;
    Airline.LandCeiling = 400;
    const struct {
        // A fault or an emergency authorises the diversion even in good weather, and the
        // emergency's value picks between two texts: 1 for medical or other, 3 for a declaration.
        // The last case shows that the stage comes first: in taxi-in even the low visibility of
        // 1500 authorises nothing.
        int stage, flag, vis, fault, emergency;
        const char* last;
        int cls;
    } cases[] = {
        {StageAirborne, 0, 9999, 0, 0, "(No Wx Report for KPDX)", 3},
        {StageAirborne, 1, 9999, 0, 0, "(Weather Divert NOT Authorized)", 0},
        {StageAirborne, 1, 1500, 0, 0, "(Weather Divert Authorized)", 0},
        {StageAirborne, 3, 9999, 0, 0, "(Weather Divert Authorized)", 0},
        {StageAirborne, 1, 9999, 101, 0, "(Mechanical Divert Authorized)", 0},
        {StageAirborne, 1, 9999, 0, 1, "(Medical/Other Divert Authorized)", 0},
        {StageAirborne, 1, 9999, 0, 3, "(Emergency Declaration Authorized)", 0},
        {StageTaxiIn, 1, 1500, 0, 0, "(Diversion NOT Authorized)", 0},
    };
    for (const auto& c : cases) {
        Mon.Stage = c.stage;
        // A fresh snapshot keeps the flag and visibility of the case before from leaking into this
        // one.
        Snapshot = WeatherSnapshot{};
        Snapshot.Flag = c.flag;
        Snapshot.Vis = c.vis;
        CurrentFlight.Fault = c.fault;
        Callouts.Emergency = c.emergency;
        Show(25);
        const std::string row6 = Last(6);
        // Last gives "column class text". Skipping past the second blank leaves the text, which
        // may hold blanks itself; the digit after the first blank is the class. The column is not
        // compared.
        EXPECT_EQ(row6.substr(row6.find(' ', row6.find(' ') + 1) + 1), c.last) << c.last;
        EXPECT_EQ(row6.substr(row6.find(' ') + 1, 1), std::to_string(c.cls)) << c.last;
    }
}

// The delay page takes codes beginning with D, the cancellation page those beginning with C. The
// same "DM" is therefore a mechanical delay on page 27 and no reason on page 28, where F4 stays
// dark.
TEST_F(EnRoutePages, DelayAndCancellationReasons) {
    Mon.Stage = StageTaxiOut;
    std::snprintf(Keys.RequestReason, sizeof Keys.RequestReason, "DM");
    Show(27);
    EXPECT_TRUE(Shows("Current Reason: Mechanical"));
    EXPECT_EQ(Last(7), "4 0 Reasons:              Actions:");
    EXPECT_EQ(Last(9), "26 2 F4=Proceed");
    EXPECT_EQ(KeysLit(), "1111000010");

    Show(28);   // the cancellation wants a C code
    EXPECT_EQ(Last(5), "5 1 Current Reason: None Selected");
    EXPECT_EQ(Last(11), "4 2 F3=Mechanical         F9=Return");
    EXPECT_EQ(KeysLit(), "1110000010");
}

TEST_F(EnRoutePages, EmergencyOnTheGround) {
    // The passengers still aboard are this figure less those deboarded: 40 - 12 = 28 further down,
    // then 40 - 40 = 0.
    Mon.Flight.Passengers = 40;
    Show(48);
    EXPECT_TRUE(Shows("F1=Cabin Secure   F5=Evacuation NOW"));
    EXPECT_EQ(KeysLit(), "1000100000");

    // Once the evacuation is ordered F5 goes dark, and F1 is withheld until nobody remains aboard.
    // With 28 left no key is lit.
    Callouts.Emergency = EmergencyEvacuate;
    BoardingRun.Deboarded = 12;
    Show(48);
    EXPECT_TRUE(Shows("PAX Remaining: 28"));
    EXPECT_FALSE(Shows("F1=Cabin Secure"));
    EXPECT_EQ(KeysLit(), "0000000000");

    BoardingRun.Deboarded = 40;
    Show(48);
    EXPECT_TRUE(Shows("PAX Remaining: 0"));
    EXPECT_TRUE(Shows("F1=Cabin Secure"));
    EXPECT_EQ(KeysLit(), "1000000000");

    // Movement overrides the finished evacuation: at a speed of 3 the page waits for the stop and
    // takes F1 away again, although no passengers remain.
    Ground(1, 3);   // still rolling
    Show(48);
    EXPECT_TRUE(Shows("Emergency Stop Pending"));
    EXPECT_EQ(KeysLit(), "0000000000");
}

// Without the airport's position the distance reads N/A and the heading line is left out
// altogether, but the keys still work.
TEST_F(EnRoutePages, InformationWithoutTheAirportInTheList) {
    Show(59);
    EXPECT_TRUE(Shows("DIST   :"));
    EXPECT_EQ(Last(4), "29 0 N/A");
    EXPECT_FALSE(Shows("HDG    :"));
    EXPECT_TRUE(Shows("F2=Interface   F9=Cancel"));
    EXPECT_EQ(KeysLit(), "0110000011");
}

// Offline, or with no destination, the information page takes the
// airport the aircraft is at as the destination; online it keeps it.
TEST_F(EnRoutePages, InformationTakesTheCurrentAirportAsDestinationOffline) {
    std::snprintf(Airports.Icao[0], IcaoSize, "KSEA");   // where the aircraft stands
    Airports.Count = 1;
    // The middle case is the one that overwrites a valid destination: offline, KPDX gives way to
    // KSEA. Online the current airport merely fills an empty destination.
    const struct {
        int offline;
        const char* destination;
        const char* after;
    } cases[] = {{0, "KPDX", "KPDX"}, {1, "KPDX", "KSEA"}, {0, "", "KSEA"}};
    for (const auto& c : cases) {
        Mon.Offline = c.offline;
        // Drawing the page may change the destination, so it is written again before each case.
        std::snprintf(Mon.Flight.Destination, sizeof Mon.Flight.Destination, "%s", c.destination);
        Show(59);
        EXPECT_STREQ(Mon.Flight.Destination, c.after) << c.offline << " '" << c.destination << "'";
    }
}

// Class 4 marks a report that is not on offer, and its key is dark; class 0 marks one that is.
// Text and key have to change together.
TEST_F(EnRoutePages, CommunicationsOffersTheReportsOfThePhase) {
    Ground(0);
    Mon.ActualStage = StageAirborne;
    Show(35);
    EXPECT_EQ(Last(3), "1 0 F1=Top of Climb");
    EXPECT_EQ(Last(4), "1 4 F2=Position Report");
    EXPECT_EQ(KeysLit(), "1001000010");   // F4: approach approval without passengers

    // Reporting the top of climb moves the offer on: F1 is withdrawn, while F2 and F3 open. F4 and
    // F9 are the same before and after.
    Msg.TocReported = 1;
    Show(35);
    EXPECT_EQ(Last(3), "1 4 F1=Top of Climb");
    EXPECT_EQ(Last(5), "1 0 F3=Top of Descent");
    EXPECT_EQ(KeysLit(), "0111000010");
}

} // namespace

namespace {

using namespace legacy;

// The group's index is matched to the flap angle, here 5 degrees. The heavy row differs from the
// light one in every column, so a wrongly chosen row would show in the expected speeds, which all
// come from the light row.
TEST_F(EnRoutePages, SpeedsOfTheSpeedCallTable) {
    Aircraft.SpeedCallGroups = 1;
    SpeedCallGroup& g = Aircraft.SpeedCalls[0];
    g.Index = 5;
    g.Rows = 2;
    const int32_t light[5] = {0, 120, 125, 130, 128};
    const int32_t heavy[5] = {1000000, 140, 145, 150, 141};
    std::memcpy(g.Row[0], light, sizeof light);
    std::memcpy(g.Row[1], heavy, sizeof heavy);
    sim::SetVar('A', "TRAILING EDGE FLAPS LEFT ANGLE", 0, 5, "degrees");
    Mon.ActualStage = StageTaxiOut;
    Elapsed(120, 10);
    Show(23);
    EXPECT_TRUE(Shows("Flaps 5 V1=120 VR=125 V2=130"));

    // In the air in phase 3 the last column is used: VRef 128 instead of the three take-off
    // speeds.
    Mon.ActualStage = StageAirborne;
    Mon.FlightPhase = 3;
    Ground(0);
    Show(23);
    EXPECT_TRUE(Shows("VRef=128"));

    // Flaps up in the descent: the time line instead.
    sim::SetVar('A', "TRAILING EDGE FLAPS LEFT ANGLE", 0, 0, "degrees");
    Show(23);
    EXPECT_FALSE(Shows("VRef=128"));
}

} // namespace

namespace {

using namespace legacy;

// When the flight is overdue the label line for F1 and F3 disappears, yet the keys F1, F2, F3 and
// F9 stay lit. Labels and lights are separate here, so hiding the line must not switch off the
// keys.
TEST_F(EnRoutePages, RevisedEteOverdueKeepsTheKeys) {
    Plan.Special = 1;   // a priority flight's maximum moves only half way
    Elapsed(20, 120);
    Keys.RequestedEte = 75;
    Show(24);
    EXPECT_TRUE(Shows("You are overdue by 50"));
    EXPECT_TRUE(Shows("Current ETE is 1:15"));
    EXPECT_EQ(Last(11), "15 2 F9=Cancel");
    EXPECT_FALSE(Shows("F1=Decrease        F3=Accept"));
    EXPECT_EQ(KeysLit(), "1110000010");
    EXPECT_TRUE(Shows("will reduce your score."));

    // Holding circuits bring the text about ATC delays, and without the priority mark the label
    // line is back. The lit keys are the same as before.
    Cabin.HoldingCircuits = 1;
    Plan.Special = 0;
    Show(24);
    EXPECT_TRUE(Shows("due to ATC delays will be accepted."));
    EXPECT_EQ(Last(10), "3 2 F1=Decrease        F3=Accept");
    EXPECT_EQ(KeysLit(), "1110000010");
}

// Ground and air light different sets: F1, F2, F9 and F10 on the ground, F3 to F10 in the air. The
// heavy turbulence line is drawn in both, in class 4 while its key is dark. The blanks at its end
// are part of the text compared.
TEST_F(EnRoutePages, AnnouncementsByPhase) {
    Show(55);
    EXPECT_EQ(Last(5), "21 4 F5=Heavy Turb.      ");
    EXPECT_EQ(KeysLit(), "1100000011");
    Ground(0);
    Show(55);
    EXPECT_EQ(Last(5), "21 0 F5=Heavy Turb.      ");
    EXPECT_EQ(KeysLit(), "0011111111");
}

} // namespace

namespace {

using namespace legacy;

// Taxiing in with the gear not down ends the flight as a crash, once the
// start-up has run; before that nothing is recorded.
TEST_F(EnRoutePages, StatusWithTheGearUpOnTheGroundEndsTheFlightAsACrash) {
    sim::SetVar('A', "IS GEAR RETRACTABLE", 0, 1, "bool");
    sim::SetVar('A', "GEAR LEFT POSITION", 0, 0, "percent over 100");
    sim::SetVar('A', "GEAR RIGHT POSITION", 0, 0, "percent over 100");
    // The rest of the test means nothing unless the gear really counts as not down, so a failure
    // here stops it.
    ASSERT_EQ(GearNotDown(), 1);
    Mon.ActualStage = Mon.Stage = StageTaxiIn;
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "--");
    Elapsed(120, 100);

    // With the start-up unfinished the page must leave the logbook, the status and the current
    // page as they were, even though the gear condition already holds.
    StartupRun.Completed = 0;
    Show(23);
    EXPECT_EQ(Logbook.Count, 0);
    EXPECT_STREQ(Mon.Flight.Status, "--");
    EXPECT_EQ(Pages.CurrentPage, 23);
    EXPECT_FALSE(Logged("Writelog(0) Location 17"));

    // The same drawing now ends the flight: status "XX", damage 999 in both the flight and its one
    // log record, and the page closed with -1. The taxi line must not be left on the screen of a
    // flight that is over.
    StartupRun.Completed = 1;
    Show(23);
    EXPECT_STREQ(Mon.Flight.Status, "XX");
    EXPECT_EQ(Mon.Flight.DamageCode, 999);
    ASSERT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].Status, 1);
    EXPECT_EQ(Logbook.Records[0].LogDamage, 999);
    EXPECT_TRUE(Logged("Writelog(0) Location 17"));
    EXPECT_EQ(Pages.CurrentPage, -1);
    EXPECT_FALSE(Shows("Flight Stage: Taxi to Ramp"));
}

} // namespace

namespace {

using namespace legacy;

// The transition altitude is read for the current airport once a visit:
// a rule found is kept, a missing table leaves the altitude known before.
TEST_F(EnRoutePages, InterfaceDataReadsTheTransitionOnceAVisit) {
    std::snprintf(Airports.Icao[0], IcaoSize, "KPDX");   // where the aircraft stands
    Airports.Count = 1;
    // A value unlike any in the table, so that 9000 on the page can only have come from the file.
    Msg.TransitionAltitude = 18000;
    const auto table = c / "SIM/Skyhollow/Config/Transitions.cfg";
    // The question marks are escaped because two of them followed by an equals sign form a
    // trigraph, which some compilers turn into another character. The unnamed stream closes at the
    // end of the statement, so the rule is on disk before the page reads it. The pattern matches
    // KPDX.
    std::ofstream(table) << "K\?\?\?=9000\n";
    Show(60);
    EXPECT_EQ(Last(9), "14 0 9000");
    EXPECT_EQ(Last(8), "14 0 KPDX - off Runway");
    EXPECT_EQ(Last(11), "0 2 F1=Toggle Blts F2=Toggle Smoke F9=Return");
    EXPECT_EQ(KeysLit(), "1100000011");

    // Opening the stream again empties the file, so this rule replaces the first one. The page
    // must still show 9000, since the visit has not changed.
    std::ofstream(table) << "K\?\?\?=5000\n";
    Show(60);
    EXPECT_EQ(Last(9), "14 0 9000") << "read again on a redraw";

    Keys.InterfaceData = 0;   // a new visit
    Show(60);
    EXPECT_EQ(Last(9), "14 0 5000");

    // With the table gone the page keeps 5000 from the last successful read; it does not fall back
    // to the 18000 set at the start.
    std::filesystem::remove(table);
    Keys.InterfaceData = 0;
    Show(60);
    EXPECT_EQ(Last(9), "14 0 5000");
}

} // namespace

namespace {

using namespace legacy;

// The time text joins three things: the difference, the trailing minus for late, and the number of
// revisions with an R. So 120 - 130 with two revisions gives "0:10- 2R".
TEST_F(EnRoutePages, ProgressLateWithRevisionsAndSlowOnTheGround) {
    Elapsed(120, 130);   // 10 minutes over, beyond tol5 = 7
    CurrentFlight.ETERev = 2;
    Cabin.TurbSmoothed = 3;
    Ground(1, 20);
    Show(26);
    EXPECT_EQ(Last(7), "20 0 Est. Time : N/A") << "below 50 kt";
    EXPECT_TRUE(Shows("ETE   :"));
    EXPECT_TRUE(Shows("0:10- 2R"));
    bool red = false;
    // Shows is asked for a text alone, so the class is read from the item itself. If the text
    // occurred twice, the last match would decide.
    for (int i = 0; i < Screen.ItemCount; ++i)
        if (std::strcmp(Screen.Items[i].Text, "0:10- 2R") == 0) red = Screen.Items[i].Class == ClassRed;
    EXPECT_TRUE(red);
    EXPECT_TRUE(Shows("Turb  : HEAVY"));
    EXPECT_EQ(Last(6), "32 0 N/A") << "no range on the ground";
    EXPECT_EQ(Last(11), "1 2 F1=Weather  F2=Information  F9=Retrn");
    EXPECT_EQ(KeysLit(), "1100000010");
    EXPECT_EQ(Screen.Live, 1);

    Elapsed(120, 115);   // 5 minutes left, within tol15
    // With no revisions the suffix goes too, and blanks are left after "0:05".
    CurrentFlight.ETERev = 0;
    Show(26);
    EXPECT_TRUE(Shows("0:05  "));
}

// F1 and F9 are lit in both states, so the key string cannot tell them apart. What F1 stands for
// changes with the ground: a declaration in the air, an evacuation once down. The test therefore
// also checks that the other state's text is absent.
TEST_F(EnRoutePages, EmergencyRequestInTheAirAndOnTheGround) {
    Ground(0);
    Show(36);
    EXPECT_EQ(Last(4), "1 0 declaration to SKH Dispatch. Your");
    EXPECT_EQ(Last(6), "1 0 are authorized to land immediately.");
    EXPECT_TRUE(Shows("F1=Declare Emergency     F9=Cancel"));
    EXPECT_FALSE(Shows("Press F1 to order an evacuation"));
    EXPECT_EQ(KeysLit(), "1000000010");

    Ground(1);
    Show(36);
    EXPECT_EQ(Last(5), "4 1 Press F1 to order an evacuation");
    EXPECT_TRUE(Shows("F1=Evacuate NOW     F9=Return"));
    EXPECT_FALSE(Shows("F1=Declare Emergency     F9=Cancel"));
    EXPECT_EQ(KeysLit(), "1000000010");
}

} // namespace

namespace {

using namespace legacy;

// The gate line is the parking page's: airport and spot, with bearing and
// distance within 2000 m.
TEST_F(EnRoutePages, InformationGateIsTheParkingPagesLine) {
    Keys.AssignedSpot = 0;
    std::snprintf(Generated.DST, sizeof Generated.DST, "KPDX");
    std::snprintf(Parking.Icao, sizeof Parking.Icao, "KPDX");
    // Last is the index of the last spot, not a count: 0 means one spot, and -1 below means an
    // empty list.
    Parking.Last = 0;
    Parking.Spots[0].Number = 5;
    Parking.Spots[0].NameType = 10;
    Parking.Spots[0].Radius = 40;
    // The bearing and distance also vanish when the aircraft is close: 1500 m shows them, 2500 m
    // and 50 m do not.
    const struct {
        double metres;
        const char* shown;
    } cases[] = {{1500, "10 0 KPDX Gate 5 (0/1500M)"}, {2500, "10 0 KPDX Gate 5"}, {50, "10 0 KPDX Gate 5"}};
    for (const auto& c : cases) {
        // One nautical mile is one minute of latitude, so dividing by 60 gives degrees: 1500 m is
        // about 0.81 nm, or 0.0135 degrees. Due north makes the bearing 0.
        Parking.Spots[0].Lat = c.metres / MetresPerNm / 60.0;   // due north of the aircraft
        Show(59);
        EXPECT_EQ(Last(9), c.shown) << c.metres;
    }
    Keys.AssignedSpot = -1;
    Parking.Last = -1;
    Show(59);
    EXPECT_EQ(Last(9), "10 0 None in range");
}

} // namespace
