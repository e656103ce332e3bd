// The career judged from the logbook: milestones, awards, concerns and the
// balance, and the linear walk against the straight one.
#include "engine/admin/careerevents.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "tests/engine/admin/career_logbook.h"
#include "tests/engine/monitor/clean_record.h"

namespace {

// Tests fill the global Logbook through Add, set Options and Airline as needed, then call
// CareerEvents and read the results back from CareerEventList and PilotTotals. All of this state
// is global, so SetUp clears it before each test, and a test that loops over cases has to empty
// the logbook itself at the start of a round.
class CareerEventsTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetCareerState();
        ResetLogbookState();
        ResetAirlineState();
        ResetOptions();
        std::strcpy(Airline.Name, "Cascade Air");
        for (int i = 0; i < PayLevelCount; ++i) {
            PayLevelTable[i].Pay = 20 + 5 * i;
            std::snprintf(PayLevelTable[i].Name, sizeof PayLevelTable[i].Name, "Grade %d", i + 1);
        }
        Pilots.CurrentId = 7;
        Logbook.Count = 0;
        Options.NiceLandingRates[0] = 0;
        Options.NiceLandingRates[1] = 300;
    }
    // A clean closed flight of pilot 7 on day |day| of 2024.
    static FlightRecord Flight(int day, int minutes = 60) {
        // The flight number comes from the count of records already held, so the first is 100 and
        // the next 101. Add a flight before building another, or both carry the same number; the
        // milestone test finds its second flight as 101.
        FlightRecord r = CleanFlightRecord(100 + Logbook.Count, minutes);
        r.OutYear = 2024;
        r.OutDay = static_cast<int16_t>(day);
        r.OutHour = 9;
        return r;
    }
    static int Add(const FlightRecord& r) {
        Logbook.Records[Logbook.Count] = r;
        return Logbook.Count++;
    }
    // Joins text and points, as in "... (+10) =10", so that comparing two lists also checks the
    // Points field and not just the figure in the wording.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (int i = 0; i < CareerEventList.Count; ++i)
            out.push_back(std::string(CareerEventList.Entries[i].Text) + " =" +
                          std::to_string(CareerEventList.Entries[i].Points));
        return out;
    }
    // Counts the entries that contain the part anywhere in their text, so an expected 1 also rules
    // out a duplicate and an expected 0 rules out that wording altogether.
    static int Matching(const char* part) {
        int n = 0;
        for (int i = 0; i < CareerEventList.Count; ++i)
            if (std::strstr(CareerEventList.Entries[i].Text, part)) ++n;
        return n;
    }
    static std::string Dump() {
        std::string s;
        for (const std::string& e : Entries()) s += e + "\n";
        return s;
    }
};

TEST_F(CareerEventsTest, NoClosedFlightGivesAnEmptyListAndZero) {
    EXPECT_EQ(CareerEvents(0), 0);
    EXPECT_EQ(CareerEventList.Count, 0);
    // An open flight of the pilot and a closed flight of another are both passed over, so two
    // records still give the result of an empty logbook.
    FlightRecord open = Flight(10);
    open.Status = 0;
    Add(open);
    FlightRecord other = Flight(11);
    other.PilotNo = 8;
    Add(other);
    EXPECT_EQ(CareerEvents(Logbook.Count), 0);
    EXPECT_EQ(CareerEventList.Count, 0);
}

TEST_F(CareerEventsTest, FirstFlightOfSixtyHoursGivesTheFiftyHourMilestone) {
    Add(Flight(10, 60 * 60));
    const int balance = CareerEvents(Logbook.Count);
    ASSERT_GE(CareerEventList.Count, 2) << Dump();
    EXPECT_STREQ(CareerEventList.Entries[0].Text, "10-JAN-24 Flight 100 - First Flight with Cascade Air. (+10)")
        << Dump();
    EXPECT_EQ(Matching("Flown 50 hours. (+5)"), 1) << Dump();
    EXPECT_EQ(Matching("Flown 100 hours"), 0) << Dump();
    // The returned balance has to equal the sum of the listed points, so a rule may not change it
    // without leaving an entry.
    int sum = 0;
    for (int i = 0; i < CareerEventList.Count; ++i) sum += CareerEventList.Entries[i].Points;
    EXPECT_EQ(balance, sum);
}

