// The career pages: the score sheet paged seven items at a time, the level
// and inspection notes, the history totals and the logbook's records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/monitor/clean_record.h"
#include "engine/monitor/career.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"

namespace {

// Builds small logbooks and score sheets in the shared state, opens a page and reads its rows back
// as text. The builders give items and flights running numbers, so a row shows which entry it came
// from.
class CareerPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        // State is cleared first and then given a pilot, an empty logbook and a device that is on;
        // in the other order the resets could undo these values.
        ResetMonitorState();
        ResetCareerState();
        ResetLogbookState();
        ResetDeparturePages();
        Pilots.CurrentId = 7;
        Logbook.Count = 0;
        Pages.DeviceOn = 1;
    }

    static void Sheet(int items) {
        ScoreSheet.Count = 0;
        for (int i = 1; i <= items; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "Item %d", i);
            // Each item's value equals its number, so a row can be traced to its item by either.
            AddScoreItem(text, i, -1, 1);
        }
    }
    // The item number on a row of the audit, 0 none.
    static int ItemOn(int row) {
        const std::string r = Row(row);
        const size_t at = r.find("Item ");
        // Skips the five characters of "Item " and reads the number after it.
        return at == std::string::npos ? 0 : std::atoi(r.c_str() + at + 5);
    }
    static int Lsk(int index) { return Pages.LskActionMap.lsk[index]; }
    static int Slot(int index) { return Pages.LskActionMap.slots[index]; }

    // A closed, clean, on-time flight of the current pilot (scores 95
    // with the smooth-flight bit).
    static FlightRecord Clean(int minutes = 100) {
        // The flight number follows the logbook's size, so flights added one by one become 100,
        // 101 and so on. Add each record before building the next, or two will share a number.
        FlightRecord r = CleanFlightRecord(100 + Logbook.Count, minutes);
        std::strcpy(r.ACType, "B738");
        r.Comment = 0x400;
        // Day 150 of the leap year 2024 is 29 May. Local hours run two ahead of the others, so a
        // printed time shows which clock was used. From 09:05 to 10:45 is the default 100 minutes;
        // another value for minutes leaves these times as they are.
        r.OutYear = r.OutYearLocal = r.InYear = r.InYearLocal = 2024;
        r.OutDay = r.OutDayLocal = r.InDay = r.InDayLocal = 150;
        r.OutHour = 9;
        r.OutHourLocal = 11;
        r.InHour = 10;
        r.InHourLocal = 12;
        r.LogOutMin = r.OutMinLocal = 5;
        r.Min = r.InMinLocal = 45;
        return r;
    }
    static int Add(const FlightRecord& r) {
        Logbook.Records[Logbook.Count] = r;
        // Returns the index of the record just added, ready for ShowRecord().
        return Logbook.Count++;
    }
    static void ShowRecord(int index) {
        // The index has to be in place before page 19 opens, since the page draws the record it
        // names.
        Requests.RecordToShow = index;
        DeviceShell.PreviousPage = 18;
        GoToPage(19);
    }
};

TEST_F(CareerPagesTest, ScoreAuditPagesSevenItemsAndStopsAtTheLastSeven) {
    Sheet(12);
    ScoreSheet.FirstShown = 0;
    GoToPage(40);
    EXPECT_EQ(ItemOn(3), 1);
    EXPECT_EQ(ItemOn(9), 7);
    EXPECT_EQ(Slot(0), 1);          // NEXT
    EXPECT_EQ(Slot(1), 0);          // no PREV at the top
    EXPECT_EQ(Lsk(10), 3);          // FIRST>
    EXPECT_EQ(Lsk(11), 4);          // <LAST
    EXPECT_EQ(Lsk(5), 9);
    EXPECT_TRUE(Shows("<RETURN"));

    D(1);
    // NEXT would move on by seven, but the start is held to 12 - 7 = 5 so that the page stays
    // full. Items 6 and 7 are therefore seen twice.
    EXPECT_EQ(ScoreSheet.FirstShown, 5);
    EXPECT_EQ(ItemOn(3), 6);
    EXPECT_EQ(ItemOn(9), 12);
    EXPECT_EQ(Slot(0), 0);          // nothing follows
    EXPECT_EQ(Slot(1), 2);

    D(3);
    EXPECT_EQ(ScoreSheet.FirstShown, 0);
    D(4);
    EXPECT_EQ(ScoreSheet.FirstShown, 5);
    EXPECT_EQ(ItemOn(3), 6);
    EXPECT_EQ(ItemOn(9), 12);
    D(2);
    // PREV from 5 stops at 0 and does not go to -2.
    EXPECT_EQ(ScoreSheet.FirstShown, 0);
    D(9);
    EXPECT_EQ(Pages.PageId, 19);
}

