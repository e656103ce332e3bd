// The hub schedule generator: its checks, the departure times, the stops
// and the order of outbound and return flights.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "engine/admin/hubgenerator.h"
#include "engine/admin/schedules.h"
#include "engine/admin/shell.h"
#include "engine/core/core_env.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// A hub with airports east of it: KMID half way to KFAR (about 200 nm), and
// KONE about 100 nm north.
const char Airports[] =
    ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,Ground,"
    "Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways,Extra Column\n"
    "KHUB,45.0000,-100.0000,433,11901,1,1,3,Hub Field,0,11901,0,0,0,,18000,180,1,1,,0,US,,,-8,\n"
    "KMID,45.0000,-97.6400,100,9000,1,1,3,Middle,0,9000,0,0,0,,18000,180,1,1,,0,US,,,-8,\n"
    "KFAR,45.0000,-95.2800,100,9000,1,1,3,Far,0,9000,0,0,0,,18000,180,1,1,,0,US,,,-8,\n"
    "KONE,46.6700,-100.0000,100,9000,1,1,3,North,0,9000,0,0,0,,18000,180,1,1,,0,US,,,-8,\n";

// Runs the hub schedule generator against a small airport table and checks the flights it adds to
// the global Schedule. Tests reach it in two ways: Row calls GenerateSchedule directly and takes
// the hub from HubText, so the test has to set that first, while Run plays a script through the
// dialog procedure as a user would. Outbound flights and returns land in Schedule.Entries in
// pairs, which is why the tests walk the table two entries at a time.
class HubGeneratorTest : public CoreEnv {
protected:
    // The globals reset here outlive a single test. Schedule.Count and ScheduleChanged are cleared
    // directly, so that a test can index entries from 0 and see the flag change.
    void SetUp() override {
        CoreEnv::SetUp();
        ResetAdminShell();
        ResetAirportState();
        ResetAirlineState();
        ResetPlanningState();
        ResetWorldInputs();
        ResetHubGenerator();
        win::ResetWindows();
        win::ResetUiScript();
        LogReady();
        Schedule.Count = 0;
        ScheduleChanged = 0;
        WriteText("C:\\FSX\\Skyhollow\\Config\\airports.cfg", Airports);
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }
    // DialogBox is modal and returns only when the dialog ends, so the script is queued first and
    // has to contain a step that closes the dialog. The result tells how it ended: the tests
    // expect 1 after a successful Generate and 2 after cancel.
    win::INT_PTR Run(const std::string& steps) {
        std::string why;
        EXPECT_TRUE(win::AddUiScript("dialog 145; " + steps, true, 1, &why)) << why;
        const win::INT_PTR r =
            win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(145), nullptr, HubScheduleProc);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    // Appends at Schedule.Count, which must be below ScheduleMax. The slot is cleared before it is
    // filled, because lowering Count elsewhere leaves old flights in the array.
    static void Add(int number, const char* from, const char* to) {
        ScheduleEntry& e = Schedule.Entries[Schedule.Count++];
        e = ScheduleEntry{};
        e.FlightNumber = number;
        scpy(e.From, sizeof e.From, from);
        scpy(e.To, sizeof e.To, to);
    }
    // Departure, then every stop in order.
    static std::vector<std::string> Route(const ScheduleEntry& e) {
        // To is the first landing and Legs holds the airports after it. A flight with one stop at
        // KMID thus has To KMID and LegCount 1, and gives three names.
        std::vector<std::string> r{e.From, e.To};
        for (int k = 0; k < e.LegCount; ++k) r.push_back(e.Legs[k]);
        return r;
    }
    // The fixed 2 is the size class that the entries later carry as MinSizeClass. The default
    // distance of 400 takes in the whole table, since KFAR is only about 200 nm from the hub.
    static void Row(int flights, int start, int end, int nonstop, int speed = 400, int maxDistance = 400) {
        GenerateSchedule(2, flights, start, end, 50, maxDistance, 3000, nonstop, speed);
    }
};

} // namespace

// Times are numbers in hhmm form, and the window is divided by the number of flights. From 2200 to
// 200 is 240 minutes, so four flights leave 60 minutes apart at 2200, 2300, 0 and 100; the end
// itself is not used. Midnight is 0, not 2400. Equal start and end leave no window, and the
// flights all go at the start.
TEST_F(HubGeneratorTest, DepartureTimesSpreadOverTheWindowAndWrapPastMidnight) {
    struct Case {
        int flights, start, end;
        std::vector<int> departures;
    } cases[] = {
        {3, 600, 600, {600, 600, 600}},
        {4, 2200, 200, {2200, 2300, 0, 100}},
        {2, 600, 1000, {600, 800}},
    };
    for (const Case& k : cases) {
        // The generator appends, so without this the second case would count the flights of the
        // first.
        Schedule.Count = 0;
        scpy(HubText, sizeof HubText, "KHUB");
        Row(k.flights, k.start, k.end, 100);
        ASSERT_EQ(Schedule.Count, 2 * k.flights) << k.start;
        for (int i = 0; i < k.flights; ++i) {
            EXPECT_EQ(Schedule.Entries[2 * i].DepartureTime, k.departures[i]) << k.start << " #" << i;
            EXPECT_STREQ(Schedule.Entries[2 * i].From, "KHUB");
            EXPECT_EQ(Schedule.Entries[2 * i].MinSizeClass, 2);
            EXPECT_STREQ(Schedule.Entries[2 * i].Days, "0");
        }
    }
}

