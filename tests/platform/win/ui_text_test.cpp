// Fonts measured in cells, text drawn into the frame buffer with the
// built-in glyphs, and the text grid of what was drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/win/frame.h"
#include "ui_test_util.h"

using namespace win;

namespace {

class Text : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        bmp = CreateBitmapRgb(376, 575, RGB(0, 0, 0));
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bmp);
        large = Font(14, 8);
        small = Font(11, 7);
        SelectObject(dc, large);
        SetTextColor(dc, RGB(40, 220, 40));
        SetBkColor(dc, RGB(0, 0, 0));
    }
    // The device's way: the stock fixed font's description with a new cell.
    HFONT Font(int height, int width)
    {
        LOGFONT lf{};
        GetObject(GetStockObject(ANSI_FIXED_FONT), sizeof lf, &lf);
        lf.lfHeight = height;
        lf.lfWidth = width;
        lf.lfWeight = 200;
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "Lucida Console");
        return CreateFontIndirect(&lf);
    }
    const Surface& S() const { return *SurfaceOfBitmap(bmp); }
    // Lit columns (any pixel of `c`) between y0 and y1.
    std::pair<int, int> LitSpan(int y0, int y1, COLORREF c) const
    {
        int lo = -1, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < S().width; ++x)
                if (SurfacePixel(S(), x, y) == c) {
                    if (lo < 0 || x < lo) lo = x;
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
    void Draw(const char* text, RECT r, unsigned format) { DrawText(dc, text, -1, &r, format); }

    HBITMAP bmp = nullptr;
    HDC dc = nullptr;
    HFONT large = nullptr;
    HFONT small = nullptr;
};

constexpr RECT kScreen{55, 40, 314, 240};

TEST_F(Text, FontsAreMeasuredInCells)
{
    struct Case {
        int height, width;
        int cellH, cellW;
    } cases[] = {{14, 8, 14, 8}, {-11, 7, 11, 7}, {12, 0, 12, 6}, {0, 0, 12, 6}, {18, 10, 18, 10}};
    for (const Case& c : cases) {
        HFONT f = Font(c.height, c.width);
        SelectObject(dc, f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.cellH) << c.height;
        EXPECT_EQ(tm.tmAveCharWidth, c.cellW) << c.height;
        SIZE sz{};
        GetTextExtentPoint32(dc, "ABCDE", 5, &sz);
        EXPECT_EQ(sz.cx, 5 * c.cellW);
        EXPECT_EQ(sz.cy, c.cellH);
        SelectObject(dc, large);
        DeleteObject(f);
    }
    char face[64];
    GetTextFace(dc, sizeof face, face);
    EXPECT_STREQ(face, "Lucida Console");
}

TEST_F(Text, AlignedTextLandsInItsCells)
{
    const COLORREF green = RGB(40, 220, 40);
    struct Case {
        unsigned format;
        int first, last; // the text's cells span [first, last)
    } cases[] = {{DT_LEFT, 55, 55 + 24}, {DT_CENTER, 55 + (259 - 24) / 2, 55 + (259 - 24) / 2 + 24}, {DT_RIGHT, 314 - 24, 314}};
    int y = 42;
    for (const Case& c : cases) {
        Draw("A-W", RECT{55, y, 314, y + 16}, c.format | DT_VCENTER);
        auto [lo, hi] = LitSpan(y, y + 14, green);
        EXPECT_GE(lo, c.first) << c.format;
        EXPECT_LT(hi, c.last) << c.format;
        EXPECT_LT(lo, c.first + 8) << c.format; // the first glyph is drawn in the first cell
        EXPECT_GE(hi, c.last - 8) << c.format;  // and the last in the last
        y += 20;
    }
    // The opaque background is painted over the text's cells only.
    SetBkColor(dc, RGB(0, 0, 255));
    Draw("X", RECT{100, 200, 200, 214}, DT_LEFT);
    EXPECT_EQ(SurfacePixel(S(), 107, 213), RGB(0, 0, 255));
    EXPECT_EQ(SurfacePixel(S(), 108, 213), RGB(0, 0, 0));
}

