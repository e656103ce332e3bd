// The older career pages: the milestones, awards and concerns of one pass
// over the logbook, the recent-record checks, and the two pages' texts.
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "legacy/admin/careerpages.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/sheet.h"
#include "legacy/common/airline.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"
#include "tests/legacy/common/legacy_env.h"

using namespace legacy;

namespace {

// Fixture for tests that work on the program's global tables. A test fills Logbook through Add and
// then either calls BuildAchievements directly and reads CareerLines, or writes the files with
// StoreFiles and lets Open bring up a page that works from them. The names and pilot number set in
// SetUp are the ones the expected texts spell out, so changing one means changing those strings as
// well.
class CareerTest : public LegacyEnv {
protected:
    win::HWND page = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        // The logbook, window and answer tables outlive a single test, so they are emptied both
        // here and in TearDown. The pilot and airline follow because the career lines and page
        // headings are built from them.
        ResetLogbook();
        win::ResetWindows();
        win::ClearAnswers();
        win::ClearDialogLog();
        profileChanged = 0;
        Pilots.Count = 1;
        Pilots.Pilots[0].Number = 7;
        std::strcpy(Pilots.Pilots[0].Name, "Pat Pilot");
        Pilots.CurrentNumber = 7;
        std::strcpy(Pilots.CurrentName, "Pat Pilot");
        std::strcpy(Airline.Name, "Cascadia Air");
        std::strcpy(Airline.Code, "CAS");
    }
    void TearDown() override {
        // A test that destroys its page sets the handle back to null, which keeps this from
        // destroying the same window twice.
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        win::ClearAnswers();
        ResetLogbook();
        LegacyEnv::TearDown();
    }

    // A closed, clean flight of pilot 7: on time, nothing to criticise.
    static FlightRecord Flight(int logno, int minutes = 60) {
        // Zeroing the record leaves the fields not set below, such as Violations, Comment, Special
        // and PAX, at nothing to report. Tests then switch on just the bits they are about.
        FlightRecord r{};
        r.Logno = logno;
        r.Status = 1;
        r.PilotNo = 7;
        r.Type = 1;
        // The length of 5 takes in the terminator after the four letters, as the 3 does for the
        // two-character code below.
        std::memcpy(r.SRC, "KSEA", 5);
        std::memcpy(r.DST, "KPDX", 5);
        std::memcpy(r.Code, "--", 3);
        // Planned and flown time start out equal, which is what makes the flight on time. A test
        // makes it late by raising Minutes afterwards and leaving ETE alone.
        r.ETE = static_cast<int16_t>(minutes);
        r.Minutes = minutes;
        r.MinG = 9000;
        r.MaxG = 12000;
        r.LandSpeed = -200;
        r.OutYear = 2026;
        // Day of the year: January to March of 2026 have 31 + 28 + 31 = 90 days, so day 100 is 10
        // April, the "10-APR-26" that begins the expected lines.
        r.OutDay = 100;
        r.OutHour = 10;
        return r;
    }
    // Appends at Count with no check on the capacity, so a test must stay within LogbookMax
    // records.
    static void Add(const FlightRecord& r) { Logbook.Records[Logbook.Count++] = r; }

