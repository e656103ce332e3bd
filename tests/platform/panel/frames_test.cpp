// Frames of a gauge: its shown elements composed at their places, with the
// texts drawn through an element's context on a text grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/panel/frames.h"
#include "platform/panel/services.h"
#include "platform/win/frame.h"
#include "platform/win/gdi.h"

namespace {

class GaugeFrameTest : public ::testing::Test {
protected:
    panel::ElementHeader face, screen, lamp;
    panel::ElementHeader* toScreen[2] = {&screen, nullptr};
    panel::ElementHeader* toLamp[2] = {&lamp, nullptr};
    panel::GaugeHeader gauge;

    void SetUp() override {
        face.width = 100;
        face.height = 80;
        face.next = toScreen;
        screen.x = 10;
        screen.y = 20;
        screen.width = 60;
        screen.height = 30;
        screen.next = toLamp;
        lamp.x = 90;
        lamp.y = 70;
        lamp.width = 10;
        lamp.height = 10;
        gauge.name = "TEST";
        gauge.elements = &face;
        panel::ElementListInstall(&face, nullptr);
        ASSERT_NE(screen.surface, nullptr);
        ASSERT_NE(screen.surface->dc, nullptr);
    }
    void TearDown() override { panel::ElementListKill(&face); }

    // Draws a text on the screen off screen, then copies it through the
    // element's context, as the device gauge does.
    void DrawOnScreen(const char* text, win::COLORREF colour) {
        win::HDC mem = win::CreateCompatibleDC(nullptr);
        win::HBITMAP bmp = win::CreateCompatibleBitmap(mem, 60, 30);
        win::SelectObject(mem, bmp);
        win::SetTextColor(mem, colour);
        win::SetBkColor(mem, 0);
        win::RECT r{0, 0, 60, 15};
        win::DrawText(mem, text, -1, &r, win::DT_LEFT);
        win::BitBlt(static_cast<win::HDC>(screen.surface->dc), 0, 0, 60, 30, mem, 0, 0, win::SRCCOPY);
        win::DeleteDC(mem);
        win::DeleteObject(bmp);
    }
};

TEST_F(GaugeFrameTest, CopiedTextsReachThePixelsAndTheGrid) {
    DrawOnScreen("HELLO", 0x00FF00);
    bool green = false;
    for (int i = 0; i < 60 * 30; ++i) green = green || screen.surface->pixels[i * 4 + 1] == 0xFF;
    EXPECT_TRUE(green) << "the element's own pixels hold the copy";

    win::Surface s;
    win::RECT area{};
    int cw = 0, ch = 0;
    ASSERT_EQ(panel::ComposeGauge(&gauge, &s, &area, &cw, &ch), 1);
    EXPECT_EQ(s.width, 100);
    EXPECT_EQ(s.height, 80);
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.right, 70);
    EXPECT_EQ(area.bottom, 50);
    EXPECT_GT(cw, 0);
    EXPECT_EQ(panel::GaugeTextGrid(&gauge).rfind("HELLO", 0), 0u) << panel::GaugeTextGrid(&gauge);

    // Drawn again, the old text is gone from the grid.
    DrawOnScreen("WORLD", 0x00FF00);
    const std::string grid = panel::GaugeTextGrid(&gauge);
    EXPECT_EQ(grid.find("HELLO"), std::string::npos) << grid;
    EXPECT_NE(grid.find("WORLD"), std::string::npos) << grid;
}

TEST_F(GaugeFrameTest, HiddenElementsStayOutAndPlacesHold) {
    lamp.surface->pixels[0] = 0xFF;          // red at the lamp's first pixel
    screen.surface->pixels[2] = 0xFF;        // blue at the screen's
    win::Surface s;
    ASSERT_EQ(panel::ComposeGauge(&gauge, &s), 1);
    EXPECT_EQ(win::SurfacePixel(s, 90, 70), 0x0000FFu);
    EXPECT_EQ(win::SurfacePixel(s, 10, 20), 0xFF0000u);
    EXPECT_EQ(win::SurfacePixel(s, 0, 0), 0u);
    lamp.imageFlags |= panel::IMAGE_HIDDEN;
    ASSERT_EQ(panel::ComposeGauge(&gauge, &s), 1);
    EXPECT_EQ(win::SurfacePixel(s, 90, 70), 0u);

    // The picture is the face's size: an image reaching beyond it is cut.
    lamp.imageFlags &= ~panel::IMAGE_HIDDEN;
    lamp.x = 95;
    lamp.y = 75;
    ASSERT_EQ(panel::ComposeGauge(&gauge, &s), 1);
    EXPECT_EQ(s.width, 100);
    EXPECT_EQ(s.height, 80);
    EXPECT_EQ(win::SurfacePixel(s, 95, 75), 0x0000FFu);

    // A gauge without elements has no frame.
    panel::GaugeHeader empty;
    EXPECT_EQ(panel::ComposeGauge(&empty, &s), 0);
    EXPECT_EQ(panel::SaveGaugeFrame(&empty, "/tmp/never"), 0);
}

TEST_F(GaugeFrameTest, SavedFrameIsAPngWithItsTextTwin) {
    DrawOnScreen("KSEA", 0xFFFFFF);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skh_gauge_frame_test";
    std::filesystem::create_directories(dir);
    std::string grid;
    ASSERT_EQ(panel::SaveGaugeFrame(&gauge, (dir / "00000050-screen").string(), &grid), 1);
    win::Surface png;
    ASSERT_EQ(win::LoadPngFile((dir / "00000050-screen.png").string(), &png), 1);
    EXPECT_EQ(png.width, 100);
    EXPECT_EQ(png.height, 80);
    std::ifstream in(dir / "00000050-screen.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), grid + "\n");
    EXPECT_EQ(grid.rfind("KSEA", 0), 0u);
    // A folder that is not there: reported, not claimed.
    EXPECT_EQ(panel::SaveGaugeFrame(&gauge, (dir / "missing" / "x").string()), 0);
    std::filesystem::remove_all(dir);
}

} // namespace
