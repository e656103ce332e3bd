// The older hub generator: departure spacing, return times, stops, the
// dialog's checks, and the schedule list it feeds on the current dialog.
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/schedules.h"
#include "engine/core/log.h"
#include "engine/state/planning.h"
#include "legacy/admin/hubgenerator.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/schedulelist.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/legacy_env.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/legacy/admin/draws.h"
#include "tests/legacy/admin/schedule_dialog_env.h"

namespace {

using namespace legacy;

// KMID 100 nm east of the hub and KFAR 200 nm, KONE 100 nm north; KNTH
// 180 nm north (3 degrees of latitude, a whisker more so it truncates to 180).
const char AirportsCfg[] =
    "KHUB,9000,1,1,1,45.0,-100.0,Hub Field,0\n"
    "KMID,9000,1,1,1,45.0,-97.6430,Middle,0\n"
    "KFAR,9000,1,1,1,45.0,-95.2860,Far,0\n"
    "KONE,9000,1,1,1,46.6667,-100.0,North,0\n"
    "KNTH,9000,1,1,1,48.0001,-100.0,Farther North,0\n";

// Fixture for the older hub generator: a temporary simulator tree, airline TST and the five
// airports above, so routes and distances can be worked out by hand. Two schedules are in play.
// legacy::Schedule is the older table that the generator fills and WriteSchedule and LoadSchedule
// move to and from the file; ::Schedule is the list the schedule dialog shows. ToDialogSchedule
// and FromDialogSchedule copy between them, so a test has to check the right one.
class HubTest : public OlderScheduleDialogEnv {
protected:
    // The airport table and the generator keep their state in globals, so both are reset before
    // the new airports.cfg is written. The airline code TST also decides the file names the tests
    // use, TST_schedule.txt and TST_nodes.txt.
    void SetUp() override {
        OlderScheduleDialogEnv::SetUp();
        // What earlier tests left in the shell's log is no failure of these.
        ResetLogState();
        ResetAirports();
        ResetHubGenerator();
        Airline = LegacyAirline{};
        Airline.Military = 2;
        Airline.Numeric = 1;
        std::strcpy(Profile.CurrentAirline, "TST");
        Put("Config/airports.cfg", AirportsCfg);
    }
    // Puts ScheduleBuild back to the current dialog's, so that a test which called
    // UseOlderScheduleDialog does not leave the next one switched over.
    void TearDown() override {
        ResetAirports();
        ::ScheduleBuild = &CurrentScheduleBuild;
        OlderScheduleDialogEnv::TearDown();
    }
    // Runs one generator row from KHUB with volume class 2. Times are clock numbers, so 630 is
    // 06:30. New pairs go after what legacy::Schedule already holds, which is why a test that
    // generates twice sets Count back to 0 in between.
    static void Row(int flights, int start, int end, int nonstop, int minDistance = 50, int maxDistance = 300,
                    int speed = 120) {
        GenerateHubSchedule("KHUB", 2, flights, start, end, minDistance, maxDistance, 3000, nonstop, speed);
    }
    // Lists the airports in flying order. Destination is only the first landing; with stops, the
    // later airports sit in Texts and the last text is where the flight ends. A flight from KHUB
    // to KMID by way of KONE has Destination KONE and Texts[0] KMID.
    static std::vector<std::string> Route(const ScheduledFlight& f) {
        std::vector<std::string> r{f.Departure, f.Destination};
        for (int t = 0; t < f.TextCount; ++t) r.push_back(f.Texts[t]);
        return r;
    }
    // Appends a flight without checking for a full table or a number already in use; the tests
    // rely on this to set up their starting schedules.
    static void Add(int number, const char* from, const char* to) {
        ScheduledFlight& f = legacy::Schedule.Flights[legacy::Schedule.Count++];
        f = ScheduledFlight{};
        f.Number = number;
        std::strcpy(f.Departure, from);
        std::strcpy(f.Destination, to);
        std::strcpy(f.Code, "0");
    }
    // Gives the dialog's own result: 1 when Generate was accepted and closed it, 2 when the script
    // had to cancel.
    static win::INT_PTR Run(const std::string& steps) { return RunDialog(145, GenerateHubProc, steps); }
};

} // namespace