    // Splits the built lines by the sign of their points and keeps their order. A line worth 0
    // points would fall on the achievements side.
    static std::vector<std::string> Lines(bool concerns) {
        std::vector<std::string> out;
        for (int i = 0; i < CareerLines.Count; ++i)
            if ((CareerLines.Lines[i].Points < 0) == concerns) out.push_back(CareerLines.Lines[i].Text);
        return out;
    }
    // Compares the whole text, including the points in brackets at its end. HasPrefix serves where
    // that tail, or a score, is not fixed by the test.
    static bool Has(const std::string& text) {
        for (int i = 0; i < CareerLines.Count; ++i)
            if (text == CareerLines.Lines[i].Text) return true;
        return false;
    }
    static bool HasPrefix(const std::string& prefix) {
        for (int i = 0; i < CareerLines.Count; ++i)
            if (std::string(CareerLines.Lines[i].Text).rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Adds the points of the lines held in the list. A line dropped because the list was full
    // would be missing from this sum.
    static int Sum() {
        int sum = 0;
        for (int i = 0; i < CareerLines.Count; ++i) sum += CareerLines.Lines[i].Points;
        return sum;
    }

    // The files a page reads: profile, airline, logbook.
    void StoreFiles() {
        // Sets the current airline in memory first, then writes all three files from the globals,
        // so whatever a test has put in Airline, Pilots or Logbook by now is what a page will
        // load.
        std::snprintf(Profile.Airlines[0], sizeof Profile.Airlines[0], "CAS");
        Profile.AirlineCount = 1;
        std::strcpy(Profile.CurrentAirline, "CAS");
        ASSERT_EQ(WriteCfg("profile.cfg"), 1);
        ASSERT_EQ(WriteAirline("CAS"), 1);
        // This writer reports success with 0, the two before it with 1. A failed ASSERT ends just
        // this helper and the calling test runs on.
        ASSERT_EQ(WriteLogBin(0), 0);
    }
    void Open(int dialog, win::DLGPROC proc) {
        page = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(dialog), nullptr, proc);
        ASSERT_NE(page, nullptr);
        // No property sheet owns the page here, so the helper sends the notification a sheet would
        // send on showing it.
        win::NMHDR hdr{};
        hdr.code = win::PSN_SETACTIVE;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&hdr));
    }
    std::vector<std::string> ListBox(int id) const {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendDlgItemMessage(page, id, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT is not told the size of the buffer, so it must be longer than any line
            // the pages list.
            char text[300] = {};
            win::SendDlgItemMessage(page, id, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                    reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    std::string Text(int id) const {
        char text[1024] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
};

// Neither the open flight 100 nor flight 101 of pilot 8 may count. If either did, the first-flight
// line would name it instead of flight 102, or the balance would exceed 10.
TEST_F(CareerTest, OneClosedFlightIsTheFirstFlightAndNoConcern) {
    FlightRecord open = Flight(100);
    open.Status = 0;
    Add(open);
    FlightRecord other = Flight(101);
    other.PilotNo = 8;
    Add(other);
    Add(Flight(102));
    const int balance = BuildAchievements(Logbook.Count);
    EXPECT_EQ(Lines(false), std::vector<std::string>{"10-APR-26 Flight 102 - First Flight with Cascadia Air. (+10)"});
    EXPECT_TRUE(Lines(true).empty());
    EXPECT_EQ(balance, 10);
}

// Flight 1 ends at 95 hours, short of the first milestone. Flight 2 brings the total to 95 + 165 =
// 260 and so passes 100 and 250 at once, which must give two lines, lower one first.
TEST_F(CareerTest, HoursMilestonesComeInOrderOnTheFlightThatPassesThem) {
    Add(Flight(1, 95 * 60));
    Add(Flight(2, 165 * 60));
    const int balance = BuildAchievements(Logbook.Count);
    std::vector<std::string> flight2;
    for (const std::string& l : Lines(false))
        if (l.find("Flight 2 - Flown") != std::string::npos) flight2.push_back(l);
    EXPECT_EQ(flight2, (std::vector<std::string>{"10-APR-26 Flight 2 - Flown 100 hours. (+10)",
                                                  "10-APR-26 Flight 2 - Flown 250 hours. (+20)"}));
    EXPECT_FALSE(HasPrefix("10-APR-26 Flight 1 - Flown"));
    // 95 hours already earn a promotion, so flight 1 does have lines of its own, just none for
    // hours.
    EXPECT_TRUE(HasPrefix("10-APR-26 Flight 1 - Promotion to level "));
    EXPECT_EQ(balance, Sum());
}

TEST_F(CareerTest, FaultFamiliesNeedRepeatedEventsAndARecentOne) {
    // Each case logs its faulty flights first and the clean ones after, so cleanAfter is the
    // number of flights since the last event. The last case has a fault on 100% of its flights and
    // still raises nothing, because one event is not a repetition.
    struct Case {
        const char* what;
        int flights, bit, cleanAfter;
        const char* line;   // nullptr: no concern
    } cases[] = {
        {"250 knots every flight", 10, 0x0080, 0,
         "You have a serious problem controlling the speed of your aircraft according to company policy. (-40)"},
        // E' = 10 - 16/10 = 9 of 26 flights: band 2, but none in the last 16.
        {"250 knots long ago", 10, 0x0080, 16, nullptr},
        // 3 events, then 73 clean flights: E' = 3 - 7, too few.
        {"gear speed rarely", 3, 0x0010, 73, nullptr},
        {"one event", 1, 0x0040, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the flights of earlier cases would stay in the table and change every count
        // and percentage.
        ResetLogbook();
        for (int i = 0; i < c.flights; ++i) {
            FlightRecord r = Flight(i + 1);
            r.Violations = static_cast<uint16_t>(c.bit);
            Add(r);
        }
        for (int i = 0; i < c.cleanAfter; ++i) Add(Flight(100 + i));
        const int balance = BuildAchievements(Logbook.Count);
        if (c.line) {
            EXPECT_EQ(Lines(true), std::vector<std::string>{c.line});
        } else {
            EXPECT_TRUE(Lines(true).empty());
        }
        EXPECT_EQ(balance, Sum());
    }
}

TEST_F(CareerTest, GearSpeedBandOneCostsTwentyPoints) {
    for (int i = 0; i < 96; ++i) {
        FlightRecord r = Flight(i + 1);
        // The 92 clean flights come before the events and must not reduce them. Were they deducted
        // like later ones, 4 - 92/10 would fall below zero and no concern would appear.
        r.Violations = i >= 92 ? 0x0010 : 0;   // the last four: C = 0
        Add(r);
    }
    BuildAchievements(Logbook.Count);
    // E' = 4 of 96 flights = 4%: 3-4 is band 1.
    EXPECT_TRUE(Has("You have risked damage to your aircraft by exceeding the gear-down safe speed. (-20)"));
    // The loop checks the stored points as well as the printed ones. It would pass over an empty
    // list unnoticed, which is why the text is looked for first.
    for (int i = 0; i < CareerLines.Count; ++i) {
        if (std::string(CareerLines.Lines[i].Text).rfind("You have risked", 0) == 0) {
            EXPECT_EQ(CareerLines.Lines[i].Points, -20);
        }
    }
}

TEST_F(CareerTest, PunctualityOnlyAboveLevelZeroAndNeverForCancelledFlights) {
    // Two short flights: level 0, and very late, yet no line at all.
    for (int i = 0; i < 2; ++i) {
        FlightRecord r = Flight(i + 1, 60);
        r.Minutes = 120;
        Add(r);
    }
    BuildAchievements(Logbook.Count);
    // The absence of punctuality lines shows something just when the level really is 0, so that is
    // asserted before looking.
    ASSERT_EQ(Career.Level, 0);
    EXPECT_FALSE(HasPrefix("Special Award: Punctuality"));
    EXPECT_FALSE(HasPrefix("Your On-time percentage"));

    // Enough hours for level 1 and more, all on time but one cancelled
    // flight that came in hours after its plan.
    ResetLogbook();
    for (int i = 0; i < 4; ++i) Add(Flight(i + 1, 600));
    FlightRecord cancelled = Flight(9, 60);
    std::memcpy(cancelled.Code, "CP", 3);
    // Ten times its planned hour. If this flight counted, the award for being on time every time
    // could not be given.
    cancelled.Minutes = 600;
    Add(cancelled);
    const int balance = BuildAchievements(Logbook.Count);
    ASSERT_GT(Career.Level, 0);
    EXPECT_TRUE(Has("Special Award: Punctuality - On time every time!  Congratulations! (+150)"));
    EXPECT_EQ(balance, Sum());
}

// The second argument is how many records to go back from the last one, which is itself included:
// 10 covers eleven records and 0 covers one. Both records with violations belong to pilot 8 while
// pilot 7 is current, so the counts show that the pilot is not looked at.
TEST_F(CareerTest, RecentChecksCountTheLastRecordsOfEveryPilot) {
    for (int i = 0; i < 20; ++i) {
        FlightRecord r = Flight(i + 1);
        r.PilotNo = i % 2 ? 7 : 8;
        // Record 18 carries 0x0080 together with 0x0010 and is still counted under 0x0080, so the
        // bits are tested as a mask and not for equality.
        r.Violations = i == 2 ? 0x0080 : (i == 18 ? 0x0090 : 0);
        r.Comment = i == 19 ? 0x0200 : 0;
        Add(r);
    }
    EXPECT_EQ(CountRecentViolations(0x0080, 10), 1);   // records 9..19
    EXPECT_EQ(CountRecentViolations(0x0080, 19), 2);   // the whole table
    EXPECT_EQ(CountRecentViolations(0x0090, 0), 0);    // record 19 only
    EXPECT_EQ(CountRecentComments(0x0200, 0), 1);
    EXPECT_EQ(CountRecentViolations(0x0080, 100), 2);  // more than the table
}

TEST_F(CareerTest, AchievementsPageShowsTheSummaryAndOnlyThePositiveLines) {
    for (int i = 0; i < 10; ++i) {
        FlightRecord r = Flight(i + 1, 120);
        // The same bit on each flight produces a -40 concern, giving the page a negative line that
        // it must leave out.
        r.Violations = 0x0080;
        Add(r);
    }
    StoreFiles();
    // What the airline page holds in memory is not lost to the page's load.
    LegacyAirline editing = Airline;
    std::strcpy(editing.Name, "Being Edited");
    // This has to come after StoreFiles, or the edited name would reach the file. As it stands,
    // the heading must show the name on file while the one in memory survives the load.
    Airline = editing;
    Open(1200, AchievementsPageProc);
    EXPECT_STREQ(Airline.Name, "Being Edited");
    EXPECT_EQ(Text(1105), "Pat Pilot flying for Cascadia Air");
    EXPECT_EQ(Text(1087), "Change Airline and/or Pilot");
    const std::string summary = Text(1203);
    EXPECT_EQ(summary.rfind("You are pay level ", 0), 0u) << summary;
    // Ten flights of 120 minutes.
    EXPECT_NE(summary.find("with 20 hours"), std::string::npos) << summary;
    EXPECT_NE(summary.find("The total gross pay received so far in your career is "), std::string::npos);
    const std::vector<std::string> list = ListBox(1204);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "10-APR-26 Flight 1 - First Flight with Cascadia Air. (+10)");
    for (const std::string& l : list) EXPECT_EQ(l.find("(-"), std::string::npos) << l;
}

TEST_F(CareerTest, ConcernsPageListsTheNegativeLinesOrTheAirlinesPraise) {
    for (int i = 0; i < 10; ++i) {
        FlightRecord r = Flight(i + 1, 120);
        r.Violations = 0x0080;
        Add(r);
    }
    StoreFiles();
    Open(1210, AreasOfConcernPageProc);
    EXPECT_EQ(Text(1215), "Pat Pilot flying for Cascadia Air");
    EXPECT_EQ(ListBox(1214), std::vector<std::string>{
                                 "You have a serious problem controlling the speed of your aircraft according to "
                                 "company policy. (-40)"});
    EXPECT_NE(Text(1213).find("Quality Point balance is"), std::string::npos);
    win::DestroyWindow(page);
    page = nullptr;

    // With the count at zero the next Add overwrites record 0, so the rewritten file holds one
    // clean flight and the praise replaces the list of concerns.
    Logbook.Count = 0;
    Add(Flight(1));
    ASSERT_EQ(WriteLogBin(0), 0);
    Open(1210, AreasOfConcernPageProc);
    EXPECT_EQ(ListBox(1214),
              std::vector<std::string>{"Congratulations!  Cascadia Air has nothing to complain about."});
}

TEST_F(CareerTest, SummaryAtEachEndOfTheLevelTable) {
    // A fine flight: scores above 100.
    auto fine = [](int logno, int minutes) {
        FlightRecord r = Flight(logno, minutes);
        r.Special = 3;
        r.Type = 2;
        r.PAX = 100;
        r.Comment = 0x04C0;
        return r;
    };
    // The level index starts at 0 and the text at 1, so index 0 prints level 1 and index 9 prints
    // level 10. Index 10 lies past the last row and still prints level 10. Hours still needed stop
    // at 0, and at index 9 they are 1500 - 1200 = 300, with Ace named again because no row follows
    // it.
    struct Case {
        const char* what;
        int flights, minutes;
        bool late;
        const char* first;    // the summary's first line, from its start
        const char* second;
    } cases[] = {
        // The hours are there, the score is not: nothing more to fly.
        {"level 0, hours met", 3, 600, true, "You are pay level 1 (Qualifier - 20/hour) with 30 hours",
         "You need 0 more hours and an average score of 75 to reach the next pay grade (Probationary - 40/hour)."},
        {"level index 9", 20, 3600, false, "You are pay level 10 (Ace - 200/hour) with 1200 hours",
         "You need 300 more hours and an average score of 95 to complete the top pay grade (Ace - 200/hour)."},
        {"level index 10", 30, 3600, false, "You are pay level 10 (Ace - 200/hour) with 1800 hours",
         "You have met every requirement of the top pay grade."},
    };
    // The last case must stay last, since the check after the loop reads the lines it left behind:
    // at 60 hours a flight, 1500 is reached on flight 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetLogbook();
        for (int i = 0; i < c.flights; ++i) {
            // A late flight is planned for 60 minutes but flown for the case's 600, which keeps
            // the score low while the hours add up.
            FlightRecord r = c.late ? Flight(i + 1, 60) : fine(i + 1, c.minutes);
            r.Minutes = c.minutes;
            Add(r);
        }
        Logbook.Loaded = 1;   // the file of the case before is replaced
        StoreFiles();
        Open(1200, AchievementsPageProc);
        const std::string summary = Text(1203);
        const size_t cut = summary.find('\n');
        ASSERT_NE(cut, std::string::npos) << summary;
        EXPECT_EQ(summary.rfind(c.first, 0), 0u) << summary;
        // Takes the text between the first and second line breaks. If there is no second one, the
        // count becomes very large and substr simply runs to the end.
        EXPECT_EQ(summary.substr(cut + 1, summary.find('\n', cut + 1) - cut - 1), c.second);
        win::DestroyWindow(page);
        page = nullptr;
    }
    // The promotion past the last row (1500 hours, on flight 25) names the
    // table's end.
    EXPECT_TRUE(HasPrefix("10-APR-26 Flight 25 - All ten pay levels completed, Ace with score "));
}

TEST_F(CareerTest, AProfileWithChangesWaitingIsNotReadOver) {
    Add(Flight(1));
    Add(Flight(2));
    StoreFiles();
    // Set after the files are written, so file and memory differ and the value shows which of them
    // the page used.
    Profile.RequireGate = 1;   // the options page's edit, not yet saved
    // Each mark is raised alone and lowered again before the next round, so either one by itself
    // must hold back the read.
    for (int32_t* mark : {&profileChanged, &airlineChangedProfile}) {
        *mark = 1;
        Open(1200, AchievementsPageProc);
        EXPECT_EQ(Profile.RequireGate, 1);
        EXPECT_EQ(Text(1105), "Pat Pilot flying for Cascadia Air");
        *mark = 0;
        win::DestroyWindow(page);
        page = nullptr;
    }
    Open(1210, AreasOfConcernPageProc);
    EXPECT_EQ(Profile.RequireGate, 0);   // nothing waits: the file is read
}

TEST_F(CareerTest, AnEmptyLogbookShowsTheWelcomeLines) {
    StoreFiles();
    Open(1200, AchievementsPageProc);
    const std::vector<std::string> list = ListBox(1204);
    // Asserted before the list is indexed, so a shorter list ends the test instead of reading past
    // its end.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[2],
              "Cascadia Air has flights available now.  Go into Flight Simulator, choose your airplane and airport and "
              "use the Qorm device");
    EXPECT_EQ(Text(1203), "");
}

TEST_F(CareerTest, LinesBeyondTheListAreToldOnThePageTheyBelongTo) {
    // Each flight scoring above 100 adds a line: more than the list holds.
    for (int i = 0; i < CareerLineMax + 20; ++i) {
        FlightRecord r = Flight(i + 1);
        r.Special = 3;       // priority and fragile: on time, undamaged
        r.Type = 2;
        r.PAX = 100;
        r.Comment = 0x04C0;  // smooth flight, nice landing, professional job
        Add(r);
    }
    // Fuel and cargo changed in flight: a concern, after the list is full.
    FlightRecord last = Flight(9999);
    last.Violations = 0x0300;
    Add(last);
    StoreFiles();

    Open(1210, AreasOfConcernPageProc);
    ASSERT_EQ(CareerLines.Count, CareerLineMax);
    EXPECT_TRUE(Lines(true).empty());
    // The message counts just the dropped lines of the page's own kind. The achievements dropped
    // in the same pass are not mentioned, and no praise appears, because a concern was found even
    // though it could not be listed.
    EXPECT_EQ(ListBox(1214), std::vector<std::string>{"(1 further entries could not be listed)"});
    win::DestroyWindow(page);
    page = nullptr;

    Open(1200, AchievementsPageProc);
    const std::vector<std::string> list = ListBox(1204);
    ASSERT_EQ(list.size(), static_cast<size_t>(CareerLineMax + 1));
    // Dropped counts both kinds together, so the one concern is taken off to get the achievements.
    // The page shows a full list plus one closing row with this number.
    const int achievements = static_cast<int>(CareerLines.Dropped) - 1;
    EXPECT_GT(achievements, 0);
    EXPECT_EQ(list.back(), "(" + std::to_string(achievements) + " further entries could not be listed)");
}

TEST_F(CareerTest, AFullLogbookGivesEachMilestoneOnce) {
    for (int i = 0; i < LogbookMax; ++i) Add(Flight(i + 1, 120));
    const int balance = BuildAchievements(Logbook.Count);
    // At two hours a flight, the 1000 hour milestone needs LogbookMax to be at least 500. The text
    // searched for runs on to " hours.", so "100" does not also match the line for 1000.
    for (const char* hours : {"100", "250", "500", "750", "1000"}) {
        int found = 0;
        for (const std::string& l : Lines(false))
            if (l.find(std::string(" - Flown ") + hours + " hours.") != std::string::npos) ++found;
        EXPECT_EQ(found, 1) << hours;
    }
    EXPECT_EQ(Career.Hours, LogbookMax * 2);
    EXPECT_EQ(balance, Sum());
}

} // namespace
