// The Airline Schedule dialog, Remove Hub, the printout and the Scheduled
// Flight dialog over the schedule in memory.
#include "engine/admin/print.h"
#include "engine/admin/schedules.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/state/airports.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/world/geodesy.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

const std::string ScheduleFile = "C:\\FSX\\Skyhollow\\Airlines\\PINE_schedule.txt";

std::string AirportLine(const char* icao, const char* lat, const char* lon) {
    return std::string(icao) + "," + lat + "," + lon + ",100,9000,1,1,3," + icao +
           " Field,0,9000,0,0,0,,18000,180,1,1,,0,United States,,,-8,16/34\n";
}

class ScheduleDialogTest : public CoreEnv {
protected:
    win::HWND dialog = nullptr;

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        win::ResetWindows();
        win::ResetUiScript();
        ResetAirportState();
        ResetPlanningState();
        std::strcpy(Profile.CurrentAirline, "Pine");
        std::strcpy(ScheduleAirlineName, "Pine Air");
        ScheduleChanged = 0;
        ScheduledFlightMode = 0;
        ScheduleSelected = -1;
        ScheduleSortKey = 1;  // the program's start
        ScheduleSortAscending = 1;
        WriteText("C:\\FSX\\Skyhollow\\Config\\airports.cfg",
                  ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,"
                  "Ground,Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways\n" +
                      AirportLine("KSEA", "47.4490", "-122.3093") + AirportLine("KPDX", "45.5887", "-122.5975") +
                      AirportLine("KGEG", "47.6199", "-117.5338") + AirportLine("KBOI", "43.5644", "-116.2228") +
                      AirportLine("KSFO", "37.6190", "-122.3750") + AirportLine("KBFI", "47.5300", "-122.3020"));
        MakeDir("C:\\FSX\\Skyhollow\\Airlines");
    }
    void TearDown() override {
        if (dialog) win::DestroyWindow(dialog);
        // The direction outlives the dialog: the next test starts afresh.
        ScheduleSortKey = 1;
        ScheduleSortAscending = 1;
        win::ResetUiScript();
        win::ResetWindows();
        CoreEnv::TearDown();
    }

    static ScheduleEntry Entry(int number, const char* from, const char* to, const char* leg = "") {
        ScheduleEntry e{};
        e.FlightNumber = number;
        std::strcpy(e.From, from);
        std::strcpy(e.To, to);
        std::strcpy(e.Days, "0");
        std::strcpy(e.Legs[0], leg);
        e.LegCount = leg[0] ? 1 : 0;
        e.DepartureTime = 800;
        return e;
    }
    // The file the dialog loads on opening.
    void UseSchedule(const std::string& lines) { WriteText(ScheduleFile, lines); }

    void Open(int id, win::DLGPROC proc) {
        dialog = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(id), nullptr, proc);
        ASSERT_NE(dialog, nullptr);
    }
    void Click(int id) {
        win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(static_cast<unsigned>(id), win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(dialog, id)));
    }
    void Set(int id, const char* text) { win::SetDlgItemText(dialog, id, text); }
    // Steps of the dialogs a click opens, then the click.
    void ClickWith(int id, const std::string& steps) {
        std::string why;
        ASSERT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
        Click(id);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
    }
    void ColumnClick(int column) {
        win::NMLISTVIEW n{};
        n.hdr.hwndFrom = List();
        n.hdr.idFrom = 1000;
        n.hdr.code = win::LVN_COLUMNCLICK;
        n.iItem = -1;
        n.iSubItem = column;
        win::SendMessage(dialog, win::WM_NOTIFY, 1000, reinterpret_cast<win::LPARAM>(&n));
    }
    win::HWND List() const { return win::GetDlgItem(dialog, 1000); }
    void SelectRow(int row) {
        win::LVITEM item{};
        item.stateMask = win::LVIS_SELECTED;
        item.state = win::LVIS_SELECTED;
        win::SendMessage(List(), win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row), reinterpret_cast<win::LPARAM>(&item));
    }
    // Column 0 of every row.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (int i = 0; i < win::ListViewItemCount(List()); ++i) out.push_back(win::ListViewItemText(List(), i, 0));
        return out;
    }
    static std::vector<int> Held() {
        std::vector<int> out;
        for (int i = 0; i < Schedule.Count; ++i) out.push_back(Schedule.Entries[i].FlightNumber);
        return out;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    std::string LastBox() const {
        const auto b = Boxes();
        return b.empty() ? "" : b.back();
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(dialog, id)) != 0; }
};

} // namespace

