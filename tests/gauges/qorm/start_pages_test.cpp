// The start, configuration and notice pages.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/actions.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/savestream.h"
#include "engine/persistence/savetable.h"
#include "pages_fixture.h"
#include "platform/win/byteorder.h"
#include "platform/win/paths.h"

namespace {

// Starts from the Seattle fixture without a working flight; a test that needs one sets it. The
// helpers write and read the save file at the path the program itself uses, so the start page
// finds what they leave there.
class StartPagesTest : public CommEnv {
protected:
    void SetUp() override {
        CommEnv::SetUp();
        fixture::Seattle();
    }
    // A single byte is enough for the page to offer the restore, because the offer depends on the
    // file being there. Restoring from it fails, which the restore test makes use of.
    void SaveExists() {
        char path[512];
        SaveFilePath(path, sizeof path);
        const std::filesystem::path host = win::HostPath(path);
        std::filesystem::create_directories(host.parent_path());
        // The temporary stream closes at the end of the statement, so the byte is on disk before a
        // page looks for it.
        std::ofstream(host) << "x";
    }
    static std::filesystem::path SavePath() {
        char path[512];
        SaveFilePath(path, sizeof path);
        return win::HostPath(path);
    }
    static std::string ReadSave() {
        // Binary mode keeps the bytes as they are; text mode on Windows would change line ends and
        // spoil the offsets used below.
        std::ifstream in(SavePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteSave(const std::string& bytes) {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The same save in the previous format, which lacks the two runway texts.
    static std::string PreviousFormat(const std::string& file) {
        const auto* d = reinterpret_cast<const uint8_t*>(file.data());
        // 12 + 16 + 4 + 4 = 36 bytes stand before the body.
        const size_t header = 3 * 4 + 2 * 8 + 4 + 4;
        const long runways = ReadSaveBody(d, file.size(), header, 1027, false, 0, nullptr).end;
        std::string old = file.substr(0, static_cast<size_t>(runways));
        uint8_t count[4];
        // The last four bytes hold the count. It drops by two with the two texts, or it would no
        // longer agree with the shortened body.
        win::PutI32(count, win::GetI32(d + file.size() - 4) - 2);
        old.append(reinterpret_cast<const char*>(count), 4);
        return old;
    }
};

TEST_F(StartPagesTest, PassedSelfTestOnTheGround) {
    EXPECT_EQ(Render(-1), " 0 12  0 |Cascadia Connect|\n"
                          " 2 11  0 |S/W Rev. 01.08.03|\n"
                          " 3 18  0 |FS9|\n"
                          " 6 14  1 |SELF-TEST OK|\n"
                          "11  3  2 |F1 to login or F2 for Offline Mode|\n");
    EXPECT_EQ(Profile.DebugMode, 0);
    EXPECT_EQ(EnabledKeys(), "1 2 10");
    EXPECT_EQ(qorm::PageRefreshFlag, 1);
}

// An empty display name stays empty and does not fall back on the airline's name. The title is
// centred on 40 columns: 16 letters start at column 12, and none at column 20.
TEST_F(StartPagesTest, TitleIsTheDisplayNameEvenWhenItIsEmpty) {
    Airline.DisplayName[0] = '\0';
    for (int page : {-1, -3}) {
        Render(page);
        EXPECT_EQ(Find("CASCADIA CONNECT"), nullptr) << page;
        const DisplayItem* title = &qorm::CommScreen.items[0];
        EXPECT_EQ(title->row, 0) << page;
        EXPECT_EQ(title->column, 20) << page;
        EXPECT_STREQ(title->text, "") << page;
    }
}

// The page does more than report: drawing it with no airline loaded switches debug mode on, and
// that in turn enables F7.
TEST_F(StartPagesTest, FailedSelfTestTurnsDebugModeOnWithItsKey) {
    Airline.Loaded = 0;
    Render(-1);
    EXPECT_NE(Find("SELF-TEST FAIL"), nullptr);
    const DisplayItem* debug = Find("Debug Mode");
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->colour, ColourRed);
    EXPECT_EQ(debug->row, 7);
    EXPECT_EQ(Profile.DebugMode, 1);
    EXPECT_EQ(EnabledKeys(), "1 2 7 10");
    // F7 opens the failure trigger tests.
    D(7);
    EXPECT_EQ(Pages.PageId, 47);
    EXPECT_NE(Find("Failure Trigger Tests"), nullptr);
    EXPECT_EQ(EnabledKeys(), "1 2 3 4 9");
}

// Login needs the aircraft on the ground and restore needs a save file; offline mode is there in
// all four cases. The menu text and the enabled keys are checked together, so that neither offers
// what the other lacks.
TEST_F(StartPagesTest, MenuFollowsTheGroundAndTheSavedFlight) {
    struct Case {
        int onGround;
        bool saved;
        const char* menu;
        const char* keys;
    } cases[] = {
        {1, true, "F1=Login  F2=Offline  F4=Restore", "1 2 4 10"},
        {1, false, "F1 to login or F2 for Offline Mode", "1 2 10"},
        {0, true, "F2=Offline  F4=Restore", "2 4 10"},
        {0, false, "Press F2 for Offline Mode", "2 10"},
    };
    for (const Case& c : cases) {
        // Run again for each case so that nothing carries over. The second case expects no restore
        // key although the first has just written a save.
        SetUp();
        Monitor.OnGround = c.onGround;
        if (c.saved) SaveExists();
        Render(-1);
        const DisplayItem* menu = Find(c.menu);
        ASSERT_NE(menu, nullptr) << c.menu;
        EXPECT_EQ(menu->row, 11);
        EXPECT_EQ(menu->colour, ColourBlue);
        EXPECT_EQ(EnabledKeys(), c.keys) << c.menu;
    }
}

// Goes from a failed restore to a good one, then to another failure and a good one in the older
// format. The notice has to follow the latest attempt.
TEST_F(StartPagesTest, RestoreKeyNamesAFailedRestoreAndClearsItOnceRestored) {
    SaveExists();
    Render(-1);
    D(4);
    EXPECT_EQ(Pages.PageId, -1);
    EXPECT_EQ(Find("WRONG VERSION")->row, 9);

    // A sound save, taken on the start page, comes back there without the notice.
    CurrentFlight.FlightNumber = 101;
    SimLink.SavedLatitude = 0.001;
    // Saved while the start page is showing, which is why the restore comes back to page -1.
    ASSERT_EQ(SaveFlight(), 1);
    const std::string save = ReadSave();
    D(4);
    EXPECT_STREQ(CommPages.RestoreResultText, "");
    EXPECT_EQ(Find("WRONG VERSION"), nullptr);

    // A save of the previous format is restored as well: no failure is shown.
    WriteSave("x");
    D(4);
    ASSERT_STREQ(CommPages.RestoreResultText, "WRONG VERSION");
    WriteSave(PreviousFormat(save));
    D(4);
    EXPECT_STREQ(CommPages.RestoreResultText, "");
    EXPECT_EQ(Find("DATA NOT RESTORED"), nullptr);
    EXPECT_EQ(Pages.PageId, -1);
}

// The simulator's name comes from the interface kind together with the version: kind 10 with
// version 4 is Prepar3d, and with version 0 it is FSX. An open FSUIPC link adds its name to the
// line.
TEST_F(StartPagesTest, SimulatorLineAndNoticesTakeTheirRows) {
    Sim.InterfaceKind = 10;
    Sim.P3dVersion = 4;
    SimLink.FsuipcOpen = 1;
    scpy(Adapters.InterfaceLabel, sizeof Adapters.InterfaceLabel, "PMDG/737");
    scpy(CommPages.LogbookTextNotice, sizeof CommPages.LogbookTextNotice, "Text log not written");
    Render(-1);
    EXPECT_NE(Find("Prepar3d FSUIPC"), nullptr);
    EXPECT_NE(Find("<PMDG/737>"), nullptr);
    EXPECT_EQ(Find("<PMDG/737>")->row, 9);
    EXPECT_EQ(Find("Text log not written")->row, 7);
    Sim.P3dVersion = 0;
    SimLink.FsuipcOpen = 0;
    Render(-1);
    EXPECT_NE(Find("FSX"), nullptr);
}

// Sets three faults at once to show that each has its own line and that one does not hide another.
TEST_F(StartPagesTest, ConfigurationErrorListsEveryProblem) {
    Folders.ConfigLoaded = 0;
    AirportTable.Count = 0;
    FlightInit.FolderAccessResult = -12;
    EXPECT_EQ(Render(0), " 0 10  0 |Configuration Error|\n"
                         " 1  3  0 |Your installation is not configured|\n"
                         " 2  3  0 |properly.  The problem(s) is/are:|\n"
                         " 4  3  0 |* Base.cfg file not found|\n"
                         " 5  3  0 |* Airports.cfg file not found|\n"
                         " 7  3  0 |* Permissions your Logs folder (rn)|\n"
                         " 8  1  0 |Consult the documentation and correct|\n"
                         " 9  1  0 |this/these problem(s) then try F1.|\n"
                         "11  9  2 |F1=Re-initialize|\n");
    EXPECT_EQ(EnabledKeys(), "1 10");
}

// The code is negative and read by its digits. The tens name the folder, 0 to 3 for Config, Logs,
// Airlines and Aircraft; the units name the test, 1 to 4 for w, rn, r and d. So -23 is the
// Airlines folder and r. Codes outside that pattern, such as -5 or -40, get the general line.
TEST_F(StartPagesTest, PermissionCodesNameTheirFolderAndTest) {
    struct Case {
        int code;
        const char* line;
    } cases[] = {
        {-1, "* Permissions in Config folder (w)"},   {-4, "* Permissions in Config folder (d)"},
        {-12, "* Permissions your Logs folder (rn)"}, {-23, "* Permissions - Airlines folder (r)"},
        {-34, "* Permissions - Aircraft folder (d)"}, {-5, "* Permissions in the Skyhollow Folder"},
        {-40, "* Permissions in the Skyhollow Folder"}, {-1000, "* Permissions in the Skyhollow Folder"},
    };
    for (const Case& c : cases) {
        FlightInit.FolderAccessResult = c.code;
        Render(0);
        const DisplayItem* line = Find(c.line);
        ASSERT_NE(line, nullptr) << c.code;
        EXPECT_EQ(line->row, 7);
    }
    // With the airport table there but no current airport the recorder is missing.
    FlightInit.FolderAccessResult = 0;
    CurrentAirport.Icao[0] = '\0';
    Render(0);
    EXPECT_NE(Find("* FDR gauge not installed"), nullptr);
    EXPECT_EQ(Find("* Permissions in the Skyhollow Folder"), nullptr);
}

// Each pilot gets a key up to the eighth, and F9 and F10 stay enabled whatever the number of
// pilots.
TEST_F(StartPagesTest, PilotChoiceOffersAKeyPerPilot) {
    struct Case {
        int pilots;
        const char* keys;
    } cases[] = {{2, "1 2 9 10"}, {5, "1 2 3 4 5 9 10"}, {9, "1 2 3 4 5 6 7 8 9 10"}};
    for (const Case& c : cases) {
        Pilots.Count = c.pilots;
        for (int i = 0; i < c.pilots; ++i)
            std::snprintf(Pilots.Pilots[i].Name, sizeof Pilots.Pilots[i].Name, "Pilot %c", 'A' + i);
        Render(-2);
        EXPECT_EQ(EnabledKeys(), c.keys) << c.pilots;
        EXPECT_EQ(Find("F2=Pilot B")->row, 3);
        EXPECT_EQ(Find("F2=Pilot B")->column, 5);
    }
    // A ninth pilot has no key to choose him by: F9 returns.
    EXPECT_NE(Find("F8=Pilot H"), nullptr);
    EXPECT_EQ(Find("F9=Pilot I"), nullptr);
}

// Goes through several notice pages in one test. The steps share their state, so their order
// matters: page 8 is drawn first without a flight and then with one.
TEST_F(StartPagesTest, NoticesAndWarnings) {
    scpy(Airline.AtcName, sizeof Airline.AtcName, "Cascadia");
    // Row 5 is cut as well: 16 characters, the airline's 16-letter name and 7 more make 39. It
    // uses Name, not DisplayName.
    EXPECT_EQ(Render(7), " 0 14  1 |Wrong Aircraft|\n"
                         " 0  1  0 |03-JUN-24|\n"
                         " 0 31  0 |14:20Z|\n"
                         " 2  3  0 |A/C Type B738 Registration N801CC|\n"
                         " 3  3  0 |Has the following in atc_airline:|\n"
                         " 4 18  0 |'0'|\n"
                         " 5  0  0 |To be flown for CASCADIA CONNECT it mus|\n"
                         " 6 15  0 |'Cascadia'|\n"
                         " 7  1  0 |You must select another airplane, or|\n"
                         " 8  1  0 |change the atc_airline on this one, or|\n"
                         " 9  1  0 |remove the restriction on the airline.|\n"
                         "11 15  2 |F9=Return|\n");
    EXPECT_EQ(EnabledKeys(), "9 10");

    Render(8);
    EXPECT_NE(Find("Unknown Airport"), nullptr);
    EXPECT_NE(Find("is not in the Airport Database."), nullptr);
    fixture::FlightToPortland();
    // The departure now differs from the current airport KSEA, which changes the notice from an
    // unknown airport to a wrong one.
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KPDX");
    Render(8);
    EXPECT_NE(Find("Wrong Airport"), nullptr);
    // Cut at 39 characters.
    EXPECT_NE(Find("current flight, which is KPDX.  You mus"), nullptr);

    Render(4);
    // Page 4 reports itself as screen 9, so the page number and the screen number are not
    // interchangeable.
    EXPECT_EQ(qorm::ScreenNumber, 9);
    EXPECT_NE(Find("'B738.cfg'"), nullptr);
    EXPECT_EQ(EnabledKeys(), "1 10");

    Render(46);
    // No key is enabled, so this notice cannot be left from the keyboard.
    EXPECT_EQ(EnabledKeys(), "");
    EXPECT_EQ(Find("Configuration Error")->colour, ColourRed);

    // The confirmation page takes the number in its text from here; it has to be set before the
    // page is drawn.
    DeviceShell.PreviousPage = 13;
    Render(68);
    EXPECT_NE(Find("Confirm Exit from Page 13"), nullptr);
    EXPECT_EQ(EnabledKeys(), "1 9");
}

} // namespace
