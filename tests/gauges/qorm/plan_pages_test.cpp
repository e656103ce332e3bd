// The flight selection and planning pages.
#include <cstdio>
#include <string>

#include "engine/device/actions.h"
#include "gauges/qorm/keys.h"
#include "gauges/qorm/planning.h"
#include "engine/state/airportselect.h"
#include "pages_fixture.h"

namespace {

// Starts each test from the Seattle fixture with the flight to Portland as the working flight. An
// expected screen has one line per item: row, column, colour code, then the text between bars.
// Items are compared in the order they were put on the screen, not by row, so reordering them in a
// builder changes the result.
class PlanPagesTest : public CommEnv {
protected:
    void SetUp() override {
        CommEnv::SetUp();
        fixture::Seattle();
        fixture::FlightToPortland();
    }
    // Fills slot i of the offered flights with a leg from KSEA. The departure is written as hours
    // and minutes, so 1430 is 14:30, and -1 stands for a charter without a fixed time. The
    // alternate is left as it was, which is why the first offer below shows none.
    static void Offer(int i, int number, const char* to, int departs) {
        LegTable.FlightNumber[i] = number;
        scpy(LegTable.Departure[i], sizeof LegTable.Departure[i], "KSEA");
        scpy(LegTable.Destination[i], sizeof LegTable.Destination[i], to);
        LegTable.DepartureTime[i] = departs;
        LegTable.Distance[i] = 114;
        LegTable.BlockTime[i] = 55;
        LegTable.Payload[i] = 24000;
        LegTable.TotalFuel[i] = 12000;
        LegTable.Passengers[i] = 120;
        // The count only grows, so filling a lower slot again does not drop the offers above it.
        if (i + 1 > LegTable.Count) LegTable.Count = i + 1;
    }
    // Appends a timetable entry; departs is hours and minutes in one number, so 610 means 6:10.
    static void Scheduled(int number, const char* from, const char* to, int sizeClass, int departs) {
        ScheduleEntry& e = Schedule.Entries[Schedule.Count++];
        // Tests set the count back to 0 and use the slots again, so the entry is cleared before
        // its fields are set.
        e = ScheduleEntry{};
        e.FlightNumber = number;
        scpy(e.From, sizeof e.From, from);
        scpy(e.To, sizeof e.To, to);
        e.MinSizeClass = sizeClass;
        e.DepartureTime = departs;
    }
};

// With no open commitment the page has neither the commitment line nor the F7 key. The second half
// adds logbook records and expects both, with the singular and the plural wording.
TEST_F(PlanPagesTest, DispatchOnlineShowsTheAircraftAndTheOpenCommitments) {
    EXPECT_EQ(Render(10), " 0 13  1 |Dispatch Online|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2  6  0 |B738 N801CC Aircraft @ KSEA|\n"
                          " 3  0  0 |Cruise Spd 450KT|\n"
                          " 3 19  0 |A/C Empty wt 91300LB|\n"
                          " 4  0  0 |Fuel Burn  5460LBH|\n"
                          " 4 19  0 |Max Fuel wt  46000LB|\n"
                          " 5  0  0 |Min Runway 7000FT|\n"
                          " 5 19  0 |Landing wt   146300LB|\n"
                          " 6  0  0 |Max Range  3600NM|\n"
                          " 6 19  0 |Max Gross wt 174200LB|\n"
                          " 9  1  2 |F1=Select Flight    F4=Destination|\n"
                          "10  1  2 |F2=Review History   F5=Characteristics|\n"
                          "11  1  2 |F3=Time Constraint  F6=Ferry Mode|\n");
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 6 10");
    EXPECT_EQ(qorm::PageRefreshFlag, 1);
    struct Case {
        int open;
        const char* line;
    } cases[] = {{1, "(You have 1 flight commitment)"}, {2, "(You have 2 flight commitments)"}};
    for (const Case& c : cases) {
        Logbook.Count = 3;
        // Status 0 is an open flight. All three records stay in the logbook, so the number shown
        // must come from counting the open ones and not from the logbook's size.
        for (int i = 0; i < 3; ++i) Logbook.Records[i].Status = i < c.open ? 0 : 1;
        Render(10);
        ASSERT_NE(Find(c.line), nullptr) << c.open;
        EXPECT_EQ(Find(c.line)->colour, ColourWhite);
        EXPECT_EQ(Find("F7=Review Commitments")->row, 8);
        EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 6 7 10");
    }
}

// Checks the whole page for a scheduled offer, then selected lines for a charter with an alternate
// that is not in the airport table.
TEST_F(PlanPagesTest, FlightAvailableShowsTheOfferWithItsAirports) {
    Offer(0, 101, "KPDX", 1430);
    Offer(1, 205, "KBFI", -1);
    scpy(LegTable.Alternate[1], sizeof LegTable.Alternate[1], "KXYZ");
    // A value above zero here adds the X2 mark behind the fuel; the first offer leaves it alone
    // and has no mark.
    LegTable.FuelAboveLimits[1] = 50000;
    EXPECT_EQ(Render(11), " 0 13  1 |Flight Available|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2  1  0 |Flight: 101 (1 of 2) Departs 14:30|\n"
                          " 3  1  0 |From  : KSEA Seattle-Tacoma Intl|\n"
                          " 4  1  0 |To    : KPDX Portland Intl|\n"
                          " 5  1  0 |Alt   : (none)|\n"
                          " 6  1  0 |Dist  : 114NM|\n"
                          " 7  1  0 |Est   :  0:55|\n"
                          " 8  1  0 |Payld : 24000LB (Fuel 12000LB)|\n"
                          " 9  1  0 |Flags : 120 PAX|\n"
                          "10 30  2 |F4=KPDX Wx|\n"
                          "11  1  2 |F1=Next  F2=Prev  F3=Accept  F9=Return|\n");
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 9 10");
    // The index counts from 0 while the page counts from 1, so index 1 is shown as 2 of 2.
    DeparturePages.LegIndex = 1;
    Render(11);
    EXPECT_NE(Find("Flight: 205 (2 of 2) Charter"), nullptr);
    // A long name is cut to 24 characters; an unknown airport has none.
    EXPECT_NE(Find("To    : KBFI Boeing Field King County"), nullptr);
    EXPECT_NE(Find("Alt   : KXYZ "), nullptr);
    EXPECT_NE(Find("Payld : 24000LB (Fuel 12000LB X2)"), nullptr);
}

// The search takes entries that leave the current airport and whose class is not above the
// aircraft's 3, then picks the shortest wait, counting past midnight. From 23:30, flight 12 at
// 6:10 is 400 minutes away and flight 14 at 9:00 is 570, so 12 is shown.
TEST_F(PlanPagesTest, NextFlightIsTheNextDeparturePossiblyTomorrows) {
    // The clock is in minutes since midnight, here 1410, unlike the timetable, which holds hours
    // and minutes as digits.
    DeparturePages.SearchClock = 23 * 60 + 30;
    Scheduled(7, "KSEA", "KGEG", 4, 2345);   // too large a class
    Scheduled(9, "KPDX", "KSEA", 1, 2345);   // from elsewhere
    Scheduled(12, "KSEA", "KPDX", 2, 610);
    Scheduled(14, "KSEA", "KBOI", 3, 900);
    Render(12);
    EXPECT_NE(Find("at current time of 2330L"), nullptr);
    const DisplayItem* next = Find("Next flight: 12 to KPDX at 6:10L");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->row, 5);
    // A later one today comes first.
    Scheduled(15, "KSEA", "KLAX", 0, 2350);
    Render(12);
    EXPECT_NE(Find("Next flight: 15 to KLAX at 23:50L"), nullptr);
    EXPECT_EQ(EnabledKeys(), "9 10");
}

