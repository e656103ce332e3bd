// The older Load Maps page: loading, the static payload, paging the 300
// stations, the save checks, the chart import from an installed aircraft,
// Clear and the sheet's cancel.
#include "aircraft_pages_env.h"

namespace {

using namespace legacy;

// Ends in a backslash because file names are appended to it directly, as in Maps + "B738.cfg".
const std::string Maps = "C:\\FSX\\Skyhollow\\Aircraft\\Maps\\";
// As the start-up's scan joins them.
const std::string SimAc = "C:\\FSX\\SimObjects/Airplanes/";

// Row r of the station grid: its boxes.
struct RowIds {
    int active, priority, limit, description, value;
};
// r is a row on the screen, 0 to 19, not a station number, and must stay in that range because the
// table has twenty entries. Row(2) gives 1171, 1191, 1211, 1014 and 1038, and on the first screen
// those are the boxes of station 3.
RowIds Row(int r) {
    // A table and not a sum, because these ids follow no steady step: 1018 and 1019 are the
    // filename and type boxes, and 1028 comes after 1032, at index 17.
    static const int descriptions[20] = {1012, 1013, 1014, 1015, 1016, 1017, 1020, 1021, 1022, 1023,
                                         1024, 1025, 1026, 1027, 1029, 1031, 1032, 1028, 1033, 1034};
    // The value ids skip one number after the first row: row 0 is 1035, row 1 is 1037.
    return {1169 + r, 1189 + r, 1209 + r, descriptions[r], r == 0 ? 1035 : 1036 + r};
}

// Each test starts with the page open and no map loaded, while B738.cfg already lies in the Maps
// folder. LoadFixture then picks that file through the page's own load button, the test edits
// boxes by id, and MapFile reads back what a save left on disk. The loaded map and the page's
// state live in the globals Map and LoadMapsPage, which the tests read directly beside the boxes.
class OlderLoadMaps : public AircraftPagesEnv {
protected:
    void SetUp() override {
        AircraftPagesEnv::SetUp();
        Put("Aircraft/Maps/B738.cfg", Fixture("loadmaps/B738.cfg"));
        Open(155, LoadMapsPageProc);
    }
    void LoadFixture() {
        // The answer is queued before the click, since the file dialog opens and finishes inside
        // the click.
        win::PushAnswer("file:" + Maps + "B738.cfg");
        Click(1087);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Text(1018), "B738");
        // Drops the file dialog from the log, so later comparisons with MessageBoxes() see just
        // the boxes of the test's own steps.
        win::ClearDialogLog();
    }
    // Takes the name without folder or extension, as it is typed into the filename box.
    std::string MapFile(const std::string& name = "B738") const { return Get("Aircraft/Maps/" + name + ".cfg"); }
};