TEST_F(Text, ClippedTextKeepsTheCharactersThatShow)
{
    Draw("ABCDEFGHIJ", RECT{55, 42, 91, 56}, DT_LEFT); // room for four and a half cells
    ASSERT_EQ(S().texts.size(), 1u);
    EXPECT_EQ(S().texts[0].text, "ABCD");            // the half-shown E is not in the record
    EXPECT_EQ(LitSpan(42, 56, RGB(40, 220, 40)).second, 90); // but its left half is drawn
    Draw("ABCDEFGHIJ", RECT{55, 60, 55 + 40, 74}, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(S().texts.back().text, "ABCDEFGHIJ");
}

TEST_F(Text, DrawTextLinesPrefixesAndMeasuring)
{
    RECT r{0, 0, 100, 100};
    EXPECT_EQ(DrawText(dc, "ONE\r\nTWO", -1, &r, DT_LEFT | DT_CALCRECT), 28);
    EXPECT_EQ(r, (RECT{0, 0, 24, 28}));
    Draw("&Save && quit", RECT{0, 300, 200, 314}, DT_LEFT);
    EXPECT_EQ(S().texts.back().text, "Save & quit");
    Draw("&Save", RECT{0, 320, 200, 334}, DT_LEFT | DT_NOPREFIX);
    EXPECT_EQ(S().texts.back().text, "&Save");
}

TEST_F(Text, CoveredTextLeavesTheRecord)
{
    Draw("GONE", RECT{55, 42, 314, 56}, DT_LEFT);
    Draw("STAYS", RECT{55, 70, 314, 84}, DT_LEFT);
    RECT part{55, 42, 314, 80}; // covers the first whole, the second in part
    FillRect(dc, &part, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ASSERT_EQ(S().texts.size(), 1u);
    EXPECT_EQ(S().texts[0].text, "STAYS");
}

TEST_F(Text, GridOfTheDeviceScreen)
{
    // As the device draws its list: rows of 14 pixels from 42, odd rows
    // small and one unit lower, the scratchpad on row 13.
    auto item = [&](int row, const char* text, unsigned format, HFONT f) {
        int top = 42 + row * 14 + (row % 2 == 1 && row > 1 ? 2 : 0);
        SelectObject(dc, f);
        Draw(text, RECT{55, top, 314, top + 16}, format | DT_VCENTER);
    };
    item(0, "SKYHOLLOW", DT_CENTER, large);
    item(1, "S/W Rev. 01.08.03", DT_RIGHT, small);
    item(2, "<OFFLINE", DT_LEFT, large);
    item(2, "LOGIN>", DT_RIGHT, large);
    item(13, "STALE SCRATCHPAD", DT_LEFT, large);
    item(13, std::string(40, ' ').c_str(), DT_LEFT, large); // the wipe
    item(13, "KSEA", DT_LEFT, large);
    std::string grid = TextGrid(S(), &kScreen, 8, 14);
    std::string want = std::string(12, ' ') + "SKYHOLLOW\n" +
                       std::string(15, ' ') + "S/W Rev. 01.08.03\n" +
                       "<OFFLINE" + std::string(18, ' ') + "LOGIN>\n" +
                       std::string(10, '\n') + "KSEA\n";
    EXPECT_EQ(grid, want);
}

TEST_F(Text, GridBlanksWipeOnlyWhenOpaque)
{
    Draw("ABCDEF", RECT{0, 0, 100, 14}, DT_LEFT);
    SetBkMode(dc, TRANSPARENT);
    Draw("  X", RECT{0, 0, 100, 14}, DT_LEFT);
    SetBkMode(dc, OPAQUE);
    Draw(" ", RECT{40, 0, 100, 14}, DT_LEFT);
    RECT area{0, 0, 80, 14};
    EXPECT_EQ(TextGrid(S(), &area, 8, 14), "ABXDE\n");
}

TEST_F(Text, GridPlacesTextsThatRunPastTheEdgeAgainstIt)
{
    RECT area{0, 0, 80, 28};
    SelectObject(dc, small);
    Draw("RIGHTMOST", RECT{0, 0, 80, 14}, DT_RIGHT); // 9 cells of 7 end at 80
    SelectObject(dc, large);
    Draw("TOO LONG TEXT", RECT{0, 14, 200, 28}, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(TextGrid(S(), &area, 8, 14), " RIGHTMOST\nTOO LONG T\n");
}

TEST_F(Text, GridKeepsAWholeLineOfTheSmallFontThatIsInsideTheArea)
{
    RECT area{0, 0, 80, 14};  // 10 cells of 8
    SelectObject(dc, small);
    Draw("ELEVEN CHAR", RECT{0, 0, 80, 14}, DT_LEFT); // 11 cells of 7 fit in 80 pixels
    EXPECT_EQ(TextGrid(S(), &area, 8, 14), "ELEVEN CHAR\n");
}

TEST_F(Text, EveryPrintableCharacterHasAGlyphOfItsOwn)
{
    std::set<std::string> seen;
    const uint8_t* box = gdi_detail::Glyph(0x01); // a character without art
    ASSERT_NE(box, nullptr);
    for (int c = 33; c < 127; ++c) {
        const uint8_t* g = gdi_detail::Glyph(static_cast<unsigned char>(c));
        ASSERT_NE(g, nullptr) << char(c);
        std::string rows(reinterpret_cast<const char*>(g), gdi_detail::GlyphRows);
        EXPECT_NE(rows, std::string(reinterpret_cast<const char*>(box), gdi_detail::GlyphRows)) << char(c);
        EXPECT_TRUE(seen.insert(rows).second) << char(c) << " looks like another character";
    }
    EXPECT_EQ(gdi_detail::Glyph(' '), nullptr);
}

} // namespace
