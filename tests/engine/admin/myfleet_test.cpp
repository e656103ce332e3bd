// Override definitions as the MSFS fleet, and the My Fleet page's moves.
#include "engine/admin/pages.h"
#include "fleet_env.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace {

// The trailing backslash matters, since file names are appended directly to this text.
const std::string Overrides = "C:\\FSX\\Skyhollow\\Aircraft\\Overrides\\";

// Gives each test the same four files on disk: three ending in .cfg, which count as active, and
// one ending in .off, which is inactive. The page tests move files between the two sets and check
// both the list boxes and the file names on disk.
class MyFleetTest : public FleetEnv {
protected:
    win::HWND page = nullptr;

    void SetUp() override {
        FleetEnv::SetUp();
        win::ResetWindows();
        win::ResetUiScript();
        // The page keeps its list in this global, so a move left pending by one test would
        // otherwise show in the next.
        MyFleetList = MyFleetState{};
        Sim.Msfs = 1;
        Override("Folder1_N123.cfg", "Type=B738\nName=Boeing\nReg=N123\nMaxGrossWeight=174000\nEmptyWeight=91000\n"
                                     "EngineType=Jet\n");
        Override("NoName.cfg", "Type=C172\nMaxGrossWeight=2550\nEmptyWeight=1600\n");
        // Breaks both weight rules at once: the gross weight is too low and the empty weight is
        // absent. It has a name, so the page still lists it, with a warning mark.
        Override("Light.cfg", "Type=ULTR\nName=Ultralight\nMaxGrossWeight=400\n");
        // The .off ending keeps this file out of the scanned fleet although its weights would
        // pass.
        Override("Parked.off", "Type=DH8D\nName=Parked Dash\nMaxGrossWeight=64500\nEmptyWeight=39000\n");
    }
    void TearDown() override {
        // The page stays null in the tests that only scan, and it must go before the window tables
        // are reset.
        if (page) win::DestroyWindow(page);
        win::ResetUiScript();
        win::ResetWindows();
        FleetEnv::TearDown();
    }
    void Override(const std::string& name, const std::string& text) { WriteText(Overrides + name, text); }
    // A failed assertion here returns from Open alone, not from the test that called it.
    void Open() {
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1832), nullptr, MyFleetProc);
        ASSERT_NE(page, nullptr);
    }
    // LB_GETTEXT takes no buffer length, so a row's text has to fit the 300 bytes here.
    std::vector<std::string> Rows(int id) const {
        std::vector<std::string> out;
        win::HWND list = win::GetDlgItem(page, id);
        const int n = static_cast<int>(win::SendMessage(list, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[300] = {};
            win::SendMessage(list, win::LB_GETTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Selects as a user would, so that the page hears of it and updates its buttons. Setting the
    // selection by LB_SETCURSEL sends no such notice.
    void Select(int id, int row) { ASSERT_TRUE(win::ControlUserSelect(win::GetDlgItem(page, id), row)); }
    // Sends the command straight to the page, so the handler runs even if the button is disabled.
    // Tests that care about that state ask Enabled separately.
    void Click(int id) {
        win::SendMessage(page, win::WM_COMMAND, win::MAKEWPARAM(static_cast<unsigned>(id), win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(page, id)));
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(page, id)) != 0; }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const win::DialogRecord& r : win::DialogLog()) out.push_back(r.caption + " | " + r.text);
        return out;
    }
};

} // namespace

TEST_F(MyFleetTest, OverrideFilesAreTheMsfsFleet) {
    ScanAllAircraft();
    // Light.cfg fails the weight test and leaves its slot to the next file.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"B738|N123|Boeing N123|Folder1", "C172|||NoName"}));
    const FleetEntry& e = *FleetAt(0);
    // "Jet" reads as 1, while the file with no EngineType line gets 0.
    EXPECT_EQ(e.engineType, 1);
    EXPECT_EQ(e.maxGrossWeight, 174000);
    EXPECT_EQ(e.cfgPath[0], '\0');
    EXPECT_EQ(e.noRegistration, 0);
    EXPECT_EQ(FleetAt(1)->engineType, 0);
    // A gross weight that is present but too low is reported as not set: 400 here and 1999 in the
    // next test fail, while 2550 passes. Each failed weight gets its own log line.
    EXPECT_TRUE(Logged("Override file failure - Light - Max Gross not set."));
    EXPECT_TRUE(Logged("Override file failure - Light - Empty Weight not set."));
    EXPECT_TRUE(std::filesystem::exists(Host("C:\\FSX\\Skyhollow\\Aircraft\\MyAircraft.bin")));
}

TEST_F(MyFleetTest, AtMost256OverridesEnterTheFleet) {
    // Starting at 1000 keeps every number four digits long, so that name order and number order
    // agree for A1000 to A1259.
    for (int i = 0; i < 260; ++i)
        Override("A" + std::to_string(1000 + i) + ".cfg", "Type=T\nName=N\nMaxGrossWeight=5000\nEmptyWeight=3000\n");
    Override("A0000.cfg", "Type=T\nName=Too light\nMaxGrossWeight=1999\nEmptyWeight=3000\n");
    Options.DontDisplayAircraft = 1;
    ScanAllAircraft();
    // In name order; the first file fails the weight test and takes no slot.
    EXPECT_EQ(FleetCount(), 256);
    EXPECT_STREQ(FleetAt(0)->folderName, "A1000");
    // Slot 255 holds 1000 + 255. A1256 to A1259 and the fixture's own files, which sort after
    // them, find no room.
    EXPECT_STREQ(FleetAt(255)->folderName, "A1255");
}