// The window is divided by the number of flights, not by one less, so the end time itself is never
// used: 0600 to 2200 is 960 minutes, and 960 / 4 puts a departure every 240 minutes, the last at
// 1800. An empty window puts all flights at the same minute.
TEST_F(HubTest, DeparturesSpreadEvenlyOverTheWindowAndOverMidnight) {
    struct Case {
        int flights, start, end;
        std::vector<int> departures;
    } cases[] = {
        {4, 600, 2200, {600, 1000, 1400, 1800}},
        {4, 2200, 200, {2200, 2300, 0, 100}},   // a 240-minute window over the day boundary
        {2, 630, 630, {630, 630}},
    };
    for (const Case& k : cases) {
        legacy::Schedule.Count = 0;
        HubGenerator.NextFlight = 1;
        Row(k.flights, k.start, k.end, 100);
        // Each flight asked for makes two entries side by side, the outbound at an even index and
        // its return at the next odd one. The loop below depends on that layout.
        ASSERT_EQ(legacy::Schedule.Count, 2 * k.flights) << k.start;
        for (int i = 0; i < k.flights; ++i) {
            const ScheduledFlight& out = legacy::Schedule.Flights[2 * i];
            const ScheduledFlight& back = legacy::Schedule.Flights[2 * i + 1];
            EXPECT_EQ(out.DepartureTime, k.departures[static_cast<size_t>(i)]) << k.start << " #" << i;
            EXPECT_EQ(Route(out).size(), 2u);   // 100 percent nonstop: no stop
            EXPECT_EQ(Route(back), (std::vector<std::string>{out.Destination, "KHUB"}));
            EXPECT_EQ(out.Value, 2);
            EXPECT_STREQ(out.Code, "0");
            EXPECT_NE(std::string(out.Destination), "KHUB");
        }
    }
}

TEST_F(HubTest, ReturnLeavesAnHourAfterArrivalAndWrapsPastMidnight) {
    // 180 nm at 120 kt is 90 minutes: out 2300, back at 25:30, written 0130.
    Row(1, 2300, 2330, 100, 150, 190);
    ASSERT_EQ(legacy::Schedule.Count, 2);
    // The 150 to 190 nm band leaves KNTH as the only choice: KMID and KONE are about 100 nm away,
    // KFAR about 200.
    EXPECT_STREQ(legacy::Schedule.Flights[0].Destination, "KNTH");
    EXPECT_EQ(legacy::Schedule.Flights[0].DepartureTime, 2300);
    EXPECT_EQ(legacy::Schedule.Flights[1].DepartureTime, 130);
    EXPECT_EQ(legacy::Schedule.Flights[1].Number, 2);

    // A slow aircraft on a long leg still gets a time of the day.
    legacy::Schedule.Count = 0;
    GenerateHubSchedule("KHUB", 0, 1, 2300, 2330, 150, 190, 3000, 100, 60);
    ASSERT_EQ(legacy::Schedule.Count, 2);
    EXPECT_EQ(legacy::Schedule.Flights[1].DepartureTime, 300);   // 2300 + 180 + 60 minutes

    // 1500 nm at 60 kt returns on the third day: 49:00 is written 0100.
    Put("Config/airports.cfg", std::string(AirportsCfg) + "KPOL,9000,1,1,1,70.0,-100.0,Polar,0\n");
    legacy::Schedule.Count = 0;
    // KPOL lies 25 degrees north of the hub, 25 x 60 = 1500 nm, and is alone in this band. The
    // flight takes 25 hours, so taking off a single day would leave 2500; the wrap has to work for
    // any number of days.
    GenerateHubSchedule("KHUB", 0, 1, 2300, 2330, 1400, 1600, 3000, 100, 60);
    ASSERT_EQ(legacy::Schedule.Count, 2);
    EXPECT_STREQ(legacy::Schedule.Flights[0].Destination, "KPOL");
    EXPECT_EQ(legacy::Schedule.Flights[1].DepartureTime, 100);
}

