// The score sheet of a flight record, the comfort and condition grades and
// the career level over the logbook.
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/logbook.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/times.h"
#include "legacy_env.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace legacy;

// Scores flight records and compares the resulting sheet line by line, then derives career level,
// averages and pay from the same logbook. A test takes a faultless record from Flight, changes the
// fields it is about, stores a copy with Add and passes the returned index to ScoreFlight. That
// call rebuilds the shared ScoreSheet, which Sheet and Has read back, so they show only the flight
// scored last. Results also depend on the global Airline policies and Options, which must be set
// before scoring. CareerLevel walks the logbook up to the index it is given.
class ScoreSheetTest : public LegacyEnv {
protected:
    // Tests change the airline's policies, so Airline goes back to its defaults before each one.
    // Pilot 7 is the pilot Flight writes into its records; career figures count only the current
    // pilot's flights.
    void SetUp() override {
        LegacyEnv::SetUp();
        Airline = LegacyAirline{};
        ResetLogbook();
        Pilots.CurrentNumber = 7;
    }
    void TearDown() override {
        ResetLogbook();
        LegacyEnv::TearDown();
    }

    // A completed, undamaged cargo flight of the current pilot: on time,
    // no revisions, nothing to say about it.
    static FlightRecord Flight(int ete, int minutes) {
        // Zero initialisation matters: fields left alone, such as Violations, Comment, Fault,
        // Special and PAX, must be 0 so that they add no line to the sheet.
        FlightRecord r{};
        r.Logno = 100;
        r.Status = 1;
        r.PilotNo = 7;
        r.Type = 1;
        // Five bytes take the terminator along. Departure and destination have to differ, because
        // equal ones turn the flight into a checkride that is not scored.
        std::memcpy(r.SRC, "KSEA", 5);
        std::memcpy(r.DST, "KPDX", 5);
        std::memcpy(r.Code, "--", 3);
        r.ETE = static_cast<int16_t>(ete);
        r.Minutes = minutes;
        r.MinG = 9000;
        r.MaxG = 12000;
        r.LandSpeed = -200;
        return r;
    }
    static int Add(const FlightRecord& r) {
        // The record is copied, so a test may go on changing its own r and add it again without
        // touching the flights stored earlier.
        Logbook.Records[Logbook.Count] = r;
        return Logbook.Count++;
    }
    // Joins text and points into one string, so "Late by 11 minutes" with -5 becomes "Late by 11
    // minutes -5" and one comparison covers both.
    static std::vector<std::string> Sheet() {
        std::vector<std::string> out;
        for (int i = 0; i < ScoreSheet.Count; ++i)
            out.push_back(std::string(ScoreSheet.Lines[i].Text) + " " + std::to_string(ScoreSheet.Lines[i].Points));
        return out;
    }
    // Compares whole lines, points included. A negative check therefore rules out only that exact
    // text with those points, not the same text with another value.
    static bool Has(const std::string& line) {
        for (const std::string& l : Sheet())
            if (l == line) return true;
        return false;
    }
};

// The base of 85 gains 5 when on time and loses 5 or 10 when late. The first tolerance bounds
// lateness and the second earliness: of 200 planned minutes, 5 and 15 percent are 10 and 30, and
// the margins are one more, 11 and 31. So 211 minutes is still on time, and so is 170, while 168
// is 32 early and costs 5.
TEST_F(ScoreSheetTest, BlockMarginsAndTheTimeBalance) {
    // Airline.PolicyPos with the "--" code gives +2 on every sheet here.
    Airline.PolicyPos = 0;
    struct Case {
        int ete, minutes, tol5, tol15;
        const char* line;   // nullptr: on time
        int score;
    } cases[] = {
        {60, 65, 5, 10, "Ontime with no ETE revs 5", 90},
        {60, 71, 5, 10, "Late by 11 minutes -5", 80},
        {60, 76, 5, 10, "Late by 16 minutes -10", 75},
        {60, 61, 5, 10, "Ontime with no ETE revs 5", 90},
        {60, 49, 5, 10, "Early by 11 minutes -5", 80},
        {200, 211, 11, 31, "Ontime with no ETE revs 5", 90},
        {200, 170, 11, 31, "Ontime with no ETE revs 5", 90},
        {200, 242, 11, 31, "Late by 42 minutes -10", 75},
        {200, 168, 11, 31, "Early by 32 minutes -5", 80},
    };
    for (const Case& c : cases) {
        ResetLogbook();
        int tol5 = 0, tol15 = 0;
        // The margin is planned minus actual, so it is negative for a late flight: 60 - 65 = -5.
        EXPECT_EQ(GetBlockMargins(c.ete, c.minutes, &tol5, &tol15), c.ete - c.minutes);
        EXPECT_EQ(tol5, c.tol5) << c.ete;
        EXPECT_EQ(tol15, c.tol15) << c.ete;
        const int i = Add(Flight(c.ete, c.minutes));
        EXPECT_EQ(ScoreFlight(i), c.score) << c.ete << " " << c.minutes;
        EXPECT_TRUE(Has(c.line)) << c.line;
        EXPECT_EQ(Sheet().front(), "Base Score 85");
        EXPECT_EQ(Sheet().back(), "Final Computed Score " + std::to_string(c.score));
    }
}

