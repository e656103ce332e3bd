// Exact pixels of text and fills: each case draws into a fresh bitmap and
// the whole frame buffer is compared by its digest, so any change in which
// pixel gets which colour (scaling, bold, underline, clipping, edges) shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui_test_util.h"

using namespace win;

namespace {

// Draws text, fills and frames into a small memory bitmap and hashes all of its bytes into one
// number for comparison with a stored one. The fixture makes a new bitmap and context for each
// test; the text cases share them, so each begins by painting the bitmap black. A failed digest
// tells that some pixel differs, not which.
uint64_t Digest(const Surface& s)
{
    uint64_t h = 1469598103934665603ULL;
    // Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
    // their values; overflow simply wraps, as unsigned arithmetic does.
    for (uint8_t b : s.rgba) h = (h ^ b) * 1099511628211ULL;
    return h;
}

struct TextCase {
    const char* name;
    int height, width, weight;
    bool underline, strike, opaque;
    int x, y;                 // where the text starts
    RECT clip;                // ETO_CLIPPED rectangle
    const char* text;
    uint64_t digest;
};

class Pixels : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The size and, where a test leaves pixels alone, this colour are part of the stored
        // digests.
        bmp = CreateBitmapRgb(97, 61, RGB(10, 20, 30));
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bmp);
    }
    void TearDown() override
    {
        // The bitmap is still selected into the context, so the context goes first.
        DeleteDC(dc);
        DeleteObject(bmp);
        UiTest::TearDown();
    }
    const Surface& S() const { return *SurfaceOfBitmap(bmp); }

    HBITMAP bmp = nullptr;
    HDC dc = nullptr;
};

TEST_F(Pixels, TextCellsScaleTheGlyphsExactly)
{
    // The tilde ends the hex escape; a hex digit right after \xB0 would be read as part of it.
    const char* all = "Ag|_#W0 \xB0~j.";
    // Some cases run past the bitmap: twelve cells of 10 from x = -6 reach 114, beyond the width
    // of 97, and a cell of 14 from y = 52 reaches 66, beyond the height of 61.
    const TextCase cases[] = {
        {"device large", 14, 8, 200, false, false, true, 3, 2, {0, 0, 97, 61}, all, 0x6792786fefedefaeULL},
        {"device small", 11, 7, 200, false, false, false, 5, 9, {0, 0, 97, 61}, all, 0xf482f120766bfcd7ULL},
        {"odd cell", 13, 5, 400, false, false, true, 1, 30, {0, 0, 97, 61}, all, 0xe924bb35cade0a8cULL},
        {"tiny cell", 4, 3, 400, false, false, true, 0, 0, {0, 0, 97, 61}, all, 0xa9fb54bea6e1e74eULL},
        {"wide cell", 23, 17, 400, false, false, false, 2, 4, {0, 0, 97, 61}, "QM%", 0xee97ed7b97df4a37ULL},
        {"huge cell", 40, 70, 700, true, false, true, 5, 3, {0, 0, 97, 61}, "Wk", 0xee838822933c5932ULL},
        {"bold", 14, 8, 700, false, false, true, 3, 20, {0, 0, 97, 61}, all, 0xc62aafe76cc53078ULL},
        {"underline and strike", 14, 8, 400, true, true, true, 3, 20, {0, 0, 97, 61}, all, 0xf96c9a81b400079eULL},
        {"bold underline, transparent", 18, 10, 700, true, false, false, 1, 1, {0, 0, 97, 61}, "B y_", 0xa572540983a30f2fULL},
        {"clipped inside cells", 14, 8, 200, false, false, true, 3, 5, {7, 9, 44, 15}, all, 0x62d81057f8160698ULL},
        {"running off every edge", 18, 10, 700, true, true, true, -6, -4, {0, 0, 97, 61}, "XXXXXXXXXXXX", 0xb8c6cf6416785adeULL},
        {"bottom right edge", 14, 8, 200, true, false, true, 60, 52, {0, 0, 97, 61}, "ZZZZZZ", 0x34923943f314915bULL},
        {"empty clip", 14, 8, 200, false, false, true, 3, 5, {20, 20, 20, 40}, all, 0x73963e1c2d8b3b3aULL},
    };
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT whole{0, 0, 97, 61};
    for (const TextCase& c : cases) {
        FillRect(dc, &whole, black);
        LOGFONT lf{};
        // Only height, width, weight, underline and strike-out vary; the rest of the description
        // comes from the stock font.
        GetObject(GetStockObject(ANSI_FIXED_FONT), sizeof lf, &lf);
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        lf.lfWeight = c.weight;
        lf.lfUnderline = c.underline;
        lf.lfStrikeOut = c.strike;
        HFONT f = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(dc, f);
        SetTextColor(dc, RGB(40, 220, 41));
        SetBkColor(dc, RGB(200, 0, 7));
        SetBkMode(dc, c.opaque ? OPAQUE : TRANSPARENT);
        ExtTextOut(dc, c.x, c.y, ETO_CLIPPED, &c.clip, c.text, unsigned(std::string(c.text).size()), nullptr);
        EXPECT_EQ(Digest(S()), c.digest) << c.name;
        SelectObject(dc, old);
        DeleteObject(f);
    }
    DeleteObject(black);
}

TEST_F(Pixels, FillsAndFramesStopAtTheClip)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 1, 2));
    HBRUSH blue = CreateSolidBrush(RGB(3, 4, 250));
    // The list has rectangles cut by the edges, a single pixel, one of zero width (40 to 40) and
    // one with its edges reversed (50 to 20).
    const RECT fills[] = {{-5, -5, 10, 70}, {90, 3, 200, 9}, {30, 30, 31, 31}, {40, 10, 40, 50}, {50, 50, 20, 20}};
    for (const RECT& r : fills) FillRect(dc, &r, red);
    const RECT frames[] = {{12, 12, 60, 40}, {70, -3, 120, 20}, {44, 44, 45, 60}};
    for (const RECT& r : frames) FrameRect(dc, &r, blue);
    SetBkColor(dc, RGB(9, 99, 199));
    const RECT opaque{20, 50, 95, 58};
    // With no characters to draw, ETO_OPAQUE still fills the rectangle with the background colour.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &opaque, "", 0, nullptr);
    EXPECT_EQ(Digest(S()), 0x1efd6808ae2773f8ULL);
    DeleteObject(red);
    DeleteObject(blue);
}

} // namespace