TEST_F(CareerPagesTest, ScoreAuditShortSheets) {
    struct Case {
        int items;
        int afterNext;      // first shown after NEXT
        bool ends;          // FIRST> and <LAST offered
    };
    // NEXT is offered from eight items on, but FIRST> and <LAST only from nine. With seven or
    // fewer, code 1 leaves the sheet where it is. The furthest start is the count minus 7, or 0.
    for (const Case c : {Case{8, 1, false}, Case{7, 0, false}, Case{3, 0, false}, Case{9, 2, true}}) {
        Sheet(c.items);
        ScoreSheet.FirstShown = 0;
        GoToPage(40);
        EXPECT_EQ(Lsk(10) != 0, c.ends) << c.items;
        EXPECT_EQ(Shows("FIRST>"), c.ends) << c.items;
        EXPECT_EQ(Shows("<LAST"), c.ends) << c.items;
        EXPECT_EQ(Slot(0) != 0, c.items > 7) << c.items;
        D(1);
        EXPECT_EQ(ScoreSheet.FirstShown, c.afterNext) << c.items;
        EXPECT_EQ(ItemOn(3), c.afterNext + 1) << c.items;
        // The last item sits on the last row in use: row 3 + 3 - 1 = 5 for three items, row 9 for
        // seven or more.
        EXPECT_EQ(ItemOn(3 + (c.items < 7 ? c.items : 7) - 1), c.items) << c.items;
    }
}

TEST_F(CareerPagesTest, ScoreAuditSignsOnlyItemisedLines) {
    ScoreSheet.Count = 0;
    // The last argument marks an itemised line. With 0 the value is printed without a sign; with 1
    // the sign stands apart from the number, and a zero gets a minus.
    AddScoreItem("Base Score", 85, -1, 0);
    AddScoreItem("Late Arrival", -5, -1, 1);
    AddScoreItem("Smooth", 5, -1, 1);
    AddScoreItem("Even", 0, -1, 1);
    GoToPage(40);
    EXPECT_EQ(Row(3), "   Base Score                  85");
    EXPECT_EQ(Row(4), "   Late Arrival               - 5");
    EXPECT_EQ(Row(5), "   Smooth                     + 5");
    EXPECT_EQ(Row(6), "   Even                       - 0");
}

TEST_F(CareerPagesTest, CongratulationsNamesTheLevelAndWhatTheNextNeeds) {
    // Levels are stored from 0 and shown from 1, so 3 reads as level 4 and the next as 5. With 120
    // hours flown and 80 more required, the next level begins at 200 hours.
    PilotTotals.Level = 3;
    PilotTotals.TotalHours = 120;
    GoToPage(49);
    EXPECT_EQ(Row(0), "Congratulations!");
    EXPECT_EQ(Row(3), "You Have Achieved Level 4!");
    EXPECT_EQ(Row(4), "<<< Pilot I >>>");
    EXPECT_EQ(Row(6), "Pay rate is $60.00/hour");
    EXPECT_EQ(Row(7), "Advancement to 5 will require");
    EXPECT_EQ(Row(8), "20 flights 80 more hours and");
    EXPECT_EQ(Row(9), "average score of 82 for level.");
    EXPECT_EQ(Pages.LskActionMap.slots[14], 0);
    D(1);
    EXPECT_EQ(Pages.PageId, 10);
}

TEST_F(CareerPagesTest, CongratulationsAtTheTopLevels) {
    // Stored levels 9 and 10 share the title, the pay and the closing text; only the number shown
    // differs.
    for (int level : {9, 10}) {
        PilotTotals.Level = level;
        GoToPage(49);
        EXPECT_EQ(Row(3), "You Have Achieved Level " + std::to_string(level + 1) + "!");
        EXPECT_EQ(Row(4), "<<< Ace >>>");
        EXPECT_EQ(Row(6), "Pay rate is $200.00/hour");
        EXPECT_EQ(Row(7), "This is the highest employee level");
        EXPECT_EQ(Row(8), "for your airline, and is a great");
        EXPECT_EQ(Row(9), "achievement. Congratulations!!");
    }
}

