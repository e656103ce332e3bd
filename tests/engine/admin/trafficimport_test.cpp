// The traffic flight-plan import: the listing, fleet and plans readers, and
// the dialog from the choice of the files to the schedule in memory.
#include "engine/admin/trafficimport.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/random.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Ends in a backslash, so that file names can simply be appended.
const std::string Dir = "C:\\Traffic\\";
// Code, number and quoted title; the line starting with ";" is a comment. Two titles hold
// "Cascade" and the last does not, which the search test relies on.
const std::string ListingText =
    "; aircraft of the traffic\n"
    "AC#1,100,\"Boeing 737-800 Cascade\"\n"
    "AC#2,200,\"Airbus A320 Cascade\"\n"
    "AC#3,300,\"Dash 8 Harbour\"\n";

// Sets up the import's globals by hand or through dialog 147, then reads the outcome from
// TrafficImport, Schedule and the recorded message boxes. The readers can so be tested without the
// dialog, and the dialog with real files.
class TrafficImportTest : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetTrafficImport();
        win::ResetWindows();
        win::ResetUiScript();
        // Only the count is cleared; old entries stay in the array, so a test that fills an entry
        // by hand has to zero it first.
        Schedule.Count = 0;
        Schedule.HighestFlightNumber = 0;
        ScheduleChanged = 0;
        // With Zulu time on, the dialog locks the timezone adjustment at 0, so tests that set one
        // need it off.
        Options.UseZuluTime = 0;
    }
    void TearDown() override {
        // Scripts and windows go before the base environment they were made in.
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    // Stands for a file chosen in an earlier opening of the dialog. The field must be one of the
    // path fields of ImportPathSize characters.
    static void Remember(char* field, const std::string& path) { scpy(field, ImportPathSize, path.c_str()); }
    // Replaces the fleet. The title repeats the code and the number is 1, so these entries are
    // easy to tell from those read out of a listing.
    static void FleetOf(std::initializer_list<const char*> codes) {
        TrafficImport.FleetCount = 0;
        for (const char* code : codes) {
            ImportAircraft& a = TrafficImport.Fleet[TrafficImport.FleetCount++];
            scpy(a.Code, sizeof a.Code, code);
            a.Number = 1;
            scpy(a.Title, sizeof a.Title, code);
        }
    }
    // Imports plans text for fleet AC#1 with an adjustment; the result.
    int Import(const std::string& plans, int adjustment = 0) {
        WriteText(Dir + "plans.txt", plans);
        Remember(TrafficImport.PlansFile, Dir + "plans.txt");
        // Only plans whose aircraft code is in the fleet are imported, so lines for AC#2 are
        // passed over.
        FleetOf({"AC#1"});
        TrafficImport.Adjustment = adjustment;
        return ImportFlightplanLines();
    }
    // "number from-to time days [stops]" per schedule entry.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (int i = 0; i < Schedule.Count; ++i) {
            const ScheduleEntry& e = Schedule.Entries[i];
            char text[128];
            // The departure time is hours and minutes in one number: 700 prints as 0700, and half
            // past midnight as 0030.
            std::snprintf(text, sizeof text, "%d %s-%s %04d %s", e.FlightNumber, e.From, e.To, e.DepartureTime,
                          e.Days);
            std::string s = text;
            // Stops follow as " +KBOI", one for each leg that continued the flight.
            for (int k = 0; k < e.LegCount; ++k) s += std::string(" +") + e.Legs[k];
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    static std::vector<std::string> Titles(const ImportAircraft* a, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(a[i].Title);
        return out;
    }
    // Runs the import dialog to its end and returns its result: 1 after an import, 2 after a
    // cancel. The script is queued first because DialogBox returns only when the dialog has
    // closed. It is reset afterwards, so a test can call Run again.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog 147; " + steps, true, 1, &why)) << why;
        const win::INT_PTR r =
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(147), nullptr, ImportFlightplansProc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
};

// ---------------------------------------------------------------- readers

