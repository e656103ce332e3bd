// The older Flight Dispatch page: its date, ETE and fuel readings, the
// commit's block-out stamp, the release reader, and the page itself over a
// small product tree: refusals, re-opening a commitment, and a commit that
// the older gauge's resume readers pick up again.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/admin/dispatchplan.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/dispatchpage.h"
#include "legacy/admin/pages.h"
#include "legacy/admin/weatherdownload.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/planning.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/legacy/common/legacy_env.h"

using namespace legacy;

namespace {

int64_t UtcMs(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return static_cast<int64_t>(timegm(&t)) * 1000;
}

} // namespace

// ---------------------------------------------------------------- readings

TEST(OlderDispatchReadings, SearchDates) {
    struct Case {
        int year, month, day;
        const char* message;   // null: accepted
    };
    const char* const Day = "That's an invalid day number";
    const char* const Year = "That's an invalid year number";
    const Case cases[] = {
        {2026, 2, 30, Day},  {2026, 4, 31, Day},   {2011, 2, 29, Day},     {2012, 2, 29, nullptr},
        {2000, 2, 29, nullptr}, {2026, 6, 31, Day}, {2026, 1, 0, Day},      {2026, 12, 32, Day},
        {2026, 0, 10, Day},  {2100, 6, 15, Year},  {1902, 6, 15, Year},    {1903, 1, 1, nullptr},
        {2099, 12, 31, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = SearchDateError(c.year, c.month, c.day);
        const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        if (c.message) EXPECT_STREQ(got, c.message) << label;
        else EXPECT_EQ(got, nullptr) << label;
    }
}

TEST(OlderDispatchReadings, WeekdaysMondayFirst) {
    EXPECT_EQ(WeekdayOfDate(12, 28, 2026), 0);   // a Monday
    EXPECT_EQ(WeekdayOfDate(2, 29, 2024), 3);
    EXPECT_EQ(WeekdayOfDate(1, 1, 2023), 6);
    EXPECT_EQ(WeekdayOfDate(1, 1, 1910), 5);     // before the table's years too
}

TEST(OlderDispatchReadings, EteTexts) {
    struct Case {
        const char* text;
        int minutes;   // -1 refused
    };
    const Case cases[] = {{"2", 120}, {"1:30", 90}, {"0:05", 5}, {"1:59", 119}, {" 3:00", 180},
                          {"1:60", -1}, {"-1:00", -1}, {"-1", -1}, {"", -1},     {"x", -1},
                          {"1:", -1},  {"1:3x", -1}};
    for (const Case& c : cases) {
        int minutes = -7;
        const int read = ParseEte(c.text, &minutes);
        if (c.minutes < 0) EXPECT_EQ(read, -1) << c.text;
        else {
            EXPECT_EQ(read, 1) << c.text;
            EXPECT_EQ(minutes, c.minutes) << c.text;
        }
    }
}

TEST(OlderDispatchReadings, FuelEntriesBackToPounds) {
    EXPECT_EQ(FuelEntryToPounds(1000, 0, 67), 1770);
    EXPECT_EQ(FuelEntryToPounds(100, 1, 67), 670);
    EXPECT_EQ(FuelEntryToPounds(100, 1, 60), 600);
    EXPECT_EQ(FuelEntryToPounds(100, 2, 67), 220);
    EXPECT_EQ(FuelEntryToPounds(5000, 3, 67), 5000);
    // What the fuel box shows in each unit reads back within half a shown
    // unit's pounds (litre, gallon, kilogram, pound).
    const int slack[4] = {1, 4, 2, 0};
    for (int unit = 0; unit < 4; ++unit)
        for (int pounds : {800, 5300, 12345}) {
            char shown[32];
            DisplayFuel(pounds, unit, 0, 67, shown, sizeof shown);
            EXPECT_NEAR(FuelEntryToPounds(std::atof(shown), unit, 67), pounds, slack[unit]) << unit << " " << shown;
        }
}

// ---------------------------------------------------------------- commit stamp

class OlderCommitStamp : public ::testing::Test {
protected:
    void TearDown() override {
        win::ClearTimeZoneOverride();
        win::UseRealClock();
    }
};

// The scheduled local hour and minute turned into UTC by the zone's whole
// hours, on today's UTC date: the date does not move with the hour.
TEST_F(OlderCommitStamp, ScheduledLocalTimeBecomesUtcOnTodaysDate) {
    struct Case {
        int64_t now;
        int tzMinutesEast, hhmm;
        int year, day, hour, minute;
    };
    const Case cases[] = {
        // Local 23:30 two hours west of UTC is 01:30, still on 15 June.
        {UtcMs(2026, 6, 15, 12, 0), -120, 2330, 2026, 166, 1, 30},
        {UtcMs(2026, 6, 16, 1, 0), -120, 2330, 2026, 167, 1, 30},
        {UtcMs(2026, 12, 31, 12, 0), -120, 2330, 2026, 365, 1, 30},
        // East of UTC an early local departure wraps back to 22:30.
        {UtcMs(2026, 1, 1, 12, 0), 180, 130, 2026, 1, 22, 30},
        {UtcMs(2024, 3, 1, 12, 0), 0, 830, 2024, 61, 8, 30},
        // Half-hour zones: the bias's fraction is dropped.
        {UtcMs(2026, 7, 19, 12, 0), -210, 800, 2026, 200, 11, 0},
        {UtcMs(2026, 7, 19, 12, 0), 330, 800, 2026, 200, 3, 0},
        // No scheduled time: the clock's own UTC stamp.
        {UtcMs(2026, 12, 28, 17, 5), -120, 0, 2026, 362, 17, 5},
    };
    for (const Case& c : cases) {
        win::UseVirtualClock(c.now);
        win::SetTimeZoneMinutes(c.tzMinutesEast);
        int year = 0, day = 0, hour = 0, minute = 0;
        CommitStamp(c.hhmm, &year, &day, &hour, &minute);
        const std::string label = std::to_string(c.hhmm) + " tz " + std::to_string(c.tzMinutesEast);
        EXPECT_EQ(year, c.year) << label;
        EXPECT_EQ(day, c.day) << label;
        EXPECT_EQ(hour, c.hour) << label;
        EXPECT_EQ(minute, c.minute) << label;
    }
}

// ---------------------------------------------------------------- release reader

class OlderReleaseReader : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        std::filesystem::create_directories(sim / "Skyhollow/Data/Manifests");
    }
    static std::string Fixture(const char* name) {
        std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/dispatch/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(OlderReleaseReader, FlightLineGivesNumberAndEnds) {
    const std::string release = Fixture("release_987.txt");
    ASSERT_FALSE(release.empty());
    Put("Data/Manifests/SKH_release_987.txt", release);
    ASSERT_EQ(LoadRelease("SKH", 987, 0), 1);
    EXPECT_EQ(DispatchRun.ReleaseFlight, 987);
    EXPECT_STREQ(DispatchRun.ReleaseFrom, "EGLL");
    EXPECT_STREQ(DispatchRun.ReleaseTo, "LFPG");
    EXPECT_EQ(std::string(DispatchRun.ReleaseText), release);

    // A leg above 0 has its own file; no short name reads Release.txt.
    Put("Data/Manifests/SKH_release_987_2.txt", "FLIGHT 987 LFPG-EDDF    15-MAR-11 16:00Z\r\n");
    ASSERT_EQ(LoadRelease("SKH", 987, 2), 1);
    EXPECT_STREQ(DispatchRun.ReleaseFrom, "LFPG");
    EXPECT_STREQ(DispatchRun.ReleaseTo, "EDDF");
    Put("Data/Manifests/Release.txt", "FLIGHT 12 KSEA-KPDX");
    ASSERT_EQ(LoadRelease("", 987, 0), 1);
    EXPECT_EQ(DispatchRun.ReleaseFlight, 12);
    EXPECT_STREQ(DispatchRun.ReleaseTo, "KPDX");
}

TEST_F(OlderReleaseReader, MissingFilesUnsafeNamesAndLongReleases) {
    EXPECT_EQ(LoadRelease("SKH", 5, 0), -1);
    EXPECT_STREQ(DispatchRun.ReleaseText, "");
    Put("Release.txt", "FLIGHT 1 AAAA-BBBB");
    EXPECT_EQ(LoadRelease("..\\..\\..", 0, 0), -1);   // the name never leaves the folder
    for (const char* name : {"../x", "C:x", "a\\b", "a/b", "a|b"}) EXPECT_EQ(LoadRelease(name, 1, 0), -1) << name;
    // A name the paperwork writers take, blanks and all, is read back.
    Put("Data/Manifests/Cascadia Connect-2_release_5.txt", "FLIGHT 5 KSEA-KPDX");
    ASSERT_EQ(LoadRelease("Cascadia Connect-2", 5, 0), 1);
    EXPECT_EQ(DispatchRun.ReleaseFlight, 5);

    std::string big = "FLIGHT 42 KSEA-KPDX    x\r\n";
    big += std::string(40000 - big.size(), 'A');
    Put("Data/Manifests/SKH_release_42.txt", big);
    ASSERT_EQ(LoadRelease("SKH", 42, 0), 1);
    EXPECT_EQ(std::strlen(DispatchRun.ReleaseText), static_cast<size_t>(ReleaseViewMax));
    EXPECT_EQ(DispatchRun.ReleaseFlight, 42);
}

// ---------------------------------------------------------------- the page

namespace {

constexpr char AircraftRow[] = "B738 Skyhollow 737";

class OlderDispatchPageTest : public LegacyEnv {
protected:
    win::HWND page = nullptr;

    void SetUp() override {
        LegacyEnv::SetUp();
        win::ResetWindows();
        win::ClearDialogLog();
        win::ClearAnswers();
        AdminShell.MainWindow = nullptr;
        ResetLogbook();
        ResetAirports();
        ResetLoading();
        Generated = FlightGenState{};
        FlightTable = LegacyFlightTable{};
        legacy::Schedule.Count = 0;
        Plan = LegacyPlannedFlight{};
        Performance = LegacyAircraftPlanning{};
        Preflight = PreflightState{};
        ActivePlan = LegacyFlightPlan{};
        DispatchRun = OlderDispatchRun{};
        std::filesystem::create_directories(sim / "Skyhollow/Data/Manifests");
        for (const char* f : {"airports.cfg", "Items.cfg"}) Copy(f, std::string("Config/") + f);
        Copy("B738.cfg", "Aircraft/B738.cfg");
        Copy("SKH.cfg", "Airlines/SKH.cfg");
        WriteProfile(3);
        AdminState.InstalledCount = 1;
        InstalledAircraft& a = AdminState.Installed[0];
        a = InstalledAircraft{};
        std::strcpy(a.Name, "B738");
        std::strcpy(a.Definition, "Skyhollow 737");
        a.MaxGrossWeight = 174200;
        a.EmptyWeight = 91300;
        page = win::CreateDialog(win::ResourceModule(OlderResourceModule), win::MAKEINTRESOURCE(162), nullptr,
                                 FlightDispatchPageProc);
        ASSERT_NE(page, nullptr);
        Choose(1323, AircraftRow);
        Type(1018, "KSEA");
        Type(1008, "15");
        Choose(1009, "June");
        Type(1019, "2026");
        Type(1010, "");
    }
    void TearDown() override {
        CloseProgress();
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        AdminState.InstalledCount = 0;
        ResetLogbook();
        ResetAirports();
        LegacyEnv::TearDown();
    }
    void Copy(const char* fixture, const std::string& rel) {
        std::filesystem::copy_file(std::string(SKH_TEST_FIXTURES) + "/dispatch/" + fixture, sim / "Skyhollow" / rel,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void WriteProfile(int liquid) {
        Put("Config/profile.cfg", "PILOT=1,Test Pilot,1\nAIRLINE=SKH,1\nLIQUID=" + std::to_string(liquid) +
                                      "\nWEIGHT=1\nDISTANCE=2\nSPEED=1\nALTITUDE=1\n");
    }
    void Type(int id, const char* text) const { win::SetDlgItemText(page, id, text); }
    std::string Field(int id) const {
        char t[256] = {};
        win::GetDlgItemText(page, id, t, sizeof t);
        return t;
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)); }
    void Press(int id) const { win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0); }
    void Choose(int combo, const char* text) const {
        win::SendDlgItemMessage(page, combo, win::CB_SELECTSTRING, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(text));
    }
    void SelectRow(int row) const {
        win::LVITEM state{};
        state.stateMask = win::LVIS_SELECTED;
        state.state = win::LVIS_SELECTED;
        win::SendDlgItemMessage(page, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                                reinterpret_cast<win::LPARAM>(&state));
    }
    // A passenger flight to Portland found, selected and committed with Yes.
    void CommitToPortland() {
        Type(1021, "KPDX");
        Press(1088);
        ASSERT_EQ(FlightTable.Count, 1) << ::testing::PrintToString(MessageBoxes());
        SelectRow(0);
        Press(1089);
        ASSERT_TRUE(Enabled(1));
        win::PushAnswer("yes");
        ASSERT_EQ(CommitDispatch(page), 1) << ::testing::PrintToString(MessageBoxes());
    }
    std::string Release(int flight) const {
        return Get("Data/Manifests/SKH_release_" + std::to_string(flight) + ".txt");
    }
};

} // namespace

