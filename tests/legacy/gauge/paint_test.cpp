// The draw paints the text screen with GDI on the screen element: the
// items at their cells, the page number for pages 0..61, and a new font
// when the element's size changes.
#include "keylabels.h"
#include "legacy_env.h"
#include "platform/panel/frames.h"
#include "platform/win/frame.h"
#include "platform/win/gdi.h"

namespace {

// Paints through the gauge's own callback and reads the result from the element surfaces. The
// element list must be installed before the first draw and is removed before the base environment
// goes down.
class PaintTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        legacy::GaugeModuleInit();
        panel::ElementListInstall(legacy::AcarsElement(0), nullptr);
    }
    void TearDown() override {
        panel::ElementListKill(legacy::AcarsElement(0));
        LegacyEnv::TearDown();
    }
    // Recovers the text from the painted pixels of element 1, cell by cell. The cell size comes
    // from Shell, so a Draw has to come first. Without a surface the result is an empty string.
    std::string Grid() {
        const panel::DrawSurface* s = legacy::AcarsElement(1)->surface;
        const win::Surface* px = win::SurfaceOfBitmap(static_cast<win::HBITMAP>(s->bitmap));
        return px ? win::TextGrid(*px, nullptr, legacy::Shell.CellWidth, legacy::Shell.CellHeight) : "";
    }
    void Draw() { legacy::ACARS_g_c(&legacy::AcarsHeader, panel::PANEL_SERVICE_PRE_DRAW, 0); }
};

TEST_F(PaintTest, TheStartPageIsPaintedWhileTheDeviceIsOn) {
    legacy::Pages.DeviceOn = 1;
    Draw();
    // The first draw measures the context before the new font is in it.
    EXPECT_GT(legacy::Shell.CellWidth, 0);
    EXPECT_GT(legacy::Screen.ItemCount, 0);
    EXPECT_NE(Grid().find("S/W Rev. 01.02.00"), std::string::npos) << Grid();
    EXPECT_EQ(legacy::AcarsElement(1)->imageFlags & panel::IMAGE_ON_SCREEN, 0u);
}

TEST_F(PaintTest, TheFirstDrawSetsEveryLampFromItsKey) {
    // The first ten arguments are keys 1 to 10 and the eleventh is the power key; here key 1 and
    // power are on.
    legacy::SetLskEnables(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    // Cleared so that the lamps cannot owe their state to this field: the first draw has to set
    // them anyway.
    legacy::Screen.LampRefresh = 0;
    Draw();
    auto shown = [](int element) { return (legacy::AcarsElement(element)->imageFlags & panel::IMAGE_HIDDEN) == 0; };
    EXPECT_TRUE(shown(3));    // key 1
    EXPECT_FALSE(shown(4));   // key 2
    EXPECT_TRUE(shown(2));    // the power key
    EXPECT_FALSE(shown(13));  // capture is off
    // Keys 1 and 2 change places, and the next draw must follow. The arguments of 2 are not
    // checked here.
    legacy::SetLskEnables(0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2);
    Draw();
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(4));
}

TEST_F(PaintTest, PageNumbersUpToSixtyOneAreDrawn) {
    legacy::Pages.DeviceOn = 1;
    Draw();
    // 61 and 62 stand on both sides of the limit, and page 0 must appear as "00".
    for (const auto& [page, shown] : {std::pair{61, true}, std::pair{62, false}, std::pair{0, true}}) {
        legacy::ClearScreen(page);
        // Marks the screen as changed, so that Draw paints the new page number.
        legacy::Screen.Dirty = 1;
        Draw();
        char number[8];
        std::snprintf(number, sizeof number, "%02d", page);
        const std::string grid = Grid();
        // Looks at the top row alone, so the same digits further down the page cannot satisfy the
        // check.
        const std::string top = grid.substr(0, grid.find('\n'));
        EXPECT_EQ(top.find(number) != std::string::npos, shown) << page << ": " << top;
    }
}

