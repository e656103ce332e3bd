// The arrival, logbook and career pages rendered from fixture states.
#include <cstring>

#include "pages_env.h"

namespace {

using namespace legacy;

int RandomCalls = 0;
// Returns 1, 2, 3 and so on, so a drawn number also tells which draw it came from. An unwanted
// extra draw changes the next result as well as the count.
int CountingRandom() { return ++RandomCalls; }

// Renders the pages with a counting random source and pilot 7 as the current pilot. Record() files
// its flights under the same number, so they belong to that pilot's logbook.
class ArrivalPages : public LegacyPagesTest {
protected:
    void SetUp() override {
        LegacyPagesTest::SetUp();
        RandomCalls = 0;
        SetRandomSource(CountingRandom);
        Pilots.CurrentNumber = 7;
    }
    // Appends a finished one-hour flight from KSEA to KPDX and returns the entry itself, so a test
    // can alter fields in place. Calls fill the logbook in order: the first record is index 0, the
    // second index 1.
    static FlightRecord& Record(int number, const char* code, int status = 1) {
        FlightRecord& r = Logbook.Records[Logbook.Count++];
        r = FlightRecord{};
        r.Logno = number;
        r.Status = static_cast<int8_t>(status);
        r.PilotNo = 7;
        // Only the four letters are copied; whatever follows them in the field is still zero from
        // the reset above.
        std::memcpy(r.ACType, "B738", 4);
        std::memcpy(r.SRC, "KSEA", 4);
        std::memcpy(r.DST, "KPDX", 4);
        r.Code[0] = code[0];
        r.Code[1] = code[1];
        r.Type = 2;
        r.PAX = 100;
        r.ETE = 60;
        r.Minutes = 60;
        r.OutYear = r.InYear = 2024;
        // Day 162 of 2024, a leap year, is 10 June: 152 days have passed by the end of May. The
        // logbook page shows it as 10-JUN-24.
        r.OutDay = r.InDay = 162;
        r.OutHour = 5;
        r.InHour = 6;
        r.LogOutMin = 10;
        r.Min = 10;
        r.MinG = 9000;
        r.MaxG = 11000;
        return r;
    }
};

// Twenty renders must leave the log record, the cabin's flags and the flight's times as they were.
// The passenger draw is the one thing that may change, and the next tests cover it.
TEST_F(ArrivalPages, RerenderingCompletionChangesNothing) {
    FlightNow& f = Mon.Flight;
    f.Passengers = 100;
    f.BlockMinutes = 58;
    f.In.Hour = 6;
    f.In.Minute = 10;
    f.ArrivalMargin = 2;
    f.LateTolerance = 5;
    f.EarlyTolerance = 10;
    Record(412, "--");
    Cabin.Comments = 0x0123;
    Cabin.Violations = 0x0040;
    std::snprintf(Generated.Legs[0], sizeof Generated.Legs[0], "KEUG");
    DrawNextLegPassengers();
    ASSERT_EQ(RandomCalls, 1);
    // Half of the 100 passengers is 50, less the first number drawn, 1, gives 49.
    EXPECT_EQ(NextLegLoad.Passengers, 50 - 1);

    const int count = Logbook.Count;
    uint8_t before[FlightRecordSize];
    // Comparing the encoded bytes covers every field the record format stores, without naming them
    // one by one.
    EncodeFlightRecord(Logbook.Records[0], before);
    const FlightNow flight = Mon.Flight;
    for (int page : {30}) {
        for (int i = 0; i < 20; ++i) Show(page);
        EXPECT_EQ(Logbook.Count, count) << page;
        uint8_t after[FlightRecordSize];
        EncodeFlightRecord(Logbook.Records[0], after);
        EXPECT_EQ(std::memcmp(before, after, FlightRecordSize), 0) << page;
        EXPECT_EQ(Cabin.Comments, 0x0123) << page;
        EXPECT_EQ(Cabin.Violations, 0x0040) << page;
        EXPECT_EQ(Mon.Flight.BlockMinutes, flight.BlockMinutes) << page;
        EXPECT_EQ(Mon.Flight.In.Minute, flight.In.Minute) << page;
    }
    EXPECT_TRUE(Shows("[Next leg will be to KEUG]"));
}

// The arrival page stamps the block-in at every render: the time at the
// gate is the time the page was last drawn.
TEST_F(ArrivalPages, ArrivalPageStampsTheBlockInEachRender) {
    Elapsed(120, 100);
    Show(29);
    EXPECT_EQ(Mon.Flight.BlockMinutes, 100);
    Elapsed(120, 103);
    Show(29);
    EXPECT_EQ(Mon.Flight.BlockMinutes, 103);
}

// Each render of the completion page draws the next leg's passengers
// again: half the load less a random part of that half.
TEST_F(ArrivalPages, CompletionDrawsTheNextLegPassengersEachRender) {
    Mon.Flight.Passengers = 100;
    std::snprintf(Generated.Legs[0], sizeof Generated.Legs[0], "KEUG");
    Show(30);
    EXPECT_EQ(NextLegLoad.Passengers, 50 - 1);
    Show(30);
    EXPECT_EQ(NextLegLoad.Passengers, 50 - 2);
    EXPECT_EQ(RandomCalls, 2);

    // An empty first leg means there is no next flight, so the counter has to stay at 2.
    Generated.Legs[0][0] = '\0';
    Show(30);
    EXPECT_EQ(RandomCalls, 2) << "no next leg, no draw";
}

TEST_F(ArrivalPages, AcceptingTheArrivalDrawsTheNextLegOnce) {
    Mon.Flight.Passengers = 80;
    std::snprintf(Generated.Legs[0], sizeof Generated.Legs[0], "KEUG");
    Pages.CurrentPage = 29;
    // All keys are enabled by hand because page 29 has only been made current here, not rendered,
    // and rendering is what normally lights them.
    for (int i = 0; i < KeyCount; ++i) Screen.KeyEnable[i] = 1;
    D(1);
    EXPECT_EQ(Pages.CurrentPage, 30);
    // One draw for the whole step from page 29 to page 30: 80 passengers give a half of 40, less
    // 1, so 39. A second draw on the way would leave 38.
    EXPECT_EQ(RandomCalls, 1);
    EXPECT_EQ(NextLegLoad.Passengers, 40 - 1);
    EXPECT_EQ(NextLegLoad.Flight, 412);
}

TEST_F(ArrivalPages, ArrivalTime) {
    const struct {
        int margin;
        const char* text;
    } cases[] = {{10, "0:10 ON-TIME"}, {11, "0:11 EARLY"}, {0, "0:00 ON-TIME"},
                 {-5, "0:05 ON-TIME"}, {-6, "0:06 LATE"},  {-75, "1:15 LATE"}};
    Mon.Flight.LateTolerance = 5;
    Mon.Flight.EarlyTolerance = 10;
    for (const auto& c : cases) {
        Mon.Flight.ArrivalMargin = c.margin;
        Show(29);
        EXPECT_EQ(Last(3), std::string("24 0 ") + c.text) << c.margin;
    }
    EXPECT_TRUE(Shows("Flight 412 has arrived at KPDX"));
    EXPECT_TRUE(Shows("Flight 412 Complete"));

    CurrentFlight.Special = 8;   // a ferry ends where it stands
    Show(29);
    EXPECT_TRUE(Shows("Ferry Flight Complete"));
    EXPECT_EQ(Last(7), "9 1 Press F1 to End Flight");
    // The string has one digit per function key, F1 first. Here F1 and F9 are lit.
    EXPECT_EQ(KeysLit(), "1000000010");
}

TEST_F(ArrivalPages, CompletionLegendsFollowDeboardingAndMusic) {
    Mon.Flight.Passengers = 30;
    Record(412, "--");
    BoardingRun.UnloadArmed = 1;
    // Of the 30 passengers 10 have left, so the page counts 20 aboard. F1 stays dark and its
    // legend is missing until the unloading is marked done.
    BoardingRun.Deboarded = 10;
    Show(30);
    EXPECT_TRUE(Shows("Passengers Onboard: 20"));
    EXPECT_EQ(Last(11), "7 0 F2=Details  F3=Statistics");
    EXPECT_EQ(KeysLit(), "0110000000");

    BoardingRun.UnloadDone = 1;
    // Music adds a legend of its own on row 11 and moves the others up to row 10, and lights F4
    // along with it.
    Mon.MusicPlaying = 1;
    Show(30);
    EXPECT_EQ(Last(10), "1 0 F1=Proceed  F2=Details  F3=Statistics");
    EXPECT_EQ(Last(11), "13 0 F4=Stop Music");
    EXPECT_EQ(KeysLit(), "1111000000");
}

TEST_F(ArrivalPages, LogbookRecord) {
    Record(411, "--");
    FlightRecord& r = Record(412, "DP");
    r.ETE = 60;
    // The page reports the delay beyond the tolerance: 75 minutes flown against 60 planned is 15
    // late, less 5 gives "10 LATE".
    r.Minutes = 75;   // 15 late, tolerance 5
    // The index counts from 0, so this is the later of the two records. There is nothing after it,
    // so F1 is dark and F2 is offered; at index 0 below it is the other way round.
    Keys.RecordIndex = 1;
    Show(19);
    const std::vector<std::string> golden = {
        "2 1 0 Flight 412 B738 KSEA to KPDX",
        "3 1 0 Started  : 10-JUN-24 05:10Z",
        "4 1 0 Ended    : 10-JUN-24 06:10Z",
        "5 1 0 Flags    : 100 PAX",
        "6 1 0 Arrival  : 10 LATE",
        "7 1 0 Condition: 10/10",
        std::string("8 1 0 Score    : ") + std::to_string(ScoreFlight(1)) + " (Delayed/Pilot) ",
        "9 13 0 (Reason Not Accepted)",
        "11 2 0 F2=Previous",
        "10 15 0 F3=First     F5=Justify",
        "11 15 0 F4=Last      F9=Done",
    };
    Show(19);
    EXPECT_EQ(Items(), golden);
    EXPECT_EQ(KeysLit(), "0111100011");

    // An open record stops after its start.
    Logbook.Records[0].Status = 0;
    Keys.RecordIndex = 0;
    Show(19);
    EXPECT_EQ(Last(5), "7 0 FLIGHT INCOMPLETE");
    EXPECT_EQ(Last(6), "");
    EXPECT_EQ(KeysLit(), "1011100011");

    ResetLogbook();
    Show(19);
    EXPECT_TRUE(Shows("You have not made any flights."));
    EXPECT_EQ(KeysLit(), "0000000011");
}

TEST_F(ArrivalPages, StatisticsWithoutABlockMinute) {
    Aircraft.FuelType = 67;
    Plan.PlannedFuel = 1000;
    Mon.Flight.TouchdownRate = -180;
    // Without block time there is no hourly rate to work out, so the page has to say N/A. The
    // landing speed is independent of it and shows the descent of -180 without its sign.
    Mon.Flight.BlockMinutes = 0;
    Show(5);
    EXPECT_TRUE(Shows("Landing Speed: 180 FPM"));
    EXPECT_TRUE(Shows("Fuel Burn PPH: N/A"));

    Mon.Flight.BlockMinutes = 30;
    Show(5);
    // The first 19 characters are the position and the label. The rate itself is left open; the
    // test only asks that it is no longer N/A.
    EXPECT_EQ(Last(8).substr(0, 19), "5 0 Fuel Burn PPH: ");
    EXPECT_NE(Last(8), "5 0 Fuel Burn PPH: N/A");
}

TEST_F(ArrivalPages, ScoreAuditScrolls) {
    ScoreSheet.Count = 10;
    for (int i = 0; i < 10; ++i) {
        std::snprintf(ScoreSheet.Lines[i].Text, sizeof ScoreSheet.Lines[i].Text, "Line %d", i);
        // The first line is the starting score of 85 and the others take off 1 to 9 points. The
        // page draws the minus sign as a separate item, so the number for -1 is checked as " 1".
        ScoreSheet.Lines[i].Points = i == 0 ? 85 : -i;
        ScoreSheet.Lines[i].Adjustment = i == 0 ? 0 : 1;
    }
    Show(40);
    EXPECT_EQ(Last(2), "34 0 85");
    EXPECT_EQ(Last(3), "34 0  1");
    EXPECT_TRUE(Shows("-"));
    EXPECT_EQ(KeysLit(), "1011000011");
    // F4 goes to the last seven lines of the sheet the page shows.
    D(4);
    EXPECT_EQ(Keys.AuditScroll, 3);
    EXPECT_EQ(Pages.CurrentPage, 40);
    EXPECT_EQ(Last(8), "34 0  9");
    EXPECT_EQ(KeysLit(), "0111000011");
    D(3);
    D(1);
    EXPECT_EQ(Keys.AuditScroll, 3) << "next stops at the last page";
}

} // namespace