TEST_F(CareerEventsTest, HourMilestonesPassedByOneFlight) {
    struct Case {
        int beforeMinutes, flightMinutes;
        std::vector<std::string> milestones;
    };
    // A flight earns the marks that lie between the hours before it and the hours after it, in
    // rising order: 40 + 220 = 260 passes 50, 100 and 250, while 980 + 30 = 1010 passes just 1000.
    const Case cases[] = {
        {980 * 60, 30 * 60, {"Flown 1000 hours. (+100)"}},
        {40 * 60, 220 * 60, {"Flown 50 hours. (+5)", "Flown 100 hours. (+10)", "Flown 250 hours. (+25)"}},
        {50 * 60, 30, {}},   // 50 already reached by the flight before
    };
    for (const Case& c : cases) {
        ResetLogbookState();
        Logbook.Count = 0;
        Add(Flight(10, c.beforeMinutes));
        Add(Flight(11, c.flightMinutes));
        CareerEvents(Logbook.Count);
        std::vector<std::string> second;
        // Keeps the milestones of the second flight, since the first may earn its own. The inner
        // strstr cuts off the date and flight number to leave the text in the form the cases use.
        for (int i = 0; i < CareerEventList.Count; ++i)
            if (std::strstr(CareerEventList.Entries[i].Text, "Flight 101 - Flown"))
                second.push_back(std::strstr(CareerEventList.Entries[i].Text, "Flown"));
        EXPECT_EQ(second, c.milestones) << c.beforeMinutes << "\n" << Dump();
    }
}

TEST_F(CareerEventsTest, BusyBeaverCountsRunsOfSevenDays) {
    struct Case {
        std::vector<int> days;
        int beavers;
    };
    // A run is counted in flights on the same or the next day: seven flights on days 1 to 6, with
    // day 3 twice, earn the award, while days 5 to 9 after the gap make just five. Fourteen days
    // in a row earn it twice.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 1},
        {{1, 2, 3, 4, 5, 6}, 0},
        {{1, 2, 3, 3, 4, 5, 6}, 1},                       // two on one day extend the run
        {{1, 2, 3, 5, 6, 7, 8, 9}, 0},                    // a gap starts it again
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 2},
    };
    for (const Case& c : cases) {
        ResetLogbookState();
        Logbook.Count = 0;
        for (int day : c.days) Add(Flight(day));
        CareerEvents(Logbook.Count);
        if (c.beavers == 0) {
            EXPECT_EQ(Matching("Busy Beaver"), 0) << Dump();
        } else if (c.beavers == 1) {
            EXPECT_EQ(Matching("Special Award: Busy Beaver - At least one flight flown per day across a seven-day "
                               "period: (+100)"),
                      1)
                << Dump();
        } else {
            // This branch takes any count above one, but its text is fixed at 2 times and 2 * 100
            // points, so a case with three awards would need a text of its own.
            EXPECT_EQ(Matching("Busy Beaver - 2 times with at least one flight flown per day across a seven-day "
                               "period: (+200)"),
                      1)
                << Dump();
        }
    }
}

TEST_F(CareerEventsTest, BusyBeaverRunCrossesTheYearEnd) {
    // 2024 is a leap year and day 366 is its last, so five flights up to it and two on the first
    // days of 2025 make seven days in a row, although the day number falls from 366 to 1.
    for (int day = 362; day <= 366; ++day) Add(Flight(day));
    for (int day = 1; day <= 2; ++day) {
        FlightRecord r = Flight(day);
        r.OutYear = 2025;
        Add(r);
    }
    CareerEvents(Logbook.Count);
    EXPECT_EQ(Matching("Busy Beaver - At least one"), 1) << Dump();
}