TEST_F(OlderLoadMaps, OpeningAndLoadingShowTheMap) {
    // The save button stays off until there is a map to save.
    EXPECT_FALSE(Enabled(1088));
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    LoadFixture();
    EXPECT_TRUE(Enabled(1088));
    // Filling the boxes from the file must not count as an edit, or a cancel right after loading
    // would ask to save.
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    // Box 1296 holds the station number of the first row, so "1" here means that Row(2) shows
    // station 3.
    const std::pair<int, const char*> texts[] = {
        {1019, "B738"}, {1010, "Skyhollow 737 chart"}, {1011, "340"}, {1255, "160"}, {1256, "4"}, {1257, ""},
        {1296, "1"},    {Row(2).description, "Forward Hold"},        {Row(2).priority, "1"}, {Row(2).limit, "3000"},
        {1242, "1"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
    EXPECT_TRUE(Checked(1253));
    EXPECT_FALSE(Checked(1254));
    EXPECT_TRUE(Checked(Row(0).active));
    EXPECT_FALSE(Checked(Row(3).active));
    EXPECT_TRUE(Checked(1231));    // Left Main
    EXPECT_FALSE(Checked(1229));   // Center
    EXPECT_TRUE(Checked(1271));    // no flight attendant
    EXPECT_TRUE(Checked(1268));    // simulated loading
    // On the first screen there is nothing to page back to, so only the button for the next
    // stations is on.
    EXPECT_FALSE(Enabled(1273));
    EXPECT_TRUE(Enabled(1272));
    // A chart that is not in the Maps folder is refused.
    Put("junk.cfg", "Type=X\n");
    win::PushAnswer("file:C:\\FSX\\Skyhollow\\junk.cfg");
    Click(1087);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Error | That Load Chart is not in a valid format"});
    // The refusal also takes away the name of the map loaded before it.
    EXPECT_EQ(Text(1018), "");
}

TEST_F(OlderLoadMaps, ComputeSumsTheActiveStationsOfPriorityZero) {
    struct Station {
        // The station number, counted from 1, which is the index into both Map.Stations and
        // LoadMapsPage.Values.
        int n;
        bool active;
        int priority, value;
    };
    struct Case {
        std::vector<Station> stations;
        const char* payload;
        bool refused;
    };
    // In the first case only station 1 counts: station 2 has priority 1 and station 3 is not
    // active, so 200 + 300 + 50 gives 200. The second shows that stations off the visible screen
    // are summed too: 200 + 45 = 245. The last two have no active station of priority zero and end
    // in 0 with the error.
    const Case cases[] = {
        {{{1, true, 0, 200}, {2, true, 1, 300}, {3, false, 0, 50}}, "200", false},
        {{{1, true, 0, 200}, {25, true, 0, 45}}, "245", false},
        {{{1, true, 1, 200}}, "0", true},
        {{}, "0", true},
    };
    for (const Case& c : cases) {
        // Both the map and the page are emptied, so no station or value of the case before enters
        // the sum.
        std::memset(&Map, 0, sizeof Map);
        ResetLoadMapsPage();
        for (const Station& s : c.stations) {
            Map.Stations[s.n] = {s.priority, 0, s.active ? 1 : 0, ""};
            LoadMapsPage.Values[s.n] = s.value;
        }
        // The stations were written straight into the globals, so the rows have to be filled from
        // them before the click.
        ShowStationRows(page);
        win::ClearDialogLog();
        Click(1258);
        EXPECT_EQ(Text(1011), c.payload);
        EXPECT_EQ(Map.EmptyPayload, std::atoi(c.payload));
        // The page is marked in the refused cases too, where the payload becomes 0.
        EXPECT_EQ(LoadMapsPage.Changed, 1);
        EXPECT_EQ(MessageBoxes(), c.refused ? std::vector<std::string>{"Error | Set some priorties to zero on active "
                                                                       "stations to compute a static payload"}
                                            : std::vector<std::string>{});
    }
}

TEST_F(OlderLoadMaps, AnEditOnTheSecondScreenIsSavedUnderItsStation) {
    LoadFixture();
    Click(1272);
    EXPECT_EQ(Text(1296), "21");
    EXPECT_TRUE(Enabled(1273));
    // The second screen starts after station 20, so row 8 is station 20 + 8 + 1 = 29.
    const RowIds r = Row(8);   // station 29
    EXPECT_EQ(Text(1296 + 8), "29");
    SetCheck(r.active, true);
    Type(r.priority, "2");
    Type(r.limit, "900");
    Type(r.description, "Galley");
    EXPECT_EQ(LoadMapsPage.Changed, 1);
    Click(1088);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Success | Chart successfully saved"});
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    const std::string file = MapFile();
    EXPECT_TRUE(HasLine(file, "Station=29,2,900,Galley")) << file;
    // Station 3 is not on the screen during the save; its line must come from the map and not from
    // the visible boxes.
    EXPECT_TRUE(HasLine(file, "Station=3,1,3000,Forward Hold")) << file;
    EXPECT_TRUE(HasLine(file, "PAXSeats=160")) << file;
    // The last screen is stations 281-300.
    for (int i = 0; i < 20; ++i) Click(1272);
    // The offset stops at 280 because 280 + 20 is the last station. Fourteen clicks would reach it
    // even from the first screen, so the surplus clicks must leave it alone.
    EXPECT_EQ(LoadMapsPage.Offset, 280);
    EXPECT_EQ(Text(1296 + 19), "300");
    EXPECT_FALSE(Enabled(1272));
}

TEST_F(OlderLoadMaps, SaveChecksAsATable) {
    struct Case {
        int id;
        // When null, the box is ticked instead of typed into.
        const char* typed;
        const char* message;   // nullptr: saved
        const char* line;      // a line the saved map holds
    };
    // The limits are tried from both sides: 50000 is saved, 50001 and -1 are refused. "C:x" has
    // neither a slash nor "..", so it is the colon alone that refuses it.
    const Case cases[] = {
        {1018, "", "You must supply a filename to save", nullptr},
        {1018, "..\\x", "A load map filename cannot hold '\\', '/' or ':', nor be '..'", nullptr},
        {1018, "C:x", "A load map filename cannot hold '\\', '/' or ':', nor be '..'", nullptr},
        {1019, "", "You must supply an aircraft type code", nullptr},
        {1010, "", "You must supply a name for this chart", nullptr},
        {1011, "50001", "'Nonrev Payload' must be between 0 and 50,000 pounds", nullptr},
        {1011, "-1", "'Nonrev Payload' must be between 0 and 50,000 pounds", nullptr},
        {1256, "33", "'Cabin Crew' must be between 0 and 32", nullptr},
        {1255, "801", "'Passenger Seats' must be between 0 and 800", nullptr},
        {1257, "101", "'Jumpseats (Cargo)' must be between 0 and 100", nullptr},
        {1011, "50000", nullptr, "EmptyPayload=50000"},
        {1255, "", nullptr, "PAXSeats=160"},     // an emptied override keeps its value
        {1257, "6", nullptr, "Jumpseats=6"},
        {1254, nullptr, nullptr, "Config=Convertible"},   // both boxes
    };
    for (const Case& c : cases) {
        LoadFixture();
        // The map stays loaded in the page while its file is gone, so a file found after the click
        // can only come from this save.
        std::filesystem::remove(sim / "Skyhollow/Aircraft/Maps/B738.cfg");
        if (c.typed) Type(c.id, c.typed);
        else SetCheck(c.id, true);
        Click(1088);
        const std::string label = std::to_string(c.id) + "=" + (c.typed ? c.typed : "checked");
        if (c.message) {
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{std::string("Aircraft Definition Error | ") + c.message})
                << label;
            EXPECT_FALSE(Exists("Aircraft/Maps/B738.cfg")) << label;
            // The name "..\x" would land here, one folder above Maps.
            EXPECT_FALSE(Exists("Aircraft/x.cfg")) << label;
            // A refused save keeps the mark, so the edit can still be corrected and saved.
            EXPECT_EQ(LoadMapsPage.Changed, 1) << label;
        } else {
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Success | Chart successfully saved"}) << label;
            EXPECT_TRUE(HasLine(MapFile(), c.line)) << label << "\n" << MapFile();
        }
        // Put back because LoadFixture needs the file in the next case, and this case removed or
        // rewrote it.
        Put("Aircraft/Maps/B738.cfg", Fixture("loadmaps/B738.cfg"));
    }
}

// Every box that edits the map marks the page, so the sheet's apply saves
// the edit.
TEST_F(OlderLoadMaps, EveryEditIsSavedByTheApply) {
    struct Case {
        int id;
        const char* typed;   // nullptr: a click
        const char* file;
        const char* line;    // nullptr: no "Station=1," line
    };
    // The first click unticks station 1, which the fixture has active, so its line vanishes from
    // the file. The last case changes only the filename: the map goes to B739.cfg while its type
    // stays B738.
    const Case cases[] = {
        {Row(0).active, nullptr, "B738", nullptr},
        {Row(0).description, "Galley", "B738", "Station=1,0,170,Galley"},
        {1229, nullptr, "B738", "Tank=Center1,0"},
        {1011, "400", "B738", "EmptyPayload=400"},
        {1010, "New chart", "B738", "Name=New chart"},
        {1019, "B739", "B738", "Type=B739"},
        {1018, "B739", "B739", "Type=B738"},
    };
    for (const Case& c : cases) {
        // The round before saved its edit over this file, so each case starts from the fixture
        // again.
        Put("Aircraft/Maps/B738.cfg", Fixture("loadmaps/B738.cfg"));
        LoadFixture();
        const std::string label = std::to_string(c.id);
        if (c.typed) Type(c.id, c.typed);
        else Click(c.id);
        EXPECT_EQ(LoadMapsPage.Changed, 1) << label;
        Notify(win::PSN_APPLY);
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Success | Chart successfully saved"}) << label;
        const std::string file = MapFile(c.file);
        // The comma in "Station=1," keeps stations such as 10 or 100 from matching.
        if (c.line) EXPECT_TRUE(HasLine(file, c.line)) << label << "\n" << file;
        else EXPECT_EQ(file.find("Station=1,"), std::string::npos) << label << "\n" << file;
    }
}

// A new definition that never got its name is not written as "(newname)".
TEST_F(OlderLoadMaps, CancelNeverSavesAnUnnamedDefinition) {
    win::PushAnswer("no");
    win::HWND aircraft =
        win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(131), nullptr, AircraftPageProc);
    // Sent by hand because this button is on the second dialog, not on the page that Click works
    // on.
    win::SendMessage(win::GetDlgItem(aircraft, 1058), win::BM_CLICK, 0, 0);
    EXPECT_EQ(aircraftChanged, 1);
    win::ClearDialogLog();
    win::PushAnswer("yes");
    // The cancel goes to the Load Maps page as in the other tests, yet it also asks about the
    // unsaved aircraft definition, which is known through the shared aircraftChanged.
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Confirm | Save changes to '(newname)' Aircraft Definition?",
                                                        "Skyhollow | (newname) could not be written; your changes are kept."}));
    EXPECT_FALSE(Exists("Aircraft/(newname).cfg"));
    win::DestroyWindow(aircraft);
}