// The text depends on how far the search got: an empty timetable, entries from other airports
// only, or entries from here that need a larger class. The advice in row 8 depends separately on
// whether the airline flies charters.
TEST_F(PlanPagesTest, NoFlightTextsSayWhatTheScheduleLacks) {
    struct Case {
        int entries;   // 0 none, 1 from elsewhere only, 2 from here for another class
        int charter;
        const char* row5;
        const char* row6;
        const char* row8;
    } cases[] = {
        {0, 1, "No Scheduled flights available.", nullptr, "or you may reset and try again to"},
        {1, 0, "No scheduled flights from KSEA.", nullptr, "or try a time nearer departure time"},
        {2, 1, "No scheduled flights are available", "for a B738 type aircraft", "or you may reset and try again to"},
    };
    for (const Case& c : cases) {
        Schedule.Count = 0;
        if (c.entries == 1) Scheduled(9, "KPDX", "KSEA", 1, 900);
        if (c.entries == 2) Scheduled(7, "KSEA", "KGEG", 4, 900);
        // Both charter settings move together, so the cases cover charters fully on or fully off
        // and say nothing about one set without the other.
        Airline.CharterPct = Airline.CharterMax = c.charter;
        Render(12);
        EXPECT_NE(Find(c.row5), nullptr) << c.row5;
        // A null row 6 means the case makes no claim about that row; it does not check that the
        // row is empty.
        if (c.row6) {
            EXPECT_EQ(Find(c.row6)->row, 6);
        }
        ASSERT_NE(Find(c.row8), nullptr) << c.row8;
        EXPECT_EQ(Find(c.row8)->row, 8);
    }
}