TEST_F(OlderDispatchPageTest, OpensInTheSearchState) {
    win::SystemTime now{};
    win::GetLocalTime(&now);
    // The fixture typed over the date; a fresh page shows today.
    win::DestroyWindow(page);
    page = win::CreateDialog(win::ResourceModule(OlderResourceModule), win::MAKEINTRESOURCE(162), nullptr,
                             FlightDispatchPageProc);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Field(1008), std::to_string(now.wDay));
    EXPECT_EQ(Field(1019), std::to_string(now.wYear));
    EXPECT_EQ(Field(1), "Commit");
    EXPECT_EQ(win::IsDlgButtonChecked(page, 1067), static_cast<unsigned>(win::BST_CHECKED));
    for (int id : {1, 1000, 1089, 1014, 1016, 1327, 1332}) EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {1088, 1018, 1021}) EXPECT_TRUE(Enabled(id)) << id;
    // The aircraft list: the installed type with a definition, then the unlisted row.
    EXPECT_EQ(win::SendDlgItemMessage(page, 1323, win::CB_GETCOUNT, 0, 0), 2);
    // The two airport boxes take five characters as typed.
    for (int id : {1018, 1021}) {
        Type(id, "");
        win::SendDlgItemMessage(page, id, win::EM_REPLACESEL, 0, reinterpret_cast<win::LPARAM>("KSEAXY"));
        EXPECT_EQ(Field(id), "KSEAX") << id;
    }

    for (int kind : {1, 2, 3, 0, 9}) {
        Dispatch.Kind = kind;
        ShowFlightKind(page);
        EXPECT_EQ(win::IsDlgButtonChecked(page, 1068) == win::BST_CHECKED, kind == 1) << kind;
        EXPECT_EQ(win::IsDlgButtonChecked(page, 1067) == win::BST_CHECKED, kind == 2) << kind;
        EXPECT_EQ(win::IsDlgButtonChecked(page, 1069) == win::BST_CHECKED, kind == 3) << kind;
    }
}

