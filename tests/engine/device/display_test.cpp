/*
 * Checks how the display list is built, cleared and compared, and then how its items reach the
 * screen. The first tests call the list functions and read the shared DisplayList directly,
 * without a window. The later ones draw into a window's device context and read back the texts
 * recorded on its surface. Drawing also needs the display font made and the device switched on
 * beforehand, which the second fixture does after the common reset.
 */
#include <cstring>
#include <string>

#include "device_env.h"
#include "engine/device/display.h"

namespace {

class DisplayTest : public DeviceEnv {};

TEST_F(DisplayTest, ListHoldsSixtyFourItemsAndDropsTheRest) {
    ClearScreen(5);
    // Sixty-five adds overfill the list by one, and i % 14 keeps the rows within 0 to 13. Item 63
    // keeps its text, so the extra item is dropped and does not overwrite the last.
    for (int i = 0; i < 65; ++i) AddDisplayItem(i % 14, 1, 0, std::to_string(i).c_str(), 0);
    EXPECT_EQ(DisplayList.count, 64);
    EXPECT_STREQ(DisplayList.items[63].text, "63");
    EXPECT_EQ(DisplayList.page, 5);
}

TEST_F(DisplayTest, LongTextsAreCutTo39Characters) {
    const std::string long45(45, 'X');
    ClearScreen(0);
    AddDisplayItem(2, 1, 0, long45.c_str(), 0);
    AddDisplayText(3, 4, long45.c_str(), 0);
    EXPECT_EQ(std::string(DisplayList.items[0].text), std::string(39, 'X'));
    EXPECT_EQ(std::string(DisplayList.items[1].text), std::string(39, 'X'));
}

TEST_F(DisplayTest, CentredTextStoresItsStartColumn) {
    ClearScreen(0);
    // A column of -1 asks for centring: the four characters get start column 11, while mode keeps
    // the -1. A column given outright, such as 7, is stored in both fields.
    AddDisplayText(3, -1, "ABCD", 1);
    AddDisplayText(4, 7, "AB", 0);
    EXPECT_EQ(DisplayList.items[0].column, 11);
    EXPECT_EQ(DisplayList.items[0].mode, -1);
    EXPECT_EQ(DisplayList.items[1].column, 7);
    EXPECT_EQ(DisplayList.items[1].mode, 7);
}

TEST_F(DisplayTest, LineSelectTextsGoToTheirRowsAndSides) {
    ClearScreen(0);
    AddLskLabel(1, "<L1");
    AddLskLabel(12, "R6>");
    // Label 1 lands on row 2 with mode 1 (left) and label 12 on row 12 with mode -2 (right).
    // Number 13 is past the last key and adds no item, so the count stays at 2.
    AddLskLabel(13, "none");
    ASSERT_EQ(DisplayList.count, 2);
    EXPECT_EQ(DisplayList.items[0].row, 2);
    EXPECT_EQ(DisplayList.items[0].mode, 1);
    EXPECT_EQ(DisplayList.items[1].row, 12);
    EXPECT_EQ(DisplayList.items[1].mode, -2);
}

TEST_F(DisplayTest, ClearDisplayRowHidesOnlyWhatIsAlreadyThere) {
    ClearScreen(0);
    AddDisplayLine(5, 1, "before");
    AddDisplayLine(6, 1, "other row");
    // Clearing affects the items present at that moment, so a page must clear a row before it
    // writes the new text there.
    ClearDisplayRow(5);
    AddDisplayLine(5, 1, "after");
    EXPECT_EQ(Row(5), "after");
    EXPECT_EQ(Row(6), "other row");
}

TEST_F(DisplayTest, ComparisonCountsDifferingFields) {
    ClearScreen(3);
    AddDisplayItem(2, 1, 0, "SAME", 0);
    SaveDrawnList();
    EXPECT_EQ(CompareDrawnList(), 0);
    DisplayList.items[0].colour = 1;
    DisplayList.items[0].text[0] = 'X';
    // Colour and text count as one difference each, giving 2. A changed page or item count gives
    // 99 instead of a sum.
    EXPECT_EQ(CompareDrawnList(), 2);
    SaveDrawnList();
    DisplayList.page = 4;   // same items, another page
    EXPECT_EQ(CompareDrawnList(), 99);
    DisplayList.page = 3;
    AddDisplayItem(3, 1, 0, "MORE", 0);
    EXPECT_EQ(CompareDrawnList(), 99);
}

TEST_F(DisplayTest, ChecklistReplacesItsRowsAndNotesOverridableLines) {
    const char* lines[] = {"- Doors open", "- Fuel low *", "- Cargo not loaded"};
    for (int i = 0; i < 3; ++i) std::strcpy(LoadingChecklist.lines[i], lines[i]);
    LoadingChecklist.marks[0] = 0;
    LoadingChecklist.marks[1] = 2;
    LoadingChecklist.marks[2] = 0;
    LoadingChecklist.count = 3;
    ClearScreen(21);
    AddDisplayLine(4, 1, "OLD 4");
    AddDisplayLine(6, 1, "KEPT");
    DrawChecklist(4, 2);
    EXPECT_EQ(Row(4), "- Doors open");
    EXPECT_EQ(Row(5), "- Fuel low *");
    EXPECT_EQ(Row(6), "KEPT");
    // The two lines added by hand are items 0 and 1; the old row 4 text is hidden but keeps its
    // slot. The checklist therefore starts at item 2.
    const DisplayItem& first = DisplayList.items[2];
    EXPECT_EQ(first.mode, -1);
    EXPECT_EQ(first.font, 2);
    EXPECT_EQ(first.colour, ColourGreen);
    EXPECT_EQ(ChecklistOverridable, 1);
    // The overridable line is not among the lines drawn.
    DrawChecklist(4, 1);
    EXPECT_EQ(Row(4), "- Doors open");
    EXPECT_EQ(ChecklistOverridable, 0);
}

TEST_F(DisplayTest, SourceLabelNamesWhereTheValueCameFrom) {
    struct Case {
        int fromAircraft, p3d, simVersion;
        const char* label;
    } cases[] = {
        {1, 4, 10, "A/C"}, {0, 4, 10, "P3D"}, {0, 0, 10, "FSX"}, {0, 0, 9, "FS9"}, {0, 0, 0, "FS9"},
    };
    // The cases run in order of precedence: the aircraft flag wins even with P3dVersion 4, a
    // non-zero P3dVersion wins over SimVersion 10, and otherwise SimVersion chooses.
    for (const Case& c : cases) {
        Sim.P3dVersion = c.p3d;
        Sim.SimVersion = c.simVersion;
        SetSourceLabel(c.fromAircraft);
        EXPECT_STREQ(DataSourceLabel, c.label) << c.fromAircraft << " " << c.p3d << " " << c.simVersion;
    }
    SetSourceInop();
    EXPECT_STREQ(DataSourceLabel, "INOP");
}

// Drawing into a plain window's client area; the recorded texts show where
// each item went.
class DrawTest : public DeviceEnv {
protected:
    win::HWND w = nullptr;
    win::HDC dc = nullptr;