// After the full page, the steps change one setting after another without resetting, so each
// Render builds on the earlier ones. The ferry flag, for example, is still set at the last step.
TEST_F(PlanPagesTest, FlightReviewOffersTheLoadsAndComputesTheAdjustedEstimate) {
    EXPECT_EQ(Render(13), " 0 14  1 |Flight Review|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2  1  0 |Flight : 101|\n"
                          " 3  1  0 |From   : KSEA|\n"
                          " 3 20  0 |Heading: 172|\n"
                          " 4  1  0 |To     : KPDX|\n"
                          " 4 20  0 |Dist   : 114|\n"
                          " 5  1  0 |ALT    :|\n"
                          " 5 10  0 |KBFI|\n"
                          " 5 20  0 |Speed  : 450KT|\n"
                          " 6  1  0 |Payld  : 24000LB|\n"
                          " 6 20  0 |Est IN :  0:55|\n"
                          " 7  1  0 |Fuel   : 12000LB|\n"
                          " 7 20  0 |Adjstd :  0:44|\n"
                          " 8  1  0 |Flags  : 120 PAX|\n"
                          "11  1  2 |F2=Manual Load|\n"
                          "10 29  2 |F5=KPDX Wx|\n"
                          "10 17  2 |F3=Revise|\n"
                          "11 17  2 |F4=Manifest F9=Return|\n");
    // The adjusted time is kept in the page state as well as shown. 44 is what CalcAdjustedTime
    // gives for the fixture's 114 miles, 25 taxi minutes, 17000 feet and no wind.
    EXPECT_EQ(CommPages.AdjustedEte, 44);
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 9 10");
    // Normal loading needs the simulator and the airline's leave.
    SimLink.Connected = 1;
    Airline.LoadWhat = 1;
    CommPages.ReviewDepartureWeather = 1;
    Render(13);
    EXPECT_NE(Find("F1=Normal Load"), nullptr);
    EXPECT_NE(Find("F5=KSEA Wx"), nullptr);
    // Winds already in the block: the block stands.
    CurrentFlight.WindCalc = 1;
    Render(13);
    EXPECT_NE(Find("Adjstd :  0:55"), nullptr);
    // A ferry flight only proceeds.
    Monitor.FerryFlight = 1;
    Render(13);
    EXPECT_NE(Find("F1=Proceed"), nullptr);
    EXPECT_EQ(Find("F2=Manual Load"), nullptr);
    // An aircraft without a climb rate keeps the block instead of dividing by zero.
    CurrentFlight.WindCalc = 0;
    // WindCalc had to go back to 0 first. Otherwise the block of 55 would be shown for that reason
    // and the zero climb rate would not be tested.
    Aircraft.ClimbRate = 0;
    Render(13);
    EXPECT_NE(Find("Adjstd :  0:55"), nullptr);
}