namespace {

using namespace legacy;

// Walks the check ride pages through their states in one run, so each step builds on the settings
// left by those before it.
TEST_F(ArrivalPages, CheckRidePagesOfferTheOpenTests) {
    Airline.Checkride = 1;
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "B738");
    Show(50);
    EXPECT_TRUE(Shows("in B738 aircraft you must complete"));
    EXPECT_TRUE(Shows("F1=Checkride  F2=Waive  F9=Return"));
    EXPECT_EQ(KeysLit(), "1100000010");
    // State 2 takes away the choice to waive: the F2 legend goes and its key turns dark.
    Airline.Checkride = 2;
    Show(50);
    EXPECT_TRUE(Shows("F1=Checkride  F9=Return"));
    EXPECT_EQ(KeysLit(), "1000000010");
    CheckRide.Accident = 1;
    Show(50);
    EXPECT_TRUE(Shows("last flight in the B738 aircraft,"));
    EXPECT_TRUE(Shows("          1 360 steep turn."));

    Ground(0);
    CheckrideRun.LandingState = 2;
    // The tests are offered above 3000 feet, so 3500 lights F1 to F3. The 1500 feet set further
    // down leaves F9 alone, with the advice to climb.
    Mon.AboveGround = 3500;
    Show(51);
    EXPECT_TRUE(Shows("Status: Flight"));
    EXPECT_EQ(Last(10), "19 2 F3=Stall Recovery");
    EXPECT_EQ(Last(11), "19 2 F9=End Checkride");
    EXPECT_EQ(KeysLit(), "1110000010");