TEST_F(OlderDispatchPageTest, SearchRefusalsStopBeforeAnyAirportIsLoaded) {
    struct Case {
        const char* departure;
        const char* aircraft;
        const char* day;
        const char* month;
        const char* year;
        const char* destination;
        int kind;
        const char* box;
    };
    const Case cases[] = {
        {"KSEA", AircraftRow, "30", "February", "2026", "", 2, "Flights | That's an invalid day number"},
        {"KSEA", AircraftRow, "31", "April", "2026", "", 2, "Flights | That's an invalid day number"},
        {"KSEA", AircraftRow, "29", "February", "2011", "", 2, "Flights | That's an invalid day number"},
        {"KSEA", AircraftRow, "15", "June", "2100", "", 2, "Flights | That's an invalid year number"},
        {"KSEA", AircraftRow, "15", "June", "2026", "", 3, "Flights | You must specify a destination for a ferry flight"},
        {"KXXX", AircraftRow, "15", "June", "2026", "", 2,
         "Flights | The Departure ICAO was not found in the airports database"},
        {"KSEA", AircraftRow, "15", "June", "2026", "KXXX", 2,
         "Flights | The Destination ICAO was not found in the airports database"},
        {"KSEA", "<Unlisted Type>", "15", "June", "2026", "", 2,
         "Flights | Your airplane not listed? To be on the list an aircraft type must have a characteristics file "
         "<type>.cfg in 'Skyhollow\\\\Aircraft'"},
    };
    for (const Case& c : cases) {
        win::ClearDialogLog();
        ResetAirports();
        Type(1018, c.departure);
        Choose(1323, c.aircraft);
        Type(1008, c.day);
        Choose(1009, c.month);
        Type(1019, c.year);
        Type(1021, c.destination);
        Dispatch.Kind = c.kind;
        Press(1088);
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{c.box}) << c.box;
        EXPECT_EQ(Airports.Count, 0) << c.box;
        EXPECT_EQ(Progress.Window, nullptr) << c.box;
        EXPECT_TRUE(Enabled(1088)) << c.box;
    }
    // 29 February of a leap year goes on to the search.
    win::ClearDialogLog();
    Type(1018, "KSEA");
    Choose(1323, AircraftRow);
    Type(1008, "29");
    Choose(1009, "February");
    Type(1019, "2012");
    Type(1021, "KPDX");
    Dispatch.Kind = 2;
    Press(1088);
    EXPECT_TRUE(MessageBoxes().empty()) << ::testing::PrintToString(MessageBoxes());
    EXPECT_EQ(FlightTable.Count, 1);
}