// The crash and both checkrides fly 200 minutes on a plan of 60, yet no lateness line appears: the
// sheet ends after its second line, without the final score. A crash returns 0, a checkride the
// untouched base of 85.
TEST_F(ScoreSheetTest, CrashAndCheckrideEndTheSheetEarly) {
    FlightRecord crash = Flight(60, 200);
    std::memcpy(crash.Code, "XX", 3);
    EXPECT_EQ(ScoreFlight(Add(crash)), 0);
    EXPECT_EQ(Sheet(), (std::vector<std::string>{"Base Score 85", "Aircraft crashed -85"}));

    FlightRecord ride = Flight(60, 200);
    std::memcpy(ride.DST, "KSEA", 5);
    EXPECT_EQ(ScoreFlight(Add(ride)), 85);
    EXPECT_EQ(Sheet(), (std::vector<std::string>{"Base Score 85", "Checkride - no scoring 85"}));

    // Here the airports differ, so the Check value alone makes it a checkride.
    FlightRecord word = Flight(60, 200);
    word.Check = 0x11;
    EXPECT_EQ(ScoreFlight(Add(word)), 85);
    EXPECT_EQ(ScoreSheet.Count, 2);

    // Count is one past the last index. The sheet is emptied as well, so the lines of the previous
    // flight do not linger.
    EXPECT_EQ(ScoreFlight(Logbook.Count), 0);   // no such record
    EXPECT_EQ(ScoreSheet.Count, 0);
}

// The record is on time, yet the cancellation takes 20 from 85 without the usual 5 for
// punctuality. With Special at 1 the same code costs 30.
TEST_F(ScoreSheetTest, StatusCodesCostMoreOnPriorityFlights) {
    Airline.PolicyPos = 0;
    FlightRecord r = Flight(60, 60);
    std::memcpy(r.Code, "CP", 3);
    EXPECT_EQ(ScoreFlight(Add(r)), 65);
    EXPECT_TRUE(Has("Cancellation/Pilot Error -20"));
    r.Special = 1;
    EXPECT_EQ(ScoreFlight(Add(r)), 55);
    EXPECT_TRUE(Has("Cancellation/Pilot Error -30"));
    // A cancelled flight has no time balance at all.
    EXPECT_EQ(Sheet(), (std::vector<std::string>{"Base Score 85", "Cancellation/Pilot Error -30",
                                                 "Final Computed Score 55"}));

    // A mechanical cancel is justified by a cabin outcome of smoke.
    std::memcpy(r.Code, "CM", 3);
    r.Special = 0;
    r.CabinOutcome = 3;
    r.CabinResponse = 1;
    ScoreFlight(Add(r));
    EXPECT_FALSE(Has("Unjustified Mech Cancel -25"));
    // CabinResponse stays at 1, so the outcome alone decides between justified and unjustified.
    r.CabinOutcome = 0;
    ScoreFlight(Add(r));
    EXPECT_TRUE(Has("Unjustified Mech Cancel -25"));
}