TEST_F(ScheduleDialogTest, OpensSortedAndSortsByColumn) {
    UseSchedule("FLIGHT=30,KSEA,KPDX,2,0900,135\nFLIGHT=10,KPDX,KSEA,1,-1,0\nEXPAND=10,B737,1000,0\n"
                "FLIGHT=20,KGEG,KBOI,4,0700,0,KSFO\n");
    Open(132, AirlineScheduleProc);
    char title[64] = "";
    win::GetDlgItemText(dialog, 1112, title, sizeof title);
    EXPECT_STREQ(title, "Schedule for Pine Air");
    EXPECT_EQ(win::ListViewColumnCount(List()), 11);
    EXPECT_EQ(win::ListViewColumnText(List(), 3), "Min A/C");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"10", "20", "30"}));
    // Type of the extended data, else the class; the time as hhmm.
    EXPECT_EQ(win::ListViewItemText(List(), 0, 3), "B737");
    EXPECT_EQ(win::ListViewItemText(List(), 0, 4), "");  // no time given
    EXPECT_EQ(win::ListViewItemText(List(), 1, 3), "Heavy");
    EXPECT_EQ(win::ListViewItemText(List(), 1, 4), "0700");
    EXPECT_EQ(win::ListViewItemText(List(), 1, 6), "KSFO");
    EXPECT_EQ(win::ListViewItemText(List(), 2, 5), "135");
    EXPECT_FALSE(Enabled(1));

    struct Step {
        int column;
        std::vector<std::string> rows;
    } steps[] = {
        {1, {"20", "10", "30"}},  // departure ascending
        {1, {"30", "10", "20"}},  // same column again: descending
        {4, {"10", "20", "30"}},  // departure time: the empty time first
        {7, {"10", "20", "30"}},  // any later column: flight number
        {0, {"30", "20", "10"}},  // flight number again: reversed
    };
    for (const Step& s : steps) {
        ColumnClick(s.column);
        EXPECT_EQ(Numbers(), s.rows) << s.column;
        EXPECT_EQ(Held().size(), 3u);
    }
    EXPECT_EQ(ScheduleChanged, 0);
    // Left on the departure, descending: the list opens again by flight
    // number, still descending, and the flight number's column reverses it.
    ColumnClick(1);
    ColumnClick(1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"30", "10", "20"}));
    win::DestroyWindow(dialog);
    dialog = nullptr;
    Open(132, AirlineScheduleProc);
    EXPECT_EQ(ScheduleSortKey, 1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"30", "20", "10"}));
    ColumnClick(0);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(ScheduleDialogTest, SortKeepsTheOrderOfEqualKeys) {
    for (int n : {5, 3, 9, 1}) Schedule.Entries[Schedule.Count++] = Entry(n, n % 2 ? "KSEA" : "KPDX", "KBOI");
    Schedule.Entries[Schedule.Count++] = Entry(4, "KPDX", "KBOI");
    SortSchedule(2, 1);
    EXPECT_EQ(Held(), (std::vector<int>{4, 5, 3, 9, 1}));
    SortSchedule(2, 0);
    EXPECT_EQ(Held(), (std::vector<int>{5, 3, 9, 1, 4}));
}