TEST_F(OlderLoadMaps, ImportTakesTheChosenInstalledAircraftsChart) {
    std::filesystem::create_directories(sim / "SimObjects/Airplanes/A320");
    std::filesystem::create_directories(sim / "SimObjects/Airplanes/B738");
    // Only the B738 folder gets an aircraft.cfg. The A320, first in the installed list, has none,
    // so the chart can only come from the aircraft that was chosen.
    std::ofstream(sim / "SimObjects/Airplanes/B738/aircraft.cfg", std::ios::binary) << Fixture("loadmaps/aircraft.cfg");
    std::snprintf(AdminState.Installed[0].CfgPath, sizeof AdminState.Installed[0].CfgPath, "%sA320/aircraft.cfg",
                  SimAc.c_str());
    std::snprintf(AdminState.Installed[1].CfgPath, sizeof AdminState.Installed[1].CfgPath, "%sB738/aircraft.cfg",
                  SimAc.c_str());
    AdminState.InstalledCount = 2;
    LoadFixture();   // a map before: the import replaces its stations and tanks
    // Set up before the click because the dialog runs inside it. It must open with nothing chosen.
    Script("dialog 156; expect 1000 \"\"; select 1000 \"B738\"; click 1");
    Click(1252);
    ExpectScriptRan();
    EXPECT_EQ(Text(1018), "B738");
    EXPECT_EQ(Text(1010), "B738");
    EXPECT_EQ(Text(Row(0).description), "Captain");
    EXPECT_EQ(Text(Row(0).value), "170");
    EXPECT_EQ(Text(Row(2).description), "Forward Hold");
    // The imported weight goes to the value box and not to the limit, which is why the saved line
    // below holds 0: "Station=3,1,0,Forward Hold".
    EXPECT_EQ(Text(Row(2).value), "3000");
    EXPECT_FALSE(Checked(Row(3).active));
    // Unticked in the map loaded before, so the tick shows that the import replaced the tanks.
    EXPECT_TRUE(Checked(1229));    // Center
    EXPECT_TRUE(Checked(1230));    // Right Main
    EXPECT_FALSE(Checked(1232));   // Center 2
    // Unlike a load, an import counts as an edit, since no map file holds it yet.
    EXPECT_EQ(LoadMapsPage.Changed, 1);
    EXPECT_TRUE(Enabled(1088));
    Click(1088);
    EXPECT_EQ(MessageBoxes().back(), "Success | Chart successfully saved");
    const std::string file = MapFile();
    EXPECT_TRUE(HasLine(file, "Name=B738")) << file;
    EXPECT_TRUE(HasLine(file, "Station=3,1,0,Forward Hold")) << file;
    EXPECT_TRUE(HasLine(file, "Tank=Center1,1")) << file;
    EXPECT_EQ(file.find("Tank=LeftAux"), std::string::npos);
}