// With start and end both 800, all outbound flights leave together and the return time depends on
// the distance alone.
TEST_F(HubGeneratorTest, EachOutboundFlightIsFollowedByItsReturnAtTheFlownTime) {
    scpy(HubText, sizeof HubText, "KHUB");
    Row(6, 800, 800, 100);
    ASSERT_EQ(Schedule.Count, 12);
    for (int i = 0; i < Schedule.Count; i += 2) {
        const ScheduleEntry& out = Schedule.Entries[i];
        const ScheduleEntry& back = Schedule.Entries[i + 1];
        EXPECT_EQ(out.LegCount, 0);
        EXPECT_STREQ(back.From, out.To);
        EXPECT_STREQ(back.To, "KHUB");
        EXPECT_EQ(back.FlightNumber, out.FlightNumber + 1);
        // 60 minutes on the ground plus distance / (400 / 60 = 6 nm a minute).
        const int d = !std::strcmp(out.To, "KFAR") ? 200 : 100;
        // Worked in minutes after midnight, then turned back into hhmm. For KFAR 480 + 60 + 200 /
        // 6 = 573, which is 933; for the two nearer airports 480 + 60 + 16 = 556, which is 916.
        // The distances are rounded, hence the tolerance of 1.
        const int minutes = 8 * 60 + 60 + d / 6;
        EXPECT_NEAR(back.DepartureTime, minutes / 60 * 100 + minutes % 60, 1) << out.To;
    }
}

TEST_F(HubGeneratorTest, StopsAreSoughtOnlyBelowAHundredPercentNonstopAndTheReturnReversesThem) {
    scpy(HubText, sizeof HubText, "KHUB");
    Row(8, 600, 2200, 100);
    for (int i = 0; i < Schedule.Count; ++i) EXPECT_EQ(Schedule.Entries[i].LegCount, 0) << i;

    Schedule.Count = 0;
    std::vector<int> draws(400);
    std::iota(draws.begin(), draws.end(), 1);  // no nonstop draw is 0
    // Fixed draws make the run repeatable, so finding a stop does not hang on chance.
    win::ScriptRand(draws);
    Row(8, 600, 2200, 0);
    ASSERT_GT(Schedule.Count, 0);
    int withStops = 0;
    for (int i = 0; i < Schedule.Count; i += 2) {
        std::vector<std::string> out = Route(Schedule.Entries[i]);
        std::vector<std::string> back = Route(Schedule.Entries[i + 1]);
        // A reversed return must equal the whole outbound route, ends included. This holds for a
        // nonstop pair too, where only the two airports change places.
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(out, back) << Schedule.Entries[i].FlightNumber;
        if (out.size() > 2) {
            ++withStops;
            // The stop is the airport most nearly half way: KMID.
            ASSERT_EQ(out.size(), 3u);
            EXPECT_EQ(out[1], "KMID");
        }
    }
    // Without this count the loop would also pass if no flight had been given a stop.
    EXPECT_GT(withStops, 0);
}

TEST_F(HubGeneratorTest, AShortHubNumbersInUseAndAFullScheduleAddNothingWrong) {
    // Two characters pass the dialog but generate nothing.
    scpy(HubText, sizeof HubText, "KH");
    Row(5, 600, 2200, 100);
    EXPECT_EQ(Schedule.Count, 0);

    // Numbers already in the schedule are skipped.
    Add(1, "KHUB", "KONE");
    Add(3, "KONE", "KHUB");
    scpy(HubText, sizeof HubText, "KHUB");
    NextFlightNumber = 1;
    // The search starts at 1, which is taken, so the first flight gets 2. Its return skips 3 and
    // gets 4, and the next pair gets 5 and 6. Outbound and return numbers are therefore
    // consecutive only where no number between them is in use.
    Row(2, 600, 700, 100);
    ASSERT_EQ(Schedule.Count, 6);
    EXPECT_EQ(Schedule.Entries[2].FlightNumber, 2);
    EXPECT_EQ(Schedule.Entries[3].FlightNumber, 4);
    EXPECT_EQ(Schedule.Entries[4].FlightNumber, 5);

    // A schedule one entry short of full takes no round trip.
    Schedule.Count = ScheduleMax - 1;
    // A round trip needs two entries and only one is free, so not even the outbound flight is
    // added and HubScheduleFull is set.
    Row(2, 600, 700, 100);
    EXPECT_EQ(Schedule.Count, ScheduleMax - 1);
    EXPECT_EQ(HubScheduleFull, 1);
}