TEST_F(TrafficImportTest, ListingKeepsCodeNumberAndTitleWithoutQuotes) {
    // Lines without a number, a code or a title add nothing, yet the file as a whole is accepted.
    // "=" and ":" part fields as a comma does, so AC#6 is kept; AC#7 lacks its closing quote and
    // line end and is not.
    WriteText(Dir + "aircraft.txt", ListingText +
                                        "AC#4,,\"No number\"\n"
                                        ",500,\"No code\"\n"
                                        "AC#5,500,\n"
                                        "AC#6=600:\"Other ends\"\n"
                                        "AC#7,700,\"Not ended\"");
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    ASSERT_EQ(ReadImportAircraftFile(), 1);
    EXPECT_EQ(Titles(TrafficImport.Listing, TrafficImport.ListingCount),
              (std::vector<std::string>{"Boeing 737-800 Cascade", "Airbus A320 Cascade", "Dash 8 Harbour", "Other ends"}));
    EXPECT_STREQ(TrafficImport.Listing[1].Code, "AC#2");
    EXPECT_EQ(TrafficImport.Listing[1].Number, 200);
    // Index 3 is AC#6: dropped lines leave no gap in the listing.
    EXPECT_EQ(TrafficImport.Listing[3].Number, 600);
}

// BC#7 does not start with AC# like the others, which refuses the whole file. Reading stops there:
// the two aircraft before it remain and AC#8 is not reached.
TEST_F(TrafficImportTest, ListingWithAnotherCodeIsRefused) {
    WriteText(Dir + "aircraft.txt", "AC#1,1,\"One\"\nAC#2,2,\"Two\"\nBC#7,7,\"Seven\"\nAC#8,8,\"Eight\"\n");
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    EXPECT_EQ(ReadImportAircraftFile(), -1);
    EXPECT_EQ(TrafficImport.ListingCount, 2);
    Remember(TrafficImport.ListingFile, Dir + "missing.txt");
    EXPECT_EQ(ReadImportAircraftFile(), -1);
    // A file that cannot be opened empties the listing as well, so the two aircraft of the call
    // before are gone.
    EXPECT_EQ(TrafficImport.ListingCount, 0);
}

TEST_F(TrafficImportTest, FleetFileReadsBackWhatWasSaved) {
    FleetOf({"AC#1", "XY-2"});
    TrafficImport.Fleet[1].Number = 42;
    scpy(TrafficImport.Fleet[1].Title, ImportTitleSize, "Airbus A320 Cascade");
    Remember(TrafficImport.FleetFile, Dir + "fleet.txt");
    // No file has been written to the folder yet, so it is made here for the writer.
    MakeDir(Dir);
    ASSERT_EQ(WriteFleetFile(), 1);
    // Titles are saved without quotes, unlike in a listing, and a code such as XY-2 needs no AC#
    // in front.
    EXPECT_EQ(ReadText(Dir + "fleet.txt"), "AC#1,1,AC#1\nXY-2,42,Airbus A320 Cascade\n");
    // Cleared so that the two aircraft checked next can only come from the file.
    TrafficImport.FleetCount = 0;
    ASSERT_EQ(ReadFleetFile(), 1);
    ASSERT_EQ(TrafficImport.FleetCount, 2);
    EXPECT_STREQ(TrafficImport.Fleet[1].Code, "XY-2");
    EXPECT_EQ(TrafficImport.Fleet[1].Number, 42);
    EXPECT_STREQ(TrafficImport.Fleet[1].Title, "Airbus A320 Cascade");

    // Tabs go, a line short of a field adds nothing, a long code is cut.
    WriteText(Dir + "fleet.txt", "AC#\t9,9,Nine\t Tabs\nAC#10,10\nABCDEFGHIJKLMNOPQ,3,Long\n");
    ASSERT_EQ(ReadFleetFile(), 1);
    ASSERT_EQ(TrafficImport.FleetCount, 2);
    EXPECT_STREQ(TrafficImport.Fleet[0].Code, "AC#9");
    EXPECT_STREQ(TrafficImport.Fleet[0].Title, "Nine Tabs");
    // Seventeen letters are cut to fifteen, and the entry is kept.
    EXPECT_STREQ(TrafficImport.Fleet[1].Code, "ABCDEFGHIJKLMNO");
    Remember(TrafficImport.FleetFile, Dir + "none.txt");
    EXPECT_EQ(ReadFleetFile(), -1);
}