// F9 does not leave the review at once but opens page 68. There F9 goes back to the review and F1
// confirms the exit, so both answers are tried in turn.
TEST_F(PlanPagesTest, FlightReviewReturnsThroughTheExitConfirmationAndFetchesTheNamedWeather) {
    // With an offer in the table the confirmed exit has the list on page 11 to go back to.
    LegTable.Count = 1;
    Render(13);
    D(9);
    EXPECT_EQ(Pages.PageId, 68);
    EXPECT_NE(Find("Confirm Exit from Page 13"), nullptr);
    D(9);
    EXPECT_EQ(Pages.PageId, 13);
    D(9);
    D(1);
    EXPECT_EQ(Pages.PageId, 11) << "back to the offered flights";
    fixture::FlightToPortland();   // leaving put the working record back

    struct Case {
        int departure;
        const char* trace;   // the flight page's fetch of the destination (F8) or departure (F7)
    } cases[] = {{0, "13:F8-"}, {1, "13:F7-"}};
    // F5 fetches the weather of the airport that its label names and then switches the label to
    // the other one. The flag is set by hand in each case, so the two cases do not depend on each
    // other.
    for (const Case& c : cases) {
        CommPages.ReviewDepartureWeather = c.departure;
        Render(13);
        D(5);
        EXPECT_EQ(Pages.PageId, 38) << c.trace;
        EXPECT_EQ(DeviceShell.PreviousPage, 13);
        // The log shows which fetch ran; the page number alone could not, since both cases end on
        // page 38.
        EXPECT_NE(LogText().find(c.trace), std::string::npos) << LogText();
        EXPECT_EQ(CommPages.ReviewDepartureWeather, 1 - c.departure) << "the next F5 names the other airport";
    }
    // The last case began with the departure, so the switch has brought the destination back.
    Render(13);
    EXPECT_NE(Find("F5=KPDX Wx"), nullptr);
}