TEST_F(CareerEventsTest, InsultsOnlyWhenAllowed) {
    for (int allow : {0, 1}) {
        ResetLogbookState();
        Logbook.Count = 0;
        Options.AllowInsults = allow;
        for (int i = 0; i < 6; ++i) {
            FlightRecord r = Flight(10 + 2 * i);
            std::strcpy(r.Code, "XX");
            Add(r);
        }
        CareerEvents(Logbook.Count);
        EXPECT_EQ(Matching("You are at risk of dismissal due to your accidents / near-accidents. (-600)"), 1)
            << Dump();
        // The insult is the one entry of -1; the day of the year picks its text.
        int insults = 0;
        for (int i = 0; i < CareerEventList.Count; ++i) insults += CareerEventList.Entries[i].Points == -1;
        EXPECT_EQ(insults, allow) << Dump();
    }
}

TEST_F(CareerEventsTest, PunctualityOnlyAboveLevelZero) {
    // 5 hours keep the pilot at level index 0; 40 hours lift it.
    for (int minutes : {60, 480}) {
        ResetLogbookState();
        Logbook.Count = 0;
        for (int i = 0; i < 5; ++i) Add(Flight(10 + 3 * i, minutes));
        CareerEvents(Logbook.Count);
        if (minutes == 60) {
            EXPECT_EQ(PilotTotals.Level, 0);
            EXPECT_EQ(Matching("Punctuality"), 0) << Dump();
            EXPECT_EQ(Matching("On-time"), 0) << Dump();
        } else {
            EXPECT_GT(PilotTotals.Level, 0);
            EXPECT_EQ(Matching("Special Award: Punctuality - On time every time!  Congratulations! (+150)"), 1)
                << Dump();
        }
    }
}

TEST_F(CareerEventsTest, LateFlightsGiveTheOnTimePercentage) {
    for (int i = 0; i < 10; ++i) {
        FlightRecord r = Flight(10 + 3 * i, 240);
        // Changes the flown time alone and leaves the plan at 240, so 6 of 10 flights are on time.
        // The total is 4 * 5 + 6 * 4 = 44 hours, which lifts the pilot above level 0, where
        // punctuality is judged.
        if (i < 4) r.Minutes = 300;   // 60 late on a 240-minute plan
        Add(r);
    }
    CareerEvents(Logbook.Count);
    ASSERT_GT(PilotTotals.Level, 0);
    EXPECT_EQ(Matching("Your On-time percentage is low at 60 percent and needs to be improved. (-40)"), 1) << Dump();
    EXPECT_EQ(Matching("Special Award: Punctuality"), 0) << Dump();
}

TEST_F(CareerEventsTest, ClockWatcherCountsArrivalsInsideTheWindow) {
    Airline.ScoreLocal = 1;
    struct Case {
        int bonus;
        int flights;    // of arrivals 0, 2, 3, 6 and 11 minutes off 14:00; 23:58 for 00:01 counts as a day off
    };
    // A larger setting widens the window: 1 takes in the arrivals 0 and 2 minutes off, 2 adds the
    // one 3 minutes off, and 3 the one 6 minutes off. The arrival 11 minutes off stays outside
    // even at 7.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {7, 4}};
    for (const Case& c : cases) {
        ResetLogbookState();
        Logbook.Count = 0;
        Options.EnableArrivalBonus = c.bonus;
        // A row holds the scheduled time as hours * 100 + minutes, then the actual hour and
        // minute. 13:57 is three minutes early and counts as it would if late; the last row is
        // planned for 00:01.
        const int arrivals[][3] = {{1400, 14, 0}, {1400, 14, 2}, {1400, 13, 57}, {1400, 14, 6}, {1400, 14, 11},
                                   {1, 23, 58}};
        for (const auto& a : arrivals) {
            FlightRecord r = Flight(10 + Logbook.Count * 2);
            r.Arrival = static_cast<int16_t>(a[0]);
            r.InHourLocal = static_cast<int16_t>(a[1]);
            r.InMinLocal = static_cast<int16_t>(a[2]);
            Add(r);
        }
        CareerEvents(Logbook.Count);
        if (c.flights == 0) {
            EXPECT_EQ(Matching("Clock Watcher"), 0) << Dump();
        } else {
            char text[160];
            // The award is worth 5 points a flight on top of 45, so 2 flights give 55 and 4 give
            // 65.
            std::snprintf(text, sizeof text,
                          "Special Award: Clock Watcher - On time with scheduled arrival on %d flights. (+%d)",
                          c.flights, 5 * c.flights + 45);
            EXPECT_EQ(Matching(text), 1) << c.bonus << "\n" << Dump();
        }
    }
}