// PolicyEte is the number of revisions that are free of charge. With 2 allowed, 0 to 2 revisions
// add no line, and the third counts as one extra. The flight is 11 minutes late throughout, so the
// lateness penalty is there in each case.
TEST_F(ScoreSheetTest, ExtraEteRevisionsOnlyAboveTheAllowance) {
    Airline.PolicyPos = 0;
    Airline.PolicyEte = 2;
    FlightRecord r = Flight(60, 71);
    for (int revs : {0, 1, 2}) {
        r.ETERev = revs;
        ScoreFlight(Add(r));
        // Searches for part of the text because the line begins with a number that varies.
        for (const std::string& l : Sheet()) EXPECT_EQ(l.find("extra ETE revs"), std::string::npos) << l;
        EXPECT_EQ(ScoreSheet.ExtraEte, 0);
    }
    r.ETERev = 3;
    // Late -5, not on time with revisions -5, one extra revision -2 doubled.
    EXPECT_EQ(ScoreFlight(Add(r)), 85 - 5 - 5 - 2);
    EXPECT_TRUE(Has("1 extra ETE revs -2"));
    EXPECT_TRUE(Has("Not ontime with ETE Rev(s) -5"));
}

// The doubling is a line of its own that repeats the lateness penalty: 85 - 5 - 5 = 75. At 40
// minutes the flight is 20 early, beyond the margin of 10 that costs an ordinary flight 5, but a
// priority flight still earns its 10 and reaches 95.
TEST_F(ScoreSheetTest, PriorityLatenessIsDoubledAndOnTimeEarnsTen) {
    Airline.PolicyPos = 0;
    FlightRecord r = Flight(60, 71);
    r.Special = 1;
    EXPECT_EQ(ScoreFlight(Add(r)), 75);
    EXPECT_EQ(Sheet(), (std::vector<std::string>{"Base Score 85", "Late by 11 minutes -5",
                                                 "Points doubled (priority) -5", "Final Computed Score 75"}));
    r.Minutes = 40;   // early is never penalised on a priority flight
    EXPECT_EQ(ScoreFlight(Add(r)), 95);
    EXPECT_TRUE(Has("Priority ON-TIME 10"));
}

TEST_F(ScoreSheetTest, OnlyAMechanicalFaultOfTheFailureTableEarnsItsLine) {
    FlightRecord r = Flight(60, 60);
    const struct {
        int fault;
        bool line;
    } cases[] = {{101, true}, {100, false}, {503, true}, {9999, false}, {0, false}};
    // A fault number by itself is not enough: 100 lies right beside the valid 101 and earns
    // nothing, like 0, which a record without a fault carries.
    for (const auto& k : cases) {
        r.Fault = k.fault;
        ScoreFlight(Add(r));
        EXPECT_EQ(Has("Completed w/mech fault " + std::to_string(k.fault) + " 15"), k.line) << k.fault;
    }
}

// The hard landing comes from the touchdown rate of -700, the other three remarks from the Comment
// bits. For type 2 the sum is 77. Type 1 weighs hard landing and smooth flight at half, with 5 cut
// down to 2, and DisableNoServ removes the service line.
TEST_F(ScoreSheetTest, PassengerCommentsWeighByFlightType) {
    Airline.PolicyPos = 0;
    FlightRecord r = Flight(60, 60);
    r.PAX = 50;
    r.Comment = 0x0001 | 0x0400 | 0x0008;
    r.LandSpeed = -700;   // above 600: hard landing
    r.Type = 2;
    // +5 on time, -10 hard, -3 belt, -5 service, +5 smooth.
    EXPECT_EQ(ScoreFlight(Add(r)), 85 + 5 - 10 - 3 - 5 + 5);
    EXPECT_TRUE(Has("PAXCOM: Hard Landing -10"));
    r.Type = 1;
    Options.DisableNoServ = 1;
    ScoreFlight(Add(r));
    EXPECT_TRUE(Has("PAXCOM: Hard Landing -5"));
    EXPECT_TRUE(Has("PAXCOM: Smooth Flight! 2"));
    EXPECT_FALSE(Has("PAXCOM: Poor Service -5"));
    // The comment bits and the hard touchdown are still in the record; with no passengers none of
    // them is written.
    r.PAX = 0;   // no one aboard to complain
    ScoreFlight(Add(r));
    for (const std::string& l : Sheet()) EXPECT_EQ(l.find("PAXCOM"), std::string::npos) << l;
}