TEST_F(PaintTest, AResizedScreenRebuildsTheFont) {
    Draw();
    // The draw is given a width that no longer fits the element's size, which is what makes it
    // build a new font.
    legacy::Shell.ImageWidth = 100;   // as if the panel window changed size
    Draw();
    bool built = false;
    // rfind with position 0 is a prefix test: the line must start with this text, whatever follows
    // it.
    for (const std::string& l : LogLines()) built |= l.rfind("Font Built (Courier New)", 0) == 0;
    EXPECT_TRUE(built);
}

// Both builds' keys carry their labels where the keys are, on the face and
// on the lit lamps, and the frame is the 318 by 290 face.
TEST_F(PaintTest, EachKeyShowsItsLabelLitOrDark) {
    struct Key {
        const char* label;
        int element;
        win::RECT lamp;
    };
    // Rectangles are left, top, right, bottom in the composed frame. Odd keys F1 to F9 form the
    // upper row at 216 and even keys F2 to F10 the lower one at 246, with columns 30 pixels apart.
    // F11 is element 2, the power key.
    const Key keys[] = {
        {"F11", 2, {252, 215, 284, 245}},  {"F1", 3, {43, 216, 71, 243}},   {"F2", 4, {43, 246, 71, 273}},
        {"F3", 5, {73, 216, 101, 243}},    {"F4", 6, {73, 246, 101, 273}},  {"F5", 7, {103, 216, 131, 243}},
        {"F6", 8, {103, 246, 131, 273}},   {"F7", 9, {133, 216, 161, 243}}, {"F8", 10, {133, 246, 161, 273}},
        {"F9", 11, {163, 216, 191, 243}},  {"F10", 12, {163, 246, 191, 273}}, {"KBD", 13, {251, 246, 283, 276}},
    };
    for (const char* build : {"legacy/qorm", "legacy/qorm9"}) {
        // The images as the panel loads them from the module's resources.
        win::HINSTANCE module = win::ResourceModule(build);
        for (int i = 0; i < legacy::AcarsElementCount; ++i) {
            panel::ElementHeader* e = legacy::AcarsElement(i);
            win::HBITMAP b = win::LoadBitmap(module, unsigned(e->resourceId));
            ASSERT_NE(b, nullptr) << build << " " << e->resourceId;
            const win::Surface* px = win::SurfaceOfBitmap(b);
            ASSERT_NE(px, nullptr);
            // Copied row by row because a surface row starts at a multiple of its stride and an
            // image row at a multiple of width * 4. The smaller width and height bound the copy
            // when image and element differ in size.
            for (int y = 0; y < std::min(px->height, e->height); ++y)
                std::memcpy(e->surface->pixels + size_t(y) * size_t(e->surface->stride),
                            px->rgba.data() + size_t(y) * size_t(px->width) * 4,
                            size_t(std::min(px->width, e->width)) * 4);
            // Deleted after the copy, since px points to the bitmap's own pixels.
            win::DeleteObject(b);
        }
        // Dark comes first, so for the second build it also has to put out the lamps that the
        // first build left lit.
        for (int lit : {0, 1}) {
            legacy::SetLskEnables(lit, lit, lit, lit, lit, lit, lit, lit, lit, lit, lit);
            // The KBD lamp is not among the eleven enables and follows the keyboard capture, so it
            // is switched along with them.
            legacy::Screen.KeyboardCapture = lit;
            legacy::ModuleLinked = lit;
            Draw();
            win::Surface s;
            // Composed after Draw, because the draw sets the hidden flags that decide which lamps
            // are in the frame.
            ASSERT_EQ(panel::ComposeGauge(&legacy::AcarsHeader, &s), 1);
            EXPECT_EQ(s.width, 318);
            EXPECT_EQ(s.height, 290);
            for (const Key& k : keys) {
                EXPECT_EQ((legacy::AcarsElement(k.element)->imageFlags & panel::IMAGE_HIDDEN) == 0, lit == 1)
                    << k.label;
                // The list must hold exactly this one label, so a missing label fails and so does
                // a neighbour's reaching into the rectangle. It applies to the dark face as well
                // as to the lit lamp.
                EXPECT_EQ(keylabels::LabelsShown(s, k.lamp, keylabels::CommLabels()),
                          std::vector<std::string>{k.label})
                    << build << " " << k.label << (lit ? " lit" : " dark");
            }
        }
    }
}

} // namespace