TEST_F(CareerEventsTest, PassengerSatisfactionStartsAfreshAtAnOnTimeArrival) {
    Airline.ScoreLocal = 1;
    Options.EnableArrivalBonus = 1;
    struct Case {
        const char* what;
        int flights;            // passenger flights of 240 minutes
        int praised;            // the first ones praised
        int onTime;             // index of the flight arriving on time, -1 none
        const char* entry;
    };
    // An on-time arrival drops the praise gathered so far, that flight's own included. At index
    // 19, the last of twenty, nothing is left and the figure is 50%; at index 9 the ten praised
    // flights after it still bring it over 88%, though for 161 points and not 170.
    const Case cases[] = {
        {"all praised", 20, 20, -1, "Special Award: Passenger Satisfaction at over 88% percent! (+170)"},
        {"an on-time arrival after the praise", 20, 3, 19, "Special Award: Passenger Satisfaction at 50% percent. (+61)"},
        {"the on-time flight's own praise goes too", 20, 20, 19,
         "Special Award: Passenger Satisfaction at 50% percent. (+61)"},
        {"praise after the on-time arrival", 20, 20, 9,
         "Special Award: Passenger Satisfaction at over 88% percent! (+161)"},
        {"three praised of forty", 40, 3, -1, "Special Award: Passenger Satisfaction at 75% percent! (+108)"},
    };
    for (const Case& c : cases) {
        ResetLogbookState();
        Logbook.Count = 0;
        for (int i = 0; i < c.flights; ++i) {
            FlightRecord r = Flight(1 + 2 * i, 240);
            r.Type = 2;
            if (i < c.praised) r.Comment = 0x80;
            r.Arrival = 1400;
            r.InHourLocal = static_cast<int16_t>(i == c.onTime ? 14 : 16);
            Add(r);
        }
        CareerEvents(Logbook.Count);
        // Looks first for a single entry of any wording, then for the expected one, so a second
        // entry with other figures fails the test.
        EXPECT_EQ(Matching("Passenger Satisfaction"), 1) << c.what << "\n" << Dump();
        EXPECT_EQ(Matching(c.entry), 1) << c.what << "\n" << Dump();
    }
}

TEST_F(CareerEventsTest, LightsConcernNeedsCountRecencyAndNoAppeal) {
    Airline.PolicyLights = 1;
    struct Case {
        const char* what;
        int firstViolation;     // three in a row from this index of 30
        int appealed;
        int entries;
    };
    // Clean flights after the violations wear the count down by one for each full four: three of
    // them leave 3 - 3 / 4 = 3 in whole numbers, which still gives the entry, and four leave 2,
    // which does not.
    const Case cases[] = {
        {"newest three", 27, 0, 1},
        {"appealed", 27, 1, 0},
        {"four clean after them", 23, 0, 0},   // e = 3 - 4 / 4 = 2
        {"three clean after them", 24, 0, 1},
    };
    for (const Case& c : cases) {
        ResetLogbookState();
        Logbook.Count = 0;
        for (int i = 0; i < 30; ++i) {
            FlightRecord r = Flight(1 + 3 * i);
            if (i >= c.firstViolation && i < c.firstViolation + 3) {
                r.Violations = 0x2;
                if (c.appealed) r.Carried[0] = 0x40000000;
            }
            Add(r);
        }
        CareerEvents(Logbook.Count);
        EXPECT_EQ(Matching("You need to work on setting your aircraft lights properly. (-20)"), c.entries)
            << c.what << "\n"
            << Dump();
    }
}