TEST_F(ScheduleDialogTest, ChangeAndDeleteNeedASelectedRow) {
    UseSchedule("");
    Open(132, AirlineScheduleProc);
    Click(1089);
    Click(1088);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Delete Flight | You don't have any schedule entries yet.",
                                                 "Details | You don't have any schedule entries yet."}));
    win::DestroyWindow(dialog);
    win::ClearDialogLog();
    UseSchedule("FLIGHT=1,KSEA,KPDX,0,0800,0\nFLIGHT=2,KPDX,KSEA,0,0900,0\nFLIGHT=3,KSEA,KGEG,0,1000,0\n");
    Open(132, AirlineScheduleProc);
    Click(1089);
    EXPECT_EQ(LastBox(), "Delete Flight | Click on a flight number to select it first");
    EXPECT_EQ(Held().size(), 3u);
    SelectRow(1);
    Click(1089);
    EXPECT_EQ(Held(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_TRUE(Enabled(1));
}

TEST_F(ScheduleDialogTest, SaveWritesSortedAndCancelNoRestoresTheFile) {
    const std::string original = "FLIGHT=1,KSEA,KPDX,0,0800,0\nFLIGHT=2,KPDX,KSEA,0,0900,0\n";
    UseSchedule(original);
    Open(132, AirlineScheduleProc);
    // Cancel without a change closes without asking.
    Click(2);
    EXPECT_TRUE(Boxes().empty());
    win::DestroyWindow(dialog);

    Open(132, AirlineScheduleProc);
    win::PushAnswers("yes");
    Click(1090);
    EXPECT_EQ(Schedule.Count, 0);
    win::PushAnswers("no");
    Click(2);
    EXPECT_EQ(LastBox(), "Schedule Changed | Do you want to save your schedule changes?");
    EXPECT_EQ(Held(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ScheduleChanged, 0);
    EXPECT_EQ(ReadText(ScheduleFile), original);
    win::DestroyWindow(dialog);

    Open(132, AirlineScheduleProc);
    ColumnClick(0);  // descending in memory
    SelectRow(0);
    Click(1089);     // flight 2 goes
    Schedule.Entries[Schedule.Count++] = Entry(0, "KGEG", "KSEA");
    Click(1);
    EXPECT_EQ(ScheduleChanged, 0);
    const std::string text = ReadText(ScheduleFile);
    EXPECT_NE(text.find(";\nFlight=0,KGEG,KSEA,0,800,0,,,,,\nFlight=1,KSEA,KPDX,0,800,0,,,,,\n"), std::string::npos)
        << text;
}

// A write that fails keeps the edits and the dialog, and says so.
TEST_F(ScheduleDialogTest, FailedSaveIsToldAndKeepsTheEdits) {
    UseSchedule("FLIGHT=1,KSEA,KPDX,0,0800,0\n");
    Open(132, AirlineScheduleProc);
    std::strcpy(Schedule.Entries[0].AircraftType, "B7=37");
    Schedule.Entries[0].Expanded = 1;
    ScheduleChanged = 1;
    Click(1);
    EXPECT_EQ(LastBox(),
              "Schedule | The schedule was not saved: its file could not be written (the log has the reason).");
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_EQ(ReadText(ScheduleFile), "FLIGHT=1,KSEA,KPDX,0,0800,0\n");
}

TEST_F(ScheduleDialogTest, RemoveHubTakesOutboundAndReturnPairs) {
    const std::string lines = "FLIGHT=1,KSEA,KPDX,0,0800,0\nFLIGHT=2,KPDX,KSEA,0,0900,0\n"
                              "FLIGHT=3,KGEG,KBOI,0,0800,0\n"
                              "FLIGHT=4,KSEA,KSFO,0,0800,0\nFLIGHT=5,KSFO,KBOI,0,0900,0,KSEA\n"
                              "FLIGHT=6,KSEA,KGEG,0,0800,0\nFLIGHT=7,KGEG,KPDX,0,0900,0\n"
                              "FLIGHT=8,KSEA,KPDX,0,0800,0\nFLIGHT=9,KPDX,KSEA,0,0900,0\n";
    struct Case {
        const char *hub, *answer;
        bool checked;
        std::vector<int> left;
    } cases[] = {
        // Stops at flight 6, whose next entry does not come back; 8 and 9 stay.
        {"ksea", "yes", true, {3, 6, 7, 8, 9}},
        // Without the box every hub departure goes, with its return flight
        // when the next entry comes back.
        {"KSEA", "yes", false, {3, 7}},
        {"KSEA", "no", true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        UseSchedule(lines);
        Open(132, AirlineScheduleProc);
        ClickWith(1092, std::string("dialog \"Remove Hub\"; expect 1067 checked; ") + (c.checked ? "" : "uncheck 1067; ") +
                            "set 1018 \"" + c.hub + "\"; answer " + c.answer + "; click Remove");
        EXPECT_EQ(Held(), c.left) << c.hub << c.checked;
        EXPECT_EQ(static_cast<int>(Numbers().size()), Schedule.Count);
        EXPECT_EQ(Enabled(1), c.left.size() != 9u);
        win::DestroyWindow(dialog);
        dialog = nullptr;
    }
    EXPECT_EQ(LastBox(), "Remove Confirm | Are you sure you want to completely remove all flights from or to KSEA?");

    UseSchedule(lines);
    Open(132, AirlineScheduleProc);
    ClickWith(1092, "dialog \"Remove Hub\"; set 1018 \"K\"; click Remove; set 1018 \"KZZZ\"; click Remove; cancel");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Remove Confirm | Are you sure you want to completely remove all flights from or to KSEA?",
                           "Remove Confirm | Are you sure you want to completely remove all flights from or to KSEA?",
                           "Remove Confirm | Are you sure you want to completely remove all flights from or to KSEA?",
                           "Input Error | The Hub must be a valid Airport ICAO code",
                           "Remove | The hub ICAO ( KZZZ ) was not found in the Airline's database. Rem-1"}));
    EXPECT_EQ(Held().size(), 9u);
    win::DestroyWindow(dialog);

    // Numbers shared by several entries: the return flight removed is the
    // entry after the hub flight, not the first one of its number.
    UseSchedule("FLIGHT=1,KGEG,KBOI,0,0700,0\nFLIGHT=1,KSEA,KPDX,0,0800,0\nFLIGHT=1,KPDX,KSEA,0,0900,0\n");
    Open(132, AirlineScheduleProc);
    ClickWith(1092, "dialog \"Remove Hub\"; set 1018 \"KSEA\"; answer yes; click Remove");
    ASSERT_EQ(Schedule.Count, 1);
    EXPECT_STREQ(Schedule.Entries[0].From, "KGEG");
}

