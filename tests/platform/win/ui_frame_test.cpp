// Frames: the window as a PNG picture, read back; bitmaps in and out; blits
// of a face bitmap into a window.
#include <gtest/gtest.h>

#include "platform/win/frame.h"
#include "ui_test_util.h"
#include "win_test_util.h"

using namespace win;

namespace {

// googletest builds a new fixture object for each test, so each gets its own temporary folder and
// no picture or bitmap file can be mistaken for one written by another test.
class Frames : public uitest::UiTest {
protected:
    wintest::TempDir tmp;
};

// Creates its brush and deletes it again on each call, so callers own nothing afterwards. FillRect
// takes the brush as an argument, so dc's selected brush stays as it was. The right and bottom
// edges are not painted: {0, 0, 40, 20} ends at pixel (39, 19).
void Fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

TEST_F(Frames, WindowPngIsWrittenAndReadsBackPixelForPixel)
{
    Register();
    HWND w = Open();
    PumpPending(); // the first paint erases to the class background
    HDC dc = GetDC(w);
    Fill(dc, RECT{55, 40, 314, 240}, RGB(0, 0, 0));
    Fill(dc, RECT{293, 321, 315, 326}, RGB(240, 240, 0));
    SetTextColor(dc, RGB(40, 220, 40));
    SetBkColor(dc, RGB(0, 0, 0));
    TextOut(dc, 60, 42, "LOGIN>", 6);
    ReleaseDC(w, dc);

    std::string path = tmp / "frame.png";
    ASSERT_EQ(SaveWindowPng(w, path), 1);
    Surface back;
    ASSERT_EQ(LoadPngFile(path, &back), 1);
    const Surface& s = *WindowSurface(w);
    ASSERT_EQ(back.width, 376);
    ASSERT_EQ(back.height, 575);
    // Compares every channel of every pixel, so the text drawn above is covered too; the two
    // single pixels below also pin the colours to what was painted, which equality alone would not
    // do. (5, 5) lies outside both fills and the text.
    EXPECT_EQ(back.rgba, s.rgba);
    EXPECT_EQ(SurfacePixel(back, 300, 323), RGB(240, 240, 0));
    EXPECT_EQ(SurfacePixel(back, 5, 5), RGB(128, 0, 0));
    EXPECT_FALSE(wintest::HostExists(path + ".tmp"));
}

TEST_F(Frames, ChildWindowsAreInTheFrameAndItsGrid)
{
    Register();
    HWND top = Open();
    HWND kid = CreateWindow("Rec", "", WS_CHILD | WS_VISIBLE, 100, 200, 40, 20, top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // Without WS_VISIBLE, but placed at the corner: if it were composed by mistake, its green fill
    // would show at (1, 1).
    HWND hidden = CreateWindow("Rec", "", WS_CHILD, 0, 0, 40, 20, top, reinterpret_cast<HMENU>(2), nullptr, nullptr);
    PumpPending();
    HDC dc = GetDC(kid);
    Fill(dc, RECT{0, 0, 40, 20}, RGB(0, 0, 255));
    TextOut(dc, 0, 0, "OK", 2);
    ReleaseDC(kid, dc);
    dc = GetDC(hidden);
    Fill(dc, RECT{0, 0, 40, 20}, RGB(0, 255, 0));
    ReleaseDC(hidden, dc);
    Surface s;
    ASSERT_EQ(ComposeWindow(top, &s), 1);
    // The child's last pixel: 100 + 39 across and 200 + 19 down.
    EXPECT_EQ(SurfacePixel(s, 139, 219), RGB(0, 0, 255));
    EXPECT_EQ(SurfacePixel(s, 1, 1), RGB(128, 0, 0)); // the hidden child is not shown
    // 64 by 28 pixels in cells of 8 by 14 make 8 columns and 2 rows. Each row ends in a newline
    // and loses its trailing blanks, so the empty second row still adds one.
    RECT area{100, 200, 164, 228};
    EXPECT_EQ(WindowTextGrid(top, &area, 8, 14), "OK\n\n");
}

TEST_F(Frames, BadPngsAreRefusedAndFailedWritesLeaveNothing)
{
    Surface s;
    s.width = 4;
    s.height = 3;
    // With i from 0 to 11, red runs from 0 to 220 and blue from 255 to 244. Nothing wraps in a
    // byte and no two pixels are alike, so swapped pixels or channels would show.
    for (int i = 0; i < 4 * 3; ++i) s.rgba.insert(s.rgba.end(), {uint8_t(i * 20), 200, uint8_t(255 - i), 255});
    std::vector<uint8_t> png;
    ASSERT_EQ(EncodePng(s, &png), 1);
    Surface back;
    ASSERT_EQ(DecodePng(png.data(), png.size(), &back), 1);
    EXPECT_EQ(back.rgba, s.rgba);
    EXPECT_EQ(DecodePng(png.data(), png.size() / 2, &back), 0); // cut short
    std::vector<uint8_t> junk(64, 'x');
    EXPECT_EQ(DecodePng(junk.data(), junk.size(), &back), 0);
    Surface empty;
    EXPECT_EQ(EncodePng(empty, &png), 0);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    std::string nowhere = tmp / "missing/frame.png";
    EXPECT_EQ(SaveSurfacePng(s, nowhere), 0);
    EXPECT_FALSE(wintest::HostExists(nowhere + ".tmp"));
    EXPECT_EQ(SaveWindowPng(nullptr, tmp / "x.png"), 0);
}

TEST_F(Frames, BitmapsRoundTripThroughBmp)
{
    HBITMAP b = CreateBitmapRgb(5, 3, RGB(128, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, b);
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    SetPixel(dc, 4, 2, RGB(250, 251, 252));
    // An 8-bit BMP stores palette indices. The picture has just three colours, so it must survive
    // this depth without loss as well.
    for (int bits : {24, 8}) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(EncodeBmp(b, bits, &bytes), 1) << bits;
        HBITMAP back = DecodeBmp(bytes.data(), bytes.size());
        ASSERT_NE(back, nullptr) << bits;
        EXPECT_EQ(SurfaceOfBitmap(back)->rgba, SurfaceOfBitmap(b)->rgba) << bits;
        EXPECT_EQ(DecodeBmp(bytes.data(), bytes.size() - 1), nullptr) << bits; // pixels cut short
        DeleteObject(back);
    }
    std::string path = tmp / "2615.bmp";
    ASSERT_EQ(SaveBitmapBmp(b, path), 1);
    HBITMAP loaded = LoadBitmapFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SurfacePixel(*SurfaceOfBitmap(loaded), 4, 2), RGB(250, 251, 252));
    DeleteObject(loaded);
    DeleteDC(dc);
    DeleteObject(b);
}

TEST_F(Frames, ResourceBitmapsAreFoundByIdInTheModuleFolder)
{
    HBITMAP b = CreateBitmapRgb(2, 2, RGB(9, 9, 9));
    // Folder and extension are spelled in another case than the module name "vexu" asked for
    // below, so the lookup has to ignore case.
    wintest::MakeDirs(tmp / "Vexu");
    ASSERT_EQ(SaveBitmapBmp(b, tmp / "Vexu/2617.BMP"), 1);
    SetResourceRoot(tmp.path());
    HINSTANCE vexu = ResourceModule("vexu");
    HBITMAP loaded = LoadBitmap(vexu, 2617);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SurfacePixel(*SurfaceOfBitmap(loaded), 1, 1), RGB(9, 9, 9));
    EXPECT_EQ(LoadBitmap(vexu, 2620), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, 2617), nullptr);
}

