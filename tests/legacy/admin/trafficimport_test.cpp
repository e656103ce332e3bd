// The older traffic import: the tool's aircraft listing, fleet files, the
// flight plans turned into schedule entries, and the dialog.
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "legacy/admin/hubgenerator.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/admin/trafficimport.h"
#include "legacy/common/legacy_env.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/legacy/admin/draws.h"
#include "tests/legacy/admin/schedule_dialog_env.h"

namespace {

using namespace legacy;

std::string Fixture(const char* name) {
    std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/trafficimport/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TrafficImportTest : public OlderScheduleDialogEnv {
protected:
    void SetUp() override {
        OlderScheduleDialogEnv::SetUp();
        // What earlier tests left in the shell's log is no failure of these.
        ResetLogState();
        ResetTrafficTools();
        for (const char* name : {"aircraft.txt", "plans.txt", "fleet.txt"}) Put(std::string("Data/") + name, Fixture(name));
        std::strcpy(TrafficTools.AircraftFile, "C:\\FSX\\Skyhollow\\Data\\aircraft.txt");
        std::strcpy(TrafficTools.PlansFile, "C:\\FSX\\Skyhollow\\Data\\plans.txt");
        std::strcpy(TrafficTools.FleetFile, "C:\\FSX\\Skyhollow\\Data\\fleet.txt");
    }
    struct Flight {
        std::string from, to, days;
        int time;
        bool operator==(const Flight&) const = default;
    };
    static std::map<int, Flight> Flights() {
        std::map<int, Flight> out;
        for (int i = 0; i < legacy::Schedule.Count; ++i) {
            const ScheduledFlight& f = legacy::Schedule.Flights[i];
            out[f.Number] = {f.Departure, f.Destination, f.Code, f.DepartureTime};
        }
        return out;
    }
    static win::INT_PTR Run(const std::string& steps) { return RunDialog(147, ImportTrafficToolsProc, steps); }
};

} // namespace

TEST_F(TrafficImportTest, AircraftListingKeepsGoodLinesAndRefusesAFileWithoutTheIdentifier) {
    ASSERT_EQ(ReadTrafficToolsAircraft(), 1);
    ASSERT_EQ(TrafficTools.AircraftCount, 3);   // the lines without a number or a title are skipped
    EXPECT_STREQ(TrafficTools.Aircraft[0].Id, "AC#1");
    EXPECT_EQ(TrafficTools.Aircraft[0].Number, 12);
    EXPECT_STREQ(TrafficTools.Aircraft[0].Title, "Boeing 737-800 Sky Air");
    EXPECT_STREQ(TrafficTools.Aircraft[2].Id, "AC#5");

    Put("Data/aircraft.txt", "AC#1,1,One\nXY#2,2,Two\nAC#3,3,Three\n");
    EXPECT_EQ(ReadTrafficToolsAircraft(), -1);
    EXPECT_EQ(TrafficTools.AircraftCount, 1);   // what was read before stays
    std::strcpy(TrafficTools.AircraftFile, "C:\\FSX\\nowhere.txt");
    EXPECT_EQ(ReadTrafficToolsAircraft(), -1);

    // A title longer than the line holds is cut; the rest of its line is no line of its own.
    std::strcpy(TrafficTools.AircraftFile, "C:\\FSX\\Skyhollow\\Data\\aircraft.txt");
    Put("Data/aircraft.txt", "AC#7,1," + std::string(300, 'T') + "\nAC#8,2,Short\n");
    EXPECT_EQ(ReadTrafficToolsAircraft(), 1);
    ASSERT_EQ(TrafficTools.AircraftCount, 2);
    EXPECT_EQ(std::string(TrafficTools.Aircraft[0].Title), std::string(255 - 7, 'T'));
    EXPECT_STREQ(TrafficTools.Aircraft[1].Title, "Short");
}

TEST_F(TrafficImportTest, FleetFileRoundTripAndRemovalMovesLaterEntriesDown) {
    ASSERT_EQ(ReadFleetFile(), 1);
    ASSERT_EQ(TrafficTools.FleetCount, 3);
    RemoveFleetEntry(0);
    ASSERT_EQ(TrafficTools.FleetCount, 2);
    EXPECT_STREQ(TrafficTools.Fleet[0].Id, "AC#2");
    EXPECT_STREQ(TrafficTools.Fleet[1].Title, "Dash 8 Sky Air");
    RemoveFleetEntry(5);   // no such entry: nothing moves
    EXPECT_EQ(TrafficTools.FleetCount, 2);

    std::strcpy(TrafficTools.FleetFile, "C:\\FSX\\Skyhollow\\Data\\mine.txt");
    ASSERT_EQ(WriteFleetFile(), 1);
    EXPECT_EQ(Get("Data/mine.txt"), "AC#2,7,Airbus A320 Sky Air\nAC#5,3,Dash 8 Sky Air\n");
    TrafficTools.FleetCount = 0;
    ASSERT_EQ(ReadFleetFile(), 1);
    EXPECT_EQ(TrafficTools.FleetCount, 2);
    std::strcpy(TrafficTools.FleetFile, "C:\\FSX\\NoFolder\\mine.txt");
    EXPECT_EQ(WriteFleetFile(), -1);
    EXPECT_EQ(ReadFleetFile(), -1);
}

TEST_F(TrafficImportTest, PlansOfTheFleetBecomeFlightsWithMergedDays) {
    ASSERT_EQ(ReadFleetFile(), 1);
    TrafficTools.Adjustment = 3;
    ASSERT_EQ(ImportTrafficToolsPlans(), 1);
    const std::map<int, Flight> expected = {
        // Weekly on days 1 and 3; the legs fly a ring, the first from the last's destination.
        {100, {"KPDX", "KSEA", "13", 1300}},
        {101, {"KSEA", "KPDX", "13", 1500}},
        // Daily; the "R" leg is left out and the next leg departs from the kept one before it.
        {200, {"KSLC", "KBOI", "0", 1100}},
        {202, {"KBOI", "KSLC", "0", 1500}},
        // All seven days are every day.
        {300, {"KSEA", "KBOI", "0", 900}},
        {301, {"KBOI", "KSEA", "0", 1100}},
        // 0/22:30:00 with +3 is 0130 on day 7: the day is not advanced.
        {500, {"KSFO", "KLAX", "7", 130}},
        {501, {"KLAX", "KSFO", "1", 1100}},
        // ac#5 and AC#9 name no fleet aircraft.
    };
    EXPECT_EQ(Flights(), expected);
    EXPECT_EQ(TrafficTools.SourceLine[0], 2);
    EXPECT_EQ(TrafficTools.RefusedLegs, 0);

    // The same plans again: a day the entry has already adds the new
    // destination as a further stop, once.
    ResetTrafficTools();
    legacy::Schedule.Count = 0;
    std::strcpy(TrafficTools.PlansFile, "C:\\FSX\\Skyhollow\\Data\\more.txt");
    TrafficTools.FleetCount = 1;
    std::strcpy(TrafficTools.Fleet[0].Id, "AC#1");
    Put("Data/more.txt",
        "AC#1,a,b,WEEK,c,2/10:00:00,x,1,F,700,KSEA,2/11:00:00,x,1,F,700,KPDX,2/12:00:00,x,1,F,700,KBOI,"
        "2/13:00:00,x,1,F,700,KBOI\n"
        "AC#1,a,b,WEEK,c,9/10:00:00,x,1,F,710,KSEA,x/11:00:00,x,1,F,711,KPDX,4/12:00:00,x,1,F,712,KA:B\n");
    ASSERT_EQ(ImportTrafficToolsPlans(), 1);
    ASSERT_EQ(legacy::Schedule.Count, 1);
    const ScheduledFlight& f = legacy::Schedule.Flights[0];
    EXPECT_STREQ(f.Departure, "KBOI");
    EXPECT_STREQ(f.Destination, "KSEA");
    EXPECT_STREQ(f.Texts[0], "KPDX");
    EXPECT_STREQ(f.Texts[1], "");   // KBOI is its departure already
    EXPECT_EQ(f.TextCount, 1);
    // No weekday digit (9, x) and a destination the schedule file cannot
    // carry: those legs are told, not imported.
    EXPECT_EQ(TrafficTools.RefusedLegs, 3);
    EXPECT_EQ(TrafficTools.RefusedLineCount, 3);

    std::strcpy(TrafficTools.PlansFile, "C:\\FSX\\nowhere.txt");
    EXPECT_EQ(ImportTrafficToolsPlans(), -1);
}

TEST_F(TrafficImportTest, AWeeklyLegWithoutADayDrawsOneFromOneToSeven) {
    TrafficTools.FleetCount = 1;
    std::strcpy(TrafficTools.Fleet[0].Id, "AC#1");
    Put("Data/plans.txt", "AC#1,a,b,WEEK,c,10:00:00,x,1,F,800,KSEA,11:00:00,x,1,F,801,KPDX,12:00:00,x,1,F,802,KBOI\n");
    admindraws::Queue({0, 3, 13});
    ASSERT_EQ(ImportTrafficToolsPlans(), 1);
    const std::map<int, Flight> flights = Flights();
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_EQ(flights.at(800).days, "7");   // a draw of 0 is day 7
    EXPECT_EQ(flights.at(801).days, "3");
    EXPECT_EQ(flights.at(802).days, "6");   // taken modulo 7
}

TEST_F(TrafficImportTest, AFleetFileThatGivesNoFleetLeavesNoneToMoveOrImport) {
    Put("Data/empty.txt", "; no aircraft\n");
    win::PushAnswers("file:C:\\FSX\\Skyhollow\\Data\\fleet.txt,file:C:\\FSX\\Skyhollow\\Data\\empty.txt,ok");
    EXPECT_EQ(Run("click 1122; expect 1126 enabled; expect Import disabled; click 1122; expect 1126 disabled; "
                  "expect 1123 disabled; expect Import disabled; cancel"),
              2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input File Error | That file does not appear to be a valid Fleet file"});
    EXPECT_EQ(TrafficTools.FleetCount, 0);
}

TEST_F(TrafficImportTest, MergesIntoTheLoadedScheduleAndAFullOneTakesNoNewFlight) {
    // The slot held two stops at an earlier load; the flight read into it now has none.
    std::strcpy(Profile.CurrentAirline, "TST");
    Put("Airlines/TST_schedule.txt", "FLIGHT=700,KBOI,KSEA,0,1000,2,KOLD,KXXX\n");
    ASSERT_EQ(legacy::LoadSchedule(), 1);
    Put("Airlines/TST_schedule.txt", "FLIGHT=700,KBOI,KSEA,0,1000,2\n");
    ASSERT_EQ(legacy::LoadSchedule(), 1);
    TrafficTools.FleetCount = 1;
    std::strcpy(TrafficTools.Fleet[0].Id, "AC#1");
    Put("Data/plans.txt", "AC#1,a,b,WEEK,c,2/10:00:00,x,1,F,700,KPDX,2/12:00:00,x,1,F,701,KBOI\n");
    ASSERT_EQ(ImportTrafficToolsPlans(), 1);
    ASSERT_EQ(legacy::Schedule.Count, 2);
    const ScheduledFlight& f = legacy::Schedule.Flights[0];
    EXPECT_STREQ(f.Texts[0], "KPDX");
    EXPECT_EQ(f.TextCount, 1);
    EXPECT_EQ(TrafficTools.LeftOut, 0);

    // A full table: a day for a flight it has is still added, a new flight left out and counted.
    for (int i = legacy::Schedule.Count; i < ScheduleMax; ++i) {
        legacy::Schedule.Flights[i] = ScheduledFlight{};
        legacy::Schedule.Flights[i].Number = 10000 + i;
        std::strcpy(legacy::Schedule.Flights[i].Code, "5");
    }
    legacy::Schedule.Count = ScheduleMax;
    Put("Data/plans.txt", "AC#1,a,b,WEEK,c,3/10:00:00,x,1,F,701,KPDX,3/12:00:00,x,1,F,702,KBOI\n");
    ASSERT_EQ(ImportTrafficToolsPlans(), 1);
    EXPECT_EQ(legacy::Schedule.Count, ScheduleMax);
    EXPECT_STREQ(legacy::Schedule.Flights[1].Code, "23");
    EXPECT_EQ(TrafficTools.LeftOut, 1);
    EXPECT_EQ(TrafficTools.Changes, 1);
}

TEST_F(TrafficImportTest, TheDialogBuildsTheFleetAndImports) {
    ResetTrafficTools();
    win::PushAnswers("file:C:\\FSX\\Skyhollow\\Data\\aircraft.txt,file:C:\\FSX\\Skyhollow\\Data\\plans.txt,ok");
    EXPECT_EQ(Run("expect Import disabled; expect 1122 enabled; click 1087; expect 1125 enabled; "
                  "select 1000 \"Airbus A320 Sky Air\"; click 1125; expect 1123 enabled; click 1088; "
                  "expect Import enabled; set 1011 \"24\"; click Import; set 1011 \"+2\"; click Import"),
              1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Input Error | The Timezone Adjustment is not valid (+23 to -23)"});
    EXPECT_EQ(legacy::ScheduleChanged, 1);
    ASSERT_EQ(TrafficTools.FleetCount, 1);
    EXPECT_EQ(TrafficTools.AircraftCount, 2);
    const std::map<int, Flight> flights = Flights();
    EXPECT_EQ(flights.size(), 4u);   // flights 200, 202, 300 and 301 of AC#2
    EXPECT_EQ(flights.at(200).time, 1000);

    // The paths stay for the next opening; a refused listing is told.
    win::ClearDialogLog();
    Put("Data/aircraft.txt", "XY#1,1,One\n");
    win::PushAnswers("ok,ok");
    EXPECT_EQ(Run("expect 1125 enabled; expect 1123 disabled; set 1010 \"Dash\"; click 1127; cancel"), 2);
    EXPECT_STREQ(TrafficTools.AircraftFile, "C:\\FSX\\Skyhollow\\Data\\aircraft.txt");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Input File Error | That file does not appear to be a valid TrafficTools Aircraft listing",
                           "Search | String not found"}));
}