TEST_F(CareerPagesTest, InspectionNoteByPhaseTimeAndBlame) {
    std::strcpy(Airline.ShortName, "Skyhollow Regional Airways");
    struct Case {
        int timeOfDay, phase, captain, level;
        const char* row3;
        const char* row4;
        const char* downtime;
        const char* paperwork;
    };
    // Times of day 2 and 4 read as tonight, 1 and 3 as today. The captain flag turns praise into
    // blame and hours of paperwork into days. The downtime does not rise evenly with the level: 0
    // is a day or so, 1 an hour or so, 2 several hours, 4 several days and 5 several weeks.
    const Case cases[] = {
        {4, 1, 0, 0, "as tonight's flight has proven. You", "did well in managing everything!",
         "flightworthy - it needs a day or so", "hours of briefings and paperwork!"},
        {1, 1, 1, 1, "as today's flight has proven. You", "did far less than expected from us.",
         "flightworthy - it needs an hour or so", "days of briefings and paperwork!"},
        {2, 2, 1, 5, "and your actions tonight where not", "expected of someone in your rank!",
         "flightworthy - it needs several weeks", "days of briefings and paperwork!"},
        {3, 3, 0, 4, "flight phase for Captains to manage", "and today you performed superbly!",
         "flightworthy - it needs several days", "hours of briefings and paperwork!"},
        {1, 0, 0, 2, "avoided, but with the airmanship you", "showed today, it's possible!",
         "flightworthy - it needs several hours", "hours of briefings and paperwork!"},
    };
    for (const Case& c : cases) {
        Monitor.TimeOfDay = c.timeOfDay;
        Monitor.InspectionPhase = c.phase;
        Monitor.CaptainDamage = c.captain;
        Monitor.InspectionLevel = c.level;
        GoToPage(74);
        EXPECT_EQ(Row(3), c.row3) << c.phase;
        EXPECT_EQ(Row(4), c.row4) << c.phase;
        EXPECT_EQ(Row(8), c.downtime) << c.phase;
        EXPECT_EQ(Row(12), c.paperwork) << c.phase;
        // The signature uses the airline's short name without its last word, "Airways".
        EXPECT_EQ(Row(13), "-Skyhollow Regional Flight Ops") << c.phase;
    }
    // The logged values are those of the last case in the table: time 1, no captain damage, phase
    // 0, level 2.
    EXPECT_NE(LogText().find("Inspection required - GTOD:1, AD:0, Ph:0, Le:2, i:"), std::string::npos);
}

TEST_F(CareerPagesTest, InspectionInjuriesFollowTheCondition) {
    OpenFlight.PAX = 80;
    LinkInputs.ActualStage = 4;
    OpenFlight.MinG = 9000;
    OpenFlight.MaxG = 12000;
    OpenFlight.LandSpeed = -150;
    std::strcpy(OpenFlight.Code, "--");
    GoToPage(74);
    EXPECT_EQ(Row(6), "superficial injuries all around.");
    // Only the condition code changes between these two drawings, so it alone raises the injuries
    // from superficial to major.
    std::strcpy(OpenFlight.Code, "XX");
    GoToPage(74);
    EXPECT_EQ(Row(6), "major injuries to PAX and crew.");
    // Without passengers the note speaks of cargo and insurers, even though the code is still XX.
    OpenFlight.PAX = 0;
    GoToPage(74);
    EXPECT_EQ(Row(5), "   Damage to the aircraft and cargo");
    EXPECT_EQ(Row(6), "will be checked by all insurers.");
}

TEST_F(CareerPagesTest, HistoryAtTheTopLevel) {
    // 50 flights of 1800 minutes make 90000 minutes, or 1500 hours, enough for the top level.
    for (int k = 0; k < 50; ++k) Add(Clean(1800));
    GoToPage(18);
    ASSERT_EQ(PilotTotals.Level, 10);
    EXPECT_EQ(Row(3), "Total Flights: 50");
    EXPECT_EQ(Row(4), "Total Time   : 1500:00");
    EXPECT_EQ(Row(7), "Current Level: $200/hr Ace");
    EXPECT_EQ(Row(8), "Score To Next: (none)");
    EXPECT_EQ(Row(9), "Time to Next : (none)");
    EXPECT_EQ(Row(10), "Next Level   : You're on Top!");
}

TEST_F(CareerPagesTest, HistoryShowsTheNextLevel) {
    // One flight of 600 minutes is 10 hours. The 40:00 still to go puts the next level at 50
    // hours.
    Add(Clean(600));
    GoToPage(18);
    ASSERT_EQ(PilotTotals.Level, 1);
    EXPECT_EQ(Row(5), "Current Score: 95 (1 flight)");
    EXPECT_EQ(Row(7), "Current Level: $40/hr Probationary");
    EXPECT_EQ(Row(8), "Score To Next: 80");
    EXPECT_EQ(Row(9), "Time to Next : 40:00");
    EXPECT_EQ(Row(10), "Next Level   : $50/hr Novice");
    D(1);
    EXPECT_EQ(Pages.PageId, 19);
    EXPECT_EQ(Requests.RecordToShow, 0);
    D(9);
    EXPECT_EQ(Pages.PageId, 18);
}