    static win::LRESULT Proc(win::HWND h, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
        return win::DefWindowProc(h, m, wp, lp);
    }

    void SetUp() override {
        // The base SetUp comes first because it resets windows and GDI, which would undo a window
        // or font made earlier. The font needs the device context, so it follows GetDC.
        DeviceEnv::SetUp();
        win::WNDCLASS wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "DRAWTEST";
        ASSERT_TRUE(win::RegisterClass(&wc));
        w = win::CreateWindow("DRAWTEST", "", win::WS_OVERLAPPED, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        dc = win::GetDC(w);
        CreateDisplayFont(dc);
        Pages.DeviceOn = 1;
    }
    void TearDown() override {
        win::ReleaseDC(w, dc);
        DeviceEnv::TearDown();
    }
    const win::TextRecord* Drawn(const std::string& text) const {
        // Matches the start of the text, so a long line can be found by its first letters. The
        // pointer goes into the surface's own list, so fetch it after the drawing is done.
        for (const win::TextRecord& t : win::WindowSurface(w)->texts)
            if (t.text.rfind(text, 0) == 0) return &t;
        return nullptr;
    }
};

TEST_F(DrawTest, ModesPlaceTheTextRectangle) {
    // 39 characters of 8 pixels run past the 270 pixels a left text may take.
    const std::string wide(39, 'W');
    DrawDisplayItem(dc, 2, 0, 0, 0, 1, 10, 14, 2, wide.c_str());
    DrawDisplayItem(dc, 4, 0, 0, 0, -2, 10, 14, 2, "RIGHT>");
    DrawDisplayItem(dc, 6, 0, 0, 0, 7, 10, 14, 2, "ODD MODE");
    const win::TextRecord* left = Drawn("WWWW");
    const win::TextRecord* right = Drawn("RIGHT>");
    const win::TextRecord* centred = Drawn("ODD MODE");
    ASSERT_TRUE(left && right && centred);
    EXPECT_EQ(left->left, 55);
    EXPECT_EQ(left->shown.right, 55 + 270);
    EXPECT_EQ(right->right, 314);
    // Mode 7 is drawn as centred across the screen width.
    EXPECT_NEAR((centred->left + centred->right) / 2.0, (55 + 314) / 2.0, 1.0);
    // Row 2 is a large-font row: top = 40 + unit + 2 * cell height.
    EXPECT_EQ(left->top, 40 + 2 + 28);
}

TEST_F(DrawTest, DeviceOffDrawsNothing) {
    ClearScreen(0);
    AddDisplayLine(2, 1, "HIDDEN?");
    Pages.DeviceOn = 0;
    RepaintDisplayList(dc, 1, 10, 14, 2);
    EXPECT_EQ(Drawn("HIDDEN?"), nullptr);
    // The same call draws once DeviceOn is 1 again, so the flag explains the empty result above
    // and not the list.
    Pages.DeviceOn = 1;
    RepaintDisplayList(dc, 1, 10, 14, 2);
    EXPECT_NE(Drawn("HIDDEN?"), nullptr);
}

TEST_F(DrawTest, RepaintSkipsAnUnchangedListAndHiddenItems) {
    ClearScreen(0);
    AddDisplayLine(2, 1, "SHOWN");
    AddDisplayItem(4, 1, 0, "GONE", ColourHidden);
    RepaintDisplayList(dc, 0, 10, 14, 2);
    EXPECT_NE(Drawn("SHOWN"), nullptr);
    EXPECT_EQ(Drawn("GONE"), nullptr);
    EXPECT_EQ(CompareDrawnList(), 0);
    // The first repaint also saved the list as drawn, hence the 0 above. With the recorded texts
    // emptied, a second drawing would show up as a new SHOWN.
    win::WindowSurface(w)->texts.clear();
    RepaintDisplayList(dc, 0, 10, 14, 2);
    EXPECT_EQ(Drawn("SHOWN"), nullptr);
}

TEST_F(DrawTest, RowAndFontSetTheSizeAndTheVerticalPlace) {
    struct Case {
        int row, font;
        int shift;      // units moved down
        bool small;
    } cases[] = {
        {1, 0, 0, true},  {1, 1, 0, true},  {2, 0, 0, false}, {2, 1, 1, true},  {3, 0, 1, true},
        {3, 2, 0, false}, {5, 7, 1, false}, {12, 2, 0, false}, {13, 0, 1, false},
    };
    for (const Case& c : cases) {
        win::WindowSurface(w)->texts.clear();
        DrawDisplayItem(dc, c.row, 0, c.font, 3, 1, 10, 14, 2, "X");
        ASSERT_EQ(win::WindowSurface(w)->texts.size(), 1u) << c.row << "/" << c.font;
        const win::TextRecord& t = win::WindowSurface(w)->texts[0];
        // Row 3 with font 0 gives 40 + 2 + 3 * 14 + 1 * 2 = 86 and the small cell of 11. Font 0
        // lets the row choose the size (rows 1 and 3 small, 2 and 13 large), while font 1 is small
        // and font 2 large on the rows tried here.
        EXPECT_EQ(t.top, 40 + 2 + c.row * 14 + c.shift * 2) << c.row << "/" << c.font;
        EXPECT_EQ(t.cellHeight, c.small ? 11 : 14) << c.row << "/" << c.font;
        EXPECT_EQ(t.color, win::RGB(220, 40, 40));
    }
    win::WindowSurface(w)->texts.clear();
    // Colour code 42 has no colour of its own and falls back to green.
    DrawDisplayItem(dc, 2, 0, 0, 42, 1, 10, 14, 2, "ODD COLOUR");
    ASSERT_NE(Drawn("ODD COLOUR"), nullptr);
    EXPECT_EQ(Drawn("ODD COLOUR")->color, win::RGB(40, 220, 40));
}

TEST_F(DrawTest, FontFaceComesFromTheProfileWhenUsable) {
    struct Case {
        std::string font;
        const char* face;
    } cases[] = {
        {"Courier New", "Courier New"}, {std::string(64, 'F'), "Lucida Console"},
        {"Courier New", "Courier New"}, {"", "Lucida Console"},
    };
    // The log drops a line equal to one of the last two, so the faces alternate.
    auto count = [this](const std::string& line) {
        const std::string log = LogText();
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    for (const Case& c : cases) {
        std::strcpy(Profile.Font, c.font.c_str());
        const std::string line = std::string("Font Created (") + c.face + ") hgt ";
        // A CreateDisplayFont call logs a large and a small font. Earlier passes leave the same
        // lines, so the test looks for one more and not for a fixed number.
        const int large = count(line + "14 wid 8"), small = count(line + "11 wid 7");
        CreateDisplayFont(dc);
        EXPECT_EQ(count(line + "14 wid 8"), large + 1) << c.font;
        EXPECT_EQ(count(line + "11 wid 7"), small + 1) << c.font;
    }
}

} // namespace
