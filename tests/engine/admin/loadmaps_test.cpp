// The Load Maps page: the load chart import from aircraft.cfg, the
// station checks, and the page's store, paging and exit fields.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft_env.h"
#include "engine/admin/loadmaps.h"
#include "engine/admin/pages.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Ends in a backslash, so that a folder name can follow directly.
const std::string SimAc = "C:\\FSX\\SimObjects\\Airplanes\\";

// Exercises the Load Maps page and the functions behind it, from chart import through the checks
// to the stored file. Type, SetCheck, Click and Notify act on the dialog as a user or the property
// sheet would, and the results are read from the globals Mapping, LoadMapsPage and Exits, from the
// message boxes and from the files written. Most page tests call Open, then ClearLoadMap, then
// fill the fields, and typed text reaches the map only when a check or store collects it. Answers
// to message boxes and file choosers must be queued before the action that asks for them.
class LoadMapsTest : public AdminAircraftEnv {
protected:
    // Owned by the fixture. A test that opens the page once per case destroys it and sets this
    // back to null, so that TearDown does not destroy the same window twice.
    win::HWND page = nullptr;

    void SetUp() override {
        AdminAircraftEnv::SetUp();
        ResetLoadMapsPage();
        win::ClearAnswers();
        win::ClearDialogLog();
    }
    // A failed ASSERT leaves the test at once with the page still open, so the window is destroyed
    // here, before the environment under it is taken down.
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        win::ClearAnswers();
        AdminAircraftEnv::TearDown();
    }
    static std::string Chart(const std::string& name) {
        return ReadHost(std::string(SKH_SOURCE_DIR) + "/tests/fixtures/admin/loadchart/" + name);
    }
    // An aircraft.cfg under SimObjects, imported into a cleared map.
    void Import(const std::string& text, const std::string& folder = "B738") {
        WriteText(SimAc + folder + "\\aircraft.cfg", text);
        // Clearing first means that a slot found filled afterwards was filled by this import and
        // not by the one before.
        ClearLoadMap();
        ImportAircraftCfgChart((SimAc + folder + "\\aircraft.cfg").c_str());
    }
    // Fills the slot just past the last entry and raises the count only afterwards. The
    // aircraft.cfg need not exist: some tests add an A320 without one.
    void AddFleet(const std::string& folder) {
        FleetEntry* e = ClearedFleetSlot(FleetCount());
        ASSERT_NE(e, nullptr);
        std::snprintf(e->cfgPath, sizeof e->cfgPath, "%s%s\\aircraft.cfg", SimAc.c_str(), folder.c_str());
        std::snprintf(e->folderName, sizeof e->folderName, "%s", folder.c_str());
        SetFleetCount(FleetCount() + 1);
    }
    // Overwrites page, so an earlier window has to be destroyed first. The log is emptied to keep
    // boxes shown while opening out of a test's expectations.
    void Open() {
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(155), nullptr, LoadMapsProc);
        ASSERT_NE(page, nullptr);
        win::ClearDialogLog();
    }
    // Not every field marks the page as changed. Header types into four fields and leaves it
    // unmarked, while typing into 1056 marks it, even with a 0.
    void Type(int id, const std::string& text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text.c_str()));
    }
    std::string Text(int id) const {
        char text[300] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    // CheckDlgButton sets the state without the click notification a user would cause, so the page
    // learns of it only when it next reads the box.
    void SetCheck(int id, bool on) { win::CheckDlgButton(page, id, on ? win::BST_CHECKED : win::BST_UNCHECKED); }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)) != 0; }
    // Delivers what a property sheet sends its page: PSN_APPLY for OK or Apply and PSN_RESET for
    // Cancel. The page's reply to an apply is left in DWLP_MSGRESULT.
    void Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    // Visible row r: active, priority, limit, type, units, size.
    void Row(int r, bool active, int priority, int limit, const char* type, int units, int size) {
        // Row r is a position on the screen, 0 to 9; the slot behind it is LoadMapsPage.FirstSlot
        // + r. After paging to 300, row 0 therefore edits station 300.
        const MapRowIds& ids = MapRow(r);
        SetCheck(ids.Active, active);
        Type(ids.Priority, std::to_string(priority));
        Type(ids.Limit, std::to_string(limit));
        Type(ids.Type, type);
        Type(ids.Units, std::to_string(units));
        Type(ids.Size, std::to_string(size));
    }
    // The header a store needs.
    void Header(const char* file, const char* reg = "") {
        // The file name, type code and map name must all be given or the store is refused. The
        // registration may stay empty; when given, it becomes part of the stored file's name.
        Type(1018, file);
        Type(1019, "B738");
        Type(1010, "Boeing 737-800");
        Type(1030, reg);
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    // For tests in which other boxes may appear as well. Where the exact set and order matter, the
    // whole list is compared instead.
    bool HasBox(const std::string& box) const {
        for (const std::string& b : Boxes())
            if (b == box) return true;
        return false;
    }
};

} // namespace

// ---------------------------------------------------------------- import