TEST_F(OlderLoadMaps, ClearEmptiesStationsAndNamesOnly) {
    LoadFixture();
    Click(1251);
    EXPECT_EQ(Text(1018), "");
    EXPECT_EQ(Text(Row(2).description), "");
    EXPECT_FALSE(Enabled(1088));
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    // Stations[3] is the station Row(2) showed as "Forward Hold"; the map itself is emptied, not
    // just the boxes.
    EXPECT_EQ(Map.Stations[3].Mapped, 0);
    EXPECT_STREQ(Map.Stations[3].Name, "");
    EXPECT_EQ(Map.Tanks[3].Mapped, 0);
    // Seats and configuration outlive the Clear and still hold the loaded map's values.
    EXPECT_EQ(Map.PaxSeats, 160);
    EXPECT_EQ(Map.Config, 2);
}

// The cancel's Yes writes the map with no other box: no success box.
TEST_F(OlderLoadMaps, CancelOffersToSaveTheEditsAndSavesThemQuietly) {
    LoadFixture();
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{});   // nothing changed: nothing asked
    Type(Row(0).limit, "180");
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Confirm | Save changes to Load Map?"}));
    EXPECT_TRUE(HasLine(MapFile(), "Station=1,0,180,Captain"));
    // Without a name the write fails, and says so.
    Click(1251);
    // The Clear leaves the page unmarked, so without this tick the cancel would ask nothing and
    // the failing write would not be reached.
    SetCheck(Row(0).active, true);
    win::ClearDialogLog();
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Confirm | Save changes to Load Map?",
                                                        "Failure | Chart was not successfully saved"}));
    // The failed write keeps the mark, so the edits still count as unsaved.
    EXPECT_EQ(LoadMapsPage.Changed, 1);
}

} // namespace
