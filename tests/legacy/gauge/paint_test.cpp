// The draw paints the text screen with GDI on the screen element: the
// items at their cells, the page number for pages 0..61, and a new font
// when the element's size changes.
#include "legacy_env.h"
#include "platform/win/frame.h"
#include "platform/win/gdi.h"

namespace {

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
    legacy::SetLskEnables(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    legacy::Screen.LampRefresh = 0;
    Draw();
    auto shown = [](int element) { return (legacy::AcarsElement(element)->imageFlags & panel::IMAGE_HIDDEN) == 0; };
    EXPECT_TRUE(shown(3));    // key 1
    EXPECT_FALSE(shown(4));   // key 2
    EXPECT_TRUE(shown(2));    // the power key
    EXPECT_FALSE(shown(13));  // capture is off
    legacy::SetLskEnables(0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2);
    Draw();
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(4));
}

TEST_F(PaintTest, PageNumbersUpToSixtyOneAreDrawn) {
    legacy::Pages.DeviceOn = 1;
    Draw();
    for (const auto& [page, shown] : {std::pair{61, true}, std::pair{62, false}, std::pair{0, true}}) {
        legacy::ClearScreen(page);
        legacy::Screen.Dirty = 1;
        Draw();
        char number[8];
        std::snprintf(number, sizeof number, "%02d", page);
        const std::string grid = Grid();
        const std::string top = grid.substr(0, grid.find('\n'));
        EXPECT_EQ(top.find(number) != std::string::npos, shown) << page << ": " << top;
    }
}

TEST_F(PaintTest, AResizedScreenRebuildsTheFont) {
    Draw();
    legacy::Shell.ImageWidth = 100;   // as if the panel window changed size
    Draw();
    bool built = false;
    for (const std::string& l : LogLines()) built |= l.rfind("Font Built (Courier New)", 0) == 0;
    EXPECT_TRUE(built);
}

} // namespace