TEST_F(ScheduleDialogTest, PrintoutOf61EntriesHasTwoPages) {
    for (int i = 0; i < 61; ++i) Schedule.Entries[Schedule.Count++] = Entry(100 + i, "KSEA", "KPDX", "KGEG");
    std::strcpy(Schedule.Entries[0].Days, "135");
    Schedule.Entries[1].Expanded = 1;
    std::strcpy(Schedule.Entries[1].AircraftType, "B738");
    Schedule.Entries[2].MinSizeClass = 3;
    Schedule.Entries[3].DepartureTime = 5;
    Schedule.Entries[4].DepartureTime = -1;  // no time: blanks
    std::string text;
    ASSERT_EQ(BuildSchedulePrintout(nullptr, &text), 1);
    size_t starts[8];
    EXPECT_EQ(CountPrintPages(text, starts, 8), 2);
    const std::string second = text.substr(text.find('\f'));
    EXPECT_EQ(second.rfind("\f                           ***  Pine Air Schedule  ***", 0), 0u);
    EXPECT_NE(second.find("Page 2\n\n\nFlight  From  Time"), std::string::npos);
    const size_t line = second.find(" 0160 ");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(second.find(" 01", line + 6), std::string::npos);  // the only entry line
    EXPECT_NE(second.find("\n\n\nNotes:  Weekday codes are:"), std::string::npos);
    const std::string last = "        required for the flight, 'All' means any sized aircraft.\n";
    EXPECT_EQ(text.compare(text.size() - last.size(), last.size(), last), 0);
    // Two sets of notes: one per page.
    EXPECT_NE(text.find("Notes:"), text.rfind("Notes:"));
    const int seaPdx = GetDistance(47.4490, -122.3093, 45.5887, -122.5975, 0.0);
    const int pdxGeg = GetDistance(45.5887, -122.5975, 47.6199, -117.5338, 0.0);
    const std::string legs = "KPDX/" + std::to_string(seaPdx);
    char first[160];
    std::snprintf(first, sizeof first, " 0100   KSEA  0800   MWF     %-9s %-9s", legs.c_str(),
                  ("KGEG/" + std::to_string(pdxGeg)).c_str());
    EXPECT_NE(text.find(first), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("  B738\n"), std::string::npos);
    EXPECT_NE(text.find(" 0102   KSEA  0800   All     " + legs), std::string::npos);
    EXPECT_NE(text.find("  Large\n"), std::string::npos);
    EXPECT_NE(text.find(" 0103   KSEA  0005 "), std::string::npos);
    EXPECT_NE(text.find(" 0104   KSEA         All     KPDX/"), std::string::npos);

    // Exactly 60 entries end on the first page.
    Schedule.Count = 60;
    ASSERT_EQ(BuildSchedulePrintout(nullptr, &text), 1);
    EXPECT_EQ(text.find('\f'), std::string::npos);
    EXPECT_EQ(text.find("Notes:"), text.rfind("Notes:"));

    // A long schedule prints whole, past the 64 KB of a single text.
    for (Schedule.Count = 0; Schedule.Count < 800; ++Schedule.Count)
        Schedule.Entries[Schedule.Count] = Entry(1000 + Schedule.Count, "KSEA", "KPDX", "KGEG");
    ASSERT_EQ(BuildSchedulePrintout(nullptr, &text), 1);
    EXPECT_GT(text.size(), 65536u);
    EXPECT_NE(text.find(" 1799   KSEA  0800 "), std::string::npos);
    EXPECT_EQ(CountPrintPages(text, starts, 8), 14);
    Schedule.Count = 60;

    // An unknown departure abandons the printout with its message.
    std::strcpy(Schedule.Entries[5].From, "KZZZ");
    win::ClearDialogLog();
    EXPECT_EQ(BuildSchedulePrintout(nullptr, &text), 0);
    EXPECT_EQ(LastBox(), "Schedule | The Departure ICAO ( KZZZ ) was not found in the Airline's database. Sch-1");
}

