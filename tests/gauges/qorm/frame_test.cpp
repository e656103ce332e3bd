// The communicator's "ACARS" gauge: the first update, the drawing of the
// screen with its colours and number, the lamps, the click zones.
#include <string>

#include "engine/device/pages.h"
#include "gauges/qorm/acars.h"
#include "gauges/qorm/keys.h"
#include "gauges/qorm/screen.h"
#include "gauges/vexub/gauge_env.h"

namespace {

// Runs the gauge's callback and drawing against recorded surfaces instead of a real panel. SetUp
// installs the elements and sends one update, which loads the configuration, resets the device and
// creates the font, so a test begins with a gauge that is ready to draw. Tests then fill the item
// list by Show, or set key flags, and read back the texts and image flags of the elements.
// TearDown kills the elements before the gauge's state is reset.
class CommGaugeTest : public GaugeEnv {
protected:
    // Belongs to the gauge's element list and is usable from the install in SetUp to the kill in
    // TearDown.
    panel::ElementHeader* screen = nullptr;

    void SetUp() override {
        GaugeEnv::SetUp();
        qorm::ResetCommGauge();
        qorm::ResetCommunicator();
        // Opened ahead of the first update, because that update writes the log lines the first
        // test looks for.
        OpenLog();
        panel::ElementListInstall(qorm::AcarsElement(0), nullptr);
        screen = qorm::AcarsElement(1);
        // Drawn and the number test read the bitmap through this surface, so nothing can be
        // checked without it.
        ASSERT_NE(screen->surface, nullptr);
        ACARS_g_c(&AcarsGaugeHeader, panel::PANEL_SERVICE_PRE_UPDATE, 0);
    }
    void TearDown() override {
        panel::ElementListKill(qorm::AcarsElement(0));
        qorm::ResetCommGauge();
        GaugeEnv::TearDown();
    }
    // Column and mode are set alike, which is the form of an item with a fixed column; centred
    // items carry -1 as mode.
    static DisplayItem Item(int row, int column, int colour, const char* text) {
        DisplayItem d{};
        d.row = row;
        d.column = d.mode = column;
        d.colour = colour;
        scpy(d.text, sizeof d.text, text);
        return d;
    }
    // Fills the list directly, bypassing the page engine, so a test can use colours and numbers no
    // page would give. The dirty flag is raised before the draw, and the draw takes it back to 0.
    void Show(std::initializer_list<DisplayItem> items, int number) {
        qorm::CommScreen.count = 0;
        qorm::ScreenNumber = number;
        for (const DisplayItem& i : items) qorm::CommScreen.items[qorm::CommScreen.count++] = i;
        qorm::ScreenDirtyFlag = 1;
        qorm::CommScreenDraw();
    }
    // The texts on the screen element, with their colours.
    const win::TextRecord* Drawn(const std::string& text) const {
        const win::Surface* s = win::SurfaceOfBitmap(static_cast<win::HBITMAP>(screen->surface->bitmap));
        if (!s) return nullptr;
        for (const win::TextRecord& t : s->texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    bool Hidden(int element) const { return qorm::AcarsElement(element)->imageFlags & panel::IMAGE_HIDDEN; }
};

TEST_F(CommGaugeTest, FirstUpdateLoadsAndShowsTheStartPage) {
    // The update already ran in SetUp; this test looks only at what it left behind.
    EXPECT_EQ(qorm::CommGauge.Loaded, 1);
    EXPECT_TRUE(Logged("LoadCfg() = "));
    EXPECT_TRUE(Logged("ACARS reset - 1"));
    EXPECT_TRUE(Logged("Font Created (Courier New) hgt "));
    EXPECT_EQ(Pages.PageId, -1);
    EXPECT_EQ(qorm::CommGauge.LastWidth, 244);
    EXPECT_EQ(qorm::CommGauge.LastHeight, 170);
    EXPECT_GT(qorm::CommGauge.CellHeight, 0);
    EXPECT_GT(qorm::CommGauge.CellWidth, 0);
}

TEST_F(CommGaugeTest, ItemsAreDrawnInTheirColoursAtTheirCells) {
    qorm::CommPower = 1;
    Show({Item(0, 0, 0, "GREEN"), Item(1, 2, 1, "WHITE"), Item(2, 0, 2, "BLUE"), Item(3, 0, 3, "RED"),
          Item(4, 0, 4, "GREY"), Item(5, 0, 5, "CYAN"), Item(6, 0, 6, "YELLOW"), Item(7, 0, 9, "OTHER"),
          Item(8, 0, -1, "HIDDEN")},
         10);
    struct Case {
        const char* text;
        // A COLORREF is 0x00BBGGRR, with blue in the high byte: BLUE is 0xDC6060 and RED 0x2828DC.
        // An unknown colour such as 9 falls back to the green of 0.
        win::COLORREF colour;
    } cases[] = {{"GREEN", 0x28DC28}, {"WHITE", 0xDCDCDC}, {"BLUE", 0xDC6060}, {"RED", 0x2828DC},
                 {"GREY", 0x5A5A5A},  {"CYAN", 0xDCDC00},  {"YELLOW", 0x60DCDC}, {"OTHER", 0x28DC28}};
    for (const Case& c : cases) {
        const win::TextRecord* t = Drawn(c.text);
        ASSERT_NE(t, nullptr) << c.text;
        EXPECT_EQ(t->color, c.colour) << c.text;
    }
    // A negative colour keeps an item in the list but off the screen, which is how a cleared line
    // vanishes.
    EXPECT_EQ(Drawn("HIDDEN"), nullptr);
    const win::TextRecord* white = Drawn("WHITE");
    // Each cell starts one pixel in: column 2 is at twice the cell width plus 1, row 1 at one cell
    // height plus 1.
    EXPECT_EQ(white->left, 2 * qorm::CommGauge.CellWidth + 1);
    EXPECT_EQ(white->top, 1 * qorm::CommGauge.CellHeight + 1);
    EXPECT_EQ(qorm::ScreenDirtyFlag, 0);
    // The panel repaints an element when this flag is off, so a draw that left it set would not be
    // seen.
    EXPECT_EQ(screen->imageFlags & panel::IMAGE_ON_SCREEN, 0u);
}

TEST_F(CommGaugeTest, ScreenNumberShowsOnlyFrom0To77WithThePowerOn) {
    struct Case {
        int number;
        int power;
        const char* shown;   // nullptr: no number
    } cases[] = {{0, 1, "00"}, {7, 1, "07"}, {77, 1, "77"}, {78, 1, nullptr},
                 {99, 1, nullptr}, {-1, 1, nullptr}, {-3, 1, nullptr}, {10, 0, nullptr}};
    for (const Case& c : cases) {
        qorm::CommPower = c.power;
        Show({Item(5, 0, 0, "x")}, c.number);
        const win::TextRecord* t = c.shown ? Drawn(c.shown) : nullptr;
        if (c.shown) {
            ASSERT_NE(t, nullptr) << c.number;
            // The two digits fill columns 38 and 39, the last of the 40, in row 0.
            EXPECT_EQ(t->left, 38 * qorm::CommGauge.CellWidth + 1);
            EXPECT_EQ(t->top, 1);
        }
        const win::Surface* s = win::SurfaceOfBitmap(static_cast<win::HBITMAP>(screen->surface->bitmap));
        int texts = 0;
        // Counts all texts but the item "x", so a number drawn in another form, such as "78" or
        // "-1", would be noticed too.
        for (const win::TextRecord& r : s->texts) texts += r.text != "x";
        EXPECT_EQ(texts, c.shown ? 1 : 0) << c.number << " " << c.power;
    }
}

TEST_F(CommGaugeTest, LampsFollowTheKeyEnablesAndTheCapture) {
    qorm::CommPower = 1;
    // The arguments stand for F1 to F11 in order, so F1, F9 and F11 are on. The element of F1 to
    // F10 is the key number plus 2, F9 being 11, while F11 has element 2.
    SetLskEnables(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    qorm::CommLamps();
    // The lamps take the change flag down once they are set; it must be raised again before they
    // follow another change.
    EXPECT_EQ(qorm::KeysChanged, 0);
    EXPECT_FALSE(Hidden(3));    // F1
    EXPECT_TRUE(Hidden(4));     // F2
    EXPECT_FALSE(Hidden(11));   // F9
    EXPECT_TRUE(Hidden(12));    // F10
    EXPECT_FALSE(Hidden(2));    // power
    EXPECT_TRUE(Hidden(13));    // keyboard
    for (int e : {14, 15, 16}) EXPECT_TRUE(Hidden(e)) << e;
    // Without a change the lamps stay as they are.
    qorm::KeyEnableFlags[2] = 1;
    qorm::CommLamps();
    EXPECT_TRUE(Hidden(4));
}

TEST_F(CommGaugeTest, FourteenZonesEachWithItsKey) {
    int children = 0;
    // The table has no stored length: the walk ends at the CLICK_END entry, and only child zones
    // are counted.
    for (const panel::ClickZone* z = qorm::AcarsZones; z->kind != panel::CLICK_END; ++z) children += z->kind == panel::CLICK_CHILD;
    EXPECT_EQ(children, qorm::AcarsZoneCount);
    // A key's zone has the key's number as its index, and 12 is the keyboard. Inserting a zone in
    // between would shift the keys.
    const panel::ClickZone& f1 = qorm::AcarsZones[1];
    EXPECT_EQ(f1.x, 47);
    EXPECT_EQ(f1.y, 220);
    const panel::ClickZone& f11 = qorm::AcarsZones[11];
    EXPECT_EQ(f11.x, 256);
    EXPECT_EQ(f11.y, 220);
    // F11 powers the communicator; F2 then works on the start page.
    qorm::CommPower = 0;
    f11.routine(nullptr, panel::MOUSE_LEFTSINGLE);
    EXPECT_EQ(qorm::CommPower, 1);
    EXPECT_EQ(qorm::KeyEnableFlags[11], 1);
    // The keyboard zone raises the lamps' flag.
    qorm::KeysChanged = 0;
    qorm::AcarsZones[12].routine(nullptr, panel::MOUSE_LEFTSINGLE);
    EXPECT_EQ(qorm::KeysChanged, 1);
}

TEST_F(CommGaugeTest, LivePagesRenderEveryNineteenthUpdate) {
    qorm::CommPower = 1;
    SetPage(-1);
    qorm::RenderPage();
    ASSERT_EQ(qorm::PageRefreshFlag, 1);
    // Starts the count at a known point: 38 updates are then two full rounds of 19.
    qorm::CommGauge.RefreshCycles = 0;
    int renders = 0;
    for (int i = 0; i < 38; ++i) {
        qorm::ScreenDirtyFlag = 0;
        qorm::CountCommRefresh();
        // The flag is lowered before each update, so it adds 1 exactly when that update rendered
        // the page.
        renders += qorm::ScreenDirtyFlag;
    }
    EXPECT_EQ(renders, 2);
    qorm::PageRefreshFlag = 0;
    qorm::ScreenDirtyFlag = 0;
    // Forty updates cover two rounds, so a page that is not live would have been caught rendering.
    for (int i = 0; i < 40; ++i) qorm::CountCommRefresh();
    EXPECT_EQ(qorm::ScreenDirtyFlag, 0);
}

} // namespace