// The second case adds a wind of 20 to the first and still gives 44, while the last shows that an
// all-zero flight gives one minute and not zero. A climb speed of zero gives -1 in place of a
// time, so callers have to test for it before showing the result.
TEST_F(PlanPagesTest, AdjustedTimeFollowsItsIntegerSteps) {
    struct Case {
        int distance, ground, altitude, wind, minutes;
    } cases[] = {{114, 25, 17000, 0, 44}, {114, 25, 17000, 20, 44}, {500, 20, 35000, -30, 103}, {0, 0, 0, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(qorm::CalcAdjustedTime(c.distance, c.ground, c.altitude, c.wind), c.minutes) << c.distance;
    Aircraft.ClimbSpeed = 0;
    EXPECT_EQ(qorm::CalcAdjustedTime(114, 25, 17000, 0), -1);
}

// Drawing page 14 also writes to the working flight: it looks up both airports, replaces the
// distance and computes the smallest and largest block. The keys follow from where the block lies
// between the two.
TEST_F(PlanPagesTest, BlockTimeRevisionOffersOnlyWhatTheLimitsAllow) {
    Render(14);
    const FlightInputs& f = CurrentFlight;
    EXPECT_EQ(f.TaxiMinutes, 25);
    // The fixture put in 114; the page replaced it with the distance computed from the two
    // airports' coordinates.
    EXPECT_EQ(f.Distance, 112);
    EXPECT_EQ(f.DepartureIndex, 0);
    EXPECT_EQ(f.DestinationIndex, 1);
    // The limits must differ, or the cases for the minimum, the middle and the maximum would fall
    // together.
    ASSERT_GT(f.MaxEte, f.MinEte);
    struct Case {
        int block;   // 0: the minimum, 1: between, 2: the maximum
        bool down, up;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    // The limits are copied because the Render calls in the loop compute them again.
    const int low = f.MinEte, high = f.MaxEte;
    for (const Case& c : cases) {
        CurrentFlight.BlockTime = c.block == 0 ? low : (c.block == 2 ? high : (low + high) / 2);
        Render(14);
        EXPECT_EQ(Find("F1=Decrease") != nullptr, c.down) << c.block;
        EXPECT_EQ(Find("F2=Increase") != nullptr, c.up) << c.block;
        EXPECT_EQ(qorm::KeyEnableFlags[1], c.down ? 1 : 0);
        EXPECT_EQ(qorm::KeyEnableFlags[2], c.up ? 1 : 0);
    }
    // A minimum computed below zero shows as 0:00.
    Aircraft.ClimbRate = 100;
    Aircraft.CruiseSpeed = 50;
    CurrentFlight.BlockTime = 30;
    Render(14);
    EXPECT_EQ(CurrentFlight.MinEte, 0);
    const std::string line = Texts();
    EXPECT_NE(line.find("Minimum Block: 0:00, Maximum:"), std::string::npos) << line;
}

// The limit is held in minutes: 150 is divided into 2 hours and 30 minutes for row 8.
TEST_F(PlanPagesTest, TimeConstraintShowsTheLimitInPlainText) {
    scpy(Airline.Name, sizeof Airline.Name, "Cascadia");
    DeparturePages.FlightTimeLimit = 150;
    EXPECT_EQ(Render(15), " 0 13  1 |Time Constraint|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2  1  0 |The Cascadia flights presented on your|\n"
                          " 3  1  0 |selection list are limited by the time|\n"
                          " 4  1  0 |constraint below, which you can change.|\n"
                          " 6  1  0 |Maximum duration of selected flights:|\n"
                          " 8 17  0 |2H 30M|\n"
                          "10  1  2 |F1=Decrease|\n"
                          "11  1  2 |F2=Increase|\n"
                          "10 22  2 |F3=Accept|\n"
                          "11 22  2 |F9=Cancel|\n");
    EXPECT_EQ(EnabledKeys(), "1 2 3 9 10");
    EXPECT_EQ(qorm::PageRefreshFlag, 0);
}

// Goes through the keys of pages 53, 14 and 54 as a pilot would. The working flight and the open
// flight's ETE are compared at each stage, because only an accepted change may reach both.
TEST_F(PlanPagesTest, ReviseFlightChangesTheBlockTimeAndTheAlternateInPlace) {
    // A reference, so the checks below see what the key handlers have just written.
    FlightInputs& f = CurrentFlight;
    Aircraft.WindAllowance = 200;   // limits wide enough to step in
    // Both start at 55, so that a later difference between them, or none, is due to the keys.
    f.BlockTime = OpenFlight.ETE = 55;
    OpenFlight.GateNumber = 7;
    DeviceShell.PreviousPage = 13;
    Render(53);
    D(3);
    ASSERT_EQ(Pages.PageId, 14);
    ASSERT_LT(f.MinEte, 50) << f.MinEte;
    ASSERT_GT(f.MaxEte, 60) << f.MaxEte;
    // Five minutes a step, never past the limits.
    D(1);
    EXPECT_EQ(f.BlockTime, 50);
    // The loop ends when the page turns the key off; the count of 40 only stops the test from
    // hanging if that never happens. The last step is cut short at the limit, so the block equals
    // the minimum even when that is not a multiple of five away.
    for (int i = 0; i < 40 && qorm::KeyEnableFlags[1]; ++i) D(1);
    EXPECT_EQ(f.BlockTime, f.MinEte);
    EXPECT_EQ(Find("F1=Decrease"), nullptr);
    for (int i = 0; i < 80 && qorm::KeyEnableFlags[2]; ++i) D(2);
    EXPECT_EQ(f.BlockTime, f.MaxEte);
    // Reset puts back the block the revision began with; cancel leaves it.
    D(3);
    EXPECT_EQ(f.BlockTime, 55);
    // One step up makes 60, so the 55 found after F9 shows that cancel undid a real change.
    D(2);
    D(9);
    EXPECT_EQ(Pages.PageId, 53);
    EXPECT_EQ(f.BlockTime, 55);
    EXPECT_EQ(OpenFlight.ETE, 55);
    // Accept takes it.
    D(3);
    D(2);
    D(4);
    EXPECT_EQ(Pages.PageId, 53);
    // F4 takes the new block into the working flight and the open flight alike; the page then
    // writes 60 minutes as 1:00.
    EXPECT_EQ(f.BlockTime, 60);
    EXPECT_EQ(OpenFlight.ETE, 60);
    EXPECT_NE(Find("Block :  1:00"), nullptr);

    // A new alternate starts from the current one and keeps the gate.
    D(2);
    ASSERT_EQ(Pages.PageId, 54);
    EXPECT_NE(Find("New Alternate"), nullptr);
    EXPECT_NE(Find("KBFI"), nullptr);
    for (char c : std::string("KPDX")) qorm::CommKey(c);
    qorm::CommKey(qorm::KeyEnter);
    EXPECT_EQ(Pages.PageId, 53);
    EXPECT_STREQ(f.Alternate, "KPDX");
    // The index has to follow the text; 1 is KPDX's row in the fixture table.
    EXPECT_EQ(f.AlternateIndex, 1);
    EXPECT_EQ(OpenFlight.GateNumber, 7);
    EXPECT_NE(Find("To    : KPDX (ALT: KPDX)"), nullptr);
    // An unknown airport stays on the entry page; F8 at its start goes back.
    D(2);
    for (char c : std::string("QQQQ")) qorm::CommKey(c);
    qorm::CommKey(qorm::KeyEnter);
    EXPECT_EQ(Pages.PageId, 54);
    EXPECT_STREQ(f.Alternate, "KPDX");
    // Four letters leave the cursor on index 3. Three presses step it back to 0 and the fourth,
    // with nothing left to erase, leaves the page.
    for (int i = 0; i < 4; ++i) D(8);
    EXPECT_EQ(Pages.PageId, 53);
    // Proceed goes back to the review.
    D(1);
    EXPECT_EQ(Pages.PageId, 13);
}

// Hours left are the airline's 24 drop hours less the hours since departure: 24 - 17 = 7 and 24 -
// 3 = 21. The first gets a second item on the same row in the warning colour; the other does not.
// Flight 103 has status 1 and is not listed.
TEST_F(PlanPagesTest, CommitmentsShowHoursLeftAndMarkTheUrgentOnes) {
    Airline.DropHours = 24;
    struct Row {
        int logno;
        int hoursAgo;
        int status;
    } rows[] = {{101, 17, 0}, {102, 3, 0}, {103, 1, 1}};
    Logbook.Count = 3;
    for (int i = 0; i < 3; ++i) {
        FlightRecord& r = Logbook.Records[i];
        r.Logno = rows[i].logno;
        r.Status = static_cast<int8_t>(rows[i].status);
        scpy(r.SRC, sizeof r.SRC, "KSEA");
        scpy(r.DST, sizeof r.DST, "KPDX");
        scpy(r.ACType, sizeof r.ACType, "B738");
        scpy(r.ACID, sizeof r.ACID, "N801CC-LONG-REGN");
        r.OutYear = 2024;
        // Day 155 of 2024 is 3 June, the date on the test clock.
        r.OutDay = 155;
        // For the first row this gives 14 - 17 = -3, which stands for 21:20 the day before. The
        // reckoning of hours has to take a negative hour as it is.
        r.OutHour = static_cast<int16_t>(14 - rows[i].hoursAgo);
        r.LogOutMin = 20;
    }
    Render(6);
    const std::string all = Items();
    // The mark lies exactly over the digits: the hours begin 15 characters into a line that starts
    // at column 1, hence column 16.
    EXPECT_NE(all.find(" 3  1  0 | 101 KSEA KPDX    7 B738-N801CC-LONG-RE|\n 3 16  1 |   7|\n"), std::string::npos)
        << all;
    EXPECT_NE(all.find(" 4  1  0 | 102 KSEA KPDX   21 B738-N801CC-LONG-RE|\n"), std::string::npos) << all;
    // No item at column 16 of row 4 means that 21 hours is not yet marked.
    EXPECT_EQ(all.find(" 4 16"), std::string::npos);
    EXPECT_EQ(all.find("103"), std::string::npos);
}

// Turns numeric codes and scaled values into words and figures: reliability 985 becomes 98.5, and
// a burn of 91 a minute becomes 5460PPH.
TEST_F(PlanPagesTest, CharacteristicsListTheAircraft) {
    Render(39);
    EXPECT_EQ(qorm::ScreenNumber, 39);
    EXPECT_EQ(EnabledKeys(), "9");
    struct Case {
        int row, column, colour;
        const char* text;
    } cases[] = {{0, 5, 1, "B738 Aircraft Characteristics"}, {2, 16, 1, "Large"}, {9, 16, 1, "98.5"},
                 {8, 16, 1, "No"}, {5, 33, 1, "Jet"}, {8, 33, 1, "5460PPH"}, {11, 26, 2, "F9=Return"}};
    for (const Case& c : cases) {
        const DisplayItem* it = Find(c.text);
        ASSERT_NE(it, nullptr) << c.text;
        EXPECT_EQ(it->row, c.row) << c.text;
        EXPECT_EQ(it->column, c.column) << c.text;
        EXPECT_EQ(it->colour, c.colour) << c.text;
    }
    // Class 9 has no name of its own and is shown as Medium, so an odd value still gives a text.
    Plane.PlaneVolumeClass = 9;
    Plane.PlaneFuelType = 60;
    Render(39);
    EXPECT_NE(Find("Medium"), nullptr);
    EXPECT_NE(Find("Avgas"), nullptr);
}

// The two limits have different colours: 4000 miles against a range of 3600 turns the line white,
// while 60000 pounds of fuel against tanks of 46000 turns it red.
TEST_F(PlanPagesTest, ReviseFlightColoursWhatExceedsTheAircraft) {
    Render(53);
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 9 10");
    EXPECT_EQ(Find("To    : KPDX (ALT: KBFI)")->colour, ColourGreen);
    CurrentFlight.Distance = 4000;
    CurrentFlight.Fuel = 60000;
    Render(53);
    EXPECT_EQ(Find("Dist  : 4000NM")->colour, ColourWhite);
    EXPECT_EQ(Find("Payld : 24000LB (Fuel 60000LB)")->colour, ColourRed);
    // Fuel within the tanks but over the gross weight is red too.
    CurrentFlight.Fuel = 40000;
    // 91300 empty, 50000 payload and 40000 fuel make 181300, above the gross limit of 174200,
    // although the fuel alone fits.
    CurrentFlight.Payload = 50000;
    Render(53);
    EXPECT_EQ(Find("Payld : 50000LB (Fuel 40000LB)")->colour, ColourRed);
    // A convertible aircraft may switch the flight's type.
    Plane.PlaneConfigType = 0;
    OpenFlight.Type = 1;
    Render(53);
    EXPECT_EQ(Find("F5=Passenger Flt")->column, 27);
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 9 10");
    // The aircraft is still convertible here, so it is the airline's setting that removes the key.
    Airline.Specialization = 1;
    Render(53);
    EXPECT_EQ(Find("F5=Passenger Flt"), nullptr);
}

// Mode 1 asks for a destination, called Set for a ferry flight and New otherwise; mode 2 asks for
// an alternate. Positions not yet filled are drawn as underscores, with the marker on the row
// below.
TEST_F(PlanPagesTest, AirportEntryShowsTheFieldTheCursorAndTheGroups) {
    DeparturePages.SelectAirportMode = 1;
    Monitor.FerryFlight = 1;
    EXPECT_EQ(Render(54), " 0 13  1 |Set Destination|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2 18  1 |____|\n"
                          " 3 18  3 |^   |\n"
                          " 5 11  1 |Enter Airport ICAO|\n"
                          " 6  5  1 |Using the Function Keys Below|\n"
                          " 9  2  2 |F1=ABCDEF|\n"
                          "10  2  2 |F2=GHIJKL|\n"
                          "11  2  2 |F3=MNOPQR|\n"
                          " 9 14  2 |F4=STUVWX|\n"
                          "10 14  2 |F5=YZ +-*|\n"
                          "11 14  2 |F6=012345|\n"
                          " 9 26  2 |F7=6789/=|\n"
                          "10 26  2 |F8=Cancel|\n"
                          "11 26  2 |F9=Next|\n");
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 6 7 8 9");
    Monitor.FerryFlight = 0;
    Render(54);
    EXPECT_NE(Find("New Destination"), nullptr);
    DeparturePages.SelectAirportMode = 2;
    Render(54);
    EXPECT_NE(Find("New Alternate"), nullptr);
    // Typed to the last position.
    scpy(qorm::EntryField.Text, sizeof qorm::EntryField.Text, "KP X");
    // The last index of a four-letter code. Here F9 finishes instead of moving on, and away from
    // index 0 F8 erases instead of cancelling.
    qorm::EntryField.Cursor = 3;
    Render(54);
    EXPECT_NE(Find("KP_X"), nullptr);
    EXPECT_NE(Find("   ^"), nullptr);
    EXPECT_NE(Find("F8=Backspace"), nullptr);
    EXPECT_NE(Find("F9=Done!"), nullptr);
}

// Pressing the same group key again moves on to its next character, so two presses of F1 give B.
// The cursor stays where it is until F9 moves it.
TEST_F(PlanPagesTest, EntryKeysStepThroughGroupsAndPositions) {
    DeparturePages.SelectAirportMode = 3;
    Render(54);
    D(1);
    D(1);
    EXPECT_EQ(std::string(qorm::EntryField.Text, 1), "B");
    D(3);   // another group starts at its first character
    EXPECT_EQ(std::string(qorm::EntryField.Text, 1), "M");
    D(9);
    EXPECT_EQ(qorm::EntryField.Cursor, 1);
    D(8);
    EXPECT_EQ(qorm::EntryField.Cursor, 0);
    EXPECT_EQ(Pages.PageId, 54);
}

// The cursor stops at index 3, so a fifth letter overwrites the fourth: KPDX followed by Y becomes
// KPDY.
TEST_F(PlanPagesTest, TypingFiveCharactersLeavesTheLastInTheFourthPosition) {
    SetPage(54);
    for (char c : std::string("KPDXY")) qorm::CommKey(c);
    EXPECT_STREQ(qorm::EntryField.Text, "KPDY");
    EXPECT_EQ(qorm::EntryField.Cursor, 3);
    EXPECT_NE(Find("KPDY"), nullptr);
    // The right arrow at the fourth position does nothing.
    qorm::CommKey(qorm::KeyRight);
    EXPECT_EQ(Pages.PageId, 54);
    EXPECT_EQ(qorm::EntryField.Cursor, 3);
    // Backspace steps back.
    qorm::CommKey(qorm::KeyBackspace);
    EXPECT_EQ(qorm::EntryField.Cursor, 2);
    qorm::CommKey(qorm::KeyRight);
    EXPECT_EQ(qorm::EntryField.Cursor, 3);
    // Other pages take no characters.
    SetPage(10);
    qorm::CommKey('Z');
    // Besides the ignored Z this shows that the backspace above took the Y away; moving right
    // again did not bring it back.
    EXPECT_STREQ(qorm::EntryField.Text, "KPD");
}

TEST_F(PlanPagesTest, EnterMovesToTheFourthPositionAndFinishes) {
    DeparturePages.SelectAirportMode = 3;
    DeviceShell.SecondReturnPage = 10;
    SetPage(54);
    for (char c : std::string("KPDX")) qorm::CommKey(c);
    // Puts the cursor back into the middle of a complete code, so that Enter has to go to the last
    // position itself before it can finish.
    qorm::EntryField.Cursor = 1;
    qorm::CommKey(qorm::KeyEnter);
    EXPECT_STREQ(DeparturePages.SelectedAirportText, "KPDX");
    EXPECT_NE(Pages.PageId, 54);
}

// Equal distances keep their order in the table: K002 comes before K006 at 0 and K004 before K008
// at 1. Ten airports compete for seven keys, so those at 4, 5 and 6 miles drop out.
TEST_F(PlanPagesTest, SelectLocationListsSevenNearestFirst) {
    const int distances[10] = {5, 3, 0, 4, 1, 2, 0, 6, 1, 3};
    CurrentAirport.NearbyCount = 10;
    for (int i = 0; i < 10; ++i) {
        NearbyAirport& n = CurrentAirport.Nearby[i];
        std::snprintf(n.Icao, sizeof n.Icao, "K%03d", i);
        std::snprintf(n.Name, sizeof n.Name, "Field %d", i);
        n.Distance = distances[i];
    }
    EXPECT_EQ(Render(67), " 0 13  1 |Select Location|\n"
                          " 0  1  0 |03-JUN-24|\n"
                          " 0 31  0 |14:20Z|\n"
                          " 2  2  0 |F1: K002  0 Field 2|\n"
                          " 3  2  0 |F2: K006  0 Field 6|\n"
                          " 4  2  0 |F3: K004  1 Field 4|\n"
                          " 5  2  0 |F4: K008  1 Field 8|\n"
                          " 6  2  0 |F5: K005  2 Field 5|\n"
                          " 7  2  0 |F6: K001  3 Field 1|\n"
                          " 8  2  0 |F7: K009  3 Field 9|\n"
                          "11  4  2 |F1-F7=Select Airport   F9=Return|\n");
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 5 6 7 9");
    // The code is the number of the key that selects the airport, counted from 1; 0 marks one that
    // is not on the list. The nearby table itself stays in its own order.
    EXPECT_EQ(CurrentAirport.Nearby[2].ListCode, 1);
    EXPECT_EQ(CurrentAirport.Nearby[9].ListCode, 7);
    EXPECT_EQ(CurrentAirport.Nearby[3].ListCode, 0);
    // F4 takes the fourth listed.
    D(4);
    EXPECT_STREQ(AirportSelect.ChosenIcao, "K008");
}

} // namespace