// Without an airport table each caller offers the rebuild under its own tag
// and caption; declined, nothing changes.
TEST_F(ScheduleDialogTest, NoAirportTableOffersTheRebuild) {
    UseSchedule("FLIGHT=1,KSEA,KPDX,0,0800,0\n");
    std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Config\\airports.cfg"));
    const std::string offer = " | Unable to Load Airport Database.\nClick 'OK' to rebuild.";

    Open(132, AirlineScheduleProc);
    ClickWith(1092, "dialog \"Remove Hub\"; set 1018 \"KSEA\"; answer cancel; click Remove; cancel");
    EXPECT_EQ(LastBox(), "Flights" + offer);
    EXPECT_TRUE(Logged("APDB-DlgR()"));
    EXPECT_EQ(Schedule.Count, 1);

    std::string text;
    win::PushAnswers("cancel");
    EXPECT_EQ(BuildSchedulePrintout(dialog, &text), 0);
    EXPECT_EQ(LastBox(), "Schedule" + offer);
    EXPECT_TRUE(Logged("APDB-DlgSc()"));
    win::DestroyWindow(dialog);

    Open(144, ScheduledFlightProc);
    Set(1019, "KSEA");
    Set(1010, "KPDX");
    win::PushAnswers("cancel");
    Click(1);
    EXPECT_EQ(LastBox(), "Flights" + offer);
    EXPECT_TRUE(Logged("APDB-DlgF()"));
    EXPECT_EQ(Schedule.Count, 1);
    EXPECT_EQ(ScheduleChanged, 0);
}