// Checks the step from plan lines to flights. A plan names only destinations: a leg departs from
// where the leg before it arrived, and the first from where the last arrived, so the legs form a
// circuit. A plan with one leg therefore starts and ends at the same airport.
TEST_F(TrafficImportTest, PlansBecomeScheduleEntries) {
    struct Case {
        const char* what;
        // Code, registration, percentage, DAY or WEEK and flight rules, then groups of six fields:
        // departure, arrival, level, F or R, flight number and destination. In weekly plans a time
        // carries its day in front, as in 3/08:00.
        std::string plans;
        // Whole hours added to the departure time, wrapping at midnight. The day is left as it
        // was: 23:30 on day 3 plus 1 gives 0030, still day 3.
        int adjustment;
        // Days are digits 1 to 7, and a plan's day 0 becomes 7; days 1 to 5 and 0 give "123457".
        // All seven, like a daily plan, are written as "0". Legs with the same number, route and
        // time on other days merge into one entry, across plan lines too.
        std::vector<std::string> entries;
    };
    // The first case worked through: 101 goes to KPDX and 102 to KSEA. 102 leaves from KPDX, and
    // 101, being first, from the last destination, KSEA. In the R case 102 is taken out before the
    // circuit is joined, so 103 departs from KPDX and not from KBOI.
    const Case cases[] = {
        {"circuit of a daily plan", "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,F,101,KPDX,11:00,12:30,250,F,102,KSEA\n", 0,
         {"101 KSEA-KPDX 0800 0", "102 KPDX-KSEA 1100 0"}},
        {"late evening moved past midnight", "AC#1,N1,50%,WEEK,IFR,3/23:30,3/23:59,250,F,101,KPDX\n", 1,
         {"101 KPDX-KPDX 0030 3"}},
        {"just after midnight moved back", "AC#1,N1,50%,WEEK,IFR,3/00:30,3/01:00,250,F,101,KPDX\n", -1,
         {"101 KPDX-KPDX 2330 3"}},
        {"days 1 to 5 and 0",
         "AC#1,N1,50%,WEEK,IFR,1/08:00,1/09:00,250,F,101,KPDX,2/08:00,2/09:00,250,F,101,KPDX,"
         "3/08:00,3/09:00,250,F,101,KPDX,4/08:00,4/09:00,250,F,101,KPDX,5/08:00,5/09:00,250,F,101,KPDX,"
         "0/08:00,0/09:00,250,F,101,KPDX\n",
         0, {"101 KPDX-KPDX 0800 123457"}},
        {"every day of the week",
         "AC#1,N1,50%,WEEK,IFR,0/08:00,0/09:00,250,F,101,KPDX,1/08:00,1/09:00,250,F,101,KPDX,"
         "2/08:00,2/09:00,250,F,101,KPDX,3/08:00,3/09:00,250,F,101,KPDX\n"
         "AC#1,N1,50%,WEEK,IFR,4/08:00,4/09:00,250,F,101,KPDX,5/08:00,5/09:00,250,F,101,KPDX,"
         "6/08:00,6/09:00,250,F,101,KPDX\n",
         0, {"101 KPDX-KPDX 0800 0"}},
        {"same number the same day continues the flight",
         "AC#1,N1,50%,WEEK,IFR,2/08:00,2/09:00,250,F,101,KPDX,2/10:00,2/11:00,250,F,101,KBOI,"
         "2/13:00,2/15:00,250,F,103,KSEA\n",
         0, {"101 KSEA-KPDX 0800 2 +KBOI", "103 KBOI-KSEA 1300 2"}},
        {"legs marked R only", "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,R,101,KPDX,11:00,12:30,250,R,102,KSEA\n", 0, {}},
        {"an R leg drops out of the circuit",
         "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,F,101,KPDX,11:00,12:30,250,R,102,KBOI,14:00,15:00,250,F,103,KSEA\n", 0,
         {"101 KSEA-KPDX 0800 0", "103 KPDX-KSEA 1400 0"}},
        {"another aircraft, comments, missing fields",
         "; a comment\nAC#2,N2,50%,DAY,IFR,08:00,09:30,250,F,201,KPDX\nAC#1,,50%,DAY,IFR,08:00,09:30,250,F,301,KPDX\n"
         "AC#1,N1,50%,DAY,IFR\n\n",
         0, {}},
        {"an empty field ends the legs",
         "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,F,101,KPDX,11:00,,250,F,102,KBOI\n", 0, {"101 KPDX-KPDX 0800 0"}},
        {"a day in a daily plan counts for nothing", "AC#1,N1,50%,DAY,IFR,4/08:00,4/09:00,250,F,101,KPDX\n", 0,
         {"101 KPDX-KPDX 0800 0"}},
        {"tabs and lower case", "AC#1\tn1\t50%\tweek\tifr\t6/07:05\t6/08:00\t250\tf\t7\tkpdx\n", 0,
         {"7 KPDX-KPDX 0705 6"}},
        {"a last line without its end", "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,F,101,KPDX", 0, {}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, since an import adds to the schedule and could continue flight
        // 101 of the case before.
        Schedule.Count = 0;
        // The result is 1 even where no entry comes out: plans without usable legs are not a
        // failure.
        EXPECT_EQ(Import(c.plans, c.adjustment), 1) << c.what;
        EXPECT_EQ(Entries(), c.entries) << c.what;
    }
}

TEST_F(TrafficImportTest, DayAboveSixInAWeeklyPlanRefusesThatLegNamingItsLine) {
    const std::string plans =
        "AC#1,N1,50%,WEEK,IFR,1/08:00,1/09:00,250,F,101,KPDX\n"
        "AC#1,N1,50%,WEEK,IFR,7/08:00,7/09:00,250,F,102,KPDX,2/10:00,2/11:00,250,F,103,KBOI\n"
        "AC#1,N1,50%,WEEK,IFR,9/08:00,9/09:00,250,F,101,KPDX\n"
        // A leg that is not flown is dropped for that alone, not told as refused.
        "AC#1,N1,50%,WEEK,IFR,8/08:00,8/09:00,250,R,105,KPDX\n";
    EXPECT_EQ(Import(plans), 1);
    // The refused leg leaves the circuit of the others.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"101 KPDX-KPDX 0800 1", "103 KBOI-KBOI 1000 2"}));
    EXPECT_EQ(TrafficImport.RefusedDays, 2);
    ASSERT_EQ(TrafficImport.RefusedLineCount, 2);
    EXPECT_EQ(TrafficImport.RefusedLines[0], 2);
    EXPECT_EQ(TrafficImport.RefusedLines[1], 3);
}

TEST_F(TrafficImportTest, WeeklyLegWithoutADayGetsARandomWeekday) {
    // Fixes the draw: 4 becomes day digit 5, as the digits start at 1.
    win::ScriptRand({4});
    EXPECT_EQ(Import("AC#1,N1,50%,WEEK,IFR,08:00,09:00,250,F,101,KPDX\n"), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"101 KPDX-KPDX 0800 5"});
}