// The bound for a second stop follows the row's maximum distance: for 200 it is 66 + 100 = 166 nm.
// The first pair, at 100 nm, stays below it and keeps one stop. The second stop is looked for
// between the hub and the first stop, so KONE comes before KMID.
TEST_F(HubTest, StopsAreTheMidwayAirportsAndTheReturnReversesThem) {
    // The stand-in draws 0: percent nonstop 0 always looks for a stop. The
    // second pair flies 200 nm, beyond 200/3 + 200/2, so it gets a second one.
    Row(2, 600, 800, 0, 50, 200);
    ASSERT_EQ(legacy::Schedule.Count, 4);
    EXPECT_EQ(Route(legacy::Schedule.Flights[0]), (std::vector<std::string>{"KHUB", "KONE", "KMID"}));
    EXPECT_EQ(Route(legacy::Schedule.Flights[1]), (std::vector<std::string>{"KMID", "KONE", "KHUB"}));
    EXPECT_EQ(Route(legacy::Schedule.Flights[2]), (std::vector<std::string>{"KHUB", "KONE", "KMID", "KFAR"}));
    EXPECT_EQ(Route(legacy::Schedule.Flights[3]), (std::vector<std::string>{"KFAR", "KMID", "KONE", "KHUB"}));
    // The stops count as served for the destinations that follow.
    EXPECT_EQ(CountScheduleStops("KONE"), 4);
    // Neither end of a leg is its own stop.
    const int hub = 0, mid = 1;
    // The indexes above are positions in AirportsCfg; this stops the test if the table is ever
    // reordered. MidwayAirport answers -1 for an index below 0 or at Count.
    ASSERT_STREQ(Airports.Icao[hub], "KHUB");
    EXPECT_NE(MidwayAirport(hub, mid), hub);
    EXPECT_NE(MidwayAirport(hub, mid), mid);
    EXPECT_EQ(MidwayAirport(-1, mid), -1);
    EXPECT_EQ(MidwayAirport(hub, Airports.Count), -1);
}

// The comparison is strictly below the percentage, so 0 percent never flies direct and 100 always
// does. The default maximum of 300 nm raises the second-stop bound to 100 + 150 = 250, so the 200
// nm flight to KFAR gets KMID and nothing more.
TEST_F(HubTest, ADrawBelowTheNonstopPercentFliesNonstop) {
    // The stride's draw, then one draw a pair: 29 of 30 percent nonstop flies
    // direct, 30 looks for a stop.
    admindraws::Queue({0, 29, 30});
    Row(2, 600, 800, 30);
    ASSERT_EQ(legacy::Schedule.Count, 4);
    EXPECT_EQ(Route(legacy::Schedule.Flights[0]), (std::vector<std::string>{"KHUB", "KMID"}));
    EXPECT_EQ(Route(legacy::Schedule.Flights[2]), (std::vector<std::string>{"KHUB", "KMID", "KFAR"}));
}

// With 1 and 3 taken, numbering from 1 gives 2, 4, 5 and 6: every number is checked, the return's
// as well as the outbound's.
TEST_F(HubTest, NumbersInUseAreSkippedAndAFullTableTakesNoPair) {
    Add(1, "KHUB", "KONE");
    Add(3, "KONE", "KHUB");
    HubGenerator.NextFlight = 1;
    Row(2, 600, 700, 100);
    ASSERT_EQ(legacy::Schedule.Count, 6);
    EXPECT_EQ(legacy::Schedule.Flights[2].Number, 2);
    EXPECT_EQ(legacy::Schedule.Flights[3].Number, 4);
    EXPECT_EQ(legacy::Schedule.Flights[4].Number, 5);
    EXPECT_EQ(legacy::Schedule.Flights[5].Number, 6);

    // One free place is not enough for a pair. Nothing is added, rather than an outbound flight
    // without its return, and ScheduleFull records why the row came up short.
    legacy::Schedule.Count = legacy::ScheduleMax - 1;
    Row(2, 600, 700, 100);
    EXPECT_EQ(legacy::Schedule.Count, legacy::ScheduleMax - 1);
    EXPECT_EQ(HubGenerator.ScheduleFull, 1);
}