TEST_F(LoadMapsTest, ImportTakesStationsNamesAndTanksAsATable) {
    // What one slot must hold after the import. The description is the station_name or, without
    // one, the fifth field of station_load; the value is the first field in whole pounds, so 170.0
    // gives 170.
    struct Slot {
        int slot;
        const char* description;
        int value;
    };
    struct Case {
        const char* what;
        std::string cfg;
        int stations;
        std::vector<Slot> slots;
    };
    // The names are put after all the loads, so each must find a station read several lines
    // earlier and replace its text: station 2 is first "Load 2" and ends as "Name 2".
    std::string sixLoads, sixNames;
    for (int i = 0; i < 6; ++i) {
        sixLoads += "station_load." + std::to_string(i) + " = " + std::to_string(100 + i) + ", 0, 0, 0, Load " +
                    std::to_string(i) + "\n";
        sixNames += "station_name." + std::to_string(i) + " = Name " + std::to_string(i) + "\n";
    }
    // Stations take slots in the order they are read, while names are matched by the number in the
    // file. Loads 0, 1 and 3 fill slots 0, 1 and 2, and station_name.3 has to reach slot 2.
    const Case cases[] = {
        {"six loads then six names",
         sixLoads + sixNames,
         6,
         {{0, "Name 0", 100}, {1, "Name 1", 101}, {2, "Name 2", 102}, {5, "Name 5", 105}}},
        {"file numbers are no slot numbers; a name follows its station",
         "station_load.0 = 10, 0, 0, 0, A\nstation_load.1 = 20, 0, 0, 0, B\nstation_load.3 = 30, 0, 0, 0, C\n"
         "station_name.3 = Third\n",
         3,
         {{0, "A", 10}, {1, "B", 20}, {2, "Third", 30}}},
        {"a single station", "station_load.0 = 5, 0, 0, 0, Only\n", 1, {{0, "Only", 5}}},
        {"a commented line is skipped",
         "station_load.0 = 5, 0, 0, 0, One\n;station_load.7 = 9, 0, 0, 0, Hidden\n",
         1,
         {{0, "One", 5}}},
        {"quotes and a comment are dropped",
         "station_load.0 = 170.0, 1, 2, 3, \"Pilot seat\" // the captain\n",
         1,
         {{0, "Pilot seat", 170}}},
        {"a name out of range is ignored", "station_load.0 = 5, 0, 0, 0, A\nstation_name.320 = X\n", 1, {{0, "A", 5}}},
    };
    for (const Case& c : cases) {
        Import(c.cfg);
        EXPECT_EQ(Mapping.AC_Stations, c.stations) << c.what;
        for (const Slot& s : c.slots) {
            EXPECT_EQ(MapSlot(s.slot).Declared, 1) << c.what << " slot " << s.slot;
            EXPECT_EQ(MapSlot(s.slot).Priority, 1) << c.what;
            EXPECT_EQ(MapSlot(s.slot).AcStation, s.slot) << c.what;
            EXPECT_STREQ(MapSlot(s.slot).StationName, s.description) << c.what << " slot " << s.slot;
            // The imported weight is kept in the page state beside the map, not in the slot
            // itself.
            EXPECT_EQ(LoadMapsPage.Values[s.slot], s.value) << c.what << " slot " << s.slot;
        }
        // The slot after the last station must stay free, which catches a hidden or surplus line
        // that was taken as a station.
        EXPECT_EQ(MapSlot(c.stations).Declared, 0) << c.what;
    }
}

TEST_F(LoadMapsTest, ImportMarksTanksAndChoosesTheType) {
    struct Case {
        std::string cfg;
        const char* type;
    };
    // The model is preferred as the type. "X" is not accepted as one, and atc_type takes its
    // place.
    const Case cases[] = {
        {"[General]\natc_type=BOEING\natc_model=B738\n", "B738"},
        {"[General]\natc_type=BOEING\natc_model=X\n", "BOEING"},
        // A blank after "=" is the usual way of writing the value.
        {"[General]\natc_type = BOEING\natc_model = B738\n", "B738"},
    };
    for (const Case& c : cases) {
        Import(c.cfg + "[fuel]\nCenter1 = 0, 0, 0, 100, 0\nLeftMain = -5, -10, 0, 200, 0\n");
        EXPECT_STREQ(Mapping.Type, c.type) << c.cfg;
        // Summing the flags proves that no tank besides the two in the file was marked; the checks
        // on 0 and 3 then show that Center1 and LeftMain went to their own places.
        int present = 0;
        for (int t = 0; t < FuelTankCount; ++t) present += Mapping.Tanks[t].MapFlag;
        EXPECT_EQ(present, 2);
        EXPECT_EQ(Mapping.Tanks[0].MapFlag, 1);
        EXPECT_EQ(Mapping.Tanks[0].FillPriority, 1);
        EXPECT_EQ(Mapping.Tanks[3].MapFlag, 1);
        EXPECT_EQ(Mapping.Tanks[3].FillPriority, 1);
        // The chart says nothing of passenger or cargo use, so Config stays at -1, outside the 0
        // to 2 that the page's check boxes produce.
        EXPECT_EQ(Mapping.Config, -1);
        EXPECT_EQ(Mapping.AC_Stations, 0);
    }
}

TEST_F(LoadMapsTest, ImportReadsTheWideFileAsTheNarrowOne) {
    // The wide file first: the log writes a repeated line once.
    Import(Chart("aircraft_utf16.cfg"), "W");
    EXPECT_TRUE(Logged("Load chart line 15: station_load line 3 is malformed; taken as far as it goes."));
    // The second import overwrites both globals, so the first result has to be copied out before
    // it can be compared.
    const LoadMap wide = Mapping;
    const LoadMapPageState widePage = LoadMapsPage;
    Import(Chart("aircraft.cfg"), "A");
    const LoadMap narrow = Mapping;
    const LoadMapPageState narrowPage = LoadMapsPage;
    Mapping = wide;
    EXPECT_EQ(Mapping.AC_Stations, 5);
    EXPECT_EQ(narrow.AC_Stations, 5);
    EXPECT_STREQ(Mapping.Type, "B738");
    EXPECT_STREQ(Mapping.Type, narrow.Type);
    // The fourth station has neither name nor weight, yet it still takes its slot. Dropping it
    // would move "Aft Cargo" from slot 4 to slot 3 and shift the station numbers.
    const char* const names[5] = {"Captain", "First Officer", "Front hold", "", "Aft Cargo"};
    const int values[5] = {170, 170, 3000, 0, 2500};
    for (int s = 0; s < 5; ++s) {
        EXPECT_STREQ(narrow.Slots[s].StationName, names[s]) << s;
        EXPECT_STREQ(Mapping.Slots[s].StationName, names[s]) << s;
        EXPECT_EQ(narrowPage.Values[s], values[s]) << s;
        EXPECT_EQ(widePage.Values[s], values[s]) << s;
    }
    for (int t = 0; t < FuelTankCount; ++t) EXPECT_EQ(Mapping.Tanks[t].MapFlag, narrow.Tanks[t].MapFlag) << t;
}

TEST_F(LoadMapsTest, ImportFillsEveryPageSlotAndNoMore) {
    std::string cfg;
    // Ten stations more than the page's 320 slots: the import has to stop after slot 319 without
    // writing past the table.
    for (int i = 0; i < 330; ++i) cfg += "station_load." + std::to_string(i) + " = 1, 0, 0, 0, S\n";
    Import(cfg);
    EXPECT_EQ(Mapping.AC_Stations, MapPageSlotCount);
    EXPECT_EQ(MapSlot(319).Declared, 1);
    EXPECT_EQ(MapSlot(319).AcStation, 319);
}