    // The emergency landing done: the stall test is centred on its own.
    CheckrideRun.EngineOutPassed = 1;
    // A passed test loses its key and its legend. With these two done only the stall recovery
    // remains, and the row is laid out again for the shorter text.
    CheckrideRun.SteepPassed = 1;
    Show(51);
    EXPECT_EQ(Last(10), "11 2 F3=Stall Recovery");
    EXPECT_EQ(Last(11), "12 2 F9=End Checkride");
    EXPECT_EQ(KeysLit(), "0010000010");

    Mon.AboveGround = 1500;
    Show(51);
    EXPECT_EQ(Last(9), "3 1 (Climb to > 3000FT AGL for tests)");
    EXPECT_EQ(KeysLit(), "0000000010");
}

TEST_F(ArrivalPages, HistorySummary) {
    Record(411, "--");
    Show(18);
    EXPECT_TRUE(Shows("Total Flights : 1"));
    EXPECT_TRUE(Shows("Total Time    : 1:00"));
    // The record adds 60 minutes, and 1:00 flown plus 9:00 to go makes the ten hours this level
    // asks for.
    EXPECT_TRUE(Shows("Time to Next  : 9:00"));
    EXPECT_TRUE(Shows("Score To Next : 75"));
    EXPECT_EQ(KeysLit(), "1000000011");
}

} // namespace