// ---------------------------------------------------------------- Scheduled Flight

TEST_F(ScheduleDialogTest, FlightChecksStopAtTheFirstError) {
    struct Case {
        std::vector<std::pair<int, const char*>> fields;
        const char* box;
    } cases[] = {
        {{{1018, "12a"}}, "Input Error | The flight number must be a number from 0 to 9999"},
        {{{1018, ""}}, "Input Error | The flight number must be a number from 0 to 9999"},
        {{{1019, "K"}}, "Input Error | You must enter a departure airport code"},
        {{{1019, "kzzz"}}, "Flights | The Departure ICAO ( KZZZ ) was not found in the Airline's database. Fli-1"},
        {{{1010, ""}}, "Input Error | You must enter a destination airport code"},
        {{{1012, "8"}}, "Input Error | The valid codes in 'Weekdays' are the numbers 0 thru 7"},
        {{{1012, "M"}}, "Input Error | The valid codes in 'Weekdays' are the numbers 0 thru 7"},
        {{{1011, "2360"}}, "Input Error | Departure:  must enter a valid 24 hour time"},
        {{{1011, "1260"}}, "Input Error | Departure:  must enter a valid 24 hour time"},
        {{{1016, "12a"}}, "Input Error | Arrival:  must enter a valid 24 hour time"},
        {{{1017, "3"}}, "Input Error | Service Code must be 0, 1, 2, or -1"},
        {{{1017, "-2"}}, "Input Error | Service Code must be 0, 1, 2, or -1"},
        {{{1022, "B737,800"}}, "Input Error | The 'A/C Specific Type' cannot hold ',', ':' or '='."},
        {{{1013, "KZZZ"}}, "Input Error | Your Leg 2 airport was not found in the database."},
        {{{1020, "KGEG"}}, "Input Error | Legs must start at the top and cannot skip a row."},
        {{{1013, "KPDX"}}, "Input Error | Your Leg 2 destination is the same as your first leg."},
        {{{1013, "KGEG"}, {1020, "KBOI"}, {1021, "KBOI"}},
         "Input Error | Your Leg 4 destination is the same as your 3nd leg."},
        {{{1013, "KGEG"}, {1020, "KBOI"}, {1021, "KSFO"}, {1014, "KBFI"}, {1015, "KGEG"}},
         "Input Error | Your Leg 6 destination is the same as your 2nd leg."},
        {{{1013, "KGEG"}, {1023, "2400"}}, "Input Error | Leg 2 Departure:  must enter a valid 24 hour time"},
        {{{1013, "KGEG"}, {1020, "KBOI"}, {1030, "0990"}}, "Input Error | Leg 3 Arrival:  must enter a valid 24 hour time"},
        {{{1013, "KGEG"}, {1025, "5"}}, "Input Error | Leg 2 Service Code must be 0, 1, 2, or -1"},
    };
    for (const Case& c : cases) {
        Open(144, ScheduledFlightProc);
        Set(1019, "KSEA");
        Set(1010, "KPDX");
        for (const auto& [id, text] : c.fields) Set(id, text);
        win::ClearDialogLog();
        Click(1);
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(Schedule.Count, 0) << c.box;
        EXPECT_EQ(ScheduleChanged, 0);
        win::DestroyWindow(dialog);
        dialog = nullptr;
    }
}

