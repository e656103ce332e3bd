// The end of the flight and the career: Arrival runs block-in once per
// flight, Flight Complete's schedule line, the statistics, the history and
// the logbook record.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comm_pages_env.h"
#include "engine/monitor/career.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/interface.h"
#include "engine/state/worldinputs.h"

namespace {

// The starting point is a landed flight at stage 6 whose block-out is recorded but whose block-in
// is still to come, which is what page 29 needs to run its block-in. The tests then change single
// fields of the global records and draw again.
class ArrivalPages : public CommPagesEnv {
  protected:
    void SetUp() override {
        CommPagesEnv::SetUp();
        // Both records get the same airline name, and that name is also the file name of the
        // logbook that LogbookBytes opens.
        std::strcpy(Airline.Name, "Cascadia Connect");
        std::strcpy(Profile.CurrentAirline, "Cascadia Connect");
        Pilots.CurrentId = 7;
        Monitor.OnGround = 1;
        LinkInputs.Stage = LinkInputs.ActualStage = 6;
        std::strcpy(Monitor.OutText, "03-JUN-24 13:20Z");
        std::strcpy(Monitor.OnText, "03-JUN-24 14:15Z");
        Monitor.BlockOutRecorded = 1;
        // The stamp counts days of the year: 2024 is a leap year, so May ends on day 152 and 3
        // June is day 155, the same moment as OutText.
        Monitor.BlockOutStamp = ZuluStamp{2024, 155, 13, 20};
    }
    // Reads the file in binary so that two readings can be compared byte for byte. A file that
    // does not exist gives an empty string, which the first test uses to tell that nothing was
    // written.
    std::string LogbookBytes() const {
        std::ifstream in(root / "Skyhollow" / "Data" / "Cascadia Connect.log", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A closed record of the current pilot.
    static FlightRecord& Logged(const char* code) {
        // A negative Count is raised to 0 first, so the record goes to index 0 and not in front of
        // the array. The reference returned points into the logbook itself, so a test can alter
        // the stored record afterwards.
        if (Logbook.Count < 0) Logbook.Count = 0;
        FlightRecord& r = Logbook.Records[Logbook.Count++];
        r = FlightRecord{};
        r.Status = 1;
        // The number equals Pilots.CurrentId from SetUp; a record with another number would belong
        // to another pilot.
        r.PilotNo = 7;
        r.Logno = 101;
        r.Type = 2;
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, "KPDX");
        std::strcpy(r.ACType, "B737");
        std::strcpy(r.Code, code);
        r.ETE = 60;
        r.Minutes = 60;
        // G forces are whole numbers in ten-thousandths, so 9000 is 0.90 G and 12000 is 1.20 G.
        r.MinG = 9000;
        r.MaxG = 12000;
        r.LandSpeed = -150;
        r.Arrival = -1;
        return r;
    }
};

// Twenty drawings in all must leave one block-in line in the log and the logbook unchanged. The
// log count alone would miss a record that was quietly written a second time.
TEST_F(ArrivalPages, BlockInRunsOnceHoweverOftenThePageIsDrawn) {
    Render(29);
    ASSERT_EQ(Count("IN at "), 1u) << LogText();
    const std::string first = LogbookBytes();
    ASSERT_FALSE(first.empty()) << "the arrival closes the flight in the logbook\n" << LogText();
    for (int i = 0; i < 19; ++i)
        qorm::RenderPage();
    EXPECT_EQ(Count("IN at "), 1u);
    EXPECT_EQ(Count("SIT(In)"), 0u) << "block-in was not asked again";
    EXPECT_EQ(LogbookBytes(), first);
    EXPECT_NE(Find("Flight 101 has arrived at KPDX"), nullptr);

    // A new flight gets its own block-in.
    Monitor.BlockOutStamp = ZuluStamp{2024, 155, 16, 0};
    // The later block-out stamp, the emptied arrival text, the cleared written flag and the new
    // flight number together describe a fresh flight, after which the count rises from one to two.
    Monitor.InText[0] = '\0';
    Monitor.EndOfFlightWritten = 0;
    OpenFlight.Logno = 102;
    Render(29);
    EXPECT_EQ(Count("IN at "), 2u);
}

TEST_F(ArrivalPages, TheArrivalTimeStandsInTheBlanksAfterItsColon) {
    Render(29); // block-in runs on the first drawing only
    const DisplayItem* lead = Find(" Arrival Time was   :        ");
    ASSERT_NE(lead, nullptr) << Items();
    EXPECT_EQ(lead->column, 5);
    Monitor.EarlyTolerance = 5;
    Monitor.LateTolerance = 10;
    struct Case {
        int margin;
        const char* text;
    };
    // A positive margin is early and a negative one late, and both limits still count as on time.
    // With tolerances 5 and 10, a margin of 5 is ON-TIME and 8 is EARLY, while -10 is ON-TIME and
    // -72 is LATE by 1:12.
    for (const Case c : {Case{0, "0:00 ON-TIME"}, Case{5, "0:05 ON-TIME"}, Case{8, "0:08 EARLY"},
                         Case{-10, "0:10 ON-TIME"}, Case{-72, "1:12 LATE"}}) {
        // The margin is put in directly, after block-in has already run. A redraw does not run
        // block-in again, so the value set here is the one shown.
        Monitor.BlockMargin = c.margin;
        qorm::RenderPage();
        const DisplayItem* time = Find(c.text);
        ASSERT_NE(time, nullptr) << c.margin << "\n" << Items();
        EXPECT_EQ(time->row, 3);
        // The lead text starts in column 5 and its colon is the 21st character, so the colon
        // stands in column 25 and the time begins in column 27.
        EXPECT_EQ(time->column, 27) << "two columns after the colon";
        EXPECT_LE(time->column + static_cast<int>(std::strlen(time->text)), qorm::CommColumns);
    }
}

TEST_F(ArrivalPages, FlightCompleteSaysSoWhenTheRecordWasNotLogged) {
    Render(30);
    EXPECT_NE(Find("Flight 101 has been logged."), nullptr) << Items();
    // The failure flag must replace the success line, not add to it, so the test also checks that
    // the usual wording is gone.
    Logbook.LastWriteFailed = 1;
    Render(30);
    const DisplayItem* failed = Find("Flight 101 was NOT logged.");
    ASSERT_NE(failed, nullptr) << Items();
    EXPECT_EQ(failed->colour, ColourRed);
    EXPECT_FALSE(Contains("has been logged"));
}

TEST_F(ArrivalPages, AFerryFlightEndsWithoutTheUnloadCheck) {
    Monitor.FerryFlight = 1;
    Render(29);
    EXPECT_NE(Find("Ferry Flight Complete"), nullptr);
    EXPECT_NE(Find("Press F1 to End Flight"), nullptr);
    EXPECT_EQ(Find("Press F1 to End Flight")->colour, ColourWhite);
    // Only F1 and F9 are open, so a ferry flight can be ended at once with no passengers to wait
    // for.
    EXPECT_EQ(KeysOn(), "19");
}

TEST_F(ArrivalPages, FlightCompleteComparesTheScheduledArrival) {
    Logged("--");
    Monitor.EndOfFlightWritten = 1;
    Monitor.ZuluTimes = 1;
    OpenFlight.Arrival = 2350;
    // The arrival is ten minutes past midnight on the following day. Against a schedule of 2350
    // the difference has to be taken across midnight, which gives -20 and not a figure of more
    // than 23 hours.
    Monitor.InStamp = ZuluStamp{2024, 156, 0, 10};
    Render(30);
    EXPECT_NE(Find("SCHED 2350 ARRV 0010 DIFF -20"), nullptr) << Items();
    EXPECT_NE(Find("Flight 101 has been logged."), nullptr);
    EXPECT_NE(Find("F1=Proceed  F2=Details  F3=Statistics"), nullptr);
    EXPECT_EQ(KeysOn(), "123");
    // Passengers still aboard hold F1 back.
    Requests.DeboardingStarted = 1;
    // Of 50 passengers 20 have left, so 30 are still on board. F1 then has to vanish from the key
    // line as well as from the enabled keys.
    OpenFlight.PAX = 50;
    Boarding.Unloaded = 20;
    Render(30);
    EXPECT_NE(Find("Passengers Onboard: 30"), nullptr);
    EXPECT_NE(Find("F2=Details  F3=Statistics"), nullptr);
    EXPECT_EQ(KeysOn(), "23");
}

TEST_F(ArrivalPages, StatisticsShowTheGForcesAsReals) {
    // The stored values are divided by 10000 and rounded to two places: 8500 becomes 0.85, and
    // 14250 is 1.425 and shows as 1.43. The landing speed of -212 is shown without its sign.
    OpenFlight.MinG = 8500;
    OpenFlight.MaxG = 14250;
    OpenFlight.LandSpeed = -212;
    Monitor.MaxTurb = 2;
    Render(5);
    // The page id and the screen number differ here: page 5 draws screen 6.
    EXPECT_EQ(qorm::ScreenNumber, 6);
    EXPECT_NE(Find("Minimum Gs   : 0.85"), nullptr) << Items();
    EXPECT_NE(Find("Maximum Gs   : 1.43"), nullptr);
    EXPECT_NE(Find("Landing Speed: 212 FPM"), nullptr);
    EXPECT_NE(Find("Maximum Turb : Moderate"), nullptr);
    EXPECT_NE(Find("Fuel Burn PPH: N/A"), nullptr) << "no minute flown yet";
}

TEST_F(ArrivalPages, ACheckFlightRecordSaysSoOnItsFlagsLine) {
    FlightRecord& r = Logged("--");
    // The standard record flies from KSEA to KPDX. Making the destination equal to the departure
    // is the only change, and it is what turns the flags line into a flight check.
    std::strcpy(r.DST, "KSEA");
    Render(19);
    const DisplayItem* flags = Find("Flags    : B737 Flight Check");
    ASSERT_NE(flags, nullptr) << Items();
    EXPECT_EQ(flags->row, 5);
    EXPECT_EQ(flags->column, 1);
}

TEST_F(ArrivalPages, TheTopLevelHasNoNextLevel) {
    Logged("--");
    Render(18);
    EXPECT_FALSE(Contains("You're on Top!"));
    // Enough hours and flights for every threshold, at scores this
    // airline's table asks for.
    for (int& score : EmployeeLevels.LevelScore)
        score = 50;
    // Each record adds 900 minutes, or 15 hours, so the 120 records bring 1800 hours on top of the
    // one hour logged before.
    for (int i = 0; i < 120; ++i) {
        FlightRecord& r = Logged("--");
        r.Minutes = 900;
        r.ETE = 900;
    }
    Render(18);
    // The level is checked before the texts, so a failure shows whether the pilot missed the top
    // level or the page worded it wrongly.
    ASSERT_GE(PilotTotals.Level, 9) << Items();
    EXPECT_NE(Find("Next Level    : You're on Top!"), nullptr);
    EXPECT_NE(Find("Time to Next  : 0:00"), nullptr);
}

TEST_F(ArrivalPages, RecordReasonsAndTheirAcceptance) {
    struct Case {
        const char* code;
        const char* arrival;
        const char* reason;
    };
    for (const Case c :
         {Case{"DM", "Arrival  : ON-TIME", "(Delayed/Mech.)"},
          Case{"CP", "Arrival  : N/A", "(Canceled/Pilot)"}, Case{"XX", "Arrival  : N/A", "(CRASH)"}}) {
        // The logbook is emptied on each round so that the new record lands at index 0, the one
        // RecordToShow selects.
        ResetLogbookState();
        Logged(c.code);
        Requests.RecordToShow = 0;
        Render(19);
        EXPECT_NE(Find(c.arrival), nullptr) << c.code << "\n" << Items();
        EXPECT_TRUE(Contains(c.reason)) << c.code;
        // DM and XX must not be marked as refused. For CP the mark has to agree with
        // ScoreSheet.Justified, so the test follows that verdict and does not fix one of its own.
        const bool refused = Contains("(Reason Not Accepted)");
        if (std::strcmp(c.code, "DM") == 0 || std::strcmp(c.code, "XX") == 0)
            EXPECT_FALSE(refused) << c.code;
        else
            EXPECT_EQ(refused, ScoreSheet.Justified == 0) << c.code;
    }
    // The last round leaves a single record in the logbook, so there is nothing to page to in
    // either direction.
    EXPECT_EQ(Find("F1=Next"), nullptr);
    EXPECT_EQ(Find("F2=Previous"), nullptr);
    EXPECT_EQ(KeysOn(), "34590");
}

TEST_F(ArrivalPages, ScoreAuditPagesThroughTheSheet) {
    ScoreSheet.Count = 9;
    for (int i = 0; i < 9; ++i) {
        std::snprintf(ScoreSheet.Items[i].Text, ScoreTextSize, "Item %d", i);
        // Odd items lose points and even ones gain them, so item 1 has -1 and item 2 has +2. Both
        // signs appear on the first page.
        ScoreSheet.Items[i].Points = i % 2 ? -i : i;
    }
    ScoreSheet.Items[0].Points = ScoreNoPoints;
    Render(40);
    // Seven items fill rows 2 to 8, with the sign in column 32 and the figure in column 34. Item 0
    // carries ScoreNoPoints and therefore has neither.
    EXPECT_EQ(Items(), " 2  1 c0 Item 0\n"
                       " 3  1 c0 Item 1\n 3 32 c0 -\n 3 34 c0  1\n"
                       " 4  1 c0 Item 2\n 4 32 c0 +\n 4 34 c0  2\n"
                       " 5  1 c0 Item 3\n 5 32 c0 -\n 5 34 c0  3\n"
                       " 6  1 c0 Item 4\n 6 32 c0 +\n 6 34 c0  4\n"
                       " 7  1 c0 Item 5\n 7 32 c0 -\n 7 34 c0  5\n"
                       " 8  1 c0 Item 6\n 8 32 c0 +\n 8 34 c0  6\n"
                       "10  2 c2 F1=Next\n10 15 c2 F3=First\n11 15 c2 F4=Last\n11 29 c2 F9=Return\n");
    EXPECT_EQ(KeysOn(), "13490");
    // Nine items at seven to a page make 2 the last useful start, showing items 2 to 8. F1 closes
    // there and F2 opens.
    ScoreSheet.FirstShown = 2;
    qorm::RenderPage();
    EXPECT_EQ(KeysOn(), "23490");
}

TEST_F(ArrivalPages, AnEvacuationCountsThePassengersOut) {
    OpenFlight.EmergencyState = 5;
    OpenFlight.PAX = 40;
    // With 25 of 40 out, 15 remain and no key works. F1 opens only once the count reaches all 40.
    Boarding.Unloaded = 25;
    Render(48);
    EXPECT_NE(Find("Evacuation in Progress"), nullptr);
    EXPECT_NE(Find("PAX Remaining: 15"), nullptr);
    EXPECT_EQ(KeysOn(), "");
    Boarding.Unloaded = 40;
    qorm::RenderPage();
    EXPECT_NE(Find("F1=Cabin Secure"), nullptr);
    EXPECT_EQ(KeysOn(), "1");
    // State 3 with the aircraft on the ground adds F5 to F1. The same state in the air, tested
    // next, changes the heading to a pending landing.
    OpenFlight.EmergencyState = 3;
    qorm::RenderPage();
    EXPECT_EQ(KeysOn(), "15");
    Monitor.OnGround = 0;
    qorm::RenderPage();
    EXPECT_NE(Find("Emergency Landing Pending"), nullptr);
}

TEST_F(ArrivalPages, AnnouncementsOnTheGroundAreTheWelcomeAndTheDelay) {
    Plan.PaxCount = 100;
    // Stage stays at 6 throughout this test, so the change of keys between the two drawings cannot
    // come from it.
    LinkInputs.ActualStage = 3;
    Render(55);
    EXPECT_EQ(Find("F1=Welcome")->colour, ColourGreen);
    EXPECT_EQ(Find("F3=Light Turb.")->colour, ColourGrey);
    EXPECT_EQ(KeysOn(), "1290");
    Monitor.OnGround = 0;
    LinkInputs.ActualStage = 4;
    qorm::RenderPage();
    EXPECT_EQ(KeysOn(), "34567890");
}

} // namespace

namespace {

TEST_F(ArrivalPages, ArrivalSendsTheAircraftToTheNearestSpotWithoutARequiredGate) {
    Profile.RequireGate = 0;
    OpenFlight.Type = 2;
    OpenFlight.GateNumber = 0;
    std::strcpy(ParkingTable.Icao, "KPDX");
    // This is an index and not a count: 0 means that the table holds one spot, Spots[0].
    ParkingTable.HighestIndex = 0;
    ParkingTable.Spots[0].Number = 5;
    ParkingTable.Spots[0].Kind = 10;
    ParkingTable.Spots[0].Radius = 20;
    ParkingTable.Spots[0].Latitude = 45.5905;
    ParkingTable.Spots[0].Longitude = -122.5930;
    Monitor.AircraftLatitude = 45.5950; // some 500 m north of the spot
    Monitor.AircraftLongitude = -122.5930;
    Render(29);
    const DisplayItem* taxi = Find("Taxi to Nearest Gate:");
    ASSERT_NE(taxi, nullptr) << Items();
    EXPECT_EQ(taxi->row, 7);
    EXPECT_TRUE(Contains("GATE")) << Items();
    // As long as the aircraft is away from the spot, F1 must stay closed even though no gate is
    // required.
    EXPECT_EQ(KeysOn().find('1'), std::string::npos) << KeysOn();
}

} // namespace