// Three violation bits are set but only the damaged gear costs points under these settings, giving
// 70. PenaltySum holds the penalties as a positive number.
TEST_F(ScoreSheetTest, ViolationsFollowTheOptionsAndPolicies) {
    Airline.PolicyPos = 0;
    FlightRecord r = Flight(60, 60);
    r.Violations = 0x0008 | 0x0010 | 0x0800;
    Options.DisableGear = 1;
    Airline.PolicyCargo = 0;
    EXPECT_EQ(ScoreFlight(Add(r)), 85 + 5 - 20);
    EXPECT_TRUE(Has("Gear damaged by overspeed -20"));
    EXPECT_FALSE(Has("Gear speed exceeded -5"));
    EXPECT_FALSE(Has("Excess Cargo on Landing -5"));
    EXPECT_EQ(ScoreSheet.PenaltySum, 20);
}

// Values sit on either side of their limits: 19000 and -600 pass, 19001 and -601 do not. A flight
// planned at 60 minutes raises no flag at 99 minutes but does at 100, so 40 minutes over is where
// lateness begins to count.
TEST_F(ScoreSheetTest, ComfortAndConditionThresholds) {
    // Informed passengers read index 2, uninformed ones index 3.
    EXPECT_EQ(PaxComfortFlags(10000, 19000, -600, 0, 0, 0, 60, 60), 0);
    EXPECT_EQ(PaxComfortFlags(10000, 19001, -601, 31, 0, 0, 60, 100), 1 | 2 | 4 | 8);
    EXPECT_EQ(PaxComfortFlags(10000, 19001, 0, 0, 2, 0, 60, 99), 0);   // turbulence excuses the G
    EXPECT_EQ(PaxComfortFlags(10000, 10000, 0, 0, 0, 46, 60, 60), 2);
    // Grades start at 10 and lose steps for each reading past a limit. 24001 and 701 cost one each
    // and leave 8; 299, 32001 and 901 cost three each and leave 1. Fragile cargo loses a step at
    // milder values, ferry flights lose none, and a crash or exposed live cargo goes straight to
    // 0.
    struct Case {
        int special, minG, maxG, rate, exposure;
        const char* code;
        int grade;
    } cases[] = {
        {0, 10000, 10000, 0, 0, "--", 10},
        {0, 798, 10000, 0, 0, "--", 9},
        {0, 10000, 24001, 701, 0, "--", 8},
        {0, 299, 32001, 901, 0, "--", 1},
        {2, 1199, 21001, 601, 0, "--", 7},   // fragile: index 1
        {8, 0, 40000, 2000, 0, "--", 10},    // ferry
        {4, 10000, 10000, 0, 31, "--", 0},   // live cargo at altitude
        {0, 10000, 10000, 0, 0, "XX", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionGrade(c.special, 0, c.minG, c.maxG, c.rate, c.exposure, c.code), c.grade)
            << c.special << " " << c.minG << " " << c.maxG;
}

// Arrival is a clock time written as hours times 100 plus minutes, and 15 minutes are free.
// Planned at 2350 and in at 0:20, the flight is 30 late and 15 over, so 15 / 10 cut to 1, plus 2,
// costs 3. At 23:59 against 1200 it is 704 over, held at 120, which gives 12 + 2 = 14.
TEST_F(ScoreSheetTest, ScheduledArrivalAgainstTheLocalBlockIn) {
    Airline.PolicyPos = 0;
    Airline.ScoreLocal = 1;
    struct Case {
        int arrival, hour, minute;
        int points;   // 0: no line
    } cases[] = {
        {1200, 12, 15, 0},    // 15 minutes late is still on schedule
        {1200, 12, 16, 2},    // trunc(1 / 10) + 2
        {1200, 12, 55, 6},    // 40 over: 4 + 2
        {1200, 23, 59, 14},   // held at 120 over
        {2350, 0, 20, 3},     // past midnight: 30 late
        {10, 23, 50, 0},      // before a schedule past midnight: early
        {0, 23, 59, 0},       // no schedule
    };
    for (const Case& c : cases) {
        FlightRecord r = Flight(60, 60);
        r.Arrival = static_cast<int16_t>(c.arrival);
        r.InHourLocal = static_cast<int16_t>(c.hour);
        r.InMinLocal = static_cast<int16_t>(c.minute);
        // Block time equals the plan, so each flight stands at 90 before the arrival penalty is
        // taken off.
        EXPECT_EQ(ScoreFlight(Add(r)), 90 - c.points) << c.arrival << " " << c.hour << ":" << c.minute;
        EXPECT_EQ(Has("Scheduled Arrival Late " + std::to_string(-c.points)), c.points != 0) << c.arrival;
    }
    // With ScoreLocal at 0 an arrival eleven hours behind schedule costs nothing.
    Airline.ScoreLocal = 0;
    FlightRecord r = Flight(60, 60);
    r.Arrival = 1200;
    r.InHourLocal = 23;
    EXPECT_EQ(ScoreFlight(Add(r)), 90);
}

// Each status code has its own evidence. A cancellation needs a snapshot: with SnapFlag 0 the zero
// visibility is not taken for fog. Visibility of 2100 justifies a cancellation but not a
// diversion, which needs 2099. The delay turns on wind: 300 - 260 is a loss of 40 and justified,
// 300 - 261 is not.
TEST_F(ScoreSheetTest, WeatherAndCabinJustifyTheirStatusCodes) {
    Airline.PolicyPos = 0;
    struct Case {
        const char* code;
        int snaps, vis, wind, ceiling, divert, tas, gs, head, outcome;
        const char* line;   // the unjustified line, nullptr when justified
    } cases[] = {
        {"CW", 0, 0, 0, 0, 0, 0, 0, 0, 0, "Unjustified Wx Cancel -25"},   // no snapshot
        {"CW", 1, 9999, 10, 5000, 0, 0, 0, 0, 0, "Unjustified Wx Cancel -25"},
        {"CW", 1, 2100, 10, 5000, 0, 0, 0, 0, 0, nullptr},   // at the visibility limit
        {"CW", 1, 9999, 30, 5000, 0, 0, 0, 0, 0, nullptr},   // at the wind limit
        {"CW", 1, 9999, 10, 400, 0, 0, 0, 0, 0, nullptr},    // at the ceiling limit
        {"CW", 3, 9999, 10, 5000, 0, 0, 0, 0, 0, nullptr},   // three snapshots
        {"DW", 0, 0, 0, 0, 0, 300, 261, 40, 0, "Unjustified Wx Delay -20"},
        {"DW", 0, 0, 0, 0, 0, 300, 260, 40, 0, nullptr},
        {"AW", 0, 0, 0, 0, 0, 0, 0, 0, 0, "Unjustified Wx diversion -25"},
        {"AW", 1, 2100, 29, 5000, 0, 0, 0, 0, 0, "Unjustified Wx diversion -25"},
        {"AW", 1, 2099, 29, 5000, 0, 0, 0, 0, 0, nullptr},
        {"AW", 0, 0, 0, 0, 1, 0, 0, 0, 0, nullptr},   // marked justified
        {"AC", 0, 0, 0, 0, 0, 0, 0, 0, 0, "Unjustified emergency divert -25"},
        {"AC", 0, 0, 0, 0, 0, 0, 0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        FlightRecord r = Flight(60, 60);
        std::memcpy(r.Code, c.code, 3);
        r.SnapFlag = static_cast<int8_t>(c.snaps);
        r.SnapVis = c.vis;
        r.SnapWind = c.wind;
        r.SnapCeil = c.ceiling;
        r.WeatherDivert = static_cast<int8_t>(c.divert);
        r.AvgTAS = c.tas;
        r.AvgGS = c.gs;
        r.MaxHead = c.head;
        r.CabinOutcome = static_cast<uint16_t>(c.outcome);
        ScoreFlight(Add(r));
        // The flight is otherwise faultless, so the sum holds nothing but the status penalty. A
        // justified code has no line to look for, and a sum of 0 stands in for it.
        const int status = ScoreSheet.PenaltySum;
        if (c.line) {
            EXPECT_TRUE(Has(c.line)) << c.code << " " << c.snaps << " " << c.vis;
            EXPECT_NE(status, 0) << c.code;
        } else {
            EXPECT_EQ(status, 0) << c.code << " " << c.snaps << " " << c.vis << " " << c.wind;
        }
    }
}

// Inherits the reset of logbook, airline and pilot, so each career test starts from an empty
// logbook.
class CareerTest : public ScoreSheetTest {
protected:
    // A flight of 90 (on time, +5), 80 or 70: each grade step lost to the
    // G or the touchdown rate costs 10.
    static FlightRecord Scored(int score, int minutes) {
        // Plan and actual minutes are equal, so a flight of whatever length is on time. Only 90,
        // 80 and 70 are meaningful: a score of 85 would give off = 5, change nothing and still
        // yield 90.
        FlightRecord r = Flight(minutes, minutes);
        const int off = 90 - score;
        r.MaxG = off >= 10 ? 24001 : 12000;
        if (off >= 20) r.LandSpeed = -701;
        return r;
    }
};

TEST_F(CareerTest, PromotionNeedsHoursAndTheLevelsOwnAverage) {
    Airline.PolicyPos = 0;
    // 12 hours in a first flight of 70: hours enough, average not.
    const int a = Add(Scored(70, 720));
    EXPECT_EQ(ScoreFlight(a), 70);
    CareerLevel(a);
    EXPECT_EQ(Career.Level, 0);
    EXPECT_EQ(Career.LevelAverage, 70);
    EXPECT_EQ(Career.Hours, 12);
    // Another pilot's flight and an open record change nothing.
    FlightRecord other = Scored(90, 60);
    other.PilotNo = 8;
    Add(other);
    FlightRecord open = Scored(90, 60);
    open.Status = 0;
    Add(open);
    // Flights is still 1 after this second call, so CareerLevel counts afresh from the start of
    // the logbook and does not add to its earlier result.
    CareerLevel(Logbook.Count - 1);
    EXPECT_EQ(Career.Flights, 1);
    EXPECT_EQ(Career.LevelAverage, 70);
    // A flight of 80 brings the level's average to 75 but is judged on 70.
    const int b = Add(Scored(80, 60));
    EXPECT_EQ(ScoreFlight(b), 80);
    CareerLevel(b);
    EXPECT_EQ(Career.Level, 0);
    EXPECT_EQ(Career.LevelAverage, 75);
    EXPECT_EQ(Career.LevelFlights, 2);
    // The next flight promotes; level 1 starts with it alone.
    const int c = Add(Scored(90, 60));
    // No ScoreFlight call comes first: CareerLevel scores the records itself.
    CareerLevel(c);
    EXPECT_EQ(Career.Level, 1);
    EXPECT_EQ(Career.LevelAverage, 90);
    EXPECT_EQ(Career.LevelFlights, 1);
    EXPECT_EQ(Career.Average, (70 + 80 + 90) / 3);
    // At level 1 only its own flights count: 90 and 70 average 80.
    const int d = Add(Scored(70, 60));
    CareerLevel(d);
    EXPECT_EQ(Career.Level, 1);
    EXPECT_EQ(Career.LevelAverage, 80);
    EXPECT_EQ(Career.LevelFlights, 2);
    EXPECT_STREQ(CareerLevelName(Career.Level), "Probationary");
    // Pay: 720 + 60 + 60 minutes at $20 (2000 / 60 = 33 cents a minute,
    // +50 a flight), then 60 at $40 (66 a minute).
    const long cents = (33L * 720 + 50) + (33L * 60 + 50) + (66L * 60 + 50) + (66L * 60 + 50);
    // The promoting flight is already paid at the new rate. The total is 33860 cents, and adding
    // 50 before the division rounds 338.60 to 339 dollars.
    EXPECT_EQ(Career.Earnings, (cents + 50) / 100);
}

TEST_F(CareerTest, EmptyLogbookAndTheTopLevel) {
    // An index of -1 means no flights. The level average is then -1, which keeps it apart from a
    // real average of 0.
    CareerLevel(-1);
    EXPECT_EQ(Career.Level, 0);
    EXPECT_EQ(Career.LevelAverage, -1);
    EXPECT_EQ(Career.Earnings, 0);
    EXPECT_STREQ(CareerLevelName(10), "Ace");
    EXPECT_EQ(CareerPay(10), 200);
    // 1500 hours at 95 and above climbs through every row.
    for (int i = 0; i < 12; ++i) Add(Scored(90, 60 * 200));
    Airline.PolicyPos = 1;   // +2 on each: 92
    // 90000 minutes would not fit the int16_t that Flight casts the ETE to, so the hours are
    // raised in Minutes alone.
    Logbook.Records[0].Minutes = 60 * 1500;
    for (int i = 0; i < Logbook.Count; ++i) Logbook.Records[i].Special = 2;   // fragile undamaged +5: 97
    // One call climbs from level 0 to 10, since the level is carried forward from record to
    // record.
    CareerLevel(Logbook.Count - 1);
    EXPECT_EQ(Career.Level, 10);
}

} // namespace