TEST_F(OlderDispatchPageTest, SelectNeedsOffersAndARow) {
    Press(1089);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Flights | You don't have any flights yet."});
    Type(1021, "KPDX");
    Press(1088);
    ASSERT_EQ(FlightTable.Count, 1);
    EXPECT_TRUE(Enabled(1000));
    EXPECT_EQ(ListCellText(page, 1000, 0, 2), "KPDX Portland Intl");
    EXPECT_EQ(ListCellText(page, 1000, 0, 1), "Charter");
    EXPECT_FALSE(Enabled(1088));
    // The search's own limits leave the airline's values as they were.
    EXPECT_EQ(Airline.MaxFlights, LegacyAirline{}.MaxFlights);
    EXPECT_EQ(Airline.ArrivalMax, LegacyAirline{}.ArrivalMax);
    win::ClearDialogLog();
    Press(1089);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Flights | Click on a flight number to select it first"});
    SelectRow(0);
    Press(1089);
    EXPECT_TRUE(Enabled(1));
    EXPECT_NE(Field(1324).find("to KPDX Portland Intl"), std::string::npos) << Field(1324);
}

// A definition that leaves values out: the search's aircraft keeps what
// the set-up derived for them and takes the definition's own elsewhere.
TEST_F(OlderDispatchPageTest, DefinitionGapsKeepTheDerivedValues) {
    Put("Aircraft/B738.cfg",
        "Type=B738\nName=Skyhollow 737\nConfig=Passenger\nVolumeClass=Large\nCruiseSpeed=450\n"
        "CruiseAlt=33000\nMinRunway=5000\nPAXSeats=160\nFuelCapacity=46000\nCruisePPH=5400\n");
    Type(1021, "KPDX");
    Press(1088);
    ASSERT_EQ(FlightTable.Count, 1) << ::testing::PrintToString(MessageBoxes());
    const struct {
        const char* name;
        int got, want;
    } values[] = {
        // Left out: derived from the weights (gross 174200, empty 91300).
        {"MaxLandingWeight", Aircraft.MaxLandingWeight, 174200},
        {"MaxPayload", Aircraft.MaxPayload, 174200 - 91300},
        {"Jumpseats", Aircraft.Jumpseats, 18},
        {"Pressurized", Aircraft.Pressurized, 1},
        {"Hydraulic", Aircraft.Hydraulic, 1},
        {"FailureThreshold", Aircraft.FailureThreshold, 1000},
        {"FuelReserve", Aircraft.FuelReserve, 0},
        {"ClimbSpeed", Aircraft.ClimbSpeed, 225},
        {"NoLoad", Aircraft.NoLoad, 0},
        // Set: the definition's.
        {"CruiseSpeed", Aircraft.CruiseSpeed, 450},
        {"PaxSeats", Aircraft.PaxSeats, 160},
        {"FuelCapacity", Aircraft.FuelCapacity, 46000},
        {"CruiseFlow", Aircraft.CruiseFlow, 90},
    };
    for (const auto& v : values) EXPECT_EQ(v.got, v.want) << v.name;
    EXPECT_STREQ(Aircraft.Model, "B738");
}