TEST_F(MyFleetTest, PageListsBothSetsWithWarnings) {
    // A pending log write failure is told as the page opens.
    Log.Status = 2;
    Log.FailureCount = 2;
    Open();
    // Cleared once the page is up, so the global log state does not reach later steps.
    Log.Status = 0;
    Log.FailureCount = 0;
    // Stops the test here if no box was shown, as the next line indexes the first one.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], "Skyhollow | The Skyhollow Administrator is reporting this\nWrite Failure condition: 2/  2.");
    // NoName.cfg has no NAME line and is not listed.
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Ultralight [!!!]"}));
    EXPECT_EQ(Rows(1394), (std::vector<std::string>{"Parked Dash"}));
    // Nothing is selected and nothing has moved, so both move buttons, Commit and Cancel are all
    // off.
    for (int id : {1395, 1396, 1397, 1398}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(MyFleetTest, MoveAndBackLeavesNothingPending) {
    Open();
    Select(1393, 0);
    EXPECT_TRUE(Enabled(1395));
    EXPECT_FALSE(Enabled(1396));
    Click(1395);
    EXPECT_EQ(Rows(1394), (std::vector<std::string>{"Boeing", "Parked Dash"}));
    EXPECT_TRUE(Enabled(1397));
    EXPECT_TRUE(Enabled(1398));
    // The move leaves no row selected in the first list, so its button goes off until another row
    // is chosen.
    EXPECT_FALSE(Enabled(1395));
    Select(1394, 0);
    EXPECT_TRUE(Enabled(1396));
    Click(1396);
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Ultralight [!!!]"}));
    // Pending means different from the disk, not touched: once Boeing is back in its own list
    // there is nothing to commit or cancel.
    EXPECT_FALSE(Enabled(1397));
    EXPECT_FALSE(Enabled(1398));
}

TEST_F(MyFleetTest, CommitRenamesOneEachWayAndShowsTheDisk) {
    Open();
    Select(1393, 1);   // Ultralight to go
    Click(1395);
    // The rows follow file names, not titles: Light comes before Parked, so Ultralight is row 0
    // and Parked Dash row 1.
    Select(1394, 1);   // Parked Dash to come (Ultralight now shows first)
    Click(1396);
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Parked Dash"}));
    // Queued before the click because the boxes open while it is being handled. One confirmation
    // plus a detail and a result box for each of two renames makes five answers.
    win::PushAnswers("yes,ok,ok,ok,ok");
    Click(1397);
    EXPECT_TRUE(std::filesystem::exists(Host(Overrides + "Light.off")));
    EXPECT_TRUE(std::filesystem::exists(Host(Overrides + "Parked.cfg")));
    EXPECT_FALSE(std::filesystem::exists(Host(Overrides + "Light.cfg")));
    const std::string o = "C:\\FSX\\Skyhollow\\Aircraft\\Overrides\\";
    // The rename to .off comes before the rename to .cfg, and each result is told before the next
    // rename begins.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Commit Changes? | Aircraft to make Active: 1.\nAircraft to make Inactive: 1.",
                           "Rename Detail | Renaming " + o + "Light.cfg to " + o + "Light.off",
                           "Rename Result | Successful Renaming",
                           "Rename Detail | Renaming " + o + "Parked.off to " + o + "Parked.cfg",
                           "Rename Result | Successful Renaming",
                       }));
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Parked Dash"}));
    EXPECT_EQ(Rows(1394), (std::vector<std::string>{"Ultralight [!!!]"}));
    EXPECT_FALSE(Enabled(1397));
}

TEST_F(MyFleetTest, FailedRenameIsToldAndTheListShowsTheDisk) {
    // Light.cfg now has a namesake in the inactive set, so its rename target is already taken.
    Override("Light.off", "Name=Old Light\nMaxGrossWeight=3000\nEmptyWeight=2000\n");
    Open();
    EXPECT_EQ(Rows(1394), (std::vector<std::string>{"Old Light", "Parked Dash"}));
    Select(1393, 1);
    Click(1395);
    // Three answers cover the confirmation, the detail box and the result box of the single
    // rename.
    win::PushAnswers("yes,ok,ok");
    Click(1397);
    // The other set's file of that name is never overwritten.
    EXPECT_EQ(Boxes().back(), "Rename Result | Failed Renaming");
    EXPECT_TRUE(std::filesystem::exists(Host(Overrides + "Light.cfg")));
    EXPECT_EQ(ReadText(Overrides + "Light.off"), "Name=Old Light\nMaxGrossWeight=3000\nEmptyWeight=2000\n");
    // The list is read from the disk again after a failure too, so the move that failed is
    // dropped, not kept pending.
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Ultralight [!!!]"}));

    // No: nothing changes, and Cancel clears the moves.
    Select(1393, 0);
    Click(1395);
    win::PushAnswers("no");
    Click(1397);
    EXPECT_TRUE(std::filesystem::exists(Host(Overrides + "Folder1_N123.cfg")));
    // Answering No kept the move pending, so it takes Cancel to put Boeing back.
    Click(1398);
    EXPECT_EQ(Rows(1393), (std::vector<std::string>{"Boeing", "Ultralight [!!!]"}));
    EXPECT_FALSE(Enabled(1397));
}