TEST_F(ScheduleDialogTest, AddStoresFlightsAndStaysOpen) {
    Open(144, ScheduledFlightProc);
    char text[32] = "";
    win::GetDlgItemText(dialog, 1, text, sizeof text);
    EXPECT_STREQ(text, "Add");
    win::GetDlgItemText(dialog, 1012, text, sizeof text);
    EXPECT_STREQ(text, "0");
    // A plain flight: no extended data, a single-letter type included.
    Set(1018, "77");
    Set(1019, "ksea");
    Set(1010, "kpdx");
    Set(1012, "135");
    Set(1011, "0930");
    Set(1022, "B");
    win::SendDlgItemMessage(dialog, 1008, win::CB_SETCURSEL, 2, 0);
    Click(1);
    ASSERT_EQ(Schedule.Count, 1);
    const ScheduleEntry& a = Schedule.Entries[0];
    EXPECT_EQ(a.FlightNumber, 77);
    EXPECT_STREQ(a.From, "KSEA");
    EXPECT_EQ(a.MinSizeClass, 2);
    EXPECT_EQ(a.DepartureTime, 930);
    EXPECT_STREQ(a.Days, "135");
    EXPECT_EQ(a.Expanded, 0);
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_EQ(ScheduledFlightIndex, 0);
    win::GetDlgItemText(dialog, 1019, text, sizeof text);
    EXPECT_STREQ(text, "");  // emptied for the next flight

    // Legs with empty departures: "not given" on legs 2 to 4, 0000 on legs 5
    // and 6; extended.
    Set(1018, "78");
    Set(1019, "KSEA");
    Set(1010, "KPDX");
    const int airports[5] = {1013, 1020, 1021, 1014, 1015};
    const char* names[5] = {"KGEG", "KBOI", "KSFO", "KBFI", "KSEA"};
    for (int k = 0; k < 5; ++k) Set(airports[k], names[k]);
    Set(1016, "-1");  // a typed -1 is "not given" too
    Set(1024, "1100");
    Set(1037, "2");
    Click(1);
    ASSERT_EQ(Schedule.Count, 2);
    const ScheduleEntry& b = Schedule.Entries[1];
    EXPECT_EQ(b.Expanded, 1);
    EXPECT_EQ(b.LegCount, 5);
    EXPECT_EQ(b.DepartureTime, -1);
    EXPECT_EQ(b.ArrivalTime, -1);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b.LegTimes[k][0], k < 3 ? -1 : 0) << k;
    EXPECT_EQ(b.LegTimes[0][1], 1100);
    EXPECT_EQ(b.LegTimes[4][2], 2);
    EXPECT_STREQ(b.Legs[4], "KSEA");
}

TEST_F(ScheduleDialogTest, LegsFiveAndSixTakeDeparturesFromZero) {
    Open(144, ScheduledFlightProc);
    const int airports[5] = {1013, 1020, 1021, 1014, 1015};
    const char* names[5] = {"KGEG", "KBOI", "KSFO", "KBFI", "KSEA"};
    const struct {
        int departureBox;
        const char* typed;
        const char* box;   // empty: accepted
    } cases[] = {
        {1028, "-1", "Input Error | Leg 5 Departure:  must enter a valid 24 hour time"},
        {1029, "-1", "Input Error | Leg 6 Departure:  must enter a valid 24 hour time"},
        {1027, "-1", ""},
        {1028, "0", ""},
    };
    int stored = 0;
    for (const auto& k : cases) {
        Set(1018, std::to_string(80 + stored).c_str());
        Set(1019, "KSEA");
        Set(1010, "KPDX");
        for (int i = 0; i < 5; ++i) Set(airports[i], names[i]);
        for (int id : {1023, 1026, 1027, 1028, 1029}) Set(id, "");
        Set(k.departureBox, k.typed);
        win::ClearDialogLog();
        Click(1);
        if (k.box[0]) {
            EXPECT_EQ(LastBox(), k.box) << k.departureBox;
            EXPECT_EQ(Schedule.Count, stored);
            continue;
        }
        EXPECT_TRUE(Boxes().empty()) << k.departureBox;
        ASSERT_EQ(Schedule.Count, ++stored);
    }
}