TEST_F(OlderDispatchPageTest, CommitWritesAnOpenRecordAndItsPaperwork) {
    win::UseVirtualClock(UtcMs(2026, 6, 15, 12, 0));
    CommitToPortland();
    win::UseRealClock();
    const int flight = CurrentFlight.Logno;
    ASSERT_GT(flight, 0);

    // What is on disk, read back as another program would.
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 1);
    const FlightRecord& r = Logbook.Records[0];
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Logno, flight);
    EXPECT_STREQ(r.SRC, "KSEA");
    EXPECT_STREQ(r.DST, "KPDX");
    EXPECT_STREQ(r.ACType, "B738");
    EXPECT_STREQ(r.ACID, "");
    EXPECT_EQ(r.PilotNo, 1);
    EXPECT_EQ(r.OutYear, 2026);
    EXPECT_EQ(r.OutDay, 166);
    const std::string pre = "Data/Manifests/SKH_preflight_" + std::to_string(flight) + ".txt";
    ASSERT_TRUE(Exists(pre));
    EXPECT_NE(Get(pre).find("FROM=KSEA\r\nTO=KPDX\r\n"), std::string::npos) << Get(pre);
    EXPECT_NE(Get(pre).find("DATE=2026166\r\n"), std::string::npos) << Get(pre);
    EXPECT_TRUE(Exists("Data/Manifests/SKH_manifest_" + std::to_string(flight) + ".txt"));
    EXPECT_NE(Release(flight).find("FLIGHT " + std::to_string(flight) + " KSEA-KPDX"), std::string::npos);
    // Back in the search state.
    EXPECT_TRUE(Enabled(1088));
    EXPECT_FALSE(Enabled(1));

    // The viewer reads the same release back.
    ASSERT_EQ(LoadRelease("SKH", flight, 0), 1);
    EXPECT_EQ(DispatchRun.ReleaseFlight, flight);
    EXPECT_STREQ(DispatchRun.ReleaseFrom, "KSEA");
    EXPECT_STREQ(DispatchRun.ReleaseTo, "KPDX");
}

// The gauge reads the preflight file in lines of 255 characters: a long
// TAF comes back whole, and no weather text can end up as a key of its own.
TEST_F(OlderDispatchPageTest, PreflightTextsReadBackAsWritten) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    std::string taf = "TAF KPDX 151130Z 1512/1612";
    for (int i = 0; taf.size() < 600; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, " W%03dXYZ", i);
        taf += word;
        if (i == 40) taf += "\r\nFUEL=1";
    }
    std::snprintf(Preflight.Taf, sizeof Preflight.Taf, "%s", taf.c_str());
    // A station line of the most the winds table keeps, ending in a key.
    const std::string winds = std::string(249, 'W') + "ETE=9";
    std::snprintf(Preflight.WindsDest, sizeof Preflight.WindsDest, "%s", winds.c_str());
    Type(1014, "1:10");
    Type(1016, "9000");
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1) << ::testing::PrintToString(MessageBoxes());

    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_EQ(Preflight.Ete, 70);
    EXPECT_EQ(Preflight.Fuel, 9000);
    std::string flat = taf;
    flat.replace(flat.find("\r\n"), 2, " ");
    EXPECT_EQ(std::string(Preflight.Taf), flat);
    EXPECT_EQ(std::string(Preflight.WindsDest).substr(0, 200), winds.substr(0, 200));
}

// A scheduled local departure late in the evening west of UTC is blocked
// out at its UTC hour on the day of the commit.
TEST_F(OlderDispatchPageTest, ScheduledCommitKeepsTheDayOfTheCommit) {
    Put("Airlines/SKH_schedule.txt", "FLIGHT=300,KSEA,KPDX,3,2330,1234567\n");
    win::UseVirtualClock(UtcMs(2026, 6, 15, 12, 0));
    win::SetTimeZoneMinutes(-120);
    Type(1021, "KPDX");
    Press(1088);
    ASSERT_GE(FlightTable.Count, 1) << ::testing::PrintToString(MessageBoxes());
    EXPECT_EQ(ListCellText(page, 1000, 0, 1), "23:30");
    SelectRow(0);
    Press(1089);
    win::PushAnswer("yes");
    const int committed = CommitDispatch(page);
    win::ClearTimeZoneOverride();
    win::UseRealClock();
    ASSERT_EQ(committed, 1) << ::testing::PrintToString(MessageBoxes());
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 1);
    EXPECT_EQ(Logbook.Records[0].Logno, 300);
    EXPECT_EQ(Logbook.Records[0].OutYear, 2026);
    EXPECT_EQ(Logbook.Records[0].OutDay, 166);
    EXPECT_EQ(Logbook.Records[0].OutHour, 1);
    EXPECT_EQ(Logbook.Records[0].LogOutMin, 30);
}