// The flight is matched by number and day against what the schedule already holds. The entry keeps
// its origin, time and days and gains KBOI as a stop, though the plan's own circuit would start
// leg 101 at KGEG.
TEST_F(TrafficImportTest, LegsContinueEntriesAlreadyInTheSchedule) {
    ScheduleEntry& e = Schedule.Entries[0];
    // The array is global and may still hold an earlier test's legs, which would show as extra
    // stops.
    std::memset(&e, 0, sizeof e);
    e.FlightNumber = 101;
    std::strcpy(e.From, "KSEA");
    std::strcpy(e.To, "KPDX");
    std::strcpy(e.Days, "135");
    e.DepartureTime = 700;
    Schedule.Count = 1;
    EXPECT_EQ(Import("AC#1,N1,50%,WEEK,IFR,3/08:00,3/09:00,250,F,101,KBOI,3/10:00,3/11:00,250,F,104,KGEG\n"), 1);
    // Its day is one of the flight's: the leg continues it; the new number is added.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"101 KSEA-KPDX 0700 135 +KBOI", "104 KBOI-KGEG 1000 3"}));
    // The highest flight number follows the new entry 104.
    EXPECT_EQ(Schedule.HighestFlightNumber, 104);
}

TEST_F(TrafficImportTest, MissingPlansFileFails) {
    Remember(TrafficImport.PlansFile, Dir + "none.txt");
    EXPECT_EQ(ImportFlightplanLines(), -1);
}

// ---------------------------------------------------------------- dialog