TEST_F(HubTest, TheNodeListKeepsTheWindowToTheAirlinesAirports) {
    Put("Airlines/TST_nodes.txt", "; nodes\nNODE,kfar\nOTHER,KMID\nNODE,\nNODE,KNONE\n");
    Row(3, 600, 900, 100);
    // Counted are kfar, stored in capitals, and KNONE, although no such airport exists. The
    // comment line, the OTHER line and the empty NODE are passed over. KNONE never becomes a
    // destination, so all three pairs go to KFAR.
    ASSERT_EQ(Nodes.Count, 2);   // the hub needs no line of its own
    EXPECT_STREQ(Nodes.Icao[0], "KFAR");
    ASSERT_EQ(legacy::Schedule.Count, 6);
    for (int i = 0; i < legacy::Schedule.Count; i += 2) EXPECT_STREQ(legacy::Schedule.Flights[i].Destination, "KFAR") << i;
    // Without a node file the loader returns -1 and also empties the list, so nodes read earlier
    // cannot restrict a later run.
    std::remove((sim / "Skyhollow/Airlines/TST_nodes.txt").c_str());
    EXPECT_EQ(LoadAirlineNodes(), -1);
    EXPECT_EQ(Nodes.Count, 0);
}

// Each case spoils one field and expects exactly one message box. A refusal must leave the dialog
// open, or the script's cancel would find nothing to close, and must leave the schedule and its
// changed flag alone. The first expectation also fixes the proposed number: 41 is in use, so 42 is
// offered.
TEST_F(HubTest, TheDialogRefusesBadInputInOrder) {
    Add(41, "KHUB", "KONE");
    struct Case {
        std::string steps, box;
    } cases[] = {
        {"set 1018 \"k\"", "Input Error | The Hub must be a valid Airport ICAO code"},
        {"set 1018 \"kb\"", "Input Error | Your hub airport was not found in the database."},
        {"set 1018 \"khub\"; set 1120 \"41\"", "Input Error | The starting flight number already exists in the schedule"},
        {"set 1018 \"khub\"; set 1024 \"0660\"", "Input Error | The Starting time in row 3 is invalid"},
        {"set 1018 \"khub\"; set 1037 \"2400\"", "Input Error | The Ending time in row 5 is invalid"},
        {"set 1018 \"khub\"; set 1116 \"101\"", "Input Error | The Percent Nonstop in row 2 is invalid"},
        {"set 1018 \"khub\"; set 1125 \"1801\"", "Input Error | The standard speed in row 5 is not zero or between 60 and 1800"},
        {"set 1018 \"khub\"; set 1122 \"59\"", "Input Error | The standard speed in row 2 is not zero or between 60 and 1800"},
        // A row with flights needs a speed to time its returns: 0 has none.
        {"set 1018 \"khub\"; set 1121 \"0\"", "Input Error | The standard speed in row 1 must be between 60 and 1800"},
    };
    for (const Case& k : cases) {
        win::ClearDialogLog();
        win::PushAnswer("ok");
        EXPECT_EQ(Run("expect 1120 \"42\"; expect 1019 \"32\"; expect 1040 \"10000\"; expect 1121 \"120\"; " +
                      k.steps + "; click Generate; cancel"),
                  2)
            << k.steps;
        EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.steps;
        EXPECT_EQ(legacy::Schedule.Count, 1) << k.steps;
        EXPECT_EQ(legacy::ScheduleChanged, 0);
    }
    // A row without flights generates nothing, so its speed of 0 passes.
    win::ClearDialogLog();
    // With all five flight counts at 0, Generate still closes the dialog with 1 and adds nothing.
    EXPECT_EQ(Run("set 1018 \"khub\"; set 1019 \"0\"; set 1121 \"0\"; set 1021 \"0\"; set 1023 \"0\"; "
                  "set 1029 \"0\"; set 1035 \"0\"; click Generate"),
              1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(legacy::Schedule.Count, 1);
}

TEST_F(HubTest, GenerateFromTheScheduleDialogReachesTheOlderFile) {
    Put("Airlines/TST_schedule.txt", "FLIGHT=7,KONE,KHUB,0,900,135\n");
    UseOlderScheduleDialog();
    win::HWND schedule =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(::Schedule.Count, 1);
    std::string why;
    // The script is queued before the button is pressed because the hub dialog runs inside that
    // SendMessage; there is no chance to drive it afterwards.
    ASSERT_TRUE(win::AddUiScript("dialog 145; expect 1120 \"8\"; set 1018 \"khub\"; set 1019 \"0\"; set 1021 \"0\"; "
                                 "set 1023 \"2\"; set 1029 \"0\"; set 1035 \"0\"; click Generate",
                                 true, 1, &why))
        << why;
    win::SendMessage(schedule, win::WM_COMMAND, win::MAKEWPARAM(1114u, win::BN_CLICKED),
                     reinterpret_cast<win::LPARAM>(win::GetDlgItem(schedule, 1114)));
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    EXPECT_EQ(::Schedule.Count, 5);   // the list shows the two new pairs
    // Until this button is pressed the new pairs are only checked in the dialog's list; pressing
    // it saves them, and the file is read next.
    win::SendMessage(schedule, win::WM_COMMAND, win::MAKEWPARAM(1u, win::BN_CLICKED),
                     reinterpret_cast<win::LPARAM>(win::GetDlgItem(schedule, 1)));
    const std::string text = Get("Airlines/TST_schedule.txt");
    EXPECT_NE(text.find("FLIGHT=7,KONE,KHUB,0,900,135\n"), std::string::npos) << text;
    EXPECT_NE(text.find("FLIGHT=8,KHUB,"), std::string::npos) << text;
    EXPECT_NE(text.find(",2,625,0\n"), std::string::npos) << text;   // medium row, first departure
    ASSERT_EQ(legacy::LoadSchedule(), 1);
    EXPECT_EQ(legacy::Schedule.Count, 5);
    if (win::IsWindow(schedule)) win::DestroyWindow(schedule);
}

TEST_F(HubTest, ListSortAndPrintoutNotes) {
    ::ScheduleSortKey = 1;
    ::ScheduleSortAscending = 1;
    // A new key starts ascending and the same key again flips the direction. Column 8 has no key
    // of its own and falls back to key 1, so clicking it after column 0 counts as a repeat:
    // descending turns to ascending.
    struct Step {
        int column, key, ascending;
    } steps[] = {{2, 3, 1}, {2, 3, 0}, {0, 1, 1}, {0, 1, 0}, {8, 1, 1}, {8, 1, 0}, {4, 5, 1}};
    for (const Step& s : steps) {
        win::NMLISTVIEW n{};
        n.hdr.code = win::LVN_COLUMNCLICK;
        n.iSubItem = s.column;
        ScheduleSortOrder(&n);
        EXPECT_EQ(::ScheduleSortKey, s.key) << s.column;
        EXPECT_EQ(::ScheduleSortAscending, s.ascending) << s.column;
    }
    std::string text = "last row\n";
    PrintScheduleNotes(&text);
    EXPECT_EQ(text,
              "last row\n\n"
              "Notes:  Weekday codes are:  M=Monday T=Tuesday W=Wednesday R=Thursday F=Friday  S=Saturday U=Sunday.\n"
              "        Mileage is printed after each destination. 'Min A/C' is the minimum sized aircraft volume class\n"
              "        required for the flight, 'All' means any sized aircraft.\n");
}

TEST_F(HubTest, TheOlderScheduleFileReadsBackWhatWasWrittenOrIsLeftWhole) {
    Add(10, "KHUB", "KMID");
    ScheduledFlight& f = legacy::Schedule.Flights[0];
    std::strcpy(f.Code, "135");
    f.Value = 3;
    f.DepartureTime = 745;
    std::strcpy(f.Texts[0], "KFAR");
    std::strcpy(f.Texts[2], "KONE");   // a gap closes: the reader stops at an empty text
    f.TextCount = 3;
    f.Expanded = 1;
    std::strcpy(f.Description, "B737");
    f.Detail1 = 930;
    f.Detail2 = 2;
    f.TextValue1[0] = 1000;
    f.TextValue2[0] = 1030;
    f.TextValue3[0] = 4;
    Add(11, "KMID", "KHUB");
    ASSERT_EQ(WriteSchedule(), 1);
    // KONE moves up from the third text to the second. Only the expanded flight gets an EXPAND
    // line, with three values for each text written: 1000,1030,4 for KFAR and zeros for KONE.
    EXPECT_EQ(Get("Airlines/TST_schedule.txt"),
              "FLIGHT=10,KHUB,KMID,3,745,135,KFAR,KONE\nEXPAND=10,B737,930,2,1000,1030,4,0,0,0\n"
              "FLIGHT=11,KMID,KHUB,0,0,0\n");
    ASSERT_EQ(legacy::LoadSchedule(), 1);
    ASSERT_EQ(legacy::Schedule.Count, 2);
    EXPECT_EQ(Route(legacy::Schedule.Flights[0]), (std::vector<std::string>{"KHUB", "KMID", "KFAR", "KONE"}));
    EXPECT_EQ(legacy::Schedule.Flights[0].TextValue2[0], 1030);
    EXPECT_STREQ(legacy::Schedule.Flights[0].Description, "B737");

    // A text the reader would split is refused and the file stays as it was.
    std::strcpy(legacy::Schedule.Flights[1].Destination, "KA:B");
    const std::string before = Get("Airlines/TST_schedule.txt");
    EXPECT_EQ(WriteSchedule(), -1);
    EXPECT_EQ(Get("Airlines/TST_schedule.txt"), before);
    // More flights in the dialog's list than the older table takes: nothing copied.
    legacy::Schedule.Count = 2;
    ::Schedule.Count = legacy::ScheduleMax + 1;
    // Only the count is raised here, no entries are filled, so the size has to be refused before
    // copying starts. The older table keeps its two flights.
    EXPECT_EQ(FromDialogSchedule(), -1);
    EXPECT_EQ(legacy::Schedule.Count, 2);
    ::Schedule.Count = 0;
}

TEST_F(HubTest, PrintoutAndRemoveHubFindTheOlderAirports) {
    UseOlderScheduleDialog();
    Add(20, "KHUB", "KMID");
    std::strcpy(legacy::Schedule.Flights[0].Texts[0], "KFAR");
    legacy::Schedule.Flights[0].TextCount = 1;
    Add(21, "KFAR", "KHUB");
    Add(30, "KONE", "KNTH");
    // The printout is built from the dialog's list, so the flights added to the older table must
    // be copied over first.
    ToDialogSchedule();
    std::string text;
    ASSERT_EQ(BuildSchedulePrintout(nullptr, &text), 1);
    // Each leg is a hair under 100 nm and is cut, not rounded, to 99. A running total would show
    // about 199 at KFAR.
    EXPECT_NE(text.find("KMID/99 "), std::string::npos) << text;   // miles from the departure, then from the stop
    EXPECT_NE(text.find("KFAR/99 "), std::string::npos) << text;
    EXPECT_EQ(text.find("not found"), std::string::npos);

    // The dialog loads its list from the file, so the flights have to be saved before it is
    // created.
    ASSERT_EQ(WriteSchedule(), 1);
    win::HWND schedule =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
    ASSERT_NE(schedule, nullptr);
    ASSERT_EQ(::Schedule.Count, 3);
    std::string why;
    // The answer and the script both have to be waiting before the button is pressed, since the
    // confirmation and dialog 146 come up during that call.
    win::PushAnswer("yes");
    ASSERT_TRUE(win::AddUiScript("dialog 146; set 1018 \"khub\"; ok", true, 1, &why)) << why;
    win::SendMessage(schedule, win::WM_COMMAND, win::MAKEWPARAM(1092u, win::BN_CLICKED),
                     reinterpret_cast<win::LPARAM>(win::GetDlgItem(schedule, 1092)));
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    // Flight 20 leaves the hub and 21 ends there, so both go. Flight 30, KONE to KNTH, never
    // touches it and stays.
    ASSERT_EQ(::Schedule.Count, 1);
    EXPECT_EQ(::Schedule.Entries[0].FlightNumber, 30);
    EXPECT_TRUE(Boxes().empty() || Boxes().back().find("not found") == std::string::npos);
    if (win::IsWindow(schedule)) win::DestroyWindow(schedule);
}