TEST_F(OlderDispatchPageTest, CommitRefusalsWriteNothing) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    struct Case {
        const char* alternate;
        const char* ete;
        const char* answer;
        const char* box;
    };
    const Case cases[] = {
        {"KXXX", "1:00", nullptr, "Flights | Alternate airport not found: KXXX"},
        {"", "1:60", nullptr, "Flights | Invalid ETE figure: 1:60"},
        {"", "-1:00", nullptr, "Flights | Invalid ETE figure: -1:00"},
        {"", "1:00", "no", nullptr},
    };
    for (const Case& c : cases) {
        win::ClearDialogLog();
        Type(1015, c.alternate);
        Type(1014, c.ete);
        if (c.answer) win::PushAnswer(c.answer);
        EXPECT_EQ(CommitDispatch(page), 0) << c.ete;
        if (c.box) {
            EXPECT_EQ(MessageBoxes().front(), c.box);
        }
        EXPECT_FALSE(Exists("Data/SKH.log")) << c.ete;
        EXPECT_TRUE(Enabled(1)) << c.ete;
    }
    // An ETE without a colon is whole hours; fuel beyond the tanks is a
    // warning, not a refusal.
    Type(1014, "2");
    Type(1016, "50000");
    win::ClearDialogLog();
    win::PushAnswers("ok,yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    EXPECT_EQ(MessageBoxes().front(), "Flights | Fuel is over aircraft capacity of 46000LB");
    EXPECT_EQ(Logbook.Records[0].ETE, 120);
    EXPECT_EQ(Preflight.Fuel, 50000);
}

TEST_F(OlderDispatchPageTest, UnchangedFuelInLitresCommitsThePlannedPounds) {
    for (int liquid : {0, 2}) {
        WriteProfile(liquid);
        std::filesystem::remove_all(sim / "Skyhollow/Data");
        std::filesystem::create_directories(sim / "Skyhollow/Data/Manifests");
        ResetLogbook();
        Press(2);   // back to the search
        Type(1021, "KPDX");
        Press(1088);
        SelectRow(0);
        Press(1089);
        const int planned = Dispatch.PlannedFuel;
        ASSERT_GT(planned, 0);
        char shown[32];
        DisplayFuel(planned, liquid, 0, 67, shown, sizeof shown);
        ASSERT_EQ(Field(1016), shown);
        // Read back by its number alone the shown amount would be off.
        win::PushAnswer("yes");
        ASSERT_EQ(CommitDispatch(page), 1) << liquid;
        EXPECT_EQ(Preflight.Fuel, planned) << liquid;
        ReadPreflight();
        EXPECT_EQ(Preflight.Fuel, planned) << liquid;
    }
}

TEST_F(OlderDispatchPageTest, AnOpenCommitmentIsReopenedAndUpdated) {
    CommitToPortland();
    const int flight = CurrentFlight.Logno;
    // The page opens anew; Find Flights at the same airport in the same type asks.
    win::DestroyWindow(page);
    page = win::CreateDialog(win::ResourceModule(OlderResourceModule), win::MAKEINTRESOURCE(162), nullptr,
                             FlightDispatchPageProc);
    Choose(1323, AircraftRow);
    Type(1018, "KSEA");
    Type(1008, "15");
    Type(1019, "2026");
    const std::string question = "Flights | Do you want to change existing commitment flt " + std::to_string(flight) +
                                 " KSEA to KPDX in B738?";

    win::ClearDialogLog();
    win::PushAnswer("no");
    Press(1088);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{question});
    EXPECT_EQ(Dispatch.Update, 0);
    EXPECT_TRUE(Enabled(1088));
    EXPECT_EQ(Field(1), "Commit");

    win::ClearDialogLog();
    win::PushAnswer("yes");
    Press(1088);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{question});
    EXPECT_EQ(Dispatch.Update, 1);
    EXPECT_EQ(Field(1), "Update");
    EXPECT_TRUE(Enabled(1));
    // No offers were built: the search stays open beside the re-opened flight.
    EXPECT_TRUE(Enabled(1088));
    EXPECT_FALSE(Enabled(1000));
    EXPECT_EQ(CurrentFlight.Logno, flight);

    Type(1014, "1:10");
    win::ClearDialogLog();
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    EXPECT_EQ(MessageBoxes().front(), "Commit Flight | Ready to update flight " + std::to_string(flight) +
                                          " KSEA to KPDX in B738?");
    ResetLogbook();
    ASSERT_EQ(LoadLog(), 0);
    ASSERT_EQ(Logbook.Count, 1);   // updated, not added
    EXPECT_EQ(Logbook.Records[0].ETE, 70);
    EXPECT_EQ(Logbook.Records[0].Status, 0);
}

// Re-opened without its preflight file, the flight plans with its own ETE
// and the fuel for it, not with what the page last showed.
TEST_F(OlderDispatchPageTest, AReopenedFlightWithoutPreflightKeepsItsOwnEte) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    Type(1014, "1:10");
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    const int flight = CurrentFlight.Logno;
    ASSERT_TRUE(std::filesystem::remove(sim / "Skyhollow/Data/Manifests" /
                                        ("SKH_preflight_" + std::to_string(flight) + ".txt")));
    Dispatch.PlannedEte = 999;
    Dispatch.PlannedFuel = 1;
    Dispatch.WindSpeedDep = 40;
    win::PushAnswer("yes");
    Press(1088);
    ASSERT_EQ(Dispatch.Update, 1);
    EXPECT_EQ(Field(1014), "1:10");
    EXPECT_GT(Dispatch.PlannedFuel, 1000);
    EXPECT_EQ(Field(1020), "0KT");
}