TEST_F(TrafficImportTest, ImportThroughTheDialogFillsTheScheduleWithoutWritingIt) {
    WriteText(Dir + "aircraft.txt", ListingText);
    WriteText(Dir + "plans.txt",
              "AC#2,N2,50%,DAY,IFR,08:00,09:30,250,F,201,KPDX,11:00,12:30,250,F,202,KSEA\n"
              "AC#3,N3,50%,DAY,IFR,08:00,09:30,250,F,301,KBOI\n");
    // The file dialogs take the answers in the order they open: 1087 asks for the listing, 1088
    // for the plans.
    win::PushAnswer("file:" + Dir + "aircraft.txt");
    win::PushAnswer("file:" + Dir + "plans.txt");
    // Also checks when the buttons come alive. 1125 moves an aircraft into the fleet and needs a
    // listing; 1126 takes one back and 1123 saves, and both need a fleet; Import needs the plans
    // as well. Loading a fleet with 1122 is possible from the start.
    const win::INT_PTR r = Run(
        "expect 1 disabled; expect 1125 disabled; expect 1122 enabled; click 1087; expect 1125 enabled; "
        "select 1000 #1; click 1125; expect 1126 enabled; expect 1123 enabled; click 1088; expect 1 enabled; "
        "set 1011 \"-1\"; click Import");
    EXPECT_EQ(r, 1);
    // Only AC#2 was moved to the fleet, so flight 301 of AC#3 is missing. The adjustment of -1
    // turns 0800 into 0700 and 1100 into 1000.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"201 KSEA-KPDX 0700 0", "202 KPDX-KSEA 1000 0"}));
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_EQ(TrafficImport.Open, 0);
    EXPECT_EQ(Titles(TrafficImport.Fleet, TrafficImport.FleetCount), std::vector<std::string>{"Airbus A320 Cascade"});
    EXPECT_TRUE(Boxes().empty());
    // The import changes the schedule in memory and marks it changed; no airline folder may appear
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Airlines")));
}

TEST_F(TrafficImportTest, RefusedListingLeavesNothingToPick) {
    WriteText(Dir + "aircraft.txt", "AC#1,1,\"One\"\nAC#2,2,\"Two\"\nBC#7,7,\"Seven\"\n");
    win::PushAnswer("file:" + Dir + "aircraft.txt");
    EXPECT_EQ(Run("click 1087; expect 1125 disabled; cancel"), 2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Input File Error | That file does not appear to be a valid TrafficTools Aircraft listing."});
    // The reader alone leaves the aircraft it read before the refusal; the dialog drops those too,
    // so half a listing cannot be picked from.
    EXPECT_EQ(TrafficImport.ListingCount, 0);
    EXPECT_EQ(TrafficImport.Open, 0);
}

TEST_F(TrafficImportTest, AircraftMoveToTheEndOfTheOtherList) {
    WriteText(Dir + "aircraft.txt", ListingText);
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    // The remembered listing is read when the dialog opens.
    Run("select 1000 #0; click 1125; click 1125; select 1124 #0; click 1126; select 1000 #1; click 1125; cancel");
    EXPECT_EQ(Titles(TrafficImport.Fleet, TrafficImport.FleetCount),
              (std::vector<std::string>{"Airbus A320 Cascade", "Boeing 737-800 Cascade"}));
    EXPECT_EQ(Titles(TrafficImport.Listing, TrafficImport.ListingCount), std::vector<std::string>{"Dash 8 Harbour"});
}

TEST_F(TrafficImportTest, FindSelectsTheNextTitleHoldingTheText) {
    WriteText(Dir + "aircraft.txt", ListingText);
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    // The first two searches find rows 0 and 1. The third does not wrap to the top, and "cascade"
    // fails because case counts; each failure shows a box and leaves the selection at row 1.
    Run("set 1010 \"Cascade\"; click Find; click Find; click Find; set 1010 \"cascade\"; click Find; cancel");
    EXPECT_EQ(TrafficImport.ListingRow, 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Search | String not found", "Search | String not found"}));
}

TEST_F(TrafficImportTest, TimezoneAdjustmentChecks) {
    WriteText(Dir + "plans.txt", "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,F,101,KPDX\n");
    Remember(TrafficImport.PlansFile, Dir + "plans.txt");
    FleetOf({"AC#1"});
    // The refused values 24 and -24 leave the dialog open, so the script can try again. With 23,
    // 08:00 becomes 31:00, which wraps to 07:00.
    EXPECT_EQ(Run("set 1011 \"24\"; click Import; set 1011 \"-24\"; click Import; set 1011 \"23\"; click Import"), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Input Error | The Timezone Adjustment is not valid (+23 to -23).",
                                                 "Input Error | The Timezone Adjustment is not valid (+23 to -23)."}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"101 KPDX-KPDX 0700 0"});

    // Left in place, flight 101 would be continued by the second import instead of being added
    // anew.
    Schedule.Count = 0;
    Options.UseZuluTime = 1;
    // With Zulu time the box shows 0 and is locked, so the 23 of the first run has no effect and
    // the flight stays at 0800.
    EXPECT_EQ(Run("expect 1011 \"0\"; expect 1011 disabled; click Import"), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"101 KPDX-KPDX 0800 0"});
}