TEST_F(LoadMapsTest, CountAircraftStationsAsATable) {
    WriteText(SimAc + "B738\\aircraft.cfg", Chart("aircraft.cfg"));
    AddFleet("B738");
    struct Case {
        const char* name;
        int count;
    };
    // The argument is a map file name, and the folder is found by taking off ".cfg"; without the
    // extension, or for an aircraft not in the fleet, the result is -1. That differs from 0, which
    // means a chart was found but holds no stations.
    const Case cases[] = {{"B738.cfg", 5}, {"B738", -1}, {"A320.cfg", -1}};
    for (const Case& c : cases) EXPECT_EQ(CountAircraftStations(c.name), c.count) << c.name;
    WriteText(SimAc + "B738\\aircraft.cfg", "[fuel]\nCenter1=0,0,0,1,0\n");
    EXPECT_EQ(CountAircraftStations("B738.cfg"), 0);
}

// The newest simulators keep the stations and tanks in flight_model.cfg
// beside the aircraft.cfg, whose model and type are localised texts.
TEST_F(LoadMapsTest, ImportAndCountReadTheNewestLayoutsFlightModel) {
    const std::string dir = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/admin/newest_aircraft/";
    // Has to be in place before Import, which writes the aircraft.cfg and reads the chart in one
    // go.
    WriteText(SimAc + "T1\\flight_model.cfg", ReadHost(dir + "flight_model.cfg"));
    Import(ReadHost(dir + "aircraft.cfg"), "T1");
    EXPECT_STREQ(LoadMapsPage.Model, "T1");
    EXPECT_STREQ(LoadMapsPage.AtcType, "SKYHOLLOW");
    EXPECT_STREQ(Mapping.Type, "T1");
    EXPECT_EQ(Mapping.AC_Stations, 3);
    const char* const names[3] = {"Captain", "First Officer", "Cabin A"};
    const int values[3] = {170, 170, 9000};
    for (int s = 0; s < 3; ++s) {
        EXPECT_STREQ(MapSlot(s).StationName, names[s]) << s;
        EXPECT_EQ(LoadMapsPage.Values[s], values[s]) << s;
    }
    int present = 0;
    for (int t = 0; t < FuelTankCount; ++t) present += Mapping.Tanks[t].MapFlag;
    EXPECT_EQ(present, 3);

    AddFleet("T1");
    EXPECT_EQ(CountAircraftStations("T1.cfg"), 3);

    // Stations the aircraft.cfg gives itself stay the only ones.
    Import("[General]\natc_model=B738\nstation_load.0 = 100, 0, 0, 0, Pilot\n", "T1");
    // Import replaced only the aircraft.cfg, so the flight_model.cfg with its three stations is
    // still beside it. A count of 1 shows that the two sources are not added together.
    EXPECT_EQ(Mapping.AC_Stations, 1);
    EXPECT_STREQ(MapSlot(0).StationName, "Pilot");
    EXPECT_STREQ(Mapping.Type, "B738");
    EXPECT_EQ(CountAircraftStations("T1.cfg"), 1);
}

// The list comes from the fleet table, so the A320 appears although it has no chart, and B738 is
// row 1. OK imports the selected folder, uses its name for the file and the map, and clears
// ImportOpen.
TEST_F(LoadMapsTest, ImportDialogListsTheFleetFoldersAndImportsTheChosenOne) {
    WriteText(SimAc + "B738\\aircraft.cfg", Chart("aircraft.cfg"));
    AddFleet("A320");
    AddFleet("B738");
    win::HWND d = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(156), nullptr, ImportLoadChartProc);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(LoadMapsPage.ImportOpen, 1);
    ASSERT_EQ(win::SendDlgItemMessage(d, 1000, win::LB_GETCOUNT, 0, 0), 2);
    char row[64] = {};
    win::SendDlgItemMessage(d, 1000, win::LB_GETTEXT, 1, reinterpret_cast<win::LPARAM>(row));
    EXPECT_STREQ(row, "B738");
    win::SendDlgItemMessage(d, 1000, win::LB_SETCURSEL, 1, 0);
    win::SendMessage(d, win::WM_COMMAND, win::IDOK, 0);
    EXPECT_EQ(LoadMapsPage.ImportOpen, 0);
    EXPECT_STREQ(LoadMapsPage.FileName, "B738");
    EXPECT_STREQ(Mapping.Name, "B738");
    EXPECT_EQ(Mapping.AC_Stations, 5);
    win::DestroyWindow(d);
}

// ---------------------------------------------------------------- checks

