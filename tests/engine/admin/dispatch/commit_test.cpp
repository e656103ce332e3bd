// The Planning area and the commit over the demo tree: the demo flight
// (Cascadia Connect 101, KSEA to KPDX) listed and selected on the real page,
// then planned, committed or refused as the pilot would.
#include <gtest/gtest.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/admin/contracts.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/fleet.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/core/strings.h"
#include "engine/state/weather.h"
#include "engine/state/timeinfo.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/requestedflight.h"
#include "engine/state/routeweather.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"
#include "platform/win/window.h"
#include "tests/engine/admin/dispatch_tree.h"
#include "tests/engine/weather/weather_env.h"
#include "tests/engine/admin/page_script.h"

// The module's release switch stand-in (viewer_test.cpp).
extern int switchState;

namespace {

class CommitTest : public WeatherEnv {
protected:
    win::HWND page = nullptr;
    const std::string Manifests = "C:\\SIM\\Skyhollow\\Data\\Manifests\\";

    void SetUp() override {
        WeatherEnv::SetUp();
        win::ResetWindows();
        win::ClearDialogLog();
        win::ClearAnswers();
        win::SetKeyDown(win::VK_SHIFT, false);
        AdminShell.MainWindow = nullptr;
        ResetFlightSpec();
        ResetPlanningState();
        ResetLogbookState();
        ResetDispatchPage();
        ClearLegPlans();
        std::memset(&ReleaseView, 0, sizeof ReleaseView);
        ReleaseView.FlightNumber = ReleaseView.ApprovedFlight = ReleaseView.CommittedFlight = -1;
        FreeFleetTable();
        ASSERT_TRUE(dispatchtree::Build(root));
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Manifests");
        ASSERT_EQ(LoadAirline(), 1);
        // The demo airline flies its fleet without an airline aircraft list.
        AirlineHasRoutes = 0;
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(162), nullptr, FlightDispatchProc);
        ASSERT_NE(page, nullptr);
        Type(1018, "KSEA");
        Choose(1323, dispatchtree::AircraftLine);
        Type(1008, "3");
        Choose(1009, "June");
        Type(1019, "2024");
        Type(1010, "0");
    }
    void TearDown() override {
        win::SetKeyDown(win::VK_SHIFT, false);
        win::ClearTimeZoneOverride();
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        FreeFleetTable();
        WeatherEnv::TearDown();
    }
    void Type(int id, const char* text) const { win::SetDlgItemText(page, id, text); }
    std::string Field(int id) const {
        char t[256] = {};
        win::GetDlgItemText(page, id, t, sizeof t);
        return t;
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)); }
    void Press(int id, bool shift = false) const {
        win::SetKeyDown(win::VK_SHIFT, shift);
        win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0);
        win::SetKeyDown(win::VK_SHIFT, false);
    }
    void Choose(int combo, const char* text) const {
        win::SendDlgItemMessage(page, combo, win::CB_SELECTSTRING, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(text));
    }
    static std::vector<std::string> Boxes() {
        return MessageBoxes();
    }
    std::string Cell(int row, int column) const {
        return ListCellText(page, 1000, row, column);
    }
    // Lists the flights and selects flight 101 to Portland.
    void SelectDemoFlight() {
        Press(1088);
        const int rows = static_cast<int>(win::SendDlgItemMessage(page, 1000, win::LVM_GETITEMCOUNT, 0, 0));
        int row = -1;
        for (int r = 0; r < rows && row < 0; ++r)
            if (Cell(r, 0) == "101" && Cell(r, 2).rfind("KPDX ", 0) == 0) row = r;
        ASSERT_GE(row, 0) << "the demo flight is not listed";
        win::LVITEM state{};
        state.stateMask = win::LVIS_SELECTED;
        state.state = win::LVIS_SELECTED;
        win::SendDlgItemMessage(page, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                                reinterpret_cast<win::LPARAM>(&state));
        win::ClearDialogLog();
        Press(1089);
        ASSERT_EQ(Boxes(), std::vector<std::string>{});
        ASSERT_EQ(CurrentFlight.FlightNumber, 101);
        ASSERT_TRUE(Enabled(1));
    }
    // The further stops of a three-leg trip, set up as the leg display does.
    void MakeThreeLegs() {
        std::strcpy(CurrentFlight.RouteIcaos[0], "KEUG");
        std::strcpy(CurrentFlight.RouteIcaos[1], "KBFI");
        LegPlans.LegsSetUp = 0;
        ShowLegPlan(page, 0);
        ASSERT_EQ(Dispatch.LegCount, 3);
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> out;
        std::istringstream in(LogText());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    int LogIndex(const std::string& text) const {
        const std::vector<std::string> lines = LogLines();
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // A file of the Manifests folder whose name holds part and ends with the place.
    bool AnyManifestFile(const std::string& part, const std::string& place) const {
        const std::string tail = "_" + place + ".txt";
        for (const auto& e : std::filesystem::directory_iterator(win::HostPath(Manifests.c_str()))) {
            const std::string name = e.path().filename().string();
            if (name.find(part) != std::string::npos && name.size() > tail.size() &&
                name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
                return true;
        }
        return false;
    }
    static bool Exists(const std::string& winPath) { return std::filesystem::exists(win::HostPath(winPath.c_str())); }
    static int LoadedRecords() {
        ResetLogbookState();
        if (LoadLog() != 0) return -1;
        return Logbook.Count;
    }
};

TEST_F(CommitTest, ADeclinedCommitWritesNothing) {
    SelectDemoFlight();
    win::PushAnswer("no");
    Press(1);
    ASSERT_EQ(Boxes(), std::vector<std::string>{"Commit Flight | Really want to commit to flight 101 KSEA to KPDX in B738?"});
    EXPECT_TRUE(Logged("IOK(-99)"));
    EXPECT_FALSE(Exists(Manifests + "Cascadia Connect_release_101_KPDX.txt"));
    EXPECT_EQ(LoadedRecords(), -1);
    EXPECT_TRUE(Enabled(1));
}

// The demo flight committed: one open record, then leg 0's manifest,
// preflight file and final release, and the page back in its search state.
TEST_F(CommitTest, CommitWritesTheOpenRecordThenThePaperwork) {
    SelectDemoFlight();
    switchState = 1;  // a release approved earlier in the module's run
    win::PushAnswer("yes");
    Press(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Commit Flight | Really want to commit to flight 101 KSEA to KPDX in B738?"});
    const int logbook = LogIndex("WriteLogBin(0) Initiated");
    const int preflight = LogIndex("Preflight data written.");
    const int release = LogIndex("called from (Commit)");
    ASSERT_GE(logbook, 0);
    EXPECT_LT(logbook, preflight);
    EXPECT_LT(preflight, release);
    EXPECT_TRUE(Exists(Manifests + "Cascadia Connect_release_101_KPDX.txt"));
    ASSERT_EQ(LoadedRecords(), 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Logno, 101);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_STREQ(r.ACType, "B738");
    EXPECT_STREQ(r.ACID, "") << "the device assigns the aircraft";
    EXPECT_EQ(std::abs(r.OutYear), 2024);
    EXPECT_EQ(r.OutDay, 155);
    // The page is back at the search; the release-approved switch stays set.
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    EXPECT_TRUE(Enabled(1088));
    EXPECT_EQ(ReleaseView.CommittedFlight, 101);
    EXPECT_EQ(switchState, 1);
    switchState = -1;
}

TEST_F(CommitTest, AThreeLegFlightCommitsOnlyOnceEveryLegIsPlanned) {
    SelectDemoFlight();
    MakeThreeLegs();
    const std::string refusal =
        "Flights | This flight contains 3 legs and you haven't planned all of them.  Use the >> button to advance to "
        "subsequent legs, review and modify each as necessary.";
    for (int forward = 0; forward < 2; ++forward) {
        win::ClearDialogLog();
        Press(1);
        EXPECT_EQ(Boxes(), std::vector<std::string>{refusal}) << forward;
        Press(1336);
    }
    EXPECT_EQ(Field(1337), "3");
    EXPECT_FALSE(Enabled(1336));
    EXPECT_TRUE(Enabled(1335));
    win::ClearDialogLog();
    std::strcpy(Monitor.GateText, "GATE Z  99");  // left by an earlier release
    win::PushAnswer("yes");
    Press(1);
    ASSERT_EQ(Boxes().size(), 1u) << Boxes()[0];
    EXPECT_NE(Boxes()[0].find("Commit Flight | Really want to commit to flight 101"), std::string::npos);
    // One record, then each leg's paperwork in turn.
    ASSERT_EQ(LoadedRecords(), 1);
    EXPECT_EQ(Logbook.Records[0].Status, 0);
    int last = LogIndex("WriteLogBin(0) Initiated");
    ASSERT_GE(last, 0);
    for (const char* dst : {"KPDX", "KEUG", "KBFI"}) {
        SCOPED_TRACE(dst);
        EXPECT_TRUE(Exists(Manifests + "Cascadia Connect_release_101_" + dst + ".txt"));
        EXPECT_TRUE(AnyManifestFile("_manifest_101_", dst));
        EXPECT_TRUE(AnyManifestFile("_preflight_101_", dst));
        const int at = LogIndex(std::string("_release_101_") + dst + ".txt called from (Commit)");
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_LT(LogIndex("Planning to write Leg 2 / 3."), LogIndex("Planning to write Leg 3 / 3."));
    // No leg's release names a stand another release left behind: these
    // airports have no parking of their own.
    for (const char* dst : {"KPDX", "KEUG", "KBFI"}) {
        SCOPED_TRACE(dst);
        std::ifstream in(win::HostPath((Manifests + "Cascadia Connect_release_101_" + dst + ".txt").c_str()));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("GATE Z  99"), std::string::npos);
        EXPECT_NE(text.find(std::string("- PARKING AT ") + dst + " MAY BE DIFFICULT"), std::string::npos);
    }
}

// The further legs of a flight take their times and service codes from the
// schedule's expanded entry, each from the entry's leg to that stop; without
// an entry they fly at the flight's own times.
TEST_F(CommitTest, FurtherLegsTakeTheirTimesFromTheExpandedEntry) {
    SelectDemoFlight();
    int entry = -1;
    for (int i = 0; i < Schedule.Count; ++i)
        if (Schedule.Entries[i].FlightNumber == 101) entry = i;
    ASSERT_GE(entry, 0);
    ScheduleEntry& e = Schedule.Entries[entry];
    std::strcpy(e.Legs[0], "KEUG");
    std::strcpy(e.Legs[1], "KBFI");
    e.LegCount = 2;
    const int times[2][3] = {{1000, 1100, 2}, {1230, 1340, 3}};
    std::memcpy(e.LegTimes, times, sizeof times);
    e.LegTimes[2][0] = 1500;  // a leg the flight does not fly
    Dispatch.LegScheduleCode[1] = 7;  // left by an earlier flight
    MakeThreeLegs();
    for (int leg = 1; leg < 3; ++leg) {
        SCOPED_TRACE(leg);
        EXPECT_EQ(LegPlans.Legs[leg].DepartureTime, times[leg - 1][0]);
        EXPECT_EQ(LegPlans.Legs[leg].ArrivalTime, times[leg - 1][1]);
        EXPECT_EQ(LegPlans.Legs[leg].ServiceCode, times[leg - 1][2]);
    }
    // The leg flies with its own service code.
    Press(1336);
    EXPECT_EQ(CurrentFlight.ServiceCode, 2);
    EXPECT_EQ(CurrentFlight.DepartureTime, 1000);
    Press(1335);
    // An entry without the arrival of a leg: that leg's arrival comes from its block time.
    e.LegTimes[1][1] = 0;
    MakeThreeLegs();
    EXPECT_EQ(LegPlans.Legs[2].DepartureTime, 1230);
    EXPECT_EQ(LegPlans.Legs[2].ArrivalTime, -1);
    e.Expanded = 0;
    CurrentFlight.DepartureTime = 800;
    CurrentFlight.ArrivalTime = 900;
    MakeThreeLegs();
    EXPECT_EQ(LegPlans.Legs[2].DepartureTime, 800);
    EXPECT_EQ(LegPlans.Legs[2].ArrivalTime, 900);
}

// The contract mark of the selected flight belongs to its first leg: the
// further legs fly without it, and leg 1 has it again when the pilot goes back.
TEST_F(CommitTest, TheContractMarkStaysWithItsLeg) {
    SelectDemoFlight();
    ContractOffer.ContractLeg = 1;
    MakeThreeLegs();
    Press(1336);
    EXPECT_EQ(ContractOffer.ContractLeg, 0);
    Press(1335);
    EXPECT_EQ(Field(1337), "1");
    EXPECT_EQ(ContractOffer.ContractLeg, 1);
    ContractOffer.ContractLeg = 0;
}

// Without a remembered folder the plan chooser starts in the simulator's
// plan folder under the documents, written as a network path on request.
TEST_F(CommitTest, ThePlanChooserStartsInTheSimulatorsPlanFolder) {
    SelectDemoFlight();
    const SimKind sim = Sim;
    win::SetDocumentsFolder("C:\\Users\\Pilot\\Documents");
    setenv("SKH_COMPUTERNAME", "SIMPC", 1);
    struct Case {
        int simVersion, steam, p3d, network;
        const char* folder;
    };
    const Case cases[] = {
        {9, 0, 0, 0, "C:\\Users\\Pilot\\Documents\\Flight Simulator Files\\"},
        {10, 0, 0, 0, "C:\\Users\\Pilot\\Documents\\Flight Simulator X Files\\"},
        {10, 1, 0, 0, "C:\\Users\\Pilot\\Documents\\Flight Simulator X - Steam Edition Files\\"},
        {10, 0, 1, 0, "C:\\Users\\Pilot\\Documents\\Prepar3D v2 Files\\"},
        {10, 0, 5, 0, "C:\\Users\\Pilot\\Documents\\Prepar3D v5 Files\\"},
        {10, 0, 4, 1, "\\\\SIMPC\\Users\\Pilot\\Documents\\Prepar3D v4 Files\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        Sim.SimVersion = c.simVersion, Sim.Steam = c.steam, Sim.P3dVersion = c.p3d;
        Options.UseNetworkDocumentsPath = c.network;
        Profile.FlightPlanPath[0] = '\0';
        win::PushAnswer("cancel");
        Press(1318);
        EXPECT_STREQ(AdminShell.LastFolder, c.folder);
    }
    std::strcpy(Profile.FlightPlanPath, "C:\\Plans\\");
    win::PushAnswer("cancel");
    Press(1318);
    EXPECT_STREQ(AdminShell.LastFolder, "C:\\Plans\\");
    Sim = sim;
    Options.UseNetworkDocumentsPath = 0;
    win::SetDocumentsFolder("");
    unsetenv("SKH_COMPUTERNAME");
}

// A logbook that cannot be written (one that was not read whole) commits
// nothing: the records in memory stay as they were, and the pilot is told.
TEST_F(CommitTest, AFailedCommitLeavesTheLogbookAsItWas) {
    SelectDemoFlight();
    Logbook.WriteBlocked = 1;
    const int before = Logbook.Count;
    win::PushAnswer("yes");
    Press(1);
    EXPECT_EQ(Logbook.Count, before);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Flight 101 could not be committed: the logbook could not be written."), std::string::npos);
    EXPECT_FALSE(Exists(Manifests + "Cascadia Connect_release_101_KPDX.txt"));
    EXPECT_EQ(LogIndex("called from (Commit)"), -1);
    EXPECT_EQ(ReleaseView.CommittedFlight, -1);
}

TEST_F(CommitTest, ShiftRecalculateTakesTheTypedBlockTime) {
    SelectDemoFlight();
    struct Case {
        const char* typed;
        const char* shown;     // the field afterwards
        int minutes;           // -1: refused
        const char* box;
    };
    const Case cases[] = {
        {"90", "1:30", 90, nullptr},
        {"0:75", "0:75", 75, nullptr},
        {"2:05", "2:05", 125, nullptr},
        {"24:00", "24:00", -1, "Flights | Invalid Block Time value: 24 hours and 0 minutes."},
        {"1:75", "1:75", -1, "Flights | Invalid ETE figure: 1:75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CurrentFlight.BlockTime = 33;
        Type(1014, c.typed);
        win::ClearDialogLog();
        Press(1087, true);
        EXPECT_EQ(Field(1014), c.shown);
        if (c.box) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        } else {
            EXPECT_EQ(Boxes(), std::vector<std::string>{});
            EXPECT_EQ(CurrentFlight.BlockTime, c.minutes);
        }
    }
}

TEST_F(CommitTest, RecalculateWithoutShiftComputesBlockAndFuel) {
    SelectDemoFlight();
    Type(1014, "9:59");
    Press(1087);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_GT(CurrentFlight.BlockTime, 20);
    EXPECT_LT(CurrentFlight.BlockTime, 120);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d:%02d", CurrentFlight.BlockTime / 60, CurrentFlight.BlockTime % 60);
    EXPECT_EQ(Field(1014), expected);
    EXPECT_GT(CurrentFlight.Fuel, CurrentFlight.TripFuel);
    EXPECT_TRUE(Enabled(1326));
}

// An alternate the airport table cannot answer for offers its rebuild; a
// declined offer stops the recalculation.
TEST_F(CommitTest, AnAlternateWithoutAnAirportTableOffersTheRebuild) {
    SelectDemoFlight();
    std::filesystem::remove(root / "SIM/Skyhollow/Config/airports.cfg");
    const int block = CurrentFlight.BlockTime;
    Type(1015, "KXXX");
    win::PushAnswer("cancel");
    Press(1087);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Unable to Load Airport Database.\nClick 'OK' to rebuild."});
    EXPECT_TRUE(Logged("APDB-GDIFP()"));
    EXPECT_EQ(CurrentFlight.BlockTime, block);

    // Select Plan takes the alternate the same way: the offer, and a
    // declined one opens no chooser.
    win::ClearDialogLog();
    win::PushAnswer("cancel");
    Press(1318);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Unable to Load Airport Database.\nClick 'OK' to rebuild."});
    EXPECT_EQ(win::PendingAnswers(), 0u);
    EXPECT_STRNE(CurrentFlight.Alternate, "KXXX");
}

// A plan must join the flight's airports; the K of a US identifier may be on
// either side.
TEST_F(CommitTest, APlanFitsOnlyTheFlightsOwnAirports) {
    SelectDemoFlight();
    const std::filesystem::path plans = root / "SIM/Plans";
    std::filesystem::create_directories(plans);
    std::ifstream in(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/world/plan_route.pln", std::ios::binary);
    const std::string seaPdx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(plans / "KSEA_KPDX.pln", std::ios::binary) << seaPdx;
    std::string other = seaPdx;
    for (auto [from, to] : {std::pair<std::string, std::string>{"KSEA", "KBFI"}, {"KPDX", "KEUG"}})
        for (size_t at = other.find(from); at != std::string::npos; at = other.find(from, at + 1)) other.replace(at, 4, to);
    std::ofstream(plans / "KBFI_KEUG.pln", std::ios::binary) << other;

    win::PushAnswer("file:C:\\SIM\\Plans\\KBFI_KEUG.pln");
    Press(1318);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flight Plans | That plan is from KBFI to KEUG!"});
    EXPECT_STREQ(CurrentFlight.Departure, "KSEA");
    EXPECT_EQ(FlightPlan.Path[0], '\0');

    // A flight written without the K takes the plan's airports.
    std::strcpy(CurrentFlight.Departure, "SEA");
    std::strcpy(CurrentFlight.Destination, "PDX");
    win::ClearDialogLog();
    win::PushAnswer("file:C:\\SIM\\Plans\\KSEA_KPDX.pln");
    Press(1318);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_STREQ(CurrentFlight.Departure, "KSEA");
    EXPECT_STREQ(CurrentFlight.Destination, "KPDX");
    EXPECT_STREQ(FlightPlan.Path, "C:\\SIM\\Plans\\KSEA_KPDX.pln");
    EXPECT_EQ(Field(1012).rfind("KSEA to KPDX - ", 0), 0u) << Field(1012);
    EXPECT_EQ(Field(1011).find("24000"), 0u) << Field(1011);
    EXPECT_STREQ(Profile.FlightPlanPath, "C:\\SIM\\Plans\\");

    // The plan is read again only when the alternate changes.
    const auto reads = [&] {
        const std::vector<std::string> lines = LogLines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("Opening FlightPlan: ") != std::string::npos; });
    };
    const auto before = reads();
    Press(1087);
    EXPECT_EQ(reads(), before);
    Type(1015, "KBFI");
    Press(1087);
    EXPECT_STREQ(CurrentFlight.Alternate, "KBFI");
    EXPECT_EQ(reads(), before + 1);
}

// A scheduled local departure shortly after midnight on 1 January is a UTC
// departure on the last day of the year before, whatever its length.
TEST_F(CommitTest, ALocalDepartureRollsBackIntoALeapYear) {
    Type(1008, "1");
    Choose(1009, "January");
    Type(1019, "2025");
    SelectDemoFlight();
    Options.UseZuluTime = 0;
    CurrentFlight.DepartureTime = 30;
    CurrentFlight.ArrivalTime = 130;
    StoreLegPlan(0);
    LegPlans.Legs[0].DepartureTime = 30;
    LegPlans.Legs[0].ArrivalTime = 130;
    win::SetTimeZoneMinutes(120);
    win::PushAnswer("yes");
    Press(1);
    ASSERT_EQ(LoadedRecords(), 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(std::abs(r.OutYear), 2024);
    EXPECT_EQ(r.OutDay, 366);
    EXPECT_EQ(r.OutHour, 22);
    EXPECT_EQ(r.LogOutMin, 30);
    EXPECT_EQ(r.InYear, 2024);
    EXPECT_EQ(r.InDay, 366);
    EXPECT_EQ(r.InHour, 23);
}

// A local arrival past midnight of a late local departure lands on the
// departure's UTC day, not a day after it; the local twins roll with it.
TEST_F(CommitTest, ALateLocalDepartureArrivesOnItsOwnUtcDay) {
    SelectDemoFlight();
    Options.UseZuluTime = 0;
    CurrentFlight.DepartureTime = 2300;
    CurrentFlight.ArrivalTime = 100;
    StoreLegPlan(0);
    LegPlans.Legs[0].DepartureTime = 2300;
    LegPlans.Legs[0].ArrivalTime = 100;
    win::SetTimeZoneMinutes(-120);  // UTC is local + 2 hours
    win::PushAnswer("yes");
    Press(1);
    ASSERT_EQ(LoadedRecords(), 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.OutDay, 156);  // 3 June 2024 is day 155
    EXPECT_EQ(r.OutHour, 1);
    EXPECT_EQ(r.InDay, 156);
    EXPECT_EQ(r.InHour, 3);
    EXPECT_EQ(r.InDayLocal, 156);
    EXPECT_EQ(r.InHourLocal, 1);
}

} // namespace

namespace {

TEST_F(CommitTest, WithoutWindsThePilotChoosesToRetryContinueOrCancel) {
    SelectDemoFlight();
    struct Case {
        const char* answers;
        size_t questions;
        bool windsButton;
    };
    const Case cases[] = {{"continue", 1, true}, {"cancel", 1, false}, {"tryagain,cancel", 2, false}};
    const std::string question =
        "NOAA Weather | Winds aloft data was not available; you can retry or continue and enter it, or leave blank "
        "for no wind adjustments.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        win::ClearDialogLog();
        win::PushAnswers(c.answers);
        Press(1326);
        const std::vector<std::string> boxes = Boxes();
        EXPECT_EQ(static_cast<size_t>(std::count(boxes.begin(), boxes.end(), question)), c.questions);
        EXPECT_EQ(Enabled(1338), c.windsButton);
        EXPECT_EQ(win::PendingAnswers(), 0u);
    }
}

// Get Weather takes a departure report that is still fresh as it stands
// instead of asking for it again.
TEST_F(CommitTest, GetWeatherKeepsAFreshDepartureReport) {
    SelectDemoFlight();
    const char* cached = "KSEA 031228Z 18005KT 10SM FEW030 12/08 A3001 RMK CACHED";
    scpy(Weather.CurrentMetar, MetarTextSize, cached);
    Times.WeatherFetch = ZuluStamp{2022, 62, 12, 28};
    Times.WeatherFetchSource = MetarSourceInUse();
    win::PushAnswers("cancel");
    Press(1326);
    EXPECT_STREQ(Weather.DepartureMetarText, cached);
    EXPECT_STREQ(LegPlans.Legs[0].DepartureMetar, cached);
}

// A leg flown direct still has a route, its two airports: Get Weather asks
// for the winds along it, not at the alternate.
TEST_F(CommitTest, GetWeatherTakesTheWindsAlongADirectRoute) {
    SelectDemoFlight();
    ASSERT_TRUE(CurrentFlight.Alternate[0]);
    ASSERT_STRNE(CurrentFlight.Alternate, "KSEA");
    ASSERT_STRNE(CurrentFlight.Alternate, "KPDX");
    Profile.MetarData[0] = '\0';
    Profile.MetarSource = 1;
    Options.Windgap = 30;
    Options.WindgapMax = 3;
    Options.Windsite1[0] = Options.Windget1[0] = '\0';
    WriteHost("SIM/Skyhollow/Config/stations.cfg",
              "KSEA,47.4490,-122.3093\nKPDX,45.5887,-122.5975\nKOLM,46.9694,-122.9025\n");
    std::string wx;
    for (const char* icao : {"KSEA", "KPDX", "KOLM"})
        wx += std::string(icao) + "::" + icao + " 031200Z 27010KT 9999 08/06 A2992::::"
              "270/10/5,280/20/0,290/30/-5,300/40/-10,310/50/-20,320/60/-30,330/70/-40,340/80/-45,350/90/-50\n";
    WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", wx);
    const utimbuf fresh{1646308800, 1646308800};  // 2022-03-03 12:00 UTC, the fixture's hour
    ASSERT_EQ(utime((root / "SIM/Skyhollow/Data/Metars/wx.txt").c_str(), &fresh), 0);
    win::PushAnswers("cancel");
    Press(1326);
    ASSERT_EQ(RouteWeather.Count, 2) << LogText();
    EXPECT_STREQ(RouteWeather.Points[0].PointName, "KSEA");
    EXPECT_STREQ(RouteWeather.Points[1].PointName, "KPDX");
    EXPECT_EQ(LegPlans.Legs[0].WindCount, 2);
}

// View Release previews the leg through the release writer; a preview is of
// a flight not committed yet, so it can never be approved.
TEST_F(CommitTest, ViewReleasePreviewsTheLegAndOffersNoApproval) {
    SelectDemoFlight();
    Press(1327);
    EXPECT_NE(std::string(ReleaseView.Text).find("DISPATCH RELEASE"), std::string::npos) << ReleaseView.Text;
    EXPECT_NE(std::string(ReleaseView.Text).find("FLIGHT 101 KSEA"), std::string::npos) << ReleaseView.Text;
    EXPECT_EQ(ReleaseView.FlightNumber, -1);
    EXPECT_EQ(ReleaseView.ViewerOpen, 0);
    EXPECT_TRUE(Exists(Manifests + "Temp.txt"));
    EXPECT_FALSE(Exists(Manifests + "Cascadia Connect_release_101_KPDX.txt"));
}

// An alternate typed but not yet accepted with Recalculate is left alone by
// the preview: the release names the alternate the leg was planned with.
TEST_F(CommitTest, ViewReleaseLeavesAnEditedAlternateUntaken) {
    SelectDemoFlight();
    const std::string planned = CurrentFlight.Alternate;
    const char* typed = planned == "KEUG" ? "KBFI" : "KEUG";
    Type(1015, typed);
    win::ClearDialogLog();
    Press(1327);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(std::string(CurrentFlight.Alternate), planned);
    EXPECT_EQ(Field(1015), typed);
    EXPECT_NE(std::string(ReleaseView.Text).find("DISPATCH RELEASE"), std::string::npos) << ReleaseView.Text;
}

} // namespace

namespace {

// A committed flight offered again is re-dispatched: the commit updates its
// open record instead of adding one.
TEST_F(CommitTest, ARedispatchUpdatesTheOpenRecord) {
    SelectDemoFlight();
    win::PushAnswer("yes");
    Press(1);
    ASSERT_EQ(LoadedRecords(), 1);
    win::ClearDialogLog();
    win::PushAnswers("yes,ok,yes");
    Press(1088);
    EXPECT_EQ(Dispatch.RedispatchRecord, 0);
    EXPECT_EQ(Field(1), "Re-Dispatch");
    Press(1);
    const std::vector<std::string> boxes = Boxes();
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Commit Flight | Ready to update flight 101 KSEA to KPDX in B738?"),
              boxes.end());
    ASSERT_EQ(LoadedRecords(), 1);
    EXPECT_EQ(Logbook.Records[0].Status, 0);
    EXPECT_EQ(Logbook.Records[0].Logno, 101);
}

} // namespace