// The mark follows the import as such, not the number of entries it added. Both legs here are
// marked R.
TEST_F(TrafficImportTest, AnImportThatAddsNoEntryStillMarksTheScheduleChanged) {
    WriteText(Dir + "plans.txt", "AC#1,N1,50%,DAY,IFR,08:00,09:30,250,R,101,KPDX,11:00,12:30,250,R,102,KSEA\n");
    Remember(TrafficImport.PlansFile, Dir + "plans.txt");
    FleetOf({"AC#1"});
    EXPECT_EQ(Run("click Import"), 1);
    EXPECT_EQ(Schedule.Count, 0);
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrafficImportTest, RefusedDaysAreToldAfterTheImport) {
    WriteText(Dir + "plans.txt", "AC#1,N1,50%,WEEK,IFR,8/08:00,8/09:30,250,F,101,KPDX\n");
    Remember(TrafficImport.PlansFile, Dir + "plans.txt");
    FleetOf({"AC#1"});
    // The refusal does not turn the import into a failure: the result is still 1, and the box
    // comes on top of it.
    EXPECT_EQ(Run("click Import"), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Import TrafficTools Flightplans | 1 leg(s) of weekly plans were not "
                                                "imported: their day is not 0 to 6 (line 1)."});
    EXPECT_EQ(Schedule.Count, 0);
    EXPECT_EQ(ScheduleChanged, 1);
}

// Both imports name the refused lines with it: the kept ones in order, and
// an ellipsis only when more were refused than kept.
TEST(RefusedLineListTest, NamesTheKeptLines) {
    // More numbers than some cases keep: with 2 kept, the 9 must not be read.
    const int lines[] = {2, 5, 9};
    struct Case {
        int kept, refused;
        const char* want;
    };
    // With 3 kept of 3 refused the list is complete; with 2 kept of 7 an ellipsis stands for the
    // other five.
    const Case cases[] = {{0, 0, ""}, {1, 1, "2"}, {3, 3, "2, 5, 9"}, {2, 7, "2, 5, ..."}};
    for (const Case& c : cases)
        EXPECT_EQ(RefusedLineList(lines, c.kept, c.refused), c.want) << c.kept << " of " << c.refused;
}

TEST_F(TrafficImportTest, FleetSavedAndLoadedThroughTheDialog) {
    WriteText(Dir + "aircraft.txt", ListingText);
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    win::PushAnswer("file:" + Dir + "fleet.txt");
    Run("select 1000 #2; click 1125; click 1123; cancel");
    EXPECT_EQ(ReadText(Dir + "fleet.txt"), "AC#3,300,Dash 8 Harbour\n");
    // Emptied so that the fleet of the second run can only come from the saved file.
    ClearTrafficImportLists();
    WriteText(Dir + "bad.txt", "only one field\n");
    win::PushAnswer("file:" + Dir + "fleet.txt");
    win::PushAnswer("file:" + Dir + "bad.txt");
    // The good file fills the fleet and enables 1126. The bad one then clears it, so a refused
    // file does not leave the previous fleet standing.
    Run("click 1122; expect 1126 enabled; click 1122; expect 1126 disabled; cancel");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input File Error | That file does not appear to be a valid Fleet file."});
}

// A fleet from an earlier opening must not carry over, while the remembered listing file is read
// afresh.
TEST_F(TrafficImportTest, ScheduleDialogEmptiesTheListsBeforeItOpensTheImport) {
    LogReady();
    // The schedule dialog works on the current airline, so one is named and its folder made before
    // it opens.
    std::strcpy(Profile.CurrentAirline, "Pine");
    MakeDir("C:\\FSX\\Skyhollow\\Airlines");
    WriteText(Dir + "aircraft.txt", ListingText);
    Remember(TrafficImport.ListingFile, Dir + "aircraft.txt");
    FleetOf({"AC#9"});
    const win::HWND schedule =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
    ASSERT_NE(schedule, nullptr);
    std::string why;
    // The fleet of an earlier opening is gone; the remembered listing is read again.
    ASSERT_TRUE(win::AddUiScript("dialog 147; expect 1126 disabled; expect 1123 disabled; expect 1125 enabled; cancel",
                                 true, 1, &why))
        << why;
    win::SendMessage(schedule, win::WM_COMMAND, win::MAKEWPARAM(1113u, win::BN_CLICKED),
                     reinterpret_cast<win::LPARAM>(win::GetDlgItem(schedule, 1113)));
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    win::DestroyWindow(schedule);
    EXPECT_EQ(TrafficImport.FleetCount, 0);
    EXPECT_EQ(TrafficImport.ListingCount, 3);
}

} // namespace