TEST_F(LoadMapsTest, SeatChecksAsATable) {
    // The limits 130 and 250 are themselves allowed, and all passenger stations must share one
    // unit size. Only an accepted map passes that size on to Pounds_Per_PAX; after a refusal the
    // earlier 170 stands.
    struct Case {
        std::vector<int> sizes;   // Y rows of 10 units each
        const char* box;          // nullptr: accepted
        int poundsPerPax;         // afterwards
    };
    const Case cases[] = {
        {{129}, "Load Map Error | Stn #0: Unit size for passenger seats must be no less\nthan 130 and no greater than 250 pounds.", 170},
        {{251}, "Load Map Error | Stn #0: Unit size for passenger seats must be no less\nthan 130 and no greater than 250 pounds.", 170},
        {{130}, nullptr, 130},
        {{250}, nullptr, 250},
        {{180, 190}, "Load Map Error | Stn #1: Unit size for passenger seats must be equal.  The current Station Passenger size is 180", 170},
        {{180, 180}, nullptr, 180},
    };
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Mapping.Pounds_Per_PAX = 170;
        // The limit is set to exactly units times size, for instance 10 * 180 = 1800, so the
        // question about a differing limit never comes up here.
        for (size_t r = 0; r < c.sizes.size(); ++r)
            Row(static_cast<int>(r), true, 1, 10 * c.sizes[r], "y", 10, c.sizes[r]);
        win::ClearDialogLog();
        EXPECT_EQ(ValidateLoadMap(page), c.box ? 0 : 1) << c.sizes[0];
        const std::vector<std::string> want = c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{};
        EXPECT_EQ(Boxes(), want);
        EXPECT_EQ(Mapping.Pounds_Per_PAX, c.poundsPerPax);
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(LoadMapsTest, RowChecksAsATable) {
    struct Case {
        const char* what;
        bool active;
        const char* type;
        int units, size, limit;
        const char* answer;  // to the limit question, "" none asked
        std::vector<std::string> boxes;
        int accepted;
        int limitAfter;
    };
    // A seat row without a size is reckoned at the passenger weight: 10 * 170 = 1700 is above the
    // limit of 1000, and Yes raises the limit to 1700. Cargo has no such default and is refused. A
    // limit that is too high is only queried, so No keeps it and the row still passes. One error
    // does not end the checks of a row, which is why some cases show two boxes.
    const Case cases[] = {
        {"a missing seat size takes the passenger weight; No refuses a limit too low", true, "Y", 10, 0, 1000, "no",
         {"Load Map Error | Stn #0: (Units * size) is greater than (limit). Adjust limit?\nClicking 'No' will "
          "invalidate the load map."},
         0, 1000},
        {"Yes adjusts the limit", true, "Y", 10, 0, 1000, "yes",
         {"Load Map Error | Stn #0: (Units * size) is greater than (limit). Adjust limit?\nClicking 'No' will "
          "invalidate the load map."},
         1, 1700},
        {"a limit above the load is accepted on No", true, "G", 2, 100, 500, "no",
         {"Load Map Error | Stn #0: (Units * size) is less than (limit). Adjust limit?\nClicking 'No' will not "
          "invalidate the load map."},
         1, 500},
        {"inactive with a type and units", false, "G", 5, 100, 500, "",
         {"Load Map Error | Stn #0: A type code was placed on an inactive station",
          "Load Map Error | Stn #0: A load maximum was placed on an inactive station"},
         0, 500},
        {"an unknown type is then checked as a seat", true, "X", 1, 100, 100, "",
         {"Load Map Error | Stn #0: Station Type must be (C) for Fixed Weight, (F/J/W/Y) for passenger classes, or "
          "(G) for General Cargo.",
          "Load Map Error | Stn #0: Unit size for passenger seats must be no less\nthan 130 and no greater than 250 "
          "pounds."},
         0, 100},
        {"the type is its first character only", true, " Y", 1, 170, 170, "",
         {"Load Map Error | Stn #0: Station Type must be (C) for Fixed Weight, (F/J/W/Y) for passenger classes, or "
          "(G) for General Cargo."},
         0, 170},
        {"cargo without a size", true, "G", 1, 0, 0, "", {"Load Map Error | Stn #0: Unit size is missing or invalid"}, 0, 0},
    };
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Mapping.Pounds_Per_PAX = 170;
        Row(0, c.active, 1, c.limit, c.type, c.units, c.size);
        win::ClearDialogLog();
        if (c.answer[0]) win::PushAnswer(c.answer);
        EXPECT_EQ(ValidateLoadMap(page), c.accepted) << c.what;
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        EXPECT_EQ(MapSlot(0).WeightLimit, c.limitAfter) << c.what;
        // An answer left in the queue would mean the question was never asked, and it would be
        // taken by the next case.
        EXPECT_EQ(win::PendingAnswers(), 0u) << c.what;
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(LoadMapsTest, DefaultStationNames) {
    // The names are given by the check to rows that have none. Fixed weight counts as "Seat" when
    // it weighs something and as "Rsvd" when it weighs nothing; cargo is "Bags" or "Pallet"
    // depending on Baggage_Only.
    for (int baggageOnly : {0, 1}) {
        Open();
        ClearLoadMap();
        Mapping.Baggage_Only = baggageOnly;
        Row(0, true, 1, 170, "Y", 1, 170);
        Row(1, true, 0, 500, "C", 1, 500);
        Row(2, true, 0, 0, "C", 1, 0);
        Row(3, true, 1, 100, "G", 1, 100);
        ASSERT_EQ(ValidateLoadMap(page), 1);
        EXPECT_STREQ(MapSlot(0).StationCode, "Seat");
        EXPECT_STREQ(MapSlot(1).StationCode, "Seat");
        EXPECT_STREQ(MapSlot(2).StationCode, "Rsvd");
        EXPECT_STREQ(MapSlot(3).StationCode, baggageOnly ? "Bags" : "Pallet");
        win::DestroyWindow(page);
        page = nullptr;
    }
    // An unknown type gets no name.
    Open();
    ClearLoadMap();
    Row(0, true, 1, 170, "X", 1, 170);
    EXPECT_EQ(ValidateLoadMap(page), 0);
    EXPECT_STREQ(MapSlot(0).StationCode, "");
}

TEST_F(LoadMapsTest, WholeMapChecksAsATable) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;  // active, units, size (type by order: Y, G, G)
        int paxSeats, attendants, copilot, maxPayload;
        const char* answers;
        std::vector<std::string> boxes;
        int accepted;
        int maxAfter;
    };
    const char* const precision =
        "Load Map Error | If you define any precision (type not blank) slots you must define all active slots as "
        "precise.";
    // For 100 seats the cargo must hold 100 * 40 = 4000 lb, so 3900 is refused. The smallest
    // payload is 100 * (170 + 50) = 22000 for the cabin, plus six crew at 170, that is the pilot,
    // one copilot and four attendants: 22000 + 1020 = 23020.
    const Case cases[] = {
        {"an active slot without units", {{1, 10, 170}, {1, 1, 500}, {1, 0, 0}}, 10, 0, 0, 0, "", {precision}, 0, 0},
        {"cargo too small for 100 seats", {{1, 100, 170}, {1, 1, 3900}}, 100, 0, 0, 0, "",
         {"Load Map Error | Cargo capacity must at least allow for an average 40 pounds of baggage per PAX when fully "
          "loaded for this size of aircraft."},
         0, 0},
        {"the minimum payload for crew and a full cabin", {{1, 100, 170}, {1, 1, 5000}}, 100, 4, 1, 20000, "yes",
         {"Load Map Error | You have defined a Max Payload that cannot account for crew and a full PAX load together "
          "with an max 50 lbs of baggage per PAX for this size of aircraft.\nThe minimum Max Payload is 23020 lbs.  "
          "Adjust Max Payload??"},
         1, 23020},
        {"No to the minimum refuses", {{1, 100, 170}, {1, 1, 5000}}, 100, 4, 1, 20000, "no",
         {"Load Map Error | You have defined a Max Payload that cannot account for crew and a full PAX load together "
          "with an max 50 lbs of baggage per PAX for this size of aircraft.\nThe minimum Max Payload is 23020 lbs.  "
          "Adjust Max Payload??"},
         0, 20000},
        {"the seat count is offered for correction", {{1, 10, 170}, {1, 1, 500}}, 8, 0, 0, 0, "yes",
         {"Load Map Error | You have defined 10 seats on the stations but your override says you have 8 "
          "seats.\nSelect 'Yes' to auto-correct this."},
         1, 0},
    };
    const char* const types[3] = {"Y", "G", "G"};
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Mapping.Pounds_Per_PAX = 170;
        Mapping.PAXSeats = c.paxSeats;
        Mapping.Attendants = c.attendants;
        // The maximum is cleared in the map and typed into its field below, so a value found
        // afterwards came through the page.
        Mapping.Max_Payload = 0;
        Mapping.AC_Stations = static_cast<int>(c.rows.size());
        Plane.PlaneCopilot = c.copilot;
        Plane.PlaneExtraCockpitCrew = 0;
        for (size_t r = 0; r < c.rows.size(); ++r)
            Row(static_cast<int>(r), c.rows[r][0] != 0, 1, c.rows[r][1] * c.rows[r][2], types[r], c.rows[r][1],
                c.rows[r][2]);
        if (c.maxPayload) Type(1056, std::to_string(c.maxPayload));
        win::ClearDialogLog();
        win::PushAnswers(c.answers);
        EXPECT_EQ(CollectLoadMapChecks(page), c.accepted) << c.what;
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
        // A refused map is not compared, so maxAfter has no effect in those cases.
        if (c.accepted) {
            EXPECT_EQ(Mapping.Max_Payload, c.maxAfter) << c.what;
        }
        win::DestroyWindow(page);
        page = nullptr;
    }
    // Still the state left by the last case: Yes replaced the 8 seats of the override with the 10
    // found on the stations.
    EXPECT_EQ(Mapping.PAXSeats, 10);
}