TEST_F(TrafficImportTest, AnImportThatAddsNoFlightStillMarksTheScheduleAndCloses) {
    Put("Data/plans.txt", "; no flight plans of the fleet\nAC#9,N909SA,70%,WEEK,IFR,1/08:00:00,1/09:00:00,150,F,990,KSFO\n");
    win::PushAnswers("file:C:\\FSX\\Skyhollow\\Data\\aircraft.txt,file:C:\\FSX\\Skyhollow\\Data\\plans.txt");
    EXPECT_EQ(Run("click 1087; select 1000 \"Dash 8 Sky Air\"; click 1125; click 1088; click Import"), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(legacy::Schedule.Count, 0);
    EXPECT_EQ(legacy::ScheduleChanged, 1);
}

TEST_F(TrafficImportTest, OnlyTheFlightPlansPathEnablesImport) {
    const struct {
        const char* answers;
        const char* steps;
    } cases[] = {
        // Moving aircraft into the fleet, or loading one, leaves Import as it was.
        {"file:C:\\FSX\\Skyhollow\\Data\\plans.txt,file:C:\\FSX\\Skyhollow\\Data\\aircraft.txt",
         "click 1088; expect Import disabled; click 1087; select 1000 \"Dash 8 Sky Air\"; click 1125; "
         "expect 1126 enabled; expect Import disabled; cancel"},
        {"file:C:\\FSX\\Skyhollow\\Data\\fleet.txt", "click 1122; expect 1126 enabled; expect Import disabled; cancel"},
        // An emptied fleet takes "<--" and "Save Fleet" away, not Import.
        {"file:C:\\FSX\\Skyhollow\\Data\\aircraft.txt,file:C:\\FSX\\Skyhollow\\Data\\plans.txt",
         "click 1087; select 1000 \"Dash 8 Sky Air\"; click 1125; click 1088; expect Import enabled; "
         "select 1124 \"Dash 8 Sky Air\"; click 1126; expect 1126 disabled; expect 1123 disabled; "
         "expect Import enabled; cancel"},
    };
    for (const auto& c : cases) {
        ResetTrafficTools();
        std::strcpy(TrafficTools.AircraftFile, "C:\\FSX\\Skyhollow\\Data\\aircraft.txt");
        win::ClearDialogLog();
        win::PushAnswers(c.answers);
        EXPECT_EQ(Run(c.steps), 2) << c.steps;
        EXPECT_TRUE(Boxes().empty()) << c.steps;
    }
}

TEST_F(TrafficImportTest, ReadingAListingEnablesTheMoveEvenWhenRefused) {
    Put("Data/bad.txt", "XY#1,1,One\n");
    win::PushAnswers("file:C:\\FSX\\Skyhollow\\Data\\bad.txt,ok");
    EXPECT_EQ(Run("click 1087; expect 1125 enabled; cancel"), 2);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Input File Error | That file does not appear to be a valid TrafficTools Aircraft listing"});
}