// The device's paint: the face blitted at (0, 0), the screen drawn in a
// memory bitmap and copied over keeps its text for the grid.
TEST_F(Frames, BlitsCopyPixelsAndTextsIntoTheWindow)
{
    Register(CS_OWNDC);
    HWND w = Open();
    PumpPending();
    HBITMAP face = CreateBitmapRgb(368, 572, RGB(60, 60, 60));
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, face);
    Fill(mem, RECT{55, 40, 314, 240}, RGB(0, 0, 0));
    SetTextColor(mem, RGB(40, 220, 40));
    SetBkColor(mem, RGB(0, 0, 0));
    // The text starts 2 pixels below the top of the area read back later, which still puts it in
    // the first 14-pixel row.
    TextOut(mem, 55, 42, "WAITING", 7);
    HDC dc = GetDC(w);
    ASSERT_TRUE(BitBlt(dc, 0, 0, 368, 572, mem, 0, 0, SRCCOPY));
    const Surface& s = *WindowSurface(w);
    // The last pixel of the 368 by 572 face; the window is larger, so a strip at its right and
    // bottom is left unpainted by the blit.
    EXPECT_EQ(SurfacePixel(s, 367, 571), RGB(60, 60, 60));
    EXPECT_EQ(SurfacePixel(s, 370, 573), RGB(128, 0, 0)); // past the face: the class background
    RECT screen{55, 40, 314, 240};
    EXPECT_EQ(WindowTextGrid(w, &screen, 8, 14).substr(0, 8), "WAITING\n");
    // A bitmap is in one memory context at a time.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, face), nullptr);
    // Selecting the earlier bitmap back releases face from mem; only then can the other context
    // take it.
    SelectObject(mem, old);
    EXPECT_NE(SelectObject(other, face), nullptr);
    DeleteDC(other);
    DeleteDC(mem);
    DeleteObject(face);
}

TEST_F(Frames, StaleHandlesFailInsteadOfTouchingFreedMemory)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, brush);
    EXPECT_EQ(DeleteObject(brush), 1);  // still selected: freed when let go of
    EXPECT_EQ(DeleteObject(brush), 0);  // but its handle is dead at once
    // Null is no refusal here: SelectObject returns the object it replaces, and that brush's
    // handle is already dead.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_EQ(DeleteDC(dc), 1);
    EXPECT_EQ(DeleteDC(dc), 0);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(DeleteObject(GetStockObject(BLACK_BRUSH)), 1); // stock: a harmless no-op
    EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
}

} // namespace