TEST_F(LoadMapsTest, StationDefinitionChecksAsATable) {
    struct Case {
        std::vector<int> acStations;
        int count;
        const char* box;  // nullptr: sound
    };
    // The index is the slot and the number the aircraft station it feeds. In 0, 2, 1 the second
    // slot jumps ahead to station 2. Two slots may share a station, so 0, 0, 2 is faulted only for
    // leaving 1 unmapped. With a count of 2 the valid stations are 0 and 1, and "2/2" names the
    // slot and its value.
    const Case cases[] = {
        {{0, 2, 1}, 3, "Load Station Definition Error | Mis-ordered A/C stations: 2 "},
        {{0, 0, 2}, 3, "Load Station Definition Error | These A/C stations are unmapped: 1 "},
        {{0, 1, 2}, 2, "Load Station Definition Error | These A/C stations have bad values: 2/2 "},
        {{0, 1, 2}, 3, nullptr},
    };
    for (const Case& c : cases) {
        ClearLoadMap();
        win::ClearDialogLog();
        Mapping.AC_Stations = c.count;
        for (size_t i = 0; i < c.acStations.size(); ++i) {
            MapSlot(static_cast<int>(i)).Declared = 1;
            MapSlot(static_cast<int>(i)).AcStation = c.acStations[i];
        }
        EXPECT_EQ(CheckStationDefinitions(), c.box ? 0 : 1) << c.acStations[1];
        const std::vector<std::string> want = c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{};
        EXPECT_EQ(Boxes(), want);
    }
    // Every page slot active and mapped one to one: the walk stays inside the table.
    ClearLoadMap();
    // Only Declared is set here; the one-to-one station numbers are those that ClearLoadMap leaves
    // in the slots.
    for (int i = 0; i < MapPageSlotCount; ++i) MapSlot(i).Declared = 1;
    Mapping.AC_Stations = MapPageSlotCount;
    EXPECT_EQ(CheckStationDefinitions(), 1);
}

// The static load is 2 * 200 + 1 * 300 = 700. Fixed weight is not loaded by priority, so the 5 in
// row 0 is set to 0 with a notice; row 1 already has 0 and causes none.
TEST_F(LoadMapsTest, ComputeSumsTheStaticLoad) {
    Open();
    ClearLoadMap();
    Mapping.AC_Stations = 2;
    Row(0, true, 5, 400, "C", 2, 200);
    Row(1, true, 0, 300, "C", 1, 300);
    win::ClearDialogLog();
    Click(1258);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Notice | Station #0 has had its priority set to '0' as this station "
                                                "serves a static load."});
    EXPECT_EQ(Mapping.EmptyPayload, 700);
    EXPECT_EQ(Text(1011), "700");
    EXPECT_EQ(MapSlot(0).Priority, 0);
    EXPECT_EQ(Text(1389), "Total A/C Stations: 2");
    // A maximum above the station totals comes down to them.
    Mapping.Max_Payload = 900;
    Type(1056, "900");
    win::ClearDialogLog();
    ReconcileStations(page, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Reconciliation | Station Totals (700 lbs) are smaller than the "
                                                "specified Max Payload (900 lbs).\nRevising Max Payload to match."});
    EXPECT_EQ(Mapping.Max_Payload, 700);
}

// ---------------------------------------------------------------- page

TEST_F(LoadMapsTest, SaveChecksTheHeaderAsATable) {
    struct Case {
        std::vector<std::pair<int, const char*>> typed;
        const char* box;
    };
    // Each case starts from a header that would be accepted and spoils one field, with the numbers
    // just one past their limits. A file name of blanks counts as empty.
    const Case cases[] = {
        {{{1018, "  "}}, "Aircraft Definition Error | You must supply a filename to save"},
        {{{1019, ""}}, "Aircraft Definition Error | You must supply an aircraft type code"},
        {{{1010, ""}}, "Aircraft Definition Error | You must supply a name for this map"},
        {{{1011, "50001"}}, "Aircraft Definition Error | 'Non-Revenue Payload' must be between 0 and 50,000 pounds"},
        {{{1256, "33"}}, "Aircraft Definition Error | 'Cabin Crew' must be between 0 and 32"},
        {{{1255, "801"}}, "Aircraft Definition Error | 'Passenger Seats' must be between 0 and 800"},
        {{{1257, "121"}}, "Aircraft Definition Error | 'Jumpseats' must be between 0 and 120"},
        {{{1357, "31"}}, "Aircraft Definition Error | 'Exit Speed' must be between 1 and 30"},
        {{{1058, "7"}}, "Aircraft Definition Error | 'PAX Exitmap 3' must be between -6 and 6"},
        {{{1061, "-7"}}, "Aircraft Definition Error | 'Cargo Exitmap 2' must be between -6 and 6"},
    };
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Header("B738");
        for (const auto& t : c.typed) Type(t.first, t.second);
        win::ClearDialogLog();
        Click(1088);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        EXPECT_FALSE(Exists(Maps + "B738.cfg")) << c.box;
        win::DestroyWindow(page);
        page = nullptr;
    }
}