TEST_F(ScheduleDialogTest, ChangeWithoutEditsKeepsTheExtendedData) {
    ScheduleEntry e = Entry(40, "KSEA", "KPDX", "KGEG");
    e.Expanded = 1;
    std::strcpy(e.AircraftType, "");
    e.ArrivalTime = -1;
    e.LegTimes[0][0] = 1200;
    e.LegTimes[0][1] = -1;
    e.LegTimes[0][2] = 1;
    Schedule.Entries[Schedule.Count++] = e;
    ScheduledFlightMode = 1;
    ScheduleSelected = 0;
    Open(144, ScheduledFlightProc);
    char text[32] = "";
    win::GetDlgItemText(dialog, 1, text, sizeof text);
    EXPECT_STREQ(text, "Ok");
    EXPECT_FALSE(Enabled(1018));
    win::GetDlgItemText(dialog, 1023, text, sizeof text);
    EXPECT_STREQ(text, "1200");
    win::GetDlgItemText(dialog, 1024, text, sizeof text);
    EXPECT_STREQ(text, "");
    Set(1018, "99");  // the number is not the dialog's to change
    Click(1);
    const ScheduleEntry& c = Schedule.Entries[0];
    EXPECT_EQ(c.FlightNumber, 40);
    EXPECT_EQ(c.Expanded, 1);
    EXPECT_EQ(c.LegTimes[0][0], 1200);
    EXPECT_EQ(c.LegTimes[0][2], 1);
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_EQ(Schedule.Count, 1);
}

// A full schedule takes no more flights, but its entries can still be
// changed, and a changed entry keeps a number the box would not take.
TEST_F(ScheduleDialogTest, FullScheduleRefusesAddsAndChangesKeepTheirNumber) {
    Schedule.Entries[0] = Entry(-5, "KSEA", "KPDX");
    for (int i = 1; i < ScheduleMax; ++i) Schedule.Entries[i] = Entry(i, "KSEA", "KPDX");
    Schedule.Count = ScheduleMax;
    Open(144, ScheduledFlightProc);
    Set(1019, "KSEA");
    Set(1010, "KPDX");
    Click(1);
    EXPECT_EQ(LastBox(), "Input Error | The schedule is full: it holds 20000 flights.");
    EXPECT_EQ(Schedule.Count, ScheduleMax);
    EXPECT_EQ(ScheduleChanged, 0);
    win::DestroyWindow(dialog);

    win::ClearDialogLog();
    ScheduledFlightMode = 1;
    ScheduleSelected = 0;
    Open(144, ScheduledFlightProc);
    Set(1010, "KGEG");
    Click(1);
    EXPECT_TRUE(Boxes().empty()) << LastBox();
    EXPECT_EQ(Schedule.Entries[0].FlightNumber, -5);
    EXPECT_STREQ(Schedule.Entries[0].To, "KGEG");
    EXPECT_EQ(ScheduleChanged, 1);
    EXPECT_EQ(Schedule.Count, ScheduleMax);
}

TEST_F(ScheduleDialogTest, AddAndChangeThroughTheScheduleDialog) {
    UseSchedule("FLIGHT=5,KSEA,KPDX,0,0800,0\n");
    Open(132, AirlineScheduleProc);
    ClickWith(1087, "dialog \"Scheduled Flight Data\"; set 1018 \"2\"; set 1019 \"KGEG\"; set 1010 \"KBOI\"; "
                    "set 1012 \"24\"; click Add; click Close");
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"2", "5"}));
    EXPECT_TRUE(Enabled(1));
    SelectRow(1);
    ClickWith(1088, "dialog \"Scheduled Flight Data\"; expect 1019 \"KSEA\"; set 1010 \"KSFO\"; click Ok");
    EXPECT_EQ(win::ListViewItemText(List(), 1, 2), "KSFO");
    EXPECT_STREQ(Schedule.Entries[1].To, "KSFO");
    Click(1);
    EXPECT_NE(ReadText(ScheduleFile).find("Flight=2,KGEG,KBOI,0,-1,24,,,,,\nFlight=5,KSEA,KSFO,0,800,0,,,,,\n"),
              std::string::npos);
}