TEST_F(CareerEventsTest, CountLogFlagsLooksAtTheNewestRecordsOfAnyPilot) {
    for (int i = 0; i < 20; ++i) {
        // Pilots 9 and 7 alternate, and every third record is open. Of the records marked below, 8
        // belongs to pilot 9 and 9 is open, yet the cases count both: the functions go by position
        // in the logbook.
        FlightRecord r = Flight(1 + i);
        r.PilotNo = static_cast<uint16_t>(i % 2 ? 7 : 9);
        r.Status = static_cast<int8_t>(i % 3 ? 1 : 0);
        Add(r);
    }
    Logbook.Records[8].Violations = 0x10;
    Logbook.Records[9].Violations = 0x10;
    Logbook.Records[19].Violations = 0x10;
    Logbook.Records[19].Carried[1] = 0x2;
    Logbook.Records[15].Comment = 0x800;
    struct Case {
        bool comment;
        int bit, window, first, second, expected;
    };
    // The window is the number of records before the newest, so 10 covers eleven records and 0
    // just the last. Record 19 has an appeal bit in Carried[1] and drops out when the second mask
    // includes that bit. A window of 100 stops at the start of the logbook.
    const Case cases[] = {
        {false, 0x10, 10, 0, 0x2, 1},    // records 9..19; 19 appealed
        {false, 0x10, 10, 0, 0, 2},      // without the mask 19 counts
        {false, 0x10, 11, 0, 0x2, 2},    // 8..19
        {false, 0x10, 0, 0, 0, 1},       // the newest record only
        {true, 0x800, 4, 0x20000, 0, 1}, // 15..19
        {true, 0x800, 3, 0x20000, 0, 0},
        {false, 0x10, 100, 0, 0, 3},     // more than the logbook holds
    };
    for (const Case& c : cases) {
        const int n = c.comment ? CountLogFlags2(c.bit, c.window, c.first, c.second)
                                : CountLogFlags(c.bit, c.window, c.first, c.second);
        EXPECT_EQ(n, c.expected) << c.bit << " window " << c.window;
    }
}

TEST_F(CareerEventsTest, LinearWalkMatchesTheStraightWalk) {
    Airline.PolicyLights = 1;
    Airline.PolicyPos = 1;
    Airline.ScoreLocal = 1;
    Options.EnableMsd = 1;
    Options.EnableArrivalBonus = 3;
    Options.AllowInsults = 1;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        FillCareerLogbook(seed, 40 + 90 * static_cast<int>(seed));
        const int straight = CareerEventsStraightWalk(Logbook.Count);
        // Both walks write the same global list and totals, so the results of the first are copied
        // out before the second overwrites them.
        const std::vector<std::string> expected = Entries();
        const PilotTotalsState totals = PilotTotals;
        const int linear = CareerEvents(Logbook.Count);
        EXPECT_EQ(linear, straight) << seed;
        EXPECT_EQ(Entries(), expected) << seed;
        EXPECT_EQ(PilotTotals.Level, totals.Level);
        EXPECT_EQ(PilotTotals.TotalHours, totals.TotalHours);
        EXPECT_EQ(PilotTotals.PayTotal, totals.PayTotal);
        EXPECT_EQ(PilotTotals.LevelAverage, totals.LevelAverage);
        EXPECT_EQ(PilotTotals.AverageScore, totals.AverageScore);
        EXPECT_EQ(PilotTotals.ReputationTally, totals.ReputationTally);
        EXPECT_EQ(PilotTotals.Standing, totals.Standing);
        EXPECT_GT(expected.size(), 5u) << seed;   // the walk found something to compare
    }
}

} // namespace