// The registration is joined to the file name, B738 and ABC giving B738_ABC, and its field is then
// locked. A second save must recognise the joined name and not add the registration again.
TEST_F(LoadMapsTest, StoreAddsTheRegistrationOnce) {
    Open();
    ClearLoadMap();
    Header("B738", "ABC");
    Click(1088);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Success | Map successfully saved"});
    EXPECT_TRUE(Exists(Maps + "B738_ABC.cfg"));
    EXPECT_FALSE(Enabled(1030));
    EXPECT_NE(ReadText(Maps + "B738_ABC.cfg").find("Reg=ABC\n"), std::string::npos);
    // With the first file gone, its return proves that the second save wrote to the same name and
    // did not just find the old one.
    std::filesystem::remove(Host(Maps + "B738_ABC.cfg"));
    Click(1088);
    EXPECT_TRUE(Exists(Maps + "B738_ABC.cfg"));
    EXPECT_FALSE(Exists(Maps + "B738_ABC_ABC.cfg"));
    // Counts everything in the maps folder, so a second file under any other name would show.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host(Maps)), std::filesystem::directory_iterator()), 1);
}

TEST_F(LoadMapsTest, ExitSpeedAndConfigurationAsATable) {
    struct Case {
        const char* speed;
        bool pax, cargo;
        int seconds;  // Exit_Speed_Seconds afterwards (12 before)
        int config;
    };
    // A speed of 4 or an empty field leaves the earlier 12 seconds in place, while 5 and 9 are
    // taken over. Passengers alone give configuration 2, cargo alone 1, and both or neither give
    // 0.
    const Case cases[] = {
        {"4", true, false, 12, 2}, {"5", false, true, 5, 1}, {"", true, true, 12, 0}, {"9", false, false, 9, 0},
    };
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Mapping.Exit_Speed_Seconds = 12;
        Header("B738");
        Type(1357, c.speed);
        SetCheck(1253, c.pax);
        SetCheck(1254, c.cargo);
        // CollectLoadMap returns 0 for success, the reverse of ValidateLoadMap and
        // CollectLoadMapChecks, which return 1 when they accept.
        ASSERT_EQ(CollectLoadMap(page), 0) << c.speed;
        EXPECT_EQ(Mapping.Exit_Speed_Seconds, c.seconds) << c.speed;
        EXPECT_EQ(Mapping.Config, c.config) << c.speed;
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(LoadMapsTest, ExitMappingRoundTripsThroughTheFields) {
    Open();
    ClearLoadMap();
    Header("B738");
    Type(1036, "2");
    Type(1060, "-3");
    Type(1066, "5");
    ASSERT_EQ(CollectLoadMap(page), 0);
    EXPECT_EQ(Exits.AreExitmapsValid, 1);
    // Writes the stored values back into the fields, so the texts read below come from the
    // collected data and not from what was typed. Fields left alone come back as 0, and the empty
    // exit speed as 4.
    ShowExitMapping(page);
    EXPECT_EQ(Text(1036), "2");
    EXPECT_EQ(Text(1057), "0");
    EXPECT_EQ(Text(1060), "-3");
    EXPECT_EQ(Text(1066), "5");
    EXPECT_EQ(Text(1357), "4");
    Click(1088);
    const std::string file = ReadText(Maps + "B738.cfg");
    EXPECT_NE(file.find("Pax_Exitmap=2,0,0,0\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Cargo_Exitmap=-3,0,0,0\n"), std::string::npos) << file;
}

// Each click moves ten slots, so 31 of the 40 reach 310, the last start that still fills ten rows
// up to slot 319. The other nine must change nothing.
TEST_F(LoadMapsTest, PagingStopsAtTheLastTen) {
    Open();
    ClearLoadMap();
    EXPECT_FALSE(Enabled(1273));
    for (int i = 0; i < 40; ++i) Click(1272);
    EXPECT_EQ(LoadMapsPage.FirstSlot, 310);
    EXPECT_FALSE(Enabled(1272));
    EXPECT_TRUE(Enabled(1273));
    // The slot number is the caption of the row's check box, so it shows which slots the page has
    // on view.
    EXPECT_EQ(Text(MapRow(9).Active), "319");
    Click(1273);
    EXPECT_EQ(LoadMapsPage.FirstSlot, 300);
    EXPECT_TRUE(Enabled(1272));
    // A refused row keeps the page where it is.
    Row(0, false, 0, 0, "G", 0, 0);
    // Paging first checks the rows on view, since they are about to be replaced. The cargo type on
    // an inactive station fails that check, and the box names slot 300, not row 0.
    Click(1273);
    EXPECT_EQ(LoadMapsPage.FirstSlot, 300);
    EXPECT_EQ(Boxes().back(), "Load Map Error | Stn #300: A type code was placed on an inactive station");
}

TEST_F(LoadMapsTest, ClearKeepsTheVisibleSlotsAndThePaging) {
    Open();
    ClearLoadMap();
    Click(1272);
    ASSERT_EQ(LoadMapsPage.FirstSlot, 10);
    // The map is emptied but the view stays where it was: row 0 still stands for slot 10 and both
    // paging buttons stay usable.
    Click(1251);
    EXPECT_EQ(LoadMapsPage.FirstSlot, 10);
    EXPECT_TRUE(Enabled(1273));
    EXPECT_TRUE(Enabled(1272));
    EXPECT_EQ(Text(MapRow(0).Active), "10");
    EXPECT_EQ(Text(MapRow(0).Description), "");
}

TEST_F(LoadMapsTest, RefusedWriteKeepsThePageChanged) {
    Open();
    ClearLoadMap();
    Header("B738");
    Type(1056, "0");  // an edit that marks the page
    ASSERT_EQ(LoadMapsPage.Changed, 1);
    // Without its folder the map file cannot be written. The page must then stay marked as
    // changed, or the next apply would skip it and the edits would be lost.
    std::filesystem::remove_all(Host(Maps));
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(HasBox("Failure | Map was not successfully saved"));
    EXPECT_EQ(LoadMapsPage.Changed, 1);
    // The next apply stores it.
    MakeDir(Maps);
    win::ClearDialogLog();
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(HasBox("Success | Map successfully saved"));
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    EXPECT_TRUE(Exists(Maps + "B738.cfg"));
}

TEST_F(LoadMapsTest, ApplyStoresOnlyAChangedPage) {
    Open();
    ClearLoadMap();
    Header("B738");
    Click(1229);  // Center 1 marks nothing
    // Typing the header does not mark the page either, so this apply finds nothing to store
    // although the map would be valid.
    Notify(win::PSN_APPLY);
    EXPECT_FALSE(Exists(Maps + "B738.cfg"));
    // A refusal holds the sheet open on the page.
    Type(1056, "1");
    // Below the allowed 0 to 50,000. The edit before it is needed, because an unchanged page is
    // not checked on apply; the refusal comes back as PSNRET_INVALID.
    Type(1011, "-1");
    Notify(win::PSN_APPLY);
    EXPECT_EQ(win::GetWindowLongPtr(page, win::DWLP_MSGRESULT), win::PSNRET_INVALID);
    EXPECT_FALSE(Exists(Maps + "B738.cfg"));
}

TEST_F(LoadMapsTest, StoringWarnsOfSlotsTheProductDoesNotLoad) {
    Open();
    ClearLoadMap();
    Header("B738");
    MapSlot(0).Declared = MapSlot(165).Declared = 1;
    Mapping.AC_Stations = 1;
    // Only station 0 exists here, so slot 165 is pointed at it to get past the station checks.
    // What remains is the warning, which does not stop the save.
    MapSlot(165).AcStation = 0;
    Click(1088);
    EXPECT_TRUE(HasBox("Load Map Warning | 1 active station(s) from Stn #165 on are beyond the 160 stations the "
                       "product loads.\nThey are not stored in the load map file."));
    EXPECT_TRUE(HasBox("Success | Map successfully saved"));
}

// Station numbers start at 1 in the file and at 0 in the table, so Station=1 appears in row 0. The
// LeftMain line ticks check box 1231 and puts its 2 into field 1242.
TEST_F(LoadMapsTest, LoadShowsAStoredMapAndRefusesAnother) {
    WriteMap("DH8D.cfg", "Type=DH8D\nName=Dash 8\nConfig=Passenger\nPAXSeats=2\nAC_Stations=2\nTank=LeftMain,2\n"
                         "Station=1,1,340,Front\nLoad=1,Y,2,170,Seat,0\nStation=2,1,500,Hold\nLoad=2,G,1,500,Bags,1\n"
                         "Max_Payload=840\n");
    WriteMap("junk.cfg", "nothing here\n");
    Open();
    win::PushAnswer("file:" + Maps + "DH8D.cfg");
    Click(1087);
    EXPECT_EQ(Text(1018), "DH8D");
    EXPECT_EQ(Text(1019), "DH8D");
    EXPECT_EQ(Text(1010), "Dash 8");
    EXPECT_EQ(Text(MapRow(0).Description), "Front");
    EXPECT_EQ(Text(MapRow(1).Units), "1");
    EXPECT_EQ(win::IsDlgButtonChecked(page, 1231), static_cast<unsigned>(win::BST_CHECKED));
    EXPECT_EQ(Text(1242), "2");
    EXPECT_TRUE(Enabled(1088));
    EXPECT_FALSE(Enabled(1030));
    // Loading fills the fields by program, and that must not count as an edit, or closing the
    // sheet would ask to save a map nobody touched.
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    win::ClearDialogLog();
    win::PushAnswer("file:" + Maps + "junk.cfg");
    Click(1087);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error | That Load Map is not in a valid format"});
    // The refused file does not leave the earlier map on view; the page is emptied.
    EXPECT_EQ(Text(1018), "");
}

TEST_F(LoadMapsTest, ImportButtonFillsThePage) {
    WriteText(SimAc + "B738\\aircraft.cfg", Chart("aircraft.cfg"));
    AddFleet("B738");
    Open();
    // The modal dialog closes unanswered: nothing imported, the page still filled.
    Click(1252);
    EXPECT_EQ(LoadMapsPage.ImportOpen, 0);
    // The button marks the page even when nothing was imported.
    EXPECT_EQ(LoadMapsPage.Changed, 1);
    EXPECT_TRUE(Enabled(1088));
    EXPECT_EQ(Text(1389), "Total A/C Stations: 0");
}

TEST_F(LoadMapsTest, ImportButtonImportsTheAircraftChosenInTheModalDialog) {
    WriteText(SimAc + "B738\\aircraft.cfg", Chart("aircraft.cfg"));
    AddFleet("A320");
    AddFleet("B738");
    Open();
    std::string why;
    // The A320 was added first, so #1, counted from 0, is the B738; control 1 is the OK button.
    ASSERT_TRUE(win::AddUiScript("dialog 156; select 1000 #1; click 1", true, 1, &why)) << why;
    Click(1252);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    win::ResetUiScript();
    EXPECT_EQ(LoadMapsPage.ImportOpen, 0);
    EXPECT_EQ(Text(1018), "B738");
    EXPECT_EQ(Text(1010), "B738");
    EXPECT_EQ(Text(1019), "B738");
    EXPECT_EQ(Text(MapRow(0).Description), "Captain");
    EXPECT_EQ(Text(1389), "Total A/C Stations: 5");
    EXPECT_EQ(LoadMapsPage.Changed, 1);
    EXPECT_TRUE(Enabled(1030));
    // The imported map is stored as it stands.
    win::ClearDialogLog();
    Click(1088);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Success | Map successfully saved"});
    // Slot 0 is written as station 1 with priority 1 and limit 0. The chart's 170 lb is not a
    // limit and stays in the page's Values.
    EXPECT_NE(ReadText(Maps + "B738.cfg").find("Station=1,1,0,Captain\n"), std::string::npos);
}

// A map without AC_Stations gets its count from the chart of the fleet aircraft that matches the
// file name, here 5. The second load shows that a count in the file wins over the chart.
TEST_F(LoadMapsTest, LoadCountsTheChartStationsOfAMapWithoutACount) {
    WriteText(SimAc + "B738\\aircraft.cfg", Chart("aircraft.cfg"));
    AddFleet("B738");
    WriteMap("B738.cfg", "Type=B738\nName=Boeing\nStation=1,1,170,Pilot\n");
    Open();
    win::PushAnswer("file:" + Maps + "B738.cfg");
    Click(1087);
    EXPECT_EQ(Mapping.AC_Stations, 5);
    EXPECT_TRUE(Logged("CHART AC STATIONS: 5"));
    // A map that gives its count keeps it.
    WriteMap("B738.cfg", "Type=B738\nName=Boeing\nAC_Stations=2\nStation=1,1,170,Pilot\n");
    win::PushAnswer("file:" + Maps + "B738.cfg");
    Click(1087);
    EXPECT_EQ(Mapping.AC_Stations, 2);
}

TEST_F(LoadMapsTest, CancelAsksBeforeStoringAsATable) {
    struct Case {
        const char* answer;
        bool mapsFolder;
        std::vector<std::string> boxes;
        bool stored;
    };
    const std::string ask = "Confirm | Save changes to Load Map?";
    const Case cases[] = {
        {"no", true, {ask}, false},
        {"yes", true, {ask}, true},
        {"yes", false, {ask, "Failure | Map was not successfully saved"}, false},
    };
    for (const Case& c : cases) {
        Open();
        ClearLoadMap();
        Header("B738");
        // This edit marks the page as changed, which gives the cancel something to ask about.
        Type(1056, "0");
        if (!c.mapsFolder) std::filesystem::remove_all(Host(Maps));
        win::ClearDialogLog();
        win::PushAnswer(c.answer);
        Notify(win::PSN_RESET);
        EXPECT_EQ(Boxes(), c.boxes) << c.answer;
        EXPECT_EQ(Exists(Maps + "B738.cfg"), c.stored) << c.answer;
        // The third case has removed the folder and the second has left a file in it, so it is
        // built afresh for each case. remove_all does not fail on a missing folder.
        std::filesystem::remove_all(Host(Maps));
        MakeDir(Maps);
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(LoadMapsTest, SaveAsWritesTheChosenFileOnce) {
    MakeDir(Root + "Elsewhere");
    Open();
    ClearLoadMap();
    Header("B738");
    win::PushAnswer("file:" + Root + "Elsewhere\\Mine.cfg");
    Click(1089);
    EXPECT_TRUE(Exists(Root + "Elsewhere\\Mine.cfg"));
    EXPECT_FALSE(Exists(Maps + "B738.cfg"));
    // The chosen path serves one write only. Were it kept, the plain Save at the end would go to
    // the other folder again and not to the maps folder.
    EXPECT_STREQ(LoadMapsPage.StorePath, "");
    // Cancelled: nothing written.
    std::filesystem::remove(Host(Root + "Elsewhere\\Mine.cfg"));
    win::PushAnswer("cancel");
    Click(1089);
    EXPECT_FALSE(Exists(Root + "Elsewhere\\Mine.cfg"));
    // The next Save goes to the maps folder again.
    Click(1088);
    EXPECT_TRUE(Exists(Maps + "B738.cfg"));
}

TEST_F(LoadMapsTest, LoadCancelledLeavesNothingToStore) {
    Open();
    ClearLoadMap();
    Header("B738");
    Type(1056, "0");  // an edit: the page is changed
    // Cancelling the file chooser still empties the page, so the edit is gone and the changed mark
    // has to go with it. Otherwise the apply below would try to store a page without a file name
    // and hold the sheet open.
    win::PushAnswer("cancel");
    Click(1087);
    EXPECT_EQ(LoadMapsPage.Changed, 0);
    EXPECT_EQ(Text(1018), "");
    // The emptied page is not stored, and the sheet closes without a refusal.
    win::ClearDialogLog();
    Notify(win::PSN_APPLY);
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    EXPECT_EQ(win::GetWindowLongPtr(page, win::DWLP_MSGRESULT), win::PSNRET_NOERROR);
}

TEST_F(LoadMapsTest, HugeNumbersOfAMapFileStayInRange) {
    // Constant stations of 100,000 units of 100,000 lb each.
    std::string map = "Type=B738\nName=Big\nAC_Stations=160\n";
    for (int i = 1; i <= 160; ++i)
        map += "Station=" + std::to_string(i) + ",0,0,S\nLoad=" + std::to_string(i) + ",C,100000,100000,Big\n";
    WriteMap("BIG.cfg", map);
    Open();
    win::PushAnswer("file:" + Maps + "BIG.cfg");
    Click(1087);
    // The true load is 100,000 * 100,000 = 10,000,000,000 lb, beyond a 32-bit int, so the shown
    // value stops at eight nines. The totals below stop at seven.
    EXPECT_EQ(Text(MapRow(0).Value), "99999999");
    // Copies the big station into the slots beyond those a map file fills, so the sum runs over
    // the whole page table.
    for (int i = StationSlotCount; i < MapPageSlotCount; ++i) MapSlot(i) = MapSlot(0);
    ReconcileStations(page, 1);
    EXPECT_EQ(Mapping.EmptyPayload, 9999999);
    EXPECT_EQ(Mapping.Max_Payload, 9999999);
    // The whole-map sums: 120 seat slots of 20 million seats, 30 cargo slots.
    ClearLoadMap();
    // The 120 seat slots come to 2,400,000,000 seats, more than a 32-bit int holds; a sum that
    // wrapped to a negative number would slip past the baggage check. The first ten slots stay
    // empty because they are the ones on view.
    for (int i = 10; i < 160; ++i) {
        StationSlot& s = MapSlot(i);
        s.Declared = 1;
        s.LoadClass = i < 130 ? 'Y' : 'G';
        s.Units = i < 130 ? 20000000 : 100000;
        s.UnitWeight = i < 130 ? 170 : 100000;
    }
    // The fields still show the first ten stations of BIG.cfg. Without this refresh the checks
    // would read them back into the cleared map.
    FillStationList(page, 0);
    win::ClearDialogLog();
    EXPECT_EQ(CollectLoadMapChecks(page), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Load Map Error | Cargo capacity must at least allow for an average 15 "
                                                "pounds of baggage per PAX when fully loaded for this size of "
                                                "aircraft."});
}

TEST_F(LoadMapsTest, OnlyTheFirstVisibleRowHasItsNameAndDescriptionTrimmed) {
    Open();
    ClearLoadMap();
    for (int r = 0; r < 2; ++r) {
        // An inactive row with no type, units or limit passes the row checks, so the call accepts
        // the map and only the text handling is tested.
        Row(r, false, 0, 0, "", 0, 0);
        Type(MapRow(r).Name, " Fwd\t");
        Type(MapRow(r).Description, "\t Forward hold ");
    }
    ASSERT_EQ(ValidateLoadMap(page), 1);
    EXPECT_STREQ(MapSlot(0).StationCode, "Fwd");
    EXPECT_STREQ(MapSlot(0).StationName, "Forward hold");
    // The second row keeps its blanks and tabs exactly as typed. Note the crossing of names: the
    // row's Name field fills StationCode and its Description field fills StationName.
    EXPECT_STREQ(MapSlot(1).StationCode, " Fwd\t");
    EXPECT_STREQ(MapSlot(1).StationName, "\t Forward hold ");
}