// The older gauge resumes an open flight at its departure with its type
// (FindOpenFlight, RF, ReadPreflight, LoadManifest, as its start-up does).
TEST_F(OlderDispatchPageTest, TheGaugesResumeReadersPickUpTheCommit) {
    Type(1014, "");
    CommitToPortland();
    const int flight = CurrentFlight.Logno;
    const int ete = CurrentFlight.ETE;
    const int pax = CurrentFlight.PAX;
    const int fuel = Preflight.Fuel;

    // A fresh start of the gauge's readers on the same files.
    ResetLogbook();
    ResetAirports();
    Preflight = PreflightState{};
    Manifest = ManifestTable{};
    ResetLegacyConfig();
    ASSERT_EQ(LoadCfg(), 1);
    ASSERT_EQ(LoadAirline("SKH"), 1);
    ASSERT_EQ(LoadLog(), 0);
    std::strcpy(Aircraft.Model, "B738");
    std::strcpy(Airports.Current, "KSEA");
    const int t = FindOpenFlight();
    ASSERT_EQ(t, 0);
    ASSERT_EQ(RF(t), 0);
    EXPECT_EQ(CurrentFlight.Logno, flight);
    EXPECT_EQ(CurrentFlight.ETE, ete);
    EXPECT_EQ(CurrentFlight.PAX, pax);
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_EQ(Preflight.Fuel, fuel);
    EXPECT_EQ(Preflight.Ete, ete);
    EXPECT_STREQ(Preflight.From, "KSEA");
    EXPECT_STREQ(Preflight.To, "KPDX");
    ASSERT_EQ(LoadManifest(), 1);
    EXPECT_GT(Manifest.Count, 0);
    // Another type at the same airport finds nothing to resume.
    std::strcpy(Aircraft.Model, "C172");
    EXPECT_EQ(FindOpenFlight(), -1);
}

// Get Weather with no service to ask: the winds table the run already holds
// still gives the departure its winds; without a line for either airport
// the pilot is told to type them.
TEST_F(OlderDispatchPageTest, GetWeatherFillsTheWindsOfANearbyStation) {
    ResetWindsAloft();
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    win::ClearDialogLog();
    Press(1326);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{
                                  "NOAA Weather | Winds aloft data was not available you will need to enter it or "
                                  "leave blank for no wind adjustments."});

    ParseWindsAloft(0,
                    "FT  3000    6000    9000   12000   18000   24000  30000  34000  39000\n"
                    "SEA 9900 2715+05 7315+02 2720-04 2730-16 2745-28 275043 275552 275562\n");
    ASSERT_EQ(WindsAloft.StationCount, 1);
    Type(1011, "34000");
    win::ClearDialogLog();
    Press(1326);
    EXPECT_TRUE(MessageBoxes().empty()) << ::testing::PrintToString(MessageBoxes());
    EXPECT_EQ(Field(1013), "270");
    EXPECT_EQ(Field(1020), "55KT");
    EXPECT_EQ(Field(1024), "-52");
    EXPECT_EQ(Field(1022), "");   // Portland is out of the station's reach
    EXPECT_EQ(std::string(Preflight.WindsDep).rfind("SEA 9900", 0), 0u) << Preflight.WindsDep;

    // Recalculated with those winds, then committed: the preflight file keeps them.
    Type(1011, "20000");
    win::ClearDialogLog();
    Press(1087);
    EXPECT_TRUE(MessageBoxes().empty()) << ::testing::PrintToString(MessageBoxes());
    EXPECT_EQ(Dispatch.WindDirDep, 270);
    EXPECT_EQ(Dispatch.WindSpeedDep, 55);
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    const std::string pre = Get("Data/Manifests/SKH_preflight_" + std::to_string(CurrentFlight.Logno) + ".txt");
    EXPECT_NE(pre.find("WINDDIRDEP=270\r\nWINDSPEEDDEP=55\r\nTEMPDEP=-52\r\n"), std::string::npos) << pre;
    EXPECT_NE(pre.find("WINDSDEP=SEA 9900"), std::string::npos) << pre;
    ResetWindsAloft();
}

// Weather fetched for one flight is no weather of the next: its release
// says what is missing instead.
TEST_F(OlderDispatchPageTest, AnEarlierFlightsWeatherIsNotCarriedOver) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    std::snprintf(WxText.DestinationMetar, sizeof WxText.DestinationMetar, "KPDX 151153Z 22010KT 10SM BKN020");
    std::snprintf(WxText.DepartureMetar, sizeof WxText.DepartureMetar, "KSEA 151153Z 18008KT 10SM OVC015");
    std::snprintf(Preflight.Taf, sizeof Preflight.Taf, "TAF KPDX 151130Z 1512/1612 22010KT P6SM");
    std::snprintf(Preflight.WindsAloft, sizeof Preflight.WindsAloft, "FT  3000    6000");
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    ASSERT_NE(Release(CurrentFlight.Logno).find("KPDX 151153Z"), std::string::npos);

    Type(1018, "KBFI");
    Type(1021, "KGEG");
    Press(1088);
    ASSERT_EQ(FlightTable.Count, 1) << ::testing::PrintToString(MessageBoxes());
    SelectRow(0);
    Press(1089);
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    const std::string release = Release(CurrentFlight.Logno);
    for (const char* stale : {"KPDX 151153Z", "KSEA 151153Z", "TAF KPDX", "FT  3000"})
        EXPECT_EQ(release.find(stale), std::string::npos) << stale << "\n" << release;
    for (const char* missing : {"KBFI METAR not available", "KGEG METAR not available", "KGEG TAF not available",
                                "KGEG Winds Aloft not available"})
        EXPECT_NE(release.find(missing), std::string::npos) << missing << "\n" << release;
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_STREQ(Preflight.Taf, "");
}