// Flight 41 is in the schedule, so the dialog offers 42. Each case spoils one field, mostly just
// past its limit, such as 59 and 1801 for a speed of 60 to 1800. The defaults are expected again
// on each opening, so a refused value must not carry over.
TEST_F(HubGeneratorTest, TheDialogOffersDefaultsAndRefusesBadInput) {
    Add(41, "KHUB", "KONE");
    struct Case {
        std::string steps, box;
    } cases[] = {
        {"set 1018 \"k\"", "Input Error | The Hub must be a valid Airport ICAO code"},
        {"set 1018 \"kxyz\"", "Remove | The hub ICAO ( KXYZ ) was not found in the Airline's database. Gen-1"},
        {"set 1018 \"khub\"; set 1120 \"41\"", "Input Error | The starting flight number already exists in the schedule"},
        {"set 1018 \"khub\"; set 1024 \"0660\"", "Input Error | The Starting time in row 3 is invalid"},
        {"set 1018 \"khub\"; set 1037 \"2400\"", "Input Error | The Ending time in row 5 is invalid"},
        {"set 1018 \"khub\"; set 1116 \"101\"", "Input Error | The Percent Nonstop in row 2 is invalid"},
        {"set 1018 \"khub\"; set 1121 \"59\"", "Input Error | The standard speed in row 1 is not zero or between 60 and 1800"},
        {"set 1018 \"khub\"; set 1125 \"1801\"", "Input Error | The standard speed in row 5 is not zero or between 60 and 1800"},
    };
    for (const Case& k : cases) {
        win::ClearDialogLog();
        // The answer has to wait in the queue before the dialog runs, because the message box
        // comes up inside the modal call. The refusal leaves the dialog open, and the script then
        // cancels it.
        win::PushAnswer("ok");
        EXPECT_EQ(Run("expect 1120 \"42\"; expect 1021 \"20\"; expect 1119 \"75\"; " + k.steps +
                      "; click Generate; cancel"),
                  2)
            << k.steps;
        EXPECT_EQ(Boxes(), std::vector<std::string>{k.box}) << k.steps;
        EXPECT_EQ(Schedule.Count, 1) << k.steps;
        EXPECT_EQ(ScheduleChanged, 0);
    }
    EXPECT_EQ(HubDialogOpen, 0);
}

TEST_F(HubGeneratorTest, GenerateFillsTheRowsWithFlightsAndMarksTheSchedule) {
    // Only the Medium row flies, at a standard speed of 0, which the check
    // lets through; the other rows are still checked. The hub box starts
    // empty whatever hub was used before.
    scpy(HubText, sizeof HubText, "KONE");
    EXPECT_EQ(Run("expect 1018 \"\"; set 1018 \"khub\"; set 1019 \"0\"; set 1021 \"0\"; set 1023 \"3\"; "
                  "set 1026 \"50\"; set 1027 \"400\"; set 1123 \"0\"; set 1029 \"0\"; set 1035 \"-2\"; "
                  "click Generate"),
              1);
    EXPECT_TRUE(Boxes().empty());
    // Three flights with their returns make six entries, which shows that the rows set to 0 added
    // none.
    ASSERT_EQ(Schedule.Count, 6);
    EXPECT_EQ(Schedule.Entries[0].FlightNumber, 1);
    EXPECT_EQ(Schedule.Entries[0].DepartureTime, 625);
    EXPECT_EQ(Schedule.Entries[0].MinSizeClass, 2);
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_STREQ(HubText, "KHUB");
    EXPECT_EQ(HubDialogOpen, 0);
}

TEST_F(HubGeneratorTest, TheScheduleDialogOpensTheGeneratorOnlyWhenNoneIsOpen) {
    scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Pine");
    win::HWND schedule =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(132), nullptr, AirlineScheduleProc);
    ASSERT_NE(schedule, nullptr);
    // Sends the message a real click would: the control's id in the low word, BN_CLICKED in the
    // high word and the button's handle in lParam. The generator is modal and ends before
    // SendMessage returns, so its script must be queued first.
    auto clickGenerate = [&](const std::string& steps) {
        std::string why;
        if (!steps.empty()) {
            ASSERT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
        }
        win::SendMessage(schedule, win::WM_COMMAND, win::MAKEWPARAM(1114u, win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(schedule, 1114)));
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
    };
    // A generator still open: the button does nothing (an opened one would
    // clear the flag when it ends).
    HubDialogOpen = 1;
    clickGenerate("");
    EXPECT_EQ(HubDialogOpen, 1);
    EXPECT_EQ(Schedule.Count, 0);

    HubDialogOpen = 0;
    clickGenerate("dialog 145; set 1018 \"khub\"; set 1019 \"0\"; set 1021 \"0\"; set 1023 \"1\"; set 1026 \"50\"; "
                  "set 1027 \"400\"; set 1029 \"0\"; set 1035 \"0\"; click Generate");
    EXPECT_EQ(HubDialogOpen, 0);
    EXPECT_EQ(Schedule.Count, 2);
    win::DestroyWindow(schedule);
}