TEST_F(CareerPagesTest, RecordArrivalPunctuality) {
    struct Case {
        int scheduled, actual;
        const char* code;
        const char* line;
    };
    // Up to 6 minutes over schedule and up to 16 under count as on time, and lateness or earliness
    // is measured from those edges: 120 against 100 is 20 - 6 = 14 late, 80 is 20 - 16 = 4 early.
    // Codes CP and XX have no arrival to judge, while DW is still timed.
    const Case cases[] = {
        {100, 120, "--", "Arrival  : 14 LATE"},   {100, 80, "--", "Arrival  : 4 EARLY"},
        {100, 106, "--", "Arrival  : ON-TIME"},   {100, 84, "--", "Arrival  : ON-TIME"},
        {100, 300, "CP", "Arrival  : N/A"},       {100, 300, "XX", "Arrival  : N/A"},
        {100, 120, "DW", "Arrival  : 14 LATE"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the record always lands at index 0 as flight 100.
        Logbook.Count = 0;
        FlightRecord r = Clean(c.scheduled);
        r.Minutes = c.actual;
        std::strcpy(r.Code, c.code);
        ShowRecord(Add(r));
        EXPECT_EQ(Row(6), c.line) << c.actual << c.code;
    }
}

TEST_F(CareerPagesTest, RecordLines) {
    FlightRecord zulu = Clean();
    // A negative departure year marks a record to be shown in Zulu time. InYear stays positive,
    // yet the arrival line is in Zulu too, so the sign of OutYear decides for both.
    zulu.OutYear = -2024;
    zulu.InYear = 2024;
    Add(zulu);
    FlightRecord open = Clean();
    // Status 0 is a flight that was never closed: its arrival and punctuality rows stay blank.
    open.Status = 0;
    Add(open);
    FlightRecord check = Clean();
    // A destination equal to the departure airport makes the record a flight check, and the route
    // line gives way to that text on row 5.
    std::strcpy(check.DST, "KSEA");
    std::strcpy(check.Code, "DM");
    Add(check);

    ShowRecord(0);
    EXPECT_EQ(Row(2), "Flight 100 B738 KSEA to KPDX");
    EXPECT_EQ(Row(3), "Started  : 29-MAY-24 09:05Z");
    EXPECT_EQ(Row(4), "Ended    : 29-MAY-24 10:45Z");
    EXPECT_EQ(Row(7), "Condition: 10/10");

    D(1);
    EXPECT_EQ(Requests.RecordToShow, 1);
    EXPECT_EQ(Row(3), "Started  : 29-MAY-24 11:05L");
    EXPECT_EQ(Row(5), "FLIGHT INCOMPLETE");
    EXPECT_EQ(Row(4), "");
    EXPECT_EQ(Row(6), "");

    D(1);
    EXPECT_EQ(Row(4), "Ended    : 29-MAY-24 12:45L");
    EXPECT_EQ(Row(5), "B738 Flight Check");
    EXPECT_EQ(Row(8).rfind("Score    : ", 0), 0u);
    EXPECT_NE(Row(8).find("(Delayed/Mech.)"), std::string::npos);
    EXPECT_EQ(Row(9), "");          // a mechanical reason is accepted
    D(1);
    EXPECT_EQ(Requests.RecordToShow, 2);   // the last record stays
    D(3);
    EXPECT_EQ(Requests.RecordToShow, 0);
    D(2);
    // PREV at the first record stays there, as NEXT does at the last.
    EXPECT_EQ(Requests.RecordToShow, 0);
    D(4);
    EXPECT_EQ(Requests.RecordToShow, 2);

    D(5);
    EXPECT_EQ(Pages.PageId, 40);
    // Opening the audit from a record fills the score sheet for it and starts at the first item.
    EXPECT_EQ(ScoreSheet.FirstShown, 0);
    EXPECT_GT(ScoreSheet.Count, 0);
}

TEST_F(CareerPagesTest, RecordReasonNotAccepted) {
    FlightRecord r = Clean();
    // CP is a pilot's cancellation and gets the note on row 9, which the mechanical delay DM in
    // the test above does not.
    std::strcpy(r.Code, "CP");
    ShowRecord(Add(r));
    EXPECT_NE(Row(8).find("(Canceled/Pilot)"), std::string::npos);
    EXPECT_EQ(Row(9), "(Reason Not Accepted)");
}

TEST_F(CareerPagesTest, RecordOfAnEmptyLogbookAndAStaleIndex) {
    GoToPage(19);
    EXPECT_EQ(Row(6), "You have not made any flights.");
    EXPECT_EQ(Pages.LskActionMap.lsk[5], 9);
    Add(Clean());
    // An index past the end of the logbook falls back to the first record instead of reading
    // beyond the count.
    Requests.RecordToShow = 7;      // left by a longer logbook
    GoToPage(19);
    EXPECT_EQ(Requests.RecordToShow, 0);
    EXPECT_EQ(Row(2), "Flight 100 B738 KSEA to KPDX");
}

}  // namespace
