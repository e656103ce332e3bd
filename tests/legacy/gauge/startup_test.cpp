// The start-up of a login: the logbook made only when there is none, the
// page it chooses, and the resume of an open flight.
#include "legacy/gauge/startup.h"

#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/airline.h"
#include "legacy/common/logbook.h"
#include "legacy/gauge/aircraftsetup.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

// Runs InitializeOrvo against a small product directory and a simulated B738 standing at KSEA,
// then judges the login by the page it chose, its log lines and the bytes left on disk. SetUp
// clears the global state and writes a complete, valid installation without a logbook. Each test
// then spoils or adds one thing, such as a file, a simulator variable or the monitor switch,
// before it calls InitializeOrvo. The fixture has the same name as the global results, so the
// tests must write legacy::Startup to reach those.
class Startup : public LegacyEnv {
protected:
    std::filesystem::path Product() const { return c / "SIM/Skyhollow"; }
    void Put(const char* rel, const std::string& text) {
        // An output stream creates no directories, so they are made first. The stream is a
        // temporary and closes at the end of its statement, so the file is complete before the
        // start-up reads it.
        std::filesystem::create_directories((Product() / rel).parent_path());
        std::ofstream(Product() / rel, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file is still there.
    std::string Read(const char* rel) const {
        std::ifstream in(Product() / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetUp() override {
        LegacyEnv::SetUp();
        // These globals outlive the fixture object. Without the resets a test would start with the
        // records, page results and resume state of the one before it.
        ResetLogbook();
        StartupRun = StartupState{};
        legacy::Startup = StartupResults{};
        GaugeModuleInit();
        // Pilot 7 and airline skh are what OpenFlightLogbook writes its record for. A change here
        // must be made there too, or the open flight no longer belongs to this login.
        Put("Config/base.cfg", "PILOT=7,Jo,1\nAIRLINE=skh,1\n");
        Put("Airlines/SKH.cfg", "NAME=Skyhollow Air\nATCNAME=Skyhollow\n");
        Put("Config/Airports.cfg", "KSEA,11900,1,1,1,47.449,-122.309,Seattle-Tacoma,0\n");
        // The directory is made but stays empty, so a test that adds no skh.log gets the first
        // start.
        std::filesystem::create_directories(Product() / "Data");
        std::filesystem::create_directories(Product() / "Aircraft");
        sim::SetVarString('A', "ATC MODEL", 0, "B738");
        sim::SetVarString('A', "ATC ID", 0, "N738SK");
        // Written in lower case while the airline file says Skyhollow. The "right aircraft" row of
        // PageChoices still expects page 10 with this pair.
        sim::SetVarString('A', "ATC AIRLINE", 0, "skyhollow");
        sim::SetVarString('A', "TITLE", 0, "Skyhollow 737");
        sim::SetVar('A', "ENGINE TYPE", 0, 1, "enum");
        sim::SetVar('A', "EMPTY WEIGHT", 0, 95000, "pounds");
        sim::SetVar('A', "MAX GROSS WEIGHT", 0, 150000, "pounds");
        sim::SetVar('A', "DESIGN SPEED VC", 0, 200, "feet per second");
        // The same coordinates as the KSEA line of Airports.cfg, which is how the start-up finds
        // airport index 0. Moving the aircraft away gives index -1.
        sim::SetVar('A', "PLANE LATITUDE", 0, 47.449, "degrees");
        sim::SetVar('A', "PLANE LONGITUDE", 0, -122.309, "degrees");
        sim::SetVar('A', "SIM ON GROUND", 0, 1, "bool");
        SA();   // the aircraft's definition exists before the login
        Mon.SwitchBlock[1] = MonitorPresent;
    }
    // A logbook holding one open flight of pilot 7 in the B738 at KSEA.
    void OpenFlightLogbook(int type = 2) {
        // The airline is loaded only later, during InitializeOrvo, so its code has to be set by
        // hand before the record is written.
        std::snprintf(Airline.Code, sizeof Airline.Code, "skh");
        FlightRecord& r = Logbook.Records[0];
        // Clears what an earlier pass left, so the fields not set below are zero.
        r = FlightRecord{};
        r.Logno = 101;
        r.Seq = 1;
        r.Status = 0;
        r.PilotNo = 7;
        r.Type = static_cast<int16_t>(type);
        std::snprintf(r.ACType, sizeof r.ACType, "B738");
        std::snprintf(r.SRC, sizeof r.SRC, "KSEA");
        std::snprintf(r.DST, sizeof r.DST, "KPDX");
        // Out an hour before the virtual clock's 2024-06-10 06:13Z: not overdue.
        r.OutYear = 2024;
        // Day of the year: in the leap year 2024 January to May have 31 + 29 + 31 + 30 + 31 = 152
        // days, and 10 June is 152 + 10 = 162.
        r.OutDay = 162;
        r.OutHour = 5;
        Logbook.Count = 1;
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs
        // on.
        ASSERT_EQ(Writelog(0), 0);
        ResetLogbook();
    }
};

// With no file the log reports -1 and no records, where a logbook that was read reports 0. Only
// then is an empty logbook written, and with no flight to resume the login ends on page 10.
TEST_F(Startup, FirstStartCreatesTheLogbookAndOffersDispatch) {
    InitializeOrvo();
    EXPECT_TRUE(Logged("Log Processed: -1 Count: 0"));
    EXPECT_TRUE(Logged("Writelog(0) Location 04"));
    EXPECT_TRUE(Logged("New Log Created"));
    EXPECT_TRUE(Logged("Current Airport: KSEA ptr 0"));
    EXPECT_TRUE(std::filesystem::exists(Product() / "Data/skh.log"));
    EXPECT_EQ(Pages.CurrentPage, 10);
    EXPECT_EQ(Mon.Stage, 0);
    EXPECT_EQ(StartupComplete(), 1);
    EXPECT_STREQ(FlightTable.Airport, "NONE");
    EXPECT_TRUE(Logged("Qorm Initialization Complete, Request = 10"));

    // The load order is the log's.
    const std::vector<std::string> order = {"Configuration Loaded", "Voices Loaded",  "Load Sounds Configured",
                                            "Music Loaded",         "Configuration Valid", "Airline Loaded: SKH",
                                            "Items Loaded: 0",      "Aircraft Configured"};
    const std::vector<std::string> lines = LogLines();
    size_t at = 0;
    // Searches forward only, so other lines may stand between the wanted ones, but a line logged
    // too early is not found. After one miss the index stays at the end and the later names fail
    // as well; the first name reported is the one to look at.
    for (const std::string& want : order) {
        while (at < lines.size() && lines[at] != want) ++at;
        EXPECT_LT(at, lines.size()) << want << " missing or out of order";
    }
}

TEST_F(Startup, OpenFlightOfThisPilotAndAircraftIsResumed) {
    OpenFlightLogbook();
    // A flight offered before: the pages name the resumed one instead.
    Generated = FlightGenState{};
    Generated.Flight = 55;
    std::snprintf(Generated.SRC, sizeof Generated.SRC, "KBFI");
    std::snprintf(Generated.DST, sizeof Generated.DST, "KGEG");
    // The saved record has no alternate, so this one must be emptied by the resume and not merely
    // left alone.
    std::snprintf(Generated.ALT, sizeof Generated.ALT, "KYKM");
    InitializeOrvo();
    EXPECT_TRUE(Logged("Log Processed: 0 Count: 1"));
    EXPECT_FALSE(Logged("New Log Created"));
    EXPECT_TRUE(Logged("Open Flight Assigned to Jo A/C N738SK"));
    EXPECT_TRUE(Logged("Flight 101-1 being started/resumed"));
    EXPECT_EQ(Pages.CurrentPage, 32);
    EXPECT_EQ(Keys.Resumed, 1);
    EXPECT_EQ(StartupRun.ResumedRecord, 0);
    EXPECT_EQ(CurrentFlight.Logno, 101);
    // OpenFlightLogbook sets no registration; this is the ATC ID of the simulated aircraft.
    EXPECT_STREQ(CurrentFlight.ACID, "N738SK");
    EXPECT_EQ(Generated.Flight, 101);
    EXPECT_EQ(Generated.Leg, 1);
    EXPECT_STREQ(Generated.SRC, "KSEA");
    EXPECT_STREQ(Generated.DST, "KPDX");
    EXPECT_STREQ(Generated.ALT, "");
}

TEST_F(Startup, ResumedCargoFlightHasNoCabinCrew) {
    // The order matters: the first pass leaves attendants in the global Aircraft, so the second
    // shows that a type 1 flight sets them back to 0.
    for (const int type : {2, 1}) {
        // Takes away the logbook of the previous pass, so each pass resumes the record it wrote
        // itself.
        std::filesystem::remove(Product() / "Data/skh.log");
        OpenFlightLogbook(type);
        InitializeOrvo();
        ASSERT_EQ(Pages.CurrentPage, 32);
        if (type == 1) EXPECT_EQ(Aircraft.Attendants, 0);
        else EXPECT_GT(Aircraft.Attendants, 0);
    }
}

TEST_F(Startup, UnreadableLogbookIsLeftAsItWasAndNoFlightIsLoaded) {
    const std::string garbage = "this is no logbook\n";
    Put("Data/skh.log", garbage);
    Pages.CurrentPage = -1;   // the login key's start page
    InitializeOrvo();
    EXPECT_EQ(Pages.CurrentPage, -1);   // which shows the notice
    // The whole content is compared: a file that cannot be read must be neither replaced by an
    // empty logbook nor added to.
    EXPECT_EQ(Read("Data/skh.log"), garbage);
    EXPECT_FALSE(Logged("New Log Created"));
    EXPECT_FALSE(Logged("Writelog(0) Location 04"));
    EXPECT_NE(Pages.CurrentPage, 10);
    EXPECT_NE(Pages.CurrentPage, 32);
    EXPECT_EQ(Keys.Resumed, 0);
    EXPECT_EQ(CurrentFlight.Logno, 0);
    EXPECT_EQ(StartupRun.LogbookState, LogbookUnreadable);
    EXPECT_NE(std::string(legacy::Startup.LogNotice).find("Logbook unreadable"), std::string::npos);
}

TEST_F(Startup, LogbookFaultShowsOnTheStartPageFromThePilotChoice) {
    Put("Data/skh.log", "this is no logbook\n");
    // Starting from -2 shows that the fault moves the login to page -1. In the test before, the
    // page was -1 already and only had to stay.
    Pages.CurrentPage = -2;   // a profile of several pilots logs in here
    InitializeOrvo();
    EXPECT_EQ(Pages.CurrentPage, -1);
    EXPECT_NE(std::string(legacy::Startup.LogNotice).find("Logbook unreadable"), std::string::npos);
}

TEST_F(Startup, StartPageShowsTheLogbookReadersVersionNotice) {
    Put("Data/skh.log", ";\n");   // the first line has no word
    Pages.DeviceOn = 1;
    Pages.CurrentPage = -1;
    InitializeOrvo();
    EXPECT_EQ(Read("Data/skh.log"), ";\n");
    EXPECT_EQ(Pages.CurrentPage, -1);
    // Stays null when no item has the text; the ASSERT below then ends the test before the pointer
    // is used.
    const ScreenItem* notice = nullptr;
    for (int i = 0; i < Screen.ItemCount; ++i)
        if (std::strcmp(Screen.Items[i].Text, "Text Log No Ver") == 0) notice = &Screen.Items[i];
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Row, 7);
    EXPECT_EQ(notice->Class, ClassRed);
}

TEST_F(Startup, NewLogbookThatCannotBeWrittenIsReported) {
    // A result of 0 makes Writelog fail, so the attempt is logged as Location 04 but "New Log
    // Created" must not follow.
    LogbookWriteHook = [](int) { return 0; };   // the disk refuses the write
    Pages.CurrentPage = -2;
    InitializeOrvo();
    // The hook is global and would make the writes of later tests fail too.
    LogbookWriteHook = nullptr;
    EXPECT_FALSE(std::filesystem::exists(Product() / "Data/skh.log"));
    EXPECT_TRUE(Logged("Writelog(0) Location 04"));
    EXPECT_FALSE(Logged("New Log Created"));
    EXPECT_STREQ(legacy::Startup.LogNotice, "Logbook not written");
    EXPECT_EQ(Pages.CurrentPage, -1);
    EXPECT_EQ(Keys.Resumed, 0);
}

// Each row is a complete login with its own monitor version, airline file, profile and offline
// switch. With REQUIREDAC=1 the aircraft's airline has to match ATCNAME: "Other Air" gives page 7,
// "Skyhollow" gives page 10.
TEST_F(Startup, PageChoices) {
    struct Case {
        const char* name;
        int monitor;
        const char* airline;   // the airline file
        const char* base;      // the profile
        int offline;
        int page;
    };
    const Case cases[] = {
        {"monitor missing", 0, "NAME=Skyhollow Air\n", "PILOT=7,Jo,1\nAIRLINE=skh,1\n", 0, 46},
        {"wrong aircraft", 2, "NAME=Skyhollow Air\nATCNAME=Other Air\nREQUIREDAC=1\n", "PILOT=7,Jo,1\nAIRLINE=skh,1\n",
         0, 7},
        {"right aircraft", 2, "NAME=Skyhollow Air\nATCNAME=Skyhollow\nREQUIREDAC=1\n",
         "PILOT=7,Jo,1\nAIRLINE=skh,1\n", 0, 10},
        {"no airline", 2, "NAME=Skyhollow Air\n", "PILOT=7,Jo,1\n", 0, 0},
        {"offline", 2, "NAME=Skyhollow Air\n", "PILOT=7,Jo,1\nAIRLINE=skh,1\n", 1, 58},
    };
    // Inside the loop c is the table row and hides the fixture's root path of that name. Product()
    // is a member function and still uses the path.
    for (const Case& c : cases) {
        // Rows must not see each other's results. Removing a file that does not exist is no error,
        // so the first row passes here too.
        std::filesystem::remove(Product() / "Data/skh.log");
        ResetLogbook();
        ResetLegacyConfig();   // a profile without an airline names none
        std::filesystem::remove(Product() / "Config/profile.cfg");
        Put("Airlines/SKH.cfg", c.airline);
        Put("Config/base.cfg", c.base);
        Mon.SwitchBlock[1] = c.monitor;
        Mon.Offline = c.offline;
        Pages.CurrentPage = -1;
        InitializeOrvo();
        EXPECT_EQ(Pages.CurrentPage, c.page) << c.name;
    }
    // Comes from the first row, whose monitor switch is 0.
    EXPECT_TRUE(Logged("Version mismatch found 0 expected 2"));
}

// The old format is recognised and only reported through page -3. The start-up itself converts
// nothing, so the bytes stay the same and no new logbook takes their place.
TEST_F(Startup, OlderLogbookFormatAsksForItsConversion) {
    const std::string old = std::string("A") + static_cast<char>(0x7F) + "old records";
    Put("Data/skh.log", old);
    InitializeOrvo();
    EXPECT_EQ(Pages.CurrentPage, -3);
    EXPECT_EQ(Read("Data/skh.log"), old);
    EXPECT_FALSE(Logged("New Log Created"));
}

// The open flight is found but waits at KSEA while the aircraft stands elsewhere, so OpenFlight
// becomes 1 and Resumed stays 0. Page 8 gets both places to show: the departure of the flight and
// the aircraft's own position.
TEST_F(Startup, AircraftAwayFromEveryAirportShowsItsPosition) {
    OpenFlightLogbook();   // waiting at KSEA
    // Any value other than -1 will do; it proves that the start-up resets the return page.
    Keys.ReturnPage = 13;
    sim::SetVar('A', "PLANE LATITUDE", 0, 10.0, "degrees");
    sim::SetVar('A', "PLANE LONGITUDE", 0, 20.0, "degrees");
    InitializeOrvo();
    EXPECT_EQ(Pages.CurrentPage, 8);
    EXPECT_EQ(StartupRun.AirportIndex, -1);
    EXPECT_DOUBLE_EQ(StartupRun.DepartureLat, 10.0);
    bool logged = false;
    // Only the start of the line and the position are compared; what stands between them is left
    // open.
    for (const std::string& l : LogLines())
        if (l.rfind("Airport Unknown: Base: ", 0) == 0 && l.find("Lat 10.000000 Long 20.000000") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
    EXPECT_EQ(legacy::Startup.OpenFlight, 1);   // the page says "Wrong Airport"
    EXPECT_EQ(Keys.ReturnPage, -1);
    EXPECT_STREQ(legacy::Startup.OpenDeparture, "KSEA");
    EXPECT_EQ(Keys.Resumed, 0);
}

TEST_F(Startup, EachLoginTakesItsAirlinesTimeLimit) {
    Put("Airlines/SKH.cfg", "NAME=Skyhollow Air\nATCNAME=Skyhollow\nDEFTIMELIMIT=90\n");
    Pages.DeviceOn = 1;
    InitializeOrvo();
    // The key press below is meant for this page, so the test stops here if another one came up.
    ASSERT_EQ(Pages.CurrentPage, 10);
    D(3);   // the time constraint page takes the limit
    EXPECT_EQ(Keys.TimeLimit, 90);

    // Nothing is reset between the two logins, so a limit kept from the first would show here as
    // 90. The first login also left an empty logbook behind, which leads to page 10 just the same.
    Put("Airlines/SKH.cfg", "NAME=Skyhollow Air\nATCNAME=Skyhollow\nDEFTIMELIMIT=200\n");
    InitializeOrvo();
    ASSERT_EQ(Pages.CurrentPage, 10);
    D(3);
    EXPECT_EQ(Keys.TimeLimit, 200);
}

// The monitor is checked before anything is read or written, so neither a configuration line nor a
// logbook appears and the start-up does not count as complete.
TEST_F(Startup, MissingMonitorLoadsNothing) {
    Mon.SwitchBlock[1] = 0;
    InitializeOrvo();
    EXPECT_EQ(Pages.CurrentPage, 46);
    EXPECT_FALSE(Logged("Configuration Loaded"));
    EXPECT_FALSE(std::filesystem::exists(Product() / "Data/skh.log"));
    EXPECT_EQ(StartupComplete(), 0);
}

} // namespace