namespace {

using namespace legacy;

TEST_F(ArrivalPages, LevelReachedNamesTheNextRequirements) {
    Career.Level = 2;
    // 30 hours and 20 minutes in total. The odd minutes show that the requirement is given in
    // whole hours: the page asks for 70 more, with no minutes.
    Totals.Minutes = 30 * 60 + 20;
    Show(49);
    const std::vector<std::string> golden = {
        "1 12 1 Congratulations!",
        "3 7 0 You Have Achieved Level 2!",
        "4 13 0 <<< Novice >>>",
        "5 6 0 Pay rate will be $50.00/hour",
        "7 2 0 Advancement to level 3 will require",
        "8 3 0 15 flights, 70 more hours, and an",
        "9 2 0 average score of 80 for this level.",
        "11 15 0 F1=Proceed",
    };
    EXPECT_EQ(Items(), golden);
    EXPECT_EQ(KeysLit(), "1000000000");
}

TEST_F(ArrivalPages, InstructionsBeforeAndDuringATest) {
    Show(52);
    EXPECT_EQ(KeysLit(), "0000000010") << "no test selected";

    // Index 1 selects the steep turn and index 0, used further down, the emergency landing. With
    // neither set the page offers F9 alone.
    Keys.TestSelected[1] = 1;
    Show(52);
    EXPECT_EQ(Last(2), "12 1 Steep Turn Check");
    EXPECT_EQ(Last(8), "1 0 or gain of more than 150 feet altitude.");
    EXPECT_EQ(Last(11), "7 2 F1=Start Test  F9=End Test");
    EXPECT_EQ(KeysLit(), "1000000010");

    // Armed means the test has been started but the turn has not begun, so the page prompts for
    // it. State 2 below is the turn under way, and the prompt changes to holding it.
    CheckrideRun.SteepArmed = 1;
    Show(52);
    EXPECT_EQ(Last(9), "9 1 Start Turn When Ready");
    CheckrideRun.SteepState = 2;
    // The result text of the run gets its own row. F1 stays dark meanwhile, so a running test can
    // be cancelled but not started again.
    std::snprintf(CheckrideRun.Result, sizeof CheckrideRun.Result, "Bank too shallow");
    Show(52);
    EXPECT_EQ(Last(9), "8 1 Hold Turn Until Complete");
    EXPECT_EQ(Last(10), "12 3 Bank too shallow");
    EXPECT_EQ(Last(11), "13 2 F9=Cancel test");
    EXPECT_EQ(KeysLit(), "0000000010");

    Keys.TestSelected[1] = 0;
    Keys.TestSelected[0] = 1;
    // Clears the armed flag, the state and the result left by the steep turn, so that the
    // emergency test is shown as not yet started.
    CheckrideRun = CheckrideExerciseState{};
    Show(52);
    EXPECT_EQ(Last(11), "4 2 F1=Start Emergency  F9=End Test");
    CheckrideRun.EngineArmed = 1;
    Show(52);
    EXPECT_EQ(Last(9), "10 1 Land Aircraft Safely");
    EXPECT_EQ(Last(11), "4 2 F9=Cancel test, re-enable engine");
}

} // namespace