// A simulator flight plan: one between other airports is refused; the
// flight's own is used and named in the preflight file for the gauge.
TEST_F(OlderDispatchPageTest, FlightPlanMustJoinTheFlightsAirports) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    std::filesystem::create_directories(sim / "Plans");
    std::ifstream in(std::string(SKH_TEST_FIXTURES) + "/dispatch/KSEAKPDX.pln", std::ios::binary);
    const std::string plan((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string other = plan;
    for (size_t at = other.find("KPDX"); at != std::string::npos; at = other.find("KPDX", at + 1))
        other.replace(at, 4, "KGEG");
    std::ofstream(sim / "Plans/KSEAKPDX.pln", std::ios::binary) << plan;
    std::ofstream(sim / "Plans/KSEAKGEG.pln", std::ios::binary) << other;

    win::ClearDialogLog();
    win::PushAnswer("file:C:\\FSX\\Plans\\KSEAKGEG.pln");
    Press(1318);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Flight Plans | That plan is from KSEA to KGEG!"});
    EXPECT_EQ(Dispatch.PlanInUse, 0);
    EXPECT_TRUE(Enabled(1011));
    // The refused plan leaves the route as it was: the release keeps the direct one.
    EXPECT_STREQ(ActivePlan.Destination, "KPDX");
    Press(1327);
    EXPECT_EQ(std::string(::ReleaseView.Text).find("KGEG"), std::string::npos) << ::ReleaseView.Text;

    win::ClearDialogLog();
    win::PushAnswer("file:C:\\FSX\\Plans\\KSEAKPDX.pln");
    Press(1318);
    EXPECT_TRUE(MessageBoxes().empty()) << ::testing::PrintToString(MessageBoxes());
    EXPECT_EQ(Dispatch.PlanInUse, 1);
    EXPECT_EQ(Field(1012), "KSEA to KPDX");
    EXPECT_EQ(Field(1011), "12000FT");
    EXPECT_FALSE(Enabled(1011));
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_STREQ(Preflight.FlightPlan, "C:\\FSX\\Plans\\KSEAKPDX.pln");
    ActivePlan = LegacyFlightPlan{};
    EXPECT_EQ(LoadFlightPlan(Preflight.FlightPlan), 1);
    EXPECT_EQ(ActivePlan.Count, 3);

    // The next flight, Boeing Field to Spokane, flies direct: the Portland
    // plan is not its own.
    Type(1018, "KBFI");
    Type(1021, "KGEG");
    Press(1088);
    ASSERT_EQ(FlightTable.Count, 1) << ::testing::PrintToString(MessageBoxes());
    SelectRow(0);
    Press(1089);
    EXPECT_EQ(Dispatch.PlanInUse, 0);
    EXPECT_EQ(Field(1012).rfind("GPS Direct - ", 0), 0u) << Field(1012);
    EXPECT_STREQ(ActivePlan.Destination, "KGEG");
    win::PushAnswer("yes");
    ASSERT_EQ(CommitDispatch(page), 1);
    ASSERT_EQ(ReadPreflight(), 1);
    EXPECT_STREQ(Preflight.FlightPlan, "");
}

// View Release writes the flight's preliminary release for an aircraft yet
// to be named and shows what the file holds.
TEST_F(OlderDispatchPageTest, ViewReleaseShowsTheWrittenRelease) {
    Type(1021, "KPDX");
    Press(1088);
    SelectRow(0);
    Press(1089);
    Press(1327);
    const std::string shown = ::ReleaseView.Text;
    EXPECT_NE(shown.find("FLIGHT " + std::to_string(CurrentFlight.Logno) + " KSEA-KPDX"), std::string::npos) << shown;
    EXPECT_NE(shown.find("AIRCRAFT (TBA)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("TYPE     B738"), std::string::npos) << shown;
    EXPECT_EQ(shown, Release(CurrentFlight.Logno));
    EXPECT_STREQ(CurrentFlight.ACID, "");   // the gauge names the aircraft at the gate
}

// An empty departure box: the page picks a departure from the schedule
// entries the aircraft may fly (its size class, or the type an entry names).
TEST_F(OlderDispatchPageTest, AnyAirportPicksAFittingScheduleDeparture) {
    Type(1018, "");
    Put("Airlines/SKH_schedule.txt",
        "FLIGHT=100,KBFI,KSEA,4,0700,SK100\n"
        "FLIGHT=200,KGEG,KSEA,1,0800,SK200\n"
        "EXPAND=200,A320,900,1\n"
        "FLIGHT=300,KPDX,KSEA,3,0900,SK300\n");
    Press(1088);
    EXPECT_EQ(Field(1018), "KPDX");
    EXPECT_EQ(Dispatch.PickedFlight, 300);

    // Nothing this aircraft may fly: the search gives up and empties the box.
    Put("Airlines/SKH_schedule.txt", "FLIGHT=100,KBFI,KSEA,4,0700,SK100\n");
    Press(2);
    Type(1018, "");
    ResetAirports();
    win::ClearDialogLog();
    Press(1088);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Flights | Didn't find any flights matching this aircraft, "
                                                       "choose an airport or a different airplane."});
    EXPECT_EQ(Field(1018), "");
    EXPECT_EQ(Airports.Count, 0);
}
